// A small idea for the content-screen tests: records built in memory, written as the file's bytes,
// and opened as the program opens an idea; plus readers of the file's records and fields.
#pragma once

#include <cstring>
#include <stdexcept>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "program.h"
#include "store/idea_record.h"
#include "store/idea_store.h"

namespace q::test {

// The records of an idea in file order: header, then each area's record and its topic records.
struct IdeaBuilder {
  explicit IdeaBuilder(TestProgram& t, const std::string& ideaName = "The Idea") : t(t) {
    NewHeaderRecord(t.p, header, ideaName);
    header.States[0] = 5;  // main paragraph completed
  }

  // Appends area k with the given topics (record order = display order) in the given states.
  // The area's state follows: complete when every topic is.
  IdeaRecord& AddArea(int k, const std::vector<std::string>& names, const std::vector<uint8_t>& states) {
    IdeaRecord& area = areas.emplace_back();
    NewAreaRecord(area);
    area.Counts[0] = static_cast<uint8_t>(names.size());
    bool complete = true;
    for (size_t m = 1; m <= names.size(); ++m) {
      area.Names[m].set(names[m - 1]);
      area.States[m] = states.at(m - 1);
      complete = complete && states[m - 1] == TopicComplete;
    }
    header.Counts[k] = static_cast<uint8_t>(names.size());
    header.States[k] = complete ? AreaComplete : TopicsFixed;
    auto& list = topics.emplace_back();
    for (size_t m = 1; m <= names.size(); ++m) NewTopicRecord(list.emplace_back());
    return area;
  }

  // The topic record m of the area added in the given order (1 = first area added).
  IdeaRecord& Topic(int areaOrder, int m) { return topics.at(areaOrder - 1).at(m - 1); }

  // Writes "idea.dat", opens it as the idea file and loads the header as the program does.
  void Open() {
    std::vector<IdeaRecord> records{header};
    for (size_t a = 0; a < areas.size(); ++a) {
      records.push_back(areas[a]);
      records.insert(records.end(), topics[a].begin(), topics[a].end());
    }
    t.OpenIdeaFile(records);
    Program& p = t.p;
    ApplyAreaNames(p);
    p.edit.CompletionOffSwitch = false;  // as once the main loop runs
    p.g.AltWEnabled = true;
  }

  TestProgram& t;
  IdeaRecord header{};
  std::deque<IdeaRecord> areas;
  std::deque<std::deque<IdeaRecord>> topics;
};

// Number of whole records in the idea file.
inline size_t RecordCount(const TestProgram& t) { return t.FileBytes("idea.dat").size() / kRecordSize; }

// Record n (1-based) of the idea file as it is on disk (all zero when the file is shorter).
inline IdeaRecord FileRecord(const TestProgram& t, int n) {
  IdeaRecord rec{};
  std::string bytes = t.FileBytes("idea.dat");
  size_t at = static_cast<size_t>(n - 1) * kRecordSize;
  if (bytes.size() >= at + kRecordSize) std::memcpy(static_cast<void*>(&rec), bytes.data() + at, kRecordSize);
  return rec;
}

// One byte of record n at a field offset.
inline uint8_t FileByte(const TestProgram& t, int n, size_t offset) {
  std::string bytes = t.FileBytes("idea.dat");
  size_t at = static_cast<size_t>(n - 1) * kRecordSize + offset;
  return at < bytes.size() ? static_cast<uint8_t>(bytes[at]) : 0xFF;
}

// The string stored at a field offset of record n (its length byte, then the text).
inline std::string FileString(const TestProgram& t, int n, size_t offset) {
  std::string bytes = t.FileBytes("idea.dat");
  size_t at = static_cast<size_t>(n - 1) * kRecordSize + offset;
  if (at >= bytes.size()) return "<short file>";
  return bytes.substr(at + 1, static_cast<unsigned char>(bytes[at]));
}

// Record number of area k's record (topic 0) or of its topic m, from the builder's header.
inline int RecordNumberOf(const IdeaBuilder& b, int area, int topic = 0) {
  int n = 2;
  for (int i = 1; i < area; ++i) n += b.header.Counts[i] + 1;
  return n + topic;
}

// Puts area k (the k-th added) and its topic m into the buffers, as the area menu and RunTopic
// leave them; call after Open.
inline void EnterArea(IdeaBuilder& b, int area, int topic = 0) {
  Program& p = b.t.p;
  p.g.CurrentArea = area;
  p.store.AreaRecordNo = RecordNumberOf(b, area);
  p.store.AreaBuffer = b.areas.at(area - 1);
  if (topic > 0) {
    p.store.TopicBuffer = b.Topic(area, topic);
    p.store.CurrentTopic = topic;
  }
}

// The screen holds text at (col, row); on failure the whole screen is shown.
inline testing::AssertionResult Shows(const TestProgram& t, int col, int row, const std::string& text) {
  std::string got = t.Text(col, row, static_cast<int>(text.size()));
  if (got == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << col << "," << row << ") shows \"" << got << "\"\n" << t.Screen();
}

// Field offsets of the record layout, for checks against the file's bytes.
namespace off {
constexpr size_t Counts = 0, States = 11, DisplayOrder = 11277, FileFlags = 13153, Phrase = 14044;
constexpr size_t ReminderFlags = 14095;
constexpr size_t Paragraph(int i) { return 22 + 81 * (i - 1); }
constexpr size_t Name(int i) { return 994 + 41 * i; }
constexpr size_t Question(int i) { return 1445 + 202 * (i - 1); }
constexpr size_t Keyword(int i) { return 1445 + 202 * (i - 1) + 161; }
constexpr size_t Answer(int i) { return 5485 + 241 * (i - 1); }
constexpr size_t Note(int i) { return 10305 + 81 * (i - 1); }
}  // namespace off

}  // namespace q::test
