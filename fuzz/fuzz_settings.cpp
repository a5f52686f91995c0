// Random bytes as a settings file: the parser never reads out of bounds, and a message names a
// line the text has.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const q::Settings s = q::ParseSettings(text, "q.conf");
  if (!s.problem.any()) return 0;
  // "Skipped line N of" or "Skipped K lines of", then "; line N" for several.
  const std::string& after = s.problem.after;
  const std::string& before = s.problem.before;
  const size_t at = after.rfind("; line ", 0) == 0 ? 7 : std::string::npos;
  const std::string number =
      at != std::string::npos ? after.substr(at, after.find(':') - at) : before.substr(13, before.find(" of") - 13);
  const long line = std::strtol(number.c_str(), nullptr, 10);
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (line < 1 || line > lines) std::abort();
  return 0;
}
