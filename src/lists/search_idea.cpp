// "Search Idea": the blocks of the idea that hold a phrase, with a jump to each.
#include "lists/search_idea.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "lists/list_kit.h"
#include "lists/search_walk.h"
#include "program.h"
#include "screen/pager.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

constexpr uint8_t kBlockText = kBlackOnLightGray;  // black on white
constexpr int kFirstBlockRow = 3, kListRow = 4;

const std::vector<std::string> kSectionItems = {"All Sections     ", "Paragraphs       ", "Questions/Answers",
                                                "Notes            ", "Progress Notes   ", "Overviews        ",
                                                "Cancel           "};

// The mark over the phrase stands out in the area menu's colour.
uint8_t MarkAttr(const Program& p) { return MakeAttr(kWhite, p.screen.pal.AreaMenuColor); }

// at counts from the start of the entry, not of the row, so a position past the right edge is
// folded onto the rows below. On an 80-column screen with col 1 and at 78, the third letter gets c
// = 81, which becomes column 1 of the next row. Cells below the last row are skipped.
void MarkPhrase(Program& p, int col, int row, size_t at, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    int c = col + static_cast<int>(at + i), r = row;
    r += (c - 1) / kCols;
    c = (c - 1) % kCols + 1;
    if (r <= kRows) p.con.PutAttr(c, r, MarkAttr(p));
  }
}

void DrawBlock(Program& p, const FoundBlock& b, const std::string& phrase, bool showAll) {
  Console& con = p.con;
  const Palette& pal = p.screen.pal;
  FillRows(con, 1, kRows, kBlockText);
  FillRows(con, 1, 2, kWhiteOnBlack);
  std::string heading = b.where + "  " + b.part + "  ";
  PutText(con, 1, 1, heading, kWhiteOnBlack);
  PutText(con, static_cast<int>(heading.size()) + 1, 1, b.section, MakeAttr(pal.PalYellow, kBlack));
  PutText(con, 1, 2, "Enter= continue     Escape=cancel    F2=Jump To", MakeAttr(pal.PalYellow, kBlack));
  if (b.kind == BlockKind::Lines) {
    for (size_t i = 0; i < b.lines.size() && kFirstBlockRow + static_cast<int>(i) <= kRows; ++i) {
      const int row = kFirstBlockRow + static_cast<int>(i);
      PutText(con, 1, row, b.lines[i], kBlockText);
      const size_t at = LowerCaseText(b.lines[i]).find(phrase);
      if (!showAll && at != std::string::npos) MarkPhrase(p, 1, row, at, phrase.size());
    }
    return;
  }
  const int n = FirstEntryHolding(b, showAll ? std::string() : phrase);
  const std::string& entry = b.lines[static_cast<size_t>(n)];
  PutWrapped(con, 1, kListRow, entry, kBlockText);
  const int rows = std::max(1, (static_cast<int>(entry.size()) + kCols - 1) / kCols);
  const auto filled = std::count_if(b.lines.begin(), b.lines.end(), [](const std::string& s) { return !s.empty(); });
  if (filled > 1) PutText(con, 1, kListRow + rows, "(more...", kBlockText);
  const size_t at = LowerCaseText(entry).find(phrase);
  if (!showAll && at != std::string::npos) MarkPhrase(p, 1, kListRow, at, phrase.size());
}

// Shows the blocks found one to a page: Enter goes on, PgUp and PgDn turn back and forth, F2 jumps.
void ShowFound(Program& p, const std::vector<FoundBlock>& found, const std::string& phrase, bool showAll,
               bool walkEnded) {
  bool jumped = false, more = true;
  if (!found.empty()) {
    LinesOf source(static_cast<int64_t>(found.size()));
    PagerSetup s;
    s.source = &source;
    s.firstRow = kFirstBlockRow;
    s.pageLines = 1;
    s.drawPage = [&](Pager& pg) { DrawBlock(p, found[static_cast<size_t>(pg.Top() - 1)], phrase, showAll); };
    s.keys = [&](Pager& pg, const KeyPress& k) {
      if (!k.ext && k.code == key::Enter) {
        if (pg.OnLastPage()) return PagerStep::Close;
        pg.GoTo(pg.Top() + 1);
        return PagerStep::Redraw;
      }
      if (k.ext && k.code == key::F2) {
        RequestJump(p, found[static_cast<size_t>(pg.Top() - 1)].target);
        jumped = true;
        return PagerStep::Close;
      }
      return PagerStep::NotMine;
    };
    Pager pager(p, s);
    more = pager.Run() == PagerEnd::Closed && !jumped;
  }
  // A walk cut short (the file gone or unreadable) says so where a whole one says it is done.
  if (more && !p.g.UnwindToMainMenu) MessageBox(p, walkEnded ? "No more found" : "Couldn't access file");
}

}  // namespace

void SearchIdea(Program& p) {
  ClearListRows(p);
  PutText(p.con, 5, 5, "Search phrase:       (Escape=Exit     Enter   *all*  for all)", kWhiteOnBlack);
  std::string phrase;
  if (EntryField(p, 5, 7, 40, phrase).stop) Stop(p);
  NormalizeText(phrase);
  if (phrase.empty()) return;
  const bool showAll = phrase == "*all*";

  ClearListRows(p);
  PutText(p.con, 30, 2, "Sections to Search", kWhiteOnBlack);
  int choice = 0;
  BarMenu(p, {.column = 30, .row = 4, .modes = {.FramedMenu = true}}, static_cast<int>(kSectionItems.size()),
          kSectionItems, choice);
  if (p.g.UnwindToMainMenu || choice < 1 || choice >= static_cast<int>(kSectionItems.size())) return;

  if (FlushIdeaFile(p) != io::kOk) {
    MessageBox(p, "couldn't access file");
    return;
  }
  std::vector<FoundBlock> found;
  const bool walkEnded = CollectBlocks(p, static_cast<SectionChoice>(choice - 1), showAll ? "" : phrase, found);
  ShowFound(p, found, phrase, showAll, walkEnded);
}

}  // namespace q
