#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "edit/block_ops.h"
#include "edit/clipboard.h"
#include "edit/text_match.h"
#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/text_rules.h"
#include "store/idea_store.h"

namespace q {
namespace {

using test::Ended;
using test::TestProgram;

// "a|b|c" <-> lines 1..n.
std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream ss(s);
  std::string item;
  while (std::getline(ss, item, '|')) out.push_back(item);
  // getline gives no item for the empty piece after a final bar, so it is added here. "a||" yields
  // "a" and "" from the loop and one more "" from this line: three lines, the last two blank.
  if (!s.empty() && s.back() == '|') out.push_back("");
  return out;
}

std::string Join(const TextLines& lines, int count) {
  std::string s;
  for (int i = 1; i <= count; ++i) s += (i > 1 ? "|" : "") + lines[i];
  return s;
}

constexpr int kTop = 5;          // the text stands on rows 5.., its prompt on row 4
constexpr uint8_t kNormal = 0x1F;  // white on blue
constexpr uint8_t kMark = 0x70;    // black on light grey

// One text on the screen from row 5, with the flags an operation leaves.
struct Block {
  // The member initialisers below run before this body, so the count set by SetText is not put
  // back to 0.
  explicit Block(const std::string& text = "") { SetText(text); }
  void SetText(const std::string& joined) {
    // Clears the lines left from a longer text before the new ones go in. The current line and the
    // flags stay as they were, so a test that uses SetText between two operations resets those
    // itself.
    lines = {};
    auto v = Split(joined);
    count = static_cast<int>(v.size());
    for (int i = 0; i < count; ++i) lines[i + 1] = v[i];
  }
  // Runs the operation with the keys; true when it ended by a stop (or ran out of keys).
  Ended Op(BlockOp op, const std::string& keys, uint8_t textColour = 15, uint8_t background = 1) {
    // The keys must be queued before the run starts, because a run ends as Waiting once it asks
    // for a key and none is left.
    t.Type(keys);
    return t.Run([&](Program& p) {
      // The text, the current line and both flags are this Block's own members, so a test reads
      // the results from them after the run.
      RunBlockOperation(p, op, textColour, background, 1, kTop, count, lines, current, changed, stop);
    });
  }
  std::string Text() const { return Join(lines, count); }
  // The clipboard's lines, read straight from its records.
  std::string Clipboard() const {
    // Reads the file's bytes and not the program's own reader, so an error shared by writing and
    // reading would still show. A record takes 81 bytes, one for the length and 80 for the
    // characters; a tail shorter than a record is left out.
    std::string bytes = t.FileBytes("54321.iii"), s;
    for (size_t at = 0; at + 81 <= bytes.size(); at += 81)
      s += (at ? "|" : "") + bytes.substr(at + 1, static_cast<unsigned char>(bytes[at]));
    return s;
  }
  // A failed ASSERT leaves only this helper, and the calling test then goes on with whatever
  // clipboard there is.
  void FillClipboard(const std::string& joined) { ASSERT_EQ(WriteClipboard(t.p, Split(joined)), ClipboardWrite::Ok); }
  TestProgram t;
  TextLines lines{};
  int count = 0;
  int current = 1;
  bool changed = false, stop = false;
};

// One run on the text "a|b|c|d|e" with "old" on the clipboard; current is the line, counted from
// 1, where marking begins.
struct MarkedCase {
  const char* name;
  BlockOp op;
  int current;
  const char* keys;
  const char* text;       // afterwards
  const char* clipboard;  // afterwards ("old" when untouched)
  bool changed, stop;
};

TEST(BlockOps, SortCopyCutByKeys) {
  const MarkedCase cases[] = {
      {"sort one line down twice", BlockOp::Sort, 2, "{Enter}{Down}{Down}{Enter}", "a|c|d|b|e", "old", true, false},
      {"sort a block up", BlockOp::Sort, 2, "{Down}{Enter}{Up}{Enter}", "b|c|a|d|e", "old", true, false},
      {"sort at the top: Up does nothing", BlockOp::Sort, 1, "{Enter}{Up}{Enter}", "a|b|c|d|e", "old", true, false},
      {"sort at the bottom: Down does nothing", BlockOp::Sort, 4, "{Down}{Enter}{Down}{Enter}", "a|b|c|d|e", "old",
       true, false},
      {"sort Escape discards the moves", BlockOp::Sort, 1, "{Enter}{Down}{Down}{Esc}", "a|b|c|d|e", "old", false,
       false},
      {"sort Alt-X keeps the moves and stops", BlockOp::Sort, 1, "{Enter}{Down}{Alt-X}", "b|a|c|d|e", "old", true,
       true},
      {"copy a block", BlockOp::Copy, 2, "{Down}{Enter}", "a|b|c|d|e", "b|c", true, false},
      {"marking Up never goes above the current line", BlockOp::Copy, 3, "{Up}{Up}{Down}{Down}{Up}{Enter}",
       "a|b|c|d|e", "c|d", true, false},
      {"marking Down stops at the last line", BlockOp::Copy, 4, "{Down}{Down}{Down}{Enter}", "a|b|c|d|e", "d|e",
       true, false},
      {"cut the first line", BlockOp::Cut, 1, "{Enter}", "b|c|d|e|", "a", true, false},
      {"Escape while marking changes nothing", BlockOp::Cut, 2, "{Down}{Esc}", "a|b|c|d|e", "old", false, false},
      {"Alt-X while marking cancels and stops", BlockOp::Cut, 2, "{Down}{Alt-X}", "a|b|c|d|e", "old", false, true},
      {"other keys are ignored", BlockOp::Copy, 1, "x{Left}{#9}{Enter}", "a|b|c|d|e", "a", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Block b("a|b|c|d|e");
    b.FillClipboard("old");
    b.current = c.current;
    // Alt-X also ends as Returned here: the operation reports it through the stop flag and returns
    // normally to its caller.
    EXPECT_EQ(b.Op(c.op, c.keys), Ended::Returned) << b.t.Screen();
    EXPECT_EQ(b.Text(), c.text);
    EXPECT_EQ(b.Clipboard(), c.clipboard);
    EXPECT_EQ(b.changed, c.changed);
    EXPECT_EQ(b.stop, c.stop);
    EXPECT_EQ(b.current, c.current);  // the cursor's line stays where the operation began
    // Nothing may be left in the queue; a key left over would mean that the operation ended
    // earlier than the script expects.
    EXPECT_EQ(b.t.keys.Left(), 0u);
  }
}

TEST(BlockOps, CutOfLinesThreeToFiveOfTen) {
  Block b("1|2|3|4|5|6|7|8|9|10");
  b.current = 3;
  EXPECT_EQ(b.Op(BlockOp::Cut, "{Down}{Down}{Enter}"), Ended::Returned);
  EXPECT_EQ(b.Text(), "1|2|6|7|8|9|10|||");
  EXPECT_EQ(b.Clipboard(), "3|4|5");
  // the text is written again, in its own colours
  EXPECT_EQ(b.t.Text(1, kTop + 2, 3), "6  ");
  EXPECT_EQ(b.t.Text(1, kTop + 9, 3), "   ");
  for (int row = kTop; row < kTop + 10; ++row) EXPECT_EQ(b.t.Attr(40, row), kNormal) << row;
}

TEST(BlockOps, ClipboardRecordsAreLengthAnd80Characters) {
  Block b("ab|" + std::string(100, 'x'));
  EXPECT_EQ(b.Op(BlockOp::Copy, "{Down}{Enter}"), Ended::Returned);
  std::string bytes = b.t.FileBytes("54321.iii");
  // Two records of 81 bytes each.
  ASSERT_EQ(bytes.size(), 162u);
  // The literal is split after \x02 because a hex escape takes in all hex digits that follow, and
  // both "a" and "b" are such digits. The 78 zero bytes fill the record up to its 80 characters.
  EXPECT_EQ(bytes.substr(0, 81), "\x02" "ab" + std::string(78, '\0'));
  EXPECT_EQ(bytes.substr(81, 81), "\x50" + std::string(80, 'x'));  // cut to 80
}

TEST(BlockOps, PromptAndMarkColoursWhileMarking) {
  Block b("a|b|c|d");
  b.current = 2;
  EXPECT_EQ(b.Op(BlockOp::Cut, "{Down}"), Ended::Waiting);  // the keys run out while marking
  ExpectScreen(b.t, "tests/edit/block_cut_marking.txt");

  Block grey("a|b");
  EXPECT_EQ(grey.Op(BlockOp::Sort, "", 0, 7), Ended::Waiting);
  ExpectScreen(grey.t, "tests/edit/block_sort_on_grey.txt");
}

TEST(BlockOps, RowAboveAndTextAttributeComeBack) {
  Block b("a|b|c");
  // The prompt takes the row above the text, so the operation has to save that row and put it back
  // at the end.
  b.t.con.WriteAt(1, kTop - 1, "the row above");
  // An attribute that neither the text nor the prompt uses, so that finding it afterwards proves
  // it was restored.
  b.t.con.SetTextAttr(0x4E);
  // Moves "a" below "b", which leaves "b" on row 5 and the moved line on row 6.
  EXPECT_EQ(b.Op(BlockOp::Sort, "{Enter}{Down}{Enter}"), Ended::Returned);
  EXPECT_EQ(b.t.Text(1, kTop - 1, 14), "the row above ");
  EXPECT_EQ(b.t.Text(1, kTop, 3), "b  ");
  EXPECT_EQ(b.t.Attr(1, kTop + 1), kNormal);  // the moved line is no longer marked
  EXPECT_EQ(b.t.con.TextAttr(), 0x4E);
  EXPECT_TRUE(b.t.con.CursorVisible());
}

TEST(BlockOps, ClipboardFailuresOfCopyAndCut) {
  // failAt counts the file calls made after it is set. The first and the second call of a Copy
  // lead to different messages, which is how the cases are told apart.
  struct Case {
    int failAt;
    std::string message;
  } cases[] = {{1, "Could'nt access clipbord"}, {2, "Couldn'nt access clipboard"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Block b("a|b");
    b.t.fs->FailAt(c.failAt);
    // The run stays Waiting in the message box, as no key is left to close it.
    EXPECT_EQ(b.Op(BlockOp::Copy, "{Down}{Enter}"), Ended::Waiting);
    EXPECT_TRUE(test::MessageShown(b.t, c.message));
  }
  // A Cut still takes the lines out; the page editor's undo brings them back.
  Block b("a|b|c");
  b.t.fs->FailAt(1);
  // The first {Enter} ends the marking and the second closes the message about the clipboard;
  // after that the cut goes on.
  EXPECT_EQ(b.Op(BlockOp::Cut, "{Enter}{Enter}"), Ended::Returned);
  EXPECT_EQ(b.Text(), "b|c|");
  EXPECT_TRUE(b.changed);
}

TEST(BlockOps, PasteGoesAfterTheLastNonBlankLine) {
  Block b("w1|w2|w3|w4||w6||||");
  b.FillClipboard("x|y");
  std::string before = b.t.FileBytes("54321.iii");
  EXPECT_EQ(b.Op(BlockOp::Paste, ""), Ended::Returned);
  EXPECT_EQ(b.Text(), "w1|w2|w3|w4||w6|x|y||");
  EXPECT_TRUE(b.changed);
  EXPECT_EQ(b.t.Text(1, kTop + 6, 2), "x ");
  EXPECT_EQ(b.t.Attr(1, kTop + 6), kNormal);
  EXPECT_EQ(b.t.FileBytes("54321.iii"), before);  // left as it was, for the next paste

  EXPECT_EQ(b.Op(BlockOp::Paste, ""), Ended::Returned);
  EXPECT_EQ(b.Text(), "w1|w2|w3|w4||w6|x|y|x|y");
}

TEST(BlockOps, PasteFillsOnlyUpToTheLastLine) {
  Block b("a|   |c|");
  b.FillClipboard("x|y|z");
  EXPECT_EQ(b.Op(BlockOp::Paste, ""), Ended::Returned);
  EXPECT_EQ(b.Text(), "a|   |c|x");
}

TEST(BlockOps, PasteFailuresLeaveTheText) {
  struct Case {
    const char* name;
    std::function<void(TestProgram&)> setUp;
    std::string message;
  } cases[] = {
      {"no clipboard file", [](TestProgram& t) { std::remove(t.Path("54321.iii").c_str()); },
       "couldn't access clipboard"},
      {"created empty", [](TestProgram& t) { CreateClipboard(t.p); }, "clipboard is empty"},
      {"read error", [](TestProgram& t) { t.fs->FailAt(3, io::kReadPastEnd); },  // open, size, read
       "couldn't access clipboard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Block b("a||");
    // The clipboard is filled first and then spoiled by setUp, so the calls made here don't use up
    // the count given to FailAt.
    b.FillClipboard("old");
    c.setUp(b.t);
    EXPECT_EQ(b.Op(BlockOp::Paste, ""), Ended::Waiting);
    EXPECT_TRUE(test::MessageShown(b.t, c.message));
    EXPECT_EQ(b.Text(), "a||");
    EXPECT_FALSE(b.changed);
  }
}

TEST(BlockOps, CopyInOneTextPasteInAnother) {
  Block b("alpha|beta|gamma");
  CreateClipboard(b.t.p);
  b.current = 2;
  EXPECT_EQ(b.Op(BlockOp::Copy, "{Down}{Enter}"), Ended::Returned);
  b.SetText("notes|||");
  b.changed = false;
  EXPECT_EQ(b.Op(BlockOp::Paste, ""), Ended::Returned);
  EXPECT_EQ(b.Text(), "notes|beta|gamma|");
  EXPECT_TRUE(b.changed);
}

TEST(BlockOps, HighlightWordRefusedWhenHighlightingIsOff) {
  Block b("a");
  b.t.p.g.NoHighlight = true;
  EXPECT_EQ(b.Op(BlockOp::HighlightWord, ""), Ended::Waiting);
  EXPECT_TRUE(test::MessageShown(b.t, "Not available this session"));
}

// --- Matches on Text

TEST(NameOccursInText, KeyIsTheNamesFirstFiveCharacters) {
  struct Case {
    const char* name;
    const char* text;
    bool found;
  } cases[] = {
      {"Budget", "we need a BUDGET now", true},
      {"Budget planning", "the budgeting", true},   // "budge" is enough
      {"Budget", "the bud|get", false},              // lines are joined with a blank
      {"New York", "off to new|york soon", true},     // a name broken across two lines
      {"  Ink  ", "the ink pot", true},               // the name is trimmed first
      {"Ink", "all|wrinkled", true},                  // inside a longer word, on the last line
      {"Cat", "the mat|that hat", false},             // the last line is searched with the same key
      {"Cat", "the mat|the cat", true},
      {"Cat", "cat", true},                           // a one-line text
      {"", "anything", false},
      {"   ", "   ", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.text);
    TextLines l{};
    auto v = Split(c.text);
    int at = 0;
    for (const std::string& line : v) l[++at] = line;
    EXPECT_EQ(NameOccursInText(c.name, l, static_cast<int>(v.size())), c.found);
  }
}

// Area 1 complete; area 2 under way, with a topic named as one of area 1's.
void TwoAreas(TestProgram& t) {
  test::IdeaBuilder idea(t);
  idea.AddArea(1, test::Topics({"Printing Press", "Budget", "Ink"}), AreaComplete);
  // The menu order of area 1 becomes Ink, Printing Press, Budget. The positions in the jump tests
  // count in this order and not in the order in which the topics were added.
  idea.Order(1, {3, 1, 2});
  idea.AddArea(2, test::Topics({"budget ", "Paper Supply"}), TopicsFixed);
  idea.Open();
}
const char* kTwoAreasText = "We need a budget for the|printing|press and more BUDGET talk|and paper";

TEST(MatchOnText, ListsEachTopicOnce) {
  Block b(kTwoAreasText);
  TwoAreas(b.t);
  b.t.con.WriteAt(1, 12, "the text");
  EXPECT_EQ(b.Op(BlockOp::Match, ""), Ended::Waiting);  // the keys run out in the list
  ExpectScreen(b.t, "tests/edit/match_on_text_list.txt");
}

TEST(MatchOnText, ChoosingATopicLeavesTheJump) {
  struct Case {
    const char* keys;
    int area, position;
  } cases[] = {{"{Enter}", 1, 2}, {"{Down}{Enter}", 1, 3}, {"{Up}{Up}{Enter}", 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    Block b(kTwoAreasText);
    TwoAreas(b.t);
    EXPECT_EQ(b.Op(BlockOp::Match, c.keys), Ended::Returned);
    const ProgramWide& g = b.t.p.g;
    EXPECT_TRUE(g.JumpPending);
    EXPECT_TRUE(g.UnwindToMainMenu);
    EXPECT_EQ(g.JumpTarget.choice, c.area);
    EXPECT_EQ(g.JumpTarget.topic, c.position);
    EXPECT_EQ(g.JumpTarget.section, Section::None);
    EXPECT_FALSE(b.changed);
    EXPECT_EQ(b.t.p.store.HeaderBuffer.Counts[1], 3);  // the program's buffers are not disturbed
  }
}

TEST(MatchOnText, ExitOrEscapeLeavesNoJump) {
  // The second script goes up from the first item to "exit" and chooses it, which must have the
  // same effect as Escape.
  for (const char* keys : {"{Esc}", "{Up}{Enter}"}) {
    SCOPED_TRACE(keys);
    Block b(kTwoAreasText);
    TwoAreas(b.t);
    EXPECT_EQ(b.Op(BlockOp::Match, keys), Ended::Returned);
    EXPECT_FALSE(b.t.p.g.JumpPending);
    EXPECT_FALSE(b.t.p.g.UnwindToMainMenu);
  }
}

TEST(MatchOnText, NineItemsUseTheWholeHeight) {
  std::vector<std::string> names;
  // Eight topics and "exit" make nine items, on rows 15 to 23. The text "topic" is enough to match
  // all of them, because it is the first five letters of each name.
  for (int i = 1; i <= 8; ++i) names.push_back("Topic" + std::to_string(i));
  Block b("topic");
  test::IdeaBuilder idea(b.t);
  idea.AddArea(1, test::Topics(names), AreaComplete);
  idea.Open();
  b.t.con.WriteAt(25, 1, "upper");
  EXPECT_EQ(b.Op(BlockOp::Match, ""), Ended::Waiting);
  EXPECT_EQ(b.t.Text(25, 1, 5), "     ");  // cleared from row 1
  EXPECT_EQ(b.t.Text(26, 13, 8), "    Matc");
  EXPECT_EQ(b.t.Text(30, 15, 6), "Topic1");
  EXPECT_EQ(b.t.Text(30, 23, 4), "exit");
}

TEST(MatchOnText, FailuresAndNoMatches) {
  struct Case {
    const char* name;
    std::function<void(TestProgram&)> setUp;
    std::string message;
  } cases[] = {
      {"flush fails", [](TestProgram& t) { t.fs->FailAt(1); }, "couldn't access file"},
      {"second handle fails", [](TestProgram& t) { t.fs->FailAt(3); }, "Couldn't access file"},
      {"area record missing",
       [](TestProgram& t) { t.WriteFile("idea.dat", t.FileBytes("idea.dat").substr(0, kRecordSize)); },
       "Couldn't access file"},
      {"nothing named", [](TestProgram&) {}, "no matches"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Block b("no such names");
    test::IdeaBuilder idea(b.t);
    idea.AddArea(1, {{"Zebra"}}, AreaComplete);
    idea.Open();
    // Set up only after the file is open, so that the failing call is counted from the start of
    // the operation.
    c.setUp(b.t);
    EXPECT_EQ(b.Op(BlockOp::Match, ""), Ended::Waiting);
    EXPECT_TRUE(test::MessageShown(b.t, c.message));
    EXPECT_FALSE(b.t.p.g.JumpPending);
  }
}

TEST(MatchOnText, StopsAfterTheFirstUnfinishedArea) {
  Block b("alpha beta");
  test::IdeaBuilder idea(b.t);
  // Both names are in the text, so only the state of area 1 can keep "Alpha" out. An unfinished
  // area is still searched itself; the search ends after it.
  idea.AddArea(1, {{"Beta"}}, TopicsFixed);
  idea.AddArea(2, {{"Alpha"}}, TopicsFixed);
  idea.Open();
  // With "Beta" and "exit" as the only items, one {Down} reaches "exit". The list is still on the
  // screen after the return, so its rows can be read.
  EXPECT_EQ(b.Op(BlockOp::Match, "{Down}{Enter}"), Ended::Returned);
  EXPECT_EQ(b.t.Text(30, 22, 4), "Beta");
  EXPECT_EQ(b.t.Text(30, 23, 4), "exit");  // "Alpha" of area 2 is not listed
  EXPECT_FALSE(b.t.p.g.JumpPending);
}

}  // namespace
}  // namespace q
