// The program as Linux users meet it: its options without a screen, and an install into a
// staging folder that runs from there.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_bytes.h"
#include "pty_screen.h"
#include "run_command.h"

namespace q::e2e {
namespace {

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
  Output shortHelp = RunCommand(d.path, bin + " -h");
  EXPECT_EQ(shortHelp.status, 0);
  EXPECT_EQ(shortHelp.out, help.out);
  Output shortVersion = RunCommand(d.path, bin + " -V");
  EXPECT_EQ(shortVersion.status, 0);
  EXPECT_EQ(shortVersion.out, version.out);
  // An answer that cannot be written is no success: one line on standard error, exit 1.
  for (const char* option : {" --help", " -V"}) {
    Output full = RunCommand(d.path, "(" + bin + option + " >/dev/full)");
    EXPECT_EQ(full.status, 1) << option;
    EXPECT_EQ(full.err, "quorsel: could not write to standard output: No space left on device\n") << option;
  }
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
  ASSERT_TRUE(s.Start({QUORSEL_BINARY, "--", "-h"},
                      {"TERM=xterm-256color", "LANG=C.UTF-8", "XDG_DATA_HOME=" + d.path + "/data"}, d.path));
  EXPECT_TRUE(s.WaitFor([&] { return s.Contains("Could not find file"); }, 5000)) << s.Screen();
  s.Send("\r\x1bx");
  s.WaitExit(3000);
}

// The section names of an ELF file, as readelf lists them.
std::string SectionNames(const std::string& dir, const std::string& file) {
  return RunCommand(dir, "readelf -S -W '" + file + "'").out;
}

// A plain cmake --install into a staging folder, as make install does it: the installed program is
// stripped, finds its installed data file and shows its first screen, its man page names that data
// file; the manifest's uninstall takes everything away again, the program's own folders too.
TEST(CommandLineTool, InstalledIntoAStagingFolderRunsFromThere) {
  TempDir d;
  ASSERT_FALSE(d.path.empty());
  const std::string stage = d.path + "/stage";
  Output inst = RunCommand(
      d.path, "DESTDIR='" + stage + "' '" CMAKE_COMMAND "' --install '" QUORSEL_BUILD_DIR "' --prefix /opt/q");
  ASSERT_EQ(inst.status, 0) << inst.err;
  for (const char* f : {"/opt/q/bin/quorsel", "/opt/q/share/quorsel/quorsel.dat", "/opt/q/share/man/man1/quorsel.1"})
    EXPECT_TRUE(std::filesystem::is_regular_file(stage + f)) << f;
  // The installed program is stripped: no debug sections, no symbol table.
  const std::string installed = SectionNames(d.path, stage + "/opt/q/bin/quorsel");
  EXPECT_NE(installed.find(".text"), std::string::npos) << installed;
  EXPECT_EQ(installed.find(".debug_"), std::string::npos) << installed;
  EXPECT_EQ(installed.find(".symtab"), std::string::npos) << installed;
  const std::string page = test::ReadFileBytes(stage + "/opt/q/share/man/man1/quorsel.1");
  EXPECT_NE(page.find("\n.I /opt/q/share/quorsel/quorsel.dat\n"), std::string::npos);
  EXPECT_EQ(page.find('@'), std::string::npos);

  PtyScreen s;
  ASSERT_TRUE(s.Start({stage + "/opt/q/bin/quorsel"},
                      {"TERM=xterm-256color", "LANG=C.UTF-8", "XDG_DATA_HOME=" + d.path + "/data"}, d.path));
  EXPECT_TRUE(s.WaitForText(7, "Name of the idea? ", 5000)) << s.Screen();
  s.Send("\x1bx");
  EXPECT_EQ(s.WaitExit(5000), 0);
  std::error_code ec;
  EXPECT_EQ(std::filesystem::file_size(d.path + "/data/quorsel/quorsel.dat", ec),
            67674u);  // made from the installed copy

  // A file of someone else's in one of the program's folders keeps that folder.
  const std::string stray = stage + "/opt/q/share/doc/quorsel/notes.txt";
  { std::ofstream(stray) << "mine\n"; }

  auto uninstall = [&](const std::string& prefix) {
    return RunCommand(d.path, "DESTDIR='" + stage + "' '" CMAKE_COMMAND "' -DPREFIX=" + prefix +
                                  " -DMANIFEST='" QUORSEL_BUILD_DIR "/install_manifest.txt' -P '" QUORSEL_SOURCE_DIR
                                  "/tools/uninstall.cmake'");
  };
  // The manifest of another prefix is refused and touches nothing.
  EXPECT_NE(uninstall("/opt/other").status, 0);
  EXPECT_TRUE(std::filesystem::exists(stage + "/opt/q/bin/quorsel"));
  Output un = uninstall("/opt/q");
  EXPECT_EQ(un.status, 0) << un.err;
  EXPECT_NE(uninstall("/opt/q").status, 0);  // nothing of it is left: said, not reported as done
  EXPECT_FALSE(std::filesystem::exists(stage + "/opt/q/bin/quorsel"));
  EXPECT_FALSE(std::filesystem::exists(stage + "/opt/q/share/quorsel"));
  EXPECT_FALSE(std::filesystem::exists(stage + "/opt/q/share/doc/quorsel/README.md"));
  EXPECT_EQ(test::ReadFileBytes(stray), "mine\n");
  EXPECT_TRUE(std::filesystem::is_directory(stage + "/opt/q/share/man"));  // not the program's own: kept
}

}  // namespace
}  // namespace q::e2e
