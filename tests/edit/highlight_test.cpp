#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/highlight.h"
#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/key_reader.h"
#include "screen/palette.h"

namespace q {
namespace {

using test::Ended;
using test::TestProgram;

constexpr uint8_t kText = 0x1F;  // white on blue, as the rows are written
// Byte offset of the first word in record 1 of the file; the words follow each other at steps of
// 16 bytes.
constexpr size_t kWordsAt = 13244;

void SetWords(Program& p, const std::vector<std::string>& words) {
  for (int i = 1; i <= 50; ++i) p.store.HeaderBuffer.HighlightWords[i].clear();
  int slot = 0;
  for (const std::string& w : words) p.store.HeaderBuffer.HighlightWords[++slot].set(w);
}

// Writes lines[1..] on the rows from firstRow, white on blue, as a viewer would.
TextLines ShowLines(TestProgram& t, int firstRow, const std::vector<std::string>& text) {
  TextLines lines{};
  int i = 0;
  for (const std::string& line : text) {
    lines[++i] = line;
    for (int c = 1; c <= 80; ++c)
      t.con.Put(c, firstRow + i - 1,
                Cell{c <= static_cast<int>(line.size()) ? uint8_t(line[c - 1]) : uint8_t(' '), kText});
  }
  return lines;
}

// One letter per cell of the row: '.' for the text's own attribute, else the colour's hex digit.
std::string Colours(const TestProgram& t, int row, int len = 40) {
  // Shows just the foreground digit of a changed cell, so a wrong background doesn't appear here
  // and is checked apart.
  std::string s;
  for (int c = 1; c <= len; ++c) {
    uint8_t a = t.Attr(c, row);
    s += a == kText ? '.' : "0123456789ABCDEF"[a & 0x0F];
  }
  return s;
}

TEST(MarkHighlightWords, ColourTellsTheLength) {
  TestProgram t;
  // One word for each length from 3 to 9. Three letters give C, four and five D, six and seven E,
  // eight and nine A.
  SetWords(t.p, {"cat", "bird", "mouse", "horses", "giraffe", "aardvark", "dinosaurs"});
  TextLines lines = ShowLines(t, 3, {"a cat, a bird, a mouse", "horses and a giraffe", "aardvark or dinosaurs"});
  MarkHighlightWords(t.p, 3, lines, 3);
  EXPECT_EQ(Colours(t, 3), "..CCC....DDDD....DDDDD..................");
  EXPECT_EQ(Colours(t, 4), "EEEEEE.......EEEEEEE....................");
  EXPECT_EQ(Colours(t, 5), "AAAAAAAA....AAAAAAAAA...................");
  EXPECT_EQ(t.Attr(3, 3), 0x1C);  // on the row's own background
  EXPECT_EQ(t.Text(1, 3, 22), "a cat, a bird, a mouse");  // characters untouched
}

TEST(MarkHighlightWords, GrayscaleAndMonochrome) {
  TestProgram t;
  SetWords(t.p, {"cat", "dinosaurs"});
  TextLines lines = ShowLines(t, 3, {"cat dinosaurs"});
  // With grayscale on, the length no longer matters: both words get 7, still on the row's blue
  // background.
  t.p.g.GrayscaleOn = true;
  MarkHighlightWords(t.p, 3, lines, 1);
  EXPECT_EQ(Colours(t, 3, 14), "777.777777777.");
  EXPECT_EQ(t.Attr(1, 3), 0x17);

  TestProgram mono;
  FillPalette(mono.p, true);
  SetWords(mono.p, {"cat", "dinosaurs"});
  lines = ShowLines(mono, 3, {"cat dinosaurs"});
  MarkHighlightWords(mono.p, 3, lines, 1);
  // The first letter of "cat" and both ends of "dinosaurs", which covers columns 5 to 13. The
  // whole attribute is 9 here, so the row's background isn't kept as it is in colour.
  for (int c : {1, 5, 13}) EXPECT_EQ(mono.Attr(c, 3), 9) << c;
  EXPECT_EQ(mono.Attr(14, 3), kText);
}

TEST(MarkHighlightWords, FirstOccurrenceOnEachRowCaseBlindInsideWords) {
  TestProgram t;
  SetWords(t.p, {"cat"});
  // In the first row the second "CAT" stays plain, as one word is marked once in a row. In
  // "concatenate" the match begins at the fourth letter.
  TextLines lines = ShowLines(t, 1, {"cat and CAT", "the Cat", "concatenate"});
  MarkHighlightWords(t.p, 1, lines, 3);
  EXPECT_EQ(Colours(t, 1, 12), "CCC.........");
  EXPECT_EQ(Colours(t, 2, 8), "....CCC.");
  EXPECT_EQ(Colours(t, 3, 12), "...CCC......");
}

TEST(MarkHighlightWords, NothingMarkedWithoutWordsOrWhenOff) {
  TestProgram t;
  TextLines lines = ShowLines(t, 1, {"cat"});
  // Called with no words to empty all the slots, so the list is known to be empty whatever a new
  // program starts with.
  SetWords(t.p, {});
  MarkHighlightWords(t.p, 1, lines, 1);
  EXPECT_EQ(Colours(t, 1, 3), "...");
  SetWords(t.p, {"cat"});
  // The word is in the list and on the row by now, so only this switch can prevent the mark.
  t.p.g.NoHighlight = true;
  MarkHighlightWords(t.p, 1, lines, 1);
  EXPECT_EQ(Colours(t, 1, 3), "...");
}

TEST(MarkHighlightWords, RowLimits) {
  struct Case {
    const char* name;
    bool inScratchpad;
    int lineCount;
    const char* marked;  // rows 10..13, 'x' marked
  } cases[] = {
      {"every line given", false, 12, "xxxx"},
      {"inside the scratchpad down to row 11", true, 12, "xx.."},
      {"only the lines given", false, 10, "xx.."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    SetWords(t.p, {"cat"});
    std::vector<std::string> text(12, "cat");
    // Line n stands on row n + 1. Twelve lines reach row 13 and ten reach row 11, so the last case
    // ends at the same row as the scratchpad limit but for another reason.
    TextLines lines = ShowLines(t, 2, text);
    t.p.g.InScratchpad = c.inScratchpad;
    MarkHighlightWords(t.p, 2, lines, c.lineCount);
    std::string got;
    for (int row = 10; row <= 13; ++row) got += t.Attr(1, row) == kText ? '.' : 'x';
    EXPECT_EQ(got, c.marked);
  }
}

TEST(MarkHighlightRows, TextHeldElsewhere) {
  TestProgram t;
  SetWords(t.p, {"ink"});
  std::vector<std::string> text = {"ink", "pink", "ink"};
  ShowLines(t, 23, text);
  // Takes a plain array counted from 0, unlike the text lines counted from 1: text[0] belongs to
  // row 23. The third row holds the word too and stays plain because the count is 2.
  MarkHighlightRows(t.p, 23, text.data(), 2);
  EXPECT_EQ(Colours(t, 23, 4), "CCC.");
  EXPECT_EQ(Colours(t, 24, 4), ".CCC");
  EXPECT_EQ(Colours(t, 25, 4), "....");  // past the count
}

// The menu, on an idea file holding only its header.
struct WordMenu {
  explicit WordMenu(const std::vector<std::string>& words) {
    // The file is opened before the words are set, so they go into the header that the menu will
    // use. The file itself has none of them until the menu saves.
    test::IdeaBuilder(t).Open();
    SetWords(t.p, words);
  }
  Ended Run(const std::string& keys) {
    t.Type(keys);
    return t.Run([](Program& p) { HighlightWordsMenu(p); });
  }
  std::vector<std::string> Words() const {
    std::vector<std::string> w;
    for (int i = 1; i <= 50 && !t.p.store.HeaderBuffer.HighlightWords[i].empty(); ++i)
      w.push_back(t.p.store.HeaderBuffer.HighlightWords[i].str());
    return w;
  }
  std::vector<std::string> FileWords() const {
    std::vector<std::string> w;
    for (int i = 0; i < 50; ++i) {
      // A slot of 16 bytes is a length byte and room for 15 characters. Reading stops at the first
      // empty slot, just as for the list in memory.
      std::string s = test::FileString(t, 1, kWordsAt + 16 * i);
      if (s.empty()) break;
      w.push_back(s);
    }
    return w;
  }
  TestProgram t;
};

std::vector<std::string> Numbered(int n) {
  std::vector<std::string> w;
  for (int i = 1; i <= n; ++i) w.push_back("word" + std::to_string(i));
  return w;
}

TEST(HighlightWordsMenu, ShowsItsItemsAndTheGrayscaleSwitch) {
  WordMenu m({});
  EXPECT_EQ(m.Run(""), Ended::Waiting);  // the keys run out in the menu
  ExpectScreen(m.t, "tests/edit/highlight_words_menu.txt");

  WordMenu on({});
  on.t.p.g.GrayscaleOn = true;
  on.Run("");
  EXPECT_EQ(on.t.Text(50, 19, 14), "currently  ON ");
}

TEST(HighlightWordsMenu, AddAndDelete) {
  struct Case {
    const char* name;
    int before;          // words word1..wordN in the list
    const char* keys;
    std::vector<std::string> after;
  } cases[] = {
      {"add goes into the first empty slot", 2, "{Enter}  Ocean {Enter}", {"word1", "word2", "ocean"}},
      {"an entry of blanks adds nothing", 2, "{Enter}   {Enter}", {"word1", "word2"}},
      {"Escape in the field adds nothing", 2, "{Enter}sea{Esc}", {"word1", "word2"}},
      {"delete closes the gap", 4, "{Down}{Enter}WORD2{Enter}", {"word1", "word3", "word4"}},
      {"exit does nothing", 1, "{Up}{Enter}", {"word1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WordMenu m(Numbered(c.before));
    EXPECT_EQ(m.Run(c.keys), Ended::Returned) << m.t.Screen();
    EXPECT_EQ(m.Words(), c.after);
  }
}

// A stop signal adds the word being typed as Enter does, then stops; it deletes nothing, and a
// typed Alt-X adds nothing.
TEST(HighlightWordsMenu, AStopSignalKeepsTheWordBeingAdded) {
  struct Case {
    const char* keys;
    std::vector<std::string> after;
  } cases[] = {
      {"{Enter}sea{Signal}", {"word1", "sea"}},
      {"{Enter}sea{Alt-X}", {"word1"}},
      {"{Down}{Enter}word1{Signal}", {"word1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    WordMenu m(Numbered(1));
    m.t.Type(c.keys);
    // The menu hands back to the editor, whose next key read stops.
    EXPECT_EQ(m.t.Run([](Program& p) {
      HighlightWordsMenu(p);
      ReadKeyDirect(p);
    }),
              Ended::Stopped);
    EXPECT_EQ(m.Words(), c.after);
    if (c.after.size() > 1) {
      EXPECT_EQ(m.FileWords(), c.after);  // an added word is saved
    }
  }
}

TEST(HighlightWordsMenu, DeletingWordThreeOfTenKeepsTheOrderAndIsSaved) {
  WordMenu m(Numbered(10));
  EXPECT_EQ(m.Run("{Down}{Enter}word3{Enter}"), Ended::Returned);
  std::vector<std::string> expected = Numbered(10);
  expected.erase(expected.begin() + 2);
  EXPECT_EQ(m.Words(), expected);
  // The words were set in memory alone, so finding them in the file shows that the deletion wrote
  // the header.
  EXPECT_EQ(m.FileWords(), expected);
}

TEST(HighlightWordsMenu, AFullListOffersItsLastWordForDeletion) {
  WordMenu m(Numbered(50));
  // With all 50 slots in use the delete field already holds "word50", so the second {Enter}
  // accepts it without typing.
  EXPECT_EQ(m.Run("{Down}{Enter}{Enter}"), Ended::Returned);
  EXPECT_EQ(m.Words(), Numbered(49));
}

TEST(HighlightWordsMenu, Refusals) {
  struct Case {
    int before;
    const char* keys;
    std::string message;
  } cases[] = {{50, "{Enter}", "Too many words"}, {3, "{Down}{Enter}word9{Enter}", "word not in list"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    WordMenu m(Numbered(c.before));
    // Taken before the run, to show that a refused entry writes nothing at all.
    std::string file = m.t.FileBytes("idea.dat");
    EXPECT_EQ(m.Run(c.keys), Ended::Waiting);  // the keys run out in the message box
    EXPECT_EQ(m.t.Text(27, 11, static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(m.Words(), Numbered(c.before));
    EXPECT_EQ(m.t.FileBytes("idea.dat"), file);
  }
}

TEST(HighlightWordsMenu, ClearAllAsksFirst) {
  WordMenu no(Numbered(3));
  EXPECT_EQ(no.Run("{Down}{Down}{Enter}n"), Ended::Returned);
  EXPECT_EQ(no.Words(), Numbered(3));

  WordMenu yes(Numbered(3));
  EXPECT_EQ(yes.Run("{Down}{Down}{Enter}y"), Ended::Returned);
  EXPECT_TRUE(yes.Words().empty());
  // An emptied list must also reach the file, or the words would be back when the idea is next
  // opened.
  EXPECT_TRUE(yes.FileWords().empty());
}

TEST(HighlightWordsMenu, GrayscaleIsStoredInTheHeader) {
  WordMenu m({});
  EXPECT_EQ(m.Run("{Down}{Down}{Down}{Enter}"), Ended::Returned);
  EXPECT_TRUE(m.t.p.g.GrayscaleOn);
  EXPECT_EQ(test::FileByte(m.t, 1, 13160), 1);
  // A second run on the same program switches grayscale off again, so the item is a toggle and
  // both values are seen in the file.
  EXPECT_EQ(m.Run("{Down}{Down}{Down}{Enter}"), Ended::Returned);
  EXPECT_FALSE(m.t.p.g.GrayscaleOn);
  EXPECT_EQ(test::FileByte(m.t, 1, 13160), 0);
}

TEST(HighlightWordsMenu, AltXInTheFieldStops) {
  WordMenu m({});
  // The run ends as Stopped, and the four characters of "left" remain in the queue: neither the
  // field nor the menu reads on after Alt-X. The "ab" typed before it isn't added.
  EXPECT_EQ(m.Run("{Enter}ab{Alt-X}left"), Ended::Stopped);
  EXPECT_EQ(m.t.keys.Left(), 4u);
  EXPECT_TRUE(m.Words().empty());
}

}  // namespace
}  // namespace q
