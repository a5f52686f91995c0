#include "screen/bar_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>

#include "golden_screen.h"
#include "harness.h"
#include "screen/screen_kit.h"

namespace q::test {
namespace {

using Mode = bool MenuModes::*;
using Request = bool MenuRequests::*;

// A menu at (column, row) with the modes given.
BarMenuSetup WithModes(std::initializer_list<Mode> modes, uint8_t colour = 15, int column = 10, int row = 5) {
  BarMenuSetup s{.colour = colour, .column = column, .row = row};
  for (Mode m : modes) s.modes.*m = true;
  return s;
}

// Pads each item to eight columns, which is the width the drawing tests read back and compare.
std::vector<std::string> Items(int n) {
  std::vector<std::string> items;
  for (int i = 1; i <= n; ++i) items.push_back(PadTo("Item " + std::to_string(i), 8));
  return items;
}

// The request flags that are set, by name, for readable failures.
std::string SetRequests(const MenuRequests& r) {
  const std::pair<const char*, Request> all[] = {
      {"Edit", &MenuRequests::EditRequested},
      {"RenameIdea", &MenuRequests::RenameIdeaRequested},
      {"RenameArea", &MenuRequests::RenameAreaRequested},
      {"TopicChanges", &MenuRequests::TopicChangesRequested},
      {"MoveArea", &MenuRequests::MoveAreaRequested},
      {"Reminders", &MenuRequests::RemindersRequested},
      {"PageUp", &MenuRequests::PageUpRequested},
      {"PageDown", &MenuRequests::PageDownRequested},
  };
  // Names are joined by one space in table order and the result is empty when nothing is set.
  // Comparing the whole string therefore also catches a request that was raised by mistake.
  std::string out;
  for (const auto& [name, flag] : all)
    if (r.*flag) out += std::string(out.empty() ? "" : " ") + name;
  return out;
}

// Pointers to members let a case row list its modes as plain values, which SetModes then applies
// to the real flags.
constexpr Mode kMain = &MenuModes::MainBarMode;
constexpr Mode kRenameArea = &MenuModes::RenameAreaKeys;
constexpr Mode kArea = &MenuModes::AreaMenuMode;
constexpr Mode kTopicChanges = &MenuModes::TopicChangesKeys;
constexpr Mode kTopic = &MenuModes::TopicMenuMode;
constexpr Mode kFramed = &MenuModes::FramedMenu;
constexpr Mode kPaging = &MenuModes::PagingKeys;
constexpr Mode kChecklist = &MenuModes::ChecklistMode;
constexpr Mode kBlue = &MenuModes::BlueMenuMode;

TEST(BarMenuTest, ResultsAndRequestsByMode) {
  struct Case {
    const char* name;
    std::initializer_list<Mode> modes;
    int choiceIn;
    const char* keys;
    int choiceOut;
    const char* requests;
  };
  const Case cases[] = {
      {"Enter on first open", {}, 0, "{Enter}", 1, ""},
      {"down twice", {}, 0, "{Down}{Down}{Enter}", 3, ""},
      {"opens on the given item", {}, 4, "{Enter}", 4, ""},
      {"down wraps", {}, 5, "{Down}{Enter}", 1, ""},
      {"up wraps", {}, 1, "{Up}{Enter}", 5, ""},
      {"Escape gives the last item", {}, 2, "{Esc}", 5, ""},
      {"Escape in a check-list", {kChecklist}, 2, "{Esc}", 5, ""},
      {"keys that do not apply", {kFramed}, 2,
       "x {Tab}{F10}{F2}{Alt-E}{Alt-M}{Alt-R}{Alt-I}{Alt-T}{Left}{Right}{PgUp}{PgDn}{Home}{F8}{Enter}", 2, ""},
      {"main: Escape", {kMain}, 3, "{Esc}", 50, ""},
      {"main: Left", {kMain}, 3, "{Left}", 100, ""},
      {"main: Right", {kMain}, 3, "{Right}", 200, ""},
      {"main: Tab", {kMain}, 3, "{Tab}", 200, ""},
      {"main: down past the end", {kMain}, 4, "{Down}{Down}", 300, ""},
      {"main: up past the top", {kMain}, 2, "{Up}{Up}", 400, ""},
      {"main: Alt-M", {kMain}, 3, "{Alt-M}", 3, "MoveArea"},
      {"main: F8", {kMain}, 3, "{F8}", 3, "RenameIdea"},
      {"main: Alt-I", {kMain}, 3, "{Alt-I}", 3, "RenameIdea"},
      {"main: F2 and F10 do nothing", {kMain}, 3, "{F2}{Alt-E}{F10}{Alt-A}{Enter}", 3, ""},
      {"main: F10 renames an area", {kMain, kRenameArea}, 3, "{F10}", 3, "RenameArea"},
      {"main: Alt-A renames an area", {kMain, kRenameArea}, 3, "{Alt-A}", 3, "RenameArea"},
      {"area: F10", {kArea, kTopicChanges}, 2, "{F10}", 2, "TopicChanges"},
      {"area: Alt-T", {kArea, kTopicChanges}, 2, "{Alt-T}", 2, "TopicChanges"},
      {"area: F2", {kArea, kTopicChanges}, 2, "{Down}{F2}", 3, "Edit"},
      {"topic: Alt-E", {kTopic}, 4, "{Alt-E}", 4, "Edit"},
      {"topic: Alt-R", {kTopic}, 4, "{Alt-R}", 4, "Reminders"},
      {"paging: PgUp", {kFramed, kPaging}, 2, "{PgUp}", 2, "PageUp"},
      {"paging: PgDn", {kFramed, kPaging}, 2, "{PgDn}", 2, "PageDown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    const BarMenuSetup setup = WithModes(c.modes);
    t.Type(c.keys);
    int choice = c.choiceIn;
    EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 5, Items(5), choice); }), Ended::Returned);
    EXPECT_EQ(choice, c.choiceOut);
    EXPECT_EQ(SetRequests(t.p.screen.req), c.requests);
    EXPECT_EQ(t.keys.Left(), 0u);
  }
}

TEST(BarMenuTest, AnUnwindEndsEveryMenuAsEscape) {
  for (bool mainBar : {false, true}) {
    TestProgram t;
    const BarMenuSetup setup = mainBar ? WithModes({kMain}) : WithModes({});
    t.p.g.UnwindToMainMenu = true;
    int choice = 2;
    EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 5, Items(5), choice); }), Ended::Returned);
    EXPECT_EQ(choice, mainBar ? 50 : 5);
  }
}

// Attribute of each item, 1..n, as drawn with item `choice` highlighted.
TEST(BarMenuTest, ItemColoursByMode) {
  struct Case {
    const char* name;
    std::initializer_list<Mode> modes;
    uint8_t colour;
    int count;
    std::vector<uint8_t> attrs;
  };
  const Case cases[] = {
      {"main bar", {kMain}, 15, 10, {0x6F, 0x1E, 0x70, 0x1E, 0x1E, 0x1E, 0x1E, 0x1E, 0x1F, 0x1F}},
      {"area menu", {kArea}, 15, 6, {0x2F, 0x2F, 0x70, 0x2E, 0x2E, 0x2E}},
      {"topic menu", {kTopic}, 15, 4, {0x5F, 0x5F, 0x70, 0x5F}},
      {"blue wins over the area colour", {kFramed, kBlue, kArea}, 15, 4, {0x1F, 0x1E, 0x70, 0x1E}},
      {"check-list", {kChecklist}, 15, 4, {0x0F, 0x0F, 0x70, 0x0F}},
      {"other", {kFramed}, 14, 4, {0x6E, 0x6E, 0x70, 0x6E}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    const BarMenuSetup setup = WithModes(c.modes, c.colour, 3, 2);
    t.Type("{Enter}");
    int choice = 3;
    t.Run([&](Program& p) { BarMenu(p, setup, c.count, Items(c.count), choice); });
    for (int i = 1; i <= c.count; ++i) {
      EXPECT_EQ(t.Text(3, 1 + i, 8), Items(c.count)[static_cast<size_t>(i - 1)]) << i;
      for (int col = 3; col <= 10; ++col) EXPECT_EQ(t.Attr(col, 1 + i), c.attrs[static_cast<size_t>(i - 1)]) << i;
    }
    EXPECT_EQ(t.con.TextAttr() & 0x0F, 15);  // Enter leaves white text
  }
}

TEST(BarMenuTest, AMoveRedrawsOnlyTheTwoItems) {
  TestProgram t;
  const BarMenuSetup setup = WithModes({kMain}, 15, 3, 2);
  t.Type("{Down}{Down}{Up}{Tab}");
  int choice = 5;
  t.Run([&](Program& p) { BarMenu(p, setup, 10, Items(10), choice); });
  EXPECT_EQ(choice, 200);
  EXPECT_EQ(t.Attr(3, 6), 0x1E);  // item 5 back by the item rule
  EXPECT_EQ(t.Attr(3, 7), 0x70);  // item 6 highlighted
  EXPECT_EQ(t.Attr(3, 8), 0x1E);
  EXPECT_EQ(t.con.CursorCol(), 3);
  EXPECT_EQ(t.con.CursorRow(), 7);
}

// A name from a damaged file may hold control bytes: each is a glyph in its cell, under the bar
// too, and the row stays whole.
TEST(BarMenuTest, ControlBytesInAnItemAreGlyphs) {
  TestProgram t;
  const BarMenuSetup setup = WithModes({}, 15, 3, 2);
  const std::string odd = std::string("a\x07\x08\x0a\x0d") + "b\x1b[1m ";
  t.Type("{Down}");
  int choice = 1;
  t.Run([&](Program& p) { BarMenu(p, setup, 2, {odd, odd}, choice); });
  EXPECT_EQ(t.Text(3, 2, 11), odd);
  EXPECT_EQ(t.Text(3, 3, 11), odd);
  EXPECT_EQ(t.Text(13, 2, 5), "     ");
}

TEST(BarMenuTest, FramedMenuTakesTheFrameColoursFromTheCornerCell) {
  TestProgram t;
  const BarMenuSetup setup = WithModes({kFramed}, 15, 3, 2);
  t.con.Put(2, 1, Cell{' ', 0x4E});
  t.Type("{Esc}");
  int choice = 0;
  t.Run([&](Program& p) { BarMenu(p, setup, 3, Items(3), choice); });
  EXPECT_EQ(t.Text(2, 1, 10), "\xC9" + std::string(8, '\xCD') + "\xBB");
  EXPECT_EQ(t.Text(2, 3, 10), "\xBA" + Items(3)[1] + "\xBA");
  EXPECT_EQ(t.Text(2, 5, 10), "\xC8" + std::string(8, '\xCD') + "\xBC");
  EXPECT_EQ(t.Attr(11, 5), 0x4E);
  EXPECT_EQ(choice, 3);
}

// ---------- check-list

std::vector<std::string> ChecklistItems() {
  std::vector<std::string> items;
  // The first six items carry a mark, while CLEAR, OK and Cancel act as buttons. The order
  // matters, because the item number is also the position in SectionChoices.
  for (const char* s : {"Paragraphs", "Questions", "Notes", "Progress", "Overviews", "Labels", "CLEAR", "OK",
                        "Cancel"})
    items.push_back(PadTo(s, 10));
  return items;
}

TEST(BarMenuTest, ChecklistTogglesMarks) {
  TestProgram t;
  const BarMenuSetup setup = WithModes({kChecklist});
  CheckMarks marks = {true, false, true, false, false, false};
  for (int r = 5; r <= 13; ++r) t.con.Put(8, r, Cell{'X', 0x07});
  t.con.Put(9, 4, Cell{' ', 0x0C});
  // Space on item 1, Enter on item 2, a Space on OK does nothing, Enter on OK ends.
  t.Type(" {Down}{Enter}{Down}{Down}{Down}{Down}{Down}{Down} {Enter}");
  int choice = 0;
  EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 9, ChecklistItems(), choice, &marks); }), Ended::Returned);
  EXPECT_EQ(choice, 8);
  const CheckMarks expected = {false, true, true, false, false, false};
  EXPECT_EQ(marks, expected);
  ExpectScreen(t, "tests/screen/checklist_toggled.txt");

  // CLEAR blanks all six marks and switches; Enter on Cancel ends.
  t.Type("{Up}{Up}{Up} {Down}{Down}{Enter}");
  choice = 0;
  EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 9, ChecklistItems(), choice, &marks); }), Ended::Returned);
  EXPECT_EQ(choice, 9);
  EXPECT_EQ(marks, CheckMarks{});
  ExpectScreen(t, "tests/screen/checklist_cleared.txt");
}

TEST(BarMenuTest, ChecklistInTheDemoShowsForFourSecondsAndReturnsItsChoice) {
  TestProgram t;
  const BarMenuSetup setup = WithModes({kChecklist});
  t.p.g.DemoRunning = true;
  int choice = 8;
  const int64_t start = t.clock.NowMs();
  EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 9, ChecklistItems(), choice); }), Ended::Returned);
  EXPECT_EQ(choice, 8);
  EXPECT_GE(t.clock.NowMs() - start, 3000);
  EXPECT_EQ(t.Char(9, 4), ' ');  // no frame
}

// ---------- Alt-X

TEST(BarMenuTest, AltXStopsOrReturns) {
  struct Case {
    const char* name;
    std::initializer_list<Mode> modes;
    int choiceIn;
    bool saveHook;
    bool stops;
    int saves;
  };
  const Case cases[] = {
      {"framed blue returns 100", {kFramed, kBlue}, 2, true, false, 0},
      {"first open has nothing to save", {}, 0, true, true, 0},
      {"reopened menu saves", {kBlue}, 2, true, true, 1},
      {"nothing to save with yet", {kMain}, 2, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    const BarMenuSetup setup = WithModes(c.modes);
    std::filesystem::create_directory(t.Path("sub"));
    ASSERT_EQ(t.p.fs.ChDir(t.Path("sub")), 0);
    int saves = 0;
    if (c.saveHook) t.p.hooks.SaveChanges = [&](Program&) { ++saves; };
    t.Type("{Alt-X}");
    int choice = c.choiceIn;
    EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 5, Items(5), choice); }),
              c.stops ? Ended::Stopped : Ended::Returned);
    EXPECT_EQ(t.keys.Left(), 0u);
    if (!c.stops) {
      EXPECT_EQ(choice, 100);
    }
    EXPECT_EQ(saves, c.saves);
    std::string cwd;
    t.p.fs.GetCwd(cwd);
    EXPECT_EQ(std::filesystem::path(cwd), std::filesystem::path(t.dir));
  }
}

// ---------- tools opened from menus

TEST(BarMenuTest, ToolsOpenOnlyFromTheWorkingMenus) {
  struct Case {
    const char* name;
    std::initializer_list<Mode> modes;
    const char* keys;
    const char* opened;  // which hook ran, "" none
    bool altWAfter;
  };
  const Case cases[] = {
      {"main bar list", {kMain}, "{Alt-L}{Enter}", "list", false},
      {"main bar scratchpad", {kMain}, "{Alt-S}{Enter}", "scratchpad", false},
      {"main bar help", {kMain}, "{Alt-H}{Enter}", "help", false},
      {"area menu list", {kArea, kTopicChanges}, "{Alt-L}{Enter}", "list", true},
      {"topic menu scratchpad", {kTopic}, "{Alt-S}{Enter}", "scratchpad", true},
      {"topic menu help", {kTopic}, "{Alt-H}{Enter}", "help", false},
      {"area menu without topic keys", {kArea}, "{Alt-L}{Alt-S}{Alt-H}{Enter}", "", false},
      {"pop-up", {kFramed}, "{Alt-L}{Alt-S}{Alt-H}{Enter}", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    const BarMenuSetup setup = WithModes(c.modes);
    std::string opened;
    bool altWInside = false;
    auto tool = [&](const char* name) {
      return [&, name](Program& p) {
        opened += name;
        altWInside = p.g.AltWEnabled;
      };
    };
    t.p.hooks.ListMenu = tool("list");
    t.p.hooks.Scratchpad = tool("scratchpad");
    t.p.hooks.Help = tool("help");
    t.Type(c.keys);
    int choice = 2;
    EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 5, Items(5), choice); }), Ended::Returned);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(choice, 2);
    if (opened == "list" || opened == "scratchpad") {
      EXPECT_TRUE(altWInside);
    }
    EXPECT_EQ(t.p.g.AltWEnabled, c.altWAfter);
  }
}

TEST(BarMenuTest, AnUnwindOrAJumpFromAToolEndsTheMenu) {
  // Alt-W inside the List menu or the help: the main bar stays open, a topic menu closes as by Escape.
  for (const char* tool : {"{Alt-L}", "{Alt-H}"}) {
    for (bool mainBar : {true, false}) {
      SCOPED_TRACE(std::string(tool) + (mainBar ? " main bar" : " topic menu"));
      TestProgram t;
      const BarMenuSetup setup = WithModes({mainBar ? kMain : kTopic});
      t.p.hooks.ListMenu = t.p.hooks.Help = [](Program& p) { p.g.AltWEnabled = p.g.UnwindToMainMenu = true; };
      t.Type(std::string(tool) + "{Enter}");
      int choice = 2;
      t.Run([&](Program& p) { BarMenu(p, setup, 5, Items(5), choice); });
      EXPECT_EQ(choice, mainBar ? 2 : 5);
      EXPECT_EQ(t.p.g.UnwindToMainMenu, !mainBar);
      EXPECT_EQ(t.p.g.AltWEnabled, !mainBar);
    }
  }
  TestProgram t;
  const BarMenuSetup setup = WithModes({kTopic});
  t.p.hooks.Scratchpad = [](Program& p) { p.g.JumpPending = true; };
  t.Type("{Down}{Alt-S}{Enter}");
  int choice = 2;
  EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 5, Items(5), choice); }), Ended::Returned);
  EXPECT_EQ(choice, 3);
  EXPECT_EQ(t.keys.Left(), 1u);
}

TEST(BarMenuTest, TopicMenuShowsTheReminderBeforeTheFirstKey) {
  TestProgram t;
  const BarMenuSetup setup = WithModes({kTopic});
  size_t keysAtReminder = 0;
  t.p.hooks.ShowReminder = [&](Program&) { keysAtReminder = t.keys.Left(); };
  t.Type("{Enter}");
  int choice = 0;
  t.Run([&](Program& p) { BarMenu(p, setup, 5, Items(5), choice); });
  EXPECT_EQ(keysAtReminder, 1u);
}

// A menu of five items at columns 10..17, rows 5..9.
TEST(BarMenuTest, AClickMovesTheBarAndASecondClickChooses) {
  using Kind = MouseEvent::Kind;
  struct Case {
    const char* what;
    std::function<void(ScriptedKeys&)> input;
    int choice;
    size_t keysLeft = 0;
  };
  const Case cases[] = {
      {"click moves, Enter chooses", [](ScriptedKeys& k) { k.Click(12, 7), k.Type("{Enter}"); }, 3},
      {"second click chooses", [](ScriptedKeys& k) { k.Click(17, 7), k.Click(10, 7); }, 3},
      {"the first click on the bar only keeps it there", [](ScriptedKeys& k) { k.Click(10, 5), k.Type("{Esc}"); }, 5},
      {"clicks on other items only move",
       [](ScriptedKeys& k) { k.Click(10, 6), k.Click(10, 8), k.Click(10, 9), k.Type("{Enter}"); }, 5},
      {"after a key the bar's item takes two clicks",
       [](ScriptedKeys& k) { k.Type("{Down}"), k.Click(10, 6), k.Click(10, 6); }, 2},
      {"a click beside the items does nothing",
       [](ScriptedKeys& k) { k.Click(18, 7), k.Click(9, 7), k.Click(12, 4), k.Click(12, 10), k.Type("{Enter}"); }, 1},
      {"the wheel does nothing",
       [](ScriptedKeys& k) { k.Mouse(Kind::WheelDown, 12, 7), k.Mouse(Kind::WheelUp, 12, 7), k.Type("{Enter}"); }, 1},
      {"the choosing click is the last key read", [](ScriptedKeys& k) { k.Click(12, 8), k.Click(12, 8), k.Type("x"); },
       4, 1},
  };
  for (const Case& c : cases) {
    TestProgram t;
    const BarMenuSetup setup = WithModes({}, 15, 10, 5);
    c.input(t.keys);
    int choice = 0;
    EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, setup, 5, Items(5), choice); }), Ended::Returned) << c.what;
    EXPECT_EQ(choice, c.choice) << c.what;
    EXPECT_EQ(t.keys.Left(), c.keysLeft) << c.what;
  }
}

TEST(BarMenuTest, TheWheelPagesAMenuThatPages) {
  for (MouseEvent::Kind kind : {MouseEvent::Kind::WheelDown, MouseEvent::Kind::WheelUp}) {
    TestProgram t;
    t.keys.Mouse(kind, 12, 7);
    int choice = 0;
    EXPECT_EQ(t.Run([&](Program& p) { BarMenu(p, WithModes({&MenuModes::PagingKeys}), 5, Items(5), choice); }),
              Ended::Returned);
    EXPECT_EQ(SetRequests(t.p.screen.req), kind == MouseEvent::Kind::WheelDown ? "PageDown" : "PageUp");
  }
}

TEST(BarMenuTest, AClickedItemIsHighlightedAndInAChecklistTheSecondClickToggles) {
  TestProgram t;
  t.keys.Click(12, 7);
  int choice = 0;
  t.Run([&](Program& p) { BarMenu(p, WithModes({}, 15, 10, 5), 5, Items(5), choice); });
  EXPECT_EQ(t.Attr(10, 7), 0x70);
  EXPECT_NE(t.Attr(10, 5), 0x70);

  TestProgram list;
  CheckMarks marks;
  list.keys.Click(12, 6), list.keys.Click(12, 6), list.keys.Click(12, 12), list.keys.Click(12, 12);
  choice = 0;
  EXPECT_EQ(list.Run([&](Program& p) {
    BarMenu(p, WithModes({&MenuModes::ChecklistMode}, 15, 10, 5), 9, ChecklistItems(), choice, &marks);
  }),
            Ended::Returned);
  EXPECT_TRUE(marks[2]);
  EXPECT_EQ(choice, 8);
}

}  // namespace
}  // namespace q::test
