#include "idea_file.h"

#include <cstring>

#include "program.h"
#include "store/area_names.h"
#include "store/idea_store.h"
#include "store/record_ops.h"

namespace q::test {

std::vector<TopicSpec> Topics(const std::vector<std::string>& names, uint8_t state) {
  std::vector<TopicSpec> out;
  for (const std::string& n : names) out.push_back({n, state});
  return out;
}

IdeaBuilder::IdeaBuilder(TestProgram& t, const std::string& ideaName) : t(t) {
  NewHeaderRecord(t.p, header, ideaName);
  header.States[0] = 5;  // main paragraph completed
}

IdeaRecord& IdeaBuilder::AddArea(int k, const std::vector<TopicSpec>& topics, std::optional<uint8_t> state) {
  AreaRecords& a = areas_[k];
  NewAreaRecord(a.record);
  a.topics.clear();
  const auto n = static_cast<uint8_t>(topics.size());
  const bool entering = state == EnteringTopics;
  a.record.Counts[0] = n;
  bool complete = true;
  int m = 0;
  for (const TopicSpec& ts : topics) {
    ++m;
    a.record.Names[m].set(ts.name);
    a.record.States[m] = ts.state;
    a.record.FileFlags[m] = ts.file;
    a.record.ReminderFlags[m] = ts.reminder;
    complete = complete && ts.state == TopicComplete;
    if (entering) continue;
    IdeaRecord& topic = a.topics.emplace_back();
    NewTopicRecord(topic);
    if (ts.reminder) topic.Reminder.set("Call " + ts.name);
  }
  header.Counts[k] = entering ? 0 : n;
  header.States[k] = state.value_or(complete ? AreaComplete : TopicsFixed);
  return a.record;
}

void IdeaBuilder::Order(int k, const std::vector<uint8_t>& order) {
  int at = 0;
  for (const uint8_t m : order) Area(k).DisplayOrder[++at] = m;
}

int IdeaBuilder::RecordNumber(int k, int m) const {
  // Record 1 is the header, so areas start at 2. If area 1 has three topics, it takes records 2 to
  // 5, area 2 is record 6 and its topic 2 is record 8. An area not added gets the number after the
  // last record, plus m.
  int n = 2;
  for (const auto& [area, records] : areas_) {
    if (area == k) return n + m;
    n += 1 + static_cast<int>(records.topics.size());
  }
  return n + m;
}

std::vector<IdeaRecord> IdeaBuilder::Records() const {
  std::vector<IdeaRecord> records{header};
  // The map runs by area number, whatever order the areas were added in.
  for (const auto& [area, a] : areas_) {
    records.push_back(a.record);
    records.insert(records.end(), a.topics.begin(), a.topics.end());
  }
  return records;
}

void IdeaBuilder::Open(const std::string& fileName) {
  OpenIdeaFile(t, Records(), fileName);
  ApplyAreaNames(t.p);
  t.p.edit.CompletionOffSwitch = false;
}

void IdeaBuilder::Enter(int k, int m) {
  Program& p = t.p;
  p.g.CurrentArea = k;
  p.g.AltWEnabled = true;
  p.store.AreaRecordNo = RecordNumber(k);
  p.store.AreaBuffer = Area(k);
  // With m = 0 the topic buffer and current topic keep their earlier values. An area still
  // entering its topics has no topic records, so a nonzero m throws there.
  if (m > 0) {
    p.store.TopicBuffer = Topic(k, m);
    p.store.CurrentTopic = m;
  }
}

void OpenIdeaFile(TestProgram& t, const std::vector<IdeaRecord>& records, const std::string& name) {
  std::string bytes;
  for (const IdeaRecord& r : records) bytes += RecordBytes(r);
  t.WriteFile(name, bytes);
  Program& p = t.p;
  SetIdeaFileName(p, name);
  // A failed open marks the test as failed but does not stop it.
  if (p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, p.store.ideaFile) != 0) ADD_FAILURE() << "cannot open " << name;
  if (!records.empty()) p.store.HeaderBuffer = records.front();
}

std::string RecordBytes(const IdeaRecord& rec) {
  return std::string(reinterpret_cast<const char*>(&rec), kRecordSize);
}

IdeaRecord RecordAt(const std::string& bytes, int n) {
  IdeaRecord rec;
  const size_t at = static_cast<size_t>(n - 1) * kRecordSize;
  // Testing n first keeps the wrapped offset of n = 0 from being used; a partial record at the end
  // is not copied.
  if (n >= 1 && bytes.size() >= at + kRecordSize) std::memcpy(static_cast<void*>(&rec), bytes.data() + at, kRecordSize);
  return rec;
}

size_t RecordCount(const TestProgram& t, const std::string& name) { return t.FileBytes(name).size() / kRecordSize; }

IdeaRecord FileRecord(const TestProgram& t, int n, const std::string& name) { return RecordAt(t.FileBytes(name), n); }

uint8_t FileByte(const TestProgram& t, int n, size_t offset, const std::string& name) {
  const std::string bytes = t.FileBytes(name);
  const size_t at = static_cast<size_t>(n - 1) * kRecordSize + offset;
  // A stored 0xFF cannot be told from a position past the end.
  return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0xFF;
}

std::string FileString(const TestProgram& t, int n, size_t offset, const std::string& name) {
  const std::string bytes = t.FileBytes(name);
  const size_t at = static_cast<size_t>(n - 1) * kRecordSize + offset;
  if (at >= bytes.size()) return "<short file>";
  // The first byte is the length: 3, 'C', 'a', 't' gives "Cat". Without the unsigned cast, a
  // length above 127 could turn negative and then into a huge count. Text cut off by the end of
  // the file comes back shortened.
  return bytes.substr(at + 1, static_cast<unsigned char>(bytes[at]));
}

}  // namespace q::test
