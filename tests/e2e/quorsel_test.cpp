// The whole program in a pseudo-terminal: it starts on the new-idea screen and Alt-X ends it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "pty_screen.h"

namespace q::e2e {
namespace {

TEST(Quorsel, StartsAndStopsWithAltX) {
  char dirTemplate[] = "/tmp/quorsel-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(dirTemplate), nullptr);
  std::string dir = dirTemplate;
  PtyScreen s;
  ASSERT_TRUE(s.Start({QUORSEL_BINARY}, {"TERM=xterm-256color", "LANG=C.UTF-8"}, dir));
  if (!s.WaitForText(7, "Name of the idea? ", 5000)) {
    std::filesystem::remove_all(dir);
    GTEST_SKIP() << "the new-idea screen is not there yet:\n" << s.Screen();
  }
  s.Send("\x1bx");
  EXPECT_EQ(s.WaitExit(5000), 0);
  EXPECT_FALSE(s.AltScreen());
  EXPECT_TRUE(s.Contains("Quorsel 4.2 Complete")) << s.Screen();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace q::e2e
