#include "content/overviews.h"

#include <gtest/gtest.h>

#include <string>

#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/paint.h"
#include "screen/text_rules.h"

namespace q::test {
namespace {

// An idea whose first workingArea - 1 areas are complete, each with two topics; every overview
// says whose it is on its first line.
struct World {
  TestProgram t;
  IdeaBuilder b{t};
  int working;
  explicit World(int workingArea) : working(workingArea) {
    b.header.Progress[1].set("overview of the idea");
    b.header.Paragraph[1].set("main paragraph text");
    for (int k = 1; k < workingArea; ++k) {
      const std::string n = std::to_string(k);
      IdeaRecord& area = b.AddArea(k, {{"first of " + n, TopicComplete}, {"second of " + n, TopicComplete}});
      area.Progress[1].set("overview of area " + n);
    }
    b.Open();
  }
  std::string File() const { return t.FileBytes("idea.dat"); }
  Ended Overviews(EntryMode entryMode = EntryMode::Block) {
    return t.Run([&](Program& p) { ShowOverviews(p, working, entryMode); });
  }
  // The overview on the screen: 0 the idea's, k area k's; -1 when the screen shows neither.
  int Shown() const {
    const std::string first = TrimRight(t.Row(4));
    if (first == "overview of the idea" && t.Text(1, 2, 22) == "OVERVIEW FOR MAIN IDEA") return 0;
    for (int k = 1; k <= kAreaCount; ++k)
      if (first == "overview of area " + std::to_string(k) &&
          t.Text(1, 2, 38) == "OVERVIEW FOR AREA: " + PadTo(t.p.store.DefaultAreaLabels[k], 18) + " ")
        return k;
    return -1;
  }
};

TEST(Overviews, PgUpAndPgDnCycleTheIdeaAndTheCompleteAreas) {
  // The cycle has as many stops as the working area's number: the idea plus the areas before it.
  // With 3, three PgDn return to 0 and one PgUp gives 2; with 7, three PgUp go 6, 5, 4, and the x
  // between them changes nothing.
  struct Case {
    int working;
    const char* keys;
    int shown;
  } cases[] = {
      {1, "", 0},
      {1, "{PgDn}", 0},
      {1, "{PgUp}", 0},
      {3, "{PgDn}", 1},
      {3, "{PgDn}{PgDn}", 2},
      {3, "{PgDn}{PgDn}{PgDn}", 0},
      {3, "{PgUp}", 2},
      {3, "{PgUp}{PgUp}{PgUp}", 0},
      {7, "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}", 6},
      {7, "{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}{PgDn}", 0},
      {7, "{PgUp}", 6},
      {7, "{PgUp}{PgUp}x{PgUp}", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.working) + " " + c.keys);
    World w(c.working);
    w.t.Type(c.keys);
    EXPECT_EQ(w.Overviews(), Ended::Waiting);
    EXPECT_EQ(w.Shown(), c.shown) << w.t.Screen();
    EXPECT_EQ(w.t.Text(53, 3, 27),
              c.working < 2 ? "(No Other Areas done yet  )" : "PageUp  PageDown           ");
    EXPECT_EQ(w.t.Text(52, 1, 19), c.shown > 0 ? "F1=See Topics Names" : std::string(19, ' '));
    EXPECT_EQ(w.t.Text(1, 1, 14), "IDEA: The Idea");
  }
}

TEST(Overviews, AJumpOpensTheAreaOfTheJump) {
  World w(4);
  w.t.p.g.CurrentTopic = 2;
  EXPECT_EQ(w.Overviews(EntryMode::StraightToTopic), Ended::Waiting);
  EXPECT_EQ(w.Shown(), 2);
}

TEST(Overviews, EditingMarksOnlyTheRecordEdited) {
  struct Case {
    const char* keys;
    // Records count from 1, so 0 matches none and demands that the whole file stay the same.
    int record;  // the one record that changes
    const char* line;
  } cases[] = {
      {"{F2}Z{Esc}{Esc}", 1, "Zverview of the idea"},
      {"{PgDn}{PgDn}{F2}Z{Esc}{Esc}", 5, "Zverview of area 2"},  // header, area 1, 2 topics, area 2
      {"{PgDn}{F2}{Esc}{Esc}", 0, ""},                           // no change, nothing written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    World w(3);
    const std::string before = w.File();
    w.t.Type(c.keys);
    EXPECT_EQ(w.Overviews(), Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), 0u);
    const std::string after = w.File();
    // Equal sizes are asserted first because the loop takes its offsets from before and uses them
    // in after, where compare throws if one lies past the end.
    ASSERT_EQ(after.size(), before.size());
    for (size_t n = 1; n <= before.size() / kRecordSize; ++n) {
      const bool same =
          after.compare((n - 1) * kRecordSize, kRecordSize, before, (n - 1) * kRecordSize, kRecordSize) == 0;
      // Works both ways: the edited record has to differ and the others have to be identical.
      EXPECT_EQ(same, static_cast<int>(n) != c.record) << "record " << n;
    }
    if (c.record) {
      EXPECT_EQ(FileRecord(w.t, c.record).Progress[1].str(), c.line);
    }
  }
}

TEST(Overviews, F1ListsTheTopicNamesOnAreaOverviewsOnly) {
  struct Case {
    const char* keys;
    bool box;
  } cases[] = {
      {"{PgDn}{F1}", true},
      {"{F1}", false},
      {"{PgDn}{F2}{F1}", true},  // inside the editor too
      {"{F2}{F1}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    World w(3);
    w.t.Type(c.keys);
    EXPECT_EQ(w.Overviews(), Ended::Waiting);
    EXPECT_EQ(w.t.Text(28, 8, 19) == "  Escape to exit   ", c.box) << w.t.Screen();
    // Both names have to appear for a box and must not both appear without one. One PgDn from the
    // idea leads to area 1, hence its two topics.
    EXPECT_EQ(w.t.Text(25, 9, 10) == "first of 1" && w.t.Text(25, 10, 11) == "second of 1", c.box);
  }
}

TEST(Overviews, AltXInTheTopicNamesBoxSavesAndStops) {
  World w(2);
  w.t.Type("{PgDn}{F1}{Alt-X}{Esc}");
  EXPECT_EQ(w.Overviews(), Ended::Stopped);
  // The Escape left in the queue shows that Alt-X ended the box and the page without asking for
  // another key.
  EXPECT_EQ(w.t.keys.Left(), 1u);
}

TEST(MainParagraph, ShowsTheParagraphAndF2EditsOnlyTheHeader) {
  World w(2);
  const std::string before = w.File();
  EXPECT_EQ(w.t.Run([](Program& p) { ShowMainParagraph(p); }), Ended::Waiting);
  EXPECT_EQ(TrimRight(w.t.Row(13)), "main paragraph text");
  EXPECT_EQ(w.t.Text(10, 8, 16), " IDEA: The Idea ");
  EXPECT_EQ(w.t.Text(1, 11, 19), "About idea The Idea");
  EXPECT_EQ(w.t.Text(60, 4, 11), "Escape=exit");

  // The second run starts the page again on the same idea. The first Escape closes the editor, x
  // is ignored, and the last Escape leaves the page.
  w.t.Type("{F2}Z{Esc}x{Esc}");
  EXPECT_EQ(w.t.Run([](Program& p) { ShowMainParagraph(p); }), Ended::Returned);
  EXPECT_EQ(w.t.keys.Left(), 0u);
  const std::string after = w.File();
  EXPECT_EQ(FileRecord(w.t, 1).Paragraph[1].str(), "Zain paragraph text");
  // Skips record 1, the header, and compares all that follows it.
  EXPECT_EQ(after.substr(kRecordSize), before.substr(kRecordSize));
}

TEST(Overviews, HighlightWordsAreMarked) {
  World w(2);
  w.t.p.store.HeaderBuffer.HighlightWords[1].set("overview");  // 8 letters: light green
  w.t.p.store.HeaderBuffer.HighlightWords[2].set("main");  // 4 letters: light magenta
  EXPECT_EQ(w.Overviews(), Ended::Waiting);
  ExpectScreen(w.t, "tests/content/overviews_highlighted.txt");
  EXPECT_EQ(w.t.Run([](Program& p) { ShowMainParagraph(p); }), Ended::Waiting);
  ExpectScreen(w.t, "tests/content/main_paragraph_highlighted.txt");
}

}  // namespace
}  // namespace q::test
