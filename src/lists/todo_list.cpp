// The to-do list: twenty lines of the idea in the header's Questions, done ones on top.
#include "lists/todo_list.h"

#include <algorithm>
#include <string>

#include "edit/line_editor.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

constexpr int kItems = 20;
constexpr size_t kItemWidth = 160;
constexpr int kNoRule = 100;

struct Item {
  std::string text;  // up to 255 while edited, cut to 160 when stored
  std::string mark;  // any non-empty mark is "done"
  bool Done() const { return !mark.empty(); }
};

// Both titles used are 11 characters long, so a rule is 35 + 11 + 32 = 78 columns wide.
std::string Rule(const char* words) {
  const char rule = static_cast<char>(kHorizontalRule);
  return std::string(35, rule) + words + std::string(32, rule);
}

class ToDoList {
 public:
  explicit ToDoList(Program& p) : p_(p), con_(p.con), pal_(p.screen.pal) {}
  void Run();

 private:
  void Load();
  void Store();
  void DrawHeading();
  void Show();
  int RowOf(int i) const { return i + 3 + (i >= firstNotDone_ ? 1 : 0); }
  uint8_t ItemAttr(int i) const;
  void InsertLine();
  void DeleteLine();
  void EditLines();

  Program& p_;
  Console& con_;
  const Palette& pal_;
  OneBased<Item, kItems> items_;
  int firstNotDone_ = kNoRule;
  int current_ = 1;
  bool stop_ = false;
};

void ToDoList::Load() {
  const IdeaRecord& h = p_.store.HeaderBuffer;
  for (int i = 1; i <= kItems; ++i) {
    items_[i].text = h.Questions[i].Text.str();
    items_[i].mark = h.Questions[i].Keyword.str();
  }
}

// Writes the lines back into the header, done ones first in their order, and saves it.
void ToDoList::Store() {
  std::stable_partition(items_.begin(), items_.end(), [](const Item& it) { return it.Done(); });
  IdeaRecord& h = p_.store.HeaderBuffer;
  for (int i = 1; i <= kItems; ++i) {
    if (items_[i].text.size() > kItemWidth) items_[i].text.resize(kItemWidth);
    h.Questions[i].Text.set(items_[i].text);
    h.Questions[i].Keyword.set(items_[i].mark);
  }
  SaveNow(p_, {.header = true});
  if (stop_) Stop(p_);
}

void ToDoList::DrawHeading() {
  con_.FullWindow();
  FillRows(con_, 1, kRows, kWhiteOnBlack);
  const std::string idea = "Idea: " + p_.store.HeaderBuffer.Names[0].str();
  if (!p_.g.PromptsOn) {
    PutText(con_, 1, 1, idea + "  To Do", kWhiteOnBlack);
    return;
  }
  // A long idea name is cut at the screen's edge.
  PutText(con_, 1, 1, idea + "  To Do   Edit Item   Arrows    Escape", kWhiteOnBlack);
  PutText(con_, 1, 2, "Tab =  mark  ", kWhiteOnBlack);
  PutText(con_, 14, 2, "DONE   ", MakeAttr(pal_.PalLightGreen, kBlack));
  PutText(con_, 21, 2, "NOT DONE", MakeAttr(pal_.PalLightRed, kBlack));
  PutText(con_, 29, 2, "         AltN= insertline   AltY= deleteline", kWhiteOnBlack);
}

uint8_t ToDoList::ItemAttr(int i) const {
  const bool mono = pal_.PalRed == kBlack;
  if (mono) return items_[i].Done() ? kWhiteOnBlack : kBlackOnLightGray;
  return MakeAttr(kWhite, items_[i].Done() ? kGreen : pal_.PalRed);
}

// Draws the twenty lines with the "Yet To Do" rule before the first line not done.
void ToDoList::Show() {
  FillRows(con_, 4, kRows, kWhiteOnBlack);
  firstNotDone_ = kNoRule;
  for (int i = 2; i <= kItems; ++i)
    if (items_[i].Done() != items_[i - 1].Done()) {
      firstNotDone_ = i;
      break;
    }
  if (firstNotDone_ != kNoRule) PutText(con_, 1, firstNotDone_ + 3, Rule(" Yet To Do "), kWhiteOnBlack);
  for (int i = 1; i <= kItems; ++i) PutRow(con_, 1, RowOf(i), items_[i].text, ItemAttr(i));
  PutText(con_, 1, 3, Rule(items_[1].Done() ? "    Done!  " : " Yet To Do "), kWhiteOnBlack);
}

// A new line joins the group it stands in.
void ToDoList::InsertLine() {
  const bool done = firstNotDone_ != kNoRule && firstNotDone_ > current_;
  std::move_backward(&items_[current_], &items_[kItems], items_.end());
  items_[current_] = Item{"", done ? "done" : ""};
}

void ToDoList::DeleteLine() {
  std::move(&items_[current_] + 1, items_.end(), &items_[current_]);
  items_[kItems] = Item{};
}

// Edits the current line over and over; every mark and the way out store the list.
void ToDoList::EditLines() {
  EditState& e = p_.edit;
  for (;;) {
    con_.SetTextAttr(ItemAttr(current_));
    con_.GotoXY(1, RowOf(current_));
    SetCursor(p_, true);
    e.StartColumn = 1;
    e.NextLineText.clear();
    e.LineDrawn = false;
    const size_t before = items_[current_].text.size();
    const LineResult r = LineEditor(p_, items_[current_].text, 255, false);
    stop_ = r.stop;
    if (stop_) Store();
    // A line longer than a row ran on over the rows below while it was edited.
    if (std::max(before, items_[current_].text.size()) > static_cast<size_t>(kCols)) Show();
    if (r.ItemMarkRequested) {
      items_[current_].mark = items_[current_].Done() ? "" : "done";
      current_ = 1;
      Store();
      if (p_.g.UnwindToMainMenu) return;
      Show();
      continue;
    }
    switch (r.exit) {
      case LineExit::PreviousLine:
        current_ = std::max(1, current_ - 1);
        break;
      case LineExit::NextLine:
        current_ = std::min(kItems, current_ + 1);
        break;
      case LineExit::Finish:
        Store();
        return;
      case LineExit::InsertLine:
        InsertLine();
        Show();
        break;
      case LineExit::DeleteLine:
        DeleteLine();
        Show();
        break;
      default:
        break;
    }
    if (p_.g.UnwindToMainMenu) {
      Store();
      return;
    }
  }
}

void ToDoList::Run() {
  Palette& pal = p_.screen.pal;
  EditState& e = p_.edit;
  // The cursor goes however the list ends, after the switches below are put back.
  struct HideCursor {
    Program& p;
    ~HideCursor() { SetCursor(p, false); }
  } hideCursor{p_};
  // Done items are on green, not on the user's area colour; a monochrome display keeps its slot.
  const ScopedValue<uint8_t> areaColour(pal.AreaMenuColor, con_.Mono() ? pal.AreaMenuColor : kGreen);
  // The list edits one line at a time: no wrap onto a next line, Tab marks.
  const ScopedFlag itemList(e.ItemListSwitch);
  const ScopedFlag noWrap(e.NoWrap);
  Load();
  DrawHeading();
  Show();
  current_ = 1;
  EditLines();
}

}  // namespace

void YetToDoList(Program& p) { ToDoList(p).Run(); }
}  // namespace q
