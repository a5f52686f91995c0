#include "content/topic_changes_menu.h"

#include <array>
#include <string>
#include <vector>

#include "content/topic_list_changes.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

// What a change works on: the bar's place in the menu, the menu's top row, the working area.
struct ChangeRun {
  Program& p;
  int& position;
  int top;
  int& workingArea;
};

// The frame around the whole menu with a caption on its top edge, shown while an operation runs.
void DrawOperationFrame(Program& p, int top, const std::string& caption, uint8_t captionBack,
                        const std::string& hint) {
  auto& pal = p.screen.pal;
  DrawFrame(p, pal.AreaMenuColor, pal.PalCyan, 29, top - 1, 56, top + p.content.MenuItemCount);
  PutText(p.con, 29, top - 1, caption, MakeAttr(kWhite | pal.PalBlink, captionBack));
  PutText(p.con, 29 + static_cast<int>(caption.size()), top - 1, hint, MakeAttr(kWhite, pal.PalCyan));
  GotoAbsolute(p.con, 29, top - 1);  // the cursor waits on the frame's corner while the change runs
}

// Moving a topic makes its own checks.
void Move(const ChangeRun& r) { MoveTopic(r.p, r.p.g.CurrentArea, r.position); }

void Sort(const ChangeRun& r) {
  DrawOperationFrame(r.p, r.top, "--Sort ", r.p.screen.pal.PalRed, "Up/Down and Enter or Escape---");
  SortTopics(r.p, r.position, r.top);
}

void Delete(const ChangeRun& r) {
  if (!AskYesNo(r.p, "DELETE THIS TOPIC?", kLowBoxTop)) return;
  MessageBox(r.p, "Data could be lost");
  if (!AskYesNo(r.p, "Are you sure?", kLowBoxTop)) return;
  DeleteTopic(r.p, r.p.g.CurrentArea, r.position);
  r.workingArea = FirstIncompleteArea(r.p.store.HeaderBuffer);
}

void Add(const ChangeRun& r) {
  DrawOperationFrame(r.p, r.top, "--Add Topic ", r.p.screen.pal.PalBlack, "and Enter or Escape---");
  AddTopic(r.p, r.p.g.CurrentArea, r.top);
  r.workingArea = FirstIncompleteArea(r.p.store.HeaderBuffer);
}

void Rename(const ChangeRun& r) {
  DrawOperationFrame(r.p, r.top, "--Rename Topic ", 2, "and Enter or Escape---");
  RenameTopic(r.p, r.position, r.top);
}

void Analyze(const ChangeRun& r) { AnalyzeTopics(r.p, r.p.g.CurrentArea, r.top); }

// An item of the menu: its bar, what the topic list must allow, and the change (none for Cancel).
struct TopicChange {
  const char* label;
  bool needsTopic = false;        // the bar on a topic, else "Bar not on topic"
  const char* onlyOne = nullptr;  // the refusal when the list holds one topic
  bool needsRoom = false;         // room for one more topic, else "no room in list"
  void (*run)(const ChangeRun&) = nullptr;
};

const std::array<TopicChange, 7> kChanges = {{
    {.label = "    Move    Topic to new Area  ", .run = Move},
    {.label = "    Sort    Topic              ", .needsTopic = true, .onlyOne = "Only one topic", .run = Sort},
    {.label = "    Delete  Topic              ", .needsTopic = true, .onlyOne = "must leave one topic", .run = Delete},
    {.label = "    Add     Topic              ", .needsRoom = true, .run = Add},
    {.label = "    Rename  Topic              ", .needsTopic = true, .run = Rename},
    {.label = "    Analyze the topics         ", .run = Analyze},
    {.label = "    Cancel                     "},
}};

// Why the change cannot be made on this list now; nullptr when it can.
const char* Refusal(const TopicChange& change, bool onTopic, int topics) {
  if (change.needsTopic && !onTopic) return "Bar not on topic";
  if (change.onlyOne && topics == 1) return change.onlyOne;
  if (change.needsRoom && topics >= kMaxTopics) return "no room in list";
  return nullptr;
}

}  // namespace

void TopicChangeOptions(Program& p, int& position, int top, int& workingArea) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  const ScreenSnapshot saved(con);
  FillRows(con, 13, kRows, MakeAttr(kWhite, pal.PalCyan));
  con.Put(27, 14, Cell{16, MakeAttr(pal.PalYellow | pal.PalBlink, pal.PalCyan)});
  PutText(con, 30, 14, "Topic Change Options  (for the highlighted Topic)", MakeAttr(kWhite, pal.PalCyan));
  int choice = 1;
  {
    const std::vector<std::string> items = MenuLabels(kChanges);
    BarMenu(p, {.column = 30, .row = 16, .modes = {.FramedMenu = true}}, static_cast<int>(items.size()), items, choice);
  }
  saved.Restore();

  const TopicChange* change = MenuRow(kChanges, choice);
  if (!change) return;
  const int topics = p.content.MenuItemCount - 3;
  if (const char* refusal = Refusal(*change, position >= 1 && position <= topics, topics))
    MessageBox(p, refusal);
  else if (change->run)
    change->run({p, position, top, workingArea});
}

}  // namespace q
