/*
 * Compiles the demo source in two passes: the lines are first joined into one string, then each
 * character is copied and each name in braces becomes its script bytes. Captions and pauses are
 * counted on the way, and the size, both counts and the closing keys are checked before the script
 * is returned.
 */
#include "demo_script.h"

#include <sstream>
#include <stdexcept>

#include "platform/key_names.h"
#include "platform/scan_codes.h"
#include "screen/key_reader.h"
#include "store/data_layout.h"

namespace q {

namespace {

// The script's shape is fixed: the data file reserves its 697 bytes, and the walk-through is
// timed by its captions (the fifth of the twelve is shown by the topic screens themselves) and
// its pauses.
constexpr size_t kCaptions = 11;
constexpr size_t kPauses = 29;

[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

}  // namespace

std::string CompileDemo(const std::string& source) {
  std::string text, line;
  std::istringstream lines(source);
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    // Joined with nothing between them, so blanks at a line's end are typed and a name in braces
    // may run over a line end.
    text += line;
  }
  std::string out;
  size_t captions = 0, pauses = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '{') {
      // Typed as plain text, either byte would act as a caption or pause and escape the counts
      // below.
      if (c == kDemoCaptionByte || c == kDemoPauseByte)
        Fail(std::string("the demo cannot type '") + c + "': the script keeps that byte for itself");
      out += c;
      continue;
    }
    const size_t close = text.find('}', i);
    if (close == std::string::npos) Fail("unclosed key name in the demo");
    const std::string name = text.substr(i + 1, close - i - 1);
    // Leaves i on the brace; the loop's own step moves past it.
    i = close;
    if (name == "caption") {
      out += static_cast<char>(kDemoCaptionByte);
      ++captions;
    } else if (name == "pause") {
      out += static_cast<char>(kDemoPauseByte);
      ++pauses;
    } else if (!AppendNamedKey(name, out)) {
      Fail("unknown key {" + name + "} in the demo");
    }
  }
  if (out.size() != static_cast<size_t>(data::kDemoSize))
    Fail("the demo is " + std::to_string(out.size()) + " bytes; it must be " + std::to_string(data::kDemoSize));
  if (captions != kCaptions)
    Fail("the demo has " + std::to_string(captions) + " captions; it must have " + std::to_string(kCaptions));
  if (pauses != kPauses)
    Fail("the demo has " + std::to_string(pauses) + " pauses; it must have " + std::to_string(kPauses));
  // Built from a list of characters because a string literal would be cut at the zero byte.
  const std::string end = {static_cast<char>(kDemoCaptionByte), '\0', static_cast<char>(key::AltX)};
  // The size check above must come first: on a script shorter than three bytes this subtraction
  // would wrap.
  if (out.compare(out.size() - end.size(), end.size(), end) != 0) Fail("the demo must end with {caption}{Alt-X}");
  return out;
}

}  // namespace q
