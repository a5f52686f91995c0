#include "report/make_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <tuple>

#include "golden_screen.h"
#include "platform/cp437.h"
#include "report/export.h"
#include "report/printing.h"
#include "report_fixture.h"
#include "screen/text_rules.h"

namespace q::test {
namespace {

// The small idea, Make Report run on the keys given (area 3 is the working area).
struct Report {
  explicit Report(const std::string& keys) {
    OpenSmallIdea(t);
    t.p.hooks.PrintScreenLines = [](Program& p, bool& stop) { PrintScreenLines(p, stop); };
    t.Type(keys);
    ended = t.Run([](Program& p) { MakeReport(p, 3); });
  }
  TestProgram t;
  Ended ended = Ended::Returned;
};

// To Text File, the name, all areas, all sections.
std::string TextFileKeys(const std::string& name) { return "{Down}{Down}{Enter}" + name + "{Enter}{Enter}{Enter}"; }

TEST(TextReport, IsTheReportInUtf8WithLfOrInTheOldFormWithCrLf) {
  std::string expected, dos;
  for (const auto& line : GoldenLines()) {
    expected += line + "\n";
    dos += line + "\r\n";
  }
  {
    Report r(TextFileKeys("out.txt") + "{Enter}");
    EXPECT_EQ(r.ended, Ended::Returned);
    EXPECT_EQ(r.t.FileBytes("out.txt"), expected);
  }
  {
    TestProgram t;
    t.proc.dosTextFiles = true;
    OpenSmallIdea(t);
    t.Type(TextFileKeys("out.txt") + "{Enter}");
    t.Run([](Program& p) { MakeReport(p, 3); });
    EXPECT_EQ(t.FileBytes("out.txt"), dos);
  }
}

// Markdown and HTML carry the whole idea, as the command line's export writes it.
TEST(TextReport, MarkdownAndHtmlFilesHoldTheWholeIdea) {
  for (const auto& [down, format, name] : {std::tuple{3, ExportFormat::Markdown, "idea.md"},
                                           std::tuple{4, ExportFormat::Html, "idea.html"}}) {
    TestProgram t;
    OpenSmallIdea(t);
    std::string keys;
    for (int i = 0; i < down; ++i) keys += "{Down}";
    t.Type(keys + "{Enter}" + name + "{Enter}{Enter}");
    EXPECT_EQ(t.Run([](Program& p) { MakeReport(p, 3); }), Ended::Returned) << t.Screen();
    IdeaRecords records;
    std::unique_ptr<File> f;
    ASSERT_EQ(t.fs->Open("idea.dat", OpenMode::ReadOnly, f), io::kOk);
    ASSERT_EQ(ReadIdeaRecords(*f, records), io::kOk);
    EXPECT_EQ(t.FileBytes(name), ExportIdea(records, format)) << name;
    EXPECT_NE(t.FileBytes(name).find(Cp437ToUtf8(records[0].Names[0].str())), std::string::npos);
  }
}

// A file written says where it went, by its full path, its end kept when that is long; "~/" and a
// bare "~" are the home folder.
TEST(TextReport, AWrittenFileSaysWhereItWentAndATildeIsTheHomeFolder) {
  const std::string deep = "home/" + std::string(80, 'h');
  struct Case {
    std::string keys, name, home, file;
  } cases[] = {
      {"{Down}{Down}{Enter}", "out.txt", "home", "out.txt"},
      {"{Down}{Down}{Down}{Enter}", "~/idea.md", "home", "home/idea.md"},
      {"{Down}{Down}{Down}{Down}{Enter}", "~/idea.html", deep, deep + "/idea.html"},
      {"{Down}{Down}{Down}{Enter}", "~x.md", "home", "~x.md"},
      {"{Down}{Down}{Down}{Enter}", "~/Plan.MD", "home", "home/Plan.MD"},  // as typed, capitals kept
  };
  for (const Case& c : cases) {
    TestProgram t;
    OpenSmallIdea(t);
    std::filesystem::create_directories(t.Path(c.home));
    t.proc.homeDir = t.Path(c.home);
    const bool text = c.name == "out.txt";
    t.Type(c.keys + c.name + "{Enter}" + (text ? "{Enter}{Enter}" : ""));
    EXPECT_EQ(t.Run([](Program& p) { MakeReport(p, 3); }), Ended::Waiting) << c.name;
    EXPECT_TRUE(t.Exists(c.file)) << c.name;
    const std::string path = t.Path(c.file);
    if (path.size() <= 87) {
      EXPECT_TRUE(MessageShown(t, "Written to " + path)) << c.name;
    } else {  // its start cut so that it fits
      EXPECT_TRUE(MessageShown(t, "Written to ...")) << c.name;
      EXPECT_TRUE(MessageShown(t, path.substr(path.size() - 40))) << c.name;
    }
    EXPECT_TRUE(MessageShown(t, "Enter to Continue")) << c.name;
  }
}

TEST(TextReport, EveryNameOfTheIdeaFileIsRefused) {
  for (const std::string name : {"idea.dat", "./idea.dat", "link.dat", "sub/../idea.dat"}) {
    TestProgram t;
    OpenSmallIdea(t);
    std::filesystem::create_directory(t.Path("sub"));
    symlink(t.Path("idea.dat").c_str(), t.Path("link.dat").c_str());
    const std::string before = t.FileBytes("idea.dat");
    t.Type("{Down}{Down}{Enter}" + name + "{Enter}");
    t.Run([](Program& p) { MakeReport(p, 3); });
    EXPECT_TRUE(Shown(t, "This is your datafile!")) << name << "\n" << t.Screen();
    EXPECT_EQ(t.FileBytes("idea.dat"), before) << name;
  }
}

TEST(TextReport, AnOldFileIsKeptWhenNotOverwrittenOrWhenTheWriteFails) {
  {
    Report r("");
    r.t.WriteFile("out.txt", "old");
    r.t.Type("{Down}{Down}{Enter}out.txt{Enter}");
    r.t.Run([](Program& p) { MakeReport(p, 3); });
    EXPECT_TRUE(Shown(r.t, "File Exists. Overwrite?")) << r.t.Screen();
    r.t.Type("{Down}{Down}{Enter}out.txt{Enter}n{Enter}{Enter}");
    EXPECT_EQ(r.t.Run([](Program& p) { MakeReport(p, 3); }), Ended::Returned);
    EXPECT_EQ(r.t.FileBytes("out.txt"), "old");
  }
  {
    TestProgram t;
    OpenSmallIdea(t);
    t.WriteFile("out.txt", "old");
    t.Type("{Down}{Down}{Enter}out.txt{Enter}y{Enter}{Enter}");
    t.fs->FailWrites(true);
    t.Run([](Program& p) { MakeReport(p, 3); });
    t.fs->FailWrites(false);
    EXPECT_TRUE(Shown(t, "Out of disk space")) << t.Screen();
    EXPECT_EQ(t.FileBytes("out.txt"), "old");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"idea.dat", "out.txt"})) << "no temporary file is left";
  }
  // A read-only file or a link, dangling too, is not carried away by the rename: refused first;
  // so is a name in a folder that is not there, as soon as it is given.
  for (const std::string name : {"out.txt", "dangling.txt", "missing/out.txt", "out.txt/out.txt"}) {
    TestProgram t;
    OpenSmallIdea(t);
    t.WriteFile("out.txt", "old");
    chmod(t.Path("out.txt").c_str(), 0444);
    symlink("nowhere", t.Path("dangling.txt").c_str());
    t.Type("{Down}{Down}{Enter}" + name + "{Enter}");
    EXPECT_EQ(t.Run([](Program& p) { MakeReport(p, 3); }), Ended::Waiting) << name;  // in the box
    EXPECT_TRUE(Shown(t, "could not open text file")) << name << "\n" << t.Screen();
    EXPECT_EQ(t.FileBytes("out.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists(t.Path("nowhere")));
    EXPECT_TRUE(std::filesystem::is_symlink(t.Path("dangling.txt")));
  }
}

// The keys that put the viewer's bar on report line n (pages of 22 lines from row 3).
std::string BarOn(int n) {
  std::string keys;
  for (int i = 0; i < (n - 1) / 22; ++i) keys += "{PgDn}";
  keys += "{F2}";
  for (int i = 0; i < (n - 1) % 22; ++i) keys += "{Down}";
  return keys + "{Enter}";
}

TEST(ReportViewer, EveryKindOfLineJumpsToItsPlace) {
  struct Case {
    int line;
    JumpPlace place;
  };
  using enum Section;
  const Case cases[] = {
      {2, {8, 0, None}},       // the title
      {4, {8, 0, None}},       // the main paragraph
      {10, {7, 0, None}},      // the idea overview
      {14, {1, 0, None}},      // an area's heading
      {18, {1, 0, None}},      // its paragraph
      {22, {7, 1, None}},      // its overview
      {26, {1, 1, None}},      // a name in its topic list
      {47, {1, 2, None}},      // a topic's paragraph
      {55, {1, 2, Answers}},   // an answer
      {73, {1, 2, Notes}},     // notes
      {80, {1, 2, Progress}},  // progress
      {102, {2, 1, Notes}},    // another area's topic
  };
  for (const Case& c : cases) {
    Report r("{Enter}{Enter}{Enter}" + BarOn(c.line));
    ASSERT_EQ(r.ended, Ended::Returned) << c.line << "\n" << r.t.Screen();
    EXPECT_TRUE(r.t.p.g.JumpPending) << c.line;
    const JumpPlace& j = r.t.p.g.JumpTarget;
    EXPECT_EQ((std::array<int, 3>{j.choice, j.topic, static_cast<int>(j.section)}),
              (std::array<int, 3>{c.place.choice, c.place.topic, static_cast<int>(c.place.section)}))
        << "line " << c.line;
  }
  Report blank("{Enter}{Enter}{Enter}{F2}{Enter}");
  EXPECT_TRUE(Shown(blank.t, "Bar line must have text"));
  EXPECT_FALSE(blank.t.p.g.JumpPending);
}

TEST(ReportViewer, ShowsPagesInTheColoursOfTheirLines) {
  Report r("{Enter}{Enter}{Enter}");
  ExpectScreen(r.t, "tests/report/report_viewer_page_1.txt");
}

// Up and Down scroll the report a line: the page named is the one the top line is on, PgUp and
// PgDn go to the pages around it, and the jump bar picks the line on its row.
TEST(ReportViewer, ScrollingByALine) {
  const std::string open = "{Enter}{Enter}{Enter}";
  Report scrolled(open + "{PgDn}{Down}{Down}");
  ExpectScreen(scrolled.t, "tests/report/report_viewer_scrolled.txt");
  struct Case {
    std::string keys;
    std::string page;
    size_t top;  // the report line on row 3
  };
  const Case cases[] = {
      {"{PgDn}{Down}{Down}", "Page 2", 25},
      {"{PgDn}{Down}{Down}{PgDn}", "Page 3", 45},
      {"{PgDn}{Down}{Down}{PgUp}", "Page 1", 1},
      {"{PgDn}{Up}", "Page 1", 22},
      {"G", "Page 5", 89},
      {"Gg", "Page 1", 1},
      {" ", "Page 2", 23},
  };
  const std::vector<std::string> lines = GoldenLines();
  for (const Case& c : cases) {
    Report r(open + c.keys);
    EXPECT_EQ(r.t.Text(68, 1, 6), c.page) << c.keys;
    EXPECT_EQ(TrimRight(r.t.Row(3)), TrimRight(lines.at(c.top - 1).substr(0, 80))) << c.keys;
  }
  std::string down;
  for (int i = 0; i < 13; ++i) down += "{Down}";
  Report jump(open + down + "{F2}{Enter}");  // line 14: the first area's heading
  ASSERT_EQ(jump.ended, Ended::Returned) << jump.t.Screen();
  EXPECT_EQ(jump.t.p.g.JumpTarget.choice, 1);
  EXPECT_EQ(jump.t.p.g.JumpTarget.topic, 0);
  Report left(open + "q");
  EXPECT_EQ(left.ended, Ended::Returned);
}

// Alt-S and Alt-L move from page to page, marking the phrase on its row; past the last match
// nothing more is found.
TEST(ReportViewer, SearchAndSearchAgainAcrossPages) {
  struct Case {
    int again;  // Alt-L presses after the search
    std::string page;
    int col, row;  // where the phrase is marked
  };
  // "the" is on lines 4, 10, 47, 59 and (as "The") 102.
  const Case cases[] = {
      {0, "Page 1", 23, 6}, {1, "Page 1", 11, 12}, {2, "Page 3", 5, 5}, {3, "Page 3", 5, 17}, {4, "Page 5", 1, 16},
  };
  for (const bool slash : {false, true}) {  // / and n search as Alt-S and Alt-L do
    for (const Case& c : cases) {
      std::string keys = std::string("{Enter}{Enter}{Enter}") + (slash ? "/" : "{Alt-S}") + "THE{Enter}";
      for (int i = 0; i < c.again; ++i) keys += slash ? "n" : "{Alt-L}";
      Report r(keys);
      EXPECT_EQ(r.t.Text(68, 1, 6), c.page) << keys;
      for (int col = c.col; col < c.col + 3; ++col)
        EXPECT_EQ(r.t.Attr(col, c.row), 0x70) << keys << "\n" << r.t.Screen();
      EXPECT_NE(r.t.Attr(c.col + 3, c.row), 0x70) << keys;
    }
  }
  Report past("{Enter}{Enter}{Enter}{Alt-S}the{Enter}{Alt-L}{Alt-L}{Alt-L}{Alt-L}{Alt-L}");
  EXPECT_TRUE(Shown(past.t, "Not found")) << past.t.Screen();
  Report none("{Enter}{Enter}{Enter}{Alt-L}");
  EXPECT_TRUE(Shown(none.t, "None found"));
}

}  // namespace
}  // namespace q::test
