#include "viewers/help_viewer.h"

#include <gtest/gtest.h>

#include <string>

#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "program.h"
#include "screen/paint.h"
#include "screen/text_rules.h"
#include "store/data_layout.h"

namespace q::test {
namespace {

// Writes text as the help text of a small data file: eight bytes of other data follow it.
void WriteHelp(TestProgram& t, const std::string& text) {
  t.WriteFile("help.dat", text + std::string(8, '\x01'));
  t.p.proc.dataFilePath = t.Path("help.dat");
}

struct PagerRun {
  Ended ended = Ended::Returned;
  bool unwind = false;
  int result = -1;
};

// Runs the pager over the help text written by WriteHelp, from page first.
PagerRun Page(TestProgram& t, int first) {
  PagerRun r;
  const int64_t helpSize = static_cast<int64_t>(t.FileBytes("help.dat").size()) - 8;
  r.ended = t.Run([&](Program& p) {
    HelpPager(p, first, p.proc.dataFilePath, helpSize + 8, helpSize, false, true, 15, 1, r.result, r.unwind);
  });
  return r;
}

// Lines "line 1", "line 2", ... with CR LF ends: many pieces of 4000 bytes, 22 lines to a page.
std::string NumberedLines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\r\n";
  return s;
}

TEST(HelpPager, LaysTextOutInRowsOfEightyColumns) {
  const std::string x72(72, 'x');
  struct Case {
    const char* what;
    std::string text;
    int row;
    std::string shown;  // the row from column 1, trailing blanks dropped
  } cases[] = {
      {"CR LF ends a line", "abc\r\ndef", 4, "def"},
      {"LF and 255 end lines too", "a\nb\xff" "c", 5, "c"},
      {"a long line goes on below", std::string(85, 'y'), 4, "yyyyy"},
      {"a full line ends without a blank row", std::string(80, 'y') + "\r\nnext", 4, "next"},
      {"a tab at column 72 goes to 73", x72.substr(1) + "\tT", 3, x72.substr(1) + " T"},
      {"a tab at column 73 goes to the next row", x72 + "\tT", 4, "T"},
      {"a tab at column 1 goes to 9", "\tT", 3, "        T"},
      {"page references leave blanks", "see (12) and (4).", 3, "see      and    ."},
      {"control codes show blank, 28 to 31 nothing", "a\x01" "b\x1c" "c", 3, "a bc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    std::string blankLines;
    for (int i = 0; i < 30; ++i) blankLines += "\r\n";  // the page fills, so the text does not end on it
    WriteHelp(t, c.text + "\r\n" + blankLines);
    t.Type("{Esc}");
    Page(t, 1);
    EXPECT_EQ(TrimRight(t.Row(c.row)), c.shown) << t.Screen();
  }
}

TEST(HelpPager, ShowsTheTitleRowThePageNumberAndTheTextColours) {
  TestProgram t;
  WriteHelp(t, NumberedLines(30));
  t.Type("{Esc}");
  const PagerRun r = Page(t, 1);
  EXPECT_EQ(r.ended, Ended::Returned);
  EXPECT_EQ(r.result, 0);
  ExpectScreen(t, "tests/viewers/help_pager_page_1.txt");
  // Scrolled three rows, into the page after: the rows come up, the page named stays.
  TestProgram s;
  WriteHelp(s, NumberedLines(60));
  s.Type("{Down}{Down}{Down}{Esc}");
  Page(s, 1);
  ExpectScreen(s, "tests/viewers/help_pager_scrolled.txt");
  // Not into the text's last page: that one is turned to, and ends the pager after a key.
  TestProgram end;
  WriteHelp(end, NumberedLines(30));
  end.Type("{Down}{Esc}");
  Page(end, 1);
  EXPECT_EQ(TrimRight(end.Row(3)), "line 1");
}

std::string Times(int n, const std::string& key) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

TEST(HelpPager, LeafsWithPgUpAndPgDnWithinThirtyTwoPages) {
  struct Case {
    int first;
    std::string keys;
    int page;
    const char* top;  // the first text row
  } cases[] = {
      {1, "", 1, "line 1"},
      {1, "{PgDn}", 2, "line 23"},  // the LF after the last line's CR does not start the page
      {1, "{PgDn}{PgDn}{PgUp}", 2, "line 23"},
      {1, "{PgUp}", 1, "line 1"},
      {10, "", 10, "line 199"},
      {10, "{PgUp}", 9, "line 177"},  // the page before a section's first belongs to the section before
      {32, "{PgDn}", 32, "line 683"},
      {40, "", 32, "line 683"},
      {1, "x{Up}{F1}{Enter}", 1, "line 1"},  // other keys change nothing
      {1, " ", 2, "line 23"},                // the keys of other pagers
      {1, "G", 32, "line 683"},
      {10, "g", 1, "line 1"},
      {1, "{PgDn}q{PgDn}", 2, "line 23"},
      {10, "{Ctrl-PgUp}\x84", 10, "line 199"},  // neither the keys g stands for nor their byte
      // Up and Down scroll a row; the page named is the one of the top row.
      {1, "{Down}", 1, "line 2"},
      {1, "{Down}{Up}{Up}", 1, "line 1"},
      {1, "{Down}{PgDn}", 2, "line 23"},
      {1, "{Down}{PgUp}", 1, "line 1"},
      {2, "{Up}", 1, "line 22"},
      {3, "{Down}{PgUp}", 2, "line 23"},
      {1, Times(22, "{Down}"), 2, "line 23"},
      {32, "{Down}", 32, "line 683"},  // no page after the last one allowed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + c.keys);
    TestProgram t;
    WriteHelp(t, NumberedLines(800));
    t.Type(c.keys);
    t.Type("{Esc}");
    EXPECT_EQ(Page(t, c.first).ended, Ended::Returned);
    EXPECT_EQ(TrimRight(t.Text(70, 1, 11)), "Page  " + std::to_string(c.page));
    EXPECT_EQ(TrimRight(t.Row(3)), c.top);
  }
}

TEST(HelpPager, TheEndOfTheTextTakesOneKeyAndClearsThePage) {
  for (const char* key : {"x", "{Alt-W}"}) {
    for (const char* toEnd : {"{PgDn}", " ", "G"}) {
      SCOPED_TRACE(std::string(key) + toEnd);
      TestProgram t;
      WriteHelp(t, NumberedLines(25));
      t.Type(toEnd);
      t.Type(key);  // the script then ends: no further key is read
      const PagerRun r = Page(t, 1);
      EXPECT_EQ(r.ended, Ended::Returned);
      EXPECT_EQ(r.unwind, std::string(key) == "{Alt-W}");
      EXPECT_EQ(TrimRight(t.Row(3)), "");
    }
  }
}

// The wheel turns pages; on the last page only a key or a click closes, so that a wheel turned
// on past the end leaves the last page shown.
// The wheel scrolls three rows a step, on to the last page, which it does not close.
TEST(HelpPager, TheWheelScrollsRowsAndDoesNotCloseTheLastPage) {
  TestProgram scrolled;
  WriteHelp(scrolled, NumberedLines(50));
  scrolled.keys.Mouse(MouseEvent::Kind::WheelDown, 5, 5);
  scrolled.keys.Mouse(MouseEvent::Kind::WheelDown, 5, 5);
  scrolled.keys.Mouse(MouseEvent::Kind::WheelUp, 5, 5);
  EXPECT_EQ(Page(scrolled, 1).ended, Ended::Waiting);
  EXPECT_EQ(TrimRight(scrolled.Row(3)), "line 4");

  TestProgram t;
  WriteHelp(t, NumberedLines(50));
  for (int i = 0; i < 12; ++i) t.keys.Mouse(MouseEvent::Kind::WheelDown, 5, 5);
  EXPECT_EQ(Page(t, 1).ended, Ended::Waiting);
  EXPECT_EQ(TrimRight(t.Text(70, 1, 11)), "Page  3");
  EXPECT_EQ(TrimRight(t.Row(3)), "line 45");
  t.keys.Click(5, 5);
  EXPECT_EQ(Page(t, 3).ended, Ended::Returned);
}

TEST(HelpPager, EscapeAltWAndAltXEndIt) {
  struct Case {
    const char* key;
    bool stopped, unwind;
  } cases[] = {{"{Esc}", false, false}, {"{Alt-W}", false, true}, {"{Alt-X}", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TestProgram t;
    WriteHelp(t, NumberedLines(100));
    t.Type(c.key);
    const PagerRun r = Page(t, 2);
    EXPECT_EQ(r.ended, c.stopped ? Ended::Stopped : Ended::Returned);
    EXPECT_EQ(r.unwind, c.unwind);
    EXPECT_EQ(t.keys.Left(), 0u);
  }
}

TEST(HelpPager, AltXSavesWhatIsUnsavedBeforeItStops) {
  TestProgram t;  // no save hook installed: the pager saves through the store
  IdeaBuilder idea(t);
  idea.Open();
  WriteHelp(t, NumberedLines(100));
  t.p.store.HeaderBuffer.Paragraph[1].set("not yet saved");
  t.p.store.HeaderDirty = true;
  t.Type("{Alt-X}");
  EXPECT_EQ(Page(t, 1).ended, Ended::Stopped);
  EXPECT_EQ(FileString(t, 1, off::Paragraph(1)), "not yet saved");
}

TEST(HelpPager, AFileThatCannotBeReadEndsItAtOnceWithItsResult) {
  TestProgram missing;
  missing.p.proc.dataFilePath = missing.Path("none.dat");
  PagerRun r;
  EXPECT_EQ(missing.Run([&](Program& p) {
    HelpPager(p, 1, p.proc.dataFilePath, 100, 50, false, true, 15, 1, r.result, r.unwind);
  }), Ended::Returned);
  EXPECT_EQ(r.result, io::kFileNotFound);

  TestProgram failing;
  WriteHelp(failing, NumberedLines(800));
  failing.fs->FailAt(4, io::kGeneralFailure);  // open, size, seek, then the first read
  r = Page(failing, 1);
  EXPECT_EQ(r.ended, Ended::Returned);
  EXPECT_EQ(r.result, io::kGeneralFailure);
}

// A data file whose help text is the numbered lines, the rest zero.
void WriteDataFile(TestProgram& t) {
  std::string help = NumberedLines(800);
  help.resize(static_cast<size_t>(data::kHelpSize), ' ');
  t.WriteFile("quorsel.dat", help + std::string(static_cast<size_t>(data::kAppendixSize - data::kHelpSize), '\0'));
  t.p.proc.dataFilePath = t.Path("quorsel.dat");
}

TEST(HelpMenu, ShowsItsSectionsOverTheScreenAndPutsEverythingBack) {
  TestProgram t;
  WriteDataFile(t);
  t.Type("{Down}{Up}");  // the script ends here, with the menu on the screen
  EXPECT_EQ(t.Run(HelpMenu), Ended::Waiting);
  ExpectScreen(t, "tests/viewers/help_menu.txt");

  for (const char* leave : {"{Esc}", "{Up}{Enter}"}) {
    SCOPED_TRACE(leave);
    TestProgram u;
    WriteDataFile(u);
    PutText(u.con, 1, 12, "the menu below", 0x2E);
    const Cells under = u.con.AllCells();
    u.Type(leave);
    EXPECT_EQ(u.Run(HelpMenu), Ended::Returned);
    EXPECT_TRUE(u.con.AllCells() == under);
  }
}

TEST(HelpMenu, ASectionOpensOnItsFirstPageAndTheMenuComesBack) {
  TestProgram t;
  WriteDataFile(t);
  t.Type("{Down}{Down}{Down}{Enter}");  // Text Editing
  t.Type("{PgUp}");
  EXPECT_EQ(t.Run(HelpMenu), Ended::Waiting);
  EXPECT_EQ(t.Text(70, 1, 7), "Page  9");
  EXPECT_EQ(TrimRight(t.Row(3)), "line 177");

  TestProgram back;
  WriteDataFile(back);
  back.Type("{Down}{Enter}{Esc}");  // Organize the Idea, then back to the menu
  EXPECT_EQ(back.Run(HelpMenu), Ended::Waiting);
  EXPECT_EQ(back.Text(30, 7, 12), "Quorsel Help");
  EXPECT_EQ(back.Attr(30, 10), 0x70);  // on the section just read
}

// The menu it came from decides what the unwind does there (the bar menu's tests).
TEST(HelpMenu, AltWInThePagerLeavesTheHelpUnwinding) {
  TestProgram t;
  WriteDataFile(t);
  t.Type("{Enter}{Alt-W}");
  EXPECT_EQ(t.Run(HelpMenu), Ended::Returned);
  EXPECT_TRUE(t.p.g.UnwindToMainMenu);
  EXPECT_TRUE(t.p.g.AltWEnabled);
}

TEST(HelpMenu, AltXInThePagerStopsAndAMissingFileSaysSo) {
  TestProgram t;
  WriteDataFile(t);
  t.Type("{Enter}{Alt-X}");
  EXPECT_EQ(t.Run(HelpMenu), Ended::Stopped);
  EXPECT_EQ(t.keys.Left(), 0u);

  TestProgram missing;
  missing.p.proc.dataFilePath = missing.Path("gone.dat");
  missing.Type("{Enter}");
  EXPECT_EQ(missing.Run(HelpMenu), Ended::Waiting);  // the message waits for Enter
  EXPECT_TRUE(MessageShown(missing, "could not access data"));
}

}  // namespace
}  // namespace q::test
