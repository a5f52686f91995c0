#include "store/idea_store.h"

#include <algorithm>

#include "platform/cp437.h"
#include "program.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"
#include "store/area_names.h"

namespace q {

namespace {

int64_t RecordOffset(int n) { return static_cast<int64_t>(n - 1) * static_cast<int64_t>(kRecordSize); }

// Writes rec as record n and makes it durable; the result is kept in lastIoResult and returned.
int PutRecord(Program& p, int n, const IdeaRecord& rec) {
  ++p.store.changeCount;
  int rc = io::kNotOpen;
  if (p.store.ideaFile) {
    rc = WriteRecord(*p.store.ideaFile, n, rec);
    if (rc == io::kOk) rc = p.store.ideaFile->Sync();
  }
  p.store.lastIoResult = rc;
  return rc;
}

// Writes rec as record n and makes it durable; any failure is fatal for the run.
void SaveRecord(Program& p, int n, const IdeaRecord& rec) {
  if (PutRecord(p, n, rec) != io::kOk) FailAndStop(p, "Could not update data");
}

// The name as the user gave it, cut at its start to leave room for the rest of a message.
std::string NameFor(Program& p, size_t room) {
  std::string name = Utf8ToCp437(p.store.dataFileShown.empty() ? p.store.DataFileName : p.store.dataFileShown);
  return name.size() <= room ? name : "..." + name.substr(name.size() - (room - 3));
}

// Puts the open file's records into a new file named name and works on in that one.
bool WriteBackUnder(Program& p, const std::string& name) {
  auto& s = p.store;
  int64_t size = 0;
  if (s.ideaFile->Size(size) != io::kOk || s.ideaFile->Seek(0) != io::kOk) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  if (size && s.ideaFile->Read(bytes.data(), bytes.size()) != io::kOk) return false;
  std::unique_ptr<File> f;
  if (p.fs.Open(name, OpenMode::CreateNew, f) != io::kOk) return false;
  if ((size && f->Write(bytes.data(), bytes.size()) != io::kOk) || f->Sync() != io::kOk) {
    f->Close();
    p.fs.Erase(name);
    return false;
  }
  p.fs.SyncDir(DirName(name));
  f->Lock();
  s.ideaFile->Close();
  s.ideaFile = std::move(f);
  return true;
}

// Before a save: the open file may have been deleted or replaced by another program meanwhile.
// A deleted idea is written back under its name; another file now under the name is left alone
// while the open one takes the saves. Either is told once.
void KeepIdeaFileInPlace(Program& p) {
  auto& s = p.store;
  FileInfo open, named;
  if (!s.ideaFile || s.ideaFile->Stat(open) != io::kOk) return;
  const bool there = p.fs.Stat(s.DataFileName, named) == io::kOk;
  if (there && SameFile(named, open)) return;
  if (open.links == 0 && !there && WriteBackUnder(p, s.DataFileName)) {
    MessageBox(p, NameFor(p, 48) + " was deleted: the idea is written to it anew");
    return;
  }
  // Deleted and its name taken: the open file has no name left and would vanish at the stop,
  // so the idea moves to the first free name beside the other file.
  for (int k = 1; open.links == 0 && there && k <= 99; ++k) {
    const std::string shownBefore = NameFor(p, 20);
    const std::string name = s.DataFileName + "." + std::to_string(k);
    if (!WriteBackUnder(p, name)) continue;
    s.DataFileName = name;
    s.dataFileShown = (s.dataFileShown.empty() ? name : s.dataFileShown + "." + std::to_string(k));
    MessageBox(p, shownBefore + " is now another file: left alone; the idea is saved as " + NameFor(p, 20));
    return;
  }
  if (s.ideaFileChangeTold) return;
  s.ideaFileChangeTold = true;
  if (there) MessageBox(p, NameFor(p, 21) + " is now another file: left alone; saving goes on in the one opened");
  else MessageBox(p, NameFor(p, 36) + " is gone: saving goes on in the file opened");
}

}  // namespace

int FirstIncompleteArea(const IdeaRecord& header) {
  for (int k = 1; k <= kAreaCount; ++k)
    if (header.States[k] < AreaComplete) return k;
  return 7;
}

int AreaRecordNumber(const IdeaRecord& header, int k) {
  // k = 7 is the place just past area 6, where nothing lies yet.
  k = std::clamp(k, 1, 7);
  int n = 2;
  for (int i = 1; i < k; ++i) n += header.Counts[i] + 1;
  return n;
}

void ReadRecordOrStop(Program& p, int n, IdeaRecord& rec, const std::string& message) {
  if (!p.store.ideaFile || ReadRecord(*p.store.ideaFile, n, rec) != io::kOk) FailAndStop(p, message);
}

int ReadRecord(File& f, int n, IdeaRecord& rec, bool isHeader) {
  if (n < 1) return io::kReadPastEnd;
  int rc = f.Seek(RecordOffset(n));
  if (rc != io::kOk) return rc;
  // Read into a copy so that a short read leaves the caller's buffer as it was.
  IdeaRecord tmp{};
  rc = f.Read(&tmp, kRecordSize);
  if (rc != io::kOk) return rc;
  ClampLengths(tmp, isHeader);
  rec = tmp;
  return io::kOk;
}

int WriteRecord(File& f, int n, const IdeaRecord& rec) {
  if (n < 1) return io::kInvalidAccess;
  // A cleared text may still hold its old characters in memory; they never go to the file.
  IdeaRecord out = rec;
  ScrubTexts(out, n == 1);
  int rc = f.Seek(RecordOffset(n));
  if (rc != io::kOk) return rc;
  rc = f.Write(&out, kRecordSize);
  // A full disk may take part of a record appended at the end: cut it off again, so that the
  // file still ends on a whole record and opens as an idea.
  int64_t size = 0;
  if (rc != io::kOk && f.Size(size) == io::kOk && size % static_cast<int64_t>(kRecordSize) != 0)
    f.Truncate(size - size % static_cast<int64_t>(kRecordSize));
  return rc;
}

void SaveChanges(Program& p) {
  auto& s = p.store;
  if (s.TopicDirty || s.AreaDirty || s.HeaderDirty) KeepIdeaFileInPlace(p);
  if (s.TopicDirty) SaveRecord(p, s.AreaRecordNo + s.CurrentTopic, s.TopicBuffer);
  if (s.AreaDirty) SaveRecord(p, s.AreaRecordNo, s.AreaBuffer);
  if (s.HeaderDirty) {
    // The file always holds the default labels; the names the user gave live in CustomAreaNames.
    for (int k = 1; k <= kAreaCount; ++k) s.HeaderBuffer.Names[k].set(s.DefaultAreaLabels[k]);
    SaveRecord(p, 1, s.HeaderBuffer);
    ApplyCustomNamesToLabels(p);
  }
  s.TopicDirty = s.AreaDirty = s.HeaderDirty = false;
}

void SaveNow(Program& p, Buffers changed) {
  auto& s = p.store;
  if (changed.header) s.HeaderDirty = true;
  if (changed.area) s.AreaDirty = true;
  if (changed.topic) s.TopicDirty = true;
  SaveChanges(p);
}

void WriteTopicRecords(Program& p, int count, const IdeaRecord& rec) {
  for (int m = 1; m <= count; ++m)
    if (PutRecord(p, p.store.AreaRecordNo + m, rec) != io::kOk) FailAndStop(p, "Error accessing file");
}

void SaveAndStop(Program& p) {
  SaveChanges(p);
  Stop(p);
}

void CloseIdeaFiles(Program& p, bool eraseIdea) {
  CloseDemoScript(p);
  if (p.store.ideaFile) {
    p.store.ideaFile->Close();
    p.store.ideaFile.reset();
  }
  if (eraseIdea && !p.store.DataFileName.empty()) p.fs.Erase(p.store.DataFileName);
}

// Synced in place rather than closed and opened again by name: a file put in its place
// meanwhile must never receive this idea's records.
int FlushIdeaFile(Program& p) {
  auto& s = p.store;
  const int rc = s.ideaFile ? s.ideaFile->Sync() : io::kGeneralFailure;
  s.lastIoResult = rc;
  return rc;
}

int OpenSecondHandle(Program& p, std::unique_ptr<File>& out) {
  int rc = p.fs.Open(p.store.DataFileName, OpenMode::ReadOnly, out);
  p.store.lastIoResult = rc;
  return rc;
}

void NewHeaderRecord(Program& p, IdeaRecord& rec, const std::string& ideaName) {
  rec = IdeaRecord{};
  rec.States[0] = MainParagraphPending;
  rec.Names[0].set(ideaName);
  for (int k = 1; k <= kAreaCount; ++k) rec.Names[k].set(p.store.AreaLabel[k]);
}

void NewAreaRecord(IdeaRecord& rec) {
  rec = IdeaRecord{};
  for (int i = 1; i <= 10; ++i) rec.DisplayOrder[i] = static_cast<uint8_t>(i);
}

bool RepairDisplayOrder(IdeaRecord& area, int n) {
  OneBased<bool, 10> seen{};
  bool sound = n >= 1 && n <= 10;
  for (int i = 1; sound && i <= n; ++i) {
    const int m = area.DisplayOrder[i];
    sound = m >= 1 && m <= n && !seen[m];
    if (sound) seen[m] = true;
  }
  if (sound) return false;
  for (int i = 1; i <= 10; ++i) area.DisplayOrder[i] = static_cast<uint8_t>(i);
  return true;
}

void NewTopicRecord(IdeaRecord& rec) {
  rec = IdeaRecord{};
  for (int i = 1; i <= 10; ++i) rec.States[i] = 1;
}

}  // namespace q
