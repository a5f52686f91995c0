// The sections of the user manual as the help menu offers them, each found by its first page.
#pragma once

#include <array>

namespace q::help {

struct HelpSection {
  const char* item;  // the help menu's item text
  int firstPage;
};

// Pages are counted by laying the help text out from its start, so the manual is built to agree.
inline constexpr std::array<HelpSection, 11> kSections{{
    {" Introduction             ", 1},
    {" Organize the Idea        ", 4},
    {" Menus and Hot Keys       ", 7},
    {" Text Editing             ", 10},
    {" Features                 ", 16},
    {" Topics                   ", 19},
    {" List Menu                ", 25},
    {" Scratchpad               ", 28},
    {" Textfiles                ", 29},
    {" Menu Colors              ", 30},
    {" Closing off Sections \"F5\"", 31},
}};
inline constexpr const char* kExitItem = " Exit Help                ";

inline constexpr int kPageRows = 22;  // screen rows 3..24
inline constexpr int kMaxPages = 32;

}  // namespace q::help
