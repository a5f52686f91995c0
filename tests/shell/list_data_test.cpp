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

AddressBlock Listed(const std::vector<std::string>& names) {
  AddressBlock b;
  for (const std::string& n : names) {
    b.Item(++b.count).Name.set(n);
    b.Item(b.count).Number.set("1");
    b.Item(b.count).Address.set("here");
  }
  return b;
}

// A failure at every step of the write leaves the old data file or the new one, never a mix,
// and never a stray copy beside it.
TEST(InstallData, AFailureAtAnyStepOfAWriteLeavesTheOldOrTheNewFile) {
  const std::string before = DataBytes();
  const std::string after = DataBytes(AddressBlockBytes(Listed({"Ann"})));
  bool sawSuccess = false;
  for (int step = 1; !sawSuccess; ++step) {
    SCOPED_TRACE(step);
    TestProgram t;
    ReadyWithData(t, before);
    t.fs->FailAt(step);
    std::string base = before.substr(kDataSize - kAddressFromEnd, kAddressBlockSize);
    const AddressSave r = WriteAddressBlock(t.p, Listed({"Ann"}), base);
    sawSuccess = t.fs->Operations() < step;
    const std::string now = t.FileBytes("q.dat");
    EXPECT_TRUE(now == before || now == after);
    // A failure is told, though a crash after the rename may leave the new file in place.
    if (r == AddressSave::Saved) {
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

constexpr const char* kAddresses = "{Down}{Enter}";  // from the List menu's first item
constexpr const char* kToColours = "{Down}{Down}{Down}{Down}{Enter}";

std::string Add(const std::string& name) { return "{Down}{Enter}" + name + "{Enter}1{Enter}here{Enter}"; }

// Run A opens its addresses menu; run B, on the same data file, changes the list and closes;
// then A adds Cy and closes. Nothing B stored is lost, or A says why it stored nothing.
TEST(InstallData, TwoRunsAtOnceLoseNeitherRunsAddresses) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;
    std::string keysOfB;
    std::vector<std::string> names;  // in the file afterwards: the first two and the last
    const char* colours;
    const char* message;
  };
  std::vector<std::string> many;
  for (int i = 0; i < 199; ++i) many.push_back("n" + std::to_string(1000 + i));
  const Case cases[] = {
      {"merged",
       {"Ann"},
       std::string(kAddresses) + Add("Bob") + "{Esc}",
       {"Ann", "Bob", "Cy"},
       "\x02\x05\x06",
       "Address list merged with     another run's changes"},
      {"merged past 200",
       many,
       std::string(kAddresses) + Add("Bob") + "{Esc}",
       {"Bob", "n1000", "n1198"},
       "\x02\x05\x06",
       "Address list not saved:      with another run's names it  would pass 200"},
      {"only B's colours changed",
       {"Ann"},
       std::string(kToColours) + "{Enter}{Enter}{Enter}{Esc}",
       {"Ann", "Cy"},
       "\x04\x04\x04",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram a, b;
    ReadyWithData(a, DataBytes(AddressBlockBytes(Listed(c.stored))));
    ReadyWithData(b);
    b.proc.dataFilePath = a.Path("q.dat");
    bool bRan = false;
    a.keys.onRanOut = [&] {
      if (bRan) return;
      bRan = true;
      b.Type(c.keysOfB);
      EXPECT_EQ(b.Run(ListMenu), Ended::Returned);
      a.Type(Add("Cy") + "{Esc}");
    };
    a.Type(kAddresses);
    EXPECT_EQ(a.Run(ListMenu), c.message ? Ended::Waiting : Ended::Returned);
    if (c.message) {
      EXPECT_TRUE(MessageShown(a, c.message));
    }
    std::vector<std::string> names = Names(StoredAddresses(a));
    if (names.size() > 3) names = {names[0], names[1], names.back()};
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(StoredColours(a), c.colours);
  }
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
