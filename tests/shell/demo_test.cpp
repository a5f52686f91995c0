// The recorded demo, played headless on the fake clock from the data file the build makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "golden_screen.h"
#include "harness.h"
#include "program.h"
#include "shell/run.h"

namespace q::test {
namespace {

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
    demoFolder = t.p.g.tempDir;
  }
  ~DemoRun() { ExitProcedure(t.p); }

  TestProgram t;
  Ended ended;
  std::string demoFolder;
  std::map<int, Cells> screens;
};

TEST(Demo, EachCaptionIsShownOverTheScreenItTalksAbout) {
  DemoRun demo;
  // A screen per caption and one for the note; the attributes show where the bar stands.
  for (int n = 0; n <= 12; ++n) {
    ASSERT_TRUE(demo.screens.count(n)) << "caption " << n << " was never shown";
    ExpectScreen(demo.screens.at(n), "tests/shell/demo_screens/caption_" + std::to_string(n) + ".txt");
  }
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
