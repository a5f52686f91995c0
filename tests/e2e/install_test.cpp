// The program as Linux users meet it: its options without a screen, and an install into a
// staging folder that runs from there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "pty_screen.h"

namespace q::e2e {
namespace {

struct Output {
  int status = -1;
  std::string out, err;
};

// Runs a shell command line; its standard output and error apart.
Output RunCommand(const std::string& dir, const std::string& cmd) {
  Output o;
  std::string line = "cd '" + dir + "' && " + cmd + " >out.txt 2>err.txt </dev/null";
  int r = std::system(line.c_str());
  o.status = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  auto slurp = [&](const char* name) {
    std::string text;
    if (FILE* f = std::fopen((dir + "/" + name).c_str(), "rb")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
      std::fclose(f);
    }
    return text;
  };
  o.out = slurp("out.txt");
  o.err = slurp("err.txt");
  return o;
}

struct TempDir {
  std::string path;
  TempDir() {
    char t[] = "/tmp/quorsel-install-XXXXXX";
    if (mkdtemp(t)) path = t;
  }
  ~TempDir() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
};

TEST(CommandLineTool, OptionsAnswerWithoutAScreen) {
  TempDir d;
  ASSERT_FALSE(d.path.empty());
  const std::string bin = QUORSEL_BINARY;
  Output help = RunCommand(d.path, bin + " --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: quorsel", 0), 0u) << help.out;
  EXPECT_EQ(help.out.find('\x1b'), std::string::npos);  // no screen was drawn
  Output version = RunCommand(d.path, bin + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quorsel 4.2\n");
  Output unknown = RunCommand(d.path, bin + " --frobnicate");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.out.empty());
  EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos) << unknown.err;
  // Standard input from /dev/null: one line saying why, no screen, not success.
  Output noTty = RunCommand(d.path, bin + " idea.dat");
  EXPECT_NE(noTty.status, 0);
  EXPECT_EQ(noTty.err, "quorsel: needs a terminal: standard input and output must be a terminal\n");
  EXPECT_TRUE(noTty.out.empty());
  EXPECT_FALSE(std::filesystem::exists(d.path + "/idea.dat"));
}

TEST(CommandLineTool, DoubleDashOpensAFileNamedLikeAnOption) {
  TempDir d;
  ASSERT_FALSE(d.path.empty());
  PtyScreen s;
  ASSERT_TRUE(s.Start({QUORSEL_BINARY, "--", "--x"}, {"TERM=xterm-256color", "LANG=C.UTF-8",
                                                      "XDG_DATA_HOME=" + d.path + "/data"}, d.path));
  EXPECT_TRUE(s.WaitFor([&] { return s.Contains("Could not find file"); }, 5000)) << s.Screen();
  s.Send("\r\x1bx");
  s.WaitExit(3000);
}

// make install into a staging folder: the installed program finds its installed data file and
// shows its first screen; the manifest's uninstall takes everything away again.
TEST(CommandLineTool, InstalledIntoAStagingFolderRunsFromThere) {
  TempDir d;
  ASSERT_FALSE(d.path.empty());
  const std::string stage = d.path + "/stage";
  Output inst = RunCommand(d.path, "DESTDIR='" + stage + "' '" CMAKE_COMMAND "' --install '" QUORSEL_BUILD_DIR
                                   "' --prefix /opt/q");
  ASSERT_EQ(inst.status, 0) << inst.err;
  for (const char* f : {"/opt/q/bin/quorsel", "/opt/q/share/quorsel/quorsel.dat", "/opt/q/share/man/man1/quorsel.1"})
    EXPECT_TRUE(std::filesystem::is_regular_file(stage + f)) << f;

  PtyScreen s;
  ASSERT_TRUE(s.Start({stage + "/opt/q/bin/quorsel"},
                      {"TERM=xterm-256color", "LANG=C.UTF-8", "XDG_DATA_HOME=" + d.path + "/data"}, d.path));
  EXPECT_TRUE(s.WaitForText(7, "Name of the idea? ", 5000)) << s.Screen();
  s.Send("\x1bx");
  EXPECT_EQ(s.WaitExit(5000), 0);
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(d.path + "/data/quorsel/quorsel.dat", ec), 67674u);  // made from the installed copy

  Output un = RunCommand(d.path, "DESTDIR='" + stage + "' '" CMAKE_COMMAND "' -DMANIFEST='" QUORSEL_BUILD_DIR
                                 "/install_manifest.txt' -P '" QUORSEL_SOURCE_DIR "/tools/uninstall.cmake'");
  EXPECT_EQ(un.status, 0) << un.err;
  EXPECT_FALSE(std::filesystem::exists(stage + "/opt/q/bin/quorsel"));
  EXPECT_FALSE(std::filesystem::exists(stage + "/opt/q/share/quorsel/quorsel.dat"));
}

}  // namespace
}  // namespace q::e2e
