#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "harness.h"
#include "idea_file.h"
#include "store/area_names.h"
#include "store/idea_store.h"

namespace q {
namespace {

// An idea file of `records` records, record n filled with the byte n, open as the idea file.
using test::Ended;

struct StoreFixture : ::testing::Test {
  test::TestProgram t;
  // Bound to t.p, so t has to stay declared above it: members are initialised in declaration
  // order.
  Program& p = t.p;

  void MakeFile(int records) {
    std::vector<IdeaRecord> filled(static_cast<size_t>(records));
    for (int n = 1; n <= records; ++n) std::memset(static_cast<void*>(&filled[n - 1]), n, kRecordSize);
    test::OpenIdeaFile(t, filled);
  }
  // The record as it goes to the file: the bytes after each text zeroed.
  static std::string Written(IdeaRecord r, bool isHeader = false) {
    ScrubTexts(r, isHeader);
    return test::RecordBytes(r);
  }
  static IdeaRecord Filled(uint8_t b) {
    IdeaRecord r;
    std::memset(static_cast<void*>(&r), b, kRecordSize);
    r.Names[0].set("rec");
    return r;
  }
  // Twelve records on disk; the buffers hold header 0xE1, area 0xE2 (record 6, area 2 after an
  // area of 3 topics) and topic 0xE3 (its second, record 8).
  void FillBuffers() {
    MakeFile(12);
    auto& s = p.store;
    s.HeaderBuffer = Filled(0xE1);
    s.AreaBuffer = Filled(0xE2);
    s.TopicBuffer = Filled(0xE3);
    s.AreaRecordNo = 6;
    s.CurrentTopic = 2;
  }
  // The records in written hold their buffer's bytes, the others what MakeFile put there.
  void ExpectWritten(const std::vector<int>& written) {
    for (int n = 1; n <= 12; ++n) {
      const bool w = std::find(written.begin(), written.end(), n) != written.end();
      const uint8_t expected = !w ? n : n == 1 ? 0xE1 : n == 6 ? 0xE2 : 0xE3;
      EXPECT_EQ(test::FileByte(t, n, 0), expected) << "record " << n;
    }
  }
};

// The header is record 1 and each area takes one record plus one per topic. With 3 and 5 topics,
// area 1 is at 2, area 2 at 2 + 1 + 3 = 6 and area 3 at 6 + 1 + 5 = 12.
TEST(RecordPositions, FromTheHeadersTopicCounts) {
  IdeaRecord h;
  h.Counts[1] = 3;
  h.Counts[2] = 5;
  EXPECT_EQ(AreaRecordNumber(h, 1), 2);
  EXPECT_EQ(AreaRecordNumber(h, 2), 6);
  EXPECT_EQ(AreaRecordNumber(h, 3), 12);
  EXPECT_EQ(AreaRecordNumber(h, 4), 13);  // area 3 has no topics yet
}

TEST_F(StoreFixture, WritesWholeRecordsAtTheirOffsets) {
  MakeFile(12);
  IdeaRecord area = Filled(0x0A);  // every length byte within capacity
  ASSERT_EQ(WriteRecord(*p.store.ideaFile, 12, area), 0);
  p.store.ideaFile->Sync();
  const std::string file = t.FileBytes("idea.dat");
  ASSERT_EQ(file.size(), 12 * kRecordSize);
  // Record 12 starts behind 11 records of 14115 bytes, at 155265. The literal pins the record size
  // as well as the numbering from 1.
  EXPECT_TRUE(file.substr(155265) == Written(area));
  EXPECT_EQ(file[155264], 11);  // record 11 untouched

  IdeaRecord back;
  ASSERT_EQ(ReadRecord(*p.store.ideaFile, 12, back), 0);
  EXPECT_TRUE(test::RecordBytes(back) == Written(area));
  // Writing just past the last record appends.
  ASSERT_EQ(WriteRecord(*p.store.ideaFile, 13, area), 0);
  EXPECT_EQ(t.FileBytes("idea.dat").size(), 13 * kRecordSize);
}

// The file holds one whole record and 100 bytes of a second. Reading record 2 must fail without
// copying those 100 bytes into the caller's record.
TEST_F(StoreFixture, ShortReadLeavesTheBufferAlone) {
  t.WriteFile("idea.dat", std::string(kRecordSize + 100, 'x'));
  ASSERT_EQ(p.fs.Open("idea.dat", OpenMode::ReadWrite, p.store.ideaFile), 0);
  IdeaRecord rec = Filled(7);
  const std::string before = test::RecordBytes(rec);
  EXPECT_EQ(ReadRecord(*p.store.ideaFile, 2, rec), io::kReadPastEnd);
  EXPECT_TRUE(test::RecordBytes(rec) == before);
}

TEST_F(StoreFixture, LengthBytesBeyondCapacityAreClampedOnRead) {
  std::string raw(kRecordSize, 'x');
  raw[994] = static_cast<char>(200);                    // Names[0], capacity 40
  raw[22 + 2 * 81] = static_cast<char>(255);            // Paragraph[3], 80
  raw[1445 + 19 * 202 + 161] = static_cast<char>(41);   // Questions[20].Keyword, 40
  raw[5485] = static_cast<char>(241);                   // Answers[1], 240
  // One byte is the length of Reminder in a topic and of HighlightWords[1] in a header. The value
  // 90 exceeds both capacities, so the same file shows which layout the read used.
  raw[13244] = static_cast<char>(90);                   // Reminder 80 / HighlightWords[1] 15
  raw[13244 + 49 * 16] = static_cast<char>(16);         // HighlightWords[50], 15
  t.WriteFile("idea.dat", raw);
  ASSERT_EQ(p.fs.Open("idea.dat", OpenMode::ReadWrite, p.store.ideaFile), 0);

  IdeaRecord topic;
  ASSERT_EQ(ReadRecord(*p.store.ideaFile, 1, topic), 0);
  EXPECT_EQ(topic.Names[0].len, 40);
  EXPECT_EQ(topic.Paragraph[3].len, 80);
  EXPECT_EQ(topic.Questions[20].Keyword.len, 40);
  EXPECT_EQ(topic.Answers[1].len, 240);
  EXPECT_EQ(topic.Reminder.len, 80);
  IdeaRecord header;
  // Reading record 1 as a header must clamp the shared byte to 15, where the topic read above gave
  // 80.
  ASSERT_EQ(ReadRecord(*p.store.ideaFile, 1, header, true), 0);
  EXPECT_EQ(header.HighlightWords[1].len, 15);
  EXPECT_EQ(header.HighlightWords[50].len, 15);
  EXPECT_EQ(header.Names[0].len, 40);
}

TEST_F(StoreFixture, OldCharactersOfAClearedTextNeverReachTheFile) {
  // Starting from an empty file, the searches below see nothing but the two records written here.
  MakeFile(0);
  IdeaRecord header, topic;
  header.Names[3].set("secret name");
  header.Names[3].len = 0;  // cleared the old way: the characters stay behind in memory
  header.HighlightWords[2].set("hidden");
  header.HighlightWords[2].len = 2;
  topic.Reminder.set("private reminder");
  topic.Reminder.len = 7;
  ASSERT_EQ(WriteRecord(*p.store.ideaFile, 1, header), 0);
  ASSERT_EQ(WriteRecord(*p.store.ideaFile, 2, topic), 0);
  const std::string file = t.FileBytes("idea.dat");
  EXPECT_EQ(file.find("secret"), std::string::npos);
  EXPECT_EQ(file.find("hidden"), std::string::npos);
  // Text within the length must survive. Length 2 keeps "hi" of "hidden", and length 7 keeps
  // "private" of "private reminder".
  EXPECT_NE(file.find("hi"), std::string::npos);
  EXPECT_EQ(file.find("reminder"), std::string::npos);
  EXPECT_NE(file.find("private"), std::string::npos);
  EXPECT_EQ(header.Names[3].chars[0], 's');  // the caller's buffer is left alone
}

TEST_F(StoreFixture, SaveWritesOnlyWhatIsDirtyAtItsPlace) {
  struct Case {
    bool topic, area, header;
    std::vector<int> written;
  };
  const Case cases[] = {
      {false, false, false, {}},
      {false, false, true, {1}},
      {true, false, false, {8}},
      {false, true, false, {6}},
      {true, true, true, {1, 6, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << c.topic << c.area << c.header);
    FillBuffers();
    auto& s = p.store;
    s.TopicDirty = c.topic;
    s.AreaDirty = c.area;
    s.HeaderDirty = c.header;
    const uint64_t changes = s.changeCount;
    EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Returned);
    EXPECT_FALSE(s.TopicDirty || s.AreaDirty || s.HeaderDirty);
    EXPECT_EQ(s.changeCount != changes, !c.written.empty());
    ExpectWritten(c.written);
  }
}

// SaveNow marks what it is told and writes it with whatever was dirty before.
TEST_F(StoreFixture, SaveNowWritesTheNamedBuffersAndWhatWasDirty) {
  struct Case {
    bool headerBefore;
    Buffers changed;
    std::vector<int> written;
  };
  const Case cases[] = {
      {false, {}, {}},
      {false, {.area = true}, {6}},
      {false, {.header = true, .topic = true}, {1, 8}},
      {true, {.topic = true}, {1, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << c.headerBefore << c.changed.header << c.changed.area
                                      << c.changed.topic);
    FillBuffers();
    auto& s = p.store;
    s.HeaderDirty = c.headerBefore;
    EXPECT_EQ(t.Run([&](Program& p) { SaveNow(p, c.changed); }), Ended::Returned);
    EXPECT_FALSE(s.TopicDirty || s.AreaDirty || s.HeaderDirty);
    ExpectWritten(c.written);
  }
}

TEST_F(StoreFixture, HeaderOnDiskKeepsDefaultLabelsWhileMemoryShowsCustomNames) {
  MakeFile(1);
  auto& h = p.store.HeaderBuffer;
  NewHeaderRecord(p, h, "My Idea");
  h.CustomAreaNames[2].set("Money");
  ApplyAreaNames(p);
  ASSERT_EQ(h.Names[2].str(), "Money");
  p.store.HeaderDirty = true;
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Returned);

  EXPECT_EQ(h.Names[2].str(), "Money");
  EXPECT_EQ(p.store.AreaLabel[2], "Money");
  EXPECT_EQ(h.Names[1].str(), "  Tasks           ");
  IdeaRecord disk;
  ASSERT_EQ(ReadRecord(*p.store.ideaFile, 1, disk, true), 0);
  for (int k = 1; k <= kAreaCount; ++k) EXPECT_EQ(disk.Names[k].str(), p.store.DefaultAreaLabels[k]) << k;
  EXPECT_EQ(disk.CustomAreaNames[2].str(), "Money");
  EXPECT_EQ(disk.Names[0].str(), "My Idea");
}

// Each record costs a seek, a write and a sync; whichever fails, the save stops the run with the
// message and nothing after the failure reaches the file; the run is marked as failed.
TEST_F(StoreFixture, AFailedSaveShowsTheMessageAndStops) {
  auto prepare = [&] {
    FillBuffers();
    p.store.TopicDirty = p.store.AreaDirty = p.store.HeaderDirty = true;
  };
  for (int failing : {2, 3, 6, 7, 8, 9}) {
    prepare();
    t.fs->FailAt(failing);
    EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Waiting);  // in the box: no key typed
    EXPECT_NE(t.Row(11).find("Could not update data"), std::string::npos) << failing << "\n" << t.Screen();

    prepare();
    t.Type("{Enter}");
    t.fs->FailAt(failing);
    p.g.stoppedOnFailure = false;
    EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Stopped);  // Enter closes the box, then the stop
    EXPECT_TRUE(p.g.stoppedOnFailure) << failing;
    t.fs->FailAt(0);
    EXPECT_EQ(t.keys.Left(), 0u);
    EXPECT_EQ(test::FileByte(t, 1, 0), failing <= 8 ? 1 : 0xE1) << failing;
    if (failing <= 3) {
      EXPECT_EQ(test::FileByte(t, 6, 0), 6) << failing;
    }
  }
}

TEST_F(StoreFixture, SecondHandleSeesWhatWasSaved) {
  MakeFile(2);
  p.store.AreaBuffer = Filled(0x0B);
  p.store.AreaRecordNo = 2;
  p.store.AreaDirty = true;
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Returned);
  ASSERT_EQ(FlushIdeaFile(p), 0);
  // The flush must leave the store with an open file, since later saves go through this handle.
  ASSERT_TRUE(p.store.ideaFile);
  std::unique_ptr<File> second;
  ASSERT_EQ(OpenSecondHandle(p, second), 0);
  IdeaRecord rec;
  ASSERT_EQ(ReadRecord(*second, 2, rec), 0);
  EXPECT_TRUE(test::RecordBytes(rec) == Written(p.store.AreaBuffer));
  // The reopened idea file still writes.
  EXPECT_EQ(WriteRecord(*p.store.ideaFile, 3, rec), 0);
  second->Close();
}

TEST_F(StoreFixture, AFilePutInTheIdeasPlaceIsNeverWrittenAndIsNamedOnce) {
  MakeFile(2);
  t.WriteFile("other.dat", "another idea");
  // Renaming leaves the open file with a name of its own, unlike the deletion tests below, so the
  // idea isn't lost and no new copy is needed.
  std::filesystem::rename(t.Path("idea.dat"), t.Path("moved.dat"));  // the open file keeps a name
  std::filesystem::rename(t.Path("other.dat"), t.Path("idea.dat"));
  ASSERT_EQ(FlushIdeaFile(p), 0);
  p.store.HeaderBuffer = Filled(0x0C);
  p.store.HeaderDirty = true;
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Waiting);
  EXPECT_TRUE(test::MessageShown(t, "idea.dat is now another file: left alone; saving goes on in the one opened"));
  t.Type("{Enter}");
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Returned);
  // No further key is typed for this save, so a second message box would end the run as Waiting.
  p.store.HeaderDirty = true;
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Returned);  // said once
  EXPECT_TRUE(t.FileBytes("idea.dat") == "another idea");
  IdeaRecord rec;
  ASSERT_EQ(ReadRecord(*p.store.ideaFile, 1, rec, true), 0);
  EXPECT_EQ(rec.Names[0].str(), "rec");  // the open file took the saves
}

TEST_F(StoreFixture, ADeletedIdeaFileIsWrittenAnewUnderItsName) {
  MakeFile(3);
  std::filesystem::remove(t.Path("idea.dat"));
  p.store.AreaBuffer = Filled(0x0C);
  p.store.AreaRecordNo = 2;
  p.store.AreaDirty = true;
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Waiting);
  EXPECT_TRUE(test::MessageShown(t, "idea.dat was deleted: the idea is written to it anew"));
  std::string expected;
  // While the box is up, the new file already holds the old records in full, but not yet the
  // changed area.
  for (int n = 1; n <= 3; ++n) expected += std::string(kRecordSize, static_cast<char>(n));
  EXPECT_TRUE(t.FileBytes("idea.dat") == expected);
  // The save goes on into the new file, and so do the next ones, without a word.
  t.Type("{Enter}");
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Returned);
  // Record 2 starts one record size into the file; the other two records must stay as they were
  // copied.
  expected.replace(kRecordSize, kRecordSize, Written(p.store.AreaBuffer));
  EXPECT_TRUE(t.FileBytes("idea.dat") == expected);
  p.store.AreaDirty = true;
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Returned);
}

TEST_F(StoreFixture, ADeletedIdeaWhoseNameIsTakenMovesToAFreeNameBeside) {
  MakeFile(2);
  std::filesystem::remove(t.Path("idea.dat"));
  // This is a new file under the old name. The open idea no longer has any name, and with
  // idea.dat.1 taken as well the first free one is idea.dat.2.
  t.WriteFile("idea.dat", "another idea");
  t.WriteFile("idea.dat.1", "taken too");
  p.store.AreaBuffer = Filled(0x0C);
  p.store.AreaRecordNo = 2;
  p.store.AreaDirty = true;
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Waiting);
  EXPECT_TRUE(test::MessageShown(t, "idea.dat is now another file: left alone; the idea is saved as idea.dat.2"));
  t.Type("{Enter}");
  EXPECT_EQ(t.Run([](Program& p) { SaveChanges(p); }), Ended::Returned);
  EXPECT_TRUE(t.FileBytes("idea.dat") == "another idea");
  EXPECT_TRUE(t.FileBytes("idea.dat.1") == "taken too");
  const std::string saved = t.FileBytes("idea.dat.2");
  // Both records must be there, although only the area was dirty: the whole idea moves, not just
  // the change.
  ASSERT_EQ(saved.size(), 2 * kRecordSize);
  EXPECT_TRUE(saved.substr(kRecordSize) == Written(p.store.AreaBuffer));
}

TEST_F(StoreFixture, AFailedAppendLeavesNoPartOfARecord) {
  MakeFile(3);
  t.fs->ShortWrites(true);
  t.fs->FailWrites(true);
  EXPECT_NE(WriteRecord(*p.store.ideaFile, 4, Filled(0x0C)), 0);
  // Exactly three records means that whatever part of record 4 was written has been cut off again,
  // so the file still ends on a record boundary.
  EXPECT_EQ(t.FileBytes("idea.dat").size(), 3 * kRecordSize);
  // A failed write over a record in the middle changes the file's size in no case.
  EXPECT_NE(WriteRecord(*p.store.ideaFile, 2, Filled(0x0C)), 0);
  EXPECT_EQ(t.FileBytes("idea.dat").size(), 3 * kRecordSize);
}

TEST(DisplayOrder, IsRebuiltUnlessItNamesEachTopicOnce) {
  const struct {
    std::vector<uint8_t> order;
    int n;
    bool rebuilt;
  } cases[] = {
      {{3, 1, 2}, 3, false},
      {{2, 1, 0, 0}, 2, false},  // entries past the count do not matter
      {{0, 0, 0}, 3, true},      // never set
      {{1, 1, 2}, 3, true},      // a topic twice, another never
      {{1, 9, 2}, 3, true},      // a topic the area lacks
  };
  for (const auto& c : cases) {
    IdeaRecord area;
    NewAreaRecord(area);
    int at = 0;
    for (const uint8_t m : c.order) area.DisplayOrder[++at] = m;
    EXPECT_EQ(RepairDisplayOrder(area, c.n), c.rebuilt) << c.n;
    if (c.rebuilt) {
      for (int i = 1; i <= 10; ++i) EXPECT_EQ(area.DisplayOrder[i], i);
    }
  }
}

TEST_F(StoreFixture, FreshRecordsAreZeroBeyondWhatTheyHold) {
  struct Case {
    const char* kind;
    std::function<void(IdeaRecord&)> make;
    std::function<void(IdeaRecord&)> expect;  // sets the expected non-zero bytes on a zero record
  };
  const Case cases[] = {
      {"header", [&](IdeaRecord& r) { NewHeaderRecord(p, r, "Idea"); },
       [&](IdeaRecord& r) {
         r.States[0] = 1;
         r.Names[0].set("Idea");
         for (int k = 1; k <= kAreaCount; ++k) r.Names[k].set(p.store.AreaLabel[k]);
       }},
      {"area", [](IdeaRecord& r) { NewAreaRecord(r); },
       [](IdeaRecord& r) {
         for (int i = 1; i <= 10; ++i) r.DisplayOrder[i] = static_cast<uint8_t>(i);
       }},
      {"topic", [](IdeaRecord& r) { NewTopicRecord(r); },
       [](IdeaRecord& r) {
         for (int i = 1; i <= 10; ++i) r.States[i] = 1;
       }},
  };
  for (const Case& c : cases) {
    IdeaRecord got = Filled(0x77);
    c.make(got);
    IdeaRecord want;
    c.expect(want);
    EXPECT_TRUE(test::RecordBytes(got) == test::RecordBytes(want)) << c.kind;
  }
  IdeaRecord h;
  NewHeaderRecord(p, h, "Idea");
  EXPECT_EQ(h.Names[6].str(), "  Implementation  ");
}

}  // namespace
}  // namespace q
