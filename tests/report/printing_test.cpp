#include "report/printing.h"

#include <gtest/gtest.h>

#include "content/area_menu.h"
#include "frames.h"
#include "report/make_report.h"
#include "report/print_heading.h"
#include "report_fixture.h"
#include "screen/text_rules.h"

namespace q::test {
namespace {

struct Printed {
  explicit Printed(const std::string& keys, int failAt = 0) {
    OpenSmallIdea(t);
    t.p.hooks.PrintScreenLines = [](Program& p, bool& stop) { PrintScreenLines(p, stop); };
    t.printer.failAt = failAt;
    t.Type(keys);
    ended = t.Run([](Program& p) { MakeReport(p, 3); });
  }
  TestProgram t;
  Ended ended = Ended::Returned;
};

// To Printer, all areas, all sections; then the page length.
const std::string kToPrinter = "{Down}{Enter}{Enter}{Enter}";

// Pages of 30 lines: a contents page, then 18 report lines a page under a numbered heading.
TEST(PrintReport, ContentsPageThenNumberedPagesWithFormFeeds) {
  // Lengths out of 30..66, or not numbers, are asked again.
  Printed r(kToPrinter + "29{Enter}67{Enter}3x{Enter}30{Enter}");
  EXPECT_EQ(r.ended, Ended::Returned) << r.t.Screen();
  std::string expected(10, '\n');
  expected += std::string(27, ' ') + "IDEA     Garden\n\n";
  // The areas' headings are report lines 14 and 84: printed lines 12 and 82, pages 1 and 5.
  expected += PadTo(std::string(25, ' ') + "  Tasks            ", 53) + "1\n";
  expected += PadTo(std::string(25, ' ') + "  Resources        ", 53) + "5\n";
  expected += "\f\n";
  const std::vector<std::string> lines = GoldenLines();
  size_t n = 2;  // the blank line and the title are not printed
  for (int page = 1; n < lines.size(); ++page) {
    expected += "\n\n\n" + PadTo("Idea Report for Garden", 60) + std::to_string(page) + "\n\n";
    for (int i = 0; i < 18 && n < lines.size(); ++i) expected += lines[n++] + "\n";
    expected += "\f";
  }
  ASSERT_EQ(r.t.printer.jobs.size(), 1u);
  EXPECT_EQ(r.t.printer.jobs[0], expected);
  EXPECT_TRUE(r.t.p.report.LastReportKept);
}

// A kept report is offered again while the idea is as it was; a save since puts it out of date.
TEST(PrintReport, IsOfferedAgainUntilTheIdeaChanges) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed);
    Printed r(kToPrinter + "30{Enter}");
    ASSERT_EQ(r.t.printer.jobs.size(), 1u);
    if (changed) {
      r.t.p.store.HeaderDirty = true;
      SaveChanges(r.t.p);
    }
    EXPECT_EQ(r.t.Run([](Program& p) { MakeReport(p, 3); }), Ended::Waiting);
    EXPECT_EQ(Shown(r.t, "Repeat last report?"), !changed) << r.t.Screen();
  }
}

TEST(PrintReport, AnEmptyLengthPrintsNothing) {
  Printed r(kToPrinter + "{Enter}");
  EXPECT_EQ(r.ended, Ended::Returned);
  EXPECT_TRUE(r.t.printer.jobs.empty() || r.t.printer.jobs[0].empty());
}

TEST(PrintReport, APrinterFailingEndsThePrintWithItsMessage) {
  struct Case {
    int failAt;  // the printer call that fails, counted from the start of the job
    const char* message;
  };
  const Case cases[] = {
      {1, "printer not ready"},        // the job cannot start
      {20, "Printer not ready"},       // the first page's heading
      {30, "Printer not ready"},       // a report line
      {41, "printer not ready"},       // the form feed between pages
      {156, "Could not access disk"},  // the form feed after the last page
      {157, "Printer not ready"},      // the job ends badly (a print command that failed)
  };
  for (const Case& c : cases) {
    Printed r(kToPrinter + "30{Enter}", c.failAt);
    EXPECT_TRUE(Shown(r.t, c.message)) << c.failAt << "\n" << r.t.Screen();
  }
}

// A slow printer (a print command that takes its time, a busy device) is waited on with the
// printing box on the screen. Escape ends the job, lost; Alt-X, as a stop signal also arrives,
// ends it and stops the program; other keys are dropped and the wait runs its course.
TEST(Printing, AWaitOnASlowPrinterEndsOnEscapeOrAltX) {
  const struct {
    const char* name;
    std::string keys;
    int end;  // the printer call that ends the job, where a slow command is waited on
    std::string box;
    int boxCol;
    Ended after;  // once the job is over: the report is done, Alt-P is back in the report's menu
  } ways[] = {
      {"report", kToPrinter + "30{Enter}", 157, " Printing (Escape)", 30, Ended::Returned},
      {"Alt-P", "{Alt-P}{Enter}{Enter}y{Enter}{Enter}", 5, " One Moment Please ", 31, Ended::Waiting},
  };
  const struct {
    const char* typed;  // while the printer is waited on
    bool lost;
  } cases[] = {{"{Esc}{Enter}", true}, {"{Alt-X}", true}, {"x", false}};
  for (const auto& way : ways) {
    for (const auto& c : cases) {
      const std::string what = std::string(way.name) + " " + c.typed;
      TestProgram t;
      OpenSmallIdea(t);
      t.p.hooks.PrintScreenLines = [](Program& p, bool& stop) { PrintScreenLines(p, stop); };
      FrameRecorder rec;
      Record(t, rec);
      t.printer.waitAt = way.end;
      bool boxShown = false;
      t.printer.onWait = [&] {
        boxShown = !rec.frames.empty() &&
                   FrameRecorder::Text(rec.frames.back(), way.boxCol, 12, static_cast<int>(way.box.size())) == way.box;
        t.keys.typedAhead = true;
        t.Type(c.typed);
      };
      t.Type(way.keys);
      const Ended ended = t.Run([](Program& p) { MakeReport(p, 3); });
      EXPECT_TRUE(boxShown) << what;
      EXPECT_EQ(ended, std::string(c.typed) == "{Alt-X}" ? Ended::Stopped : way.after) << what << "\n" << t.Screen();
      EXPECT_EQ(t.printer.asked, c.lost ? 1 : t.printer.waitAsks) << what;
      EXPECT_EQ(rec.Find("Printer not ready", 27, 11) != nullptr, std::string(c.typed) == "{Esc}{Enter}") << what;
    }
  }
}

// Escape typed between two lines ends the printing, and the waits of the job's end give up at
// once instead of waiting on a command that is slow to finish.
TEST(Printing, AnEscapeBetweenLinesEndsTheWaitsOfTheJobsEnd) {
  TestProgram t;
  OpenSmallIdea(t);
  t.printer.waitAt = 100;
  t.printer.waitAsks = 0;  // that line does not wait: the key is read between lines
  t.printer.onWait = [&] {
    t.printer.endWaitAsks = 400;
    t.keys.typedAhead = true;
    t.Type("{Esc}");
  };
  t.Type(kToPrinter + "30{Enter}");
  EXPECT_EQ(t.Run([](Program& p) { MakeReport(p, 3); }), Ended::Returned) << t.Screen();
  EXPECT_EQ(t.printer.asked, 1);
}

// A click or the wheel while a job prints is read and dropped: it is no key that ends the job.
TEST(Printing, TheMouseDoesNotEndThePrinting) {
  TestProgram t;
  OpenSmallIdea(t);
  t.printer.waitAt = 100;
  t.printer.waitAsks = 20;
  t.printer.onWait = [&] {
    t.keys.typedAhead = true;
    t.keys.Click(40, 12);
    t.keys.Mouse(MouseEvent::Kind::WheelDown, 40, 12);
  };
  t.Type(kToPrinter + "30{Enter}");
  EXPECT_EQ(t.Run([](Program& p) { MakeReport(p, 3); }), Ended::Returned) << t.Screen();
  EXPECT_EQ(t.printer.asked, 20);
  EXPECT_EQ(t.keys.Left(), 0u);
}

// The rows of the screen as they stand, 80 characters each.
std::string Rows(const TestProgram& t, int from, int to) {
  std::string s;
  for (int row = from; row <= to; ++row) s += t.Row(row) + "\n";
  return s;
}

TEST(PrintScreenLines, PrintsRowsOfAnyScreenAndPutsTheScreenBack) {
  {
    // The report viewer: a heading, then the start row and no bottom row: to the last text row.
    Printed r("{Enter}{Enter}{Enter}{Alt-P}Viewer rows{Enter}{Down}{Enter}n");
    ASSERT_EQ(r.t.printer.jobs.size(), 1u) << r.t.Screen();
    EXPECT_EQ(r.t.printer.jobs[0], "\nViewer rows\n\n" + Rows(r.t, 3, 24) + "\f");
    EXPECT_EQ(r.t.Text(1, 1, 17), "Report for Garden");
  }
  {
    // A heading keeps every character the code page has: accented letters, a pound sign.
    Printed r("{Enter}{Enter}{Enter}{Alt-P}Caf\x82 \x9c" "5{Enter}{Down}{Enter}n");
    ASSERT_EQ(r.t.printer.jobs.size(), 1u) << r.t.Screen();
    EXPECT_EQ(r.t.printer.jobs[0], "\nCaf\x82 \x9c" "5\n\n" + Rows(r.t, 3, 24) + "\f");
  }
  {
    // The area menu: no heading ("none"), rows 2 to 4 chosen with the bottom bar.
    TestProgram t;
    OpenSmallIdea(t);
    t.p.hooks.PrintScreenLines = [](Program& p, bool& stop) { PrintScreenLines(p, stop); };
    t.Type("{Alt-P} NONE {Enter}{Enter}y{Enter}{Down}{Down}{Enter}");
    t.p.g.CurrentArea = 1;
    EntryMode entry = EntryMode::Block;
    int working = 3;
    t.Run([&](Program& p) { RunAreaMenu(p, entry, working); });
    ASSERT_EQ(t.printer.jobs.size(), 1u) << t.Screen();
    EXPECT_EQ(t.printer.jobs[0], "\n" + Rows(t, 2, 4) + "\f");
    EXPECT_FALSE(Shown(t, "Choose End line"));
  }
  {
    // The report's first menu: Alt-X in the dialog prints nothing and reaches the menu as Alt-X.
    Printed r("{Alt-P}{Alt-X}");
    EXPECT_EQ(r.ended, Ended::Stopped);
    EXPECT_TRUE(r.t.printer.jobs.empty());
    EXPECT_TRUE(r.t.p.g.AltPEnabled);
  }
}

// Backspace in the heading, as the program has it and as backspace = delete makes it.
TEST(PrintScreenLines, TheHeadingsBackspaceBlanksOrDeletes) {
  const struct {
    const char* keys;
    bool deletes;
    int maximum;
    const char* heading;
  } cases[] = {
      {"abcd{Left}{Bksp}{Enter}", false, 60, "ab d"},
      {"abcd{Left}{Bksp}{Enter}", true, 60, "abd"},
      {"abcd{Bksp}{Bksp}{Enter}", true, 60, "ab"},
      {"abcdefg{Bksp}{Enter}", true, 5, "abcd"},  // a full heading: the one typed last goes
      {"{Bksp}{Right}{Bksp}{Enter}", true, 60, "one"},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.p.edit.backspaceDeletes = c.deletes;
    t.Type(c.keys);
    std::string heading = "none";
    bool stop = false;
    t.Run([&](Program& p) { EditHeading(p, heading, c.maximum, stop); });
    EXPECT_EQ(heading, c.heading) << c.keys << c.deletes;
  }
}

// The heading is a one-line entry: Home, End and the cutting keys of other line editors work
// there as in every entry; typing goes on where they leave the cursor.
TEST(PrintScreenLines, TheHeadingTakesTheKeysOfEveryEntry) {
  const struct {
    const char* keys;
    const char* heading;
  } cases[] = {
      {"abc def{Ctrl-A}x{Enter}", "xabc def"}, {"abc def{Home}x{End}y{Enter}", "xabc defy"},
      {"abc def{Ctrl-W}x{Enter}", "abc x"},    {"abc def{Left}{Left}{Ctrl-U}x{Enter}", "xef"},
      {"abc def{Home}{Ctrl-K}x{Enter}", "x"},  {"abc{Ctrl-A}{Ctrl-E}d{Enter}", "abcd"},
      {"{Ctrl-W}{Ctrl-U}{Enter}", "none"},  // nothing before the cursor: nothing taken
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.p.edit.InsertMode = true;
    t.Type(c.keys);
    std::string heading = "none";
    bool stop = false;
    t.Run([&](Program& p) { EditHeading(p, heading, 60, stop); });
    EXPECT_EQ(heading, c.heading) << c.keys;
  }
}

// Alt-W works inside the dialog and is put back as it was outside it: where it means nothing
// (the start-up prompts) it must neither stay on nor leave an unwinding behind.
TEST(PrintScreenLines, PutsAltWBackAsItWas) {
  const struct {
    bool altWOutside;
    const char* keys;
    bool unwinds;
  } cases[] = {{false, "{Esc}", false}, {false, "{Alt-W}", false}, {true, "{Esc}", false}, {true, "{Alt-W}", true}};
  for (const auto& c : cases) {
    TestProgram t;
    t.p.g.AltWEnabled = c.altWOutside;
    t.Type(c.keys);
    bool stop = true;
    EXPECT_EQ(t.Run([&](Program& p) { PrintScreenLines(p, stop); }), Ended::Returned) << c.keys;
    EXPECT_FALSE(stop) << c.keys;
    EXPECT_EQ(t.p.g.AltWEnabled, c.altWOutside) << c.keys;
    EXPECT_EQ(t.p.g.UnwindToMainMenu, c.unwinds) << c.keys;
    EXPECT_TRUE(t.p.g.AltPEnabled) << c.keys;
    EXPECT_TRUE(t.printer.jobs.empty()) << c.keys;
  }
}

}  // namespace
}  // namespace q::test
