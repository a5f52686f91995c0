#include "demo_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace q {
namespace {

// A source of the demo's shape (an F5, captions, pauses, filler letters, the end), size bytes
// long once compiled; the end is given with the number of bytes it compiles to.
std::string Source(size_t size, size_t captions = 10, size_t pauses = 29, const std::string& end = "{caption}{Alt-X}",
                   size_t endBytes = 3) {
  std::string s = "# a comment\n{F5}\n";
  for (size_t i = 0; i < captions; ++i) s += "{caption}";
  for (size_t i = 0; i < pauses; ++i) s += "{pause}";
  return s + std::string(size - 2 - captions - pauses - endBytes, 'a') + end;
}

std::string Error(const std::string& source) {
  try {
    CompileDemo(source);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(DemoScript, CompilesKeysCaptionsAndPausesToTheFixedSize) {
  const std::string script = CompileDemo(Source(697));
  // F5 is 0, 63; Alt-X 0, 45.
  EXPECT_EQ(script, std::string("\0?", 2) + std::string(10, 'j') + std::string(29, 'z') + std::string(653, 'a') +
                        std::string("j\0-", 3));
  EXPECT_EQ(CompileDemo(Source(697) + "\r\n#\r\n"), script);  // line ends and comments are not typed
}

TEST(DemoScript, RefusesAScriptOfAnotherShape) {
  const struct {
    std::string source;
    std::string error;
  } cases[] = {
      {Source(696), "the demo is 696 bytes; it must be 697"},
      {Source(698), "the demo is 698 bytes; it must be 697"},
      {Source(697, 11), "the demo has 12 captions; it must have 11"},
      {Source(697, 10, 28), "the demo has 28 pauses; it must have 29"},
      {Source(697, 11, 29, "{Esc}{F5}{Alt-X}", 5), "the demo must end with {caption}{Alt-X}"},
      {Source(697, 10, 29, "{Alt-X}{caption}"), "the demo must end with {caption}{Alt-X}"},
      {"jam" + Source(694), "the demo cannot type 'j': the script keeps that byte for itself"},
      {"zap" + Source(694), "the demo cannot type 'z': the script keeps that byte for itself"},
      {"{F13}" + Source(697), "unknown key {F13} in the demo"},
      {Source(697) + "{Enter", "unclosed key name in the demo"},
  };
  for (const auto& c : cases) EXPECT_EQ(Error(c.source), c.error) << c.source.substr(0, 40);
}

}  // namespace
}  // namespace q
