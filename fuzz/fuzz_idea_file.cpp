// Random bytes as the idea file named on the command line: opening it either refuses it with a
// message or takes it as an idea, and then the main menu is built from it. Nothing crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "harness.h"
#include "program.h"
#include "shell/main_menu.h"
#include "shell/start_idea.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  q::test::MemoryFileSystem disk;
  q::test::TestProgram t(disk);
  t.WriteFile("fuzz.idea", std::string(reinterpret_cast<const char*>(data), size));
  t.p.shell.FileArgument = "fuzz.idea";
  t.p.g.FirstPass = true;
  t.Type("{Enter}{Esc}{Alt-X}");
  t.Run([](q::Program& p) {
    q::OpenIdea(p);
    q::MainMenu(p);
  });
  return 0;
}
