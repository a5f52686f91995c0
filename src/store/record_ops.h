// Record operations on the idea, with no screen: the whole idea as a list of records, gaps opened
// and closed in it, topics taken out of and put into an area record, and one walk over every topic
// through a second handle on the file.
//
//   IdeaRecords   records[0] is record 1 (the header), records[n - 1] is record n.
//   ReadIdeaRecords / WriteIdeaRecords   the whole file into such a list and back.
//   OpenRecordGap(records, n)   records n.. move one place on; record n keeps a copy until replaced.
//   CloseRecordGap(records, n)  records n + 1.. move one place back; the length stays, the last record
//                               staying behind as a copy that no count refers to.
//   TakeTopic / PutTopic   an area record's per-topic arrays (names, states, file and reminder flags)
//                          and its display order, kept consistent when a topic leaves or arrives.
//   WalkTopics   every topic of the chosen areas, in area and display order, read through a handle
//                of its own so that the three record buffers are not disturbed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/idea_record.h"

namespace q {

struct Program;

using IdeaRecords = std::vector<IdeaRecord>;

// The largest idea file: a header and six areas of at most eight topics, with room for a stale
// record behind them.
constexpr int kMaxIdeaRecords = 1 + kAreaCount * (1 + kMaxTopics) + 2;

// Reads every whole record of f (at most kMaxIdeaRecords); returns the I/O result.
int ReadIdeaRecords(File& f, IdeaRecords& out);
// Writes records from the start of f; returns the I/O result.
int WriteIdeaRecords(File& f, const IdeaRecords& records);

// How many records the header calls for when its areas are in the shape saving keeps: the entered
// areas first, at most one of them still being set up and that one last, each fixed one with 1..8
// topics. 0 when they are not in that shape.
int ShapedRecordCount(const IdeaRecord& header);

// Why a file whose header is header and which holds present whole records is not an idea that can
// be trusted, or "" when it is one: the default area labels, areas in the shape above, every record
// the header counts there, and each fixed area holding as many topics as the header says.
// readRecord(n, out) reads record n (1-based), false when it cannot.
std::string IdeaFileProblem(const IdeaRecord& header, int64_t present,
                            const std::function<bool(int, IdeaRecord&)>& readRecord);

// IdeaFileProblem for an idea read whole into records; "incorrect file format" for none.
std::string IdeaRecordsProblem(const IdeaRecords& records);
// The whole records of an idea file's bytes, a trailing part-record left out and lengths clamped,
// as ReadIdeaRecords reads them; false for more than kMaxIdeaRecords.
bool IdeaRecordsOf(const std::string& bytes, IdeaRecords& out);

// Record n (1-based) and the ones after it move one place towards the end; n may be one past the last.
void OpenRecordGap(IdeaRecords& records, int n);
// Records after n move one place back over n; the last record stays where it was as well.
void CloseRecordGap(IdeaRecords& records, int n);

// What an area record holds of one topic, carried when the topic leaves the area.
struct TopicEntry {
  Str<40> Name;
  uint8_t State = 0;
  uint8_t FileFlag = 0;
  uint8_t ReminderFlag = 0;
};

// Takes the topic at menu position pos (1..Counts[0]) out of the area record: record indices
// above it move down by one, the display order closes its gap, Counts[0] drops by one. Returns
// what the area held of the topic; its record index is DisplayOrder[pos] before the call.
TopicEntry TakeTopic(IdeaRecord& area, int pos);
// Appends a topic to the area record (Counts[0] < 8) at record index and menu position Counts[0] + 1.
void PutTopic(IdeaRecord& area, const TopicEntry& topic);

// Names the idea file: DataFileName becomes the full path, so that a later change of the current
// folder does not lose the file; dataFileShown keeps the name as given.
void SetIdeaFileName(Program& p, const std::string& name);

// One topic met by WalkTopics; topic is null when only area records are read.
struct TopicVisit {
  int area = 0;         // 1..6
  int position = 0;     // menu position 1..Counts[0]
  int recordIndex = 0;  // DisplayOrder[position]
  const IdeaRecord& areaRecord;
  const IdeaRecord* topic = nullptr;
};

struct WalkOptions {
  int firstArea = 1;
  int lastArea = kAreaCount;  // areas after it are not walked
  bool readTopics = true;   // false: the visitor sees the area records only
};

enum class WalkResult { Done, Stopped, FlushFailed, OpenFailed, ReadFailed };

// Flushes the idea file, then reads the areas whose topics are fixed (first..last, up to the first
// area still being set up) through a second handle, calling visit for each topic in display order
// until it returns false. A display order entry outside 1..Counts[0] is skipped.
WalkResult WalkTopics(Program& p, const WalkOptions& options, const std::function<bool(const TopicVisit&)>& visit);

}  // namespace q
