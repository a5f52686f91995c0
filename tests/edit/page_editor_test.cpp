#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/page_editor.h"
#include "harness.h"
#include "screen/text_rules.h"

namespace q {
namespace {

constexpr int kTop = 5;  // the row of line 1

using Lines = std::vector<std::string>;

// A page-editor run; the text afterwards reads in caret notation, the cursor marked on its line.
struct Page {
  test::TestProgram t;
  TextLines lines{};
  // The number of lines given to the editor, which may exceed the number of texts supplied.
  int count = 0;
  PageResult result;
  // True when the keys ran out with the editor still waiting, so result was not assigned.
  bool ranOut = false;

  explicit Page(const Lines& text, int lineCount = 0) {
    count = lineCount ? lineCount : static_cast<int>(text.size());
    int at = 0;
    for (const std::string& line : text) lines[++at] = line;
    t.p.g.PromptsOn = true;
  }
  Page& Run(const std::string& keys, int maximum = 255) {
    t.Type(keys);
    t.p.con.GotoXY(1, kTop);
    ranOut = t.Run([&](Program& p) { result = PageEditor(p, count, lines, maximum, 7, 0); }) == test::Ended::Waiting;
    return *this;
  }
  int CurrentLine() const { return t.p.con.CursorRow() - kTop + 1; }
  // The text as the screen shows it, trailing blanks dropped, the cursor marked with a "|".
  Lines Caret() const {
    Lines out;
    const int curLine = CurrentLine();
    for (int i = 1; i <= count; ++i) {
      std::string s = TrimRight(t.Row(kTop + i - 1));
      if (i == curLine) {
        const size_t col = static_cast<size_t>(t.p.con.CursorCol() - 1);
        if (s.size() < col) s.resize(col, ' ');
        s.insert(col, "|");
      }
      out.push_back(s);
    }
    return out;
  }
  Lines Text() const {
    Lines out;
    for (int i = 1; i <= count; ++i) out.push_back(lines[i]);
    return out;
  }
};

std::string Repeat(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += key;
  return s;
}

// The size of before is also the line count, so after needs as many entries: a join or a deletion
// leaves "" at the bottom.
struct PageCase {
  const char* name;
  Lines before;
  std::string keys;
  Lines after;
  bool insert = false;
};

TEST(PageEditor, MovingAndEditingAcrossLines) {
  // Joining at column 61 brings up "aaaa bbbb cccc", 14 characters, which makes 74. Adding " dddd"
  // would reach 79, one more than a line takes, so that word stays below.
  const std::string a60(60, 'a');
  const PageCase cases[] = {
      {"down and up", {"one", "two", "three"}, "{Down}{Down}{Up}", {"one", "|two", "three"}},
      {"Enter moves on in a free text", {"one", "two"}, "{Enter}x", {"one", "x|wo"}},
      {"Down stops on the last line", {"one", "two"}, "{Down}{Down}{Down}", {"one", "|two"}},
      {"Left at the start goes to the end above", {"one", "two"}, "{Down}{Left}", {"one|", "two"}},
      {"Right past the end goes below", {"ab", "cd"}, "{Right}{Right}{Right}", {"ab", "|cd"}},
      {"Ctrl-Left at the start goes above", {"one two", "x"}, "{Down}{Ctrl-Left}", {"one two|", "x"}},
      {"Ctrl-Left into a full line finds its last word", {std::string(70, 'a') + " bbbbbbbbb", "x"},
       "{Down}{Ctrl-Left}", {std::string(70, 'a') + " |bbbbbbbbb", "x"}},
      {"Home", {"one", "two", "three"}, "{Down}{Down}{Home}", {"|one", "two", "three"}},
      {"Del at the end joins the next line", {"abc", "def ghi", "z"}, "{Right}{Right}{Right}{Del}",
       {"abc|def ghi", "z", ""}},
      {"join takes the words that fit before 79",
       {a60, "aaaa bbbb cccc dddd eeee ffff gggg hhhh", "z"}, Repeat("{Right}", 60) + "{Del}",
       {a60 + "|aaaa bbbb cccc", "dddd eeee ffff gggg hhhh", "z"}},
      {"joining an empty line removes it", {"abc", "", "def"}, "{Right}{Right}{Right}{Del}", {"abc|", "def", ""}},
      {"blanks typed before Del are kept", {"abc", "def"}, "{Right}{Right}{Right}  {Del}", {"abc  |def", ""}},
      {"Alt-N opens an empty line", {"1", "2", "3"}, "{Down}{Alt-N}", {"1", "|", "2"}},
      {"Alt-Y deletes the line", {"1", "2", "3"}, "{Down}{Alt-Y}", {"1", "|3", ""}},
      {"Alt-U undoes every line and goes to line 1", {"one", "two"}, "X{Down}Y{Alt-U}", {"|one", "two"}},
  };
  for (const PageCase& c : cases) {
    Page pg(c.before);
    pg.t.p.edit.InsertMode = c.insert;
    pg.Run(c.keys);
    EXPECT_TRUE(pg.ranOut) << c.name;
    EXPECT_EQ(pg.Caret(), c.after) << c.name;
    for (int i = 1; i <= pg.count; ++i)  // the line being edited is stored when the editor leaves it
      if (i != pg.CurrentLine()) {
        // Trailing blanks cannot be told from empty screen cells, so both sides are trimmed.
        EXPECT_EQ(TrimRight(pg.lines[i]), TrimRight(pg.t.Row(kTop + i - 1))) << c.name << i;
      }
  }
}

// backspace = delete reaches every line of a text through the line editor.
TEST(PageEditor, BackspaceThatDeletesWorksOnEveryLine) {
  Page pg({"one", "twoX three"});
  pg.t.p.edit.backspaceDeletes = true;
  pg.Run("{Down}{Right}{Right}{Right}{Right}{Bksp}{Up}{Right}{Bksp}{Esc}");
  EXPECT_EQ(pg.Text(), (Lines{"ne", "two three"}));
  EXPECT_TRUE(pg.result.changed);
}

TEST(PageEditor, DelAtTheEndOfALineIsAChange) {
  struct Case {
    Lines before;
    std::string keys;
    Lines after;
    bool changed;
  };
  const Case cases[] = {
      {{"abc", "def"}, "{Right}{Right}{Right}{Del}{Esc}", {"abcdef", ""}, true},
      {{"abc", "", "def"}, "{Right}{Right}{Right}{Del}{Esc}", {"abc", "def", ""}, true},  // a line moved up
      {{"abc", "def"}, "{Down}{Right}{Right}{Right}{Del}{Esc}", {"abc", "def"}, false},  // nothing below
  };
  for (const Case& c : cases) {
    Page pg(c.before);
    pg.Run(c.keys);
    EXPECT_EQ(pg.Text(), c.after) << c.keys;
    EXPECT_EQ(pg.result.changed, c.changed) << c.before.size() << c.keys;
  }
}

TEST(PageEditor, AltNOnAFullTenLineTextLosesTheLastLine) {
  Lines text;
  for (int i = 1; i <= 10; ++i) text.push_back("line " + std::to_string(i));
  Page pg(text);
  pg.Run("{Down}{Down}{Alt-N}{Esc}");
  Lines want = {"line 1", "line 2", "", "line 3", "line 4", "line 5", "line 6", "line 7", "line 8", "line 9"};
  EXPECT_EQ(pg.Text(), want);
  // Opening a line counts as a change even though no character was typed.
  EXPECT_TRUE(pg.result.changed);
}

TEST(PageEditor, EndGoesPastTheLastFilledLine) {
  struct Case {
    int filled;
    int line;
  };
  // The target is the line after the last filled one, held within the 12 lines: 4 filled gives 5,
  // 12 filled stays at 12, and an empty text gives 1.
  for (const Case& c : {Case{4, 5}, Case{12, 12}, Case{0, 1}}) {
    Lines text;
    for (int i = 1; i <= c.filled; ++i) text.push_back("x");
    Page pg(text, 12);
    pg.Run("{End}");
    EXPECT_EQ(pg.t.p.con.CursorRow(), kTop + c.line - 1) << c.filled;
  }
}

// Typing at the end of a full line pushes the last word down, and on through the text.
TEST(PageEditor, WrapReflowsDownTheText) {
  const std::string line1 = std::string(70, 'a') + " bbbbbbb";  // 78
  std::string line2 = "xxxxx";
  for (int i = 0; i < 7; ++i) line2 += " yyyyyyyyy";  // 75, blanks at 6, 16, ..., 66
  struct Case {
    const char* name;
    Lines before;
    bool insert;
    Lines after;
  };
  const std::string moved = "bbbbbbbc " + line2;  // 84
  // In the third case no line is left below to take the overflow: "bbbbbbbc " takes 9 columns, 69
  // of the 78 z's fit after it, and nine are lost.
  const Case cases[] = {
      {"into a short next line", {line1, "next", "end"}, true,
       {std::string(70, 'a'), "bbbbbbbc| next", "end"}},
      {"on into the line after", {line1, line2, "end"}, true,
       {std::string(70, 'a'), "bbbbbbbc|" + TrimRight(moved.substr(8, 67)), "yyyyyyyyy end"}},
      {"the last line is cut at 78", {line1, std::string(78, 'z')}, true,
       {std::string(70, 'a'), "bbbbbbbc| " + std::string(69, 'z')}},
      {"overwrite keeps the next line's text", {line1, "ABCDEFGHIJ KLMNOP", "end"}, false,
       {std::string(70, 'a'), "bbbbbbbc| ABCDEFGHIJ KLMNOP", "end"}},
  };
  for (const Case& c : cases) {
    Page pg(c.before);
    pg.t.p.edit.InsertMode = c.insert;
    // After 78 steps the cursor is in column 79, just past the text, so "c" makes the line one too
    // long and its whole last word moves down.
    pg.Run(Repeat("{Right}", 78) + "c");
    EXPECT_EQ(pg.Caret(), c.after) << c.name;
    for (int i = 1; i <= pg.count; ++i)
      if (i != pg.CurrentLine()) {
        EXPECT_EQ(TrimRight(pg.lines[i]), TrimRight(pg.t.Row(kTop + i - 1))) << c.name << i;
      }
  }
}

TEST(PageEditor, ANearestFormWrapsWithItsWord) {
  Page pg({std::string(70, 'a') + " bbbbbbb", "next"});
  pg.t.p.edit.InsertMode = true;
  pg.t.Type(Repeat("{Right}", 78));
  pg.t.keys.Paste("\xe2\x82\xac");  // €
  pg.Run("");
  EXPECT_EQ(pg.Caret(), Lines({std::string(70, 'a'), "bbbbbbbEUR| next"}));
}

TEST(PageEditor, WrapWithTheCursorStayingReturnsToTheLine) {
  Page pg({std::string(78, 'y'), "next"});
  pg.t.p.edit.InsertMode = true;
  pg.Run(Repeat("{Right}", 9) + "z");
  EXPECT_EQ(pg.Caret(), Lines({std::string(9, 'y') + "z|" + std::string(31, 'y'), std::string(38, 'y') + " next"}));
}

// The maximum and the reminder switch decide what the ending keys do. Escape clears all lines of a
// question, including one already left with Down, but keeps a free text or a reminder. Of these
// keys only F5 reports completed.
TEST(PageEditor, HowEditingEnds) {
  struct Case {
    const char* name;
    int maximum;
    bool reminder;
    std::string keys;
    Lines after;
    bool completed;
  };
  const Case cases[] = {
      {"Escape ends a free text, text kept", 255, false, "X{Esc}", {"Xne", "two"}, false},
      {"F5 completes a free text", 255, false, "{F5}", {"one", "two"}, true},
      {"Enter ends a question", 160, false, "X{Enter}", {"Xne", "two"}, false},
      {"Escape empties a question", 160, false, "X{Down}{Esc}", {"", ""}, false},
      {"Escape keeps a reminder", 80, true, "X{Esc}", {"Xne", "two"}, false},
  };
  for (const Case& c : cases) {
    Page pg({"one", "two"});
    pg.t.p.screen.req.RemindersRequested = c.reminder;
    pg.Run(c.keys, c.maximum);
    EXPECT_FALSE(pg.ranOut) << c.name;
    EXPECT_EQ(pg.Text(), c.after) << c.name;
    EXPECT_EQ(pg.result.completed, c.completed) << c.name;
    EXPECT_EQ(pg.t.p.edit.StartColumn, 1) << c.name;
  }
  // Alt-X makes the editor return with stop set, so the run does not end waiting.
  Page stopped({"one"});
  stopped.Run("{Alt-X}");
  EXPECT_TRUE(stopped.result.stop);
  EXPECT_FALSE(stopped.ranOut);
}

// Texts of 10 or more lines own the row above them. With prompts off that row is still blanked and
// coloured, which is why the attributes are checked in all three cases.
TEST(PageEditor, PromptRowAboveLongTexts) {
  struct Case {
    int lines;
    bool scratchpad;
    bool prompts;
    const char* row;
  };
  const Case cases[] = {
      {12, false, true, "             ===   Block    Undo   ===   [Escape]"},
      {10, true, true, "Scratchpad   ===   Block    Undo   ===   [Escape]"},
      {12, false, false, ""},
  };
  for (const Case& c : cases) {
    Page pg({"x"}, c.lines);
    pg.t.p.g.InScratchpad = c.scratchpad;
    pg.t.p.g.PromptsOn = c.prompts;
    pg.t.p.con.WriteAt(1, kTop - 1, "old row");
    pg.Run("");
    EXPECT_EQ(TrimRight(pg.t.Row(kTop - 1)), c.row);
    // Columns 20 and 29 hold the first letters of Block and Undo, which stand out from the letters
    // after them, such as column 21.
    EXPECT_EQ(pg.t.Attr(20, kTop - 1), 0x0E);
    EXPECT_EQ(pg.t.Attr(29, kTop - 1), 0x0E);
    EXPECT_EQ(pg.t.Attr(21, kTop - 1), 0x0F);
  }
  for (int n : {1, 3, 9}) {  // questions, answers, reminders, short texts: the row is left alone
    Page pg({"x"}, n);
    pg.t.p.con.WriteAt(1, kTop - 1, "old row");
    pg.Run("");
    EXPECT_EQ(TrimRight(pg.t.Row(kTop - 1)), "old row") << n;
  }
}

TEST(PageEditor, HighlightWordsMarkedOnlyInTextsOfMoreThanFourLines) {
  for (int n : {5, 4}) {
    Page pg({"an idea here"}, n);
    pg.t.p.store.HeaderBuffer.HighlightWords[1].set("idea");
    pg.Run("");
    // Column 4 is the "i" of "idea" and column 1 belongs to an unmarked word, so comparing them
    // needs no fixed colour.
    const bool marked = pg.t.Attr(4, kTop) != pg.t.Attr(1, kTop);
    EXPECT_EQ(marked, n > 4) << n;
  }
}

TEST(PageEditor, TextOptionsMenu) {
  // The keys end with the menu open, which leaves it on the screen to be read.
  Page shown({"one", "two"});
  shown.Run("{Down}{F7}");
  EXPECT_EQ(shown.t.Text(30, 16, 31), "    Sort   Text                ");
  EXPECT_EQ(shown.t.Text(30, 22, 31), "    Cancel                     ");
  EXPECT_EQ(shown.t.Char(29, 15), 201);  // the menu's frame, over the title row

  Page cancelled({"one", "two"});
  // The "x" after Escape shows that typing resumes in the text, on the line where F7 was pressed.
  cancelled.Run("{Down}{F7}{Esc}x");
  EXPECT_EQ(cancelled.Caret(), Lines({"one", "x|wo"}));
  EXPECT_EQ(cancelled.t.Screen().find("Text Options"), std::string::npos);

  Page none({"one", "two"});
  none.t.p.g.NoHighlight = true;
  none.Run("{F7}" + Repeat("{Down}", 5) + "{Enter}");
  EXPECT_NE(none.t.Screen().find("Not available this session"), std::string::npos);

  Page copy({"one", "two"});
  // Sort is the first entry, so one Down reaches Copy Text, whose prompt then waits for a key.
  copy.Run("{F7}{Down}{Enter}");
  EXPECT_NE(copy.t.Screen().find("Copy Text: "), std::string::npos);

  Page question({"one", "two"});  // no Text Options outside free texts
  question.Run("{F7}", 240);
  EXPECT_EQ(question.t.Screen().find("Text Options"), std::string::npos);
}

}  // namespace
}  // namespace q
