#include "platform/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "memory_fs.h"
#include "platform/files.h"
#include "scratch_dir.h"

namespace q {
namespace {

// What a settings text gives, in one line: "i b m p<printer> t<text>", each setting's letter
// or "-" for one left unset, and the message, if any, after " | ".
std::string Given(const Settings& s) {
  std::string out = std::string(s.insert ? "I" : "i") + (s.backspaceDeletes ? "D" : "b") + (s.mouse ? "M" : "m");
  out += s.printer ? " p" + *s.printer : " -";
  out += s.dosText ? (*s.dosText ? " dos" : " utf8") : " -";
  if (s.problem.any()) out += " | " + s.problem.before + s.problem.name + s.problem.after;
  return out;
}

std::string Given(const std::string& text) { return Given(ParseSettings(text, "~/q.conf")); }

TEST(Settings, EachLineGivesItsSettingOrIsNamedAndSkipped) {
  struct Case {
    const char* text;
    const char* given;
  } cases[] = {
      {"", "ibM - -"},
      {"# nothing but a comment\n; and another\n\n", "ibM - -"},
      {"insert = on\n", "IbM - -"},
      {"insert=off\nmouse = off\n", "ibm - -"},
      {"Insert = ON\r\nBACKSPACE = Delete\r\n", "IDM - -"},  // case-blind, CR LF lines
      {"backspace = blank\n", "ibM - -"},
      {"[quorsel]\ninsert = on\n", "IbM - -"},
      {"[Quorsel]\n  insert = on\n  mouse = off\n", "Ibm - -"},  // indented keys are keys
      {"printer = |lpr -P office\n", "ibM p|lpr -P office -"},
      {"printer = /dev/usb/lp0 ; the one downstairs\n", "ibM p/dev/usb/lp0 -"},
      {"printer =\n", "ibM p -"},
      {"text = dos\n", "ibM - dos"},
      {"text = utf8\n", "ibM - utf8"},
      {"insert = on\ninsert = off\n", "ibM - -"},  // the last one holds
      // bad lines: named, skipped, the rest applied
      {"colour = red\ninsert = on\n", "IbM - - | Skipped line 1 of ~/q.conf: unknown key \"colour\""},
      {"insert = yes\n", "ibM - - | Skipped line 1 of ~/q.conf: insert takes on or off"},
      {"mouse = 1\n", "ibM - - | Skipped line 1 of ~/q.conf: mouse takes on or off"},
      {"backspace = rubout\n", "ibM - - | Skipped line 1 of ~/q.conf: backspace takes delete or blank"},
      {"text = latin1\n", "ibM - - | Skipped line 1 of ~/q.conf: text takes utf8 or dos"},
      {"mouse = off\ninsert on\n", "ibm - - | Skipped line 2 of ~/q.conf: not \"key = value\""},
      {"[quorsel\ninsert = on\n", "IbM - - | Skipped line 1 of ~/q.conf: not \"key = value\""},
      {"[colours]\ninsert = on\n", "ibM - - | Skipped line 2 of ~/q.conf: unknown section [colours]"},
      {"insert = on\n\nbogus\nmouse = maybe\nwhat = ever\n",
       "IbM - - | Skipped 3 lines of ~/q.conf; line 3: not \"key = value\""},
      {"a_very_long_key_name_indeed = 1\n",
       "ibM - - | Skipped line 1 of ~/q.conf: unknown key \"a_very_long_key_...\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Given(c.text), c.given) << c.text;
}

TEST(Settings, LinesTheParserCannotHoldAreSkippedWithTheirOwnNumbers) {
  const std::string text = "insert = on\nprinter = |" + std::string(400, 'x') + "\nmouse = off\nx\n";
  EXPECT_EQ(Given(text), "Ibm - - | Skipped 2 lines of ~/q.conf; line 2: line too long");
  EXPECT_EQ(Given(std::string("mouse = off\nins\0ert = on\n", 25)), "ibm - - | Skipped line 2 of ~/q.conf: not text");
}

TEST(Settings, TheEnvironmentWinsWhereItSaysSomething) {
  Settings s = ParseSettings("printer = |lpr\ntext = dos\n", "q.conf");
  EXPECT_EQ(PrinterSetting(s, nullptr), "|lpr");
  EXPECT_EQ(PrinterSetting(s, ""), "|lpr");
  EXPECT_EQ(PrinterSetting(s, "/dev/lp0"), "/dev/lp0");
  EXPECT_TRUE(DosTextFiles(s, nullptr));
  EXPECT_FALSE(DosTextFiles(s, "utf8"));
  s = ParseSettings("text = utf8\n", "q.conf");
  EXPECT_TRUE(DosTextFiles(s, "dos"));
  EXPECT_FALSE(DosTextFiles(s, ""));
  EXPECT_EQ(PrinterSetting(s, nullptr), "");
}

TEST(Settings, PathFollowsTheConfigFolders) {
  EXPECT_EQ(SettingsPath("/x/cfg", "/home/u"), "/x/cfg/quorsel/quorsel.conf");
  EXPECT_EQ(SettingsPath("cfg", "/home/u"), "/home/u/.config/quorsel/quorsel.conf");
  EXPECT_EQ(SettingsPath(nullptr, "/home/u"), "/home/u/.config/quorsel/quorsel.conf");
  EXPECT_EQ(SettingsPath("", ""), "");
  EXPECT_EQ(SettingsPath(nullptr, nullptr), "");
  EXPECT_EQ(SettingsPath("/x/cfg/", "/home/u/"), "/x/cfg/quorsel/quorsel.conf");
}

TEST(Settings, AMissingFileGivesTheDefaultsSilently) {
  test::MemoryFileSystem fs("/home/u");
  EXPECT_EQ(Given(ReadSettings(fs, "/home/u/.config/quorsel/quorsel.conf", "/home/u")), "ibM - -");
  EXPECT_EQ(Given(ReadSettings(fs, "", "/home/u")), "ibM - -");
}

TEST(Settings, TheFileIsReadAndNamedUnderHome) {
  test::MemoryFileSystem fs("/home/u/.config/quorsel");
  ASSERT_EQ(fs.Put("/home/u/.config/quorsel/quorsel.conf", "insert = on\nbackspace = rub\n"), io::kOk);
  EXPECT_EQ(Given(ReadSettings(fs, "/home/u/.config/quorsel/quorsel.conf", "/home/u/")),
            "IbM - - | Skipped line 2 of ~/.config/quorsel/quorsel.conf: backspace takes delete or blank");
  EXPECT_EQ(Given(ReadSettings(fs, "/home/u/.config/quorsel/quorsel.conf", "/home/us")),
            "IbM - - | Skipped line 2 of /home/u/.config/quorsel/quorsel.conf: backspace takes delete or blank");
}

TEST(Settings, AFolderOrAHugeFileInItsPlaceIsNamedAndNotRead) {
  test::MemoryFileSystem fs("/home/u/.config/quorsel/quorsel.conf");
  EXPECT_EQ(Given(ReadSettings(fs, "/home/u/.config/quorsel/quorsel.conf", "/home/u")),
            "ibM - - | Settings file ~/.config/quorsel/quorsel.conf not read: not a plain file");
  ASSERT_EQ(fs.Put("/home/u/big.conf", "insert = on\n" + std::string(100000, '#')), io::kOk);
  EXPECT_EQ(Given(ReadSettings(fs, "/home/u/big.conf", "/home/u")),
            "ibM - - | Settings file ~/big.conf not read: too large");
  ASSERT_EQ(fs.Put("/home/u/shut.conf", "insert = on\n", 0), io::kOk);
  EXPECT_EQ(Given(ReadSettings(fs, "/home/u/shut.conf", "/home/u")),
            "ibM - - | Settings file ~/shut.conf not read: no permission");
}

// A FIFO with no writer would block an open that waits for one; a folder opens on a disk.
TEST(Settings, AFifoInItsPlaceIsNamedAndNothingBlocks) {
  test::ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  const std::string path = dir.path + "/quorsel.conf";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  auto fs = MakePosixFileSystem(dir.path);
  EXPECT_EQ(Given(ReadSettings(*fs, path, "")), "ibM - - | Settings file " + path + " not read: not a plain file");
  const std::string folder = dir.path + "/folder.conf";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  EXPECT_EQ(Given(ReadSettings(*fs, folder, "")), "ibM - - | Settings file " + folder + " not read: not a plain file");
}

}  // namespace
}  // namespace q
