#include "edit/name_completion.h"

#include <algorithm>

#include "platform/cp437.h"
#include "program.h"
#include "screen/bar_menu.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"
#include "screen/paint.h"
#include "screen/screen_snapshot.h"

namespace q {

namespace {

constexpr int kMenuNames = 12;  // more than this are a plain list, not a menu
constexpr int kItemWidth = 30;
constexpr int kListCols = 3, kListRows = 18, kListWidth = 25;

std::string Named(const DirEntry& e) { return e.name + (e.isDirectory ? "/" : ""); }

bool IsMatch(const NameMatches& m, const std::string& name) {
  return std::any_of(m.matches.begin(), m.matches.end(), [&](const DirEntry& e) { return Named(e) == name; });
}

// An item as wide as the others: the name cut with a mark when it is too long.
std::string Item(const std::string& name, int width) {
  const std::string shown = Utf8ToCp437(name);
  if (static_cast<int>(shown.size()) > width) return shown.substr(0, static_cast<size_t>(width - 1)) + "\xAF";
  return shown + std::string(static_cast<size_t>(width) - shown.size(), ' ');
}

// Several names to pick from in a framed menu; the name picked, or "" for none.
std::string PickName(Program& p, const NameMatches& m) {
  std::vector<std::string> items;
  for (const DirEntry& e : m.matches) items.push_back(" " + Item(Named(e), kItemWidth - 1));
  items.push_back(" " + Item("Cancel", kItemWidth - 1));
  const int count = static_cast<int>(items.size());
  int choice = 1;
  BarMenu(p, {.column = 25, .row = 3, .modes = {.FramedMenu = true}}, count, items, choice);
  if (choice < 1 || choice >= count || p.g.UnwindToMainMenu) return {};
  return Named(m.matches[static_cast<size_t>(choice - 1)]);
}

// Too many names for a menu: as many as fit, in columns, until a key.
void ListNames(Program& p, const NameMatches& m) {
  Console& con = p.con;
  const uint8_t attr = MakeAttr(kWhite, p.screen.pal.PalBlue);
  FillRect(con, 2, 3, 79, 4 + kListRows, attr);
  DrawFrame(p, kWhite, p.screen.pal.PalBlue, 1, 2, 80, 5 + kListRows);
  const size_t shown = std::min(m.matches.size(), static_cast<size_t>(kListCols * kListRows));
  for (size_t i = 0; i < shown; ++i) {
    const int col = 3 + static_cast<int>(i) / kListRows * (kListWidth + 1);
    PutText(con, col, 3 + static_cast<int>(i) % kListRows, Item(Named(m.matches[i]), kListWidth), attr);
  }
  const size_t left = m.matches.size() - shown;
  std::string note = left > 0 || m.more ? (m.more ? "and more" : "and " + std::to_string(left) + " more") : "";
  note += (note.empty() ? "" : ": ") + std::string("type more of the name   (a key to go on)");
  PutText(con, 3, 4 + kListRows, note, attr);
  ReadKeyPress(p);
}

}  // namespace

NameMatches MatchName(FileSystem& fs, const std::string& typed, const std::string& home) {
  NameMatches m;
  const size_t slash = typed.rfind('/');
  m.folder = slash == std::string::npos ? std::string() : typed.substr(0, slash + 1);
  m.part = typed.substr(m.folder.size());
  const std::string dir = m.folder.empty() ? "." : ExpandHome(m.folder, home);
  // Hidden names are left out as the folder is read, so that the bound counts only names offered.
  if (fs.ListFolder(dir, m.part, kMaxNameMatches + 1, m.matches) != io::kOk) return m;
  std::sort(m.matches.begin(), m.matches.end(), [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  m.more = m.matches.size() > kMaxNameMatches;
  if (m.more) m.matches.resize(kMaxNameMatches);
  return m;
}

std::string CommonStart(const std::vector<DirEntry>& matches) {
  if (matches.empty()) return {};
  std::string common = matches.front().name;
  for (const DirEntry& e : matches) {
    size_t n = 0;
    while (n < common.size() && n < e.name.size() && common[n] == e.name[n]) ++n;
    common.resize(n);
  }
  // A cut inside a character would leave half of it in the entry.
  while (!common.empty() && (static_cast<uint8_t>(common.back()) & 0xC0) == 0x80) common.pop_back();
  if (!common.empty() && static_cast<uint8_t>(common.back()) >= 0xC0) common.pop_back();
  return common;
}

bool CompleteName(Program& p, std::string& text, int width) {
  const std::string typed = Cp437ToUtf8(text);
  if (typed == "~") {
    text = "~/";
    return true;
  }
  const NameMatches m = MatchName(p.fs, typed, p.proc.homeDir);
  if (m.matches.empty()) return false;
  std::string name;
  if (m.matches.size() == 1 && !m.more) {
    name = Named(m.matches.front());
  } else {
    name = CommonStart(m.matches);
    if (name.size() <= m.part.size()) {
      const ConsoleState console = SaveConsoleState(p.con);
      const ScreenSnapshot screen(p.con);
      const bool cursor = p.con.CursorVisible();
      SetCursor(p, false);
      p.con.FullWindow();
      if (m.matches.size() <= static_cast<size_t>(kMenuNames) && !m.more) {
        name = PickName(p, m);
      } else {
        ListNames(p, m);
        name.clear();
      }
      screen.Restore();
      RestoreConsoleState(p.con, console);
      SetCursor(p, cursor);
      if (name.size() <= m.part.size() && !IsMatch(m, name)) return false;
    }
  }
  const std::string full = m.folder + name;
  if (full == typed) return false;
  // A name the entry cannot hold stays as it was typed.
  if (!Cp437HoldsName(full) || static_cast<int>(Utf8ToCp437(full).size()) > width) return false;
  text = Utf8ToCp437(full);
  return true;
}

}  // namespace q
