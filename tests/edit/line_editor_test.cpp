#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "edit/line_editor.h"
#include "frames.h"
#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/text_rules.h"
#include "store/idea_store.h"

namespace q {
namespace {

constexpr int kRow = 5;  // the row every line under test stands on, from column 1

// A line-editor run in caret notation: "ab|c" is the text "abc" with the cursor on "c".
struct Edit {
  test::TestProgram t;
  std::string text;
  LineResult result{.exit = static_cast<LineExit>(99)};  // not an exit the editor gives
  bool ranOut = false;  // the key script ran out with the editor still waiting

  void Start(const std::string& caret) {
    const size_t bar = caret.find('|');
    text = caret.substr(0, bar) + caret.substr(bar + 1);
    t.p.edit.StartColumn = static_cast<int>(bar) + 1;
  }
  void Run(const std::string& keys, int maximum = 255, bool boxed = false) {
    t.Type(keys);
    t.p.con.GotoXY(1, kRow);
    ranOut = t.Run([&](Program& p) { result = LineEditor(p, text, maximum, boxed); }) == test::Ended::Waiting;
  }
  // The text with the cursor marked, when the editor was left waiting for a key.
  std::string Caret(int startCol = 1) const {
    const size_t pos = static_cast<size_t>(t.p.con.CursorCol() - startCol);
    std::string s = text;
    if (s.size() < pos) s.resize(pos, ' ');
    return s.insert(pos, "|");
  }
};

struct CaretCase {
  const char* before;
  const char* keys;
  const char* after;
  // Rows that leave this out run in overwrite mode.
  bool insert = false;
};

TEST(LineEditor, EditingKeysInCaretNotation) {
  // In overwrite mode "X" on "b" gives "aXc", and in insert mode "aXbc". Backspace inside the text
  // blanks the character before the cursor and shifts nothing, while Del closes the gap.
  // Ctrl-Right on the last word goes to its end, and only a further one would leave the line. The
  // last row switches insert on for "X" and off for "Y", which then replaces "b".
  const CaretCase cases[] = {
      {"a|bc", "X", "aX|c"},
      {"abc|", "de", "abcde|"},
      {"a|bc", "X", "aX|bc", true},
      {"ab|cd", "{Bksp}", "a| cd"},  // leaves a blank, nothing shifts
      {"ab|c", "{Bksp}", "a|b"},     // on the last character
      {"abc|", "{Bksp}{Bksp}", "a|"},
      {"|abc", "{Bksp}", "|abc"},
      {"a|bc", "{Del}", "a|c"},
      {"ab|c", "{Left}", "a|bc"},
      {"a|bc", "{Right}{Right}", "abc|"},
      {"|one two  three", "{Ctrl-Right}", "one |two  three"},
      {"one |two  three", "{Ctrl-Right}", "one two  |three"},
      {"one two  th|ree", "{Ctrl-Right}", "one two  three|"},
      {"ab|c   ", "{Ctrl-Right}", "abc|   "},
      {"one two th|ree", "{Ctrl-Left}", "one two |three"},
      {"one |two", "{Ctrl-Left}", "|one two"},
      {"one two   |", "{Ctrl-Left}", "one two|   "},
      {"o|ne", "{Ctrl-Left}", "|one"},
      {"ab|cd", "{Alt-C}", "ab|"},
      {"|a", "{Alt-C}", "|"},
      {"a|bc", "{Ins}X{Ins}Y", "aXY|c"},
  };
  for (const CaretCase& c : cases) {
    Edit e;
    e.Start(c.before);
    e.t.p.edit.InsertMode = c.insert;
    // Keeps word wrap out of these cases.
    e.t.p.edit.NoWrap = true;
    e.Run(c.keys);
    // None of these keys may end the line. Stops the test at once, since the caret is only
    // meaningful while the editor waits.
    ASSERT_TRUE(e.ranOut) << c.before << " " << c.keys;
    EXPECT_EQ(e.Caret(), c.after) << c.before << " + " << c.keys;
    // The row on the screen has to agree with the text in memory, so a key that updates just one
    // of them fails here.
    EXPECT_EQ(e.t.Text(1, kRow, static_cast<int>(e.text.size())), e.text) << c.before << " + " << c.keys;
  }
}

// backspace = delete in the settings file: the character before the cursor goes, the rest closes up.
TEST(LineEditor, BackspaceThatDeletesClosesTheGap) {
  const CaretCase cases[] = {
      {"ab|cd", "{Bksp}", "a|cd"},
      {"ab|cd", "{Bksp}", "a|cd", true},
      {"ab|c", "{Bksp}", "a|c"},  // on the last character, it is still the one before that goes
      {"abc|", "{Bksp}{Bksp}", "a|"},
      {"|abc", "{Bksp}", "|abc"},
      {"one two|", "{Bksp}{Bksp}{Bksp}{Bksp}", "one|"},
  };
  const auto prepare = [](Edit& e, const CaretCase& c) {
    e.Start(c.before);
    e.t.p.edit.InsertMode = c.insert;
    e.t.p.edit.backspaceDeletes = true;
    e.t.p.edit.NoWrap = true;
  };
  for (const CaretCase& c : cases) {
    Edit e;
    prepare(e, c);
    e.Run(c.keys);
    ASSERT_TRUE(e.ranOut) << c.before << " " << c.keys;
    EXPECT_EQ(e.Caret(), c.after) << c.before << " + " << c.keys;
    // The line redrawn closed up, the cell it gave up blank.
    EXPECT_EQ(e.t.Text(1, kRow, static_cast<int>(e.text.size()) + 1), e.text + " ") << c.before << " + " << c.keys;
    // Ended by Enter, the result says whether a character went.
    Edit ended;
    prepare(ended, c);
    ended.Run(std::string(c.keys) + "{Enter}");
    ASSERT_FALSE(ended.ranOut) << c.before << " " << c.keys;
    EXPECT_EQ(ended.result.changed, std::string(c.before) != "|abc") << c.before;
  }
  // A full field keeps its cursor on the last cell: the character typed there goes first.
  for (const auto& [keys, after] : {std::pair{"abcdefg{Bksp}", "abcd|"}, {"abcdefg{Bksp}{Bksp}{Bksp}", "ab|"}}) {
    Edit full;
    full.t.p.edit.backspaceDeletes = true;
    full.Run(keys, 5, true);
    EXPECT_EQ(full.Caret(2), after) << keys;
    EXPECT_EQ(full.t.Text(1, kRow, 7), "[" + full.text + std::string(5 - full.text.size(), ' ') + "]") << keys;
  }
}

// The keys that move and cut within a whole entry: a boxed field, a reminder, a to-do item.
TEST(LineEditor, WholeEntryKeysInCaretNotation) {
  const CaretCase cases[] = {
      {"ab|cd", "{Home}", "|abcd"},       {"ab|cd", "{End}", "abcd|"},
      {"ab|cd", "{Ctrl-A}", "|abcd"},     {"ab|cd", "{Ctrl-E}", "abcd|"},
      {"ab|cd", "{Ctrl-U}", "|cd"},       {"|abcd", "{Ctrl-U}", "|abcd"},
      {"ab|cd", "{Ctrl-K}", "ab|"},       {"abcd|", "{Ctrl-K}", "abcd|"},
      {"one two|", "{Ctrl-W}", "one |"},  {"one two  |", "{Ctrl-W}", "one |"},
      {"one tw|o", "{Ctrl-W}", "one |o"}, {"one two|", "{Ctrl-W}{Ctrl-W}", "|"},
      {"|one", "{Ctrl-W}", "|one"},       {"ab|cd", "{Ctrl-K}{Home}X{End}Y", "XabY|", true},
  };
  enum Kind { Boxed, Reminder, ToDoItem };
  for (Kind kind : {Boxed, Reminder, ToDoItem}) {
    for (const CaretCase& c : cases) {
      Edit e;
      e.Start(c.before);
      e.t.p.edit.InsertMode = c.insert;
      e.t.p.edit.NoWrap = true;
      e.t.p.edit.ItemListSwitch = kind == ToDoItem;
      // A boxed field starts on its first character: Right brings the cursor to the caret.
      std::string keys = c.keys;
      for (int i = 1; kind == Boxed && i < e.t.p.edit.StartColumn; ++i) keys = "{Right}" + keys;
      e.Run(keys, kind == Boxed ? 40 : kind == Reminder ? 80 : 255, kind == Boxed);
      ASSERT_TRUE(e.ranOut) << kind << " " << c.before << " " << c.keys;
      const int startCol = kind == Boxed ? 2 : 1;  // after the bracket
      EXPECT_EQ(e.Caret(startCol), c.after) << kind << " " << c.before << " + " << c.keys;
      EXPECT_EQ(e.t.Text(startCol, kRow, 12), (e.text + std::string(12, ' ')).substr(0, 12))
          << kind << " " << c.before << " + " << c.keys;
    }
  }
  // Alt-Y and Alt-I come as 0 and the scan codes 21 and 23, the bytes of Ctrl-U and Ctrl-W: a boxed
  // field ignores them.
  Edit alt;
  alt.text = "abcd";
  alt.Run("{Right}{Right}{Alt-Y}{Alt-I}", 40, true);
  EXPECT_TRUE(alt.ranOut);
  EXPECT_EQ(alt.Caret(2), "ab|cd");
  // The lines of a longer text keep Home and End for the text and take no control keys.
  Edit line;
  line.Start("ab|cd");
  line.Run("{Ctrl-U}{Ctrl-K}{Ctrl-W}{Ctrl-A}{Ctrl-E}{End}", 160);
  EXPECT_EQ(line.text, "abcd");
  EXPECT_TRUE(line.result.GoTextEnd);
  EXPECT_FALSE(line.result.changed);
}

struct ExitCase {
  const char* before;
  const char* keys;
  // The maximum does more than limit the length: it also tells the editor what kind of line it
  // has. {Enter} goes to the next line at 255 but finishes at 240, and {Esc} finishes at 255 but
  // abandons at 160.
  int maximum;
  LineExit code;
  bool changed;
};

TEST(LineEditor, LineModeExitCodes) {
  const ExitCase cases[] = {
      {"ab|c", "{Enter}", 255, LineExit::NextLine, false},
      {"ab|c", "{Enter}", 240, LineExit::Finish, false},
      {"ab|c", "{Esc}", 255, LineExit::Finish, false},
      {"ab|c", "{Esc}", 160, LineExit::Abandon, false},
      {"ab|c", "{Up}", 255, LineExit::PreviousLine, false},
      {"ab|c", "{Down}", 80, LineExit::NextLine, false},
      {"abc|", "{Right}", 255, LineExit::NextLine, false},
      {"|abc", "{Left}", 255, LineExit::PreviousLineEnd, false},
      {"|abc", "{Ctrl-Left}", 255, LineExit::PreviousLastWord, false},
      {"ab|   ", "{Ctrl-Right}", 255, LineExit::NextLine, false},
      {"abc|", "{Del}", 255, LineExit::JoinNext, false},
      {"abc|   ", "{Del}", 255, LineExit::JoinNext, false},
      {"ab|c", "{Alt-N}", 255, LineExit::InsertLine, true},
      {"ab|c", "{Alt-Y}", 255, LineExit::DeleteLine, true},
      {"ab|c", "{F7}", 255, LineExit::TextOptions, false},
      {"ab|c", "{Alt-B}", 255, LineExit::TextOptions, false},
      {"ab|c", "{Alt-U}", 255, LineExit::Undo, true},
      {"ab|c", "{F5}", 255, LineExit::Completed, false},
      {"ab|c", "{Home}", 255, LineExit::None, false},
      {"ab|c", "{End}", 255, LineExit::None, false},
      {"ab|c", "{F7}{Enter}", 240, LineExit::Finish, false},
      {"|abc", "{Ctrl-Left}{Enter}", 80, LineExit::Finish, false},
  };
  for (const ExitCase& c : cases) {
    Edit e;
    e.Start(c.before);
    e.Run(c.keys, c.maximum);
    EXPECT_FALSE(e.ranOut) << c.before << " " << c.keys;
    EXPECT_EQ(e.result.exit, c.code) << c.before << " " << c.keys << " max " << c.maximum;
    EXPECT_EQ(e.result.changed, c.changed) << c.keys;
    EXPECT_EQ(e.t.keys.Left(), 0u) << c.keys;
  }
  Edit home;
  home.Start("ab|c");
  home.Run("{Home}");
  EXPECT_TRUE(home.result.GoTextStart);
  Edit del;
  del.Start("abc|  ");
  del.Run("{Del}");
  EXPECT_EQ(del.t.p.edit.StartColumn, 4);
  EXPECT_EQ(del.text, "abc  ");
}

TEST(LineEditor, AltXStopsAndABoxedFieldIsEmptied) {
  for (bool boxed : {false, true}) {
    Edit e;
    e.Start("|name");
    e.Run("{Alt-X}", 40, boxed);
    EXPECT_TRUE(e.result.stop);
    EXPECT_EQ(e.text, boxed ? "" : "name");
  }
}

TEST(LineEditor, BoxedFieldKeysAndBrackets) {
  struct Case {
    int width;
    const char* keys;
    LineExit code;
    const char* text;
  };
  const Case cases[] = {
      {20, "ab{Enter}", LineExit::Finish, "abme"},
      {20, "ab{Esc}", LineExit::Abandon, ""},
      {20, "{Up}{Down}{Home}{Alt-N}{Del}{Enter}", LineExit::Finish, "ame"},
  };
  for (const Case& c : cases) {
    Edit e;
    e.text = "name";
    e.Run(c.keys, c.width, true);
    EXPECT_EQ(e.result.exit, c.code) << c.keys;
    EXPECT_EQ(e.text, c.text) << c.keys;
  }
  // Brackets only where there is room for them.
  for (int width : {78, 79, 80}) {
    Edit e;
    e.text = "x";
    e.Run("", width, true);
    const bool brackets = width <= 78;
    EXPECT_EQ(e.t.Char(1, kRow), brackets ? '[' : 'x') << width;
    if (brackets) {
      EXPECT_EQ(e.t.Char(80, kRow), ']');
    }
    EXPECT_EQ(e.t.p.con.CursorCol(), brackets ? 2 : 1) << width;
  }
  Edit escKept;  // Escape while a reminder is edited keeps the text
  escKept.text = "keep";
  escKept.t.p.screen.req.RemindersRequested = true;
  escKept.Run("{Esc}", 20, true);
  EXPECT_EQ(escKept.text, "keep");
}

TEST(LineEditor, FullFieldInOverwriteKeepsReplacingTheLastCharacter) {
  Edit e;
  // "abcde" fills the field; the cursor then stays on the fifth place, where "f" and then "g"
  // replace what is there.
  e.Run("abcdefg", 5, true);
  EXPECT_EQ(e.text, "abcdg");
  EXPECT_EQ(e.Caret(2), "abcd|g");
  Edit b;
  // From the full field, Backspace removes the fifth character and puts the cursor on the fourth.
  b.Run("abcdefg{Bksp}", 5, true);
  EXPECT_EQ(b.Caret(2), "abc|d");
  EXPECT_EQ(b.t.Text(1, kRow, 7), "[abcd ]");
}

// A form of several characters is typed key by key: a field keeps to its width as typing does.
TEST(LineEditor, ANearestFormLongerThanOneCellKeepsToTheField) {
  const struct {
    const char* text;
    const char* pasted;
    bool insert;
    const char* after;
  } cases[] = {
      {"abcd", "\xe2\x80\xa6", false, "abcd."},  // …
      {"abcd", "\xe2\x80\xa6", true, "abcd."},
      {"abc", "\xe2\x82\xac", false, "abcER"},  // €
      {"ab", "\xe2\x82\xac", true, "abEUR"},
  };
  for (const auto& c : cases) {
    Edit e;
    e.text = c.text;
    e.t.p.edit.InsertMode = c.insert;
    for (size_t i = 0; c.text[i]; ++i) e.t.Type("{Right}");
    e.t.keys.Paste(c.pasted);
    e.Run("{Enter}", 5, true);
    EXPECT_EQ(e.text, c.after) << c.text << " " << c.pasted;
    EXPECT_EQ(e.t.Text(1, kRow, 7), std::string("[") + c.after + "]");
  }
}

constexpr const char* kEmoji = "\xf0\x9f\x98\x80";

// How many times the note on replaced characters came up.
int NotesShown(const test::FrameRecorder& rec) {
  int shown = 0;
  bool up = false;
  for (const Cells& f : rec.frames) {
    const bool now = test::FrameRecorder::Text(f, 26, 10, 25) == "Some characters cannot be";
    shown += now && !up;
    up = now;
  }
  return shown;
}

TEST(LineEditor, AReplacedCharacterIsToldOfOnceARunOfKeysIsOver) {
  struct Case {
    const char* name;
    std::function<void(test::TestProgram&)> keys;
    std::string text;
    int notes;
  };
  const Case cases[] = {
      // The note waits for the pasted keys; its Enter is the key typed after them.
      {"a paste",
       [](test::TestProgram& t) {
         t.keys.Paste(std::string("a") + kEmoji + "b" + kEmoji + "c");
         t.Type("{Enter}x{Enter}");
       },
       "a?b?cx", 1},
      {"two runs",
       [](test::TestProgram& t) {
         t.keys.Paste(kEmoji);
         t.Type("{Enter}");
         t.keys.Paste(kEmoji);
         t.Type("{Enter}y{Enter}");
       },
       "??y", 2},
      {"a typed ?",
       [](test::TestProgram& t) {
         t.keys.Paste("?");
         t.Type("?z{Enter}");
       },
       "??z", 0},
      // A paste arriving in pieces close together is one run.
      {"pieces",
       [](test::TestProgram& t) {
         t.keys.Paste(kEmoji);
         t.clock.onSleep = [&t] {
           t.clock.onSleep = nullptr;
           t.keys.Paste(std::string("b") + kEmoji);
           t.Type("{Enter}z{Enter}");
         };
       },
       "?b?z", 1},
  };
  for (const Case& c : cases) {
    Edit e;
    test::FrameRecorder rec;
    test::Record(e.t, rec);
    c.keys(e.t);
    e.Run("", 20, true);
    EXPECT_FALSE(e.ranOut) << c.name << "\n" << e.t.Screen();
    EXPECT_EQ(e.text, c.text) << c.name;
    EXPECT_EQ(NotesShown(rec), c.notes) << c.name;
  }
}

TEST(LineEditor, AFieldRunningPastTheBottomRightScrollsTheWindowUp) {
  test::TestProgram t;
  t.p.con.WriteAt(1, 25, "bottom");
  t.Type("abcdefg");
  std::string text;
  t.p.con.GotoXY(75, 25);
  t.Run([&](Program& p) { LineEditor(p, text, 10, true); });
  EXPECT_EQ(text, "abcdefg");
  EXPECT_EQ(t.Text(75, 24, 6), "[abcde");
  EXPECT_EQ(t.Text(1, 24, 6), "bottom");
  EXPECT_EQ(t.Text(1, 25, 3), "fg ");
  EXPECT_EQ(t.p.con.CursorCol(), 3);
  EXPECT_EQ(t.p.con.CursorRow(), 25);
}

TEST(LineEditor, InsertIndicatorAtTheTopRight) {
  Edit e;
  e.Start("|");
  e.Run("");
  EXPECT_EQ(e.t.Text(74, 1, 7), "ins off");
  e.t.Type("{Ins}");
  e.t.p.con.GotoXY(1, kRow);
  e.t.Run([&](Program& p) { e.result = LineEditor(p, e.text, 255, false); });
  EXPECT_EQ(e.t.Text(74, 1, 7), "ins on ");
  EXPECT_TRUE(e.t.p.edit.InsertMode);  // lasts beyond the call
}

TEST(LineEditor, F5AsksOutsideFreeTexts) {
  struct Case {
    int maximum;
    bool boxed;
    bool completionOff;
    const char* keys;
    LineExit code;
    const char* text;
  };
  const Case cases[] = {
      {240, false, false, "{F5}y", LineExit::Completed, ""},            // an answer: completing empties the line
      {240, false, false, "{F5}n{Enter}", LineExit::Finish, "answer"},
      {240, false, true, "{F5}{Enter}", LineExit::Finish, "answer"},  // completion off: nothing asked
      {255, false, true, "{F5}", LineExit::Completed, "answer"},         // a free text completes at once
      {80, false, false, "{F5}y", LineExit::Completed, "answer"},        // a reminder keeps its line
      {30, true, false, "{F5}Y", LineExit::Completed, ""},
  };
  for (const Case& c : cases) {
    Edit e;
    e.Start("answer|");
    e.t.p.edit.CompletionOffSwitch = c.completionOff;
    e.t.p.g.UnwindToMainMenu = false;
    e.Run(c.keys, c.maximum, c.boxed);
    EXPECT_FALSE(e.ranOut) << c.keys;
    EXPECT_EQ(e.result.exit, c.code) << c.maximum << c.keys;
    EXPECT_EQ(e.text, c.text) << c.maximum << c.keys;
  }
  Edit asked;
  asked.Start("answer|");
  asked.t.p.edit.CompletionOffSwitch = false;
  asked.Run("{F5}", 240);
  EXPECT_NE(asked.t.Screen().find("This section completed?"), std::string::npos);
}

TEST(LineEditor, F5UnderTheNotesSwitchOnlyExplains) {
  Edit shown;
  shown.Start("note|");
  shown.t.p.edit.NotesSwitch = true;
  shown.Run("{F5}");
  EXPECT_NE(shown.t.Screen().find("To close out Notes"), std::string::npos);

  Edit e;
  e.Start("note|");
  e.t.p.edit.NotesSwitch = true;
  e.Run("{F5}{Enter}x{Enter}");
  EXPECT_EQ(e.result.exit, LineExit::NextLine);
  EXPECT_EQ(e.text, "notex");
}

TEST(LineEditor, ItemListSwitchTurnsLineCommandsOff) {
  Edit e;
  e.Start("item|");
  e.t.p.edit.ItemListSwitch = true;
  e.Run("{Alt-U}{F7}{Alt-B}{Del}{Ctrl-Left}{Tab}");
  EXPECT_FALSE(e.ranOut);
  EXPECT_EQ(e.result.exit, LineExit::None);
  EXPECT_TRUE(e.result.ItemMarkRequested);
  EXPECT_EQ(e.text, "item");
}

// Word wrap: the line as it stays, the next line's text, the exit code and the column handed on.
struct WrapCase {
  const char* name;
  std::string before;  // caret notation
  std::string keys;
  bool insert;
  std::string next;  // NextLineText before
  std::string line, nextAfter;
  LineExit code;
  int startColumn;
};

TEST(LineEditor, WordWrapAtColumn79) {
  const std::string a70(70, 'a'), y78(78, 'y');
  const WrapCase cases[] = {
      {"last word moves on", a70 + " bbbbbbb|", "c", true, "next", a70, "bbbbbbbc next", LineExit::WrapOnward, 9},
      {"overwrite puts the word in front of the next line too", a70 + " bbbbbbb|", "c", false, "0123456789",
       a70, "bbbbbbbc 0123456789", LineExit::WrapOnward, 9},
      {"no blank at 42 or later: break at the cursor", std::string(30, 'x') + " " + std::string(47, 'y') + "|",
       "z", false, "", std::string(30, 'x') + " " + std::string(47, 'y') + "z", "", LineExit::WrapOnward, 1},
      {"insert in a blankless line keeps every character", std::string(49, 'y') + "|" + std::string(29, 'y'),
       "z", true, "n", std::string(49, 'y') + "z", std::string(29, 'y') + " n", LineExit::WrapOnward, 1},
      {"insert early: never before 42, cursor stays", std::string(9, 'y') + "|" + std::string(69, 'y'), "z",
       true, "", std::string(9, 'y') + "z" + std::string(31, 'y'), std::string(38, 'y'), LineExit::WrapStay, 11},
      {"full line pushes its last character into the carry",
       "|" + std::string(40, 'a') + " " + std::string(39, 'b'), "X", true, "next",
       "X" + std::string(40, 'a'), std::string(39, 'b') + " next", LineExit::WrapStay, 2},
      {"a character pushed off past blanks goes on with them",
       "|" + std::string(40, 'a') + " " + std::string(36, 'b') + "  y", "X", true, "next",
       "X" + std::string(40, 'a') + " " + std::string(36, 'b'), " y next", LineExit::WrapStay, 2},
  };
  for (const WrapCase& c : cases) {
    Edit e;
    e.Start(c.before);
    e.t.p.edit.InsertMode = c.insert;
    e.t.p.edit.NoWrap = false;
    e.t.p.edit.NextLineText = c.next;
    e.Run(c.keys);
    EXPECT_FALSE(e.ranOut) << c.name;
    EXPECT_EQ(e.text, c.line) << c.name;
    EXPECT_EQ(e.t.p.edit.NextLineText, c.nextAfter) << c.name;
    EXPECT_EQ(e.result.exit, c.code) << c.name;
    EXPECT_EQ(e.t.p.edit.StartColumn, c.startColumn) << c.name;
    EXPECT_EQ(TrimRight(e.t.Row(kRow)), c.line) << c.name;  // the carried part is gone from the row
  }
}

TEST(LineEditor, NoWrapOnTheLastLineFillsTo80) {
  Edit e;
  e.Start(std::string(70, 'a') + " bbbbbbb|");
  e.t.p.edit.NoWrap = true;
  // The text ends at column 78, so "c" goes to 79 and "d" to 80. With no next line to wrap to, "e"
  // and then "f" replace the character in column 80.
  e.Run("cdef");
  EXPECT_TRUE(e.ranOut);
  EXPECT_EQ(e.text, std::string(70, 'a') + " bbbbbbbcf");
  EXPECT_EQ(e.t.p.con.CursorCol(), 80);
}

TEST(LineEditor, ItemListWrapStaysOnTheLine) {
  Edit e;
  e.Start(std::string(70, 'a') + " bbbbbbb|");
  e.t.p.edit.ItemListSwitch = true;
  e.t.p.edit.NoWrap = false;
  e.Run("c");
  EXPECT_EQ(e.result.exit, LineExit::WrapStay);
  EXPECT_EQ(e.t.p.edit.StartColumn, 80);
}

// F1 lists, read from records the test writes and reads back like the topic sections do.
struct ListFixture : ::testing::Test {
  // Run replaces this object, so a reference returned by an earlier Run is no longer valid after
  // the next one, nor is one into its palette. Tests finish with one Edit before they ask for
  // another.
  std::unique_ptr<Edit> edit;

  // A fresh program with the records loaded and "typed|" being edited, with the keys run.
  Edit& Run(const std::string& keys, bool questions, int lastQuestion = 12) {
    edit = std::make_unique<Edit>();
    Edit& e = *edit;
    Program& p = e.t.p;
    test::IdeaBuilder idea(e.t, "Idea");
    idea.header.Names[2].set("Money");
    idea.AddArea(2, test::Topics({"Alpha", "Beta", "Gamma"}));
    // The menu shows Gamma, Alpha, Beta. Topic 2 in the calls below is still Beta, as topics are
    // numbered in the order they were added.
    idea.Order(2, {3, 1, 2});
    for (int i = 1; i <= lastQuestion; ++i) idea.Topic(2, 2).Questions[i].Text.set("Question number " + std::to_string(i));
    // Everything the lists show must be in the records by now, because this writes them to the
    // file and opens it.
    idea.Open();
    idea.Enter(2, 2);
    p.edit.QuestionListSwitch = questions;
    p.edit.TopicNamesSwitch = !questions;
    // Stands where a list will cover it, so a test can tell whether closing the list restores the
    // screen.
    p.con.WriteAt(1, 20, "underneath");
    e.Start("typed|");
    e.Run(keys);
    return e;
  }
};

TEST_F(ListFixture, QuestionListPagesByTen) {
  Edit& e = Run("{F1}", true);
  ExpectScreen(e.t, "tests/edit/question_list_first_page.txt");

  int printed = 0;
  Edit& more = Run("", true);
  more.t.p.hooks.PrintScreenLines = [&](Program&, bool&) { ++printed; };
  more.t.Type("{F1}{Alt-P} ");
  more.t.p.con.GotoXY(1, kRow);
  more.t.Run([&](Program& p) { more.result = LineEditor(p, more.text, 255, false); });
  EXPECT_EQ(printed, 1);  // the print dialog ran inside the key reader; the list read the key again
  ExpectScreen(more.t, "tests/edit/question_list_next_page.txt");

  Edit& escaped = Run("{F1}{Esc}!", true);  // Escape on the first page closes the list
  EXPECT_EQ(escaped.text, "typed!");
}

TEST_F(ListFixture, ShortQuestionListClosesOnAKeyAndRestoresTheScreen) {
  Edit& e = Run("{F1}", true, 3);
  EXPECT_EQ(TrimRight(e.t.Row(2)), "Press escape to exit...");
  EXPECT_EQ(TrimRight(e.t.Row(8)), "Question number 3");
  EXPECT_EQ(TrimRight(e.t.Row(10)), "");
  // The "x" closes the list and is used up by that, so only "!" reaches the line.
  Edit& closed = Run("{F1}x!", true, 3);
  EXPECT_EQ(closed.t.Text(1, 20, 10), "underneath");
  EXPECT_EQ(closed.text, "typed!");
}

TEST_F(ListFixture, AltXInAListStops) {
  for (bool questions : {true, false}) {
    Edit& e = Run("{F1}{Alt-X}", questions);
    EXPECT_FALSE(e.ranOut);
    EXPECT_TRUE(e.result.stop) << questions;
    EXPECT_EQ(e.text, "typed");  // a line of a text keeps its words for the caller to save

    Edit& boxed = Run("", questions);
    boxed.t.Type("{F1}{Alt-X}");
    boxed.t.p.con.GotoXY(1, kRow);
    boxed.t.Run([&](Program& p) { boxed.result = LineEditor(p, boxed.text, 20, true); });
    EXPECT_TRUE(boxed.result.stop);
    EXPECT_EQ(boxed.text, "");
  }
}

TEST_F(ListFixture, TopicNamesInMenuOrder) {
  Edit& e = Run("{F1}", false);
  ExpectScreen(e.t, "tests/edit/topic_name_list.txt");
  Edit& closed = Run("{F1}{Esc}{Enter}", false);
  EXPECT_EQ(closed.t.Char(24, 8), ' ');
  EXPECT_EQ(closed.result.exit, LineExit::NextLine);
  EXPECT_EQ(closed.text, "typed");
}

}  // namespace
}  // namespace q
