// The one object that holds the whole program's state, grouped by owner, on its platform services.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/content_state.h"
#include "edit/edit_state.h"
#include "lists/lists_state.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/process.h"
#include "report/report_state.h"
#include "screen/screen_state.h"
#include "shell/shell_state.h"
#include "store/idea_place.h"
#include "store/store_state.h"
#include "viewers/viewers_state.h"

namespace q {

struct Program;

// Thrown by Stop; unwinds to main (or the test harness), where the exit procedure runs once.
struct ProgramStop {};

// The main menu's choices beyond the six areas, as CurrentArea and a jump's choice hold them.
enum MainChoice : int {
  kOverviews = 7,
  kMainParagraph = 8,
  kMakeReport = 9,
  kTextFile = 10,  // the idea's own text file
  kEscapeMain = 50,  // Escape in the main menu
};

// How the main loop enters the next area menu or overview.
enum class EntryMode : uint8_t {
  NothingChosen = 0,
  Block = 1,            // the block itself was chosen
  StraightToTopic = 2,  // straight to position CurrentTopic: a topic line in the main menu, or a jump
};

// The program-wide flags and main-loop state that every layer reads.
struct ProgramWide {
  // key reader and unwinding
  bool UnwindToMainMenu = false;
  bool AltWEnabled = false;
  bool AltPEnabled = true;
  bool PromptsOn = true;
  bool PromptsStateShown = false;
  bool DemoRunning = false;
  // An entry was taken as Enter on a stop from outside: the next key read saves and stops.
  bool stopAfterEntry = false;
  // main loop
  bool FirstPass = true;
  int CurrentArea = 1;   // 1..6 an area, or a MainChoice
  int CurrentTopic = 0;  // bar position inside a block, or the topic position of a jump
  int WorkingArea = 1;   // first area not complete, 7 when all are
  q::EntryMode EntryMode = q::EntryMode::NothingChosen;  // q:: as the field bears its type's name
  bool JumpInProgress = false;
  Section OpenSection = Section::None;
  int MainMenuBlock = 1;
  int MainMenuBar = 1;
  bool JumpPending = false;
  JumpPlace JumpTarget;
  bool arrivedByJump = false;  // this pass of the inner loop carries out a requested jump
  std::string PartingLine;
  std::string StartDirectory;
  // highlighting, scratchpad
  bool NoHighlight = false;
  bool GrayscaleOn = false;
  bool InScratchpad = false;
  // this run's private folder for the report and clipboard files
  std::string tempDir;
  std::string ClipboardFile;
  // set by a stop after a fatal message: the run ends with exit status 1
  bool stoppedOnFailure = false;
};

// Calls from a lower layer up to a higher one, installed by the shell at start-up.
struct Hooks {
  std::function<void(Program&)> SaveChanges;   // bar menu's Alt-X
  std::function<void(Program&)> ListMenu;      // Alt-L
  std::function<void(Program&)> Help;          // Alt-H
  std::function<void(Program&)> Scratchpad;    // Alt-S
  std::function<void(Program&)> ShowReminder;  // topic menus, before the first key
  std::function<void(Program&)> TopicFiles;    // the topic menu's File: the current topic's text file
  std::function<void(Program&)> EndDemo;       // the demo's end in the key reader: its idea goes
  std::function<void(Program&, bool& stop)> PrintScreenLines;  // Alt-P
};

struct Program {
  Program(Console& c, KeySource& k, Clock& cl, Random& r, FileSystem& f, Printer& pr, ProcessInfo& pi)
      : con(c), keys(k), clock(cl), rng(r), fs(f), printer(pr), proc(pi) {}
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Console& con;
  KeySource& keys;
  Clock& clock;
  Random& rng;
  FileSystem& fs;
  Printer& printer;
  ProcessInfo& proc;

  ProgramWide g;
  Hooks hooks;
  ScreenState screen;
  StoreState store;
  EditState edit;
  ContentState content;
  ReportState report;
  ListsState lists;
  ViewersState viewers;
  ShellState shell;
};

// Stops the program: never returns.
[[noreturn]] inline void Stop(Program&) { throw ProgramStop{}; }
// Stops the program after a fatal message, so that the run's exit status says it failed.
[[noreturn]] inline void StopOnFailure(Program& p) {
  p.g.stoppedOnFailure = true;
  Stop(p);
}

}  // namespace q
