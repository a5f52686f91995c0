#include "viewers/viewed_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness.h"
#include "platform/files.h"

namespace q::test {
namespace {

// A text written to a file of the test's folder and opened for the viewer.
struct Viewed {
  Viewed(TestProgram& t, const std::string& bytes) {
    t.WriteFile("viewed.txt", bytes);
    EXPECT_EQ(t.fs->Open(t.Path("viewed.txt"), OpenMode::ReadOnly, file), io::kOk);
    text = std::make_unique<ViewedText>(*file, static_cast<int64_t>(bytes.size()));
  }
  // Every row from the start.
  std::vector<std::string> AllRows() {
    std::vector<std::string> all;
    std::string cells;
    for (int64_t pos = 0; pos < text->End(); all.push_back(cells)) pos = text->Row(pos, cells);
    return all;
  }
  // Where each page begins, paging on from the start.
  std::vector<int64_t> PageStarts() {
    std::vector<int64_t> starts;
    ViewedPage page;
    for (int64_t top = 0; top < text->End(); top = text->Page(top, page)) starts.push_back(top);
    return starts;
  }
  std::unique_ptr<File> file;
  std::unique_ptr<ViewedText> text;
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(ViewedText, RowsKeepEveryCharacterOfALine) {
  const std::string x(80, 'x');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> rows;
  } cases[] = {
      {"UTF-8", "caf\xc3\xa9 \xe2\x82\xac\n", {"caf\x82 ?"}},   // é is in the code page, € is not
      {"code page 437", "caf\x82\r\nend", {"caf\x82", "end"}},  // not UTF-8: kept as it is
      {"tabs", "a\tb\n\tc", {"a       b", "        c"}},
      {"CR LF, CR and LF end lines", "\n\r\n\r\rb", {"", "", "", "", "b"}},
      {"empty file", "", {}},
      {"a long line goes on below", x + "yyyyy\n", {x, "yyyyy"}},
      {"a full row takes its line end", x + "\r\nnext", {x, "next"}},
      {"two full rows", x + x, {x, x}},
      {"a tab at column 72 goes to 73", x.substr(9) + "\tT", {x.substr(9) + " T"}},
      {"a tab at column 73 fills the row", x.substr(8) + "\tT", {x.substr(8) + "        ", "T"}},
      {"UTF-8 characters take one column each", Repeat("\xc3\xa9", 81), {std::string(80, '\x82'), "\x82"}},
      {"an end-of-file mark at the end is dropped", "a\x1a", {"a"}},
      {"one inside is a character",
       "a\x1a"
       "b",
       {"a\x1a"
        "b"}},
  };
  for (const Case& c : cases) {
    TestProgram t;
    Viewed v(t, c.bytes);
    EXPECT_EQ(v.AllRows(), c.rows) << c.what;
  }
}

TEST(ViewedText, TheFirstPieceTellsWhatTheFileIs) {
  struct Case {
    std::string head;
    bool whole;
    TextKind kind;
  } cases[] = {
      {std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0",
                   10),
       true, TextKind::NotText},
      {std::string(100, '\x01'), true, TextKind::NotText},
      {"plain\x01 text with a stray control byte or two", true, TextKind::Utf8},
      {"caf\x82", true, TextKind::CodePage},
      {"caf\xc3", true, TextKind::CodePage},  // the file ends inside a character
      {"caf\xc3", false, TextKind::Utf8},     // the character goes on past the piece
  };
  for (const Case& c : cases) EXPECT_EQ(KindOfText(c.head, c.whole), c.kind) << c.head;

  // A NUL byte past the first piece is a character of a text file; a stray byte of a UTF-8 file
  // shows as its code page glyph.
  TestProgram t;
  const std::string bytes = "\xc3\xa9\n" + std::string(ViewedText::kPiece, 'a') + std::string("\n\0\xff\n", 4);
  Viewed v(t, bytes);
  ASSERT_EQ(v.text->Kind(), TextKind::Utf8);
  std::string cells;
  v.text->Row(static_cast<int64_t>(bytes.size()) - 3, cells);
  EXPECT_EQ(cells, std::string("\0\xff", 2));
}

// Lines of every length up to a few rows, tabs and UTF-8 among them, over many pieces.
std::string MixedLines() {
  std::string s;
  for (int i = 0; s.size() < 3 * ViewedText::kPiece; ++i) {
    s += std::string(static_cast<size_t>(i * 7 % 300), static_cast<char>('a' + i % 26));
    if (i % 5 == 0) s += "\t\xc3\xa9";
    s += i % 3 == 0 ? "\r\n" : "\n";
  }
  return s;
}

TEST(ViewedText, PagesLaidOutBackBeginWherePagingOnFoundThem) {
  TestProgram t;
  Viewed v(t, MixedLines());
  const std::vector<int64_t> starts = v.PageStarts();
  const std::vector<std::string> rows = v.AllRows();
  ASSERT_GT(starts.size(), 100u);
  for (size_t k = 1; k < starts.size(); ++k)
    ASSERT_EQ(v.text->RowsBefore(starts[k], kPageRows), starts[k - 1]) << "page " << k + 1;
  EXPECT_EQ(v.text->RowsBefore(starts[3], 3 * kPageRows + 5), 0);

  // The last page is the last 22 rows, however the pages before it fell.
  ViewedPage last;
  EXPECT_EQ(v.text->Page(v.text->RowsBefore(v.text->End(), kPageRows), last), v.text->End());
  EXPECT_EQ(std::vector<std::string>(last.begin(), last.end()),
            std::vector<std::string>(rows.end() - kPageRows, rows.end()));
  EXPECT_EQ(v.text->Result(), io::kOk);
}

// Such a line is taken up where the walk back stopped: its rows there may fall apart from those
// paging on finds, but the last page still ends the text.
TEST(ViewedText, TheLastPageOfALineLongerThanTheWalkBackEndsTheText) {
  TestProgram t;
  Viewed v(t, "first\n" + std::string(1 << 20, 'x'));
  ViewedPage last;
  EXPECT_EQ(v.text->Page(v.text->RowsBefore(v.text->End(), kPageRows), last), v.text->End());
  for (int i = 0; i + 1 < kPageRows; ++i) EXPECT_EQ(last[static_cast<size_t>(i)], std::string(80, 'x'));
  EXPECT_FALSE(last.back().empty());
  EXPECT_EQ(v.text->Result(), io::kOk);
}

}  // namespace
}  // namespace q::test
