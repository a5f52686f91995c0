#include "store/record_ops.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "program.h"
#include "store/area_names.h"
#include "store/idea_store.h"

namespace q {

int ReadIdeaRecords(File& f, IdeaRecords& out) {
  out.clear();
  int64_t size = 0;
  int rc = f.Size(size);
  if (rc != io::kOk) return rc;
  const int64_t count = size / static_cast<int64_t>(kRecordSize);
  if (count > kMaxIdeaRecords) return io::kInvalidAccess;
  // The records lie in the list as in the file: the whole file in one read.
  IdeaRecords records(static_cast<size_t>(count));
  rc = f.Seek(0);
  if (rc == io::kOk && count > 0) rc = f.Read(records.data(), records.size() * kRecordSize);
  if (rc != io::kOk) return rc;
  for (size_t i = 0; i < records.size(); ++i) ClampLengths(records[i], i == 0);
  out = std::move(records);
  return io::kOk;
}

std::string IdeaRecordsProblem(const IdeaRecords& records) {
  if (records.empty()) return "incorrect file format";
  const auto size = static_cast<int64_t>(records.size());
  return IdeaFileProblem(records[0], size, [&records, size](int n, IdeaRecord& out) {
    if (n < 1 || n > size) return false;
    out = records[static_cast<size_t>(n) - 1];
    return true;
  });
}

bool IdeaRecordsOf(const std::string& bytes, IdeaRecords& out) {
  const size_t count = bytes.size() / kRecordSize;
  out.clear();
  if (count > static_cast<size_t>(kMaxIdeaRecords)) return false;
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    std::memcpy(&out[i], bytes.data() + i * kRecordSize, kRecordSize);
    ClampLengths(out[i], i == 0);
  }
  return true;
}

int WriteIdeaRecords(File& f, const IdeaRecords& records) {
  // In one write, with no old characters behind a text as WriteRecord writes them; a failed write
  // is undone by ReplaceFile, whose file this is.
  IdeaRecords out = records;
  for (size_t i = 0; i < out.size(); ++i) ScrubTexts(out[i], i == 0);
  int rc = f.Seek(0);
  if (rc == io::kOk && !out.empty()) rc = f.Write(out.data(), out.size() * kRecordSize);
  return rc;
}

int ShapedRecordCount(const IdeaRecord& h) {
  int last = 0;
  for (int k = 1; k <= kAreaCount; ++k)
    if (h.States[k] != NotStarted) last = k;
  int records = 1;
  for (int k = 1; k <= kAreaCount; ++k) {
    const uint8_t state = h.States[k];
    const bool settingUp = state == WritingParagraph || state == EnteringTopics;
    if (k > last) {
      if (h.Counts[k] != 0) return 0;
      continue;
    }
    if (!settingUp && !TopicsAreFixed(state)) return 0;
    if (settingUp ? (k != last || h.Counts[k] != 0) : (h.Counts[k] < 1 || h.Counts[k] > kMaxTopics)) return 0;
    records += 1 + h.Counts[k];
  }
  return records;
}

std::string IdeaFileProblem(const IdeaRecord& h, int64_t present,
                            const std::function<bool(int, IdeaRecord&)>& readRecord) {
  const int64_t needed = HasDefaultAreaLabels(h) ? ShapedRecordCount(h) : 0;
  if (needed == 0) return "incorrect file format";
  if (present < needed)
    return "incomplete file: it holds " + std::to_string(present) + " of the " + std::to_string(needed) +
           " records its header counts";
  for (int k = 1; k <= kAreaCount; ++k) {
    if (!TopicsAreFixed(h.States[k])) continue;
    IdeaRecord area;
    if (!readRecord(AreaRecordNumber(h, k), area) || area.Counts[0] != h.Counts[k]) return "incorrect file format";
  }
  return "";
}

void OpenRecordGap(IdeaRecords& records, int n) {
  // With 5 records and n = 4, records 4 and 5 become 5 and 6; n = 6 appends a copy of record 5.
  const size_t at = static_cast<size_t>(std::clamp(n, 1, static_cast<int>(records.size()) + 1) - 1);
  // The copy of the record that was at n (or of the last one) stands in the gap until it is replaced.
  const IdeaRecord filler = records.empty() ? IdeaRecord{} : records[std::min(at, records.size() - 1)];
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), filler);
}

void CloseRecordGap(IdeaRecords& records, int n) {
  // When n is the last record nothing follows it, so the list stays as it is.
  if (n < 1 || n >= static_cast<int>(records.size())) return;
  std::copy(records.begin() + n, records.end(), records.begin() + (n - 1));
}

TopicEntry TakeTopic(IdeaRecord& area, int pos) {
  const int n = std::min<int>(area.Counts[0], 10);
  TopicEntry taken;
  if (pos < 1 || pos > n) return taken;
  const int d = area.DisplayOrder[pos];
  if (d < 1 || d > n) return taken;
  taken.Name = area.Names[d];
  taken.State = area.States[d];
  taken.FileFlag = area.FileFlags[d];
  taken.ReminderFlag = area.ReminderFlags[d];

  for (int i = 1; i <= n; ++i) {
    uint8_t& e = area.DisplayOrder[i];
    if (e > d) --e;
  }
  for (int v = d; v < n; ++v) {
    area.Names[v] = area.Names[v + 1];
    area.States[v] = area.States[v + 1];
    area.FileFlags[v] = area.FileFlags[v + 1];
    area.ReminderFlags[v] = area.ReminderFlags[v + 1];
  }
  area.Names[n].clear();
  area.States[n] = 0;
  area.FileFlags[n] = 0;
  area.ReminderFlags[n] = 0;
  for (int e = pos; e < n; ++e) area.DisplayOrder[e] = area.DisplayOrder[e + 1];
  area.DisplayOrder[n] = 0;
  area.Counts[0] = static_cast<uint8_t>(n - 1);
  return taken;
}

void PutTopic(IdeaRecord& area, const TopicEntry& topic) {
  const int n = area.Counts[0];
  if (n >= 8) return;
  area.Names[n + 1] = topic.Name;
  area.States[n + 1] = topic.State;
  area.FileFlags[n + 1] = topic.FileFlag;
  area.ReminderFlags[n + 1] = topic.ReminderFlag;
  area.DisplayOrder[n + 1] = static_cast<uint8_t>(n + 1);
  area.Counts[0] = static_cast<uint8_t>(n + 1);
}

void SetIdeaFileName(Program& p, const std::string& name) {
  std::string full;
  if (name.empty() || p.fs.FullPath(name, full) != io::kOk || full.empty()) full = name;
  p.store.DataFileName = full;
  p.store.dataFileShown = name;
}

WalkResult WalkTopics(Program& p, const WalkOptions& options, const std::function<bool(const TopicVisit&)>& visit) {
  if (FlushIdeaFile(p) != io::kOk) return WalkResult::FlushFailed;
  std::unique_ptr<File> f;
  if (OpenSecondHandle(p, f) != io::kOk || !f) return WalkResult::OpenFailed;
  const IdeaRecord& header = p.store.HeaderBuffer;
  auto area = std::make_unique<IdeaRecord>();
  auto topic = std::make_unique<IdeaRecord>();
  WalkResult result = WalkResult::Done;
  int rc = io::kOk;
  for (int k = std::max(options.firstArea, 1); k <= std::min(options.lastArea, kAreaCount); ++k) {
    if (header.States[k] <= EnteringTopics) break;
    const int areaNo = AreaRecordNumber(header, k);
    if ((rc = ReadRecord(*f, areaNo, *area)) != io::kOk) {
      result = WalkResult::ReadFailed;
      break;
    }
    const int n = std::min<int>(header.Counts[k], 10);
    for (int pos = 1; pos <= n && result == WalkResult::Done; ++pos) {
      const int index = area->DisplayOrder[pos];
      if (index < 1 || index > n) continue;
      if (options.readTopics && (rc = ReadRecord(*f, areaNo + index, *topic)) != io::kOk) {
        result = WalkResult::ReadFailed;
        break;
      }
      if (!visit(TopicVisit{k, pos, index, *area, options.readTopics ? topic.get() : nullptr}))
        result = WalkResult::Stopped;
    }
    if (result != WalkResult::Done) break;
  }
  f->Close();
  p.store.lastIoResult = rc;
  return result;
}

}  // namespace q
