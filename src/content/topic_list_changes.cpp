#include "content/topic_list_changes.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/area_menu.h"
#include "content/kept_copy.h"
#include "content/records.h"
#include "edit/line_editor.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/history.h"
#include "store/idea_store.h"
#include "store/reshape.h"

namespace q {

namespace {

// Types a topic name of at most 25 characters at (col, row); false on Alt-X.
bool EnterTopicName(Program& p, int col, int row, int blank, std::string& entry) {
  Console& con = p.con;
  PutText(con, col, row, std::string(static_cast<size_t>(blank), ' '), MakeAttr(kWhite, p.screen.pal.PalBlack));
  PrepareEntry(con, col, row, kWhite, p.screen.pal.PalBlack);
  const bool cursorWasOn = con.CursorVisible();
  SetCursor(p, true);
  const ScopedFlag kept(p.edit.signalKeepsEntry);
  const bool stop = LineEditor(p, entry, 25, true).stop;
  SetCursor(p, cursorWasOn);
  entry = TrimRight(entry);
  return !stop;
}

// Puts a reshaped idea in place of the old one and takes up its header counts and area record.
bool Reshape(Program& p, int k, IdeaRecords& records) {
  if (ReplaceIdea(p, records) != io::kOk) {
    MessageBox(p, "File damaged");
    return false;
  }
  auto& h = p.store.HeaderBuffer;
  for (int a = 1; a <= kAreaCount; ++a) {
    h.Counts[a] = records[0].Counts[a];
    h.States[a] = records[0].States[a];
  }
  p.store.AreaRecordNo = AreaRecordNumber(h, k);
  p.store.AreaBuffer = records.at(static_cast<size_t>(p.store.AreaRecordNo - 1));
  p.store.CurrentTopic = 0;
  BuildMenuItems(p, k);
  return true;
}

// Reads the whole idea, changes its records and puts the result in place of the old idea.
// The idea as it was is kept first, and the user told how to get it back.
template <typename Change>
void ChangeIdea(Program& p, int k, const std::string& operation, Change change) {
  ShowWait(p);
  IdeaRecords records;
  if (LoadIdea(p, records) != io::kOk) return MessageBox(p, "File damaged");
  const int kept = KeepIdeaCopy(p, operation);
  change(records);
  if (Reshape(p, k, records)) TellKeptCopy(p, kept);
}

}  // namespace

void SortTopics(Program& p, int& pos, int top) {
  auto& pal = p.screen.pal;
  std::vector<std::string> items = p.content.areaMenuItems;
  IdeaRecord& area = Area(p);
  const int count = p.content.MenuItemCount;
  const int n = count - 3;
  auto order = area.DisplayOrder;
  int at = pos;
  bool stop = false;
  for (;;) {
    for (int i = 1; i <= count; ++i) {
      const uint8_t attr = i == at ? kBlackOnLightGray : MakeAttr(i > n ? pal.PalYellow : kWhite, pal.AreaMenuColor);
      PutText(p.con, 30, top + i - 1, items[static_cast<size_t>(i - 1)], attr);
    }
    DrawTopicMarks(p, p.g.CurrentArea, order, top);
    const KeyPress key = ReadKeyPress(p);
    if (key.ext && key.code == key::Down && at < n) {
      std::swap(items[static_cast<size_t>(at - 1)], items[static_cast<size_t>(at)]);
      std::swap(order[at], order[at + 1]);
      ++at;
    } else if (key.ext && key.code == key::Up && at > 1) {
      std::swap(items[static_cast<size_t>(at - 1)], items[static_cast<size_t>(at - 2)]);
      std::swap(order[at], order[at - 1]);
      --at;
    } else if (!key.ext && key.code == key::Escape) {
      return;
    } else if ((!key.ext && key.code == key::Enter) || (key.ext && key.code == key::AltX)) {
      stop = key.ext;
      break;
    }
  }
  const bool moved = order != area.DisplayOrder;
  const int kept = moved ? KeepIdeaCopy(p, "sort topics") : 0;
  p.content.areaMenuItems = items;
  area.DisplayOrder = order;
  pos = at;
  SaveNow(p, {.area = true});
  if (stop) Stop(p);
  if (moved) TellKeptCopy(p, kept);
}

void RenameTopic(Program& p, int pos, int top) {
  const int row = top + pos - 1;
  // The name's bar is blanked in the colours of the operation's frame.
  PutText(p.con, 29, row, std::string(25, ' '), FrameAttr(p.con, p.screen.pal.AreaMenuColor, p.screen.pal.PalCyan));
  std::string entry = p.content.areaMenuItems[static_cast<size_t>(pos - 1)].substr(1);
  if (!EnterTopicName(p, 30, row, 25, entry)) Stop(p);
  if (Trim(entry).empty()) return;
  IdeaRecord& area = Area(p);
  Str<40>& name = area.Names[area.DisplayOrder[pos]];
  if (name.str() == entry) return;
  const int kept = KeepIdeaCopy(p, "rename topic");
  name.set(entry);
  p.content.areaMenuItems[static_cast<size_t>(pos - 1)] = PadTo(" " + entry, 26);
  SaveNow(p, {.area = true});
  TellKeptCopy(p, kept);
}

void AddTopic(Program& p, int k, int top) {
  const int n = p.content.MenuItemCount - 3;
  std::string entry;
  if (!EnterTopicName(p, 30, top + n, 27, entry)) Stop(p);
  if (Trim(entry).empty()) return;
  ChangeIdea(p, k, "add topic", [&](IdeaRecords& records) { AddTopicRecords(records, k, entry); });
}

void DeleteTopic(Program& p, int k, int pos) {
  ChangeIdea(p, k, "delete topic", [&](IdeaRecords& records) { DeleteTopicRecords(records, k, pos); });
}

void AnalyzeTopics(Program& p, int k, int top) {
  const int n = p.content.MenuItemCount - 3;
  std::vector<std::string> rows;
  WalkOptions area;
  area.firstArea = area.lastArea = k;
  const WalkResult r = WalkTopics(p, area, [&](const TopicVisit& v) {
    const IdeaRecord& t = *v.topic;
    int counts[5] = {};
    for (int i = 1; i <= 12; ++i) counts[0] += !t.Paragraph[i].empty();
    for (int i = 1; i <= 20; ++i) counts[1] += !t.Questions[i].Text.empty();
    for (int i = 1; i <= 20; ++i) counts[2] += !t.Answers[i].empty();
    for (int i = 1; i <= 10; ++i) counts[3] += !t.Notes[i].empty();
    for (int i = 1; i <= 20; ++i) counts[4] += !t.Progress[i].empty();
    std::string row;
    for (int c = 0; c < 5; ++c) row += (c ? "   " : "") + std::string(counts[c] < 10 ? " " : "") + std::to_string(counts[c]);
    rows.push_back(row);
    return true;
  });
  if (r == WalkResult::FlushFailed) {
    FailAndStop(p, "Cannot continue");
  }
  if (r != WalkResult::Done) {
    MessageBox(p, "could not access data");
    return;
  }
  auto& pal = p.screen.pal;
  const uint8_t attr = MakeAttr(kWhite, pal.PalBlue);
  FillRect(p.con, 1, 1, 29, 12, attr);
  PutText(p.con, 1, n == 8 ? 10 : 2, "Text   ?   Ans  Note  Prog", attr);
  for (size_t i = 0; i < rows.size(); ++i) PutText(p.con, 3, top + static_cast<int>(i), rows[i], attr);
  if (p.g.PromptsOn) DrawAreaMenuPrompts(p);
  // The key that ends the table is left for the area menu.
  if (p.g.DemoRunning) {
    Delay(p, 2000);
    return;
  }
  while (!p.keys.KeyPressed()) Delay(p, 30);
}

}  // namespace q

namespace q {

void MoveTopic(Program& p, int k, int pos) {
  const IdeaRecord& h = p.store.HeaderBuffer;
  const int n = p.content.MenuItemCount - 3;
  if (pos < 1 || pos > n) return MessageBox(p, "Bar not on a Topic");
  if (n == 1) return MessageBox(p, "Must leave one topic");
  if (Area(p).States[Area(p).DisplayOrder[pos]] < TopicComplete)
    return MessageBox(p, " Must be complete to          move to new area");
  int last = kAreaCount;
  for (int a = 1; a <= kAreaCount; ++a)
    if (h.States[a] <= EnteringTopics) {
      last = a - 1;
      break;
    }
  if (last <= 1) return MessageBox(p, "Nowhere to move topic");

  Console& con = p.con;
  auto& pal = p.screen.pal;
  const ScreenSnapshot saved(con, SnapshotEnd::Restore);
  FillRows(con, 3, 3, kWhiteOnBlack);
  PutText(con, 1, 3, " Move ", MakeAttr(kWhite | pal.PalBlink, pal.PalRed));
  PutText(con, 7, 3, "\"" + TrimRight(p.content.areaMenuItems[static_cast<size_t>(pos - 1)]) + "\" to another Area",
          kWhiteOnBlack);
  // The menu's frame stands on row 4, below the two lines that explain it.
  FillRect(con, 49, 2, 77, last + 6, kWhiteOnBlack);
  PutText(con, 49, 2, "  Choose the New Area", kWhiteOnBlack);
  PutText(con, 49, 3, "  ( * = old area )", kWhiteOnBlack);
  std::vector<std::string> items;
  for (int a = 1; a <= last; ++a) items.push_back(PadTo(h.Names[a].str() + (a == k ? "*" : ""), 27));
  items.push_back(PadTo("  Cancel                 ", 27));
  const int count = static_cast<int>(items.size());
  int choice = 1;
  int target = 0;
  while (target == 0) {
    BarMenu(p, {.column = 50, .row = 5, .modes = {.FramedMenu = true}}, count, items, choice);
    if (choice < 1 || choice >= count || p.g.UnwindToMainMenu) break;
    if (choice == k)
      MessageBox(p, "Already in this area");
    else if (h.Counts[choice] >= 8)
      MessageBox(p, "This Area list is full");
    else
      target = choice;
  }
  if (target == 0) return;
  ShowWait(p);
  IdeaRecords records;
  int kept = 0;
  bool reshaped = false;
  if (LoadIdea(p, records) != io::kOk) {
    MessageBox(p, "could not access file");
  } else {
    kept = KeepIdeaCopy(p, "move topic");
    MoveTopicRecords(records, k, pos, target);
    reshaped = Reshape(p, k, records);
  }
  saved.Restore();
  if (reshaped) TellKeptCopy(p, kept);
}

}  // namespace q
