// The recorded demo, played headless on the fake clock from the data file the build makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "harness.h"
#include "program.h"
#include "screen/text_rules.h"
#include "shell/run.h"

namespace q::test {
namespace {

// What stood on the screen while a caption was up; caption 0 is the note on completing a topic.
struct Seen {
  std::string caption;
  std::string screen;
  std::map<std::pair<int, int>, uint8_t> attrs;  // the cells a check looks at
};

class DemoRun {
 public:
  DemoRun() {
    t.proc.args = {"demo"};
    t.proc.dataFilePath = QUORSEL_BUILT_DATA;
    // Every wait of the demo lands here; a caption is taken the first time its box is up.
    t.clock.onSleep = [this] {
      if (demoFolder.empty()) demoFolder = t.p.g.TempDir;
      const int n = t.p.screen.CaptionCount;
      if (n == 5 && !seen.count(0) && t.Text(20, 6, 31) == "   Each Topic must be completed") Take(0, t.Text(20, 6, 31));
      if (!seen.count(n) && t.Text(26, 13, 26) == "(Press Escape to end demo)") Take(n, TrimRight(t.Text(26, 11, 29)));
    };
    ended = t.Run([](Program& p) { RunProgram(p); });
  }

  TestProgram t;
  Ended ended;
  std::string demoFolder;
  std::map<int, Seen> seen;

 private:
  void Take(int n, const std::string& caption) {
    Seen& s = seen[n];
    s.caption = caption;
    s.screen = t.Screen();
    for (int col = 1; col <= 6; ++col) s.attrs[{col, 18}] = t.Attr(col, 18);
  }
};

// The text at (col, row) of the screen a caption was shown on.
std::string At(const Seen& s, int col, int row, int len) {
  size_t start = 0;
  for (int r = 1; r < row; ++r) start = s.screen.find('\n', start) + 1;
  std::string line = s.screen.substr(start, s.screen.find('\n', start) - start);
  line.resize(kCols, ' ');
  return line.substr(col - 1, len);
}

TEST(Demo, EachCaptionIsShownOnTheScreenItTalksAbout) {
  DemoRun demo;
  const std::string tick = "\xfb";
  struct Case {
    int caption;
    const char* text;
    int col, row;
    std::string shows;  // proves which screen is under the caption
  } const cases[] = {
      {1, "A session I had today", 10, 7, "Name of the idea? [The Idea"},
      {2, "This is the main menu", 1, 2, "IDEA: Garden Plan"},
      {3, "I can rename a main Area", 2, 3, "  TASKS "},
      {4, "The Area menu: Idea Topics", 1, 25, "IDEA: Garden Plan   Area: CHORES"},
      {0, "   Each Topic must be completed", 5, 4, "Paragraph about a Chores topic Beds"},
      {5, "Ask questions about the Topic", 1, 13, "Raised beds along the so"},
      {6, "I answer the questions", 1, 2, "Answers for a Chores  --Beds"},
      {7, "I can sort the list", 1, 8, "  " + tick + "     " + tick + "      " + tick + "       " + tick + "    \xba Beds"},
      {8, "I'll delete a Topic", 28, 8, " \xba Compost"},
      {9, "I can generate an Idea Report", 1, 3, tick + "  CHORES"},
      {10, "I can search this report", 1, 1, "Report for Garden Plan"},
      {11, "I can jump to the data area", 1, 18, "Cedar, as it does not rot"},
      {12, "Hope you enjoyed the demo", 1, 3, "TOPIC: Beds"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(demo.seen.count(c.caption)) << "caption " << c.caption << " never shown";
    const Seen& s = demo.seen.at(c.caption);
    EXPECT_EQ(s.caption, c.text) << "caption " << c.caption;
    EXPECT_EQ(At(s, c.col, c.row, static_cast<int>(c.shows.size())), c.shows) << "caption " << c.caption << "\n" << s.screen;
  }
  // The search has found the line it is about to jump from, on the report's second page.
  const Seen& found = demo.seen.at(11);
  EXPECT_EQ(At(found, 68, 1, 6), "Page 2");
  EXPECT_EQ(found.attrs.at({1, 18}), 0x70);
  EXPECT_EQ(found.attrs.at({5, 18}), 0x70);
  EXPECT_NE(found.attrs.at({6, 18}), 0x70);
  // The jump opened the answers of the topic the line came from.
  EXPECT_EQ(At(demo.seen.at(12), 53, 1, 15), "F2=Edit Answers");
}

TEST(Demo, EndsWithItsAltXAndLeavesNoIdeaBehind) {
  DemoRun demo;
  EXPECT_EQ(demo.ended, Ended::Stopped);
  EXPECT_EQ(demo.t.p.screen.CaptionCount, 12);
  EXPECT_FALSE(demo.t.p.screen.demoFile);  // the script ran to its last byte
  ASSERT_FALSE(demo.demoFolder.empty());
  EXPECT_FALSE(std::filesystem::exists(demo.demoFolder + "/96843.xxx"));
  EXPECT_FALSE(demo.t.Exists("garden.dat"));  // the name typed is only shown, never used
  EXPECT_FALSE(demo.t.Exists("96843.xxx"));
  ExitProcedure(demo.t.p);
}

}  // namespace
}  // namespace q::test
