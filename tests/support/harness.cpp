#include "harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "store/idea_store.h"

namespace q::test {

namespace {

struct Named {
  const char* name;
  int first;   // -1: extended (0 then second)
  int second;
};

const Named kNames[] = {
    {"Enter", 13, 0},      {"Esc", 27, 0},         {"Tab", 9, 0},           {"Bksp", 8, 0},
    {"Shift-Tab", -1, 15}, {"F1", -1, 59},         {"F2", -1, 60},          {"F3", -1, 61},
    {"F4", -1, 62},        {"F5", -1, 63},         {"F6", -1, 64},          {"F7", -1, 65},
    {"F8", -1, 66},        {"F9", -1, 67},         {"F10", -1, 68},         {"Home", -1, 71},
    {"Up", -1, 72},        {"PgUp", -1, 73},       {"Left", -1, 75},        {"Right", -1, 77},
    {"End", -1, 79},       {"Down", -1, 80},       {"PgDn", -1, 81},        {"Ins", -1, 82},
    {"Del", -1, 83},       {"Ctrl-Left", -1, 115}, {"Ctrl-Right", -1, 116}, {"Ctrl-PgUp", -1, 132},
    {"Ctrl-PgDn", -1, 118},
};

// Scan codes of Alt with a letter, from the QWERTY rows.
int AltScan(char c) {
  static const char* rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int base[3] = {16, 30, 44};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == c) return base[r] + i;
  return -1;
}

}  // namespace

std::string KeyBytes(std::string_view script) {
  std::string out;
  for (size_t i = 0; i < script.size(); ++i) {
    char c = script[i];
    if (c != '{') {
      out += c;
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = script.find('}', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed key name");
    std::string name(script.substr(i + 1, close - i - 1));
    i = close;
    if (name.size() > 1 && name[0] == '#') {
      out += static_cast<char>(std::stoi(name.substr(1)));
      continue;
    }
    if (name.size() == 5 && name.rfind("Alt-", 0) == 0) {
      int scan = AltScan(static_cast<char>(std::toupper(static_cast<unsigned char>(name[4]))));
      if (scan < 0) throw std::invalid_argument("unknown key {" + name + "}");
      out += '\0';
      out += static_cast<char>(scan);
      continue;
    }
    if (name.size() == 6 && name.rfind("Ctrl-", 0) == 0 && std::isalpha(static_cast<unsigned char>(name[5]))) {
      out += static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])) - 'A' + 1);
      continue;
    }
    bool found = false;
    for (const auto& n : kNames) {
      if (name != n.name) continue;
      if (n.first < 0) {
        out += '\0';
        out += static_cast<char>(n.second);
      } else {
        out += static_cast<char>(n.first);
      }
      found = true;
      break;
    }
    if (!found) throw std::invalid_argument("unknown key {" + name + "}");
  }
  return out;
}

void ScriptedKeys::Type(std::string_view script) {
  for (char c : KeyBytes(script)) bytes_.push_back(static_cast<uint8_t>(c));
}

uint8_t ScriptedKeys::ReadKey() {
  if (bytes_.empty()) throw ProgramStop{};
  uint8_t b = bytes_.front();
  bytes_.pop_front();
  return b;
}

int FakeRandom::Below(int n) {
  if (n <= 0) return 0;
  if (values.empty()) return 0;
  int v = values.front();
  values.pop_front();
  return ((v % n) + n) % n;
}

TestProgram::TestProgram()
    : dir([] {
        std::string t = (std::filesystem::temp_directory_path() / "qtest-XXXXXX").string();
        if (!mkdtemp(t.data())) throw std::runtime_error("mkdtemp");
        return t;
      }()),
      realFs(MakePosixFileSystem(dir)),
      fs(std::make_unique<FaultyFileSystem>(*realFs)),
      prog(std::make_unique<Program>(con, keys, clock, rng, *fs, proc)),
      p(*prog) {
  InitAreaWording(p);
  p.g.StartDirectory = dir;
  p.g.TempDir = dir;
  p.g.ReportFile = dir + "/12345.iii";
  p.g.ClipboardFile = dir + "/54321.iii";
}

TestProgram::~TestProgram() {
  prog.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

bool TestProgram::Run(const std::function<void(Program&)>& f) {
  try {
    f(p);
  } catch (const ProgramStop&) {
    return true;
  }
  return false;
}

std::string TestProgram::Row(int row) const { return Text(1, row, 80); }

std::string TestProgram::Text(int col, int row, int len) const {
  std::string s;
  for (int c = col; c < col + len; ++c) s += static_cast<char>(con.Get(c, row).ch);
  return s;
}

std::string TestProgram::Screen() const {
  std::string out;
  for (int r = 1; r <= kRows; ++r) {
    std::string line = Row(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

bool TestProgram::Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

std::string TestProgram::FileBytes(const std::string& name) const {
  std::ifstream in(Path(name), std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void TestProgram::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace q::test
