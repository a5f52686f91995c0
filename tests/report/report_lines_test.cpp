#include "report/report_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>

#include "report_fixture.h"

namespace q::test {
namespace {

// Sets just the area range and leaves the other choices at their defaults, from which the cases
// further down switch sections off. AllOf(2, 2) gives area 2 alone.
ReportChoices AllOf(int first, int last) {
  ReportChoices c;
  c.firstArea = first;
  c.lastArea = last;
  return c;
}

TEST(ReportLines, TheSmallIdeaGivesTheGoldenReport) {
  TestProgram t;
  OpenSmallIdea(t);
  LinesSink out;
  const BuildResult r = BuildReport(t.p, AllOf(1, 2), out);
  EXPECT_EQ(r.end, BuildEnd::Done);
  const std::vector<std::string> golden = GoldenLines();
  ASSERT_FALSE(golden.empty());
  for (size_t i = 0; i < std::max(golden.size(), out.lines.size()); ++i)
    EXPECT_EQ(i < out.lines.size() ? out.lines[i] : "<none>", i < golden.size() ? golden[i] : "<none>")
        << "line " << i + 1;
  EXPECT_EQ(r.lines, static_cast<int>(out.lines.size()));
}

// Each line's index entry names the place it came from; the areas' heading lines are noted.
TEST(ReportLines, EveryLineIsIndexedWithItsPlace) {
  TestProgram t;
  OpenSmallIdea(t);
  LinesSink out;
  BuildReport(t.p, AllOf(1, 2), out);
  struct Case {
    std::string line;
    JumpPlace entry;
  };
  using enum Section;
  const Case cases[] = {
      {"Idea Report on Garden", {8, 0, None}},
      {"A small garden behind the house.", {8, 0, None}},
      {"Spring is the time.", {7, 0, None}},
      {"AREA:        I. Tasks", {1, 0, None}},
      {"Work to do first.", {1, 0, None}},
      {"Most of it is digging.", {7, 1, None}},
      {"      Plant", {1, 1, None}},
      {"      Dig", {1, 2, None}},
      {"Topic: Dig      (a Task topic)", {1, 2, None}},
      {"Dig the beds.", {1, 2, None}},
      {"Two spades.", {1, 2, Answers}},
      {"Borrow a fork.", {1, 2, Notes}},
      {"Half done.", {1, 2, Progress}},
      {"[no answer]", {1, 1, Answers}},
      {"AREA:       II. Resources", {2, 0, None}},
      {"The green one.", {2, 1, Notes}},
  };
  for (const Case& c : cases) {
    auto it = std::find(out.lines.begin(), out.lines.end(), c.line);
    ASSERT_NE(it, out.lines.end()) << c.line;
    const JumpPlace e = t.p.report.ReportIndex[static_cast<size_t>(it - out.lines.begin())];
    EXPECT_EQ((std::array<int, 3>{e.choice, e.topic, static_cast<int>(e.section)}),
              (std::array<int, 3>{c.entry.choice, c.entry.topic, static_cast<int>(c.entry.section)}))
        << c.line;
  }
  for (int k = 1; k <= 2; ++k) {
    const std::string heading = k == 1 ? "AREA:        I. Tasks" : "AREA:       II. Resources";
    const auto at = std::find(out.lines.begin(), out.lines.end(), heading) - out.lines.begin() + 1;
    EXPECT_EQ(t.p.report.AreaHeadingLines[k], at - 2);
  }
}

TEST(ReportLines, SectionsLeftOutLeaveTheirLinesOut) {
  struct Case {
    const char* name;
    void (*choose)(ReportChoices&);
    std::vector<std::string> absent, present;
  };
  const Case cases[] = {
      {"no labels", [](ReportChoices& c) { c.labels = false; },
       {"AREA:        I. Tasks", "Topics for Tasks:", "      Dig", "Topic: Dig      (a Task topic)",
        "\"Dig\"   -Notes-", "Garden Idea Overview:", "About Tasks:"},
       {"Borrow a fork.", "Two spades."}},
      // Without questions a topic whose chosen sections are blank is not there at all.
      {"no questions", [](ReportChoices& c) { c.questions = false; },
       {"Topic: Plant      (a Task topic)", "Which seeds?", "\"Dig\"     -Questions and Answers-   "},
       {"Topic: Dig      (a Task topic)", "Topic: Hose      (a Resource topic)"}},
      {"no notes, progress, paragraphs or overviews",
       [](ReportChoices& c) { c.notes = c.progress = c.paragraphs = c.overviews = false; },
       {"Borrow a fork.", "Half done.", "Dig the beds.", "A small garden behind the house.", "Spring is the time.",
        "Tasks Area Overview:"},
       {"Topic: Plant      (a Task topic)", "How deep?"}},
  };
  for (const Case& c : cases) {
    TestProgram t;
    OpenSmallIdea(t);
    ReportChoices choices = AllOf(1, 2);
    c.choose(choices);
    LinesSink out;
    EXPECT_EQ(BuildReport(t.p, choices, out).end, BuildEnd::Done) << c.name;
    for (const auto& line : c.absent)
      EXPECT_EQ(std::count(out.lines.begin(), out.lines.end(), line), 0) << c.name << ": " << line;
    // Exactly one occurrence is required, so a line that is printed twice fails as well as one
    // that is lost.
    for (const auto& line : c.present)
      EXPECT_EQ(std::count(out.lines.begin(), out.lines.end(), line), 1) << c.name << ": " << line;
    if (!choices.labels) {
      EXPECT_EQ(t.p.report.AreaHeadingLines[1], 0) << c.name;
    }
  }
}

TEST(ReportLines, OneAreaAndTheBuffersLeftAlone) {
  TestProgram t;
  OpenSmallIdea(t);
  // A marker in the area buffer shows whether building the report overwrites what the buffer held
  // before.
  t.p.store.AreaBuffer.Paragraph[1].set("kept");
  LinesSink out;
  BuildReport(t.p, AllOf(2, 2), out);
  EXPECT_EQ(std::count(out.lines.begin(), out.lines.end(), "AREA:        I. Tasks"), 0);
  EXPECT_EQ(std::count(out.lines.begin(), out.lines.end(), "AREA:       II. Resources"), 1);
  EXPECT_EQ(t.p.store.AreaBuffer.Paragraph[1].str(), "kept");
}

TEST(ReportLines, FailuresEndTheBuild) {
  {
    TestProgram t;
    OpenSmallIdea(t);
    LinesSink out;
    // The 30th line is the one refused, so 29 lines remain in the sink and the sink's error code
    // comes back in the result.
    out.failAt = 30;
    out.failWith = io::kDiskFull;
    const BuildResult r = BuildReport(t.p, AllOf(1, 2), out);
    EXPECT_EQ(r.end, BuildEnd::WriteFailed);
    EXPECT_EQ(r.code, io::kDiskFull);
    EXPECT_EQ(out.lines.size(), 29u);
  }
  {
    TestProgram t;
    OpenSmallIdea(t);
    t.keys.typedAhead = true;
    // No key may be left afterwards, so the x has to be taken as well as the Escape that cancels.
    t.Type("x{Esc}");
    LinesSink out;
    EXPECT_EQ(BuildReport(t.p, AllOf(1, 2), out).end, BuildEnd::Cancelled);
    EXPECT_EQ(t.keys.Left(), 0u);
  }
}

}  // namespace
}  // namespace q::test
