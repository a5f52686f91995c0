// The one pager: pages of numbered lines from a source, turned with the paging keys and drawn,
// searched and picked from through the caller's hooks. Every list, viewer and browser that pages
// is a Pager with its own setup.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "screen/key_reader.h"
#include "screen/paint.h"

namespace q {

struct Program;
class Pager;

enum class LineRead { Ok, End, Failed };

// Where a pager's lines come from; lines are numbered from 1.
class LineSource {
 public:
  virtual ~LineSource() = default;
  // Line n into text; End when there is no line n; Failed when it cannot be read.
  virtual LineRead Read(int64_t n, std::string& text) = 0;
  // The number of lines into n; Failed when it cannot be told.
  virtual LineRead Count(int64_t& n) = 0;
};

// A fixed number of lines given by a function (texts in memory, fields of a record); without a
// function every line is empty (pages the caller draws whole, one record each).
class LinesOf final : public LineSource {
 public:
  explicit LinesOf(int64_t count, std::function<std::string(int64_t)> line = nullptr)
      : count_(count), line_(std::move(line)) {}
  LineRead Read(int64_t n, std::string& text) override;
  LineRead Count(int64_t& n) override {
    n = count_;
    return LineRead::Ok;
  }

 private:
  int64_t count_;
  std::function<std::string(int64_t)> line_;
};

// What PgDn does on the last page and PgUp on the first.
enum class PageTurn {
  Clamp,        // nothing (or the setup's message): the last page is the last one holding lines
  Wrap,         // round to the first page, and from the first to the last
  ToShortPage,  // PgDn goes on until a page is drawn short of lines (or after Ctrl-PgDn); PgUp
                // clears that, so a text of whole pages ends on an empty page
};

// What a key hook did with a key.
enum class PagerStep {
  NotMine,  // the pager handles the key as it would without the hook
  Stay,     // taken; the screen stays as it is
  Redraw,   // taken; the page is drawn again
  Close,    // taken; the pager ends (PagerEnd::Closed)
};

enum class PagerEnd {
  Escape,   // Escape (also while the menus unwind)
  Closed,   // a hook closed it, or a key ended the last page of a "Space for more" list
  Picked,   // the selection bar's pick hook took a line
  Failed,   // the source could not be read; the caller says so
  Stopped,  // Alt-X with a stop hook that returned
};

// The last thing that moved the page, for a caller that shows where it is.
enum class PagerMove { None, Up, Down, First, Last, Found };

// The prompt written on every page, e.g. "(Escape)  Space for more".
struct PagerPrompt {
  int row = 0;  // 0: no prompt
  int col = 1;
  uint8_t attr = kWhiteOnBlack;
  int clearFrom = 0;  // blanks the row from this column first, in the colour of its column 1
  std::string more;   // on a page with more lines after it
  std::string last;   // on the last page
  std::function<std::string(const Pager&)> text;  // overrides more and last
};

// A search hook's answer: the line found (0 for none) and the lower-case phrase to mark on it.
struct SearchHit {
  int64_t line = 0;
  std::string phrase;
};

// F2 or Alt-E puts a bar on a screen row: Up and Down move it (round from the last row to the
// first), Enter picks the row, Escape puts the screen back, Alt-X stops.
struct SelectionBar {
  int firstRow = 0, lastRow = 0;      // firstRow 0: no bar
  uint8_t barAttr = kBlackOnLightGray;  // the row under the bar
  uint8_t offAttr = kWhiteOnBlack;    // a row the bar has left
  std::function<void(Pager&)> begin;  // draws the bar's prompts once the bar is on firstRow
  // Enter on row (line: the line the row shows, by the page layout): Close ends the pager
  // (PagerEnd::Picked); anything else keeps the bar.
  std::function<PagerStep(Pager&, int row, int64_t line)> pick;
};

struct PagerSetup {
  LineSource* source = nullptr;  // required
  int firstRow = 3;              // screen row of the page's first line
  int pageLines = 22;            // lines to a page
  int rowsPerLine = 1;           // screen rows a line takes (texts that wrap, line plus caption)
  int maxPages = 0;              // 0: no limit
  PageTurn turn = PageTurn::Clamp;
  bool pageKeys = true;          // PgUp and PgDn turn pages
  bool endKeys = false;          // Ctrl-PgUp and Ctrl-PgDn go to the first and the last page
  bool spaceForMore = false;     // any other key turns to the next page; on the last, a plain key ends
  PagerStep otherKey = PagerStep::Stay;  // what any other key does (Stay or Redraw)
  std::string firstPageMessage;  // shown when PgUp cannot move (empty: silent)
  std::string lastPageMessage;   // shown when PgDn cannot move (empty: silent)
  uint8_t textAttr = kWhiteOnBlue;    // lines written by the default drawing
  int clearFirst = 0, clearLast = 0;  // rows blanked before each page (clearFirst 0: none)
  uint8_t clearAttr = kWhiteOnBlue;
  uint8_t foundAttr = kBlackOnLightGray;  // the search phrase on the line found
  PagerPrompt prompt;
  SelectionBar bar;

  // Draws line n (its text) from screen row `row`; default: the text from column 1 in textAttr.
  std::function<void(Pager&, int row, int64_t n, const std::string& text)> drawLine;
  // Draws the whole page instead of line by line (a page that is one record).
  std::function<void(Pager&)> drawPage;
  // After the lines, before the prompt: headings, page number, highlight words over RowTexts().
  std::function<void(Pager&)> afterDraw;
  // Sees every key but Escape, Alt-X and Alt-P first, after the keys of other pagers have been
  // read as this one's: q as Escape, Space as PgDn, g and G as Ctrl-PgUp and Ctrl-PgDn, and with
  // a search, / and n as Alt-S and Alt-L (not in a "Space for more" list, where they turn the page).
  std::function<PagerStep(Pager&, const KeyPress&)> keys;
  // Alt-S (again false) and Alt-L (again true); a hit turns to the line's page and marks the phrase.
  std::function<SearchHit(Pager&, bool again)> search;
  // Alt-X; default: the changes saved through the hooks, then the program stops. A stop hook
  // that returns ends the pager with PagerEnd::Stopped.
  std::function<void(Program&)> stop;
  // Reads one key; default: ReadKeyPress.
  std::function<KeyPress(Program&)> readKey;
};

// The setup of pages the caller draws whole, one line of the source (one record) a page: PgUp and
// PgDn turn round from the last page to the first, any other key draws the page again, Alt-X runs
// stop. The caller adds drawPage and its keys.
PagerSetup RecordPages(LineSource& source, std::function<void(Program&)> stop);

class Pager {
 public:
  Pager(Program& p, PagerSetup setup);
  // Draws the page and runs the key loop until the pager ends.
  PagerEnd Run();

  Program& program() { return p_; }
  const PagerSetup& setup() const { return s_; }
  // The number of the first line on the screen. Pages are fixed runs of pageLines lines; Up and
  // Down scroll by a line inside them, so the top need not begin a page.
  int64_t Top() const { return top_; }
  // The page the top line is on; PgUp and PgDn go to the page before and after it.
  int Page() const { return static_cast<int>((top_ - 1) / s_.pageLines) + 1; }
  // Puts the page holding line n on screen at the next draw.
  void GoTo(int64_t n);
  // True when no page follows this one (no line after it, the page limit, or the end reached).
  bool OnLastPage() const;
  PagerMove LastMove() const { return move_; }
  // The text drawn in each line slot of the page (slot 0 first); all empty before every page,
  // so the highlight-words pass reads only what is on screen.
  const std::vector<std::string>& RowTexts() const { return rows_; }
  // Ends Run after the hook that calls it.
  void Close() { closed_ = true; }

 private:
  bool Draw();
  void DrawPrompt();
  void MarkFound(int row, const std::string& text);
  int64_t LastTop(bool& ok);
  // Turns one page as the setup's turn says; false (after its message) when the page cannot move.
  bool PageDown();
  bool PageUp();
  int64_t PageStart() const { return top_ - (top_ - 1) % s_.pageLines; }
  // Up and Down: one line, or one page where a page is a single line (a record).
  bool ScrollLine(bool down);
  void GoFirst();
  bool GoLast();
  bool StepOnKey(PagerStep step, bool& redraw);
  PagerEnd RunBar(bool& redraw);
  // Alt-X: the setup's stop, else the changes saved through the hooks and the program stopped.
  void StopKey();

  Program& p_;
  PagerSetup s_;
  int64_t top_ = 1;
  bool atEnd_ = false;  // the end of the lines was reached (ToShortPage's last-page switch)
  bool closed_ = false;
  PagerMove move_ = PagerMove::None;
  SearchHit found_;
  std::vector<std::string> rows_;
};

// The keys people bring from other pagers as a pager's own: q as Escape, Space as PgDn, g and G
// as Ctrl-PgUp and Ctrl-PgDn, and with a search / and n as Alt-S and Alt-L.
KeyPress HabitKey(const KeyPress& k, bool search);

// One step of the wheel: scrollLine (one line, false when it cannot move) up to kWheelLines
// times; true when it moved at all.
bool WheelStep(const std::function<bool()>& scrollLine);

// The first line from `from` on whose lower-cased text the lower-case phrase occurs; 0 when none
// (status End) or the source fails (status Failed).
int64_t FindLine(LineSource& source, int64_t from, const std::string& phrase, LineRead& status);

}  // namespace q
