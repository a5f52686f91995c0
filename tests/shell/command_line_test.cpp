#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/options.h"

namespace q {
namespace {

struct Case {
  std::vector<std::string> args;
  bool noHighlight;
  std::string transfer;
  std::string file;
  int count;
  bool demo;
};

TEST(CommandLine, EveryForm) {
  const Case cases[] = {
      {{}, false, "", "", 0, false},
      {{"idea.dat"}, false, "", "idea.dat", 1, false},
      {{"/h"}, true, "", "", 0, false},
      {{"/H"}, true, "", "", 0, false},
      {{"/h", "idea.dat"}, true, "", "idea.dat", 2, false},
      {{"idea.dat", "/h"}, true, "", "idea.dat", 2, false},
      {{"idea.dat", "/H"}, true, "", "idea.dat", 2, false},
      // a file, "/h" and a third: only the first counts, highlight words stay on
      {{"idea.dat", "/h", "x"}, false, "", "idea.dat", 3, false},
      // "/h" with two more: the new-idea screen, highlight words off
      {{"/h", "a", "b"}, true, "", "", 0, false},
      {{"demo"}, false, "", "demo", 1, true},
      {{"DeMo"}, false, "", "DeMo", 1, true},
      {{"/h", "demo"}, true, "", "demo", 2, true},
      {{" demo"}, false, "", " demo", 1, false},
      {{"/ul"}, false, "/ul", "/ul", 1, false},
      {{"/UL"}, false, "/ul", "/UL", 1, false},
      {{" /Dl "}, false, "/dl", " /Dl ", 1, false},
      // with a second parameter "/ul" is only a file name
      {{"/ul", "x"}, false, "", "/ul", 2, false},
      {{"/dl", "/h"}, true, "", "/dl", 2, false},
      // "/h" is compared exactly
      {{" /h"}, false, "", " /h", 1, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    CommandLine cl = ReadCommandLine(c.args);
    EXPECT_EQ(cl.noHighlight, c.noHighlight) << shown;
    EXPECT_EQ(cl.transfer, c.transfer) << shown;
    EXPECT_EQ(cl.fileArgument, c.file) << shown;
    EXPECT_EQ(cl.count, c.count) << shown;
    EXPECT_EQ(cl.demo, c.demo) << shown;
  }
}

// The options read before any screen, and what is left for the program's own command line.
TEST(Options, LinuxOptionsBesideTheProgramsOwnForms) {
  using A = Options::Action;
  struct OptionCase {
    std::vector<std::string> argv;
    A action;
    std::vector<std::string> args;
  };
  const OptionCase cases[] = {
      {{}, A::Run, {}},
      {{"idea.dat"}, A::Run, {"idea.dat"}},
      {{"/h", "idea.dat"}, A::Run, {"/h", "idea.dat"}},
      {{"--help"}, A::Help, {}},
      {{"idea.dat", "--version"}, A::Version, {"idea.dat"}},
      {{"--", "--x"}, A::Run, {"--x"}},
      {{"--", "--help"}, A::Run, {"--help"}},
      {{"-h"}, A::Help, {}},
      {{"idea.dat", "-V"}, A::Version, {"idea.dat"}},
      {{"--", "-h"}, A::Run, {"-h"}},
      // other single-dash words are file names, as they always were; "/h" is the program's own
      {{"-x"}, A::Run, {"-x"}},
      {{"-help"}, A::Run, {"-help"}},
      {{"-H"}, A::Run, {"-H"}},
      {{"/h"}, A::Run, {"/h"}},
      {{"/h", "-h"}, A::Run, {"/h", "-h"}},  // after "/h" comes the file's name, whatever it is
      {{"/H", "--help"}, A::Run, {"/H", "--help"}},
      {{"-"}, A::Run, {"-"}},
      {{"--frobnicate"}, A::Error, {}},
      {{"--helpme"}, A::Error, {}},
  };
  for (const OptionCase& c : cases) {
    Options o = ReadOptions(c.argv);
    std::string where = c.argv.empty() ? "(none)" : c.argv[0] + (c.argv.size() > 1 ? " " + c.argv[1] : "");
    EXPECT_EQ(o.action, c.action) << where;
    if (c.action != A::Error) {
      EXPECT_EQ(o.args, c.args) << where;
    }
  }
  EXPECT_EQ(ReadOptions({"--frobnicate"}).error, "quorsel: unknown option '--frobnicate' (quorsel --help lists them)");
}

TEST(Options, ExportTakesAFormatAnIdeaAndAnOutput) {
  const struct {
    std::vector<std::string> argv;
    bool ok;
    std::string format, idea, out;
  } cases[] = {
      {{"--export", "md", "i.dat"}, true, "md", "i.dat", ""},
      {{"--export", "html", "i.dat", "o.html"}, true, "html", "i.dat", "o.html"},
      {{"--export", "md", "-h"}, true, "md", "-h", ""},
      {{"--export", "md", "--", "-h"}, true, "md", "-h", ""},
      {{"--export", "md", "--", "-h", "-"}, true, "md", "-h", "-"},
      {{"--export", "txt", "i.dat"}, false, "", "", ""},
      {{"--export", "md"}, false, "", "", ""},
      {{"--export", "md", "--"}, false, "", "", ""},
      {{"--export", "md", "a", "b", "c"}, false, "", "", ""},
  };
  for (const auto& c : cases) {
    const Options o = ReadOptions(c.argv);
    SCOPED_TRACE(c.argv.back());
    EXPECT_EQ(o.action, c.ok ? Options::Action::Export : Options::Action::Error);
    if (!c.ok) continue;
    EXPECT_EQ(o.exportFormat, c.format);
    EXPECT_EQ(o.exportIdea, c.idea);
    EXPECT_EQ(o.exportOut, c.out);
  }
}

TEST(Options, HistoryAndRestoreTakeAnIdeaAndACopysNumber) {
  const struct {
    std::vector<std::string> argv;
    Options::Action action;
    std::string idea, out;
    int number;
  } cases[] = {
      {{"--history", "i.dat"}, Options::Action::History, "i.dat", "", 0},
      {{"--history", "--", "-h"}, Options::Action::History, "-h", "", 0},
      {{"--restore", "12", "i.dat"}, Options::Action::Restore, "i.dat", "", 12},
      {{"--restore", "3", "--", "-h", "o.dat"}, Options::Action::Restore, "-h", "o.dat", 3},
      {{"--history"}, Options::Action::Error, "", "", 0},
      {{"--history", "a", "b"}, Options::Action::Error, "", "", 0},
      {{"--restore", "i.dat"}, Options::Action::Error, "", "", 0},
      {{"--restore", "0", "i.dat"}, Options::Action::Error, "", "", 0},
      {{"--restore", "-1", "i.dat"}, Options::Action::Error, "", "", 0},
      {{"--restore", "99999999999", "i.dat"}, Options::Action::Error, "", "", 0},
      {{"--restore", "1", "a", "b", "c"}, Options::Action::Error, "", "", 0},
  };
  for (const auto& c : cases) {
    const Options o = ReadOptions(c.argv);
    SCOPED_TRACE(c.argv.back());
    EXPECT_EQ(o.action, c.action);
    EXPECT_EQ(o.historyIdea, c.idea);
    EXPECT_EQ(o.restoreOut, c.out);
    EXPECT_EQ(o.restoreNumber, c.number);
  }
}

// The usage text reads whole in an 80-column terminal, and says how to open a file named like an option.
TEST(Options, UsageFitsEightyColumns) {
  const std::string text = UsageText();
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_LE(end - start, 79u) << text.substr(start, end - start);
  EXPECT_NE(text.find("use -- before a file name that starts with -"), std::string::npos);
}

}  // namespace
}  // namespace q
