#include "shell/main_menu.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/renaming.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "shell/move_area.h"
#include "store/area_names.h"
#include "store/idea_store.h"

namespace q {

namespace {

// Where the colour pass must treat a cell specially (instead of marker characters in the cells,
// which a topic name read from a file could also contain).
enum CellTag : uint8_t { kPlain, kTitleBlank, kNotesEnd, kProgressEnd };

struct MenuScreen {
  OneBased<std::vector<std::string>, 10> items;  // item 1 the title
  std::array<uint8_t, kCols * kRows> tags{};
  // Columns and rows count from 1: with 80 columns, (1, 3) is element 160.
  uint8_t& Tag(int col, int row) { return tags[(row - 1) * kCols + (col - 1)]; }
};

// kBothMark stands in the cell only until ColourPass turns it into '*'.
constexpr uint8_t kPointer = 16, kBothMark = 31;
// The bar choice when Alt-W unwound the menu: the screen is built again.
constexpr int kUnwound = 3000;

// The block holding the cell, 0 for none.
constexpr int BlockAt(int col, int row) {
  for (int b = 1; b <= 10; ++b) {
    const BlockPlace& at = kBlocks[b];
    if (col >= at.col && col < at.col + at.width && row >= at.row && row < at.row + at.height) return b;
  }
  return 0;
}

// Every cell of rows 3..25 is in one block: each is in some block, and together they hold no more.
constexpr bool BlocksCoverTheWorkingArea() {
  int held = 0;
  for (int b = 1; b <= 10; ++b) held += kBlocks[b].width * kBlocks[b].height;
  for (int row = 3; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      if (BlockAt(col, row) == 0) return false;
  return held == kCols * (kRows - 2);
}
static_assert(BlocksCoverTheWorkingArea());

// Every move leads to a block, and Left takes back what Right did.
constexpr bool MovesStayOnTheBlocks() {
  for (int b = 1; b <= 10; ++b) {
    const BlockPlace& at = kBlocks[b];
    for (int to : {at.left, at.right, at.up, at.down})
      if (to < 1 || to > 10) return false;
    if (kBlocks[at.right].left != b) return false;
  }
  return true;
}
static_assert(MovesStayOnTheBlocks());

std::string TitleOf(Program& p, int b) {
  return kBlocks[b].shows == BlockShows::TextFile ? std::string("  TEXTFILE   ") : UpperCaseText(p.store.AreaLabel[b]);
}

// Keeps an item short of the last column: from column 56 at most 24 characters, ending at 79.
std::string FitItem(const std::string& text, int col) { return text.substr(0, static_cast<size_t>(kCols - col)); }

std::string PadAtLeast(std::string text, size_t n) {
  if (text.size() < n) text.resize(n, ' ');
  return text;
}

// Lists the topics of area b from its record; false when the record cannot be read.
bool ListTopics(Program& p, MenuScreen& s, int b, uint8_t blue) {
  auto& st = p.store;
  const auto& h = st.HeaderBuffer;
  const BlockPlace at = kBlocks[b];
  st.AreaRecordNo = AreaRecordNumber(h, b);
  int r = st.ideaFile ? ReadRecord(*st.ideaFile, st.AreaRecordNo, st.AreaBuffer) : io::kNotOpen;
  if (r != io::kOk) {
    MessageBox(p, "could not access disk");
    return false;
  }
  auto& a = st.AreaBuffer;
  const int n = std::min<int>(h.Counts[b], 10);
  if (n >= 1 && RepairDisplayOrder(a, n)) SaveNow(p, {.area = true});
  for (int pos = 1; pos <= n; ++pos) {
    int m = a.DisplayOrder[pos];
    if (m < 1 || m > 10) m = pos;  // a damaged order must not index past the record
    const int row = at.row + pos;
    if (a.States[m] == TopicComplete) {
      const bool file = a.FileFlags[m] != 0, reminder = a.ReminderFlags[m] != 0;
      uint8_t mark = kCheckMark;
      if (reminder) mark = file ? kBothMark : '!';
      else if (file) mark = '*';
      p.con.Put(at.col, row, Cell{mark, blue});
    }
    std::string name = a.Names[m].str();
    PutText(p.con, at.col + 1, row, name, blue);
    s.items[b].push_back(FitItem(PadAtLeast(name, 24), at.col + 1));
  }
  PutText(p.con, at.col + 1, at.row + n + 1, "NOTES", blue);
  s.Tag(at.col + 5, at.row + n + 1) = kNotesEnd;
  PutText(p.con, at.col + 1, at.row + n + 2, "PROGRESS", blue);
  s.Tag(at.col + 8, at.row + n + 2) = kProgressEnd;
  s.items[b].push_back("NOTES" + std::string(15, ' '));
  s.items[b].push_back("PROGRESS" + std::string(12, ' '));
  return true;
}

void DrawPrompts(Program& p) {
  DrawPromptBar(p.con,
                std::string(" Scratchpad    List   ") + "Areaname   Ideaname  " + "Movearea  Help   * =files  AltX =Stop",
                {2, 16, 23, 34, 44, 54});
}

// Colours the drawn copy, rows 3..25, by the block of each cell: first match wins, then NOTES and PROGRESS.
void ColourPass(Program& p, MenuScreen& s, Cells& cells) {
  const auto& pal = p.screen.pal;
  for (int row = 3; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      Cell& c = cells[(row - 1) * kCols + (col - 1)];
      const BlockPlace& at = kBlocks[BlockAt(col, row)];
      const bool markCell = at.shows == BlockShows::Area && col == at.col;
      if (markCell && row == at.row && c.ch == kPointer && (c.attr & kBlinking)) {
        c.attr = static_cast<uint8_t>(kBlinking | MakeAttr(kWhite, pal.PalRed));
      } else if (markCell) {
        if (c.ch == kBothMark || c.ch == '!') {
          c.attr = MakeAttr(kWhite, pal.PalRed);
          if (c.ch == kBothMark) c.ch = '*';
        } else if (c.ch == '*') {
          c.attr = MakeAttr(kWhite, pal.PalBlue);
        } else {
          c.attr = MakeAttr(pal.PalLightCyan, pal.PalBlue);
        }
      } else if (row == at.row) {
        bool bar = c.ch != ' ' || s.Tag(col, row) == kTitleBlank;
        c.attr = bar ? MakeAttr(kWhite, pal.OtherMenuColor) : MakeAttr(pal.PalYellow, pal.PalBlue);
      } else {
        c.attr = MakeAttr(pal.PalYellow, pal.PalBlue);
      }
    }
  }
  for (int row = 3; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) {
      uint8_t t = s.Tag(col, row);
      int width = t == kNotesEnd ? 5 : t == kProgressEnd ? 8 : 0;
      for (int k = 0; k < width && col - k >= 1; ++k)
        cells[(row - 1) * kCols + (col - k - 1)].attr = MakeAttr(kWhite, pal.PalBlue);
    }
}

// Draws the whole working area from the file; false when an area record cannot be read.
bool BuildScreen(Program& p, MenuScreen& s) {
  auto& g = p.g;
  const auto& pal = p.screen.pal;
  const auto& h = p.store.HeaderBuffer;
  g.EntryMode = EntryMode::NothingChosen;
  for (auto& it : s.items) it.clear();
  s.tags.fill(kPlain);
  const uint8_t blue = MakeAttr(pal.PalBlue, pal.PalBlue);

  p.con.FullWindow();
  FillRows(p.con, 1, kRows, blue);
  const std::string_view idea = "IDEA: ";
  PutText(p.con, 1, 2, idea, MakeAttr(pal.PalLightCyan, pal.PalBlue));
  const uint8_t white = MakeAttr(kWhite, pal.PalBlue);
  PutText(p.con, static_cast<int>(idea.size()) + 1, 2, h.Names[0].str(), white);
  std::string working = "[complete]";
  if (g.WorkingArea >= 1 && g.WorkingArea <= kAreaCount) {
    std::string label = h.Names[g.WorkingArea].str();
    working = label.size() > 2 ? label.substr(2, 18) : std::string();
  }
  PutText(p.con, 48, 2, "Working area : " + working, white);

  for (int b = 1; b <= 10; ++b) {
    const BlockPlace at = kBlocks[b];
    const bool area = at.shows == BlockShows::Area;
    if (area && h.States[b] == AreaComplete)
      p.con.Put(at.col, at.row, Cell{kCheckMark, blue});
    else if (area && b == g.WorkingArea)
      p.con.Put(at.col, at.row, Cell{kPointer, static_cast<uint8_t>(blue | kBlinking)});
    const std::string title = TitleOf(p, b);
    PutText(p.con, at.col + 1, at.row, title, blue);
    for (size_t i = 0; i < title.size() && at.col + 1 + static_cast<int>(i) <= kCols; ++i)
      if (title[i] == ' ') s.Tag(at.col + 1 + static_cast<int>(i), at.row) = kTitleBlank;
    s.items[b].push_back(FitItem(title, at.col + 1));
    if (!area) continue;
    if (h.States[b] > EnteringTopics && !ListTopics(p, s, b, blue)) return false;
    const int n = h.Counts[b];
    const int draw = p.rng.Below(25);
    if ((draw < 5 || b == kAreaCount) && g.PartingLine.empty() && n > 0) {
      const auto& a = p.store.AreaBuffer;
      const int first = std::min(p.rng.Below(n) + 1, 10);
      const int second = std::min(p.rng.Below(n) + 1, 10);
      g.PartingLine = a.Names[first].str() + "    " + a.Names[second].str();
    }
  }
  if (g.PromptsOn) DrawPrompts(p);
  Cells drawn = p.con.AllCells();
  ColourPass(p, s, drawn);
  p.con.SetAllCells(drawn);
  return true;
}

// Between passes: the bar BarMenu left highlighted goes back to the menu colours.
void TidyBetweenPasses(Program& p, const MenuScreen& s) {
  const auto& pal = p.screen.pal;
  for (int row = 3; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      if (p.con.Get(col, row).attr == kBlackOnLightGray) p.con.PutAttr(col, row, MakeAttr(pal.PalYellow, pal.PalBlue));
  for (int b = 1; b <= 10; ++b)
    PutText(p.con, kBlocks[b].col + 1, kBlocks[b].row, s.items[b][0], MakeAttr(kWhite, pal.OtherMenuColor));
}

// The block and line whose bar holds the clicked cell; false when the click hit none.
bool ClickedLine(const MenuScreen& s, const MouseEvent& m, int& block, int& line) {
  const int b = BlockAt(m.col, m.row);
  if (b == 0) return false;
  const BlockPlace& at = kBlocks[b];
  const int l = m.row - at.row + 1;
  if (l > static_cast<int>(s.items[b].size())) return false;
  const int width = static_cast<int>(s.items[b][static_cast<size_t>(l - 1)].size());
  if (!ClickIn(m, at.col + 1, m.row, at.col + width, m.row)) return false;
  block = b;
  line = l;
  return true;
}

}  // namespace

void MainMenu(Program& p) {
  auto& g = p.g;
  auto& req = p.screen.req;
  MenuScreen s;
  bool rebuild = true;
  int clicked = 0;  // the line a click in another block moved the bar to
  for (;;) {
    if (rebuild && !BuildScreen(p, s)) return;
    rebuild = false;
    int block = std::clamp(g.MainMenuBlock, 1, 10);
    const int count = static_cast<int>(s.items[block].size());
    int choice = std::clamp(g.MainMenuBar, 1, count);  // the block may have lost lines since
    req.RenameAreaRequested = req.MoveAreaRequested = req.RenameIdeaRequested = false;
    const BlockPlace at = kBlocks[block];
    const int shown = choice;
    BarMenu(p,
            {.column = at.col + 1,
             .row = at.row,
             .modes = {.MainBarMode = true, .RenameAreaKeys = true},
             .clicked = std::exchange(clicked, 0)},
            count, s.items[block], choice);
    if (g.UnwindToMainMenu) {
      g.UnwindToMainMenu = false;
      g.AltWEnabled = false;
      choice = kUnwound;
    }
    g.MainMenuBlock = block;
    g.MainMenuBar = choice > 15 ? 1 : choice;
    if (g.JumpPending) return;

    if (choice == kUnwound) {
      rebuild = true;
    } else if (choice == kMenuClickedAway) {
      g.MainMenuBar = shown;
      if (ClickedLine(s, LastMouse(p), g.MainMenuBlock, g.MainMenuBar)) clicked = g.MainMenuBar;
    } else if (req.MoveAreaRequested) {
      req.MoveAreaRequested = false;
      g.AltWEnabled = true;
      MoveArea(p, block, g.WorkingArea);
      g.MainMenuBlock = block;
      g.AltWEnabled = false;
      g.UnwindToMainMenu = false;
      ApplyCustomNamesToLabels(p);
      g.WorkingArea = FirstIncompleteArea(p.store.HeaderBuffer);
      rebuild = true;
    } else if (req.RenameIdeaRequested) {
      req.RenameIdeaRequested = false;
      RenameIdea(p);
      rebuild = true;
    } else if (req.RenameAreaRequested) {
      req.RenameAreaRequested = false;
      RenameArea(p, at.col + 1, at.row, choice, block);
      rebuild = true;
    } else if (choice >= 1 && choice <= 14) {
      if (at.shows == BlockShows::Area && block > g.WorkingArea) {
        MessageBox(p, "Do working area first");
      } else {
        g.CurrentArea = block;
        g.EntryMode = choice == 1 ? EntryMode::Block : EntryMode::StraightToTopic;
        if (choice > 1) g.CurrentTopic = choice - 1;
        return;
      }
    } else if (choice == kMenuRight) {
      g.MainMenuBlock = at.right;
    } else if (choice == kMenuEscapeMain) {
      g.CurrentArea = kEscapeMain;
      return;
    } else if (choice == kMenuDownPast) {
      g.MainMenuBlock = at.down;
    } else if (choice == kMenuUpPast) {
      g.MainMenuBlock = at.up;
      if (at.upToLastLine) g.MainMenuBar = static_cast<int>(s.items[at.up].size());
    } else if (choice == kMenuLeft) {
      g.MainMenuBlock = at.left;
    }
    TidyBetweenPasses(p, s);
  }
}

}  // namespace q
