#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lists/install_data.h"
#include "lists/list_menu.h"
#include "lists/lists_fixture.h"
#include "shell/run.h"
#include "store/data_file.h"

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
       "Address list merged with another run's changes"},
      {"merged past 200",
       many,
       std::string(kAddresses) + Add("Bob") + "{Esc}",
       {"Bob", "n1000", "n1198"},
       "\x02\x05\x06",
       "Address list not saved: with another run's names it would pass 200"},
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

// Sets environment variables for one scope and puts the old values back.
class ScopedEnv {
 public:
  void Set(const char* name, const std::string& value) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value.empty())
      unsetenv(name);
    else
      setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first, it->second->c_str(), 1);
      else
        unsetenv(it->first);
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Where the data file is a user's named file, the installation's own, or a read-only copy, a run
// that sets colours and adds an address writes only what the user's own file may take.
TEST(InstallData, OnlyTheUsersOwnDataFileIsWritten) {
  struct Case {
    const char* what;
    const char* named;      // QUORSEL_DATA
    const char* xdg;        // XDG_DATA_HOME
    const char* used;       // the data file the run reads
    bool readOnly;          // the used file is made 0400 first
    const char* addresses;  // keys from the List menu
    const char *addressMessage, *colourMessage;
  } cases[] = {
      {"a named file keeps its own help and demo", "mine.dat", "xdg", "mine.dat", false,
       "{Down}{Enter}{Down}{Enter}Ann{Enter}1{Enter}here{Enter}{Esc}", nullptr, nullptr},
      {"no copy can be made: the installation's file", "", "blocked", "quorsel.dat", false,
       "{Down}{Enter}{Down}{Enter}Ann{Enter}1{Enter}here{Enter}{Esc}", "Address list not saved", "Colors not saved"},
      {"a read-only copy", "", "xdg", "xdg/quorsel/quorsel.dat", true, "{Down}{Enter}{Down}{Enter}",
       "Address list is write-protected", "Colors not saved"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    IdeaBuilder(t, "Kite").Open();
    // The installation's file comes from a newer program than the user's.
    std::string shipped = DataBytes();
    shipped.replace(0, 9, "new help ");
    shipped.replace(kDataSize - 3, 3, "new");
    t.WriteFile("quorsel.dat", shipped);
    std::string own = DataBytes();
    own.replace(0, 9, "my manual");
    t.WriteFile("blocked", "a file where a folder would go");
    std::filesystem::create_directories(t.Path("xdg/quorsel"));
    if (std::string(c.used) != "quorsel.dat") t.WriteFile(c.used, own);
    if (c.readOnly) chmod(t.Path(c.used).c_str(), 0400);
    const std::string before = t.FileBytes(c.used);
    struct stat was {};
    ASSERT_EQ(stat(t.Path(c.used).c_str(), &was), 0);
    ScopedEnv env;
    env.Set("QUORSEL_DATA", *c.named ? t.Path(c.named) : "");
    env.Set("XDG_DATA_HOME", t.Path(c.xdg));
    t.proc.programPath = t.Path("quorsel");
    PrepareDataFile(*t.fs, t.proc);
    ASSERT_EQ(t.proc.dataFilePath, t.Path(c.used));

    t.Type(std::string(kToColours) + "{Enter}{Enter}{Enter}");  // red for all three
    t.Run(ListMenu);
    EXPECT_EQ(t.p.screen.pal.OtherMenuColor, 4);  // this run has them either way
    EXPECT_EQ(MessageShown(t, "Colors not saved"), c.colourMessage != nullptr);
    t.p.lists.lastChoice = 0;  // the List menu opens on its first item again
    t.Type(c.addresses);
    t.Run(ListMenu);
    if (c.addressMessage) {
      EXPECT_TRUE(MessageShown(t, c.addressMessage));
    }

    const std::string after = t.FileBytes(c.used);
    const size_t kept = kDataSize - kColoursFromEnd, size = kColoursFromEnd - kAddressFromEnd + kAddressBlockSize;
    EXPECT_TRUE(after.substr(0, kept) == before.substr(0, kept)) << "the help text";
    EXPECT_TRUE(after.substr(kept + size) == before.substr(kept + size)) << "the demo";
    if (c.colourMessage) {
      EXPECT_TRUE(after == before);
    } else {
      EXPECT_EQ(after.substr(kept, 3), "\x04\x04\x04");
      EXPECT_EQ(Names(StoredAddresses(t, c.used)), std::vector<std::string>{"Ann"});
    }
    EXPECT_EQ(t.FileBytes("quorsel.dat"), shipped);
    struct stat now {};
    ASSERT_EQ(stat(t.Path(c.used).c_str(), &now), 0);
    EXPECT_EQ(now.st_mode & 07777, was.st_mode & 07777);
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
