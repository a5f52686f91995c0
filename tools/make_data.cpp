// Assembles the installation data file from the manual text and the demo's key script:
//   make_data MANUAL_TXT DEMO_KEYS OUTPUT
// The layout is the program's own (store/data_layout.h): the manual laid out as help text,
// the default colours, an empty address list, zero reserved bytes and the demo script.
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "manual_layout.h"
#include "platform/files.h"
#include "platform/key_names.h"
#include "screen/key_reader.h"
#include "store/data_layout.h"

namespace {

constexpr size_t kHelpSize = q::data::kHelpSize;
constexpr size_t kDemoSize = q::data::kDemoSize;

std::string ReadAll(q::FileSystem& fs, const std::string& path) {
  std::string bytes;
  if (q::ReadWholeFile(fs, path, bytes, size_t{1} << 20) != q::io::kOk) throw std::runtime_error("cannot read " + path);
  return bytes;
}

// The demo source: key names in braces ({Enter}, {F5}, {Alt-X}, {caption}, {pause}, {pad}),
// other characters as typed; line ends and lines starting with '#' are not part of the script.
// {pad} is where filler keys that every menu ignores make the script exactly 697 bytes.
std::string DemoScript(const std::string& source) {
  std::string out, beforePad, text;
  bool padSeen = false;
  std::istringstream lines(source);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    text += line;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '{') {
      if (c == q::kDemoCaptionByte || c == q::kDemoPauseByte) throw std::runtime_error("the demo cannot type j or z");
      out += c;
      continue;
    }
    size_t close = text.find('}', i);
    if (close == std::string::npos) throw std::runtime_error("unclosed key name in the demo");
    std::string name = text.substr(i + 1, close - i - 1);
    i = close;
    if (name == "caption") out += static_cast<char>(q::kDemoCaptionByte);
    else if (name == "pause") out += static_cast<char>(q::kDemoPauseByte);
    else if (name == "pad") {
      if (padSeen) throw std::runtime_error("only one {pad} in the demo");
      padSeen = true;
      beforePad = out;
      out.clear();
    } else if (!q::AppendNamedKey(name, out)) {
      throw std::runtime_error("unknown key {" + name + "} in the demo");
    }
  }
  if (!padSeen) {
    beforePad = out;
    out.clear();
  }
  size_t used = beforePad.size() + out.size();
  if (used > kDemoSize) throw std::runtime_error("the demo is longer than 697 bytes");
  std::string filler;
  if ((kDemoSize - used) % 2) filler += 'x';  // a plain letter, ignored by a menu
  while (filler.size() < kDemoSize - used) filler += std::string("\0\0", 2);  // an extended key of no meaning
  return beforePad + filler + out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_data MANUAL_TXT DEMO_KEYS OUTPUT\n";
    return 2;
  }
  try {
    auto fs = q::MakePosixFileSystem();
    const std::string data = q::data::AssembleDataFile(q::LayOutManual(ReadAll(*fs, argv[1]), kHelpSize), DemoScript(ReadAll(*fs, argv[2])));
    if (!q::data::LooksLikeDataFile(data)) throw std::runtime_error("the data file came out wrong");
    if (q::ReplaceFileBytes(*fs, argv[3], data) != q::io::kOk) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "make_data: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
