/*
 * Checks the data file that holds help, menu colours, address list and demo: its layout, moving
 * the address list out to mmm.mmm and back, and making or refreshing a user's copy. DataBytes
 * builds a whole file in memory, and tests compare complete contents to show that nothing but the
 * intended part changed. The parts are located by their distance from the end, so the same data
 * also works behind other bytes. Tests that start the program call ExitProcedure afterwards,
 * through Transfer or directly.
 */
#include "shell/data_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>

#include "harness.h"
#include "program.h"
#include "screen/text_rules.h"
#include "shell/run.h"

namespace q::test {
namespace {

// A data file as shipped, with a recognisable address list.
std::string DataBytes(const std::string& addresses = std::string(data::kAddressSize, 'A')) {
  // The order is help, 8 zero bytes, 3 colour bytes, the address list, 31 zero bytes and the demo.
  // Each part has its own filler, so a read or write at a wrong offset shows up in a comparison.
  std::string d = PadTo("help text", data::kHelpSize) + std::string(8, '\0') + std::string("\x02\x05\x06", 3) +
                  addresses + std::string(31, '\0') + std::string(697, 'k');
  return d;
}

// Reads the 28 columns from column 27 of row 11, where the transfer messages appear.
std::string Message(const TestProgram& t) { return TrimRight(t.Text(27, 11, 28)); }

// One run of the program with a single argument and q.dat as its data file. The constructor only
// sets the paths; a test writes its files before calling Run.
struct Transfer {
  TestProgram t;
  explicit Transfer(const std::string& arg) {
    t.proc.args = {arg};
    t.proc.dataFilePath = t.Path("q.dat");
  }
  ~Transfer() { ExitProcedure(t.p); }  // removes the run's private folder
  bool Run() {
    return t.Run([](Program& p) { RunProgram(p); });
  }
};

// Ties the separate constants together. Going back from the end, each offset must equal the one
// before it less the size of the part between, or the parts would be read from the wrong places.
TEST(DataFile, LayoutAddsUp) {
  EXPECT_EQ(DataBytes().size(), static_cast<size_t>(data::kAppendixSize));
  EXPECT_EQ(data::kAppendixSize - data::kHelpSize - 8, data::kColoursFromEnd);
  EXPECT_EQ(data::kColoursFromEnd - 3, data::kAddressFromEnd);
  EXPECT_EQ(data::kAddressFromEnd - data::kAddressSize - 31, data::kDemoFromEnd);
}

TEST(DataFile, DownloadThenUploadCarriesTheAddressListOver) {
  Transfer down("/DL");
  // The leading bytes show that the list is found by counting from the end of the file.
  down.t.WriteFile("q.dat", "exe bytes" + DataBytes(std::string(data::kAddressSize, 'Z')));
  EXPECT_TRUE(down.Run());
  EXPECT_EQ(down.t.FileBytes("mmm.mmm"), std::string(data::kAddressSize, 'Z'));
  EXPECT_EQ(down.t.keys.Left(), 0u);
  EXPECT_EQ(TrimRight(down.t.Row(11)), "");  // no other screen, no message

  // The argument's case and the blank before it do not matter. A finished upload replaces only the
  // list and then removes mmm.mmm.
  Transfer up(" /ul");
  up.t.WriteFile("q.dat", DataBytes());
  up.t.WriteFile("mmm.mmm", down.t.FileBytes("mmm.mmm"));
  EXPECT_TRUE(up.Run());
  EXPECT_EQ(up.t.FileBytes("q.dat"), DataBytes(std::string(data::kAddressSize, 'Z')));
  EXPECT_FALSE(up.t.Exists("mmm.mmm"));
}

TEST(DataFile, TransferFailuresChangeNothing) {
  struct Case {
    const char* arg;
    bool dataFile;
    long mmmSize;  // -1: no mmm.mmm
    const char* message;
  };
  // The sizes 32403 and 32405 lie one byte to either side of the accepted 32404, so the check must
  // be for the exact length.
  const Case cases[] = {
      {"/ul", true, 32403, "mmm.mmm incorrect"},
      {"/ul", true, 32405, "mmm.mmm incorrect"},
      {"/ul", true, -1, "file mmm.mmm must be present"},
      {"/ul", false, 32404, "could not access .exe"},
      {"/dl", false, 5, "could not access .exe"},
  };
  for (const Case& c : cases) {
    Transfer tr(c.arg);
    if (c.dataFile) tr.t.WriteFile("q.dat", DataBytes());
    std::string mmm = c.mmmSize < 0 ? "" : std::string(static_cast<size_t>(c.mmmSize), 'm');
    if (c.mmmSize >= 0) tr.t.WriteFile("mmm.mmm", mmm);
    EXPECT_TRUE(tr.Run()) << c.message;
    EXPECT_EQ(Message(tr.t), c.message);
    // Comparing inside EXPECT_TRUE makes a mismatch print the short message instead of two whole
    // files.
    EXPECT_TRUE(!c.dataFile || tr.t.FileBytes("q.dat") == DataBytes()) << c.message;
    EXPECT_TRUE(c.mmmSize < 0 || tr.t.FileBytes("mmm.mmm") == mmm) << c.message;
  }
}

TEST(DataFile, AFailedDownloadReadKeepsAnEarlierCopy) {
  Transfer tr("/dl");
  tr.t.WriteFile("q.dat", DataBytes());
  tr.t.WriteFile("mmm.mmm", "an earlier copy");
  // The count starts with the transfer's own file operations, as TransferAddressBlock is called
  // directly here. The list must be read before mmm.mmm is opened for writing, or the earlier copy
  // would be lost.
  tr.t.fs->FailAt(4, io::kGeneralFailure);  // open, size, seek, then the read of the list
  EXPECT_TRUE(tr.t.Run([](Program& p) { TransferAddressBlock(p, "/dl"); }));
  EXPECT_EQ(Message(tr.t), "could not access data");
  EXPECT_EQ(tr.t.FileBytes("mmm.mmm"), "an earlier copy");
}

TEST(DataFile, MenuColoursAreReadOnAColourDisplayOnly) {
  for (bool mono : {false, true}) {
    TestProgram t;
    std::string d = DataBytes();
    // Three values that differ from the defaults 2, 5 and 6, so a colour that was never read
    // cannot pass for one that was.
    d[static_cast<size_t>(data::kAppendixSize - data::kColoursFromEnd)] = 4;
    d[static_cast<size_t>(data::kAppendixSize - data::kColoursFromEnd + 1)] = 1;
    d[static_cast<size_t>(data::kAppendixSize - data::kColoursFromEnd + 2)] = 0;
    t.WriteFile("q.dat", "prefix" + d);
    t.proc.dataFilePath = t.Path("q.dat");
    t.con.SetMono(mono);
    t.Run([](Program& p) { RunProgram(p); });  // stops in the new-idea screen
    const auto& pal = t.p.screen.pal;
    // A mono display gives 0 for all three colours, neither the file's values nor the defaults.
    EXPECT_EQ(pal.AreaMenuColor, mono ? 0 : 4);
    EXPECT_EQ(pal.TopicMenuColor, mono ? 0 : 1);
    EXPECT_EQ(pal.OtherMenuColor, 0);
    ExitProcedure(t.p);
  }
}

TEST(DataFile, MissingDataFileKeepsTheDefaultColours) {
  TestProgram t;
  t.proc.dataFilePath = t.Path("none");
  t.Run([](Program& p) { RunProgram(p); });
  EXPECT_EQ(t.p.screen.pal.AreaMenuColor, 2);
  EXPECT_EQ(t.p.screen.pal.TopicMenuColor, 5);
  EXPECT_EQ(t.p.screen.pal.OtherMenuColor, 6);
  ExitProcedure(t.p);
}

// The first argument wins as it stands, and an empty one counts as unset. Next comes the second,
// but only if absolute: "relative" is passed over for the home folder. With none of them the path
// is empty.
TEST(DataFile, PathFromTheEnvironment) {
  EXPECT_EQ(DataFilePath("/x/my.dat", "/data", "/home/u"), "/x/my.dat");
  EXPECT_EQ(DataFilePath("", "/data", "/home/u"), "/data/quorsel/quorsel.dat");
  EXPECT_EQ(DataFilePath(nullptr, "relative", "/home/u"), "/home/u/.local/share/quorsel/quorsel.dat");
  EXPECT_EQ(DataFilePath(nullptr, nullptr, "/home/u"), "/home/u/.local/share/quorsel/quorsel.dat");
  EXPECT_EQ(DataFilePath(nullptr, nullptr, nullptr), "");
}

TEST(DataFile, TheUsersCopyIsMadeOnceFromTheShippedOne) {
  TestProgram t;
  t.WriteFile("shipped.dat", DataBytes());
  const std::string mine = t.Path("share/quorsel/quorsel.dat");
  // The folders share/quorsel do not exist yet, so the call has to create them too.
  EXPECT_TRUE(EnsureDataFile(mine, t.Path("shipped.dat")));
  EXPECT_TRUE(t.FileBytes("share/quorsel/quorsel.dat") == DataBytes());
  // A copy of another size would be read from the wrong places: kept aside, a new one made.
  t.WriteFile("share/quorsel/quorsel.dat", "cut short");
  EXPECT_TRUE(EnsureDataFile(mine, t.Path("shipped.dat")));
  EXPECT_TRUE(t.FileBytes("share/quorsel/quorsel.dat") == DataBytes());
  EXPECT_EQ(t.FileBytes("share/quorsel/quorsel.dat.damaged"), "cut short");
  // Not a file at all: nothing to read, nothing thrown.
  EXPECT_TRUE(EnsureDataFile(t.Path("share"), t.Path("shipped.dat")));
  // Without a shipped file there is nothing to copy: the call fails and leaves no file behind.
  EXPECT_FALSE(EnsureDataFile(t.Path("other/q.dat"), t.Path("missing.dat")));
  EXPECT_FALSE(t.Exists("other/q.dat"));
}

TEST(DataFile, WhereNoCopyCanBeMadeTheShippedFileServes) {
  TestProgram t;
  t.WriteFile("quorsel.dat", DataBytes());
  ProcessInfo proc;
  proc.programPath = t.Path("quorsel");
  // No folder can be made under /proc, so the user's copy must fail and the path falls back to
  // quorsel.dat beside the program.
  setenv("QUORSEL_DATA", "/proc/no/such/place/quorsel.dat", 1);
  PrepareDataFile(proc);
  // The environment belongs to the whole test process, so the variable must not stay set for later
  // tests.
  unsetenv("QUORSEL_DATA");
  EXPECT_EQ(proc.dataFilePath, t.Path("quorsel.dat"));
}

TEST(DataFile, ANewerProgramRefreshesHelpAndDemoButKeepsTheUsersData) {
  TestProgram t;
  std::string mine = DataBytes(std::string(data::kAddressSize, 'M'));
  const size_t colours = static_cast<size_t>(data::kAppendixSize - data::kColoursFromEnd);
  // Each replacement keeps its length. A file of another size would be put aside as damaged
  // instead of being refreshed.
  mine.replace(colours, 3, "\x01\x03\x04");
  mine.replace(0, 8, "old help");
  mine.replace(mine.size() - 3, 3, "old");
  t.WriteFile("mine.dat", mine);
  std::string shipped = DataBytes();
  shipped.replace(shipped.size() - 3, 3, "new");
  t.WriteFile("shipped.dat", shipped);

  EXPECT_TRUE(EnsureDataFile(t.Path("mine.dat"), t.Path("shipped.dat")));
  // Help and demo come from the shipped file; only the 3 colour bytes and the address list right
  // after them are carried over from the user's.
  std::string expected = shipped;
  expected.replace(colours, 3, "\x01\x03\x04");
  expected.replace(colours + 3, static_cast<size_t>(data::kAddressSize), std::string(data::kAddressSize, 'M'));
  EXPECT_TRUE(t.FileBytes("mine.dat") == expected);
}

}  // namespace
}  // namespace q::test
