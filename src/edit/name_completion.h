// Tab in an entry that takes a file or folder name: the name completed from its folder.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/files.h"

namespace q {

struct Program;

// No more entries than this are read from a folder for one Tab.
constexpr size_t kMaxNameMatches = 200;

// The entries whose names begin with the last part of a typed name, in the folder it names.
struct NameMatches {
  std::string folder;             // the typed name up to its last "/", as typed ("~/" kept)
  std::string part;               // the rest: what the matches begin with
  std::vector<DirEntry> matches;  // by name
  bool more = false;              // the folder holds more matches than were read
};

// typed: UTF-8; "~/" names the home folder. Names beginning with "." match only a part that does.
NameMatches MatchName(FileSystem& fs, const std::string& typed, const std::string& home);

// The longest start that every match's name shares.
std::string CommonStart(const std::vector<DirEntry>& matches);

// What Tab makes of an entry's text (code page 437) of at most width characters: one match
// completes it, a folder with a "/" after it; several carry it as far as they agree, and when they
// agree no further they are listed to pick from. True when the text changed.
bool CompleteName(Program& p, std::string& text, int width);

}  // namespace q
