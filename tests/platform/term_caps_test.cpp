#include "platform/term_caps.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "scratch_dir.h"

namespace q {
namespace {

TEST(TermCaps, ColourModeFromTheEnvironment) {
  struct Case {
    TermEnv env;
    ColorMode mode;
  };
  // The count alone does not decide: 8 colours give Ansi16 for xterm but Ansi8 for screen, linux
  // and tmux. With no entry, tmux-256color still gets its palette, while xterm-mono with -1 stays
  // Mono although colorTerm says truecolor.
  const Case cases[] = {
      {{"xterm-256color", "truecolor", false, 256}, ColorMode::TrueColor},
      {{"xterm-256color", "24bit", false, 256}, ColorMode::TrueColor},
      {{"xterm-256color", "", false, 256}, ColorMode::Palette256},
      {{"tmux-256color", "", false, kNoTerminfoEntry}, ColorMode::Palette256},
      {{"foot", "", false, 256}, ColorMode::Palette256},
      {{"rxvt-unicode", "", false, 88}, ColorMode::Ansi16},
      {{"xterm", "", false, 8}, ColorMode::Ansi16},
      {{"screen", "", false, 8}, ColorMode::Ansi8},
      {{"linux", "", false, 8}, ColorMode::Ansi8},
      {{"tmux", "", false, 8}, ColorMode::Ansi8},
      {{"xterm-256color", "truecolor", true, 256}, ColorMode::Mono},  // NO_COLOR wins
      {{"dumb", "", false, -1}, ColorMode::Mono},
      {{"", "", false, kNoTerminfoEntry}, ColorMode::Mono},
      {{"vt100", "", false, -1}, ColorMode::Mono},
      {{"xterm-mono", "truecolor", false, -1}, ColorMode::Mono},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseColorMode(c.env), c.mode) << c.env.term << " " << c.env.colorTerm << " " << c.env.noColor;
}

// A compiled entry: 15 numbers, "colors" among them, and the strings given by their numbers.
std::string Entry(int magic, int colors, const std::vector<std::pair<int, std::string>>& strings = {}) {
  std::string e;
  auto put16 = [&](int v) {
    e += static_cast<char>(v & 0xFF);
    e += static_cast<char>((v >> 8) & 0xFF);
  };
  std::string table;
  std::vector<int> offsets(strings.empty() ? 0 : 90, -1);
  for (const auto& [index, text] : strings) {
    offsets[static_cast<size_t>(index)] = static_cast<int>(table.size());
    table += text + '\0';
  }
  int width = magic == 0432 ? 2 : 4;
  put16(magic);
  put16(5);   // names "abc|" + NUL
  put16(2);   // booleans: 12 + 5 + 2 is odd, so the numbers start one byte later
  put16(15);  // numbers
  put16(static_cast<int>(offsets.size()));
  put16(static_cast<int>(table.size()));
  e += "abc|";
  e += '\0';
  e += std::string(2, '\1');
  e += '\0';  // alignment
  for (int i = 0; i < 15; ++i) {
    int v = i == 13 ? colors : -1;
    for (int b = 0; b < width; ++b) e += static_cast<char>((v >> (8 * b)) & 0xFF);
  }
  for (int offset : offsets) put16(offset);
  return e + table;
}

TEST(TermCaps, TerminfoColoursInBothNumberFormats) {
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(0432, 8)), 8);
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(01036, 16777216)), 16777216);
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(0432, -1)), -1);
  EXPECT_EQ(TerminfoColorsFromEntry(Entry(0432, 256).substr(0, 30)), -1) << "cut short";
  EXPECT_EQ(TerminfoColorsFromEntry("garbage"), -1);
  EXPECT_EQ(ReadTerminfo("no-such-terminal-here").colors, kNoTerminfoEntry);
  EXPECT_EQ(ReadTerminfo("../etc/passwd").colors, kNoTerminfoEntry);
  if (std::ifstream("/lib/terminfo/l/linux") || std::ifstream("/usr/share/terminfo/l/linux")) {
    EXPECT_EQ(ReadTerminfo("linux").colors, 8);
  }
}

// An entry in TERMINFO that is a FIFO, a device or a giant is not read: the built-in table serves.
TEST(TermCaps, ATerminfoEntryThatIsNoPlainFileIsNotRead) {
  test::ScratchDir scratch("quorsel-terminfo");
  ASSERT_FALSE(scratch.path.empty());
  const std::string dir = scratch.path;
  ASSERT_EQ(mkdir((dir + "/x").c_str(), 0700), 0);
  ASSERT_EQ(mkfifo((dir + "/x/xfifo").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (dir + "/x/xzero").c_str()), 0);
  std::ofstream(dir + "/x/xgiant") << std::string(1 << 20, 'g');
  std::ofstream(dir + "/x/xgood") << Entry(0432, 16);
  setenv("TERMINFO", dir.c_str(), 1);
  for (const char* term : {"xfifo", "xzero", "xgiant"}) EXPECT_EQ(ReadTerminfo(term).colors, kNoTerminfoEntry) << term;
  EXPECT_EQ(ReadTerminfo("xgood").colors, 16);
  unsetenv("TERMINFO");
}

constexpr int kRmkx = 88, kSmkx = 89;
const KeypadModes kXtermKeypad{"\x1b[?1h\x1b=", "\x1b[?1l\x1b>"};

// The keypad strings come from the entry in either number format; an entry without both has
// none, and a damaged string table gives nothing rather than bytes from beyond it.
TEST(TermCaps, KeypadStringsFromACompiledEntry) {
  for (int magic : {0432, 01036}) {
    const std::string e = Entry(magic, 256, {{kRmkx, "\x1b>"}, {kSmkx, "\x1b="}, {0, "\x1b[Z"}});
    EXPECT_EQ(TerminfoStringFromEntry(e, kSmkx), "\x1b=") << magic;
    EXPECT_EQ(TerminfoStringFromEntry(e, 0), "\x1b[Z");
    EXPECT_EQ(TerminfoStringFromEntry(e, 1), "") << "absent";
    EXPECT_EQ(TerminfoStringFromEntry(e, 90), "") << "beyond the strings";
    EXPECT_EQ(KeypadModesFromEntry(e), (KeypadModes{"\x1b=", "\x1b>"}));
    EXPECT_EQ(TerminfoColorsFromEntry(e), 256);
    EXPECT_EQ(KeypadModesFromEntry(e.substr(0, e.size() - 3)), KeypadModes{}) << "cut inside its table";
  }
  EXPECT_EQ(KeypadModesFromEntry(Entry(0432, 8, {{kSmkx, "\x1b="}})), KeypadModes{}) << "no reset";
  EXPECT_EQ(KeypadModesFromEntry(Entry(0432, 8, {{kSmkx, std::string(40, 'x')}, {kRmkx, "\x1b>"}})),
            KeypadModes{})
      << "too long to be one";
  std::string noNul = Entry(0432, 8, {{kRmkx, "\x1b>"}, {kSmkx, "\x1b="}});
  noNul.back() = 'x';
  EXPECT_EQ(TerminfoStringFromEntry(noNul, kSmkx), "") << "runs off its table";
  EXPECT_EQ(TerminfoStringFromEntry("garbage", kSmkx), "");
  std::string real;
  auto fs = MakePosixFileSystem();
  if (ReadWholeFile(*fs, "/lib/terminfo/x/xterm-256color", real, 1 << 16) == io::kOk ||
      ReadWholeFile(*fs, "/usr/share/terminfo/x/xterm-256color", real, 1 << 16) == io::kOk) {
    EXPECT_EQ(KeypadModesFromEntry(real), kXtermKeypad);
  }
}

// Found through TERMINFO like any entry; a terminal without one, or with a damaged one, gets
// xterm's pair unless it is the Linux console or dumb; an entry without the strings gets none.
TEST(TermCaps, KeypadStringsOfTheTerminal) {
  test::ScratchDir scratch("quorsel-keypad");
  ASSERT_FALSE(scratch.path.empty());
  const std::string dir = scratch.path;
  ASSERT_EQ(mkdir((dir + "/s").c_str(), 0700), 0);
  std::ofstream(dir + "/s/st-good") << Entry(0432, 256, {{kRmkx, "\x1b[?1l\x1b>"}, {kSmkx, "\x1b[?1h\x1b="}});
  std::ofstream(dir + "/s/st-none") << Entry(0432, 256);
  std::ofstream(dir + "/s/st-damaged") << "not an entry at all";
  ASSERT_EQ(mkfifo((dir + "/s/st-fifo").c_str(), 0600), 0);
  setenv("TERMINFO", dir.c_str(), 1);
  const std::pair<const char*, KeypadModes> cases[] = {
      {"st-good", kXtermKeypad}, {"st-none", {}},       {"st-damaged", kXtermKeypad},
      {"st-fifo", kXtermKeypad}, {"st-missing", kXtermKeypad}, {"linux-missing", {}},
      {"dumb-missing", {}},      {"", {}},
  };
  for (const auto& [name, modes] : cases) EXPECT_EQ(ReadTerminfo(name).keypad, modes) << name;
  unsetenv("TERMINFO");
}

TEST(TermCaps, SoftBlinkOnTheLinuxConsoleOrWhenAskedFor) {
  EXPECT_TRUE(WantsSoftBlink("linux", ""));
  EXPECT_TRUE(WantsSoftBlink("linux-16color", ""));
  EXPECT_FALSE(WantsSoftBlink("xterm-256color", ""));
  EXPECT_TRUE(WantsSoftBlink("xterm-256color", "soft"));
  EXPECT_FALSE(WantsSoftBlink("linux", "hard"));
}

TEST(TermCaps, EscDelayFromTheEnvironment) {
  // Text that is no number and negative values fall back to 25, 0 is kept as a real delay, and
  // 99999 is capped at 10000.
  const std::pair<const char*, int> cases[] = {{nullptr, 25}, {"10", 10}, {"0", 0}, {"300", 300},
                                               {"abc", 25},   {"-5", 25}, {"99999", 10000}};
  for (auto [value, delay] : cases) {
    if (value) setenv("ESCDELAY", value, 1);
    else unsetenv("ESCDELAY");
    EXPECT_EQ(EscDelayFromEnv(), delay) << (value ? value : "unset");
  }
  unsetenv("ESCDELAY");
}

}  // namespace
}  // namespace q
