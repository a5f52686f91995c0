// Assembles the installation data file from the manual text and the demo's key script:
//   make_data MANUAL_TXT DEMO_KEYS OUTPUT
// Layout (67674 bytes): the manual laid out as help text padded to 34531 bytes, 8 reserved bytes,
// the menu colours 2, 5, 6, an empty address list of 32404 bytes, 31 reserved bytes and the
// 697-byte demo script.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "manual_layout.h"
#include "platform/key_names.h"
#include "screen/key_reader.h"
#include "shell/data_file.h"

namespace {

// The layout the program reads, measured from the file's end.
constexpr size_t kHelpSize = q::data::kHelpSize;
constexpr size_t kAddressSize = q::data::kAddressSize;
constexpr size_t kDemoSize = q::data::kDemoFromEnd;
constexpr size_t kTotal = q::data::kAppendixSize;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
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
    std::string data = q::LayOutManual(ReadAll(argv[1]), kHelpSize);
    data += std::string(8, '\0');
    data += std::string("\x02\x05\x06", 3);
    data += std::string(kAddressSize, '\0');
    data += std::string(31, '\0');
    data += DemoScript(ReadAll(argv[2]));
    if (data.size() != kTotal) throw std::runtime_error("the data file came out at the wrong size");
    std::string temp = std::string(argv[3]) + ".tmp";
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(data.data(), static_cast<std::streamsize>(data.size()));
      if (!out) throw std::runtime_error("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), argv[3]) != 0) throw std::runtime_error(std::string("cannot write ") + argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "make_data: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
