// The data file as start-up uses it: the transfers of the command line, the menu colours, and a
// named data file that is refused.
#include <gtest/gtest.h>

#include <string>

#include "data_bytes.h"
#include "harness.h"
#include "program.h"
#include "screen/text_rules.h"
#include "shell/run.h"
#include "store/data_file.h"

namespace q::test {
namespace {

// Runs the whole program from its start in a test folder, with a data file path set but no file
// written there. An argument, when given, becomes the command line. A test writes its files after
// construction and before Run.
struct StartUp {
  TestProgram t;
  explicit StartUp(const std::string& arg = {}) {
    if (!arg.empty()) t.proc.args = {arg};
    t.proc.dataFilePath = t.Path("q.dat");
  }
  ~StartUp() { ExitProcedure(t.p); }  // removes the run's private folder
  Ended Run() {
    return t.Run([](Program& p) { RunProgram(p); });
  }
};

TEST(StartUpData, TransfersRunFromTheCommandLineAndStopWithoutAScreen) {
  // Capitals here and the leading blank in " /ul" below show that the option is recognised in
  // either form.
  StartUp down("/DL");
  down.t.WriteFile("q.dat", DataBytes(std::string(data::kAddressSize, 'Z')));
  EXPECT_EQ(down.Run(), Ended::Stopped);
  EXPECT_EQ(down.t.FileBytes("mmm.mmm"), std::string(data::kAddressSize, 'Z'));
  EXPECT_EQ(down.t.keys.Left(), 0u);
  EXPECT_EQ(TrimRight(down.t.Row(11)), "");  // no other screen, no message

  StartUp up(" /ul");
  up.t.WriteFile("q.dat", DataBytes());
  // The list saved by the first program is handed to the second, as a user would carry it to
  // another copy.
  up.t.WriteFile("mmm.mmm", down.t.FileBytes("mmm.mmm"));
  EXPECT_EQ(up.Run(), Ended::Stopped);
  EXPECT_EQ(up.t.FileBytes("q.dat"), DataBytes(std::string(data::kAddressSize, 'Z')));
  // A finished upload removes the transfer file.
  EXPECT_FALSE(up.t.Exists("mmm.mmm"));
}

TEST(StartUpData, MenuColoursAreReadOnAColourDisplayOnly) {
  for (bool mono : {false, true}) {
    StartUp s;
    std::string d = DataBytes();
    // The length is given because the last colour is a zero byte, which would otherwise end the
    // string after two.
    d.replace(d.size() - data::kColoursFromEnd, 3, std::string("\x04\x01\x00", 3));
    // The bytes in front move the colours away from their usual distance from the start, so they
    // must be found by counting from the end.
    s.t.WriteFile("q.dat", "prefix" + d);
    s.t.con.SetMono(mono);
    s.Run();  // waits in the new-idea screen
    const auto& pal = s.t.p.screen.pal;
    EXPECT_EQ(pal.AreaMenuColor, mono ? 0 : 4);
    EXPECT_EQ(pal.TopicMenuColor, mono ? 0 : 1);
    EXPECT_EQ(pal.OtherMenuColor, 0);
  }
}

TEST(StartUpData, MissingDataFileKeepsTheDefaultColours) {
  StartUp s;
  s.Run();
  EXPECT_EQ(s.t.p.screen.pal.AreaMenuColor, data::kDefaultAreaMenuColour);
  EXPECT_EQ(s.t.p.screen.pal.TopicMenuColor, data::kDefaultTopicMenuColour);
  EXPECT_EQ(s.t.p.screen.pal.OtherMenuColor, data::kDefaultOtherMenuColour);
}

TEST(StartUpData, ARefusedDataFileIsNamedAndNoTransferTouchesIt) {
  for (const char* keys : {"", "{Enter}"}) {
    StartUp s("/ul");
    s.t.WriteFile("q.dat", DataBytes());
    s.t.WriteFile("mmm.mmm", std::string(data::kAddressSize, 'Z'));
    s.t.proc.dataFileProblem = "Not a Quorsel data file: /home/u/.bashrc";
    s.t.Type(keys);
    s.Run();
    if (!*keys) {  // the keys ran out in the message box
      EXPECT_EQ(s.t.Text(26, 10, 29), "Not a Quorsel data file:     ");
      EXPECT_EQ(TrimRight(s.t.Text(26, 11, 29)), "/home/u/.bashrc");
    }
    EXPECT_EQ(s.t.FileBytes("q.dat"), DataBytes());
    EXPECT_TRUE(s.t.Exists("mmm.mmm"));
  }
}

}  // namespace
}  // namespace q::test
