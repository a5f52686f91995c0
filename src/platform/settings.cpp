#include "platform/settings.h"

#include <ini.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"

namespace q {

namespace {

// A settings file is a few lines typed by hand; anything near this size is something else.
constexpr size_t kMaxSettingsFile = size_t{64} << 10;
// How much of a typed name a message quotes.
constexpr size_t kQuoted = 16;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string Quoted(std::string_view s) {
  return s.size() <= kQuoted ? std::string(s) : std::string(s.substr(0, kQuoted)) + "...";
}

struct Parse {
  std::string_view text;
  size_t at = 0;
  int line = 0;                                    // the line the parser has just been handed
  std::map<int, std::string> bad;                  // line number, why it was skipped
  std::set<int> handled;                           // lines the parser took as "key = value"
  std::vector<std::pair<int, std::string>> lines;  // what the parser was handed, by line
  Settings* settings = nullptr;
};

// Hands the parser one line of the text at a time, so that the parser's line numbers stay
// those of the file. Leading blanks go: an indented key is a key, never the continuation of
// the value above. A line too long for the parser's buffer is skipped here, whole.
char* NextLine(char* buf, int room, void* stream) {
  Parse& ps = *static_cast<Parse*>(stream);
  if (ps.at >= ps.text.size()) return nullptr;
  size_t end = ps.text.find('\n', ps.at);
  if (end == std::string_view::npos) end = ps.text.size();
  std::string_view line = ps.text.substr(ps.at, end - ps.at);
  ps.at = end + 1;
  ++ps.line;
  const size_t lead = line.find_first_not_of(" \t");
  line.remove_prefix(lead == std::string_view::npos ? line.size() : lead);
  if (line.find('\0') != std::string_view::npos) {
    ps.bad.emplace(ps.line, "not text");
    line = {};
  } else if (line.size() + 2 > static_cast<size_t>(room)) {  // room for the line end and the 0
    ps.bad.emplace(ps.line, "line too long");
    line = {};
  }
  line.copy(buf, line.size());
  buf[line.size()] = '\n';
  buf[line.size() + 1] = '\0';
  ps.lines.emplace_back(ps.line, std::string(line));
  return buf;
}

bool OnOff(const std::string& value, bool& out) {
  const std::string v = Lower(value);
  if (v != "on" && v != "off") return false;
  out = v == "on";
  return true;
}

// One "key = value" pair; a reason when it is refused.
std::string Take(Settings& s, const std::string& key, const char* value) {
  const std::string v = Lower(value);
  if (key == "insert") return OnOff(value, s.insert) ? "" : "insert takes on or off";
  if (key == "mouse") return OnOff(value, s.mouse) ? "" : "mouse takes on or off";
  if (key == "backspace") {
    if (v != "delete" && v != "blank") return "backspace takes delete or blank";
    s.backspaceDeletes = v == "delete";
    return "";
  }
  if (key == "text") {
    if (v != "utf8" && v != "dos") return "text takes utf8 or dos";
    s.dosText = v == "dos";
    return "";
  }
  if (key == "printer") {
    s.printer = value;
    return "";
  }
  return "unknown key \"" + Quoted(key) + "\"";
}

int OnPair(void* user, const char* section, const char* name, const char* value) {
  Parse& ps = *static_cast<Parse*>(user);
  ps.handled.insert(ps.line);
  if (!value) value = "";
  std::string why;
  if (*section && Lower(section) != "quorsel")
    why = "unknown section [" + Quoted(section) + "]";
  else
    why = Take(*ps.settings, Lower(name), value);
  if (why.empty()) return 1;
  ps.bad.emplace(ps.line, why);
  return 0;
}

int AnyPair(void*, const char*, const char*, const char*) { return 1; }

// The file's name as the user knows it: "~/..." under the home folder.
std::string ShownName(const std::string& path, const std::string& home) {
  std::string base = home;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (!base.empty() && base != "/" && path.compare(0, base.size() + 1, base + "/") == 0)
    return "~" + path.substr(base.size());
  return path;
}

Settings Unread(const std::string& shown, const std::string& why) {
  Settings s;
  s.problem = {"Settings file ", shown, " not read: " + why};
  return s;
}

}  // namespace

std::string SettingsPath(const char* xdgConfigHome, const char* home) {
  return XdgFolder(xdgConfigHome, home, ".config", "quorsel/quorsel.conf");
}

Settings ParseSettings(std::string_view text, const std::string& shownName) {
  Settings s;
  Parse ps;
  ps.text = text;
  ps.settings = &s;
  const int firstBad = ini_parse_stream(NextLine, &ps, OnPair, &ps);
  // The parser names only its first bad line; each other line it did not take as a pair is
  // asked about alone: a comment, a blank line or a section header is no fault.
  for (const auto& [n, line] : ps.lines)
    if (!ps.handled.count(n) && !ps.bad.count(n) && ini_parse_string(line.c_str(), AnyPair, nullptr) != 0)
      ps.bad.emplace(n, "not \"key = value\"");
  if (firstBad > 0) ps.bad.emplace(firstBad, "not \"key = value\"");
  if (ps.bad.empty()) return s;
  const auto& [line, why] = *ps.bad.begin();
  if (ps.bad.size() == 1)
    s.problem = {"Skipped line " + std::to_string(line) + " of ", shownName, ": " + why};
  else
    s.problem = {"Skipped " + std::to_string(ps.bad.size()) + " lines of ", shownName,
                 "; line " + std::to_string(line) + ": " + why};
  return s;
}

std::string PrinterSetting(const Settings& s, const char* environment) {
  return environment && *environment ? environment : s.printer.value_or("");
}

bool DosTextFiles(const Settings& s, const char* environment) {
  return environment && *environment ? std::string_view(environment) == "dos" : s.dosText.value_or(false);
}

Settings ReadSettings(FileSystem& fs, const std::string& path, const std::string& home) {
  if (path.empty()) return {};
  const std::string shown = ShownName(path, home);
  std::string text;
  FileInfo info;
  switch (ReadWholeFile(fs, path, text, kMaxSettingsFile)) {
    case io::kOk: return ParseSettings(text, shown);
    case io::kFileNotFound:
    case io::kPathNotFound: return {};
    case io::kNotRegular: return Unread(shown, "not a plain file");
    case io::kTooLarge: return Unread(shown, "too large");
    case io::kAccessDenied:
      // Opening a folder is refused as a file without permission is.
      if (fs.Stat(path, info) == io::kOk && info.directory) return Unread(shown, "not a plain file");
      return Unread(shown, "no permission");
    default: return Unread(shown, "could not be read");
  }
}

}  // namespace q
