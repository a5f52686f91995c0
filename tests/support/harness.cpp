#include "harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/key_names.h"
#include "store/idea_store.h"
#include "store/record_ops.h"

namespace q::test {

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
    if (!AppendNamedKey(name, out)) throw std::invalid_argument("unknown key {" + name + "}");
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
      prog(std::make_unique<Program>(con, keys, clock, rng, *fs, printer, proc)),
      p(*prog) {
  InitAreaWording(p);
  p.g.StartDirectory = dir;
  p.g.TempDir = dir;
  p.report.ReportFile = dir + "/12345.iii";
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

void TestProgram::OpenIdeaFile(const std::vector<IdeaRecord>& records, const std::string& name) {
  std::string bytes;
  for (const IdeaRecord& r : records) bytes.append(reinterpret_cast<const char*>(&r), kRecordSize);
  WriteFile(name, bytes);
  SetIdeaFileName(p, name);
  p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, p.store.ideaFile);
  p.store.HeaderBuffer = records.at(0);
}

}  // namespace q::test
