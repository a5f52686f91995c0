/*
 * Drives the menu colour steps of the List menu by typed keys and checks three places: the screen,
 * the palette in memory and the three colour bytes in q.dat. The bytes stand in the order area,
 * topic, other, and start as 2, 5, 6. A choice changes the palette at once, while the file is
 * checked after the steps have ended, so the two can differ when a write fails.
 */
#include <gtest/gtest.h>

#include <string>

#include "lists/list_menu.h"
#include "lists_fixture.h"
#include "screen/palette.h"
#include "store/data_file.h"

namespace q::test {
namespace {

constexpr const char* kToColours = "{Down}{Down}{Down}{Down}{Enter}";

TEST(MenuColours, ThreeStepsSetTheColoursAtOnceAndTheySurviveARestart) {
  TestProgram t;
  ReadyWithData(t);
  // Red for the area menus; Blue for the topic menus; the other menus keep theirs (Escape).
  t.Type(std::string(kToColours) + "{Enter}");
  // One choice has been made, so the run is left standing in the second step with its picker on
  // the screen.
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
  EXPECT_EQ(t.Text(30, 3, 20), "Set Topic Menu Color");
  EXPECT_EQ(TrimRight(t.Text(30, 5, 9)), " Red");
  EXPECT_EQ(t.Attr(31, 6), 0x1F);  // the picker is white on blue
  EXPECT_EQ(t.p.screen.pal.AreaMenuColor, 4);  // seen by every menu drawn from now on

  TestProgram u;
  ReadyWithData(u);
  // Enter takes Red (4), two Downs and Enter take Blue (1), the first Escape keeps 6 and the
  // second leaves the List menu.
  u.Type(std::string(kToColours) + "{Enter}{Down}{Down}{Enter}{Esc}{Esc}");
  EXPECT_EQ(u.Run(ListMenu), Ended::Returned);
  EXPECT_EQ(StoredColours(u), std::string("\x04\x01\x06", 3));

  // A separate program given only the written file shows that the colours come from disk and not
  // from memory.
  TestProgram next;
  next.WriteFile("q.dat", u.FileBytes("q.dat"));
  next.proc.dataFilePath = next.Path("q.dat");
  ReadMenuColours(next.p);
  EXPECT_EQ(next.p.screen.pal.AreaMenuColor, 4);
  EXPECT_EQ(next.p.screen.pal.TopicMenuColor, 1);
  EXPECT_EQ(next.p.screen.pal.OtherMenuColor, 6);
}

TEST(MenuColours, EveryChoiceAndTheWaysOut) {
  struct Case {
    const char* what;
    const char* keys;
    std::string stored;
    bool stops;
  } cases[] = {
      {"Finished in every step writes them back unchanged", "{Up}{Enter}{Up}{Enter}{Up}{Enter}{Esc}",
       std::string("\x02\x05\x06", 3), false},
      {"black for all three", "{Up}{Up}{Enter}{Up}{Up}{Enter}{Up}{Up}{Enter}{Esc}", std::string("\0\0\0", 3), false},
      {"Alt-X ends the steps, keeps what was chosen and stops", "{Down}{Enter}{Alt-X}", std::string("\x06\x05\x06", 3),
       true},
  };
  // Up from the first line wraps to the end of the picker: once reaches Finished, twice reaches
  // black. Black is colour 0, so the expected strings need an explicit length.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    ReadyWithData(t);
    t.Type(std::string(kToColours) + c.keys);
    EXPECT_EQ(t.Run(ListMenu), c.stops ? Ended::Stopped : Ended::Returned);
    EXPECT_EQ(StoredColours(t), c.stored);
    if (c.stops) {
      // No key is left over: Alt-X must end the List menu as well as the colour steps.
      EXPECT_EQ(t.keys.Left(), 0u);
    }
  }
}

TEST(MenuColours, NotOfferedOnAMonochromeDisplay) {
  TestProgram t;
  ReadyWithData(t);
  t.con.SetMono(true);
  // The palette is filled again because the display kind was switched after the program was set
  // up.
  FillPalette(t.p, true);
  t.Type(kToColours);
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
  EXPECT_TRUE(MessageShown(t, "Not Available in Monochrome"));
  EXPECT_EQ(t.FileBytes("q.dat"), DataBytes());
}

TEST(MenuColours, AFailedWriteIsSaidAndLeavesTheStoredColours) {
  TestProgram t;
  ReadyWithData(t);
  t.Type(std::string(kToColours) + "{Enter}{Enter}{Enter}");
  // Writes fail only from here on, after ReadyWithData has put q.dat in place.
  t.fs->FailWrites(true);
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
  EXPECT_TRUE(MessageShown(t, "Colors not saved"));
  EXPECT_EQ(StoredColours(t), std::string("\x02\x05\x06", 3));
  EXPECT_EQ(t.p.screen.pal.OtherMenuColor, 4);  // the run goes on with the colours chosen
}

}  // namespace
}  // namespace q::test
