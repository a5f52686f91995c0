#include "platform/printer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "process_gone.h"

namespace q {
namespace {

class PrinterSink : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "qprint-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Bytes(const std::string& name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // One job: a line with a code page 437 frame corner, a check mark, the pointer and an Escape
  // (control bytes, such as a damaged idea may hold), a form feed, a line.
  static int PrintJob(Printer& pr) {
    int rc = pr.BeginJob(nullptr);
    if (rc == 0) rc = pr.Line("A\xC9\xFB\x10\x1B[2J");
    if (rc == 0) rc = pr.FormFeed();
    if (rc == 0) rc = pr.Line("");
    int end = pr.EndJob();
    return rc != 0 ? rc : end;
  }
  std::string dir;
};

TEST_F(PrinterSink, APathGetsRawBytesWithCrLfAppendedPerJob) {
  auto pr = MakePrinter(dir + "/lp0");
  ASSERT_EQ(PrintJob(*pr), 0);
  ASSERT_EQ(PrintJob(*pr), 0);
  EXPECT_EQ(Bytes("lp0"), std::string("A\xC9\xFB\x10\x1B[2J\r\n\f\r\nA\xC9\xFB\x10\x1B[2J\r\n\f\r\n"));
}

TEST_F(PrinterSink, ACommandGetsEachJobInUtf8WithLf) {
  auto pr = MakePrinter("|cat >> '" + dir + "/out'; echo job >> '" + dir + "/jobs'");
  ASSERT_EQ(PrintJob(*pr), 0);
  ASSERT_EQ(PrintJob(*pr), 0);
  // Every byte as the glyph the screen shows: nothing raw reaches a terminal or a parser.
  EXPECT_EQ(Bytes("out"), "A\u2554\u221A\u25BA\u2190[2J\n\f\nA\u2554\u221A\u25BA\u2190[2J\n\f\n");
  EXPECT_EQ(Bytes("jobs"), "job\njob\n");  // one run of the command per job
}

// The command starts with every signal at its default and none blocked, whatever the program
// ignores or blocks (SIGPIPE and SIGXFSZ are ignored in the real program).
TEST_F(PrinterSink, ACommandStartsWithTheDefaultSignals) {
  auto pr = MakePrinter("|grep -E '^Sig(Ign|Blk)' /proc/self/status > '" + dir + "/sig'; cat > /dev/null");
  struct sigaction ignore {}, pipeWas {}, sizeWas {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &pipeWas);
  sigaction(SIGXFSZ, &ignore, &sizeWas);
  sigset_t usr, maskWas;
  sigemptyset(&usr);
  sigaddset(&usr, SIGUSR1);
  sigprocmask(SIG_BLOCK, &usr, &maskWas);
  const int r = PrintJob(*pr);
  sigprocmask(SIG_SETMASK, &maskWas, nullptr);
  sigaction(SIGPIPE, &pipeWas, nullptr);
  sigaction(SIGXFSZ, &sizeWas, nullptr);
  ASSERT_EQ(r, 0);
  // The standard signals, 1 to 31: the C library's own above them are not ours to set.
  std::istringstream status(Bytes("sig"));
  std::string blocked, ignored;
  status >> blocked >> blocked >> ignored >> ignored;
  EXPECT_EQ(std::stoull(blocked, nullptr, 16) & 0x7fffffffu, 0u) << Bytes("sig");
  EXPECT_EQ(std::stoull(ignored, nullptr, 16) & 0x7fffffffu, 0u) << Bytes("sig");
}

TEST_F(PrinterSink, NotReadyCases) {
  const std::string missingDir = dir + "/no/such/folder/lp0";
  for (const std::string& setting :
       {std::string("|exit 3"), std::string("|no-such-command-here"), std::string("| "), missingDir}) {
    auto pr = MakePrinter(setting);
    EXPECT_NE(PrintJob(*pr), 0) << setting;
  }
}

// A path is opened without waiting and without following a link, and only a regular file or a
// character device is taken: a FIFO nobody reads would hang the program, a link would carry the
// job off to a file of its choosing.
TEST_F(PrinterSink, APathIsARegularFileOrACharacterDeviceNeverALinkOrAFifo) {
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((dir + "/read fifo").c_str(), 0600), 0);
  const int reader = open((dir + "/read fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::ofstream(dir + "/target") << "kept";
  std::filesystem::create_symlink(dir + "/target", dir + "/link");
  std::filesystem::create_symlink(dir + "/made", dir + "/dangling");
  std::filesystem::create_directory(dir + "/folder");
  const struct {
    std::string path;
    bool taken;
  } cases[] = {{dir + "/fifo", false},     {dir + "/read fifo", false}, {dir + "/link", false},
               {dir + "/dangling", false}, {dir + "/folder", false},    {"/dev/null", true},
               {dir + "/new", true}};
  alarm(10);  // a sink that blocks fails the test rather than hanging it
  for (const auto& c : cases) {
    auto pr = MakePrinter(c.path);
    EXPECT_EQ(PrintJob(*pr) == 0, c.taken) << c.path;
  }
  alarm(0);
  close(reader);
  EXPECT_EQ(Bytes("target"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir + "/made"));
}

// A print command that does not read, or does not end, is waited on only while the job lets
// it: told to stop, the job ends at once, lost, with every process the command started (one
// that shrugs off SIGTERM too), and nothing is left to reap.
TEST_F(PrinterSink, AWaitedCommandEndsWithItsWholeGroupWhenTold) {
  for (const bool ignoresTerm : {false, true}) {
    for (const bool bigJob : {false, true}) {  // waited on while writing, or at the job's end
      const std::string what = std::string(ignoresTerm ? "ignores SIGTERM" : "plain") + (bigJob ? ", big job" : "");
      std::filesystem::remove(dir + "/pid");
      auto pr = MakePrinter(std::string("|") + (ignoresTerm ? "trap '' TERM; " : "") + "sleep 20 & echo $! > '" + dir +
                            "/pid'; wait");
      const auto start = std::chrono::steady_clock::now();
      int asked = 0;
      // Stops once the command's own child is there, so that its end shows the group's.
      int rc = pr->BeginJob([&] { return ++asked, Bytes("pid").find('\n') != std::string::npos; });
      ASSERT_EQ(rc, 0) << what;
      for (int i = 0; rc == 0 && i < (bigJob ? 4000 : 1); ++i) rc = pr->Line(std::string(1000, 'x'));
      EXPECT_EQ(rc != 0, bigJob) << what;
      EXPECT_NE(pr->EndJob(), 0) << what;
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      EXPECT_LT(seconds, 5) << what;
      EXPECT_GT(asked, 0) << what;
      EXPECT_TRUE(test::ProcessGone(std::stoi(Bytes("pid")))) << what;
      EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << what;
      EXPECT_EQ(errno, ECHILD) << what;
    }
  }
}

// A command that takes its time, but ends, is waited for with the job asked meanwhile.
TEST_F(PrinterSink, ASlowCommandIsWaitedForWhileTheJobIsAsked) {
  auto pr = MakePrinter("|sleep 0.3; cat > '" + dir + "/out'");
  int asked = 0;
  ASSERT_EQ(pr->BeginJob([&] { return ++asked, false; }), 0);
  ASSERT_EQ(pr->Line("slow"), 0);
  EXPECT_EQ(pr->EndJob(), 0);
  EXPECT_GT(asked, 0);
  EXPECT_EQ(Bytes("out"), "slow\n");
}

TEST_F(PrinterSink, WithoutASettingLpIsUsedOnlyWhenThePathHasIt) {
  const char* old = getenv("PATH");
  const std::string saved = old ? old : "";
  std::ofstream(dir + "/lp") << "#!/bin/sh\ncat > '" << dir << "/printed'\n";
  std::filesystem::permissions(dir + "/lp", std::filesystem::perms::owner_all);
  setenv("PATH", (dir + ":/usr/bin:/bin").c_str(), 1);
  auto withLp = MakePrinter("");
  setenv("PATH", "/nonexistent", 1);
  auto without = MakePrinter("");
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(PrintJob(*withLp), 0);
  EXPECT_EQ(Bytes("printed"), "A\u2554\u221A\u25BA\u2190[2J\n\f\n");
  EXPECT_NE(PrintJob(*without), 0);
}

}  // namespace
}  // namespace q
