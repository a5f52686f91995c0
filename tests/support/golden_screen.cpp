#include "golden_screen.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

#include "file_bytes.h"
#include "platform/cp437.h"

namespace q::test {
namespace {

constexpr char kLegend[] = "attributes";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

std::string Numbered(int row, const std::string& line) {
  return (row < 10 ? " " : "") + std::to_string(row) + "|" + line;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The golden file's opening comments ("# ...") and its legend's letters by attribute.
struct Golden {
  std::string comments;
  std::map<uint8_t, char> letters;
};

Golden ReadGolden(const std::string& text) {
  Golden g;
  for (const std::string& line : Lines(text)) {
    if (line.rfind('#', 0) == 0 && g.letters.empty()) g.comments += line + "\n";
    if (line.rfind(kLegend, 0) != 0) continue;
    std::istringstream in(line.substr(sizeof kLegend - 1));
    for (std::string entry; in >> entry;)
      if (entry.size() == 4 && entry[1] == '=')
        g.letters[static_cast<uint8_t>(std::stoi(entry.substr(2), nullptr, 16))] = entry[0];
  }
  return g;
}

// The screen as the file holds it; attributes the legend has keep their letters, new ones take
// the first letters free, so that a change shows in the diff as only what changed.
std::string Render(const Cells& cells, const Golden& g) {
  auto at = [&](int col, int row) { return cells[static_cast<size_t>((row - 1) * kCols + col - 1)]; };
  std::string free = kLetters;
  for (const auto& [attr, letter] : g.letters) std::erase(free, letter);
  std::map<uint8_t, char> letters;
  for (const Cell& c : cells) {
    if (letters.count(c.attr)) continue;
    const auto known = g.letters.find(c.attr);
    letters[c.attr] = known != g.letters.end() ? known->second : free.empty() ? '?' : free.front();
    if (known == g.letters.end() && !free.empty()) free.erase(0, 1);
  }
  std::string out = g.comments;
  for (int row = 1; row <= kRows; ++row) {
    int end = kCols;
    while (end > 0 && (at(end, row).ch == ' ' || at(end, row).ch == 0)) --end;
    std::string line;
    for (int col = 1; col <= end; ++col) AppendUtf8(line, Cp437ToUnicode(at(col, row).ch));
    out += Numbered(row, line) + "\n";
  }
  std::map<char, uint8_t> legend;
  for (const auto& [attr, letter] : letters) legend[letter] = attr;
  out += kLegend;
  for (const auto& [letter, attr] : legend) {
    char entry[8];
    std::snprintf(entry, sizeof entry, " %c=%02X", letter, attr);
    out += entry;
  }
  out += "\n";
  for (int row = 1; row <= kRows; ++row) {
    std::string line;
    for (int col = 1; col <= kCols; ++col) line += letters[at(col, row).attr];
    out += Numbered(row, line) + "\n";
  }
  return out;
}

// Writes the file whole beside itself and renames it over, keeping its mode.
bool Rewrite(const std::string& path, const std::string& text) {
  struct stat st {};
  mode_t mode = 0644;
  if (stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(022);
    umask(mask);
    mode = 0666 & ~mask;
  }
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
            fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok && rename(temp.c_str(), path.c_str()) == 0) return true;
  unlink(temp.c_str());
  return false;
}

// The rows that differ, each as the file has it and as the screen shows it.
std::string Differences(const std::string& want, const std::string& got) {
  const std::vector<std::string> w = Lines(want), g = Lines(got);
  std::string out;
  for (size_t i = 0; i < std::max(w.size(), g.size()); ++i) {
    const std::string a = i < w.size() ? w[i] : "", b = i < g.size() ? g[i] : "";
    if (a != b) out += "  file: " + a + "\nscreen: " + b + "\n";
  }
  return out;
}

}  // namespace

void ExpectScreen(const Cells& cells, const std::string& path, std::source_location where) {
  const std::string full = std::string(QUORSEL_SOURCE_DIR) + "/" + path;
  const std::string want = ReadFileBytes(full);
  const std::string got = Render(cells, ReadGolden(want));
  if (got == want) return;
  const char* update = std::getenv("QUORSEL_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    // Still a failure, so that a file compared in a loop whose screens differ is rewritten, and
    // told of, more than once instead of silently keeping the last one.
    ADD_FAILURE_AT(where.file_name(), where.line())
        << (Rewrite(full, got) ? "rewrote " : "could not rewrite ") << path << ": review the diff";
    return;
  }
  ADD_FAILURE_AT(where.file_name(), where.line())
      << "the screen differs from " << path << (want.empty() ? " (missing or empty)" : "") << ":\n"
      << Differences(want, got) << "Run with QUORSEL_UPDATE_GOLDEN=1 to rewrite it, then review the diff.";
}

void ExpectScreen(const TestProgram& t, const std::string& path, std::source_location where) {
  ExpectScreen(t.con.AllCells(), path, where);
}

}  // namespace q::test
