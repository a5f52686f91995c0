#include "store/reshape.h"

#include <algorithm>
#include <memory>

#include "platform/rewrite.h"
#include "program.h"
#include "screen/boxes.h"
#include "store/idea_store.h"

namespace q {

namespace {

// The records the header's counts describe: itself, then each entered area and its topics.
size_t CountedRecords(const IdeaRecord& header) {
  size_t n = 1;
  for (int k = 1; k <= kAreaCount; ++k)
    if (header.States[k] != NotStarted) n += 1 + header.Counts[k];
  return n;
}

size_t Index(int recordNo) { return static_cast<size_t>(recordNo - 1); }

// Moves the record at index from to index to, the ones between one place towards from.
void MoveRecord(IdeaRecords& records, size_t from, size_t to) {
  if (from >= records.size() || to >= records.size() || from == to) return;
  auto first = records.begin();
  if (from < to)
    std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                first + static_cast<std::ptrdiff_t>(to) + 1);
  else
    std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                first + static_cast<std::ptrdiff_t>(from) + 1);
}

}  // namespace

int LoadIdea(Program& p, IdeaRecords& out) {
  SaveChanges(p);
  if (!p.store.ideaFile) return io::kNotOpen;
  const int rc = ReadIdeaRecords(*p.store.ideaFile, out);
  p.store.lastIoResult = rc;
  return rc;
}

void AddTopicRecords(IdeaRecords& records, int k, const std::string& name) {
  IdeaRecord& header = records.at(0);
  const int areaNo = AreaRecordNumber(header, k);
  // What lies behind the counted records is a stale copy: the new record takes its room.
  records.resize(std::min(records.size(), CountedRecords(header)));
  IdeaRecord& area = records.at(Index(areaNo));
  const int n = area.Counts[0];
  TopicEntry entry;
  entry.Name.set(name);
  PutTopic(area, entry);
  OpenRecordGap(records, areaNo + n + 1);
  NewTopicRecord(records.at(Index(areaNo + n + 1)));
  IdeaRecord& h = records.at(0);
  h.Counts[k] = static_cast<uint8_t>(h.Counts[k] + 1);
  h.States[k] = TopicsFixed;
}

void DeleteTopicRecords(IdeaRecords& records, int k, int pos) {
  IdeaRecord& header = records.at(0);
  const int areaNo = AreaRecordNumber(header, k);
  IdeaRecord& area = records.at(Index(areaNo));
  const int d = area.DisplayOrder[pos];
  TakeTopic(area, pos);
  CloseRecordGap(records, areaNo + d);
  header.Counts[k] = static_cast<uint8_t>(header.Counts[k] - 1);
  bool complete = true;
  for (int m = 1; m <= header.Counts[k]; ++m) complete = complete && area.States[m] == TopicComplete;
  if (complete) header.States[k] = AreaComplete;
}

void MoveTopicRecords(IdeaRecords& records, int from, int pos, int to) {
  IdeaRecord& header = records.at(0);
  const int sourceNo = AreaRecordNumber(header, from);
  const int targetNo = AreaRecordNumber(header, to);
  const int targetCount = header.Counts[to];
  IdeaRecord& source = records.at(Index(sourceNo));
  const int m = source.DisplayOrder[pos];
  const TopicEntry carried = TakeTopic(source, pos);
  PutTopic(records.at(Index(targetNo)), carried);
  header.Counts[from] = static_cast<uint8_t>(header.Counts[from] - 1);
  header.Counts[to] = static_cast<uint8_t>(header.Counts[to] + 1);
  // The topic's record goes behind the target's last topic; the records between move one place.
  const size_t at = Index(sourceNo + m);
  MoveRecord(records, at, to < from ? Index(targetNo + targetCount + 1) : Index(targetNo + targetCount));
}

IdeaRecords ReorderAreaRecords(const IdeaRecords& records, const OneBased<int, kAreaCount>& order) {
  const IdeaRecord& old = records.at(0);
  IdeaRecords out{old};
  IdeaRecord& h = out[0];
  for (int p = 1; p <= kAreaCount; ++p) {
    const int k = order[p];
    h.States[p] = old.States[k];
    h.Counts[p] = old.Counts[k];
    h.CustomAreaNames[p] = old.CustomAreaNames[k];
    // The file holds each position's default label; a moved area keeps its own as its name.
    if (k != p && h.CustomAreaNames[p].empty()) h.CustomAreaNames[p] = old.Names[k];
  }
  for (int p = 1; p <= kAreaCount; ++p) {
    const int k = order[p];
    const size_t first = Index(AreaRecordNumber(old, k));
    const size_t count = 1u + old.Counts[k];
    // An area with no records yet ends the copy: none follow it.
    if (first >= records.size()) break;
    for (size_t i = first; i < first + count && i < records.size(); ++i) out.push_back(records[i]);
  }
  return out;
}

int ReplaceIdea(Program& p, IdeaRecords records) {
  auto& s = p.store;
  if (records.empty()) return io::kInvalidAccess;
  for (int k = 1; k <= kAreaCount; ++k) records[0].Names[k].set(s.DefaultAreaLabels[k]);
  FileInfo before, now;
  const bool known = p.fs.Stat(s.DataFileName, before) == io::kOk;
  int rc = ReplaceFile(p.fs, s.DataFileName, [&](File& f) { return WriteIdeaRecords(f, records); });
  s.lastIoResult = rc;
  // The file may hold neither idea whole: the copy of the old one kept beside it is put back
  // when the idea is next opened.
  if (rc == io::kHalfWritten) FailAndStop(p, "Disk error. Database damaged");
  const bool there = p.fs.Stat(s.DataFileName, now) == io::kOk;
  const bool inPlace = known && there && SameFile(before, now);
  // Failed before a new file took the name: the old idea is untouched and open.
  if (rc != io::kOk && (!known || !there || inPlace)) return rc;
  // Rewritten in place, the run's handle and lock go on with it. Else only a failure to make the
  // folder durable comes after the rename: the new file is in place.
  if (!inPlace) {
    std::unique_ptr<File> f;
    rc = p.fs.Open(s.DataFileName, OpenMode::ReadWrite, f);
    s.lastIoResult = rc;
    if (rc != io::kOk) FailAndStop(p, "Disk error. Database damaged");
    // The run's lock goes with the idea to the new file (taken before the old handle lets go).
    f->Lock();
    if (s.ideaFile) s.ideaFile->Close();
    s.ideaFile = std::move(f);
  }
  ++s.changeCount;
  return io::kOk;
}

}  // namespace q
