// What the program knows of its own process.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"

namespace q {

struct ProcessInfo {
  std::vector<std::string> args;  // the command-line parameters, without the program name
  std::string programPath;        // the path by which the program was started
  std::string dataFilePath;       // the installation data file (help, colours, addresses, demo)
  std::string dataFileProblem;    // why the data file named by the user was not used (empty: it was)
  bool dataFileShared = false;    // the installation's own data file serves: it is only ever read
  int systemMajorVersion = 5;     // the operating system's major version, as start-up checks it
  bool dosTextFiles = false;      // QUORSEL_TEXT=dos: text files in code page 437 with CR LF
  std::string homeDir;            // the user's home folder, for "~/" in typed names (empty: none)
  std::string historyFolder;      // where the idea's kept copies go (empty: none are kept)
  Settings settings;              // the settings file's, read at start-up
};

// $HOME when it is a full path; else empty.
std::string HomeFolder();

// The installation data shipped with the program: beside it (a build folder), else in the
// installed layout's data folder (bin/../share/quorsel, so a relocated install works), else the
// data folder the program was configured for.
std::string ShippedDataPath(const std::string& programPath);

// Writes bytes to standard output and flushes them. Returns 0, or 1 with error set to
// "quorsel: could not write to standard output: <reason>" (a full disk, a closed pipe).
int WriteStandardOutput(std::string_view bytes, std::string& error);

}  // namespace q
