// The one reader of a file's bytes in the tests (empty when the file cannot be read).
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace q::test {

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace q::test
