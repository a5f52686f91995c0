// "Go to Topic": a jump to the topic of the name typed, or to one picked from every topic.
#include "lists/go_to_topic.h"

#include <string>
#include <utility>
#include <vector>

#include "lists/list_kit.h"
#include "program.h"
#include "screen/pager.h"
#include "screen/screen_kit.h"
#include "store/record_ops.h"

namespace q {

namespace {

constexpr int kListTop = 3, kListLines = 20;
constexpr uint8_t kBar = kBlackOnLightGray;

// A topic's name with the place to jump to; place.choice holds the area's number, which PickTopic
// uses to look up the label.
struct TopicPlace {
  std::string name;
  JumpPlace place;
};

// Every topic of the areas whose topics are fixed, up to the working area; false after a message.
bool CollectTopics(Program& p, std::vector<TopicPlace>& out) {
  WalkOptions options;
  options.lastArea = p.g.WorkingArea;
  options.readTopics = false;
  const WalkResult r = WalkTopics(p, options, [&](const TopicVisit& v) {
    out.push_back({v.areaRecord.Names[v.recordIndex].str(),
                   JumpPlace{static_cast<uint8_t>(v.area), static_cast<uint8_t>(v.position), Section::None}});
    return true;
  });
  if (r == WalkResult::FlushFailed) MessageBox(p, "couldn't access file");
  if (r == WalkResult::OpenFailed || r == WalkResult::ReadFailed) MessageBox(p, "Couldn't access file");
  return r == WalkResult::Done;
}

// The topics a page at a time under a bar that Up and Down move; Enter jumps to the one under it.
void PickTopic(Program& p, const std::vector<TopicPlace>& topics) {
  if (topics.empty()) {
    MessageBox(p, "no matches");
    return;
  }
  const Palette& pal = p.screen.pal;
  FillRows(p.con, 1, kRows, kWhiteOnBlack);
  PutRow(p.con, 1, 1, "Topics:  (Up  Down  PgeUp  PgeDn   Enter=Go to Topic   Escape)", MakeAttr(kWhite, pal.PalBlue));
  LinesOf source(static_cast<int64_t>(topics.size()));
  // Counts from 1 like the pager's lines. Both functions below share it by reference, so it has to
  // outlive Run().
  int64_t chosen = 1;
  PagerSetup s;
  s.source = &source;
  s.firstRow = kListTop;
  s.pageLines = kListLines;
  s.clearFirst = kListTop;
  s.clearLast = kRows;
  s.clearAttr = kWhiteOnBlack;
  s.drawLine = [&](Pager& pg, int row, int64_t n, const std::string&) {
    // When the pager turns the page by itself, the bar is left behind. The first line drawn then
    // pulls it to the top: with the bar on 5 and the page now at 21, it moves to 21.
    if (chosen < pg.Top() || chosen >= pg.Top() + kListLines) chosen = pg.Top();
    const TopicPlace& t = topics[static_cast<size_t>(n - 1)];
    const std::string area = Trim(p.store.AreaLabel[t.place.choice]);
    PutRow(p.con, 1, row, "  " + PadTo(area, 20) + t.name, n == chosen ? kBar : kWhiteOnBlack);
  };
  s.keys = [&](Pager& pg, const KeyPress& k) {
    // The list is not empty here and chosen stays within it, so the index holds. The jump is only
    // noted; Close ends the pager.
    if (!k.ext && k.code == key::Enter) {
      RequestJump(p, topics[static_cast<size_t>(chosen - 1)].place);
      return PagerStep::Close;
    }
    if (k.ext && (k.code == key::Up || k.code == key::Down)) {
      const int64_t last = static_cast<int64_t>(topics.size());
      // The bar wraps around: of 45 topics, Up on the first goes to 45 and Down on 45 goes to 1.
      chosen = k.code == key::Up ? (chosen == 1 ? last : chosen - 1) : (chosen == last ? 1 : chosen + 1);
      // The pager has to follow before the redraw, or drawLine would pull a bar that left the page
      // back to its top.
      pg.GoTo(chosen);
      return PagerStep::Redraw;
    }
    return PagerStep::NotMine;
  };
  Pager(p, std::move(s)).Run();
}

}  // namespace

void GoToTopic(Program& p) {
  ClearListRows(p);
  PutText(p.con, 30, 5, "Topic to move to:", kWhiteOnBlack);
  PutText(p.con, 30, 9, "(Enter alone lists every topic)", kWhiteOnBlack);
  std::string name;
  const LineResult entered = EntryField(p, 30, 7, 40, name);
  if (entered.stop) return;
  NormalizeText(name);
  std::vector<TopicPlace> topics;
  if (name.empty()) {
    if (entered.exit == LineExit::Finish && CollectTopics(p, topics)) PickTopic(p, topics);
    return;
  }
  if (!CollectTopics(p, topics)) return;
  for (const TopicPlace& t : topics) {
    std::string key = t.name;
    NormalizeText(key);
    if (key == name) {
      RequestJump(p, t.place);
      return;
    }
  }
  MessageBox(p, "no matches");
}

}  // namespace q
