// Highlight words: the idea's list of words coloured by length wherever its texts are shown.
#include "edit/highlight.h"

#include <algorithm>
#include <string>
#include <vector>

#include "edit/line_editor.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

constexpr size_t kWordMax = 15;
constexpr uint8_t kMonoAttr = MakeAttr(kLightBlue, kBlack);

// The used words, lower-cased; empty when nothing is to be marked.
std::vector<std::string> WordsToMark(const Program& p) {
  std::vector<std::string> words;
  if (p.g.NoHighlight) return words;
  for (const std::string& w : UsedHighlightWords(p.store.HeaderBuffer)) words.push_back(LowerCaseText(w));
  return words;
}

// The scratchpad covers the upper half of the screen, so only its rows are marked meanwhile.
int LastMarkedRow(const Program& p) { return p.g.InScratchpad ? 11 : kRows; }

// The length picks the colour: 4 or 5 letters give light magenta, 6 or 7 yellow, 8 and up light
// green. Grayscale is tested first and gives one colour whatever the length.
uint8_t WordColour(const Program& p, size_t length) {
  const Palette& pal = p.screen.pal;
  if (p.g.GrayscaleOn) return pal.PalLightGray;
  if (length >= 8) return pal.PalLightGreen;
  if (length >= 6) return pal.PalYellow;
  if (length >= 4) return pal.PalLightMagenta;
  return pal.PalLightRed;
}

// Marks the first occurrence of each word in the text shown on the row.
void MarkRow(Program& p, int row, const std::string& text, const std::vector<std::string>& words) {
  std::string lower = LowerCaseText(text);
  // A palette whose yellow equals white is taken as monochrome; kMonoAttr then replaces text
  // colour and background alike.
  bool mono = p.screen.pal.PalYellow == kWhite;
  // Column 1 stands for the whole row: its background is kept under the marked words.
  uint8_t back = p.con.Get(1, row).attr & 0xF0;
  for (const std::string& w : words) {
    // Parts of longer words match too, so "art" is marked inside "start". Where two words overlap,
    // the later one in the list wins.
    size_t at = lower.find(w);
    if (at == std::string::npos) continue;
    uint8_t attr = mono ? kMonoAttr : static_cast<uint8_t>(back | WordColour(p, w.size()));
    for (size_t k = 0; k < w.size() && at + k < static_cast<size_t>(kCols); ++k)
      p.con.PutAttr(static_cast<int>(at + k) + 1, row, attr);
  }
}

void MarkFrom(Program& p, int firstRow, const std::string* lines, int count) {
  std::vector<std::string> words = WordsToMark(p);
  if (words.empty()) return;
  // Outside the scratchpad, firstRow 20 with count 10 gives min(25, 29) = 25, so lines[0] to
  // lines[5] are marked. A firstRow below 1 skips the lines that would lie above the screen.
  int last = std::min(LastMarkedRow(p), firstRow + count - 1);
  for (int row = std::max(firstRow, 1); row <= last; ++row) MarkRow(p, row, lines[row - firstRow], words);
}

const std::vector<std::string> kMenuItems = {" Add Word    ", " Delete Word ", " Clear All   ", " Grayscale   ",
                                             " Exit        "};

void ClearMenuArea(Program& p) {
  p.con.Window(30, 13, 70, kRows);
  p.con.TextColor(kWhite);
  p.con.TextBackground(kBlack);
  p.con.ClrScr();
  p.con.FullWindow();
}

// Asks for a word in a boxed field under the prompt; false when the entry is empty.
bool AskWord(Program& p, const char* prompt, std::string word, std::string& out) {
  ClearMenuArea(p);
  p.con.WriteAt(35, 20, prompt);
  p.con.GotoXY(35, 21);
  p.con.TextBackground(p.screen.pal.PalBlue);
  p.con.Write(std::string(17, ' '));
  p.con.GotoXY(35, 21);
  SetCursor(p, true);
  const bool stop = LineEditor(p, word, static_cast<int>(kWordMax), true).stop;
  SetCursor(p, false);
  if (stop) Stop(p);
  NormalizeText(word);
  out = word.substr(0, kWordMax);
  return !out.empty();
}

void AddWord(Program& p) {
  auto& words = p.store.HeaderBuffer.HighlightWords;
  if (!words[kHighlightWordSlots].empty()) return MessageBox(p, "Too many words");
  std::string word;
  {
    const ScopedFlag kept(p.edit.signalKeepsEntry);
    if (!AskWord(p, "Enter word to add ", "", word)) return;
  }
  int slot = 1;
  while (slot < kHighlightWordSlots && !words[slot].empty()) ++slot;
  words[slot].set(word);
  SaveNow(p, {.header = true});
}

void DeleteWord(Program& p) {
  auto& words = p.store.HeaderBuffer.HighlightWords;
  std::string word;
  if (!AskWord(p, "Enter word to DELETE", words[kHighlightWordSlots].str(), word)) return;
  int found = 0;
  for (int i = 1; i <= kHighlightWordSlots && !found; ++i) {
    std::string stored = words[i].str();
    NormalizeText(stored);
    if (!stored.empty() && stored == word) found = i;
  }
  if (!found) return MessageBox(p, "word not in list");
  for (int i = found; i < kHighlightWordSlots; ++i) words[i] = words[i + 1];
  words[kHighlightWordSlots].clear();
  SaveNow(p, {.header = true});
}

}  // namespace

void MarkHighlightWords(Program& p, int firstRow, const TextLines& lines, int lineCount) {
  MarkFrom(p, firstRow, lines.begin(), std::clamp(lineCount, 0, lines.size()));
}

void MarkHighlightRows(Program& p, int firstRow, const std::string* lines, int count) {
  if (lines && count > 0) MarkFrom(p, firstRow, lines, count);
}

void HighlightWordsMenu(Program& p) {
  ConsoleState saved = SaveConsoleState(p.con);
  ClearMenuArea(p);
  p.con.WriteAt(50, 19, p.g.GrayscaleOn ? "currently  ON" : "currently  OFF");
  p.con.WriteAt(32, 14, "Highlight Colors");
  int choice = 1;
  BarMenu(p, {.colour = kYellow, .column = 35, .row = 16, .modes = {.FramedMenu = true}},
          static_cast<int>(kMenuItems.size()), kMenuItems, choice);
  IdeaRecord& h = p.store.HeaderBuffer;
  switch (choice) {
    case 1: AddWord(p); break;
    case 2: DeleteWord(p); break;
    case 3:
      if (AskYesNo(p, "Are you sure?", kLowBoxTop))
        for (int i = 1; i <= kHighlightWordSlots; ++i) h.HighlightWords[i].clear();
      SaveNow(p, {.header = true});
      break;
    case 4:
      p.g.GrayscaleOn = !p.g.GrayscaleOn;
      h.FileFlags[8] = p.g.GrayscaleOn ? 1 : 0;
      SaveNow(p, {.header = true});
      break;
    default: break;  // Exit or Escape
  }
  RestoreConsoleState(p.con, saved);
}

}  // namespace q
