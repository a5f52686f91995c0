// Random file contents for the text file viewer: decoding never reads out of bounds, and every line
// it gives fits the screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/text_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> lines;
  if (!q::TextFileLines(bytes, lines)) return 0;
  for (const std::string& line : lines)
    if (line.size() > 80) std::abort();
  return 0;
}
