#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/list_menu.h"
#include "../lists/lists_fixture.h"
#include "shell/run.h"

namespace q::test {
namespace {

AddressBlock OneName(const std::string& name) {
  AddressBlock b;
  b.count = 1;
  b.Item(1).Name.set(name);
  b.Item(1).Number.set("1");
  b.Item(1).Address.set("here");
  return b;
}

// A failure at every step of the write leaves the old data file or the new one, never a mix,
// and never a stray copy beside it.
TEST(InstallData, AFailureAtAnyStepOfAWriteLeavesTheOldOrTheNewFile) {
  const std::string before = DataBytes();
  const std::string after = DataBytes(AddressBlockBytes(OneName("Ann")));
  bool sawSuccess = false;
  for (int step = 1; !sawSuccess; ++step) {
    SCOPED_TRACE(step);
    TestProgram t;
    ReadyWithData(t, before);
    t.fs->FailAt(step);
    const int r = WriteAddressBlock(t.p, OneName("Ann"));
    sawSuccess = t.fs->Operations() < step;
    const std::string now = t.FileBytes("q.dat");
    EXPECT_TRUE(now == before || now == after);
    // A failure is told, though a crash after the rename may leave the new file in place.
    if (r == io::kOk) {
      EXPECT_EQ(now, after);
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(t.dir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"idea.dat", "q.dat"}));
    ASSERT_LT(step, 100);
  }
}

TEST(InstallData, AFailedWriteOnClosingIsSaidAndTheOldListStays) {
  TestProgram t;
  ReadyWithData(t);
  t.fs->FailWrites(true);
  t.Type("{Down}{Enter}{Down}{Enter}Ann{Enter}1{Enter}here{Enter}{Esc}");
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
  EXPECT_TRUE(MessageShown(t, "Address list not saved"));
  EXPECT_EQ(t.FileBytes("q.dat"), DataBytes());
}

// Two runs change the list: the one that closes last wins, and the colours the other run
// chose meanwhile stay.
TEST(InstallData, TwoRunsTheLaterCloseWins) {
  TestProgram first, second;
  ReadyWithData(first);
  ReadyWithData(second);
  second.proc.dataFilePath = first.Path("q.dat");

  AddressBlock seen;
  ASSERT_EQ(ReadAddressBlock(second.p, seen), io::kOk);  // the second run opens its List menu
  first.Type("{Down}{Enter}{Down}{Enter}Ann{Enter}1{Enter}here{Enter}{Down}{Down}{Down}{Enter}{Down}{Enter}{Esc}{Esc}{Esc}");
  EXPECT_EQ(first.Run(ListMenu), Ended::Returned);  // adds Ann, picks brown for the area menus, closes
  EXPECT_EQ(Names(StoredAddresses(first)), std::vector<std::string>{"Ann"});

  ASSERT_EQ(WriteAddressBlock(second.p, OneName("Bob")), io::kOk);  // and closes later
  EXPECT_EQ(StoredAddresses(first).Item(1).Name.str(), "Bob");
  EXPECT_EQ(StoredAddresses(first).count, 1);
  EXPECT_EQ(StoredColours(first), std::string("\x06\x05\x06", 3));
  EXPECT_EQ(first.FileBytes("q.dat").size(), kDataSize);
}

// The list added in one run is there in the next, and travels out with "/dl" and in with "/ul".
TEST(InstallData, TheListCarriesFromRunToRunAndThroughATransfer) {
  TestProgram add;
  ReadyWithData(add);
  add.Type("{Down}{Enter}{Down}{Enter}Ann{Enter}1{Enter}here{Enter}{Esc}");
  EXPECT_EQ(add.Run(ListMenu), Ended::Returned);

  TestProgram down;
  down.WriteFile("q.dat", add.FileBytes("q.dat"));
  down.proc.dataFilePath = down.Path("q.dat");
  down.proc.args = {"/dl"};
  EXPECT_EQ(down.Run(RunProgram), Ended::Stopped);
  ExitProcedure(down.p);

  TestProgram up;
  up.WriteFile("q.dat", DataBytes());
  up.WriteFile("mmm.mmm", down.FileBytes("mmm.mmm"));
  up.proc.dataFilePath = up.Path("q.dat");
  up.proc.args = {"/ul"};
  EXPECT_EQ(up.Run(RunProgram), Ended::Stopped);
  ExitProcedure(up.p);

  TestProgram next;
  ReadyWithData(next, up.FileBytes("q.dat"));
  next.Type("{Down}{Enter}{Enter}");
  EXPECT_EQ(next.Run(ListMenu), Ended::Waiting);
  EXPECT_EQ(TrimRight(next.Text(1, 2, 40)), "Ann                            1");
  EXPECT_EQ(TrimRight(next.Row(3)), "here");
}

}  // namespace
}  // namespace q::test
