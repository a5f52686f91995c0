#include "content/area_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/palette.h"
#include "screen/text_rules.h"

namespace q {
namespace {

using test::FileByte;
using test::FileRecord;
using test::FileString;
using test::IdeaBuilder;
using test::RecordCount;
using test::Topics;
using test::Ended;
using test::TestProgram;
namespace off = test::off;

// A string rather than a character, because the expected screen lines are built by joining it to
// text.
const std::string kCheck(1, static_cast<char>(251));

// Runs area 1 from the main menu's choice of the block.
Ended RunArea(TestProgram& t, const std::string& script, EntryMode entryMode = EntryMode::Block) {
  t.Type(script);
  t.p.g.CurrentArea = 1;
  int working = 1;
  return t.Run([&](Program& p) { RunAreaMenu(p, entryMode, working); });
}

// One script takes area 1 from nothing to complete, and the file is then checked record by record.
// Two topics give 1 header + 1 area record + 2 topic records = 4.
TEST(AreaMenu, WholeAreaFromFirstEntryToCompleteIsWrittenRecordByRecord) {
  TestProgram t;
  IdeaBuilder idea(t);
  idea.Open();
  // Each stage must take exactly its own keys: one key too many or too few shifts the rest of the
  // script into the wrong stage. The final Escape leaves the area menu.
  const std::string script =
      "Area para{F5}"                            // area paragraph
      "Alpha{Enter}Beta{Enter}{F5}y"             // two topics, list fixed
      "{Enter}Topic para{F5}Why?{Enter}cost{Enter}{F5}y"  // topic 1: paragraph, one question
      "{Enter}Because{Enter}"                    // its answer ends the stage by itself
      "{Enter}Note one{F5}"                      // notes: topic 1 complete
      "{Down}{Enter}P2{F5}Q2{Enter}k2{Enter}{F5}y"
      "{Enter}A2{Enter}"
      "{Enter}N2{F5}"                            // last topic closed: area complete
      "{Esc}";
  EXPECT_EQ(RunArea(t, script), Ended::Returned) << t.Screen();
  // No keys left over shows that the menu did not return before the end of the script.
  EXPECT_EQ(t.keys.Left(), 0u);

  ASSERT_EQ(RecordCount(t), 4u);
  // header
  EXPECT_EQ(FileByte(t, 1, off::Counts + 1), 2);
  EXPECT_EQ(FileByte(t, 1, off::States + 1), AreaComplete);
  EXPECT_EQ(FileString(t, 1, off::Name(1)), "  Tasks           ");
  // area record
  EXPECT_EQ(FileByte(t, 2, off::Counts), 2);
  EXPECT_EQ(FileByte(t, 2, off::States + 1), TopicComplete);
  EXPECT_EQ(FileByte(t, 2, off::States + 2), TopicComplete);
  EXPECT_EQ(FileString(t, 2, off::Name(1)), "Alpha");
  EXPECT_EQ(FileString(t, 2, off::Name(2)), "Beta");
  EXPECT_EQ(FileString(t, 2, off::Paragraph(1)), "Area para");
  // All ten entries are set although the area has two topics. Entry i lies at DisplayOrder + i -
  // 1, while Counts and States are stored with their entry 0 and need no such shift.
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(FileByte(t, 2, off::DisplayOrder + i - 1), i);
  // topic records
  struct Expected {
    int record;
    std::string paragraph, question, keyword, answer, note;
  };
  for (const Expected& e : {Expected{3, "Topic para", "Why?", "cost", "Because", "Note one"},
                            Expected{4, "P2", "Q2", "k2", "A2", "N2"}}) {
    SCOPED_TRACE(e.record);
    EXPECT_EQ(FileString(t, e.record, off::Paragraph(1)), e.paragraph);
    // Questions and answers are stored padded to 80 characters, keywords and notes as typed.
    EXPECT_EQ(FileString(t, e.record, off::Question(1)), PadTo(e.question, 80));
    EXPECT_EQ(FileString(t, e.record, off::Keyword(1)), e.keyword);
    EXPECT_EQ(FileString(t, e.record, off::Question(2)), "");
    EXPECT_EQ(FileString(t, e.record, off::Answer(1)), PadTo(e.answer, 80));
    EXPECT_EQ(FileString(t, e.record, off::Note(1)), e.note);
    // Completion is recorded in the area record and the header; the topic record's own States[1]
    // still has the 1 that a fresh topic record gets.
    EXPECT_EQ(FileByte(t, e.record, off::States + 1), 1);
    EXPECT_EQ(FileByte(t, e.record, off::Counts), 0);
  }
  // the menu as last drawn: the complete area shows its note instead of the column heading
  EXPECT_EQ(t.Text(1, 7, 16), "Area Complete  " + kCheck);
}

TEST(AreaMenu, FirstEntryOfALaterAreaAppendsItsRecordBehindTheTopicsBeforeIt) {
  TestProgram t;
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha", TopicComplete}, {"Beta", TopicComplete}});
  idea.Open();
  t.Type("Second area{Esc}");
  t.p.g.CurrentArea = 2;
  EntryMode entry = EntryMode::Block;
  int working = 2;
  EXPECT_EQ(t.Run([&](Program& p) { RunAreaMenu(p, entry, working); }), Ended::Returned);
  ASSERT_EQ(RecordCount(t), 5u);
  EXPECT_EQ(t.p.store.AreaRecordNo, 5);
  EXPECT_EQ(FileString(t, 5, off::Paragraph(1)), "Second area");
  EXPECT_EQ(FileByte(t, 1, off::States + 2), WritingParagraph);
  EXPECT_EQ(FileString(t, 2, off::Name(1)), "Alpha");  // area 1 untouched
  EXPECT_TRUE(test::Shows(t, 1, 11, "Write a paragraph about your  Resources"));
}

// Escape in the paragraph keeps the words and the state, and the next entry goes on from there.
TEST(AreaMenu, AreaParagraphCanBeLeftAndResumed) {
  TestProgram t;
  IdeaBuilder idea(t);
  idea.Open();
  EXPECT_EQ(RunArea(t, "Half done{Esc}"), Ended::Returned);
  EXPECT_EQ(RecordCount(t), 2u);
  EXPECT_EQ(FileByte(t, 1, off::States + 1), WritingParagraph);
  EXPECT_EQ(FileString(t, 2, off::Paragraph(1)), "Half done");

  // With no keys to type, this run only draws the stage that the area resumes at.
  RunArea(t, "");
  EXPECT_EQ(t.Text(1, 11, 34), "Write a paragraph about your  Task");
  EXPECT_EQ(t.Text(1, 13, 9), "Half done");
  EXPECT_EQ(RecordCount(t), 2u);  // no second area record
}

// Three runs on one idea: the names are begun and left, shown again, then completed and fixed. The
// count in the header stays 0 until the list is fixed, while the area record already counts the
// names.
TEST(AreaMenu, TopicNamesCanBeLeftAndResumed) {
  TestProgram t;
  IdeaBuilder idea(t);
  idea.Open();
  // The second Enter is given on an empty name, which leaves the list without fixing it.
  EXPECT_EQ(RunArea(t, "Para{F5}Alpha{Enter}{Enter}"), Ended::Returned);
  EXPECT_EQ(FileByte(t, 1, off::States + 1), EnteringTopics);
  EXPECT_EQ(FileByte(t, 1, off::Counts + 1), 0);  // no topic records yet
  EXPECT_EQ(FileByte(t, 2, off::Counts), 1);
  EXPECT_EQ(FileString(t, 2, off::Name(1)), "Alpha");
  EXPECT_EQ(RecordCount(t), 2u);

  // Hidden beforehand, so that the check after the run can only pass if the menu shows the cursor
  // itself.
  t.con.SetCursorVisible(false);
  RunArea(t, "");
  EXPECT_TRUE(t.con.CursorVisible());  // the names are typed with the cursor shown
  EXPECT_EQ(t.Text(5, 4, 7), "- Alpha");
  EXPECT_EQ(t.Text(41, 8, 21), "Name of a Task topic?");
  EXPECT_EQ(t.Text(51, 6, 11), "Topic Names");

  // Alpha is still in the list, so adding Beta makes two topics and 1 + 1 + 2 = 4 records.
  RunArea(t, "Beta{Enter}{F5}y");
  EXPECT_EQ(FileByte(t, 1, off::States + 1), TopicsFixed);
  EXPECT_EQ(FileByte(t, 1, off::Counts + 1), 2);
  ASSERT_EQ(RecordCount(t), 4u);
  // Fixing the list creates the topic records, each with all ten states set to 1.
  for (int n : {3, 4})
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(FileByte(t, n, off::States + i), 1);
}

// The script has no F5 and no y, so the eighth name alone must fix the list. The file then has 1 +
// 1 + 8 = 10 records.
TEST(AreaMenu, EighthNameFixesTheListWithoutF5) {
  TestProgram t;
  IdeaBuilder idea(t);
  idea.Open();
  std::string script = "Para{F5}";
  for (int i = 1; i <= 8; ++i) script += "Topic" + std::to_string(i) + "{Enter}";
  EXPECT_EQ(RunArea(t, script + "{Esc}"), Ended::Returned);  // no ninth entry is asked for: Escape leaves the menu
  EXPECT_EQ(t.keys.Left(), 0u);
  EXPECT_EQ(FileByte(t, 1, off::Counts + 1), 8);
  EXPECT_EQ(FileByte(t, 1, off::States + 1), TopicsFixed);
  EXPECT_EQ(RecordCount(t), 10u);
}

TEST(AreaMenu, RefusalsAndFailures) {
  struct Case {
    const char* name;
    AreaState state;
    int names;    // topic names already entered
    int failAt;   // file operation to fail, 0 none
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"no topic named", EnteringTopics, 0, 0, "{F5}y", "Must have 1 topic"},
      {"topic records not written", EnteringTopics, 1, 4, "{F5}y", "Error accessing file"},
      {"topic records not synced", EnteringTopics, 1, 5, "{F5}y", "Error accessing file"},
      {"area record unreadable", TopicsFixed, 2, 2, "", "Error reading file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    IdeaBuilder idea(t);
    std::vector<std::string> names;
    for (int i = 1; i <= c.names; ++i) names.push_back("T" + std::to_string(i));
    idea.AddArea(1, Topics(names), c.state);
    idea.Open();
    if (c.failAt) t.fs->FailAt(c.failAt, io::kDiskFull);
    EXPECT_EQ(RunArea(t, c.script), Ended::Waiting);  // in the message box
    EXPECT_EQ(t.Text(27, 11, static_cast<int>(std::string(c.message).size())), c.message) << t.Screen();
    EXPECT_EQ(FileByte(t, 1, off::States + 1), c.state);  // nothing half-done on disk
  }
}

TEST(AreaMenu, ColumnsMarksAndPlacementFollowTheDisplayOrder) {
  TestProgram t;
  IdeaBuilder idea(t);
  IdeaRecord& area = idea.AddArea(1, {{"Alpha", TopicComplete}, {"Beta", AnswersPending}, {"Gamma"}});
  area.DisplayOrder[1] = 3;
  area.DisplayOrder[2] = 1;
  area.DisplayOrder[3] = 2;
  area.ReminderFlags[1] = 1;
  area.FileFlags[2] = 1;
  area.Paragraph[1].set("The area paragraph");
  idea.Open();
  RunArea(t, "");

  ExpectScreen(t, "tests/content/area_menu_in_display_order.txt");
}

// Checks one mark in each form: the Area Complete line of a finished area, and the first column's
// mark of an unfinished one. With one topic these are on rows 7 and 9.
TEST(AreaMenu, ProgressMarksShowOnAMonochromeDisplay) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    TestProgram t;
    t.con.SetMono(true);
    FillPalette(t.p, true);
    IdeaBuilder idea(t);
    idea.AddArea(1, {{"Alpha", complete ? TopicComplete : AnswersPending}});
    idea.Open();
    RunArea(t, "");
    const int col = complete ? 1 : 3, row = complete ? 7 : 9;
    const uint8_t a = t.Attr(col, row);
    // The low four bits are the text colour and bits 4 to 6 the background; equal values would
    // hide the mark.
    EXPECT_NE(a & 0x0F, (a >> 4) & 0x07) << "invisible at (" << col << "," << row << ")";
  }
}

// Exit stays on row 12 and the menu grows upwards: the topics and three further items put the
// first topic on row 10 - topics, so 3 topics start on row 7. The heading is two rows above that
// while it fits. With 7 topics that would be row 1, and row 2 is used; with 8 it goes below the
// last topic, on row 10.
TEST(AreaMenu, MenuPlacementForOneToEightTopics) {
  struct Case {
    int topics, firstRow, headingRow;
  };
  for (const Case& c : {Case{1, 9, 7}, Case{3, 7, 5}, Case{7, 3, 2}, Case{8, 2, 10}}) {
    SCOPED_TRACE(c.topics);
    TestProgram t;
    IdeaBuilder idea(t);
    std::vector<std::string> names;
    for (int i = 1; i <= c.topics; ++i) names.push_back("Topic" + std::to_string(i));
    idea.AddArea(1, Topics(names));
    idea.Open();
    RunArea(t, "");
    EXPECT_EQ(t.Text(30, c.firstRow, 26), PadTo(" Topic1", 26));
    EXPECT_EQ(t.Text(30, 12, 26), PadTo(" Exit (escape)", 26));
    EXPECT_EQ(t.Text(2, c.headingRow, 26), "Text  ????  Answers  Notes");
  }
}

// The first two cases differ only in the first draw, so that draw decides whether a line is made.
// The third has a good draw but a line already there, which must stay.
TEST(AreaMenu, PartingLineIsSetOnlyByAGoodDrawAndOnlyWhenEmpty) {
  struct Case {
    std::vector<int> draws;
    std::string before, after;
  };
  for (const Case& c : {Case{{3, 1, 0}, "", "Beta    Alpha"}, Case{{7, 1, 0}, "", ""},
                        Case{{3, 1, 0}, "Kept", "Kept"}}) {
    TestProgram t;
    IdeaBuilder idea(t);
    idea.AddArea(1, {{"Alpha"}, {"Beta"}});
    idea.Open();
    t.p.g.PartingLine = c.before;
    // Fixed draws make the result repeatable; 1 and 0 after a good first draw give Beta, then
    // Alpha.
    t.rng.values.assign(c.draws.begin(), c.draws.end());
    RunArea(t, "");
    EXPECT_EQ(t.p.g.PartingLine, c.after);
  }
}

// The second order puts 9 among the first two entries, which names no topic in an area of two.
// Both cases end as 1 to 10 in the file, not just on the screen, though no key is typed.
TEST(AreaMenu, UnsetOrImpossibleDisplayOrderIsRepairedOnEntry) {
  struct Case {
    const char* name;
    std::vector<uint8_t> order;  // positions 1..10
  };
  for (const Case& c : {Case{"never set", std::vector<uint8_t>(10, 0)},
                        Case{"names no topic of the area", {2, 9, 3, 4, 5, 6, 7, 8, 9, 10}}}) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    IdeaBuilder idea(t);
    IdeaRecord& area = idea.AddArea(1, {{"Alpha"}, {"Beta"}});
    // DisplayOrder counts from 1 and the list in the case from 0.
    for (int i = 1; i <= 10; ++i) area.DisplayOrder[i] = c.order[i - 1];
    idea.Open();
    RunArea(t, "");
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(FileByte(t, 2, off::DisplayOrder + i - 1), i);
    EXPECT_EQ(t.Text(30, 8, 6), " Alpha");
    EXPECT_EQ(t.Text(30, 9, 5), " Beta");
  }
}

// Both keys open the paragraph for editing. F5 must not end it, so the Escape after it does the
// leaving.
TEST(AreaMenu, F2AndAltEEditTheAreaParagraph) {
  for (const char* key : {"{F2}", "{Alt-E}"}) {
    SCOPED_TRACE(key);
    TestProgram t;
    IdeaBuilder idea(t);
    idea.AddArea(1, {{"Alpha"}});
    idea.Open();
    EXPECT_EQ(RunArea(t, std::string(key) + "New words{F5}{Esc}"), Ended::Returned);
    EXPECT_EQ(FileString(t, 2, off::Paragraph(1)), "New words");
    EXPECT_EQ(FileByte(t, 1, off::States + 1), TopicsFixed);  // F5 means nothing here
  }
}

TEST(AreaMenu, NotesAndProgressItemsBrowseTheWholeArea) {
  struct Case {
    int downs;
    int row;
    const char* text;
  };
  for (const Case& c : {Case{2, 8, "Notes for: Alpha"}, Case{3, 3, "Progress for Alpha"}}) {
    SCOPED_TRACE(c.text);
    TestProgram t;
    IdeaBuilder idea(t);
    idea.AddArea(1, {{"Alpha"}, {"Beta"}});
    idea.Open();
    std::string script;
    for (int i = 0; i < c.downs; ++i) script += "{Down}";
    uint8_t promptBack = 0xFF;  // the prompt colours the pages were shown in
    t.keys.onRanOut = [&] { promptBack = t.p.screen.pal.PalPromptBack; };
    RunArea(t, script + "{Enter}");
    EXPECT_EQ(t.Text(1, c.row, static_cast<int>(std::string(c.text).size())), c.text) << t.Screen();
    EXPECT_EQ(promptBack, t.p.screen.pal.PalBlack);
    EXPECT_EQ(t.p.screen.pal.PalPromptBack, t.p.screen.pal.PalBlue);  // put back as the run unwound
  }
}

// The progress editor leaves its 20 lines behind; the menus below show a 12-line paragraph from
// row 13 and must mark highlight words only on those rows, never on row 25 from line 13.
TEST(AreaMenu, HighlightWordsAreMarkedOnlyOnTheParagraphShown) {
  struct Case {
    const char* name;
    const char* keys;  // after the progress page was edited and left
  };
  // After three steps down the bar is on Progress, so three steps up bring it back to Alpha, whose
  // topic menu Enter opens.
  for (const Case& c : {Case{"area menu", ""}, Case{"topic menu", "{Up}{Up}{Up}{Enter}"}}) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    IdeaBuilder idea(t);
    IdeaRecord& area = idea.AddArea(1, {{"Alpha", TopicComplete}, {"Beta", TopicComplete}});
    area.Paragraph[1].set("a zebra");
    // The topic menu shows the topic's own paragraph, so the word has to be in both records.
    idea.Topic(1, 1).Paragraph[1].set("a zebra");
    idea.header.HighlightWords[1].set("zebra");
    idea.Open();
    std::string downs;
    for (int i = 0; i < 12; ++i) downs += "{Down}";
    RunArea(t, "{Down}{Down}{Down}{Enter}{F2}" + downs + "          zebra{Esc}{Esc}" + c.keys);
    ASSERT_EQ(t.Text(3, 13, 5), "zebra") << t.Screen();
    EXPECT_EQ(t.Attr(3, 13) & 0x0F, t.p.screen.pal.PalLightMagenta);  // the paragraph's word is marked
    // Ten blanks put the typed word in columns 11 to 15. Column 16 lies just behind it, so a
    // marked word would differ from it in colour.
    for (int col = 11; col <= 15; ++col) EXPECT_EQ(t.Attr(col, 25), t.Attr(16, 25)) << col;
  }
}

TEST(AreaMenu, TopicChangeOptionsOpenOnF10AndAltT) {
  for (const char* key : {"{F10}", "{Alt-T}"}) {
    SCOPED_TRACE(key);
    TestProgram t;
    IdeaBuilder idea(t);
    idea.AddArea(1, {{"Alpha"}, {"Beta"}});
    idea.Open();
    RunArea(t, key);
    ExpectScreen(t, "tests/content/topic_change_options.txt");
  }
  // Cancel puts the menu back as it was
  TestProgram t;
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha"}, {"Beta"}});
  idea.Open();
  EXPECT_EQ(RunArea(t, "{F10}{Esc}{Esc}"), Ended::Returned);
  EXPECT_EQ(t.Text(30, 8, 26), PadTo(" Alpha", 26));
  EXPECT_EQ(t.Text(30, 14, 20), std::string(20, ' '));
}

// Each case picks an option that cannot be carried out from where the bar stands or with that
// number of topics, and expects its message.
TEST(AreaMenu, TopicChangeRefusals) {
  struct Case {
    int topics;
    // The bar starts on the first topic and wraps upwards: one step reaches Exit, two Progress,
    // three Notes.
    const char* barMoves;  // in the area menu
    const char* option;    // moves in the pop-up
    const char* message;
  };
  const Case cases[] = {
      {2, "{Up}{Up}{Up}", "{Down}", "Bar not on topic"},          // sort on Notes
      {1, "", "{Down}", "Only one topic"},                       // sort
      {2, "{Up}", "{Down}{Down}", "Bar not on topic"},           // delete on Exit
      {1, "", "{Down}{Down}", "must leave one topic"},           // delete
      {8, "", "{Down}{Down}{Down}", "no room in list"},          // add
      {2, "{Up}{Up}", "{Down}{Down}{Down}{Down}", "Bar not on topic"},  // rename on Progress
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TestProgram t;
    IdeaBuilder idea(t);
    std::vector<std::string> names;
    for (int i = 1; i <= c.topics; ++i) names.push_back("T" + std::to_string(i));
    idea.AddArea(1, Topics(names));
    idea.Open();
    RunArea(t, std::string(c.barMoves) + "{F10}" + c.option + "{Enter}");
    EXPECT_EQ(t.Text(27, 11, static_cast<int>(std::string(c.message).size())), c.message) << t.Screen();
  }
}

TEST(AreaMenu, JumpOpensItsTopicSectionAndReturnsAfterIt) {
  TestProgram t;
  IdeaBuilder idea(t);
  IdeaRecord& area = idea.AddArea(1, {{"Alpha", TopicComplete}, {"Beta"}});
  area.DisplayOrder[1] = 2;
  area.DisplayOrder[2] = 1;
  idea.Topic(1, 1).Answers[1].set("The answer");
  idea.Topic(1, 1).Questions[1].Text.set("The question");
  idea.Topic(1, 1).Questions[1].Keyword.set("key");
  idea.Open();
  t.p.g.CurrentTopic = 2;  // menu position 2 holds record 1
  t.p.g.JumpInProgress = true;
  t.p.g.OpenSection = Section::Answers;
  RunArea(t, "", EntryMode::StraightToTopic);
  EXPECT_EQ(t.Text(1, 3, 12), "TOPIC: Alpha");
  EXPECT_EQ(t.Text(1, 4, 3), "key");
  EXPECT_EQ(t.Text(1, 5, 10), "The answer");

  // Escape leaves the answers, Escape the topic menu; the jump then returns to the main loop
  t.p.g.OpenSection = Section::Answers;
  t.Type("{Esc}{Esc}");
  EntryMode entry = EntryMode::StraightToTopic;
  int working = 1;
  EXPECT_EQ(t.Run([&](Program& p) { RunAreaMenu(p, entry, working); }), Ended::Returned);
  EXPECT_EQ(t.keys.Left(), 0u);
}

TEST(AreaMenu, JumpIntoAnOpenTopicRunsItsStageOnce) {
  TestProgram t;
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha", TopicComplete}, {"Beta"}});
  idea.Open();
  t.p.g.CurrentTopic = 2;
  t.p.g.JumpInProgress = true;
  EXPECT_EQ(RunArea(t, "Beta words{Esc}", EntryMode::StraightToTopic), Ended::Returned);
  EXPECT_EQ(FileString(t, 4, off::Paragraph(1)), "Beta words");
  EXPECT_EQ(t.keys.Left(), 0u);
}

}  // namespace
}  // namespace q
