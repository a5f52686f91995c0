// Assembles the installation data file from the manual text and the demo's key script:
//   make_data MANUAL_TXT DEMO_KEYS OUTPUT
// The layout is the program's own (store/data_layout.h): the manual laid out as help text,
// the default colours, an empty address list, zero reserved bytes and the demo script.
#include <iostream>
#include <stdexcept>
#include <string>

#include "demo_script.h"
#include "manual_layout.h"
#include "platform/files.h"
#include "platform/rewrite.h"
#include "store/data_layout.h"

namespace {

constexpr size_t kHelpSize = q::data::kHelpSize;

std::string ReadAll(q::FileSystem& fs, const std::string& path) {
  std::string bytes;
  if (q::ReadWholeFile(fs, path, bytes, size_t{1} << 20) != q::io::kOk) throw std::runtime_error("cannot read " + path);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_data MANUAL_TXT DEMO_KEYS OUTPUT\n";
    return 2;
  }
  try {
    auto fs = q::MakePosixFileSystem();
    const std::string data = q::data::AssembleDataFile(q::LayOutManual(ReadAll(*fs, argv[1]), kHelpSize),
                                                       q::CompileDemo(ReadAll(*fs, argv[2])));
    if (!q::data::LooksLikeDataFile(data)) throw std::runtime_error("the data file came out wrong");
    if (q::ReplaceFileBytes(*fs, argv[3], data) != q::io::kOk)
      throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "make_data: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
