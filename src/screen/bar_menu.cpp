#include "screen/bar_menu.h"

#include <functional>
#include <span>

#include "program.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"
#include "screen/paint.h"

namespace q {

namespace {

constexpr uint8_t kHighlight = kBlackOnLightGray;
constexpr int kClearItem = 7, kOkItem = 8, kCancelItem = 9;

// Stay reads another key. Done and Return both leave, but Done sets the text colour to white
// first, while Return leaves the colours as they are.
enum class Outcome { Stay, Done, Return };

// The modes a key binding needs.
bool Always(const MenuModes&) { return true; }
bool MainBar(const MenuModes& m) { return m.MainBarMode; }
// The working menus open the List menu, the help and the scratchpad.
bool Working(const MenuModes& m) { return m.TopicChangesKeys || m.MainBarMode || m.TopicMenuMode; }
bool TopicMenu(const MenuModes& m) { return m.TopicMenuMode; }
bool Editable(const MenuModes& m) { return !m.FramedMenu && !m.MainBarMode; }
bool Paging(const MenuModes& m) { return m.PagingKeys; }
bool RenameArea(const MenuModes& m) { return m.RenameAreaKeys; }
bool TopicChanges(const MenuModes& m) { return m.TopicChangesKeys; }
bool Checklist(const MenuModes& m) { return m.ChecklistMode; }

// One call of the menu: its own copy of the items, the colours chosen for it, the highlight.
struct Menu {
  Program& p;
  uint8_t colour;
  int column, row, count;
  std::vector<std::string> items;
  int& choice;
  CheckMarks* marks;
  MenuModes modes;
  bool firstOpen = false;
  uint8_t back = kBlack;
  int clicked = 0;  // the item clicked last, 0 before any click

  // A key the menu takes: the first binding of the key whose modes hold carries it out.
  struct Binding {
    uint8_t key;
    bool (*applies)(const MenuModes&);
    Outcome (Menu::*command)();
  };
  static const Binding kCharKeys[];
  static const Binding kExtendedKeys[];

  const std::string& Item(int i) const { return items[static_cast<size_t>(i - 1)]; }
  void GotoItem(int i) { p.con.GotoXY(column, row + i - 1); }
  // Item i in attr: every byte a glyph, so a name's control bytes (from a damaged file) cannot
  // move the cursor or cut the row.
  void PutItem(int i, uint8_t attr) {
    PutText(p.con, p.con.WinLeft() + column - 1, p.con.WinTop() + row + i - 2, Item(i), attr);
  }

  uint8_t ChooseBackground() const {
    const MenuModes& m = modes;
    const Palette& pal = p.screen.pal;
    if (m.BlueMenuMode) return pal.PalBlue;
    if (m.AreaMenuMode) return pal.AreaMenuColor;
    if (m.TopicMenuMode) return pal.TopicMenuColor;
    if (m.MainBarMode) return pal.PalBlue;
    if (m.ChecklistMode) return kBlack;
    return pal.OtherMenuColor;
  }

  // The attribute of item i without the highlight.
  uint8_t PlainAttr(int i) const {
    const MenuModes& m = modes;
    const Palette& pal = p.screen.pal;
    if (m.AreaMenuMode && i > count - 3) return MakeAttr(pal.PalYellow, back);
    if (m.MainBarMode && i == 1) return MakeAttr(kWhite, pal.OtherMenuColor);
    if (m.MainBarMode && i < count - 1) return MakeAttr(pal.PalYellow, back);
    if (m.MainBarMode) return MakeAttr(kWhite, back);
    return MakeAttr(colour, back);
  }

  void DrawPlain(int i) { PutItem(i, PlainAttr(i)); }
  void DrawHighlight(int i) { PutItem(i, kHighlight); }

  void Open() {
    if (choice == 0) {
      choice = 1;
      firstOpen = true;
    }
    back = ChooseBackground();
    p.con.FullWindow();
    for (int i = 1; i <= count; ++i) DrawPlain(i);
    DrawHighlight(choice);
    // The cursor waits on the bar; what a caller draws after the menu comes in its colour.
    p.con.SetTextAttr(MakeAttr(colour, kBlack));
    GotoItem(choice);
  }

  void DrawFrameAround() {
    const Cell corner = p.con.Get(column - 1, row - 1);
    const uint8_t fg = corner.attr & 0x0F, bg = static_cast<uint8_t>(corner.attr >> 4);
    DrawFrame(p, fg, bg, column - 1, row - 1, column + static_cast<int>(Item(1).size()), row + count);
    // What the menu's caller draws next in the current attribute comes out in the frame's.
    p.con.SetTextAttr(FrameAttr(p.con, fg, bg));
    GotoItem(choice);
  }

  // Check-list marks stand two columns left of the items, white on black.
  void WriteMark(int i, bool on) {
    p.con.SetTextAttr(kWhiteOnBlack);
    PutText(p.con, p.con.WinLeft() + column - 3, p.con.WinTop() + row + i - 2, on ? "*" : " ", kWhiteOnBlack);
  }

  void ToggleOrClear() {
    if (marks && choice == kClearItem) {
      for (int i = 1; i <= CheckMarks::size(); ++i) {
        (*marks)[i] = false;
        WriteMark(i, false);
      }
    } else if (marks && choice >= 1 && choice <= CheckMarks::size()) {
      bool& mark = (*marks)[choice];
      mark = !mark;
      WriteMark(choice, mark);
    }
    GotoItem(choice);
  }

  void MoveBar(int i) {
    DrawPlain(choice);
    choice = i;
    DrawHighlight(choice);
    p.con.SetTextAttr(MakeAttr(colour, back));
  }

  // Moves the highlight one item; in the main bar moving past an end leaves the menu.
  Outcome Move(int step) {
    int next = choice + step;
    if (next > count || next < 1) {
      if (modes.MainBarMode) {
        DrawPlain(choice);
        choice = next > count ? kMenuDownPast : kMenuUpPast;
        return Outcome::Return;
      }
      next = next > count ? 1 : count;
    }
    MoveBar(next);
    return Outcome::Stay;
  }

  // Alt-L and Alt-S open a tool below the menu; Alt-W inside it may unwind to the main menu.
  Outcome RunTool(const std::function<void(Program&)>& tool) {
    if (!tool) return Outcome::Stay;
    p.g.AltWEnabled = true;
    tool(p);
    if (modes.MainBarMode) {
      p.g.AltWEnabled = false;
      p.g.UnwindToMainMenu = false;
    }
    return p.g.JumpPending ? Outcome::Return : Outcome::Stay;
  }

  // A menu opened afresh (choice 0) has nothing to save yet; a reopened one saves the changed records.
  [[noreturn]] void StopProgram() {
    if (!firstOpen && p.hooks.SaveChanges) p.hooks.SaveChanges(p);
    Stop(p);
  }

  // The List menu and the colour picker (framed and blue) save and stop themselves on 100.
  Outcome AltX() {
    p.fs.ChDir(p.g.StartDirectory);
    if (modes.FramedMenu && modes.BlueMenuMode) {
      choice = kMenuLeft;
      return Outcome::Return;
    }
    StopProgram();
  }

  // The commands of the keys.
  template <bool MenuRequests::*flag>
  Outcome Request() {
    p.screen.req.*flag = true;
    return Outcome::Return;
  }
  Outcome ListMenu() { return RunTool(p.hooks.ListMenu); }
  Outcome Scratchpad() { return RunTool(p.hooks.Scratchpad); }
  Outcome Help() {
    if (p.hooks.Help) {
      p.hooks.Help(p);
      // An Alt-W inside the help comes back to the main bar and stops there.
      if (modes.MainBarMode) p.g.AltWEnabled = p.g.UnwindToMainMenu = false;
    }
    return Outcome::Stay;
  }
  Outcome ToRight() {
    choice = kMenuRight;
    return Outcome::Return;
  }
  Outcome ToLeft() {
    choice = kMenuLeft;
    return Outcome::Return;
  }
  Outcome Edit() {
    p.screen.req.EditRequested = true;
    return Outcome::Done;
  }
  Outcome Down() { return Move(+1); }
  Outcome Up() { return Move(-1); }
  Outcome Escape() {
    choice = modes.MainBarMode ? kMenuEscapeMain : count;
    return Outcome::Done;
  }
  Outcome Choose() { return Outcome::Done; }
  Outcome Toggle() {
    if (choice >= 1 && choice <= kClearItem) ToggleOrClear();
    return Outcome::Stay;
  }
  Outcome ChecklistEnter() {
    p.con.SetTextAttr(kWhiteOnBlack);
    if (choice == kOkItem || choice == kCancelItem) return Outcome::Done;
    ToggleOrClear();
    return Outcome::Stay;
  }

  // A click on an item moves the bar there; a second click on it, the bar still there, is
  // Enter. Only a click of this menu counts as the first: the second of a double click that
  // chose in the menu before must not choose here too. A click elsewhere does nothing: Escape
  // would choose an item of its own in most menus.
  Outcome Click(const MouseEvent& m);

  Outcome Dispatch(std::span<const Binding> bindings, uint8_t k) {
    for (const Binding& b : bindings)
      if (b.key == k && b.applies(modes)) return (this->*b.command)();
    return Outcome::Stay;
  }
  Outcome Key(uint8_t k);

  void Run() {
    Open();
    if (p.g.DemoRunning && modes.ChecklistMode) {
      TickWait(p, 4);
      return;
    }
    if (modes.FramedMenu || modes.ChecklistMode) DrawFrameAround();
    if (modes.TopicMenuMode && p.hooks.ShowReminder) p.hooks.ShowReminder(p);
    for (;;) {
      const Outcome o = Key(KeyReader(p));
      if (o == Outcome::Return) return;
      if (o == Outcome::Done) {
        p.con.TextColor(kWhite);
        return;
      }
    }
  }
};

const Menu::Binding Menu::kCharKeys[] = {
    {key::Escape, Always, &Menu::Escape},
    {key::Tab, MainBar, &Menu::ToRight},
    {' ', Checklist, &Menu::Toggle},
    {key::Enter, Checklist, &Menu::ChecklistEnter},
    {key::Enter, Always, &Menu::Choose},
};

const Menu::Binding Menu::kExtendedKeys[] = {
    {key::AltM, MainBar, &Menu::Request<&MenuRequests::MoveAreaRequested>},
    {key::AltL, Working, &Menu::ListMenu},
    {key::AltH, Working, &Menu::Help},
    {key::AltR, TopicMenu, &Menu::Request<&MenuRequests::RemindersRequested>},
    {key::AltS, Working, &Menu::Scratchpad},
    {key::Right, MainBar, &Menu::ToRight},
    {key::Left, MainBar, &Menu::ToLeft},
    {key::AltE, Editable, &Menu::Edit},
    {key::F2, Editable, &Menu::Edit},
    {key::PgUp, Paging, &Menu::Request<&MenuRequests::PageUpRequested>},
    {key::PgDn, Paging, &Menu::Request<&MenuRequests::PageDownRequested>},
    {key::AltX, Always, &Menu::AltX},
    {key::AltI, MainBar, &Menu::Request<&MenuRequests::RenameIdeaRequested>},
    {key::F8, MainBar, &Menu::Request<&MenuRequests::RenameIdeaRequested>},
    {key::AltA, RenameArea, &Menu::Request<&MenuRequests::RenameAreaRequested>},
    {key::F10, RenameArea, &Menu::Request<&MenuRequests::RenameAreaRequested>},
    {key::F10, TopicChanges, &Menu::Request<&MenuRequests::TopicChangesRequested>},
    {key::AltT, TopicChanges, &Menu::Request<&MenuRequests::TopicChangesRequested>},
    {key::Down, Always, &Menu::Down},
    {key::Up, Always, &Menu::Up},
};

Outcome Menu::Click(const MouseEvent& m) {
  for (int i = 1; i <= count; ++i) {
    const int left = p.con.WinLeft() + column - 1, top = p.con.WinTop() + row + i - 2;
    if (!ClickIn(m, left, top, left + static_cast<int>(Item(i).size()) - 1, top)) continue;
    if (i == choice && i == clicked) return Dispatch(kCharKeys, key::Enter);
    clicked = i;
    MoveBar(i);
    return Outcome::Stay;
  }
  if (!modes.MainBarMode || m.kind != MouseEvent::Kind::Click) return Outcome::Stay;
  DrawPlain(choice);
  choice = kMenuClickedAway;
  return Outcome::Return;
}

Outcome Menu::Key(uint8_t k) {
  if (k != 0) return Dispatch(kCharKeys, k);
  // The wheel pages a menu that pages (the directory browser) as PgUp and PgDn do.
  const uint8_t scan = WheelAsPaging(p, {true, KeyReader(p)}).code;
  const Outcome o = scan == key::Mouse ? Click(LastMouse(p)) : Dispatch(kExtendedKeys, scan);
  if (o == Outcome::Stay) GotoItem(choice);
  return o;
}

}  // namespace

void BarMenu(Program& p, const BarMenuSetup& setup, int count, const std::vector<std::string>& items, int& choice,
             CheckMarks* marks) {
  if (count < 1) return;
  Menu menu{p, setup.colour, setup.column, setup.row, count, items, choice, marks, setup.modes};
  menu.clicked = setup.clicked;
  menu.items.resize(static_cast<size_t>(count));
  if (choice > count) choice = count;
  if (choice < 0) choice = 1;
  menu.Run();
}

}  // namespace q
