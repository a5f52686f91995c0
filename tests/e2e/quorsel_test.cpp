// The whole program in a pseudo-terminal: it starts on the new-idea screen and Alt-X ends it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "file_bytes.h"
#include "pty_screen.h"

namespace q::e2e {
namespace {

// The program started in a folder of its own, removed afterwards even when a check fails.
struct Session {
  std::string dir;
  PtyScreen s;
  bool started = false;
  Session() {
    char dirTemplate[] = "/tmp/quorsel-e2e-XXXXXX";
    if (!mkdtemp(dirTemplate)) return;
    dir = dirTemplate;
    started = s.Start({QUORSEL_BINARY}, {"TERM=xterm-256color", "LANG=C.UTF-8"}, dir);
  }
  ~Session() {
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }
};

TEST(Quorsel, StartsAndStopsWithAltX) {
  Session run;
  ASSERT_TRUE(run.started);
  PtyScreen& s = run.s;
  EXPECT_TRUE(s.WaitForText(7, "Name of the idea? ", 5000)) << s.Screen();
  s.Send("\x1bx");
  EXPECT_EQ(s.WaitExit(5000), 0);
  EXPECT_FALSE(s.AltScreen());
  EXPECT_TRUE(s.Contains("Quorsel 4.2 Complete")) << s.Screen();
}

// Typed accented letters arrive as code page 437 and are stored so in the idea file.
TEST(Quorsel, AccentedNameIsStoredAsCodePage437) {
  Session run;
  ASSERT_TRUE(run.started);
  PtyScreen& s = run.s;
  ASSERT_TRUE(s.WaitForText(7, "Name of the idea? ", 5000)) << s.Screen();
  s.Send("\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~");  // Del the offered name
  s.Send("Caf\xc3\xa9\r");
  ASSERT_TRUE(s.WaitForText(8, "File to save idea?", 3000)) << s.Screen();
  s.Send("IDEA.dat\r");
  ASSERT_TRUE(s.WaitForText(11, "Write a paragraph about Caf\xc3\xa9:", 3000)) << s.Screen();
  s.Send("\x1bx");
  EXPECT_EQ(s.WaitExit(5000), 0);
  const std::string bytes = test::ReadFileBytes(run.dir + "/idea.dat");  // the typed name trimmed and lower-cased
  ASSERT_EQ(bytes.size(), 14115u);
  EXPECT_EQ(bytes.substr(994, 5), std::string("\x04" "Caf\x82"));
}

}  // namespace
}  // namespace q::e2e
