#include <gtest/gtest.h>

#include <string>

#include "idea_file.h"
#include "lists/go_to_topic.h"
#include "lists/lists_fixture.h"
#include "lists/search_idea.h"
#include "shell/main_loop.h"
#include "shell/run.h"

namespace q::test {
namespace {

// An idea whose first area is finished (Wing, Tail); the second has an unfinished topic (Mast).
void BuildIdea(TestProgram& t) {
  IdeaBuilder b(t, "Kite");
  b.header.Paragraph[1].set("A kite that flies itself");
  b.header.Progress[2].set("the idea overview speaks of Cloth");
  IdeaRecord& area = b.AddArea(1, Topics({"Wing", "Tail"}, TopicComplete));
  area.Paragraph[1].set("tasks come first");
  area.Progress[1].set("overview of tasks: wind");
  IdeaRecord& wing = b.Topic(1, 1);
  wing.Paragraph[3].set("the wing is for flying");
  wing.Questions[1].Text.set("How wide?");
  // Capitals here and a small "spar" in the search, against "FLYING" typed for a small "flying",
  // test case-blindness in both directions.
  wing.Questions[2].Text.set("How long is the SPAR?");
  wing.Answers[1].set("one metre");
  wing.Notes[2].set("use glue, then more glue");
  wing.Progress[5].set("cut the spar today");
  IdeaRecord& tail = b.Topic(1, 2);
  tail.Answers[1].set("a long string of bows");
  // NotesPending leaves Mast unfinished: the search must pass over its paragraph, while the jump
  // by topic name must still find it.
  IdeaRecord& second = b.AddArea(2, Topics({"Mast"}, NotesPending));
  second.Paragraph[1].set("resources are sticks");
  b.Topic(2, 1).Paragraph[1].set("a draft of the mast");
  b.Open();
  t.WriteFile("q.dat", DataBytes());
  t.proc.dataFilePath = t.Path("q.dat");
  InstallHooks(t.p);
}

// The first row from row 3 on that holds the phrase (case-blind) and the column where it starts.
bool FindOnScreen(const TestProgram& t, const std::string& phrase, int& col, int& row) {
  // Rows 1 and 2 hold the heading and the key line, so a phrase there must not count. Columns
  // start at 1 and find at 0: a match at index 4 is column 5. On false, row has run on to 26 and
  // col is not set.
  for (row = 3; row <= 25; ++row) {
    const size_t at = LowerCaseText(t.Row(row)).find(LowerCaseText(phrase));
    if (at != std::string::npos) {
      col = static_cast<int>(at) + 1;
      return true;
    }
  }
  return false;
}

TEST(SearchIdea, FindsEachSectionCaseBlindAndJumpsToIt) {
  struct Case {
    const char* phrase;
    const char* section;  // keys in the sections menu
    const char* heading;  // row 1 of the first block found
    const char* opened;   // what the jump opens
  } cases[] = {
      {"FLYING", "{Down}", "Area: Tasks  Topic: Wing  -Paragraph-", "Topic: Wing"},
      {"spar", "{Down}{Down}", "Area: Tasks  Topic: Wing  -Questions-", "TOPIC: Wing"},
      {"String", "{Down}{Down}", "Area: Tasks  Topic: Tail  -Answers-", "TOPIC: Tail"},
      {"glue", "{Down}{Down}{Down}", "Area: Tasks  Topic: Wing  -Notes-", "Notes for: Wing"},
      {"spar today", "{Down}{Down}{Down}{Down}", "Area: Tasks  Topic: Wing  -Progress Notes-", "Progress for Wing"},
      {"wind", "{Up}{Up}", "Area: Tasks  -Overview-", "OVERVIEW FOR AREA: "},
      {"cloth", "{Up}{Up}", "Main Overview", "OVERVIEW FOR MAIN IDEA"},
      {"kite", "", "Main Idea", "About idea Kite"},
      {"sticks", "", "Area: Resources  -Paragraph-", "IDEA: Kite   Area: RESOURCES"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phrase);
    // For "spar" this becomes Alt-L, Enter, spar, Enter, Down, Down, Enter. Up goes round the top
    // of the sections menu: one press lands on Cancel, two on the overviews.
    const std::string keys = std::string("{Alt-L}{Enter}") + c.phrase + "{Enter}" + c.section + "{Enter}";
    TestProgram t;
    BuildIdea(t);
    t.Type(keys);
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
    EXPECT_EQ(TrimRight(t.Row(1)), c.heading) << t.Screen();
    EXPECT_EQ(TrimRight(t.Row(2)), "Enter= continue     Escape=cancel    F2=Jump To");
    // The phrase is marked white on the area menu's green, and only the phrase.
    int col = 0, row = 0;
    // An assertion that ends the test, because the attribute checks below need a col and row that
    // were really found.
    ASSERT_TRUE(FindOnScreen(t, c.phrase, col, row)) << t.Screen();
    const int length = static_cast<int>(std::string(c.phrase).size());
    // The cells on both sides must keep 0x70, so a mark that is shifted or one cell too long
    // fails.
    EXPECT_EQ(t.Attr(col - 1, row), 0x70);
    for (int i = 0; i < length; ++i) EXPECT_EQ(t.Attr(col + i, row), 0x2F) << i;
    EXPECT_EQ(t.Attr(col + length, row), 0x70);

    // The jump leaves the page just checked, so the same keys are played again in a second program
    // with F2 at the end.
    TestProgram jump;
    BuildIdea(jump);
    jump.Type(keys + "{F2}");
    EXPECT_EQ(jump.Run(InnerLoop), Ended::Waiting);
    EXPECT_NE(jump.Screen().find(c.opened), std::string::npos) << jump.Screen();
  }
}

TEST(SearchIdea, TheWalkGoesOnShowsAllAndEnds) {
  struct Case {
    const char* what;
    const char* keys;  // after the List menu's first item is chosen
    int row;
    const char* shown;
  } cases[] = {
      {"Enter goes on to the next block found", "glue{Enter}{Enter}{Enter}", 1, "Area: Tasks  Topic: Wing  -Notes-"},
      {"after the last block", "spar{Enter}{Down}{Down}{Enter}{Enter}", 11, "No more found"},
      {"nothing found", "zebra{Enter}{Enter}", 11, "No more found"},
      {"unfinished topics are not searched", "draft{Enter}{Enter}", 11, "No more found"},
      {"*all* shows every block unmarked", "*ALL*{Enter}{Enter}", 1, "Main Idea"},
      {"*all* goes on to the idea overview", "*all*{Enter}{Enter}{Enter}", 1, "Main Overview"},
      {"a question list says there are more", "wide{Enter}{Enter}", 5, "(more..."},
      {"Escape leaves the search for the List menu", "kite{Enter}{Enter}{Esc}", 2, "List Menu"},
      {"Cancel leaves it too", "kite{Enter}{Up}{Enter}", 2, "List Menu"},
  };
  // In the "spar" case the phrase is in a question and in a progress note, but Down twice picks
  // the questions section, so one Enter after the first find ends the walk.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    BuildIdea(t);
    t.Type(std::string("{Alt-L}{Enter}") + c.keys);
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
    EXPECT_NE(t.Row(c.row).find(c.shown), std::string::npos) << t.Screen();
    // The test is on the case's description, not on the phrase typed, so it also covers the case
    // that types *ALL* in capitals. Row 3, the first row of text, must hold no marked cell.
    if (std::string(c.what).starts_with("*all*")) {
      for (int col = 1; col <= 80; ++col) ASSERT_NE(t.Attr(col, 3), 0x2F) << col;
    }
  }
}

// The idea file moved or deleted while the program runs: both walks say so instead of ending quietly.
TEST(SearchIdea, AnIdeaFileGoneSaysSo) {
  for (const char* keys : {"{Alt-L}{Enter}kite{Enter}{Enter}", "{Alt-L}{Down}{Down}{Enter}{Enter}"}) {
    SCOPED_TRACE(keys);
    TestProgram t;
    BuildIdea(t);
    ASSERT_EQ(t.p.fs.Erase(t.p.store.DataFileName), 0);
    t.Type(keys);
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
    EXPECT_TRUE(MessageShown(t, "Couldn't access file")) << t.Screen();
  }
}

TEST(GoToTopic, TheWholeNameOrAPickJumpsToTheTopic) {
  struct Case {
    const char* typed;  // then Enter
    const char* then;
    const char* shown;
    int col, row;
  } cases[] = {
      {"  tAIL ", "", "Topic: Tail", 30, 3},
      {"tai", "", "no matches", 27, 11},
      {"mast", "", "Make NOTES about Mast", 1, 11},  // unfinished topics are found too
      // Enter alone lists every topic, the bar on the first; Up goes round to the last.
      {"", "", "  Tasks               Wing", 1, 3},
      {"", "{Down}{Enter}", "Topic: Tail", 30, 3},
      {"", "{Up}{Enter}", "Make NOTES about Mast", 1, 11},
      {"", "{Esc}", "List Menu", 31, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TestProgram t;
    BuildIdea(t);
    // Down twice picks the List menu's third item. The name is matched whole, without regard to
    // case or outer blanks: "  tAIL " finds Tail, "tai" finds nothing.
    t.Type(std::string("{Alt-L}{Down}{Down}{Enter}") + c.typed + "{Enter}" + c.then);
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
    EXPECT_TRUE(Shows(t, c.col, c.row, c.shown));
    // With the bar on row 3, row 4 must show the next topic in the plain colour.
    if (std::string(c.shown).starts_with("  Tasks")) {
      EXPECT_EQ(t.Attr(1, 3), 0x70);  // under the bar
      EXPECT_EQ(t.Text(1, 4, 26), "  Tasks               Tail");
      EXPECT_EQ(t.Attr(1, 4), 0x0F);
    }
  }
}

}  // namespace
}  // namespace q::test
