#include "viewers/text_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "edit/line_editor.h"
#include "platform/cp437.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"
#include "viewers/browser_items.h"
#include "viewers/file_viewer.h"

namespace q {

namespace {

constexpr size_t kNameCapacity = 80;
constexpr int kBrowserPage = 8;

IdeaRecord& Scoped(Program& p, FileScope scope) {
  return scope == FileScope::Topic ? p.store.TopicBuffer : p.store.HeaderBuffer;
}

// "Save name to disk?": on Yes the name is kept and written, with the topic's file flag.
void OfferToSave(Program& p, FileScope scope, std::string& kept) {
  if (!AskYesNo(p, "Save name to disk?")) return;
  kept = Scoped(p, scope).FileName.str();
  const bool topic = scope == FileScope::Topic;
  if (topic) p.store.AreaBuffer.FileFlags[p.store.CurrentTopic] = kept.empty() ? 0 : 1;
  SaveNow(p, {.header = !topic, .area = topic, .topic = topic});
}

// Types a file or folder name in a yellow box on row 11 after its label; false on Alt-X.
bool AskOnRow11(Program& p, const std::string& label, int width, std::string& entry) {
  const ScopedFlag completes(p.edit.fileNameEntry);
  Console& con = p.con;
  auto& pal = p.screen.pal;
  FillRows(con, 11, 11, MakeAttr(kWhite, pal.PalBlack));
  PutText(con, 1, 11, label, MakeAttr(kWhite, pal.PalBlack));
  PrepareEntry(con, static_cast<int>(label.size()) + 1, 11, pal.PalYellow, pal.PalBlack);
  SetCursor(p, true);
  const bool stop = LineEditor(p, entry, width, true).stop;
  SetCursor(p, false);
  return !stop;
}

// Types the file's name; true when one was chosen.
bool SetFileName(Program& p, FileScope scope, std::string& kept) {
  Console& con = p.con;
  FillRows(con, 12, 12, MakeAttr(kWhite, p.screen.pal.PalBlack));
  PutText(con, 5, 12, "enter \"none\" to remove", MakeAttr(kWhite, p.screen.pal.PalBlack));
  std::string entry = Scoped(p, scope).FileName.str();
  if (!AskOnRow11(p, "Text file name? ", 60, entry)) Stop(p);
  // Trimmed only: names on this system tell capitals from small letters.
  entry = Trim(entry);
  if (entry.empty()) return false;
  if (LowerCaseText(entry) == "none") entry.clear();
  if (entry.starts_with("~")) {
    // The home folder's name must come back as it is from the code page the record stores.
    const std::string path = ExpandHome(Cp437ToUtf8(entry), p.proc.homeDir);
    if (!Cp437HoldsName(path)) {
      MessageBox(p, "Name cannot be stored");
      return false;
    }
    entry = Utf8ToCp437(path);
  }
  if (entry.size() > kNameCapacity) {
    MessageBox(p, "Name too long");
    return false;
  }
  Scoped(p, scope).FileName.set(entry);
  OfferToSave(p, scope, kept);
  return !entry.empty();
}

// One page of the folder's entries and Cancel; returns the menu's result.
int BrowserMenu(Program& p, const std::string& path, const std::vector<DirEntry>& entries, int first) {
  Console& con = p.con;
  const uint8_t panel = MakeAttr(kWhite, p.screen.pal.OtherMenuColor);
  // From the menu frame's own column, so that a shorter page leaves nothing of a taller one.
  FillRect(con, 29, 2, 63, 13, panel);
  PutText(con, 30, 2, "Page Up   Page Down  Enter  Escape", panel);
  // Below the menu's frame, which would cover it on the row above the items.
  FillRows(con, 14, 14, MakeAttr(kWhite, p.screen.pal.PalBlack));
  PutText(con, 20, 14, "Path: " + Utf8ToCp437(path).substr(0, 55), MakeAttr(kWhite, p.screen.pal.PalBlack));
  std::vector<std::string> items;
  for (int i = first; i < first + kBrowserPage && i <= static_cast<int>(entries.size()); ++i)
    items.push_back(BrowserItem(entries[static_cast<size_t>(i - 1)]));
  items.push_back("Cancel               ");
  int choice = 1;
  BarMenu(p, {.column = 30, .row = 4, .modes = {.FramedMenu = true, .PagingKeys = true}},
          static_cast<int>(items.size()), items, choice);
  return choice;
}

// Picks a file from a folder's listing; true when a name was chosen.
bool BrowseDirectory(Program& p, FileScope scope, std::string& kept) {
  std::string remembered;
  p.fs.GetCwd(remembered);
  std::string entry;
  if (!AskOnRow11(p, "Directory name? ", 45, entry)) Stop(p);
  entry = Trim(entry);
  std::string path;
  p.fs.FullPath(entry.empty() ? remembered : ExpandHome(Cp437ToUtf8(entry), p.proc.homeDir), path);
  bool chosen = false;
  for (bool list = true; list;) {
    std::vector<DirEntry> entries;
    if (p.fs.ChDir(path) != io::kOk || p.fs.List(path, "*", entries) != io::kOk) {
      MessageBox(p, "Directory not found");
      break;
    }
    p.fs.GetCwd(path);
    entries = BrowserOrder(std::move(entries));
    if (entries.empty()) {
      MessageBox(p, "No files");
      break;
    }
    int first = 1;
    for (;;) {
      auto& req = p.screen.req;
      const int choice = BrowserMenu(p, path, entries, first);
      const int shown = std::min(kBrowserPage, static_cast<int>(entries.size()) - first + 1);
      if (req.PageDownRequested || req.PageUpRequested) {
        const bool down = req.PageDownRequested;
        req.PageDownRequested = req.PageUpRequested = false;
        if (down && first + kBrowserPage <= static_cast<int>(entries.size())) first += kBrowserPage;
        if (!down && first > 1) first -= kBrowserPage;
        continue;
      }
      if (choice < 1 || choice > shown || p.g.UnwindToMainMenu) {
        list = false;
        break;
      }
      const DirEntry& e = entries[static_cast<size_t>(first + choice - 2)];
      const std::string full = (path == "/" ? "" : path) + "/" + e.name;
      if (e.isDirectory) {
        path = full;
        break;
      }
      // A name saved with a "?" in it would never open.
      if (!Cp437HoldsName(full)) {
        MessageBox(p, "Name cannot be stored");
        continue;
      }
      if (Utf8ToCp437(full).size() > kNameCapacity) {
        MessageBox(p, "Name too long");
        continue;
      }
      p.fs.ChDir(remembered);
      Scoped(p, scope).FileName.set(Utf8ToCp437(full));
      OfferToSave(p, scope, kept);
      chosen = true;
      list = false;
      break;
    }
  }
  p.fs.ChDir(remembered);
  return chosen;
}

}  // namespace

void FilesMenu(Program& p, FileScope scope) {
  Console& con = p.con;
  auto& pal = p.screen.pal;
  FillRect(con, 30, 5, 49, 11, MakeAttr(kWhite, pal.PalCyan));
  FillRect(con, 53, 1, kCols, 1, MakeAttr(kWhite, pal.PalBlue));
  const ScreenSnapshot saved(con);
  std::string kept = Scoped(p, scope).FileName.str();
  const std::vector<std::string> items = {"View File    ", "Set File name", "Directory    ", "Cancel       "};
  int choice = 1;
  bool first = true;
  for (;;) {
    saved.Restore();
    // Framed the first time only.
    BarMenu(p, {.column = 33, .row = 6, .modes = {.FramedMenu = first}}, static_cast<int>(items.size()), items, choice);
    first = false;
    if (p.g.UnwindToMainMenu || choice < 1 || choice >= 4) break;
    if (choice == 1)
      ViewTextFile(p, scope);
    else if (choice == 2 ? SetFileName(p, scope, kept) : BrowseDirectory(p, scope, kept))
      ViewTextFile(p, scope);
    con.FullWindow();
    SetCursor(p, false);
  }
  Scoped(p, scope).FileName.set(kept.substr(0, kNameCapacity));
}

}  // namespace q
