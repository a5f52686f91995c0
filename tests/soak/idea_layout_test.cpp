#include "idea_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "idea_file.h"

namespace q::soak {
namespace {

using test::IdeaBuilder;
using test::TestProgram;

// Header, area 1 with three topics, area 2 with two, as the program writes them.
std::string SoundFile() {
  TestProgram t;
  IdeaBuilder b(t);
  b.AddArea(1, test::Topics({"Wing", "Tail", "Nose"}));
  b.AddArea(2, test::Topics({"Glue", "Paint"}));
  std::string file;
  for (const IdeaRecord& r : b.Records()) file += test::RecordBytes(r);
  return file;
}

TEST(IdeaLayout, ASoundFileHasNoFaultAndEachDamageIsNamed) {
  const std::string sound = SoundFile();
  ASSERT_EQ(sound.size(), 8 * kRecord);
  EXPECT_EQ(LayoutFault(sound), "");
  EXPECT_EQ(RecordNumber(sound, 2, 1), 7u);
  struct Case {
    size_t record, offset;
    uint8_t value;
    std::string fault;
  };
  const Case cases[] = {
      {1, 1, 4, "area 1: record counts 3 topics, the header 4"},
      {1, 994 + 41 * 2, 3, "header label 2 is \"  R\""},
      {1, 12, 9, "area 1: complete with topic 1 not complete"},
      {1, 15, 1, "area 4: begun after an area that is not set up"},
      {1, 11, 1, "area 1: begun before the main paragraph is complete"},
      {2, 11277 + 1, 1, "area 1: display order is no arrangement of its topics"},
      {3, 22, 81, "area 1: topic record 1: Paragraph[1] has length 81 of 80"},
      {7, 13244, 81, "area 2: topic record 1: Reminder has length 81 of 80"},
      {6, 11115 + 5, 1, "area 2: record: Spare byte 5 is set"},
      {2, 994 + 41, 26, "area 1: topic name 1 too long"},
  };
  for (const Case& c : cases) {
    std::string file = sound;
    file[(c.record - 1) * kRecord + c.offset] = static_cast<char>(c.value);
    EXPECT_EQ(LayoutFault(file), c.fault) << c.record << "@" << c.offset;
  }
  EXPECT_EQ(LayoutFault(sound.substr(0, 7 * kRecord)), "7 records where the header needs 8");
  EXPECT_EQ(LayoutFault(sound + "x"), "size 112921 is no whole number of records");
  EXPECT_EQ(LayoutFault(sound + std::string(kRecord, '\0')), "");  // a stale record behind the last topic
}

TEST(IdeaLayout, RecordsDifferOnlyInWhatTheirTextsHold) {
  const std::string sound = SoundFile();
  const std::string topic = sound.substr(2 * kRecord, kRecord);
  std::string behind = topic;
  behind[10305 + 81 * 2 + 1] = 'x';  // Notes[3] is empty: the byte behind its length means nothing
  EXPECT_EQ(FirstDifference(topic, behind, Kind::Topic), "");
  behind[10305 + 81 * 2] = 1;
  EXPECT_EQ(FirstDifference(topic, behind, Kind::Topic), "Notes[3]: \"\" against \"x\"");
  EXPECT_NE(Content(topic, Kind::Topic), Content(behind, Kind::Topic));

  const std::string header = sound.substr(0, kRecord);
  std::string renamed = header;
  renamed[994 + 41 * 3 + 1] = 'Z';  // an area label, as the program holds a custom name there
  EXPECT_EQ(FirstDifference(header, renamed, Kind::Header),
            "Names[3]: \"  Data/Materials  \" against \"Z Data/Materials  \"");
  EXPECT_EQ(FirstDifference(header, renamed, Kind::Header, false), "");
}

}  // namespace
}  // namespace q::soak
