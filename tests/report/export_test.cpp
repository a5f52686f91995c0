// The exported idea read back by real parsers: cmark for Markdown, the HTML parser of Python.
#include "report/export.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "idea_file.h"
#include "store/idea_store.h"

namespace q {
namespace {

// A small idea: a renamed first area with two topics shown in swapped order, a second area
// still being set up, and texts full of characters that mean something to Markdown and HTML.
IdeaRecords SmallIdea() {
  test::TestProgram t;
  test::IdeaBuilder idea(t, "Caf\x82 <plan> & *more*");
  IdeaRecord& h = idea.header;
  h.Paragraph[1].set("A corner caf\x82 with a garden,");
  h.Paragraph[2].set("open from 7 until 3.");
  h.Progress[1].set("# not a heading");
  h.Questions[1].Text.set("Call the bank");
  h.Questions[1].Keyword.set("done");
  h.Questions[2].Text.set("1. not a list");
  h.Notes[1].set("scratch [link](x)");
  h.CustomAreaNames[1].set("Chores & Jobs");
  IdeaRecord& a =
      idea.AddArea(1, {{"Menu_board", TopicComplete, true, true}, {"Opening <day>", QuestionsPending}}, TopicsFixed);
  idea.Order(1, {2, 1});
  a.Paragraph[1].set("What must be done first.");
  a.Progress[1].set("- half done");
  IdeaRecord& t1 = idea.Topic(1, 1);
  t1.Paragraph[1].set("Chalk, not print.");
  t1.Questions[1].Text.set(std::string("Which prices?") + std::string(67, ' ') + "And which dishes?");
  t1.Questions[1].Keyword.set("prices");
  t1.Answers[1].set("Coffee <2 euro>, cake \\ tea");
  t1.Notes[1].set("<script>alert(1)</script>");
  t1.Notes[3].set("second paragraph of notes");
  t1.Progress[1].set("ordered `chalk`");
  t1.FileName.set("/home/me/menu.txt");
  t1.Reminder.set("buy chalk");
  idea.Topic(1, 2).Paragraph[1].set("Saturday ~first~ week.");
  idea.AddArea(2, {}, WritingParagraph).Paragraph[1].set("Money from | savings");
  return idea.Records();
}

struct Read {
  std::vector<std::string> headings;
  int items = -1, scripts = -1;
  std::string charset, text;
};

// Writes the document to a file and reads it back through tests/report/read_export.py.
Read ReadBack(const std::string& doc, const char* kind) {
  char dir[] = "/tmp/quorsel-export-XXXXXX";
  Read out;
  if (!mkdtemp(dir)) return out;
  const std::string file = std::string(dir) + "/doc", parsed = std::string(dir) + "/read";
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
    else out.headings.push_back(line);
  }
  std::system((std::string("rm -rf '") + dir + "'").c_str());
  return out;
}

TEST(Export, BothFormatsReadBackWithEveryHeadingAndText) {
  const std::vector<std::string> headings = {
      "h1 Caf\u00e9 <plan> & *more*", "h2 Main Paragraph", "h2 Idea Overview", "h2 To-Do List",
      "h2 Scratchpad",  "h2 Chores & Jobs", "h3 Overview", "h3 Opening <day>", "h4 Paragraph",
      "h3 Menu_board",  "h4 Paragraph", "h4 Questions and Answers", "h4 Notes", "h4 Progress",
      "h2 Resources"};
  // Every text of the idea as a reader sees it, in order, whitespace folded.
  const std::vector<std::string> texts = {
      "A corner caf\u00e9 with a garden, open from 7 until 3.", "# not a heading", "Call the bank (done)",
      "1. not a list", "scratch [link](x)", "What must be done first.", "- half done",
      "Saturday ~first~ week.", "Text file: /home/me/menu.txt", "Reminder: buy chalk", "Chalk, not print.",
      "Which prices? And which dishes?", "Keyword: prices", "Coffee <2 euro>, cake \\ tea",
      "<script>alert(1)</script>", "second paragraph of notes", "ordered `chalk`", "Money from | savings"};
  for (const char* kind : {"md", "html"}) {
    const ExportFormat f = std::string(kind) == "md" ? ExportFormat::Markdown : ExportFormat::Html;
    Read got = ReadBack(ExportIdea(SmallIdea(), f), kind);
    EXPECT_EQ(got.headings, headings) << kind;
    EXPECT_EQ(got.items, 3) << kind;  // two to-do items, one question
    EXPECT_EQ(got.scripts, 0) << kind;
    size_t at = 0;
    for (const std::string& t : texts) {
      size_t found = got.text.find(t, at);
      EXPECT_NE(found, std::string::npos) << kind << ": " << t << "\nin: " << got.text;
      if (found != std::string::npos) at = found + t.size();
    }
  }
  EXPECT_EQ(ReadBack(ExportIdea(SmallIdea(), ExportFormat::Html), "html").charset, "utf-8");
}

TEST(Export, FromTheCommandLineWithoutAScreen) {
  char dir[] = "/tmp/quorsel-export-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string d = dir;
  auto fs = MakePosixFileSystem(d);
  {
    IdeaRecords idea = SmallIdea();
    std::unique_ptr<File> f;
    ASSERT_EQ(fs->Open("idea.dat", OpenMode::CreateNew, f), io::kOk);
    ASSERT_EQ(WriteIdeaRecords(*f, idea), io::kOk);
    f->Close();
  }
  std::ofstream(d + "/junk.dat") << std::string(kRecordSize, 'x');
  struct Case {
    std::string idea, out;
    int result;
    std::string error;
  } cases[] = {
      {"idea.dat", "idea.html", 0, ""},
      {"missing.dat", "x.html", 1, "quorsel: missing.dat: Could not find file"},
      {"junk.dat", "x.html", 1, "quorsel: junk.dat: incorrect file format"},
      {"idea.dat", "./idea.dat", 1, "quorsel: ./idea.dat: This is your datafile!"},
      {"idea.dat", "idea.html", 0, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ExportIdeaFile(*fs, c.idea, c.out, ExportFormat::Html, error), c.result) << c.idea;
    EXPECT_EQ(error, c.error);
  }
  std::ifstream in(d + "/idea.html");
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), ExportIdea(SmallIdea(), ExportFormat::Html));
  EXPECT_NE(access((d + "/x.html").c_str(), F_OK), 0);
  std::system(("rm -rf '" + d + "'").c_str());
}

}  // namespace
}  // namespace q
