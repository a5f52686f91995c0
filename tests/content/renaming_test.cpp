#include "content/renaming.h"

#include <gtest/gtest.h>

#include <string>

#include "content/notes_progress.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/text_rules.h"

namespace q::test {
namespace {

// The entry opens holding the old name, so a test deletes that before typing: 16 for an area
// label, 8 for the eight characters of "The Idea".
std::string Dels(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "{Del}";
  return s;
}

// A new idea with area 1 under way (two complete topics); the main menu's area 2 title bar stands
// at column 29, row 3.
struct World {
  TestProgram t;
  IdeaBuilder b{t};
  World() {
    b.AddArea(1, {{"north", TopicComplete}, {"south", TopicComplete}});
    b.Open();
  }
  std::string File() const { return t.FileBytes("idea.dat"); }
  Ended Rename(int block, const std::string& keys, int choice = 1) {
    t.Type(keys);
    // Blocks lie three to a row: 5 % 3 = 2 gives column 29, and 5 <= 6 gives row 14. Block 10
    // needs its own case, since 10 % 3 = 1 would put it in column 2.
    const int col = block == 10 ? 65 : block % 3 == 1 ? 2 : block % 3 == 2 ? 29 : 56;
    const int row = block <= 3 ? 3 : block <= 6 ? 14 : 25;
    return t.Run([&](Program& p) { RenameArea(p, col, row, choice, block); });
  }
};

TEST(RenameArea, DerivesTheWordingsAndKeepsTheDefaultLabelsInTheFile) {
  struct Case {
    const char* name;
    const char* label;
    const char* noun;
    const char* article;
  } cases[] = {
      {"widgets", "  widgets         ", "Widgets", "a Widgets"},
      {"hobbies", "  hobbies         ", "Hobbies", "an Hobbies"},
      {"Umbrellas", "  Umbrellas       ", "Umbrellas", "an Umbrellas"},
      {"abcdefghijklmnopq", "  abcdefghijklmnopq", "Abcdefghijklmnopq", "an Abcdefghijklmnopq"},
      {"rstuvwxyzabcdefghi", "  rstuvwxyzabcdefghi", "Rstuvwxyzabcdefghi", "a Rstuvwxyzabcdefghi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    EXPECT_EQ(w.Rename(2, Dels(16) + c.name + "{Enter}"), Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), 0u);
    const auto& s = w.t.p.store;
    EXPECT_EQ(s.AreaLabel[2], c.label);
    EXPECT_EQ(s.HeaderBuffer.Names[2].str(), c.label);
    EXPECT_EQ(s.HeaderBuffer.CustomAreaNames[2].str(), c.label);
    EXPECT_EQ(s.AreaNoun[2], c.noun);
    EXPECT_EQ(s.AreaPlural[2], c.noun);
    EXPECT_EQ(s.AreaArticleName[2], c.article);
    EXPECT_EQ(s.AreaLabel[1], s.DefaultAreaLabels[1]);

    const IdeaRecord header = FileRecord(w.t, 1);
    EXPECT_EQ(header.CustomAreaNames[2].str(), c.label);
    for (int k = 1; k <= kAreaCount; ++k) EXPECT_EQ(header.Names[k].str(), s.DefaultAreaLabels[k]) << k;
  }
}

TEST(RenameArea, ShowsThePromptOverTheTitleBar) {
  World w;
  EXPECT_EQ(w.Rename(5, ""), Ended::Waiting);  // waits in the entry
  // Block 5 has its title bar at column 29, row 14, so the prompt stands one row above it and
  // starts one column further left.
  EXPECT_EQ(w.t.Text(28, 13, 23), "Rename: Enter or Escape");
  EXPECT_NE(w.t.Attr(28, 13) & 0x80, 0);  // blinking
  EXPECT_EQ(w.t.Text(29, 14, 8), "People  ");
}

TEST(RenameArea, RefusedOrEmptyEntriesChangeNothing) {
  struct Case {
    int block;
    int choice;
    std::string keys;
    bool stops;
  } cases[] = {
      {1, 2, "{Enter}", false},  // a topic line of the block: the message, closed by Enter
      {7, 1, "{Enter}", false},  // not an area
      {10, 1, "{Enter}", false}, {3, 1, "{Esc}", false}, {3, 1, Dels(16) + "   {Enter}", false},
      {3, 1, "zz{Alt-X}", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.block) + " " + c.keys);
    World w;
    const std::string before = w.File();
    EXPECT_EQ(w.Rename(c.block, c.keys, c.choice), c.stops ? Ended::Stopped : Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), 0u);
    EXPECT_EQ(w.File(), before);
    for (int k = 1; k <= kAreaCount; ++k) EXPECT_EQ(w.t.p.store.AreaLabel[k], w.t.p.store.DefaultAreaLabels[k]);
    EXPECT_EQ(w.t.p.store.AreaArticleName[3], "Data or Materials");
  }
}

TEST(RenameArea, RefusalMessage) {
  World w;
  // No key is supplied, so the run ends while the message is still up.
  EXPECT_EQ(w.Rename(4, "", 3), Ended::Waiting);
  EXPECT_EQ(w.t.Text(26, 10, 29), "Must be on top bar of an     ");
}

TEST(RenameArea, TheScreensUseTheNewWording) {
  World w;
  EXPECT_EQ(w.Rename(1, Dels(16) + "widgets{Enter}"), Ended::Returned);
  w.b.Enter(1, 1);
  EXPECT_EQ(w.t.Run([](Program& p) { BrowseProgress(p, kWholeArea); }), Ended::Waiting);
  // Progress prints the noun with its capital, while the notes heading below prints the label as
  // typed.
  EXPECT_EQ(w.t.Text(1, 2, 23), "PROGRESS (Area Widgets)");
  EXPECT_EQ(w.t.Run([](Program& p) { BrowseNotes(p, kWholeArea); }), Ended::Waiting);
  EXPECT_EQ(w.t.Text(1, 4, 15), "AREA:   widgets");
}

TEST(RenameIdea, StoresANonEmptyEntry) {
  struct Case {
    std::string keys;
    std::string name;
  } cases[] = {
      {Dels(8) + "Big Plan{Enter}", "Big Plan"},
      {"{Esc}", "The Idea"},
      {Dels(8) + "  {Enter}", "The Idea"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    World w;
    const std::string before = w.File();
    w.t.Type(c.keys);
    EXPECT_EQ(w.t.Run([](Program& p) { RenameIdea(p); }), Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), 0u);
    EXPECT_EQ(w.t.Text(1, 2, 5), "Idea:");
    EXPECT_EQ(w.t.p.store.HeaderBuffer.Names[0].str(), c.name);
    EXPECT_EQ(FileRecord(w.t, 1).Names[0].str(), c.name);
    // Comparing the whole file also catches a needless write that changes something other than the
    // name.
    if (c.name == "The Idea") {
      EXPECT_EQ(w.File(), before);
    }
  }
}

TEST(RenameIdea, AltXStopsWithoutRenaming) {
  World w;
  const std::string before = w.File();
  // The Z makes the entry differ from the stored name, so saving it on the way out would show up
  // in the file.
  w.t.Type("Z{Alt-X}");
  EXPECT_EQ(w.t.Run([](Program& p) { RenameIdea(p); }), Ended::Stopped);
  EXPECT_EQ(w.t.keys.Left(), 0u);
  EXPECT_EQ(w.File(), before);
}

}  // namespace
}  // namespace q::test
