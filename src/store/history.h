// The idea's history: a compressed copy of the idea file kept before each reshaping and at the
// first save of a run, so that a reshaping or a save over good work can be undone.
//
// Where: <history folder>/<idea file name>-<16 hex digits>/NNNNNN.qhist (six digits or more),
// where the hex digits are the 64-bit FNV-1a hash of the idea's absolute real path, so that two
// ideas of one name in two folders never share a folder (the path in each copy's header is
// compared too, in case two paths ever share a hash). Folders are made 0700, copies 0600; a copy
// is written beside its name and renamed to it, never over another copy, so a copy is whole or
// not there, and two runs keeping copies at once take numbers of their own.
//
// A copy: a small text header, then one zstd frame (with its checksum) of the idea file's bytes:
//   "quorsel history 1\n"        the format and its version
//   "path=<absolute path>\n"     bytes below 0x20, '%' and 0x7f as %XX
//   "time=<seconds since 1970>\n"
//   "operation=<what came next>\n"
//   "size=<bytes of the idea>\n"
//   "\n"
// Kept: the last kMaxHistoryCopies copies and every copy of the last kHistoryDays days, whichever
// is more; the others (a copy dated in the future among them) are removed, oldest first, after
// each new copy.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace q {

struct Program;

constexpr int kMaxHistoryCopies = 50;
constexpr int64_t kHistoryDays = 7;
// Copies are numbered up from 1; the highest number a copy may have, and the result of keeping
// one more after it.
constexpr int kMaxHistoryNumber = 999999999;
constexpr int kHistoryNumbersUsedUp = 170;
// The largest idea file a copy holds (and a restore accepts): every record an idea can have.
constexpr size_t kMaxHistoryIdeaBytes = size_t{57} * 14115;

// $XDG_STATE_HOME/quorsel/history when that is a full path, else <home>/.local/state/quorsel/history;
// empty when neither is known (no history then).
std::string HistoryFolder(const char* xdgStateHome, const std::string& home);

// The folder of one idea's copies, from its absolute real path.
std::string IdeaHistoryFolder(const std::string& historyFolder, const std::string& ideaRealPath);

struct HistoryCopy {
  int number = 0;
  int64_t time = 0;
  std::string operation;
  std::string ideaPath;
  std::string idea;      // the idea file's bytes (filled only when asked for)
  std::string summary;   // in a listing: its areas and topic count
  bool damaged = false;  // in a listing: a copy that cannot be read
};

// Keeps bytes (the idea file as it is) as the next copy of the idea at ideaRealPath; number is
// the copy's number. Then prunes. Returns the I/O result (kTooLarge for an idea or a header
// beyond what a reader takes); on failure nothing half-made is left.
int KeepHistoryCopy(FileSystem& fs, const std::string& historyFolder, const std::string& ideaRealPath,
                    const std::string& bytes, const std::string& operation, int64_t now, int& number);

// The kept copies of the idea, oldest first, each with its summary but without its bytes (only
// the idea's header record is decompressed, and dropped again); a copy that cannot be read is
// listed as damaged, one of another path is left out. Returns the I/O result (a missing folder:
// none, kOk).
int ListHistoryCopies(FileSystem& fs, const std::string& historyFolder, const std::string& ideaRealPath,
                      std::vector<HistoryCopy>& out);

// Reads copy number of the idea with its bytes, decompressed within kMaxHistoryIdeaBytes; a copy
// that is damaged, of another idea or larger than that gives problem and kInvalidAccess.
int ReadHistoryCopy(FileSystem& fs, const std::string& historyFolder, const std::string& ideaRealPath, int number,
                    HistoryCopy& out, std::string& problem);

// Removes the oldest copies beyond what is kept (see above); returns the first failure.
int PruneHistory(FileSystem& fs, const std::string& folder, int64_t now);

// The idea's absolute real path: the file's own with every link followed, or, for a file that
// is not there, its folder's real path and its name (through a link, the name the link holds).
int IdeaRealPath(FileSystem& fs, const std::string& name, std::string& out);

// In the program: keeps the open idea file as a copy before operation. The number of the copy,
// 0 when none was kept: no history folder (a test, a demo), an empty file, or a failure, which
// sets historyFailed for the caller to tell. With unlessKept, an idea the newest copy already
// holds is not kept again (an idea opened run after run unchanged would crowd out older copies).
int KeepIdeaCopy(Program& p, const std::string& operation, bool unlessKept = false);

// quorsel --history IDEA: one line per copy (number, time, operation, areas, topics) into out.
// Returns 0, or 1 with a one-line error.
int HistoryCommand(FileSystem& fs, const std::string& historyFolder, const std::string& idea, std::string& out,
                   std::string& error);
// quorsel --restore N IDEA [OUT]: copy N, checked as a whole idea, written to out (empty: the idea
// itself, refused while a program holds its lock, after keeping the idea as it is as a copy).
// message says what was done. Returns 0, or 1 with a one-line error.
int RestoreCommand(FileSystem& fs, const std::string& historyFolder, int64_t now, int number, const std::string& idea,
                   const std::string& outPath, std::string& message, std::string& error);

}  // namespace q
