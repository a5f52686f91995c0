#include "store/record_ops.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "harness.h"
#include "idea_file.h"
#include "store/idea_store.h"

namespace q {
namespace {

// Records told apart by the name they carry.
IdeaRecords Labelled(const std::string& labels) {
  IdeaRecords records(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) records[i].Names[0].set(std::string(1, labels[i]));
  return records;
}
std::string Labels(const IdeaRecords& records) {
  std::string s;
  for (const IdeaRecord& r : records) s += r.Names[0].str();
  return s;
}

// The whole idea goes out with no old characters behind a text and comes back with every length
// within its field, the word area taken as highlight words in the header and as the reminder in
// the other records; a piece of a record at the end is not read.
TEST(WholeIdea, WritesItsTextsCleanAndReadsTheirLengthsBounded) {
  test::TestProgram t;
  IdeaRecords records(2);
  std::memcpy(records[0].Paragraph[1].chars, "abcdef", 6);
  records[0].Paragraph[1].len = 3;
  std::memcpy(records[0].HighlightWords[1].chars, "kiteword", 8);
  records[0].HighlightWords[1].len = 4;
  std::memcpy(records[1].Reminder.chars, "call the sailmaker", 18);
  records[1].Reminder.len = 8;
  std::unique_ptr<File> f;
  ASSERT_EQ(t.p.fs.Open(t.Path("idea.dat"), OpenMode::CreateNew, f), io::kOk);
  ASSERT_EQ(WriteIdeaRecords(*f, records), io::kOk);
  f->Close();
  std::string bytes = t.FileBytes("idea.dat");
  ASSERT_EQ(bytes.size(), 2 * kRecordSize);
  EXPECT_EQ(bytes.substr(test::off::Paragraph(1), 8), std::string("\x03"
                                                                  "abc\0\0\0\0",
                                                                  8));
  EXPECT_EQ(bytes.substr(13244, 10), std::string("\x04"
                                                 "kite\0\0\0\0\0",
                                                 10));
  EXPECT_EQ(bytes.substr(kRecordSize + 13244, 20), std::string("\x08"
                                                               "call the") +
                                                       std::string(11, '\0'));

  bytes[test::off::Paragraph(1)] = static_cast<char>(200);
  bytes[13244] = static_cast<char>(200);                // a highlight word holds 15
  bytes[kRecordSize + 13244] = static_cast<char>(200);  // a reminder holds 80
  t.WriteFile("idea.dat", bytes + std::string(100, 'x'));
  ASSERT_EQ(t.p.fs.Open(t.Path("idea.dat"), OpenMode::ReadOnly, f), io::kOk);
  IdeaRecords back;
  ASSERT_EQ(ReadIdeaRecords(*f, back), io::kOk);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].Paragraph[1].len, 80);
  EXPECT_EQ(back[0].HighlightWords[1].len, 15);
  EXPECT_EQ(back[1].Reminder.len, 80);
  EXPECT_EQ(back[1].Reminder.str(), std::string("call the") + std::string(72, '\0'));
}

TEST(RecordGaps, MoveTheRecordsBehindTheGap) {
  struct Case {
    bool open;
    int n;
    const char* after;
  } cases[] = {
      {true, 2, "abbcd"},  // b is copied on; the gap holds b until it is replaced
      {true, 4, "abcdd"},  // in front of the last record
      {true, 5, "abcdd"},  // just past the end: the file grows by one
      {false, 2, "acdd"},  // c and d move back; d also stays behind
      {false, 4, "abcd"},  // the last record: nothing behind it to move
  };
  for (const Case& c : cases) {
    IdeaRecords r = Labelled("abcd");
    if (c.open)
      OpenRecordGap(r, c.n);
    else
      CloseRecordGap(r, c.n);
    EXPECT_EQ(Labels(r), c.after) << (c.open ? "open " : "close ") << c.n;
  }
}

// An area of four topics a..d (record order), shown as c, a, d, b, each with its own state and flags.
IdeaRecord SortedArea() {
  IdeaRecord area;
  NewAreaRecord(area);
  area.Counts[0] = 4;
  const char* names = "abcd";
  for (int m = 1; m <= 4; ++m) {
    area.Names[m].set(std::string(1, names[m - 1]));
    area.States[m] = static_cast<uint8_t>(5 + m);
    area.FileFlags[m] = m == 2 || m == 4;
    area.ReminderFlags[m] = m >= 3;
  }
  const uint8_t order[] = {3, 1, 4, 2};
  for (int i = 1; i <= 4; ++i) area.DisplayOrder[i] = order[i - 1];
  return area;
}

// The topics as the menu shows them: name, state and the two flags of each.
std::string Shown(const IdeaRecord& area) {
  std::string s;
  for (int pos = 1; pos <= area.Counts[0]; ++pos) {
    const int m = area.DisplayOrder[pos];
    s += area.Names[m].str() + std::to_string(area.States[m]) + (area.FileFlags[m] ? "F" : "-") +
         (area.ReminderFlags[m] ? "!" : "-") + " ";
  }
  return s;
}

TEST(AreaTopics, TakingATopicKeepsEveryOtherTopicWhole) {
  IdeaRecord area = SortedArea();
  ASSERT_EQ(Shown(area), "c8-! a6-- d9F! b7F- ");
  // Menu position 3 shows record 4.
  const TopicEntry d = TakeTopic(area, 3);
  EXPECT_EQ(d.Name.str(), "d");
  EXPECT_EQ(d.State, 9);
  EXPECT_EQ(d.FileFlag, 1);
  EXPECT_EQ(d.ReminderFlag, 1);
  EXPECT_EQ(Shown(area), "c8-! a6-- b7F- ");
  EXPECT_EQ(area.Counts[0], 3);
  // The emptied entries hold nothing.
  EXPECT_TRUE(area.Names[4].empty());
  EXPECT_EQ(area.States[4], 0);
  EXPECT_EQ(area.FileFlags[4], 0);
  EXPECT_EQ(area.ReminderFlags[4], 0);
  EXPECT_EQ(area.DisplayOrder[4], 0);

  // Taking a record from the middle renumbers the ones above it.
  const TopicEntry a = TakeTopic(area, 2);
  EXPECT_EQ(a.Name.str(), "a");
  EXPECT_EQ(Shown(area), "c8-! b7F- ");
  EXPECT_EQ(area.DisplayOrder[1], 2);
  EXPECT_EQ(area.DisplayOrder[2], 1);
  EXPECT_EQ(area.Names[1].str(), "b");

  PutTopic(area, d);
  EXPECT_EQ(Shown(area), "c8-! b7F- d9F! ");
  EXPECT_EQ(area.Counts[0], 3);
  EXPECT_EQ(area.DisplayOrder[3], 3);
}

TEST(AreaTopics, AFullAreaTakesNoMoreAndABadPositionGivesNothing) {
  IdeaRecord area = SortedArea();
  area.Counts[0] = 8;
  const IdeaRecord before = area;
  TopicEntry extra;
  extra.Name.set("x");
  PutTopic(area, extra);
  EXPECT_EQ(0, std::memcmp(&area, &before, kRecordSize));
  EXPECT_TRUE(TakeTopic(area, 9).Name.empty());
  EXPECT_TRUE(TakeTopic(area, 0).Name.empty());
  EXPECT_EQ(0, std::memcmp(&area, &before, kRecordSize));
}

// An idea whose area 1 is complete (topics shown b, a), area 2 has its topics fixed (one topic)
// and area 3 is still being set up; every topic record carries its name as its phrase.
struct WalkFixture : ::testing::Test {
  test::TestProgram t;
  Program& p = t.p;

  void SetUp() override {
    test::IdeaBuilder idea(t, "Walked");
    idea.AddArea(1, test::Topics({"a", "b"}, TopicComplete));
    idea.Order(1, {2, 1});
    idea.AddArea(2, test::Topics({"c"}), TopicsFixed);
    idea.AddArea(3, {}, EnteringTopics);
    for (const auto& [k, m, name] : {std::tuple{1, 1, "a"}, {1, 2, "b"}, {2, 1, "c"}}) idea.Topic(k, m).Phrase.set(name);
    std::filesystem::create_directory(t.Path("sub"));
    idea.Open();
  }
  // "area.position:name=phrase" for each topic met.
  std::string Walk(const WalkOptions& o, WalkResult expected = WalkResult::Done, int stopAfter = 99) {
    std::string seen;
    int met = 0;
    const WalkResult r = WalkTopics(p, o, [&](const TopicVisit& v) {
      seen += std::to_string(v.area) + "." + std::to_string(v.position) + ":" +
              v.areaRecord.Names[v.recordIndex].str() + "=" + (v.topic ? v.topic->Phrase.str() : "") + " ";
      return ++met < stopAfter;
    });
    EXPECT_EQ(r, expected);
    return seen;
  }
};

TEST_F(WalkFixture, MeetsEveryFixedTopicInDisplayOrderFromAnyFolder) {
  p.store.AreaBuffer.Names[0].set("mine");
  // A directory browser may have changed the folder; the walk still finds the file.
  ASSERT_EQ(p.fs.ChDir(t.Path("sub")), 0);
  EXPECT_EQ(Walk({}), "1.1:b=b 1.2:a=a 2.1:c=c ");
  EXPECT_EQ(p.store.AreaBuffer.Names[0].str(), "mine");

  WalkOptions namesOfArea1;
  namesOfArea1.lastArea = 1;
  namesOfArea1.readTopics = false;
  EXPECT_EQ(Walk(namesOfArea1), "1.1:b= 1.2:a= ");
  WalkOptions area2;
  area2.firstArea = area2.lastArea = 2;
  EXPECT_EQ(Walk(area2), "2.1:c=c ");
  EXPECT_EQ(Walk({}, WalkResult::Stopped, 2), "1.1:b=b 1.2:a=a ");
}

TEST_F(WalkFixture, FailuresSayWhereTheyHappened) {
  struct Case {
    int failAt;  // file operation of the walk to fail: the flush, the open, a read
    WalkResult result;
    const char* seen;
  } cases[] = {
      {1, WalkResult::FlushFailed, ""},
      {2, WalkResult::OpenFailed, ""},
      {4, WalkResult::ReadFailed, ""},         // the first area record
      {8, WalkResult::ReadFailed, "1.1:b=b "},  // the second topic record
  };
  for (const Case& c : cases) {
    t.fs->FailAt(c.failAt);
    EXPECT_EQ(Walk({}, c.result), c.seen) << c.failAt;
    t.fs->FailAt(0);
  }
}

}  // namespace
}  // namespace q
