// The List menu: the tools of Alt-L over the upper half of the screen.
#include "lists/list_menu.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lists/address_block.h"
#include "lists/addresses.h"
#include "lists/go_to_topic.h"
#include "lists/install_data.h"
#include "lists/menu_colours.h"
#include "lists/search_idea.h"
#include "lists/todo_list.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/data_file.h"
#include "store/idea_store.h"

namespace q {

namespace {

// What the List menu holds while it is open, and puts back when it closes.
class ListMenuRun {
 public:
  explicit ListMenuRun(Program& p) : p_(p), block_(std::make_unique<AddressBlock>()) {}

  bool Open() {
    if (ReadAddressBlock(p_, *block_, stored_) != io::kOk) return false;
    screen_.emplace(p_.con);
    console_ = SaveConsoleState(p_.con);
    cursor_ = p_.con.CursorVisible();
    return true;
  }

  // Runs the tools until Exit, a stop or an unwind.
  void Loop() {
    int& last = p_.lists.lastChoice;
    for (;;) {
      DrawMenuScreen();
      int choice = last;
      const std::vector<std::string> items = MenuLabels(kTools);
      BarMenu(p_, {.column = 30, .row = 4, .modes = {.FramedMenu = true, .BlueMenuMode = true}},
              static_cast<int>(items.size()), items, choice);
      if (choice == kMenuLeft) {
        stop_ = true;
        return;
      }
      const Tool* tool = MenuRow(kTools, choice);
      if (p_.g.UnwindToMainMenu || (tool && !tool->run)) return;
      last = choice;
      if (tool) (this->*tool->run)();
      if (stop_ || p_.g.UnwindToMainMenu) return;
    }
  }

  // Writes a changed address list back.
  void SaveAddresses() {
    if (!changed_) return;
    changed_ = false;
    switch (WriteAddressBlock(p_, *block_, stored_)) {
      case AddressSave::Saved: break;
      case AddressSave::Merged: MessageBox(p_, "Address list merged with another run's changes"); break;
      case AddressSave::Full:
        MessageBox(p_, "Address list not saved: with another run's names it would pass 200");
        break;
      case AddressSave::Failed: MessageBox(p_, "Address list not saved"); break;
    }
  }

  // Saves the address list and puts the screen back.
  void Close() {
    SaveAddresses();
    screen_->Restore();
    RestoreConsoleState(p_.con, console_);
    p_.con.SetCursorVisible(cursor_);
  }

  bool StopAsked() const { return stop_; }

 private:
  // An item of the menu and the tool it runs; Exit runs none and closes the menu.
  struct Tool {
    const char* label;
    void (ListMenuRun::*run)();
  };
  static const std::array<Tool, 6> kTools;

  void Search() { SearchIdea(p_); }
  // A data file the user made read-only keeps its list as it is: it can only be shown.
  void Addresses() { AddressesMenu(p_, *block_, !DataFileWriteProtected(p_), changed_, stop_); }
  void GoTo() { GoToTopic(p_); }
  void ToDo() { YetToDoList(p_); }
  void Colours() { SetColours(p_); }

  // The List menu stands over the screen it was opened from.
  void DrawMenuScreen() {
    screen_->Restore();
    p_.con.FullWindow();
    FillRows(p_.con, 1, 12, kWhiteOnBlack);
    PutText(p_.con, 31, 2, "List Menu", kWhiteOnBlack);
    SetCursor(p_, false);
  }

  Program& p_;
  std::unique_ptr<AddressBlock> block_;
  std::string stored_;  // the list's bytes in the file as this run last read or wrote them
  std::optional<ScreenSnapshot> screen_;  // taken once the list is read
  ConsoleState console_{};
  bool cursor_ = false;
  bool changed_ = false;
  bool stop_ = false;
};

const std::array<ListMenuRun::Tool, 6> ListMenuRun::kTools = {{
    {" Search Idea   ", &ListMenuRun::Search},
    {" Addresses     ", &ListMenuRun::Addresses},
    {" Go to Topic   ", &ListMenuRun::GoTo},
    {" To Do         ", &ListMenuRun::ToDo},
    {" Set Colors    ", &ListMenuRun::Colours},
    {" Exit          ", nullptr},
}};

}  // namespace

void ListMenu(Program& p) {
  ListMenuRun run(p);
  if (!run.Open()) return;
  try {
    run.Loop();
  } catch (const ProgramStop&) {
    // A tool that stops the program at once still leaves the address list saved.
    run.SaveAddresses();
    throw;
  }
  run.Close();
  if (run.StopAsked()) {
    SaveChanges(p);
    Stop(p);
  }
}

}  // namespace q
