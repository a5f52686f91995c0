#include "shell/run.h"

#include <new>
#include <string>

#include "content/reminders.h"
#include "edit/clipboard.h"
#include "edit/scratchpad.h"
#include "lists/list_menu.h"
#include "platform/cp437.h"
#include "program.h"
#include "report/printing.h"
#include "screen/screen_kit.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/options.h"
#include "store/area_names.h"
#include "store/data_file.h"
#include "store/idea_store.h"
#include "viewers/help_viewer.h"
#include "viewers/text_files.h"

namespace q {

namespace {

[[noreturn]] void OutOfMemory(Program& p) {
  p.con.FullWindow();
  p.con.ClrScr();
  p.con.Write("Not enough memory to continue");
  StopOnFailure(p);
}

void SetUp(Program& p, const CommandLine& cl) {
  auto& g = p.g;
  g.AltPEnabled = true;
  g.PromptsOn = true;
  g.PartingLine.clear();
  g.NoHighlight = cl.noHighlight;
  g.JumpPending = false;
  p.fs.GetCwd(g.StartDirectory);
  p.rng.Seed(static_cast<uint64_t>(p.clock.NowMs()) * 1000003u + static_cast<uint64_t>(p.clock.Seconds()));
  g.MainMenuBlock = 1;
  g.MainMenuBar = 1;
  g.UnwindToMainMenu = g.AltWEnabled = g.DemoRunning = g.JumpInProgress = false;
  g.InScratchpad = g.GrayscaleOn = false;
  g.OpenSection = Section::None;
  // The demo replays keys typed under the program's own ways; the settings file's are not its.
  const Settings own;
  const Settings& settings = cl.demo ? own : p.proc.settings;
  p.edit.InsertMode = settings.insert;
  p.edit.backspaceDeletes = settings.backspaceDeletes;
  p.edit.CompletionOffSwitch = true;
  p.screen.req = MenuRequests{};
  p.shell.startAttr = p.con.TextAttr();
  p.shell.exitInstalled = true;
  // The report and clipboard files keep their names in a folder of this run's own,
  // so that two runs never share them.
  g.tempDir.clear();
  p.report.ReportFile.clear();
  g.ClipboardFile.clear();
  if (p.fs.MakePrivateDir(g.tempDir) == io::kOk) {
    p.report.ReportFile = g.tempDir + "/12345.iii";
    g.ClipboardFile = g.tempDir + "/54321.iii";
    CreateClipboard(p);
  }
  p.store.HeaderDirty = p.store.AreaDirty = p.store.TopicDirty = false;
  FillPalette(p, p.con.Mono());
  if (!p.con.Mono()) ReadMenuColours(p);
  SetCursor(p, false);
  InitAreaWording(p);
}

// Says which named data file was refused; the shipped one serves this run.
void ShowDataFileProblem(Program& p) {
  const std::string text = Utf8ToCp437(p.proc.dataFileProblem);
  // The box holds three rows of 29 characters; a long path keeps its end, where its name is.
  constexpr size_t kRoom = 87;
  MessageBox(p, text.size() <= kRoom ? text : "..." + text.substr(text.size() - (kRoom - 3)));
}

// Names what the settings file could not give; the rest of it serves this run.
void ShowSettingsProblem(Program& p) {
  const SettingsProblem& m = p.proc.settings.problem;
  MessageBox(p, FitMessage(Utf8ToCp437(m.before), Utf8ToCp437(m.name), Utf8ToCp437(m.after)));
}

}  // namespace

void InstallHooks(Program& p) {
  p.hooks.SaveChanges = [](Program& q) { SaveChanges(q); };
  p.hooks.Scratchpad = [](Program& q) { Scratchpad(q); };
  p.hooks.Help = [](Program& q) { HelpMenu(q); };
  p.hooks.ListMenu = [](Program& q) { ListMenu(q); };
  p.hooks.ShowReminder = [](Program& q) { ShowReminder(q); };
  p.hooks.PrintScreenLines = [](Program& q, bool& stop) { PrintScreenLines(q, stop); };
  p.hooks.TopicFiles = [](Program& q) { FilesMenu(q, FileScope::Topic); };
}

void RunProgram(Program& p) {
  if (p.proc.systemMajorVersion < 3) {
    p.shell.earlyMessage = "Must be Dos Version 3.0 or higher";
    p.con.Write(p.shell.earlyMessage);
    StopOnFailure(p);
  }
  p.g.FirstPass = true;
  p.g.PromptsStateShown = false;
  const CommandLine cl = ReadCommandLine(p.proc.args);
  try {
    SetUp(p, cl);
    if (p.proc.settings.problem.any()) ShowSettingsProblem(p);
    if (!p.proc.dataFileProblem.empty()) {
      ShowDataFileProblem(p);
      // Moving the address list in or out of a file that is not a data file would harm it.
      if (!cl.transfer.empty()) StopOnFailure(p);
    }
    if (!cl.transfer.empty()) {
      TransferAddressBlock(p, cl.transfer);
      Stop(p);
    }
    p.shell.FileArgument = cl.fileArgument;
    p.shell.argumentCount = cl.count;
    for (;;) OuterLoopPass(p);
  } catch (const std::bad_alloc&) {
    OutOfMemory(p);
  }
}

int ExitStatus(const Program& p, int stopSignal) {
  if (p.g.stoppedOnFailure) return 1;
  return stopSignal ? 128 + stopSignal : 0;
}

void ExitProcedure(Program& p) {
  auto& g = p.g;
  if (!p.shell.exitInstalled || p.shell.exitDone) return;
  p.shell.exitDone = true;
  if (!p.report.ReportFile.empty()) p.fs.Erase(p.report.ReportFile);
  // A demo stopped from outside (a signal, a lost terminal) leaves no demo idea behind either.
  CloseIdeaFiles(p, g.DemoRunning && p.screen.demoFile);
  if (!g.ClipboardFile.empty()) p.fs.Erase(g.ClipboardFile);
  if (!g.tempDir.empty()) p.fs.RemoveDir(g.tempDir);

  const uint8_t parting = MakeAttr(p.screen.pal.PalLightGreen, kBlack);
  p.con.FullWindow();
  FillRows(p.con, 1, kRows, p.shell.startAttr);
  FillRows(p.con, 1, 2, parting);
  SetCursor(p, true);
  // The parting and closing lines run on with the cursor, which the terminal keeps after the run.
  p.con.GotoXY(1, 1);
  p.con.SetTextAttr(parting);
  p.con.Write(g.PartingLine);
  p.con.WriteLn();
  p.con.WriteLn();
  p.con.SetTextAttr(p.shell.startAttr);
  p.con.Write(ClosingLine());
  p.con.Flush();
}

}  // namespace q
