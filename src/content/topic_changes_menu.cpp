#include "content/topic_changes_menu.h"

#include <string>
#include <vector>

#include "content/topic_list_changes.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

const std::vector<std::string> kItems = {
    "    Move    Topic to new Area  ", "    Sort    Topic              ", "    Delete  Topic              ",
    "    Add     Topic              ", "    Rename  Topic              ", "    Analyze the topics         ",
    "    Cancel                     ",
};

enum Choice { kMove = 1, kSort, kDelete, kAdd, kRename, kAnalyze, kCancel };

// The frame around the whole menu with a caption on its top edge, shown while an operation runs.
void DrawOperationFrame(Program& p, int top, const std::string& caption, uint8_t captionBack,
                        const std::string& hint) {
  auto& pal = p.screen.pal;
  DrawFrame(p, pal.AreaMenuColor, pal.PalCyan, 29, top - 1, 56, top + p.content.MenuItemCount);
  PutText(p.con, 29, top - 1, caption, MakeAttr(kWhite | pal.PalBlink, captionBack));
  PutText(p.con, 29 + static_cast<int>(caption.size()), top - 1, hint, MakeAttr(kWhite, pal.PalCyan));
}

}  // namespace

void TopicChangeOptions(Program& p, int& position, int top, int& workingArea) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  const ScreenSnapshot saved(con);
  FillRows(con, 13, 25, MakeAttr(kWhite, pal.PalCyan));
  con.Put(27, 14, Cell{16, MakeAttr(pal.PalYellow | pal.PalBlink, pal.PalCyan)});
  PutText(con, 30, 14, "Topic Change Options  (for the highlighted Topic)", MakeAttr(kWhite, pal.PalCyan));
  int choice = 1;
  {
    const ScopedFlag framed(p.screen.modes.FramedMenu);
    BarMenu(p, kWhite, 30, 16, static_cast<int>(kItems.size()), kItems, choice);
  }
  saved.Restore();

  const int count = p.content.MenuItemCount;
  const int topics = count - 3;
  const bool onTopic = position >= 1 && position <= topics;
  switch (choice) {
    case kMove:
      // Moving a topic makes its own checks.
      MoveTopic(p, p.g.CurrentArea, position);
      break;
    case kSort:
      if (!onTopic) {
        MessageBox(p, "Bar not on topic");
      } else if (topics == 1) {
        MessageBox(p, "Only one topic");
      } else {
        DrawOperationFrame(p, top, "--Sort ", pal.PalRed, "Up/Down and Enter or Escape---");
        SortTopics(p, position, top);
      }
      break;
    case kDelete:
      if (!onTopic) {
        MessageBox(p, "Bar not on topic");
      } else if (topics == 1) {
        MessageBox(p, "must leave one topic");
      } else if (AskYesNo(p, "DELETE THIS TOPIC?", kLowBoxTop)) {
        MessageBox(p, "Data could be lost");
        if (AskYesNo(p, "Are you sure?", kLowBoxTop)) {
          DeleteTopic(p, p.g.CurrentArea, position);
          workingArea = FirstIncompleteArea(p.store.HeaderBuffer);
        }
      }
      break;
    case kAdd:
      if (topics >= kMaxTopics) {
        MessageBox(p, "no room in list");
      } else {
        DrawOperationFrame(p, top, "--Add Topic ", pal.PalBlack, "and Enter or Escape---");
        AddTopic(p, p.g.CurrentArea, top);
        workingArea = FirstIncompleteArea(p.store.HeaderBuffer);
      }
      break;
    case kRename:
      if (!onTopic) {
        MessageBox(p, "Bar not on topic");
      } else {
        DrawOperationFrame(p, top, "--Rename Topic ", 2, "and Enter or Escape---");
        RenameTopic(p, position, top);
      }
      break;
    case kAnalyze:
      AnalyzeTopics(p, p.g.CurrentArea, top);
      break;
    case kCancel:
    default:
      break;
  }
}

}  // namespace q
