// A fresh folder of a test's own under the temporary folder, removed with all it holds when the
// ScratchDir goes (without a shell, so no name is ever read as a command).
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace q::test {

class ScratchDir {
 public:
  explicit ScratchDir(const std::string& prefix = "quorsel-test") {
    std::string t = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(t.data())) path = t;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string path;  // empty when the folder could not be made
};

}  // namespace q::test
