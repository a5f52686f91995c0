#include "store/data_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "data_bytes.h"
#include "harness.h"
#include "program.h"
#include "screen/text_rules.h"

namespace q::test {
namespace {

std::string Message(const TestProgram& t) { return Trim(t.Text(26, 11, 29)); }

uint32_t ModeOf(const std::string& path) {
  struct stat st {};
  // Keeps the permission bits alone. A missing file gives 0, which none of the expected modes
  // equals.
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

struct Transfer {
  TestProgram t;
  Transfer() { t.proc.dataFilePath = t.Path("q.dat"); }
  Ended Run(const char* mode) {
    // Calls the transfer directly, without the start-up around it, so a successful run ends as
    // Returned and not as Stopped.
    return t.Run([mode](Program& p) { TransferAddressBlock(p, mode); });
  }
};

TEST(DataFile, TheShippedLayout) {
  const std::string d = DataBytes();
  ASSERT_EQ(d.size(), static_cast<size_t>(data::kAppendixSize));
  EXPECT_EQ(d.substr(d.size() - data::kColoursFromEnd, 3), "\x02\x05\x06");
  EXPECT_EQ(d.substr(d.size() - data::kDemoFromEnd), std::string(697, 'k'));
  EXPECT_TRUE(data::LooksLikeDataFile(d));
  std::string gap = d;
  // The first byte after the help and, further down, the last byte before the demo lie outside
  // those pieces. Changing either must be enough to have the file rejected.
  gap[static_cast<size_t>(data::kHelpSize)] = 'x';
  EXPECT_FALSE(data::LooksLikeDataFile(gap));
  gap = d;
  gap[d.size() - data::kDemoFromEnd - 1] = 'x';
  EXPECT_FALSE(data::LooksLikeDataFile(gap));
  // One byte more at the end would shift every piece that is counted from there.
  EXPECT_FALSE(data::LooksLikeDataFile(d + "x"));
}

TEST(DataFile, DownloadThenUploadCarriesTheAddressListOver) {
  Transfer down;
  down.t.WriteFile("q.dat", "exe bytes" + DataBytes(std::string(data::kAddressSize, 'Z')));
  EXPECT_EQ(down.Run("/dl"), Ended::Returned);  // the caller stops
  EXPECT_EQ(down.t.FileBytes("mmm.mmm"), std::string(data::kAddressSize, 'Z'));
  // The address list is personal, so the file must be readable and writable by its owner alone.
  EXPECT_EQ(ModeOf(down.t.Path("mmm.mmm")), 0600u);

  Transfer up;
  up.t.WriteFile("q.dat", DataBytes());
  up.t.WriteFile("mmm.mmm", down.t.FileBytes("mmm.mmm"));
  EXPECT_EQ(up.Run("/ul"), Ended::Returned);
  EXPECT_EQ(up.t.FileBytes("q.dat"), DataBytes(std::string(data::kAddressSize, 'Z')));
  EXPECT_FALSE(up.t.Exists("mmm.mmm"));
}

TEST(DataFile, TransferFailuresChangeNothing) {
  struct Case {
    const char* mode;
    bool dataFile;
    long mmmSize;  // -1: no mmm.mmm
    int failAt;    // injected failure of that file operation, 0 none, -1 every write (a full disk)
    const char* message;
    char keep = ' ';  // the data file is the installation's (s) or read-only (r)
  };
  const Case cases[] = {
      {"/ul", true, 32403, 0, "mmm.mmm incorrect"},
      {"/ul", true, 32405, 0, "mmm.mmm incorrect"},
      {"/ul", true, -1, 0, "file mmm.mmm must be present"},
      {"/ul", false, 32404, 0, "could not access .exe"},
      {"/dl", false, 5, 0, "could not access .exe"},
      {"/dl", true, 15, 4, "could not access data"},  // open, size, seek, then the read of the list
      {"/ul", true, 32404, -1, "could not access data"},
      {"/ul", true, 32404, 0, "could not access .exe", 's'},
      {"/ul", true, 32404, 0, "could not access .exe", 'r'},
  };
  for (const Case& c : cases) {
    Transfer tr;
    if (c.dataFile) tr.t.WriteFile("q.dat", DataBytes());
    std::string mmm = c.mmmSize < 0 ? "" : std::string(static_cast<size_t>(c.mmmSize), 'm');
    if (c.mmmSize >= 0) tr.t.WriteFile("mmm.mmm", mmm);
    if (c.failAt > 0) tr.t.fs->FailAt(c.failAt, io::kGeneralFailure);
    if (c.failAt < 0) tr.t.fs->FailWrites(true);
    tr.t.proc.dataFileShared = c.keep == 's';
    if (c.keep == 'r') chmod(tr.t.Path("q.dat").c_str(), 0400);
    EXPECT_EQ(tr.Run(c.mode), Ended::Waiting) << c.message;
    EXPECT_EQ(Message(tr.t), c.message);
    EXPECT_TRUE(!c.dataFile || tr.t.FileBytes("q.dat") == DataBytes()) << c.message;
    EXPECT_TRUE(c.mmmSize < 0 || tr.t.FileBytes("mmm.mmm") == mmm) << c.message;
  }
}

// A link stays a link and the file it names takes the list; a FIFO is replaced, never written
// through (nothing would read it).
TEST(DataFile, DownloadWritesThroughALinkAndReplacesAFifo) {
  for (bool fifo : {false, true}) {
    Transfer tr;
    const std::string list(data::kAddressSize, 'Z');
    tr.t.WriteFile("q.dat", DataBytes(list));
    tr.t.WriteFile("target", "old list");
    if (fifo) ASSERT_EQ(mkfifo(tr.t.Path("mmm.mmm").c_str(), 0644), 0);
    else ASSERT_EQ(symlink(tr.t.Path("target").c_str(), tr.t.Path("mmm.mmm").c_str()), 0);
    EXPECT_EQ(tr.Run("/dl"), Ended::Returned);
    EXPECT_EQ(tr.t.FileBytes("target"), fifo ? "old list" : list);
    EXPECT_EQ(tr.t.FileBytes("mmm.mmm"), list);
    struct stat st {};
    ASSERT_EQ(lstat(tr.t.Path("mmm.mmm").c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), !fifo);
  }
}

TEST(DataFile, UploadRefusesAFifo) {
  Transfer tr;
  tr.t.WriteFile("q.dat", DataBytes());
  // A plain open for reading would hang on a pipe without a writer, so the upload has to recognise
  // it and end with a message.
  ASSERT_EQ(mkfifo(tr.t.Path("mmm.mmm").c_str(), 0644), 0);
  EXPECT_EQ(tr.Run("/ul"), Ended::Waiting);
  EXPECT_EQ(Message(tr.t), "could not access disk");
  EXPECT_EQ(tr.t.FileBytes("q.dat"), DataBytes());
}

TEST(DataFile, PiecesAreReadAndWrittenFromTheEnd) {
  TestProgram t;
  t.WriteFile("q.dat", "prefix" + DataBytes());
  t.proc.dataFilePath = t.Path("q.dat");
  EXPECT_EQ(WriteDataPiece(t.p, data::kColoursFromEnd, "\x01\x02\x03"), io::kOk);
  std::string c;
  EXPECT_EQ(ReadDataPiece(t.p, data::kColoursFromEnd, 3, c), io::kOk);
  EXPECT_EQ(c, "\x01\x02\x03");
  std::string expected = "prefix" + DataBytes();
  expected.replace(expected.size() - data::kColoursFromEnd, 3, "\x01\x02\x03");
  EXPECT_TRUE(t.FileBytes("q.dat") == expected);
  // Whole or not at all, whichever file operation fails.
  std::string changed = expected;
  changed.replace(changed.size() - data::kColoursFromEnd, 3, "\x04\x04\x04");
  // Lets the first file operation fail, then the second, and so on to the twelfth. Where the count
  // goes beyond the operations a write makes, it succeeds. After a reported failure the file may
  // be old or new, but not a mixture.
  for (int n = 1; n <= 12; ++n) {
    t.WriteFile("q.dat", expected);
    t.fs->FailAt(n);
    const bool done = WriteDataPiece(t.p, data::kColoursFromEnd, "\x04\x04\x04") == io::kOk;
    const std::string now = t.FileBytes("q.dat");
    // (a failed folder sync after the rename is reported, with the new file already in place)
    EXPECT_TRUE(done ? now == changed : now == expected || now == changed) << n;
  }
  // Clears the failure that the last round may have left armed.
  t.fs->FailAt(0);
}

TEST(DataFile, PathFromTheEnvironment) {
  EXPECT_EQ(DataFilePath("/x/my.dat", "/data", "/home/u"), "/x/my.dat");
  EXPECT_EQ(DataFilePath("", "/data", "/home/u"), "/data/quorsel/quorsel.dat");
  EXPECT_EQ(DataFilePath(nullptr, "relative", "/home/u"), "/home/u/.local/share/quorsel/quorsel.dat");
  EXPECT_EQ(DataFilePath(nullptr, nullptr, "/home/u"), "/home/u/.local/share/quorsel/quorsel.dat");
  EXPECT_EQ(DataFilePath(nullptr, nullptr, nullptr), "");
  // As the settings and the history: a relative home is no home.
  EXPECT_EQ(DataFilePath(nullptr, nullptr, "relative"), "");
}

// The copy goes under the home the run found, as the settings and the history do.
TEST(DataFile, TheUsersCopyIsMadeUnderTheRunsHome) {
  TestProgram t;
  t.WriteFile("quorsel.dat", DataBytes());
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = xdg ? xdg : "";
  unsetenv("XDG_DATA_HOME");
  ProcessInfo proc;
  proc.programPath = t.Path("quorsel");
  proc.homeDir = t.Path("home");
  PrepareDataFile(*t.fs, proc);
  if (xdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  EXPECT_EQ(proc.dataFilePath, t.Path("home/.local/share/quorsel/quorsel.dat"));
  EXPECT_TRUE(t.Exists("home/.local/share/quorsel/quorsel.dat"));
}

TEST(DataFile, TheUsersCopyIsMadeOnceFromTheShippedOne) {
  TestProgram t;
  t.WriteFile("shipped.dat", DataBytes());
  const std::string shipped = t.Path("shipped.dat");
  const std::string mine = t.Path("share/quorsel/quorsel.dat");
  // The last argument says that the path is the program's own choice and not one the user named.
  // That decides whether a file with the wrong contents may be moved aside.
  EXPECT_EQ(EnsureDataFile(*t.fs, mine, shipped, true), DataCopy::Ready);
  EXPECT_TRUE(t.FileBytes("share/quorsel/quorsel.dat") == DataBytes());
  EXPECT_EQ(ModeOf(mine), 0600u);
  EXPECT_EQ(ModeOf(t.Path("share/quorsel")), 0700u);
  // A copy of ours that is not a data file would be read from the wrong places: kept aside,
  // a new one made.
  t.WriteFile("share/quorsel/quorsel.dat", "cut short");
  EXPECT_EQ(EnsureDataFile(*t.fs, mine, shipped, true), DataCopy::Ready);
  EXPECT_TRUE(t.FileBytes("share/quorsel/quorsel.dat") == DataBytes());
  EXPECT_EQ(t.FileBytes("share/quorsel/quorsel.dat.damaged"), "cut short");
  // Not a file at all, or no shipped file to copy: the shipped one (if any) serves.
  EXPECT_EQ(EnsureDataFile(*t.fs, t.Path("share"), shipped, true), DataCopy::Unavailable);
  EXPECT_EQ(EnsureDataFile(*t.fs, t.Path("other/q.dat"), t.Path("missing.dat"), true), DataCopy::Unavailable);
  // The failed copy must not leave an empty or partial file, which a later start would find in its
  // place.
  EXPECT_FALSE(t.Exists("other/q.dat"));
}

TEST(DataFile, ANamedFileThatIsNoDataFileIsLeftAlone) {
  TestProgram t;
  t.WriteFile("shipped.dat", DataBytes());
  t.WriteFile(".bashrc", "alias ll='ls -l'\n");
  ASSERT_EQ(mkfifo(t.Path("fifo").c_str(), 0644), 0);
  for (const char* name : {".bashrc", "fifo"}) {
    // With false the path is the user's own choice, so a file of another kind is reported and
    // neither renamed nor replaced.
    EXPECT_EQ(EnsureDataFile(*t.fs, t.Path(name), t.Path("shipped.dat"), false), DataCopy::NotADataFile) << name;
    EXPECT_FALSE(t.Exists(std::string(name) + ".damaged"));
  }
  EXPECT_EQ(t.FileBytes(".bashrc"), "alias ll='ls -l'\n");
  // A named file that is not there yet is made, as the user's own would be.
  EXPECT_EQ(EnsureDataFile(*t.fs, t.Path("new.dat"), t.Path("shipped.dat"), false), DataCopy::Ready);
  EXPECT_TRUE(t.FileBytes("new.dat") == DataBytes());
}

TEST(DataFile, WhereNoCopyCanBeMadeTheShippedFileServes) {
  struct Case {
    const char* named;  // QUORSEL_DATA, relative to the test folder
    const char* problem;
  };
  TestProgram t;
  t.WriteFile("quorsel.dat", DataBytes());
  t.WriteFile("notes.txt", "my notes");
  const Case cases[] = {
      {"/proc/no/such/place/quorsel.dat", ""},
      {"notes.txt", "Not a Quorsel data file: "},
  };
  for (const Case& c : cases) {
    ProcessInfo proc;
    // The shipped file is looked for beside the program, so this makes quorsel.dat in the test
    // folder the one to fall back on.
    proc.programPath = t.Path("quorsel");
    const std::string named = c.named[0] == '/' ? c.named : t.Path(c.named);
    setenv("QUORSEL_DATA", named.c_str(), 1);
    PrepareDataFile(*t.fs, proc);
    // The environment belongs to the whole test process, so the variable is removed at once and
    // cannot reach later cases or tests.
    unsetenv("QUORSEL_DATA");
    EXPECT_EQ(proc.dataFilePath, t.Path("quorsel.dat"));
    // A place where nothing can be created gives no problem text. An existing file of the wrong
    // kind does, with its path added.
    EXPECT_EQ(proc.dataFileProblem, *c.problem ? c.problem + named : "");
  }
  // No room on the disk for the copy.
  ProcessInfo proc;
  proc.programPath = t.Path("quorsel");
  setenv("QUORSEL_DATA", t.Path("full/q.dat").c_str(), 1);
  // The failure is on during the preparation alone. It must end with the shipped file in use and
  // no partial copy at the named path.
  t.fs->FailWrites(true);
  PrepareDataFile(*t.fs, proc);
  t.fs->FailWrites(false);
  unsetenv("QUORSEL_DATA");
  EXPECT_EQ(proc.dataFilePath, t.Path("quorsel.dat"));
  EXPECT_FALSE(t.Exists("full/q.dat"));
}

TEST(DataFile, ANewerProgramRefreshesHelpAndDemoButKeepsTheUsersData) {
  TestProgram t;
  std::string mine = DataBytes(std::string(data::kAddressSize, 'M'));
  // Turns the distance from the end into an offset from the start, which holds because neither
  // file here has bytes in front.
  const size_t colours = static_cast<size_t>(data::kAppendixSize - data::kColoursFromEnd);
  mine.replace(colours, 3, "\x01\x03\x04");
  mine.replace(0, 8, "old help");
  // The last three bytes belong to the demo script, so "old" here and "new" in the shipped file
  // show whose demo was kept.
  mine.replace(mine.size() - 3, 3, "old");
  t.WriteFile("mine.dat", mine);
  std::string shipped = DataBytes();
  shipped.replace(shipped.size() - 3, 3, "new");
  t.WriteFile("shipped.dat", shipped);

  EXPECT_EQ(EnsureDataFile(*t.fs, t.Path("mine.dat"), t.Path("shipped.dat"), true), DataCopy::Ready);
  std::string expected = shipped;
  expected.replace(colours, 3, "\x01\x03\x04");
  // The address list starts right after the three colour bytes. The result is the shipped file
  // with these two pieces taken from the user's copy.
  expected.replace(colours + 3, static_cast<size_t>(data::kAddressSize), std::string(data::kAddressSize, 'M'));
  EXPECT_TRUE(t.FileBytes("mine.dat") == expected);
}

// A data file kept elsewhere behind a link: the refresh and a changed piece go to the file it
// names, and the link stays.
TEST(DataFile, ADataFileBehindALinkIsRewrittenWhereItIs) {
  TestProgram t;
  ASSERT_EQ(mkdir(t.Path("sync").c_str(), 0700), 0);
  std::string mine = DataBytes(std::string(data::kAddressSize, 'M'));
  mine.replace(mine.size() - 3, 3, "old");
  t.WriteFile("sync/q.dat", mine);
  ASSERT_EQ(symlink("sync/q.dat", t.Path("q.dat").c_str()), 0);
  std::string shipped = DataBytes();
  shipped.replace(shipped.size() - 3, 3, "new");
  t.WriteFile("shipped.dat", shipped);
  EXPECT_EQ(EnsureDataFile(*t.fs, t.Path("q.dat"), t.Path("shipped.dat"), true), DataCopy::Ready);
  t.proc.dataFilePath = t.Path("q.dat");
  EXPECT_EQ(WriteDataPiece(t.p, data::kColoursFromEnd, "\x01\x02\x03"), io::kOk);
  const std::string now = t.FileBytes("sync/q.dat");
  EXPECT_EQ(now.substr(now.size() - 3), "new");
  EXPECT_EQ(now.substr(now.size() - data::kColoursFromEnd, 3), "\x01\x02\x03");
  EXPECT_EQ(now.substr(now.size() - data::kAddressFromEnd, 4), "MMMM");
  struct stat st {};
  ASSERT_EQ(lstat(t.Path("q.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

}  // namespace
}  // namespace q::test
