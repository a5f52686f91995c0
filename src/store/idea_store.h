// Reading and writing idea records, saving the dirty buffers.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "store/idea_record.h"

namespace q {

struct Program;

// The working area: the first area 1..6 not complete, 7 when all six are.
int FirstIncompleteArea(const IdeaRecord& header);

// Record number of area k's record (1..6) from the header's topic counts: 2 + sum(Counts[i] + 1), i < k.
int AreaRecordNumber(const IdeaRecord& header, int k);

// Reads record n (1-based) of f into rec, lengths clamped; returns the I/O result (100: file too short).
int ReadRecord(File& f, int n, IdeaRecord& rec, bool isHeader = false);
// Writes rec as record n; returns the I/O result.
int WriteRecord(File& f, int n, const IdeaRecord& rec);
// Reads record n of the idea file into rec; when that fails, shows the message and stops.
void ReadRecordOrStop(Program& p, int n, IdeaRecord& rec, const std::string& message);

// Writes the dirty buffers (topic, area, header), durably; a failure shows "Could not update data"
// and stops the program. Clears the three dirty flags.
void SaveChanges(Program& p);
// Which of the three buffers a change touched: SaveNow(p, {.area = true, .topic = true}).
struct Buffers {
  bool header = false;
  bool area = false;
  bool topic = false;
};
// Marks the changed buffers dirty and saves at once, as SaveChanges does (with its stop on a
// failed write); whatever else was already dirty goes out with them.
void SaveNow(Program& p, Buffers changed);
// Writes rec as each of the count records after the area record (a freshly fixed topic list),
// durably; a failure shows "Error accessing file" and stops the program.
void WriteTopicRecords(Program& p, int count, const IdeaRecord& rec);
// Saves, then stops the program (Alt-X in an editor or a page).
[[noreturn]] void SaveAndStop(Program& p);
// Closes the idea file and the demo script; with eraseIdea (a demo's idea) the idea's file is
// erased too, so that a demo leaves nothing behind. Errors are of no interest: the run is ending.
void CloseIdeaFiles(Program& p, bool eraseIdea);
// Puts everything written on disk before a second handle reads the file; returns the I/O result.
int FlushIdeaFile(Program& p);
// Opens a second read handle on the idea file (after FlushIdeaFile).
int OpenSecondHandle(Program& p, std::unique_ptr<File>& out);

// Fresh records as a new idea, a first area entry and a fixed topic list create them.
void NewHeaderRecord(Program& p, IdeaRecord& rec, const std::string& ideaName);
void NewAreaRecord(IdeaRecord& rec);
void NewTopicRecord(IdeaRecord& rec);
// Sets an area record's display order to 1..10 unless its first n entries already name each of
// its n topics once (never set, damaged or repeated entries would hide or double a topic);
// true when it was changed.
bool RepairDisplayOrder(IdeaRecord& area, int n);

}  // namespace q
