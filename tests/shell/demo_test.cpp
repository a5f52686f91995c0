// The recorded demo, played headless on the fake clock from the data file the build makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "frames.h"
#include "harness.h"
#include "platform/cp437.h"
#include "program.h"
#include "screen/text_rules.h"
#include "shell/run.h"

namespace q::test {
namespace {

constexpr uint8_t kBar = 0x70;  // black on light grey: a menu bar, a found phrase

class DemoRun {
 public:
  // Every wait of the demo lands in the clock; the screen is taken the first time a caption's
  // box is up, and once while the note on completing a topic is (kept as caption 0).
  DemoRun() {
    t.proc.args = {"demo"};
    t.proc.dataFilePath = QUORSEL_BUILT_DATA;
    t.clock.onSleep = [this] {
      const int n = t.p.screen.CaptionCount;
      if (n == 5 && !screens.count(0) && t.Text(20, 6, 31) == "   Each Topic must be completed")
        screens[0] = t.con.AllCells();
      if (!screens.count(n) && t.Text(26, 13, 26) == "(Press Escape to end demo)") screens[n] = t.con.AllCells();
    };
    ended = t.Run([](Program& p) { RunProgram(p); });
    demoFolder = t.p.g.TempDir;
  }
  ~DemoRun() { ExitProcedure(t.p); }

  TestProgram t;
  Ended ended;
  std::string demoFolder;
  std::map<int, Cells> screens;
};

// A screen as the golden file holds it: numbered rows, trailing blanks cut, in UTF-8.
std::string Shown(const Cells& cells) {
  std::ostringstream out;
  for (int row = 1; row <= kRows; ++row)
    out << (row < 10 ? " " : "") << row << "|" << Cp437ToUtf8(TrimRight(FrameRecorder::Text(cells, 1, row, kCols)))
        << "\n";
  return out.str();
}

// The golden file's screens by caption number: "# caption N" starts each.
std::map<int, std::string> GoldenScreens() {
  std::ifstream in(QUORSEL_SOURCE_DIR "/tests/shell/demo_screens.txt");
  std::map<int, std::string> golden;
  std::string line;
  int n = -1;
  while (std::getline(in, line)) {
    if (line.rfind("# caption ", 0) == 0)
      n = std::stoi(line.substr(10));
    else if (n >= 0)
      golden[n] += line + "\n";
  }
  return golden;
}

TEST(Demo, EachCaptionIsShownOverTheScreenItTalksAbout) {
  DemoRun demo;
  const std::map<int, std::string> golden = GoldenScreens();
  ASSERT_EQ(golden.size(), 13u) << "tests/shell/demo_screens.txt holds a screen per caption and one for the note";
  for (const auto& [n, screen] : golden) {
    ASSERT_TRUE(demo.screens.count(n)) << "caption " << n << " was never shown";
    EXPECT_EQ(Shown(demo.screens.at(n)), screen) << "caption " << n;
  }
  // Where the bar stands while the caption is up: the item about to be used.
  const struct {
    int caption, col, row;
  } bars[] = {
      {3, 2, 3},    // the first area's title, about to be renamed
      {4, 31, 8},   // the first topic, about to be written
      {7, 31, 8},   // the finished topic, about to be sorted down
      {9, 44, 25},  // MAKE REPORT
      {11, 1, 18},  // the line the search found: "Cedar"
  };
  for (const auto& b : bars)
    EXPECT_EQ(FrameRecorder::Attr(demo.screens.at(b.caption), b.col, b.row), kBar) << "caption " << b.caption;
  EXPECT_EQ(FrameRecorder::Attr(demo.screens.at(11), 5, 18), kBar);
  EXPECT_NE(FrameRecorder::Attr(demo.screens.at(11), 6, 18), kBar);  // only the phrase found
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
}

}  // namespace
}  // namespace q::test
