#include "viewers/help_viewer.h"

#include <functional>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/data_layout.h"
#include "store/idea_store.h"
#include "viewers/help_sections.h"
#include "viewers/page_layout.h"

namespace q {

namespace {

constexpr int kFirstTextRow = 3;

// The pages of the help text: where each one seen begins, and the one on the screen.
class HelpPages {
 public:
  HelpPages(Program& p, TextPieces& text, bool showPageNumber, uint8_t attr)
      : p_(p), text_(text), showPageNumber_(showPageNumber), attr_(attr) {}

  // Lays out the pages before page unseen, as PgDn would; stops early where the text ends.
  void SkipTo(int page) {
    while (page_ < page && page_ < help::kMaxPages) {
      const PageEnd end = LayOutPage(text_, starts_.back(), true, nullptr);
      if (end.textEnded || end.next >= text_.Size()) break;
      starts_.push_back(end.next);
      ++page_;
    }
  }

  bool GoesOn() const { return page_ < help::kMaxPages && next_ < text_.Size(); }

  // Draws the current page, scrolled by its offset into the page after it; false when the text
  // ended on it (or could not be read).
  bool Draw() {
    ClearText();
    const PageEnd end = LayOutPage(text_, starts_[page_ - 1], true, Rows(offset_));
    next_ = end.next;
    // Down scrolls only into a whole page: the text's last page is reached by turning to it.
    const PageEnd after = LayOutPage(text_, next_, true, offset_ > 0 ? Rows(offset_ - kPageRows) : nullptr);
    nextWhole_ = !end.textEnded && !after.textEnded && page_ < help::kMaxPages;
    if (showPageNumber_) PutRow(p_.con, 70, 1, "Page  " + std::to_string(page_), kWhiteOnBlack);
    return !end.textEnded;
  }

  // Up and Down: a row, on into the next page or back into the one before.
  bool ScrollDown() {
    if (!nextWhole_) return false;
    if (++offset_ == kPageRows) {
      Next();
      offset_ = 0;
    }
    return true;
  }
  bool ScrollUp() {
    if (offset_ == 0 && page_ == 1) return false;
    if (offset_-- == 0) {
      --page_;
      offset_ = kPageRows - 1;
    }
    return true;
  }

  void ClearText() { FillRows(p_.con, kFirstTextRow, kRows, attr_); }
  bool Failed() const { return text_.Result() != io::kOk; }

  // The page turns go to the page after or before the one shown, from its top.
  void Next() {
    if (static_cast<int>(starts_.size()) == page_) starts_.push_back(next_);
    ++page_;
    offset_ = 0;
  }
  void Previous() {
    if (page_ > 1) --page_;
    offset_ = 0;
  }
  bool CanGoBack() const { return page_ > 1 || offset_ > 0; }
  void First() { page_ = 1, offset_ = 0; }
  // The last page, laid out from the last one seen.
  void Last() {
    offset_ = 0;
    page_ = static_cast<int>(starts_.size());
    SkipTo(help::kMaxPages);
  }
  int page() const { return page_; }

 private:
  Program& p_;
  TextPieces& text_;
  bool showPageNumber_;
  uint8_t attr_;
  int page_ = 1;
  std::vector<int64_t> starts_{0};  // the start of every page seen, so PgUp can go back
  int64_t next_ = 0;                // where the page after the shown one begins
  int offset_ = 0;                  // rows of the page scrolled off the top
  bool nextWhole_ = false;          // the page after the shown one is full and may be scrolled into

  // Puts a page's cells shift rows higher, those outside the text rows left out.
  std::function<void(int, int, uint8_t)> Rows(int shift) {
    return [this, shift](int col, int row, uint8_t ch) {
      const int r = row - shift;
      if (r >= 1 && r <= kPageRows) p_.con.Put(col, kFirstTextRow + r - 1, Cell{ch, attr_});
    };
  }
};

// Leafs through the pages until Escape, Alt-W (unwind) or Alt-X (stop).
void Leaf(Program& p, HelpPages& pages, bool& unwind, bool& stop) {
  for (;;) {
    if (!pages.Draw()) {
      if (pages.Failed()) return;
      // The text ended on this page: one key, and the pager closes. The wheel is no key here:
      // turned on past the end, it would close the help the moment its last page shows.
      uint8_t b = 0, k = 0;
      do {
        b = ReadKeyDirect(p);
        k = b == 0 ? ReadKeyDirect(p) : 0;
      } while (b == 0 && IsWheel(p, k));
      if (b == 0 && k == key::AltW) unwind = true;
      pages.ClearText();
      return;
    }
    for (bool turned = false; !turned;) {
      const uint8_t b = ReadKeyDirect(p);
      const KeyPress read = b == 0 ? KeyPress{true, ReadKeyDirect(p)} : KeyPress{false, b};
      const KeyPress habit = HabitKey(read, false);
      if (!habit.ext && habit.code == key::Escape) return;
      // The ends of the manual for g and G, which other pagers have taught.
      if (habit.ext && !read.ext && (habit.code == key::CtrlPgUp || habit.code == key::CtrlPgDn)) {
        habit.code == key::CtrlPgUp ? pages.First() : pages.Last();
        turned = true;
        continue;
      }
      if (!habit.ext) continue;
      const uint8_t scan = habit.code;
      if (IsWheel(p, scan)) {
        // Three rows a step, as Up and Down scroll one; past a page that cannot be scrolled
        // into, on to it as PgDn goes.
        const bool down = WheelAsPaging(p, read).code == key::PgDn;
        turned = WheelStep([&] { return down ? pages.ScrollDown() : pages.ScrollUp(); });
        if (!turned && down && pages.GoesOn()) {
          pages.Next();
          turned = true;
        } else if (!turned && !down && pages.CanGoBack()) {
          pages.Previous();
          turned = true;
        }
        continue;
      }
      const uint8_t k = scan;
      if (k == key::PgDn && pages.GoesOn()) {
        pages.Next();
        turned = true;
      } else if (k == key::PgUp && pages.CanGoBack()) {
        pages.Previous();
        turned = true;
      } else if (k == key::Down || k == key::Up) {
        turned = k == key::Down ? pages.ScrollDown() : pages.ScrollUp();
      } else if (k == key::AltW) {
        unwind = true;
        return;
      } else if (k == key::AltX) {
        stop = true;
        return;
      }
    }
  }
}

}  // namespace

void HelpPager(Program& p, int firstPage, const std::string& dataFile, int64_t appendixSize, int64_t helpSize,
               bool hideCursor, bool showPageNumber, uint8_t textColour, uint8_t background, int& ioResult,
               bool& unwind) {
  Console& con = p.con;
  if (con.Mono()) textColour = kWhite, background = kBlack;
  const bool cursorWas = con.CursorVisible();
  if (hideCursor) SetCursor(p, false);
  con.FullWindow();
  PutRow(con, 1, 1, "Quorsel     Help                 [PgUp   PgDn   Escape]", kWhiteOnBlack);
  FillRows(con, 2, 2, kWhiteOnBlack);

  std::unique_ptr<File> file;
  int64_t size = 0;
  ioResult = p.fs.Open(dataFile, OpenMode::ReadOnly, file);
  if (ioResult == io::kOk) ioResult = file->Size(size);
  if (ioResult == io::kOk && size < appendixSize) ioResult = io::kReadPastEnd;
  bool stop = false;
  if (ioResult == io::kOk) {
    TextPieces text(*file, size - appendixSize, helpSize);
    HelpPages pages(p, text, showPageNumber, MakeAttr(textColour, background));
    pages.SkipTo(firstPage);
    Leaf(p, pages, unwind, stop);
    ioResult = text.Result();
  }
  if (file) file->Close();
  if (hideCursor) SetCursor(p, cursorWas);
  con.FullWindow();
  if (stop) SaveAndStop(p);
}

namespace {

// The help menu over the saved screen, until Exit, Escape or an unwind.
void HelpMenuLoop(Program& p, const ScreenSnapshot& screen) {
  Console& con = p.con;
  std::vector<std::string> items;
  for (const help::HelpSection& s : help::kSections) items.push_back(s.item);
  items.push_back(help::kExitItem);
  const int count = static_cast<int>(items.size());
  const uint8_t blue = p.screen.pal.PalBlue;
  int choice = 1;
  do {
    FillRect(con, 15, 5, 65, 22, MakeAttr(kWhite, blue));
    DrawFrame(p, kWhite, blue, 14, 4, 66, 23);
    PutText(con, 30, 7, "Quorsel Help           [Escape]", MakeAttr(kWhite, blue));
    p.g.AltWEnabled = true;
    BarMenu(p, {.column = 30, .row = 9, .modes = {.FramedMenu = true}}, count, items, choice);
    if (choice >= 1 && choice < count && !p.g.UnwindToMainMenu) {
      const help::HelpSection& section = help::kSections[static_cast<size_t>(choice - 1)];
      if (section.firstPage > 7) ShowWait(p);
      int result = 0;
      HelpPager(p, section.firstPage, p.proc.dataFilePath, data::kAppendixSize, data::kHelpSize, false, true, kWhite,
                blue, result, p.g.UnwindToMainMenu);
      screen.Restore();
      if (result != io::kOk) MessageBox(p, "could not access data");
    }
    screen.Restore();
  } while (choice != count && !p.g.UnwindToMainMenu);
}

}  // namespace

void HelpMenu(Program& p) {
  const ScreenSnapshot screen(p.con);
  const ConsoleState console = SaveConsoleState(p.con);
  HelpMenuLoop(p, screen);
  RestoreConsoleState(p.con, console);
}

}  // namespace q
