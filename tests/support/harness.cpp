#include "harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "file_bytes.h"
#include "platform/key_decoder.h"
#include "platform/key_names.h"
#include "platform/scan_codes.h"
#include "screen/text_rules.h"
#include "store/area_names.h"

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
    // For "{#27}" the name is "#27", without its braces, and 27 is the byte added. A number above
    // 255 is cut to its low eight bits, so {#300} gives 44.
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
  constexpr std::string_view kSignal = "{Signal}";
  for (;;) {
    const size_t at = script.find(kSignal);
    for (char c : KeyBytes(script.substr(0, at))) bytes_.push_back({static_cast<uint8_t>(c)});
    if (at == std::string_view::npos) return;
    bytes_.push_back({0});
    bytes_.push_back({.b = key::AltX, .signal = true});
    script.remove_prefix(at + kSignal.size());
  }
}

void ScriptedKeys::Mouse(MouseEvent::Kind kind, int col, int row) {
  bytes_.push_back({0});
  bytes_.push_back({.b = key::Mouse, .mouse = {kind, col, row}});
}

void ScriptedKeys::Paste(std::string_view utf8) {
  KeyDecoder decoder;
  decoder.Feed(utf8, 0);
  decoder.Tick(1000);
  while (decoder.HasKey()) {
    const uint8_t b = decoder.NextKey();
    bytes_.push_back({.b = b, .pasted = true, .replaced = decoder.LastKeyReplaced()});
  }
}

uint8_t ScriptedKeys::ReadKey() {
  // As the terminal does: a screen that reads on after the stop is stopped here.
  if (stopGiven_) throw ProgramStop{};
  if (bytes_.empty() && onRanOut) onRanOut();  // it may type more
  if (bytes_.empty()) throw KeysRanOut{};
  const Byte b = bytes_.front();
  bytes_.pop_front();
  stopGiven_ = b.signal;
  lastReplaced_ = b.replaced;
  lastMouse_ = b.mouse;
  return b.b;
}

int FakeRandom::Below(int n) {
  if (n <= 0) return 0;
  if (values.empty()) return 0;
  int v = values.front();
  values.pop_front();
  // Folds a chosen value into 0..n-1, negatives included: with n = 6, 8 gives 2 and -1 gives 5.
  return ((v % n) + n) % n;
}

std::ostream& operator<<(std::ostream& out, Ended e) {
  switch (e) {
    case Ended::Returned: return out << "returned";
    case Ended::Stopped: return out << "stopped";
    case Ended::Waiting: return out << "waiting for a key";
  }
  return out << "?";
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
  Prepare();
}

TestProgram::TestProgram(MemoryFileSystem& disk, KeySource* source, FileSystem* through)
    : dir([&] {
        std::string cwd;
        disk.GetCwd(cwd);
        return cwd;
      }()),
      mem(&disk),
      fs(std::make_unique<FaultyFileSystem>(through ? *through : disk)),
      prog(std::make_unique<Program>(con, source ? *source : keys, clock, rng, *fs, printer, proc)),
      p(*prog) {
  Prepare();
}

void TestProgram::Prepare() {
  InitAreaWording(p);
  p.g.StartDirectory = dir;
  p.g.tempDir = dir;
  p.report.ReportFile = dir + "/12345.iii";
  p.g.ClipboardFile = dir + "/54321.iii";
}

TestProgram::~TestProgram() {
  prog.reset();
  if (mem) return;
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

Ended TestProgram::Run(const std::function<void(Program&)>& f) {
  try {
    // Other exceptions pass through to the test framework. Keys left unread stay queued for the
    // next Run.
    f(p);
  } catch (const ProgramStop&) {
    return Ended::Stopped;
  } catch (const KeysRanOut&) {
    return Ended::Waiting;
  }
  return Ended::Returned;
}

std::string TestProgram::Row(int row) const { return Text(1, row, 80); }

std::string TestProgram::Text(int col, int row, int len) const {
  std::string s;
  for (int c = col; c < col + len; ++c) s += static_cast<char>(con.Get(c, row).ch);
  return s;
}

std::string TestProgram::Block(int col, int row, int rows, int width) const {
  std::string out;
  for (int r = row; r < row + rows; ++r) {
    std::string line = Text(col, r, width);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

bool TestProgram::Exists(const std::string& name) const {
  return mem ? mem->Exists(Path(name)) : std::filesystem::exists(Path(name));
}

std::string TestProgram::FileBytes(const std::string& name) const {
  std::string bytes;
  if (mem) mem->Get(Path(name), bytes);
  return mem ? bytes : ReadFileBytes(Path(name));
}

void TestProgram::WriteFile(const std::string& name, const std::string& bytes) const {
  if (mem) {
    mem->Put(Path(name), bytes);
    return;
  }
  std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

testing::AssertionResult Shows(const TestProgram& t, int col, int row, const std::string& text) {
  const std::string got = t.Text(col, row, static_cast<int>(text.size()));
  if (got == text) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << col << "," << row << ") shows \"" << got << "\"\n" << t.Screen();
}

namespace {

// Runs of blanks as one.
std::string OneBlank(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  return out;
}

// Whether want reads from content at i, where a row break ('\n') stands for the one blank between
// two words or for nothing inside a word cut at the row's end.
bool ReadsOn(const std::string& content, size_t i, const std::string& want, size_t j) {
  if (j == want.size()) return true;
  if (i == content.size()) return false;
  if (content[i] == '\n') return (want[j] == ' ' && ReadsOn(content, i + 1, want, j + 1)) || ReadsOn(content, i + 1, want, j);
  return content[i] == want[j] && ReadsOn(content, i + 1, want, j + 1);
}

}  // namespace

testing::AssertionResult MessageShown(const TestProgram& t, const std::string& text) {
  // Both boxes stand between columns 25 and 55, seven rows high; the message box at row 9, the
  // Yes/No box at row 9 or 14. Their inside is a window 29 columns wide, so a long text wraps,
  // between words or inside a word too long for a row.
  constexpr int kLeft = 25, kRight = 55, kInside = kRight - kLeft - 1;
  const std::string want = OneBlank(text);
  for (int top = 1; top + 6 <= kRows; ++top) {
    if (t.Char(kLeft, top) != 201 || t.Char(kRight, top) != 187 || t.Char(kLeft, top + 6) != 200 ||
        t.Char(kRight, top + 6) != 188)
      continue;
    std::string content;
    for (int r = top + 1; r <= top + 5; ++r) content += OneBlank(TrimRight(t.Text(kLeft + 1, r, kInside))) + "\n";
    for (size_t i = 0; i < content.size(); ++i)
      if (ReadsOn(content, i, want, 0)) return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "no box shows \"" << text << "\"\n" << t.Screen();
}

}  // namespace q::test
