// The user's settings file, quorsel.conf: "key = value" lines, read once at start-up and never
// written. Every key left out keeps the program's own behaviour.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace q {

class FileSystem;

// What the file could not give, told once at start-up as before + name + after, where name is
// the file's name as the user knows it (a long one may be shortened from its start).
struct SettingsProblem {
  std::string before, name, after;
  bool any() const { return !before.empty(); }
};

struct Settings {
  bool insert = false;                 // insert = on: entries start in insert mode
  bool backspaceDeletes = false;       // backspace = delete: Backspace closes the gap it leaves
  bool mouse = true;                   // mouse = off: the terminal is not asked for mouse reports
  std::optional<std::string> printer;  // printer = ..., as QUORSEL_PRINTER takes it
  std::optional<bool> dosText;         // text = dos (true) or utf8 (false), as QUORSEL_TEXT
  SettingsProblem problem;
};

// $XDG_CONFIG_HOME/quorsel/quorsel.conf, else $HOME/.config/quorsel/quorsel.conf; empty when
// neither gives a full path.
std::string SettingsPath(const char* xdgConfigHome, const char* home);

// The settings a file's text gives; bad lines are skipped and named in problem (shownName is
// the file's name there).
Settings ParseSettings(std::string_view text, const std::string& shownName);

// The printer sink and the text-file form the run uses: the environment's (QUORSEL_PRINTER,
// QUORSEL_TEXT) where it is set and not empty, else the file's, else the default.
std::string PrinterSetting(const Settings& s, const char* environment);
bool DosTextFiles(const Settings& s, const char* environment);

// Reads the file at path: a missing file (or an empty path) gives the defaults and no problem;
// a folder, a FIFO, a device, one too large or unreadable gives the defaults and a problem.
// home shortens the name shown to "~/...".
Settings ReadSettings(FileSystem& fs, const std::string& path, const std::string& home);

}  // namespace q
