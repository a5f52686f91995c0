/*
 * Sends a small job through printers made from different settings and checks the bytes that
 * arrive. A setting that starts with a bar is run as a shell command, another non-empty one is a
 * path, and an empty one falls back to lp. Each test works in its own temporary folder, removed
 * afterwards.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace q {
namespace {

class PrinterSink : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string t = (std::filesystem::temp_directory_path() / "qprint-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs the string's writable buffer.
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
  // One job: a line with a code page 437 frame corner and a check mark, a form feed, a line.
  static int PrintJob(Printer& pr) {
    int rc = pr.BeginJob();
    if (rc == 0) rc = pr.Line("A\xC9\xFB");
    if (rc == 0) rc = pr.FormFeed();
    if (rc == 0) rc = pr.Line("");
    // The job is ended even after a failed step, and the first error wins over the result of
    // EndJob.
    int end = pr.EndJob();
    return rc != 0 ? rc : end;
  }
  std::string dir;
};

TEST_F(PrinterSink, APathGetsRawBytesWithCrLfAppendedPerJob) {
  auto pr = MakePrinter(dir + "/lp0");
  ASSERT_EQ(PrintJob(*pr), 0);
  ASSERT_EQ(PrintJob(*pr), 0);
  EXPECT_EQ(Bytes("lp0"), std::string("A\xC9\xFB\r\n\f\r\nA\xC9\xFB\r\n\f\r\n"));
}

TEST_F(PrinterSink, ACommandGetsEachJobInUtf8WithLf) {
  auto pr = MakePrinter("|cat >> '" + dir + "/out'; echo job >> '" + dir + "/jobs'");
  ASSERT_EQ(PrintJob(*pr), 0);
  ASSERT_EQ(PrintJob(*pr), 0);
  EXPECT_EQ(Bytes("out"), "A\u2554\u221A\n\f\nA\u2554\u221A\n\f\n");
  EXPECT_EQ(Bytes("jobs"), "job\njob\n");  // one run of the command per job
}

TEST_F(PrinterSink, NotReadyCases) {
  const std::string missingDir = dir + "/no/such/folder/lp0";
  for (const std::string& setting :
       {std::string("|exit 3"), std::string("|no-such-command-here"), std::string("| "), missingDir}) {
    auto pr = MakePrinter(setting);
    EXPECT_NE(PrintJob(*pr), 0) << setting;
  }
}

TEST_F(PrinterSink, WithoutASettingLpIsUsedOnlyWhenThePathHasIt) {
  const char* old = getenv("PATH");
  const std::string saved = old ? old : "";
  std::ofstream(dir + "/lp") << "#!/bin/sh\ncat > '" << dir << "/printed'\n";
  std::filesystem::permissions(dir + "/lp", std::filesystem::perms::owner_all);
  // The system folders stay in the path because the lp script itself calls cat.
  setenv("PATH", (dir + ":/usr/bin:/bin").c_str(), 1);
  auto withLp = MakePrinter("");
  setenv("PATH", "/nonexistent", 1);
  auto without = MakePrinter("");
  // The path is restored before either job runs, so MakePrinter must already have settled whether
  // there is an lp and where.
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(PrintJob(*withLp), 0);
  EXPECT_EQ(Bytes("printed"), "A\u2554\u221A\n\f\n");
  EXPECT_NE(PrintJob(*without), 0);
}

}  // namespace
}  // namespace q
