// "Matches on Text": the idea's topics whose names occur in the text, with a jump to one of them.
#include "edit/text_match.h"

#include <algorithm>
#include <string>
#include <vector>

#include "program.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"
#include "store/record_ops.h"

namespace q {

namespace {

constexpr int kMaxMatches = 20;
constexpr size_t kKeyLength = 5;

struct Found {
  std::string name;  // as stored, for the list
  std::string key;   // normalized, for telling topics of the same name apart
  int area, position;
};

// Reads the visited areas' topic names through a second handle; false after a message.
bool CollectMatches(Program& p, int lineCount, const TextLines& lines, std::vector<Found>& found) {
  WalkOptions visited;
  visited.lastArea = FirstIncompleteArea(p.store.HeaderBuffer);
  visited.readTopics = false;
  const WalkResult r = WalkTopics(p, visited, [&](const TopicVisit& v) {
    std::string name = v.areaRecord.Names[v.recordIndex].str();
    if (NameOccursInText(name, lines, lineCount)) {
      std::string key = name;
      NormalizeText(key);
      bool known = std::any_of(found.begin(), found.end(), [&](const Found& x) { return x.key == key; });
      if (!known) found.push_back({name, key, v.area, v.position});
    }
    return static_cast<int>(found.size()) < kMaxMatches;
  });
  if (r == WalkResult::FlushFailed) {
    MessageBox(p, "couldn't access file");
    return false;
  }
  if (r == WalkResult::OpenFailed || r == WalkResult::ReadFailed) {
    MessageBox(p, "Couldn't access file");
    return false;
  }
  return true;
}

}  // namespace

bool NameOccursInText(const std::string& topicName, const TextLines& lines, int lineCount) {
  std::string key = topicName;
  NormalizeText(key);
  key = LowerCaseText(key.substr(0, kKeyLength));
  if (key.empty()) return false;
  lineCount = std::clamp(lineCount, 1, lines.size());
  // Each line is searched joined to the next, so a name broken across two lines is found; the last
  // line, having no next, is searched alone with the same key.
  for (int i = 1; i < lineCount; ++i)
    if ((LowerCaseText(lines[i]) + " " + LowerCaseText(lines[i + 1])).find(key) != std::string::npos) return true;
  return LowerCaseText(lines[lineCount]).find(key) != std::string::npos;
}

void MatchText(Program& p, int lineCount, const TextLines& lines) {
  std::vector<Found> found;
  if (!CollectMatches(p, lineCount, lines, found)) return;
  if (found.empty()) {
    MessageBox(p, "no matches");
    return;
  }
  std::vector<std::string> items;
  for (const Found& x : found) items.push_back(x.name);
  items.push_back("exit");
  for (std::string& item : items)
    if (item.size() <= 25) item = PadTo(item, 26);
  int n = static_cast<int>(items.size());

  p.con.Window(25, n < 9 ? 13 : 1, 70, kRows);
  p.con.TextColor(kWhite);
  p.con.TextBackground(kBlack);
  p.con.ClrScr();
  p.con.FullWindow();
  p.con.GotoXY(26, 22 - n);
  p.con.TextBackground(p.screen.pal.AreaMenuColor);
  p.con.Write("    Matches on Text  (select or escape)    ");

  int choice = 1;
  BarMenu(p, {.column = 30, .row = 24 - n, .modes = {.FramedMenu = true}}, n, items, choice);
  if (choice < 1 || choice >= n) return;  // "exit" or Escape

  const Found& chosen = found[static_cast<size_t>(choice - 1)];
  p.g.JumpTarget = JumpPlace{static_cast<uint8_t>(chosen.area), static_cast<uint8_t>(chosen.position), Section::None};
  p.g.JumpPending = true;
  p.g.UnwindToMainMenu = true;
}

}  // namespace q
