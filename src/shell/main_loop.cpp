#include "shell/main_loop.h"

#include "content/area_menu.h"
#include "content/overviews.h"
#include "edit/page_editor.h"
#include "program.h"
#include "report/make_report.h"
#include "screen/layout.h"
#include "screen/screen_kit.h"
#include "shell/main_menu.h"
#include "shell/start_idea.h"
#include "store/area_names.h"
#include "store/data_file.h"
#include "store/idea_store.h"
#include "viewers/text_files.h"

namespace q {

namespace {


// Takes over a jump requested before or inside the main menu.
void TakeJump(Program& p) {
  auto& g = p.g;
  const JumpPlace t = g.JumpTarget;
  const bool area = t.choice >= 1 && t.choice <= kAreaCount;
  g.EntryMode = EntryMode::Block;
  g.JumpInProgress = true;
  g.arrivedByJump = true;
  g.CurrentArea = t.choice;
  g.MainMenuBar = area ? t.topic + 1 : 1;
  g.MainMenuBlock = t.choice;
  g.CurrentTopic = t.topic;
  g.OpenSection = t.section;
  if ((area && t.topic > 0) || t.choice == kOverviews) g.EntryMode = EntryMode::StraightToTopic;
  g.UnwindToMainMenu = false;
  g.JumpPending = false;
}

void ShowTextFileScreen(Program& p) {
  const auto& pal = p.screen.pal;
  const uint8_t attr = MakeAttr(pal.PalYellow, pal.PalBlue);
  p.con.FullWindow();
  FillRows(p.con, 1, 14, attr);
  PutText(p.con, 1, 1, "Quorsel Complete", attr);
  PutText(p.con, 30, 3, "Text File (or Escape)", attr);
}

// Carries out the choice; the tests follow one another so that a jump left by the report
// viewer is carried out in the same pass. False when the main menu was left with Escape.
bool CarryOut(Program& p) {
  auto& g = p.g;
  if (g.CurrentArea == kMakeReport) {
    g.OpenSection = Section::None;
    if (g.WorkingArea == 1) {
      MessageBox(p, "Area One Must be Checked");
    } else {
      {
        // Plain report lines are white on black while the report runs.
        auto& pal = p.screen.pal;
        const ScopedValue<uint8_t> back(pal.PalPromptBack, pal.PalBlack), text(pal.PalPromptText, kWhite);
        MakeReport(p, g.WorkingArea);
      }
      // A jump chosen in the report opens its place in this same pass.
      if (g.JumpPending) {
        TakeJump(p);
        g.JumpInProgress = g.EntryMode == EntryMode::StraightToTopic;
      }
    }
  }
  if (g.CurrentArea == kTextFile) {
    ShowTextFileScreen(p);
    FilesMenu(p, FileScope::Idea);
  }
  if (g.CurrentArea == kMainParagraph) ShowMainParagraph(p);
  if (g.CurrentArea == kOverviews) {
    ShowOverviews(p, g.WorkingArea, g.EntryMode);
    g.CurrentArea = kOverviews;
  } else if (g.CurrentArea == kEscapeMain) {
    return false;
  } else if (g.CurrentArea >= 1 && g.CurrentArea <= kAreaCount) {
    if (g.CurrentArea > g.WorkingArea)
      MessageBox(p, "Finish working area first");
    else
      RunAreaMenu(p, g.EntryMode, g.WorkingArea);
  }
  return true;
}

}  // namespace

bool MainParagraphScreen(Program& p) {
  auto& g = p.g;
  const auto& pal = p.screen.pal;
  auto& h = p.store.HeaderBuffer;
  g.UnwindToMainMenu = false;
  g.AltWEnabled = false;
  p.con.FullWindow();
  FillRows(p.con, 1, kRows, MakeAttr(kWhite, pal.PalBlue));
  PutText(p.con, 58, 4, " Escape=Exit ", kWhiteOnBlack);
  FillRows(p.con, kParagraphTop, kParagraphBottom, kWhiteOnBlack);
  const std::string_view heading = "Write a paragraph about ";
  PutText(p.con, 1, kParagraphHeadingRow, heading, MakeAttr(kWhite, pal.PalBlack));
  const uint8_t nameAttr = MakeAttr(pal.PalLightGreen, pal.PalBlack);
  PutText(p.con, static_cast<int>(heading.size()) + 1, kParagraphHeadingRow, h.Names[0].str() + ":   ", nameAttr);
  const uint8_t promptAttr = MakeAttr(kWhite, pal.PalBlack);
  if (g.PromptsOn) PutText(p.con, kCompletePromptCol, kCompletePromptRow, " F5=This section Completed", promptAttr);
  auto& lines = p.edit.EditorLines;
  LoadLines(h.Paragraph, lines);
  // The editor writes in the attribute it finds: the last one the heading was drawn in.
  p.con.SetTextAttr(g.PromptsOn ? promptAttr : nameAttr);
  p.con.GotoXY(1, kParagraphTop);
  const auto [stop, changed, completed] = PageEditor(p, 12, lines, 255, kWhite, kBlack);
  StoreLines(lines, h.Paragraph);
  if (completed) h.States[0] = MainParagraphComplete;
  SaveNow(p, {.header = changed || completed});
  if (stop) Stop(p);
  return completed;
}

void InnerLoop(Program& p) {
  auto& g = p.g;
  g.CurrentArea = 1;
  g.JumpInProgress = false;
  for (;;) {
    g.WorkingArea = FirstIncompleteArea(p.store.HeaderBuffer);
    g.EntryMode = EntryMode::NothingChosen;
    g.AltWEnabled = false;
    g.UnwindToMainMenu = false;
    g.arrivedByJump = false;
    if (!g.JumpPending) {
      MainMenu(p);
      if (!g.JumpPending) g.OpenSection = Section::None;
    }
    if (g.JumpPending) TakeJump(p);
    g.AltWEnabled = true;
    g.JumpInProgress = g.EntryMode == EntryMode::StraightToTopic;
    if (!CarryOut(p)) return;
  }
}

void OuterLoopPass(Program& p) {
  auto& g = p.g;
  g.UnwindToMainMenu = false;
  g.AltWEnabled = false;
  // A demo, once started, stays on through every later pass.
  g.DemoRunning = p.shell.argumentCount > 0 && LowerCaseText(p.shell.FileArgument) == "demo";
  if (g.FirstPass && (p.shell.argumentCount == 0 || g.DemoRunning)) {
    if (g.DemoRunning && !OpenDemoScript(p)) {
      g.DemoRunning = false;
      FailAndStop(p, "Could not access demo");
    }
    // The script's last byte or a real key ends the demo: its idea goes at once.
    if (g.DemoRunning) p.hooks.EndDemo = [](Program& q) { CloseIdeaFiles(q, true); };
    StartNewIdea(p);
  } else {
    OpenIdea(p);
  }
  ApplyAreaNames(p);
  p.edit.CompletionOffSwitch = false;
  g.FirstPass = false;
  if (p.store.HeaderBuffer.States[0] < MainParagraphComplete && !MainParagraphScreen(p)) return;
  InnerLoop(p);
}

}  // namespace q
