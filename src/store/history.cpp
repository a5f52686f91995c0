#include "store/history.h"

#include <zstd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/cp437.h"
#include "platform/rewrite.h"
#include "program.h"
#include "screen/text_rules.h"
#include "store/idea_record.h"
#include "store/idea_store.h"
#include "store/record_ops.h"

namespace q {

namespace {

constexpr const char* kMagic = "quorsel history 1\n";
constexpr const char* kSuffix = ".qhist";
constexpr size_t kHeaderMax = 8192;
// How far in the future a copy's time may be and still count as young: a clock a little ahead.
constexpr int64_t kHistoryClockSlack = 600;
// A copy on disk is never larger than this: the header and a frame of the largest idea.
const size_t kMaxCopyFile = kHeaderMax + ZSTD_compressBound(kMaxHistoryIdeaBytes);
// Decompression never uses a window beyond the largest idea (1 MiB).
constexpr int kWindowLogMax = 20;

uint64_t Fnv1a(const std::string& s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string Escape(const std::string& s) {
  std::string out;
  for (unsigned char c : s) {
    if (c < 0x20 || c == '%' || c == 0x7f) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size()) {
      out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Six digits at least; a long history goes on past 999999 with more.
std::string CopyName(int number) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%06d%s", number, kSuffix);
  return buf;
}

// The copy's number from its file name, 0 for any other name (one the program would not write,
// such as a seven-digit number with a leading zero, too).
int CopyNumber(const std::string& name) {
  const size_t suffix = std::strlen(kSuffix);
  if (name.size() < 6 + suffix || name.size() > 9 + suffix) return 0;
  const size_t digits = name.size() - suffix;
  int n = 0;
  for (size_t i = 0; i < digits; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    n = n * 10 + (name[i] - '0');
  }
  return n > 0 && CopyName(n) == name ? n : 0;
}

// The numbers of the copies in folder, lowest (oldest) first.
int CopyNumbers(FileSystem& fs, const std::string& folder, std::vector<int>& out) {
  out.clear();
  std::vector<DirEntry> entries;
  const int r = fs.List(folder, "*" + std::string(kSuffix), entries);
  if (r == io::kFileNotFound || r == io::kPathNotFound) return io::kOk;
  if (r != io::kOk) return r;
  for (const DirEntry& e : entries)
    if (!e.isDirectory && CopyNumber(e.name) > 0) out.push_back(CopyNumber(e.name));
  std::sort(out.begin(), out.end());
  return io::kOk;
}

std::string Header(const std::string& path, int64_t time, const std::string& operation, size_t size) {
  return std::string(kMagic) + "path=" + Escape(path) + "\ntime=" + std::to_string(time) +
         "\noperation=" + Escape(operation) + "\nsize=" + std::to_string(size) + "\n\n";
}

// Splits a copy's bytes into its header fields and the offset of its frame; false when the
// header is not one this program writes.
bool ParseHeader(const std::string& bytes, HistoryCopy& out, size_t& size, size_t& frame) {
  const size_t magic = std::strlen(kMagic);
  if (bytes.compare(0, magic, kMagic) != 0) return false;
  const size_t end = bytes.find("\n\n", magic - 1);
  if (end == std::string::npos || end > kHeaderMax) return false;
  frame = end + 2;
  bool hasPath = false, hasTime = false, hasSize = false;
  size_t at = magic;
  while (at < end + 1) {
    const size_t nl = bytes.find('\n', at);
    const std::string line = bytes.substr(at, nl - at);
    at = nl + 1;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
    char* rest = nullptr;
    if (key == "path") {
      out.ideaPath = Unescape(value);
      hasPath = true;
    } else if (key == "time") {
      out.time = std::strtoll(value.c_str(), &rest, 10);
      hasTime = !value.empty() && *rest == '\0';
    } else if (key == "operation") {
      out.operation = Unescape(value);
    } else if (key == "size") {
      const unsigned long long n = std::strtoull(value.c_str(), &rest, 10);
      hasSize = !value.empty() && *rest == '\0' && n <= kMaxHistoryIdeaBytes;
      size = static_cast<size_t>(n);
    }
  }
  return hasPath && hasTime && hasSize;
}

// Decompresses the frame at frame in the open file f a piece at a time, reading only as much of
// the file as the pieces need, and hands each piece to take until take has enough (false).
// Whether the frame states limit as its size and take had enough, or the frame ended whole (its
// checksum right) at the file's end, never making more than limit bytes.
bool StreamFrame(File& f, int64_t fileSize, size_t frame, size_t limit,
                 const std::function<bool(std::string_view)>& take) {
  std::unique_ptr<ZSTD_DCtx, size_t (*)(ZSTD_DCtx*)> d(ZSTD_createDCtx(), ZSTD_freeDCtx);
  if (!d || ZSTD_isError(ZSTD_DCtx_setParameter(d.get(), ZSTD_d_windowLogMax, kWindowLogMax))) return false;
  if (f.Seek(static_cast<int64_t>(frame)) != io::kOk) return false;
  std::string chunk, piece(16384, '\0');
  size_t made = 0;
  for (int64_t at = static_cast<int64_t>(frame); at < fileSize;) {
    chunk.resize(static_cast<size_t>(std::min<int64_t>(4096, fileSize - at)));
    if (f.Read(chunk.data(), chunk.size()) != io::kOk) return false;
    if (at == static_cast<int64_t>(frame) && ZSTD_getFrameContentSize(chunk.data(), chunk.size()) != limit)
      return false;
    at += static_cast<int64_t>(chunk.size());
    ZSTD_inBuffer i{chunk.data(), chunk.size(), 0};
    for (;;) {
      ZSTD_outBuffer o{piece.data(), piece.size(), 0};
      const size_t n = ZSTD_decompressStream(d.get(), &o, &i);
      made += o.pos;
      if (ZSTD_isError(n) || made > limit) return false;
      if (o.pos > 0 && !take({piece.data(), o.pos})) return true;
      if (n == 0) return i.pos == i.size && at == fileSize;  // bytes after the frame: damaged
      if (i.pos == i.size && o.pos < o.size) break;          // all it had was made
    }
  }
  return false;  // the file ended inside the frame
}

// What of a copy is read: its header, that and the idea's header record, all of it, or whether
// it holds the bytes given (without keeping them: compared piece by piece, up to a difference).
enum class CopyPart { Header, FirstRecord, Whole, Holding };

int ReadCopyFile(FileSystem& fs, const std::string& folder, int number, const std::string& ideaRealPath, CopyPart part,
                 HistoryCopy& out, std::string& problem, std::string_view holding = {}) {
  std::string bytes;
  std::unique_ptr<File> f;
  int r = fs.Open(folder + "/" + CopyName(number), OpenMode::ReadOnly, f);
  int64_t fileSize = 0;
  // The header is in the file's first part.
  if (r == io::kOk) r = f->Size(fileSize);
  if (r == io::kOk && part == CopyPart::Whole && static_cast<uint64_t>(fileSize) > kMaxCopyFile) r = io::kTooLarge;
  if (r == io::kOk) {
    bytes.assign(std::min<size_t>(kHeaderMax, static_cast<size_t>(fileSize)), '\0');
    r = f->Read(bytes.data(), bytes.size());
  }
  if (r == io::kFileNotFound) problem = "there is no copy " + std::to_string(number);
  if (r == io::kTooLarge) problem = "copy " + std::to_string(number) + " is damaged (too large)";
  if (r != io::kOk) return r;
  out = HistoryCopy{};
  out.number = number;
  size_t size = 0, frame = 0;
  if (!ParseHeader(bytes, out, size, frame)) {
    out.ideaPath.clear();
    problem = "copy " + std::to_string(number) + " is damaged";
    return io::kInvalidAccess;
  }
  if (out.ideaPath != ideaRealPath) {
    problem = "copy " + std::to_string(number) + " is of another idea (" + out.ideaPath + ")";
    return io::kInvalidAccess;
  }
  if (part == CopyPart::Holding) {
    size_t same = 0;  // the bytes compared so far
    bool differs = false;
    const auto agrees = [&](std::string_view piece) {
      differs = holding.substr(same, piece.size()) != piece;
      same += piece.size();
      return !differs;
    };
    const bool held =
        size == holding.size() && StreamFrame(*f, fileSize, frame, size, agrees) && !differs && same == size;
    if (!held) problem = "copy " + std::to_string(number) + " holds another idea";
    return held ? io::kOk : io::kInvalidAccess;
  }
  const size_t want = std::min(size, kRecordSize);
  const auto start = [&](std::string_view piece) {
    out.idea.append(piece.substr(0, want - out.idea.size()));
    return out.idea.size() < want;
  };
  const auto all = [&](std::string_view piece) {
    out.idea.append(piece);
    return true;
  };
  const bool whole = part == CopyPart::Whole && StreamFrame(*f, fileSize, frame, size, all) && out.idea.size() == size;
  const bool first =
      part == CopyPart::FirstRecord && StreamFrame(*f, fileSize, frame, size, start) && out.idea.size() == want;
  if (part != CopyPart::Header && !whole && !first) {
    problem = "copy " + std::to_string(number) + " is damaged";
    out.idea.clear();
    return io::kInvalidAccess;
  }
  return io::kOk;
}

// Writes bytes as a new file at path, 0600, whole or not at all; kFileExists when the name is
// taken, even by a copy another run put there a moment ago: a copy is never written over.
int WriteNew(FileSystem& fs, const std::string& path, const std::string& bytes) {
  std::string temp;
  std::unique_ptr<File> f;
  int r = fs.CreateTemp(path, 0600, temp, f);
  if (r != io::kOk) return r;
  r = f->Write(bytes.data(), bytes.size());
  if (r == io::kOk) r = f->Sync();
  const int closed = f->Close();
  if (r == io::kOk) r = closed;
  if (r == io::kOk) r = fs.RenameNoReplace(temp, path);
  if (r != io::kOk) {
    fs.Erase(temp);
    return r;
  }
  return fs.SyncDir(DirName(path));
}

std::string LocalTime(int64_t t) {
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S %z", &tm);
  return buf;
}

// What a copy holds, in a few words: its areas by name, in their order, and its topic count.
std::string Summary(const std::string& idea) {
  if (idea.size() < kRecordSize) return "no header";
  IdeaRecord h{};
  std::memcpy(&h, idea.data(), kRecordSize);
  ClampLengths(h, true);
  std::string areas;
  int topics = 0;
  for (int k = 1; k <= kAreaCount; ++k) {
    if (h.States[k] == NotStarted) continue;
    const std::string name = Trim(h.CustomAreaNames[k].empty() ? h.Names[k].str() : h.CustomAreaNames[k].str());
    areas += (areas.empty() ? "" : ", ") + Cp437ToUtf8(name);
    topics += h.Counts[k];
  }
  return (areas.empty() ? std::string("no areas") : areas) + "; " + std::to_string(topics) +
         (topics == 1 ? " topic" : " topics");
}

// Why bytes are not an idea opening would take, or "".
std::string IdeaProblem(const std::string& idea) {
  IdeaRecords records;
  if (!IdeaRecordsOf(idea, records)) return "incorrect file format";
  return IdeaRecordsProblem(records);
}

// The number of the idea's newest copy when it holds bytes, else 0.
int NewestCopyHolding(FileSystem& fs, const std::string& historyFolder, const std::string& ideaRealPath,
                      const std::string& bytes) {
  std::vector<int> numbers;
  HistoryCopy newest;
  std::string problem;
  const std::string folder = IdeaHistoryFolder(historyFolder, ideaRealPath);
  if (CopyNumbers(fs, folder, numbers) != io::kOk || numbers.empty()) return 0;
  return ReadCopyFile(fs, folder, numbers.back(), ideaRealPath, CopyPart::Holding, newest, problem, bytes) == io::kOk
             ? numbers.back()
             : 0;
}

}  // namespace

std::string HistoryFolder(const char* xdgStateHome, const std::string& home) {
  return XdgFolder(xdgStateHome, home.c_str(), ".local/state", "quorsel/history");
}

std::string IdeaHistoryFolder(const std::string& historyFolder, const std::string& ideaRealPath) {
  std::string name = ideaRealPath.substr(ideaRealPath.rfind('/') + 1);
  // Room for the hash within a file name's 255 bytes.
  if (name.size() > 200) name.resize(200);
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(ideaRealPath)));
  return historyFolder + "/" + name + "-" + hash;
}

int IdeaRealPath(FileSystem& fs, const std::string& name, std::string& out) {
  std::string at = name;
  // As many links as the system follows; more is a loop, as RealPath says.
  for (int links = 0; links < 40; ++links) {
    int r = fs.RealPath(at, out);
    if (r != io::kFileNotFound) return r;
    std::string full, folder, target;
    r = fs.FullPath(at, full);
    if (r != io::kOk) return r;
    // A link whose idea is gone still names where the idea was, and where its copies are kept.
    FileInfo info;
    if (fs.Stat(full, info, false) == io::kOk && info.link && fs.ReadLink(full, target) == io::kOk && !target.empty()) {
      at = target[0] == '/' ? target : DirName(full) + "/" + target;
      continue;
    }
    r = fs.RealPath(DirName(full), folder);
    if (r != io::kOk) return r;
    out = (folder == "/" ? "" : folder) + "/" + full.substr(full.rfind('/') + 1);
    return io::kOk;
  }
  return io::kFileExists;
}

int KeepHistoryCopy(FileSystem& fs, const std::string& historyFolder, const std::string& ideaRealPath,
                    const std::string& bytes, const std::string& operation, int64_t now, int& number) {
  number = 0;
  if (bytes.size() > kMaxHistoryIdeaBytes) return io::kTooLarge;
  // A header no reader takes (a path long and full of escaped bytes) would be a copy in vain.
  const std::string header = Header(ideaRealPath, now, operation, bytes.size());
  if (header.size() > kHeaderMax) return io::kTooLarge;
  const std::string folder = IdeaHistoryFolder(historyFolder, ideaRealPath);
  int r = MakePrivateFolders(fs, folder);
  if (r != io::kOk) return r;
  std::string frame(ZSTD_compressBound(bytes.size()), '\0');
  std::unique_ptr<ZSTD_CCtx, size_t (*)(ZSTD_CCtx*)> c(ZSTD_createCCtx(), ZSTD_freeCCtx);
  if (!c) return io::kGeneralFailure;
  ZSTD_CCtx_setParameter(c.get(), ZSTD_c_checksumFlag, 1);
  ZSTD_CCtx_setParameter(c.get(), ZSTD_c_compressionLevel, 3);
  const size_t n = ZSTD_compress2(c.get(), frame.data(), frame.size(), bytes.data(), bytes.size());
  if (ZSTD_isError(n)) return io::kGeneralFailure;
  frame.resize(n);
  const std::string copy = header + frame;
  std::vector<int> numbers;
  r = CopyNumbers(fs, folder, numbers);
  if (r != io::kOk) return r;
  // Another program may take a number meanwhile: the next one is tried then.
  int next = numbers.empty() ? 1 : numbers.back() + 1;
  for (int tries = 0; tries < 10; ++tries, ++next) {
    if (next > kMaxHistoryNumber) return kHistoryNumbersUsedUp;
    r = WriteNew(fs, folder + "/" + CopyName(next), copy);
    if (r != io::kFileExists) break;
  }
  if (r != io::kOk) return r;
  number = next;
  PruneHistory(fs, folder, now);
  return io::kOk;
}

int PruneHistory(FileSystem& fs, const std::string& folder, int64_t now) {
  std::vector<int> numbers;
  int r = CopyNumbers(fs, folder, numbers);
  if (r != io::kOk) return r;
  const int64_t oldest = now - kHistoryDays * 24 * 3600;
  // Each copy is judged on its own, as times need not grow with the numbers (a clock set back).
  const size_t newest = numbers.size() - std::min<size_t>(numbers.size(), kMaxHistoryCopies);
  for (size_t i = 0; i < newest; ++i) {
    // Only the time is read (any path will do); a copy whose age cannot be read counts as old,
    // and so does one from the future, which would otherwise be kept for good.
    HistoryCopy c;
    std::string problem;
    ReadCopyFile(fs, folder, numbers[i], {}, CopyPart::Header, c, problem);
    if (c.time >= oldest && c.time <= now + kHistoryClockSlack) continue;
    const int erased = fs.Erase(folder + "/" + CopyName(numbers[i]));
    if (erased != io::kOk && r == io::kOk) r = erased;
  }
  return r;
}

int ListHistoryCopies(FileSystem& fs, const std::string& historyFolder, const std::string& ideaRealPath,
                      std::vector<HistoryCopy>& out) {
  out.clear();
  const std::string folder = IdeaHistoryFolder(historyFolder, ideaRealPath);
  std::vector<int> numbers;
  const int r = CopyNumbers(fs, folder, numbers);
  if (r != io::kOk) return r;
  for (int number : numbers) {
    HistoryCopy c;
    std::string problem;
    if (ReadCopyFile(fs, folder, number, ideaRealPath, CopyPart::FirstRecord, c, problem) == io::kOk) {
      c.summary = Summary(c.idea);
      c.idea.clear();
    } else if (!c.ideaPath.empty() && c.ideaPath != ideaRealPath) {
      continue;  // of another idea whose path has the same hash
    } else {
      c = HistoryCopy{};
      c.number = number;
      c.damaged = true;
    }
    out.push_back(std::move(c));
  }
  return io::kOk;
}

int ReadHistoryCopy(FileSystem& fs, const std::string& historyFolder, const std::string& ideaRealPath, int number,
                    HistoryCopy& out, std::string& problem) {
  return ReadCopyFile(fs, IdeaHistoryFolder(historyFolder, ideaRealPath), number, ideaRealPath, CopyPart::Whole, out,
                      problem);
}

int KeepIdeaCopy(Program& p, const std::string& operation, bool unlessKept) {
  auto& s = p.store;
  if (p.proc.historyFolder.empty() || p.g.DemoRunning || !s.ideaFile) return 0;
  std::string bytes;
  int r = ReadWholeOpenFile(*s.ideaFile, bytes, kMaxHistoryIdeaBytes);
  if (r == io::kOk && bytes.empty()) return 0;
  std::string path;
  if (r == io::kOk) r = IdeaRealPath(p.fs, s.DataFileName, path);
  int number = 0;
  if (r == io::kOk && unlessKept && NewestCopyHolding(p.fs, p.proc.historyFolder, path, bytes) > 0) {
    s.historyFailed = false;
    return 0;
  }
  if (r == io::kOk)
    r = KeepHistoryCopy(p.fs, p.proc.historyFolder, path, bytes, operation, p.clock.EpochSeconds(), number);
  s.historyFailed = r != io::kOk;
  return r == io::kOk ? number : 0;
}

int HistoryCommand(FileSystem& fs, const std::string& historyFolder, const std::string& idea, std::string& out,
                   std::string& error) {
  std::string path;
  std::vector<HistoryCopy> copies;
  if (historyFolder.empty()) {
    error = "quorsel: no history folder (set HOME or XDG_STATE_HOME)";
    return 1;
  }
  if (IdeaRealPath(fs, idea, path) != io::kOk || ListHistoryCopies(fs, historyFolder, path, copies) != io::kOk) {
    error = "quorsel: " + idea + ": could not read its history";
    return 1;
  }
  out.clear();
  // The numbers right-aligned in a column as wide as the largest needs.
  const int width = copies.empty() ? 4 : std::max(4, static_cast<int>(std::to_string(copies.back().number).size()));
  for (const HistoryCopy& c : copies) {
    char number[16];
    std::snprintf(number, sizeof number, "%*d", width, c.number);
    std::string op = c.operation;
    op.resize(std::max<size_t>(op.size(), 12), ' ');
    out +=
        std::string(number) + "  " + (c.damaged ? "damaged" : LocalTime(c.time) + "  " + op + "  " + c.summary) + "\n";
  }
  if (copies.empty()) out = "No copies kept of " + path + "\n";
  return 0;
}

int RestoreCommand(FileSystem& fs, const std::string& historyFolder, int64_t now, int number, const std::string& idea,
                   const std::string& outPath, std::string& message, std::string& error) {
  const auto fail = [&error](const std::string& what) {
    error = "quorsel: " + what;
    return 1;
  };
  std::string path, problem;
  if (historyFolder.empty()) return fail("no history folder (set HOME or XDG_STATE_HOME)");
  if (IdeaRealPath(fs, idea, path) != io::kOk) return fail(idea + ": Could not find file");
  HistoryCopy copy;
  if (ReadHistoryCopy(fs, historyFolder, path, number, copy, problem) != io::kOk)
    return fail(idea + ": " + (problem.empty() ? "could not read copy " + std::to_string(number) : problem));
  if (const std::string bad = IdeaProblem(copy.idea); !bad.empty())
    return fail(idea + ": copy " + std::to_string(number) + " is damaged: " + bad + "; nothing written");
  FileInfo ideaInfo;
  const bool ideaThere = fs.Stat(path, ideaInfo) == io::kOk;
  if (!outPath.empty() && !NamesOneFile(fs, path, outPath)) {
    if (const std::string bad = OutputProblem(fs, outPath); !bad.empty()) return fail(outPath + bad);
    // An idea open in a program is not written under it, whichever name it goes by.
    std::unique_ptr<File> out;
    if (fs.Open(outPath, OpenMode::ReadWrite, out) == io::kOk && out->Lock() == io::kLocked)
      return fail(outPath + " is open in Quorsel: stop it there first; nothing written");
    // A new file is as private as the idea it holds.
    const uint32_t mode = ideaThere ? ideaInfo.mode & 0777 : 0600;
    if (ReplaceFileBytes(fs, outPath, copy.idea, mode) != io::kOk) return fail(outPath + ": could not write the copy");
    message = "Copy " + std::to_string(number) + " written to " + outPath + "\n";
    return 0;
  }
  // The lock is held until the copy is in place, so no program locks the idea meanwhile.
  std::unique_ptr<File> f;
  int kept = 0;
  if (ideaThere) {
    if (CheckReplaceable(fs, path) != io::kOk) return fail(idea + ": not a plain file the owner may write");
    if (fs.Open(path, OpenMode::ReadWrite, f) != io::kOk) return fail(idea + ": Error reading file");
    if (f->Lock() == io::kLocked) return fail(idea + " is open in Quorsel: stop it there first; nothing written");
    // A save cut off in its rewrite left the idea half new: what is kept as it was is the idea
    // put right, as opening it would.
    bool restored = false;
    if (RecoverRewrites(fs, path, restored) != io::kOk)
      return fail(idea + ": an interrupted save could not be put right; nothing written");
    std::string current;
    int r = ReadWholeOpenFile(*f, current, kMaxHistoryIdeaBytes);
    // The idea as it is may be the newest copy already (a restore of the same copy again).
    if (r == io::kOk && !current.empty()) kept = NewestCopyHolding(fs, historyFolder, path, current);
    if (r == io::kOk && !current.empty() && !kept)
      r = KeepHistoryCopy(fs, historyFolder, path, current, "restore", now, kept);
    if (r == kHistoryNumbersUsedUp)
      return fail(idea + ": its history has no copy numbers left (" + IdeaHistoryFolder(historyFolder, path) +
                  "); nothing written");
    if (r != io::kOk) return fail(idea + ": could not keep the idea as it is as a copy; nothing written");
  }
  if (ReplaceFileBytes(fs, path, copy.idea) != io::kOk) return fail(idea + ": could not write the copy");
  message = "Copy " + std::to_string(number) + " restored to " + idea +
            (kept ? "; the idea as it was is copy " + std::to_string(kept) : std::string()) + "\n";
  return 0;
}

}  // namespace q
