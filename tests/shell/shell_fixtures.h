// Idea files for the shell's tests, made the way the program makes them.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "store/idea_store.h"

namespace q::test {

inline std::string RecordBytes(const IdeaRecord& rec) {
  return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

inline IdeaRecord ReadBack(const std::string& bytes, int n) {
  IdeaRecord rec{};
  std::memcpy(&rec, bytes.data() + static_cast<size_t>(n - 1) * kRecordSize, kRecordSize);
  return rec;
}

// A header for an idea named name, as a new idea gets it.
inline IdeaRecord NewHeader(TestProgram& t, const std::string& name) {
  IdeaRecord h;
  NewHeaderRecord(t.p, h, name);
  return h;
}

struct TopicSpec {
  std::string name;
  uint8_t state = ParagraphPending;
  bool file = false;
  bool reminder = false;
};

struct AreaSpec {
  uint8_t state = NotStarted;
  std::vector<TopicSpec> topics;  // by record index
  std::vector<uint8_t> order;     // display order; 1..n when empty
};

// Writes an idea file "idea" with the areas given (index 0 is area 1) and opens it as the
// program's idea, header loaded and custom names applied.
inline void LoadIdea(TestProgram& t, IdeaRecord header, const std::vector<AreaSpec>& areas) {
  std::vector<IdeaRecord> records;
  for (size_t k = 1; k <= areas.size(); ++k) {
    const AreaSpec& a = areas[k - 1];
    header.States[k] = a.state;
    header.Counts[k] = static_cast<uint8_t>(a.topics.size());
    if (a.state == NotStarted) continue;
    IdeaRecord area;
    NewAreaRecord(area);
    area.Counts[0] = header.Counts[k];
    for (size_t m = 1; m <= a.topics.size(); ++m) {
      const TopicSpec& ts = a.topics[m - 1];
      area.Names[m].set(ts.name);
      area.States[m] = ts.state;
      area.FileFlags[m] = ts.file;
      area.ReminderFlags[m] = ts.reminder;
    }
    for (size_t i = 0; i < a.order.size(); ++i) area.DisplayOrder[i + 1] = a.order[i];
    records.push_back(area);
    for (const TopicSpec& ts : a.topics) {
      IdeaRecord topic;
      NewTopicRecord(topic);
      if (ts.reminder) topic.Reminder.set("Call " + ts.name);
      records.push_back(topic);
    }
  }
  records.insert(records.begin(), header);
  t.OpenIdeaFile(records, "idea");
  ApplyAreaNames(t.p);
}

}  // namespace q::test
