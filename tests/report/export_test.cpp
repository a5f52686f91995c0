// The exported idea read back by real parsers: cmark for Markdown, the HTML parser of Python.
#include "report/export.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "file_bytes.h"
#include "forwarding_fs.h"
#include "harness.h"
#include "idea_file.h"
#include "platform/cp437.h"
#include "scratch_dir.h"
#include "screen/text_rules.h"
#include "store/idea_store.h"

namespace q {
namespace {

// A small idea: a renamed first area with two topics shown in swapped order, a second area
// still taking topic names, and in every text the user can write characters that mean
// something to Markdown and HTML ("<", "&", "*", "_" and a leading "#").
IdeaRecords SmallIdea() {
  test::TestProgram t;
  test::IdeaBuilder idea(t, "#Caf\x82 <plan> & *more*_");
  IdeaRecord& h = idea.header;
  h.FileName.set("#/home/me/<idea> & *a*_b.txt");
  h.HighlightWords[1].set("#ca_f<&*>");
  h.HighlightWords[2].set("chalk");
  h.Paragraph[1].set("#A corner caf\x82 <garden> & *sun*_,");
  h.Paragraph[2].set("#open from 7 until 3.");
  h.Progress[1].set("# not a heading <&> *_*");
  h.Questions[1].Text.set("#Call the bank <&> *_*");
  h.Questions[1].Keyword.set("done");
  h.Questions[2].Text.set("1. not a list");
  h.Notes[1].set("#scratch [link](x) <&> *_*");
  h.CustomAreaNames[1].set("  #Jobs <&> *_*   ");  // as renaming stores it: padded to 18
  IdeaRecord& a = idea.AddArea(
      1, {{"#Menu_board <&> *x*", TopicComplete, true, true}, {"#Opening <day> & *_* #", QuestionsPending}},
      TopicsFixed);
  idea.Order(1, {2, 1});
  a.Paragraph[1].set("#What must be done <first> & *_*");
  a.Progress[1].set("#half done <&> *_*");
  a.Progress[2].set("- still half");
  IdeaRecord& t1 = idea.Topic(1, 1);
  t1.Phrase.set("#Chalk it <big> & *bold*_");
  t1.FileName.set("#/home/me/menu <1> & *_*.txt");
  t1.Reminder.set("#buy chalk <&> *_*");
  t1.Paragraph[1].set("#Chalk, not print <&> *_*");
  t1.Questions[1].Text.set("#Which prices? <&> *_*" + std::string(58, ' ') + "And which dishes?");
  t1.Questions[1].Keyword.set("#prices <&> *_*");
  t1.Answers[1].set("#Coffee <2 euro> & *cake* \\ tea_");
  t1.Notes[1].set("#<script>alert(1)</script> & *_*");
  t1.Notes[3].set("#second paragraph of notes");
  t1.Progress[1].set("#ordered `chalk` <&> *_*");
  IdeaRecord& t2 = idea.Topic(1, 2);
  t2.Paragraph[1].set("#Saturday ~first~ week <&> *_*");
  // Names whose flags are clear (declined at "Save name to disk?"): the menus show neither, nor does the export.
  t2.FileName.set("declined-file.txt");
  t2.Reminder.set("declined reminder");
  idea.AddArea(2, {{"#Loan <&> *_*"}}, EnteringTopics).Paragraph[1].set("#Money from | savings <&> *_*");
  return idea.Records();
}

struct Read {
  std::vector<std::string> headings, blocks;
  int items = -1, scripts = -1;
  std::string numbers, charset, text;
};

// Writes the document to a file and reads it back through tests/report/read_export.py.
Read ReadBack(const std::string& doc, const char* kind) {
  test::ScratchDir dir("quorsel-export");
  Read out;
  if (dir.path.empty()) return out;
  const std::string file = dir.path + "/doc", parsed = dir.path + "/read";
  std::ofstream(file, std::ios::binary) << doc;
  std::string cmd = std::string("python3 '") + QUORSEL_SOURCE_DIR + "/tests/report/read_export.py' " + kind + " '" +
                    file + "' > '" + parsed + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(parsed);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("ITEMS ", 0) == 0) out.items = std::stoi(line.substr(6));
    else if (line.rfind("SCRIPTS ", 0) == 0) out.scripts = std::stoi(line.substr(8));
    else if (line.rfind("CHARSET ", 0) == 0) out.charset = line.substr(8);
    else if (line.rfind("TEXT ", 0) == 0) out.text = line.substr(5);
    else if (line.rfind("NUMBERS", 0) == 0) out.numbers = line.substr(7);
    else if (line.rfind("BLOCK ", 0) == 0) out.blocks.push_back(line.substr(6));
    else out.headings.push_back(line);
  }
  return out;
}

// A damaged file's control bytes come out as the glyphs the screen shows, never raw.
TEST(Export, ControlBytesBecomeTheirGlyphs) {
  IdeaRecords records = SmallIdea();
  records[0].Notes[2].set(std::string("bell\x07 esc\x1b face\x01", 16));
  for (const ExportFormat f : {ExportFormat::Markdown, ExportFormat::Html}) {
    const std::string doc = ExportIdea(records, f);
    for (const char c : doc) EXPECT_TRUE(static_cast<uint8_t>(c) >= 0x20 || c == '\n') << int(c);
    EXPECT_NE(doc.find("bell\u2022 esc\u2190 face\u263a"), std::string::npos);
  }
}

TEST(Export, BothFormatsReadBackWithEveryHeadingAndText) {
  const std::vector<std::string> headings = {
      "h1 #Caf\u00e9 <plan> & *more*_", "h2 Main Paragraph", "h2 Idea Overview", "h2 To-Do List",
      "h2 Scratchpad", "h2 #Jobs <&> *_*", "h3 Overview", "h3 #Opening <day> & *_* #", "h4 Paragraph",
      "h3 #Menu_board <&> *x*", "h4 Paragraph", "h4 Questions and Answers", "h4 Notes", "h4 Progress",
      "h2 Resources", "h3 #Loan <&> *_*"};
  // Every text of the idea as a reader sees it, in order, whitespace folded.
  const std::vector<std::string> texts = {
      "Text file: #/home/me/<idea> & *a*_b.txt", "Highlight words: #ca_f<&*>, chalk",
      "#A corner caf\u00e9 <garden> & *sun*_, #open from 7 until 3.", "# not a heading <&> *_*",
      "#Call the bank <&> *_* (done)", "1. not a list", "#scratch [link](x) <&> *_*",
      "#What must be done <first> & *_*", "#half done <&> *_* - still half", "#Saturday ~first~ week <&> *_*",
      "Phrase: #Chalk it <big> & *bold*_", "Text file: #/home/me/menu <1> & *_*.txt",
      "Reminder: #buy chalk <&> *_*", "#Chalk, not print <&> *_*", "#Which prices? <&> *_* And which dishes?",
      "Keyword: #prices <&> *_*", "#Coffee <2 euro> & *cake* \\ tea_", "#<script>alert(1)</script> & *_*",
      "#second paragraph of notes", "#ordered `chalk` <&> *_*", "#Money from | savings <&> *_*"};
  for (const char* kind : {"md", "html"}) {
    const ExportFormat f = std::string(kind) == "md" ? ExportFormat::Markdown : ExportFormat::Html;
    const std::string doc = ExportIdea(SmallIdea(), f);
    Read got = ReadBack(doc, kind);
    EXPECT_EQ(got.headings, headings) << kind;
    EXPECT_EQ(got.items, 3) << kind;  // two to-do items, one question
    EXPECT_EQ(got.scripts, 0) << kind;
    size_t at = 0;
    for (const std::string& t : texts) {
      size_t found = got.text.find(t, at);
      EXPECT_NE(found, std::string::npos) << kind << ": " << t << "\nin: " << got.text;
      if (found != std::string::npos) at = found + t.size();
    }
    EXPECT_EQ(got.text.find("declined"), std::string::npos) << kind << ": " << got.text;
    // The parsers fold spaces; the renamed area's heading itself is trimmed.
    EXPECT_NE(doc.find(f == ExportFormat::Markdown ? "\n## \\#Jobs \\<\\&\\> \\*\\_\\*\n"
                                                   : "\n<h2>#Jobs &lt;&amp;&gt; *_*</h2>\n"),
              std::string::npos)
        << doc;
  }
  EXPECT_EQ(ReadBack(ExportIdea(SmallIdea(), ExportFormat::Html), "html").charset, "utf-8");
}

// Words of one to eleven letters from a fixed sequence, so that the texts of an idea differ.
class Words {
 public:
  // Words one blank apart, exactly n characters, the last one cut to fit.
  std::string Filling(size_t n) {
    std::string out;
    while (out.size() < n) {
      const std::string word = Next();
      const size_t blank = out.empty() ? 0 : 1;
      if (out.size() + blank + word.size() <= n) {
        out += std::string(blank, ' ') + word;
      } else if (n - out.size() > blank) {
        out += std::string(blank, ' ') + word.substr(0, n - out.size() - blank);
      } else {
        out += word.substr(0, n - out.size());  // no room for a blank and a letter: the last word grows
      }
    }
    return out;
  }
  size_t Between(size_t low, size_t high) { return low + Step() % (high - low + 1); }

 private:
  uint32_t Step() { return seed_ = seed_ * 1103515245u + 12345u, seed_ >> 8; }
  std::string Next() {
    std::string word(Between(1, 11), ' ');
    for (char& c : word) c = static_cast<char>('a' + Step() % 26);
    return word;
  }
  uint32_t seed_ = 7;
};

// A question or answer of the given capacity as the writer typed it and as it is stored: either
// its lines as the editor's wrap leaves them, each padded to 80, or words filling every character,
// so that the lines meet inside words and at blanks.
std::pair<std::string, std::string> LongText(Words& w, size_t capacity, bool wrapped) {
  if (!wrapped) {
    const std::string typed = w.Filling(capacity);
    return {typed, typed};
  }
  std::string typed, stored;
  for (size_t at = 0; at < capacity; at += 80) {
    const std::string line = w.Filling(w.Between(50, 78));
    typed += (typed.empty() ? "" : " ") + line;
    stored += PadTo(line, 80);
  }
  return {typed, stored};
}

// Lines of the field filled with words, some to the last column; the lines as a reader sees them.
template <size_t W, size_t N>
std::string FillLines(Words& w, OneBased<Str<W>, N>& field) {
  std::string seen;
  for (int i = 1; i <= field.size(); ++i) {
    field[i].set(w.Filling(w.Between(30, 80)));
    seen += (i > 1 ? " <br> " : "") + field[i].str();
  }
  return seen;
}

// Every area and topic there can be, every text filled with words: each comes out whole, as
// typed, questions and answers as one text each, the lines of the other texts kept as lines.
TEST(Export, AFullIdeaKeepsEveryTextWordAndLine) {
  test::TestProgram t;
  test::IdeaBuilder idea(t);
  Words w;
  std::vector<std::string> texts;
  IdeaRecord& h = idea.header;
  texts.push_back(FillLines(w, h.Paragraph));
  texts.push_back(FillLines(w, h.Progress));
  for (int i = 1; i <= 20; ++i) {
    h.Questions[i].Text.set(w.Filling(w.Between(20, 79)));
    texts.push_back(h.Questions[i].Text.str());
  }
  texts.push_back(FillLines(w, h.Notes));
  for (int k = 1; k <= kAreaCount; ++k) {
    std::vector<std::string> names;
    for (int m = 1; m <= 8; ++m) names.push_back("Topic " + std::to_string(k) + "." + std::to_string(m));
    IdeaRecord& area = idea.AddArea(k, test::Topics(names, TopicComplete));
    texts.push_back(FillLines(w, area.Paragraph));
    texts.push_back(FillLines(w, area.Progress));
    for (int m = 1; m <= 8; ++m) {
      IdeaRecord& topic = idea.Topic(k, m);
      texts.push_back(FillLines(w, topic.Paragraph));
      for (int i = 1; i <= 20; ++i) {
        const auto [question, storedQuestion] = LongText(w, 160, (i + m) % 2 == 0);
        const auto [answer, storedAnswer] = LongText(w, 240, (i + k) % 2 == 0);
        topic.Questions[i].Text.set(storedQuestion);
        topic.Questions[i].Keyword.set(w.Filling(40));
        topic.Answers[i].set(storedAnswer);
        texts.insert(texts.end(), {question, "Keyword: " + topic.Questions[i].Keyword.str(), answer});
      }
      texts.push_back(FillLines(w, topic.Notes));
      texts.push_back(FillLines(w, topic.Progress));
    }
  }
  for (const char* kind : {"md", "html"}) {
    const Read got = ReadBack(
        ExportIdea(idea.Records(), std::string(kind) == "md" ? ExportFormat::Markdown : ExportFormat::Html), kind);
    size_t at = 0, missing = 0;
    for (const std::string& text : texts) {
      const auto found = std::find(got.blocks.begin() + static_cast<std::ptrdiff_t>(at), got.blocks.end(), text);
      if (found == got.blocks.end()) {
        if (++missing <= 3) ADD_FAILURE() << kind << ": not read back whole: " << text;
        continue;
      }
      at = static_cast<size_t>(found - got.blocks.begin()) + 1;
    }
    EXPECT_EQ(missing, 0u) << kind << ": of " << texts.size() << " texts";
  }
}

// Items show their own numbers, past a gap too; a line ending in a backslash keeps it.
TEST(Export, ItemsKeepTheirNumbersAndLinesTheirEnds) {
  IdeaRecords records = SmallIdea();
  records[0].Questions[4].Text.set("fourth to do");
  records[0].Notes[2].set("ends in a backslash \\");
  records[0].Notes[3].set("next");
  records[2].Questions[3].Text.set("third question");
  records[2].Questions[3].Keyword.set("third");
  records[2].Answers[3].set("third answer");
  for (const char* kind : {"md", "html"}) {
    const Read got =
        ReadBack(ExportIdea(records, std::string(kind) == "md" ? ExportFormat::Markdown : ExportFormat::Html), kind);
    EXPECT_EQ(got.numbers, " 1 2 4 1 3") << kind;
    EXPECT_NE(std::find(got.blocks.begin(), got.blocks.end(),
                        "#scratch [link](x) <&> *_* <br> ends in a backslash \\ <br> next"),
              got.blocks.end())
        << kind;
  }
}

// What would begin Markdown markup is backslashed where it would: a list's or heading's start at
// the line's start, the inline markup everywhere; the rest stays as typed.
TEST(Export, MarkdownEscapesMarkupWhereItWouldBeRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"+ plus", "\\+ plus"},
      {"- dash = not", "\\- dash = not"},
      {"= equals", "\\= equals"},
      {"12. twelve", "12\\. twelve"},
      {"3) three", "3\\) three"},
      {"1.5 and 2) inside", "1\\.5 and 2) inside"},
      {"2027", "2027"},
      {".. x. y) a+b-c", ".. x. y) a+b-c"},
      {"#*_`[]<>&!|~\\", "\\#\\*\\_\\`\\[\\]\\<\\>\\&\\!\\|\\~\\\\"},
      {"plain text, no markup", "plain text, no markup"},
  };
  IdeaRecords records = SmallIdea();
  std::string want = "\n";
  for (int i = 1; i <= 10; ++i) {
    records[0].Notes[i].set(cases[i - 1].first);
    want += std::string(cases[i - 1].second) + (i < 10 ? "\\\n" : "\n");
  }
  const std::string doc = ExportIdea(records, ExportFormat::Markdown);
  EXPECT_NE(doc.find(want), std::string::npos) << doc;
}

// Every byte a text can hold comes out as its glyph in UTF-8, escaped where the format reads it as
// markup, at a line's start and inside it.
TEST(Export, EveryByteIsItsGlyphEscapedForItsFormat) {
  const std::string markdownMarkup = "\\`*_[]<>&!|~#";
  const std::pair<char, std::string> entities[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}};
  IdeaRecords records = SmallIdea();
  for (int b = 0; b < 256; ++b) {
    if (b == ' ') continue;  // a blank at the line's start is trimmed
    const char c = static_cast<char>(b);
    records[0].Notes[1].set(std::string{c, 'x', c});
    std::string markdown = Cp437TextToUtf8(std::string(1, c)), html = markdown;
    if (markdownMarkup.find(c) != std::string::npos) markdown = "\\" + markdown;
    for (const auto& [from, to] : entities)
      if (c == from) html = to;
    const std::string atStart = c == '+' || c == '-' || c == '=' ? "\\" : "";
    const std::string wantMarkdown = "## Scratchpad\n\n" + atStart + markdown + "x" + markdown + "\n\n";
    const std::string wantHtml = "<h2>Scratchpad</h2>\n<p>" + html + "x" + html + "</p>\n";
    EXPECT_NE(ExportIdea(records, ExportFormat::Markdown).find(wantMarkdown), std::string::npos) << "byte " << b;
    EXPECT_NE(ExportIdea(records, ExportFormat::Html).find(wantHtml), std::string::npos) << "byte " << b;
  }
}

// The idea file as a program that has it open saves it: while saves is above 0, every read of
// the header (alone or with the records after it) meets another main paragraph.
class SavedWhileRead final : public test::ForwardingFileSystem {
 public:
  SavedWhileRead(FileSystem& inner, int saves) : ForwardingFileSystem(inner), saves_(saves) {}

 protected:
  std::unique_ptr<File> Wrap(std::unique_ptr<File> f) override { return std::make_unique<Saved>(std::move(f), saves_); }

 private:
  class Saved final : public test::ForwardingFile {
   public:
    Saved(std::unique_ptr<File> f, int& saves) : ForwardingFile(std::move(f)), saves_(saves) {}
    int Read(void* buf, size_t n) override {
      const bool header = Position() == 0 && n >= kRecordSize;
      const int r = ForwardingFile::Read(buf, n);
      if (r == io::kOk && header && saves_ > 0)
        static_cast<IdeaRecord*>(buf)->Paragraph[1].set("saved " + std::to_string(saves_--));
      return r;
    }

   private:
    int& saves_;
  };
  int saves_;
};

void WriteIdea(FileSystem& fs, const std::string& name, const IdeaRecords& records) {
  std::unique_ptr<File> f;
  ASSERT_EQ(fs.Open(name, OpenMode::CreateNew, f), io::kOk);
  ASSERT_EQ(WriteIdeaRecords(*f, records), io::kOk);
  f->Close();
}

TEST(Export, FromTheCommandLineWithoutAScreen) {
  test::ScratchDir dir("quorsel-export");
  ASSERT_FALSE(dir.path.empty());
  const std::string d = dir.path;
  auto fs = MakePosixFileSystem(d);
  WriteIdea(*fs, "idea.dat", SmallIdea());
  // Cut in the fourth of its five records, as a copy broken off leaves it.
  IdeaRecords cut = SmallIdea();
  cut.resize(3);
  WriteIdea(*fs, "cut.dat", cut);
  std::ofstream(d + "/cut.dat", std::ios::app) << std::string(kRecordSize / 2, '\0');
  IdeaRecords miscounted = SmallIdea();
  miscounted[1].Counts[0] = 1;
  WriteIdea(*fs, "miscounted.dat", miscounted);
  std::ofstream(d + "/junk.dat") << std::string(kRecordSize, 'x');
  // Outputs a rename would carry away: a pipe, a read-only file.
  ASSERT_EQ(mkfifo((d + "/pipe").c_str(), 0644), 0);
  std::ofstream(d + "/kept.html") << "kept";
  ASSERT_EQ(chmod((d + "/kept.html").c_str(), 0444), 0);
  // A program has the idea open and holds its lock meanwhile.
  std::unique_ptr<File> open;
  ASSERT_EQ(fs->Open("idea.dat", OpenMode::ReadWrite, open), io::kOk);
  ASSERT_EQ(open->Lock(), io::kOk);
  struct Case {
    std::string idea, out;
    int saves, result;
    std::string error;
  } cases[] = {
      {"idea.dat", "idea.html", 0, 0, ""},
      {"missing.dat", "x.html", 0, 1, "quorsel: missing.dat: Could not find file"},
      {"junk.dat", "x.html", 0, 1, "quorsel: junk.dat: incorrect file format"},
      {"cut.dat", "x.html", 0, 1, "quorsel: cut.dat: incomplete file: it holds 3 of the 5 records its header counts"},
      {"miscounted.dat", "x.html", 0, 1, "quorsel: miscounted.dat: incorrect file format"},
      {"idea.dat", "./idea.dat", 0, 1, "quorsel: ./idea.dat: This is your datafile!"},
      {"idea.dat", "pipe", 0, 1, "quorsel: pipe: not a plain file, left as it is"},
      {"idea.dat", "kept.html", 0, 1, "quorsel: kept.html: read-only, left as it is"},
      {"idea.dat", "x.html", 9, 1,
       "quorsel: idea.dat: the file kept changing while it was read (is it being saved?); try again"},
      {"idea.dat", "idea.html", 1, 0, ""},  // read again after the save
  };
  for (const Case& c : cases) {
    SavedWhileRead saving(*fs, c.saves);
    std::string error;
    EXPECT_EQ(ExportIdeaFile(saving, c.idea, c.out, ExportFormat::Html, error), c.result) << c.idea;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(test::ReadFileBytes(d + "/idea.html"), ExportIdea(SmallIdea(), ExportFormat::Html));
  EXPECT_NE(access((d + "/x.html").c_str(), F_OK), 0);
  EXPECT_EQ(test::ReadFileBytes(d + "/kept.html"), "kept");
  open->Close();
}

TEST(Export, ADashOrNoNameWritesToStandardOutputAndAFailedWriteThereIsAnError) {
  test::ScratchDir dir("quorsel-export");
  ASSERT_FALSE(dir.path.empty());
  const std::string d = dir.path;
  auto fs = MakePosixFileSystem(d);
  WriteIdea(*fs, "idea.dat", SmallIdea());
  struct Case {
    std::string out, sink;
    int result;
    std::string error;
  } cases[] = {
      {"-", d + "/stdout", 0, ""},
      {"", d + "/stdout", 0, ""},
      {"-", "/dev/full", 1, "quorsel: could not write to standard output: No space left on device"},
  };
  for (const Case& c : cases) {
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int sink = open(c.sink.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(sink, 0) << c.sink;
    dup2(sink, STDOUT_FILENO);
    close(sink);
    std::string error;
    const int r = ExportIdeaFile(*fs, "idea.dat", c.out, ExportFormat::Markdown, error);
    __fpurge(stdout);  // what the full device refused must not reach the real standard output
    clearerr(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    EXPECT_EQ(r, c.result) << c.out << " " << c.sink;
    EXPECT_EQ(error, c.error);
    if (c.result != 0) continue;
    EXPECT_EQ(test::ReadFileBytes(c.sink), ExportIdea(SmallIdea(), ExportFormat::Markdown)) << "OUT '" << c.out << "'";
  }
  EXPECT_NE(access((d + "/-").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace q
