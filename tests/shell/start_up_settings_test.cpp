// The settings file as start-up applies it: the modes the entries start in, and the one message
// that names what the file could not give.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "platform/settings.h"
#include "program.h"
#include "screen/text_rules.h"
#include "shell/run.h"

namespace q::test {
namespace {

struct StartUp {
  TestProgram t;
  explicit StartUp(const std::string& settings, const std::string& arg = {}) {
    if (!arg.empty()) t.proc.args = {arg};
    t.proc.dataFilePath = t.Path("q.dat");
    t.proc.settings = ParseSettings(settings, "~/.config/quorsel/quorsel.conf");
  }
  ~StartUp() { ExitProcedure(t.p); }  // removes the run's private folder
  Ended Run() {
    return t.Run([](Program& p) { RunProgram(p); });
  }
  // The message box's text rows, trimmed and joined.
  std::string Box() const {
    std::string out;
    for (int row = 10; row <= 13; ++row) out += TrimRight(t.Text(26, row, 29)) + "/";
    return out;
  }
};

TEST(StartUpSettings, EntriesStartInTheModesTheFileGives) {
  for (const bool on : {false, true}) {
    StartUp s(on ? "insert = on\nbackspace = delete\n" : "");
    EXPECT_EQ(s.Run(), Ended::Waiting);  // in the new-idea screen's first entry
    EXPECT_EQ(s.t.Text(74, 1, 7), on ? "ins on " : "ins off") << s.t.Screen();
    EXPECT_EQ(s.t.p.edit.backspaceDeletes, on);
  }
}

// The recorded demonstration was typed under the program's own ways.
TEST(StartUpSettings, TheDemoKeepsTheProgramsOwnModes) {
  StartUp s("insert = on\nbackspace = delete\n", "demo");
  s.Run();
  EXPECT_FALSE(s.t.p.edit.InsertMode);
  EXPECT_FALSE(s.t.p.edit.backspaceDeletes);
}

TEST(StartUpSettings, ABadLineIsNamedOnceAndTheRestApplies) {
  StartUp s("insert = on\ncolour = red\n");
  EXPECT_EQ(s.Run(), Ended::Waiting);
  EXPECT_EQ(s.Box(), "Skipped line 2 of/~/.config/quorsel/quorsel.con/f: unknown key \"colour\"//");
  EXPECT_TRUE(s.t.p.edit.InsertMode);
  s.t.Type("{Enter}");
  EXPECT_EQ(s.Run(), Ended::Waiting);
  EXPECT_EQ(s.t.Text(74, 1, 7), "ins on ");
  EXPECT_EQ(s.t.Screen().find("Skipped"), std::string::npos) << "no second message";
}

// The longest reasons with a long name: the name gives way from its start, the reason is whole.
TEST(StartUpSettings, TheMessageFitsTheBoxWhateverTheName) {
  std::string text;
  for (int i = 0; i < 12000; ++i) text += "\n";
  text += "backspace = rubout\nnonsense\n";
  StartUp s("");
  s.t.proc.settings = ParseSettings(text, "/home/a-rather-long-user-name/.config/quorsel/quorsel.conf");
  EXPECT_EQ(s.Run(), Ended::Waiting);
  EXPECT_EQ(s.Box(),
            "Skipped 2 lines of/...ame/.config/quorsel/quorse/l.conf; line 12001: backspace/takes delete or blank/");
}

}  // namespace
}  // namespace q::test
