#include "shell/start_idea.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "content/kept_copy.h"
#include "edit/line_editor.h"
#include "platform/cp437.h"
#include "platform/rewrite.h"
#include "program.h"
#include "screen/layout.h"
#include "screen/screen_kit.h"
#include "shell/options.h"
#include "store/area_names.h"
#include "store/history.h"
#include "store/idea_store.h"
#include "store/record_ops.h"

namespace q {

namespace {

constexpr size_t kFileShown = 55;  // columns 21..75, inside the frame

void WritePromptsLine(Program& p, std::string_view onText) {
  const std::string_view keys = "Shift-Tab= prompts off/on ";
  PutText(p.con, 44, 5, keys, kWhiteOnBlack);
  const std::string state = "(now " + std::string(p.g.PromptsOn ? onText : kPromptsOffText);
  PutText(p.con, 44 + static_cast<int>(keys.size()), 5, state, MakeAttr(p.screen.pal.PalLightGreen, kBlack));
}

constexpr int kHotKeyBoxLeft = 4, kHotKeyBoxTop = 6, kHotKeyBoxRight = 76, kHotKeyBoxBottom = 10;

void DrawHotKeyBox(Program& p) {
  const uint8_t red = MakeAttr(kWhite, p.screen.pal.PalRed);
  PutText(p.con, 53, 2, "Alt-X= Stop      (Anywhere)", red);
  PutText(p.con, 53, 3, "Alt-W= Main Menu (Anywhere)", red);
  PutText(p.con, 53, 4, "Alt-P=Print Page (Anywhere)", red);
  WritePromptsLine(p, "on)");
  DrawFrame(p, kWhite, kBlack, kHotKeyBoxLeft, kHotKeyBoxTop, kHotKeyBoxRight, kHotKeyBoxBottom);
}

// The title lines and the key reminders, in their new-idea or title-screen wording.
void DrawTitleAndHelp(Program& p, bool titleScreen) {
  const auto& pal = p.screen.pal;
  Console& con = p.con;
  PutText(con, 2, 11, "Quorsel ", kWhiteOnBlack);
  PutText(con, 10, 11, titleScreen ? " 4.2            " : " 4.3            ", MakeAttr(pal.PalYellow, kBlack));
  PutText(con, 1, 1, std::string("   Quorsel ") + kVersion + " ", MakeAttr(kWhite, pal.PalBlue));

  // A row's pieces follow one another from column 1.
  struct Piece {
    std::string_view text;
    uint8_t attr;
  };
  const auto row = [&con](int r, std::initializer_list<Piece> pieces) {
    int col = 1;
    for (const Piece& piece : pieces) {
      PutText(con, col, r, piece.text, piece.attr);
      col += static_cast<int>(piece.text.size());
    }
  };
  const uint8_t plain = kBlackOnLightGray;
  const uint8_t area = MakeAttr(kWhite, pal.AreaMenuColor);
  FillRows(con, 13, 23, plain);
  row(15, {{" When editing text, remember:", plain}});
  row(16, {{" AltU undo   AltC clear  AltN insert   AltY delete  Home=beginning of text", plain}});
  row(17, {{" End=end of text  ", plain}, {" AltB block commands", MakeAttr(kWhite, pal.PalRed)}});
  row(18, {{titleScreen ? " Alt-T Topics Changes" : " Alt-T  Topics Changes", MakeAttr(kWhite, pal.OtherMenuColor)},
           {" (in Area menus) ", plain},
           {"Alt-L  List", MakeAttr(kWhite, pal.PalBlue)},
           {" (Search, To Do, Addresses)", plain}});
  row(19, {{titleScreen ? " When working on Topics" : " When working on writing about Topics", plain},
           {" you can see your progress by selecting", plain}});
  row(20, {{" an AREA from the top MAIN MENU bars (in orange)", plain}});
  FillRows(con, 21, 22, area);
  row(21, {{" Each of 6 Areas can have topics of your choice", area}});
  row(22, {{" For each topic you enter Paragraphs, Questions, Answers, Notes, and Progress", area}});
  DrawFrame(p, kWhite, kBlack, 1, 13, 80, 24);
}

// One boxed entry on the new-idea screen at (col, row), with the prompts state shown while it runs.
std::string Entry(Program& p, const std::string& start, int maximum, int col, int row, bool fileName = false) {
  std::string text = start;
  PrepareEntry(p.con, col, row, p.screen.pal.PalYellow, p.screen.pal.PalBlack);
  bool stop = false;
  {
    const ScopedFlag shown(p.g.PromptsStateShown);
    const ScopedFlag completes(p.edit.fileNameEntry, fileName);
    stop = LineEditor(p, text, maximum, true).stop;
  }
  if (stop) text.clear();
  return text;
}

// The default labels mark an idea file. Every record is found from the header alone, so the
// header must also describe records that are there, in the shape saving relies on: the entered
// areas first, at most one of them still being set up and that one last, each with its topics.
// Anything else would have new records written over old ones.
bool LooksLikeAnIdea(File& f, const IdeaRecord& h) {
  int64_t size = 0;
  if (f.Size(size) != io::kOk) return false;
  return IdeaFileProblem(h, size / static_cast<int64_t>(kRecordSize),
                         [&f](int n, IdeaRecord& out) { return ReadRecord(f, n, out) == io::kOk; })
      .empty();
}

// Takes the opened file and its header as the run's idea, written back at once in today's form:
// the run's first save, before which an idea that was there is kept as it was.
void Adopt(Program& p, std::unique_ptr<File> f, const IdeaRecord& header, bool wasThere = true) {
  p.store.ideaFile = std::move(f);
  if (wasThere) KeepIdeaCopy(p, "first save", true);
  p.store.ideaFileChangeTold = false;
  p.store.HeaderBuffer = header;
  p.g.GrayscaleOn = header.FileFlags[8] != 0;
  SaveNow(p, {.header = true});
  TellKeptCopy(p, 0);
}

// The idea file's name as the user gave it between head and tail, its start cut so that the
// whole fits the message box.
std::string AboutFile(Program& p, const std::string& head, const std::string& tail) {
  return FitMessage(head, Utf8ToCp437(p.store.dataFileShown), tail);
}

// Two runs on one idea file would write their stale records over each other's: the first one
// to open it holds a lock while it runs, and a second one says so and opens nothing.
bool LockedElsewhere(Program& p, File& f) {
  if (f.Lock() != io::kLocked) return false;
  MessageBox(p, AboutFile(p, "", " is open in another Quorsel"));
  return true;
}

// With the lock held, before the file is read: a rewrite of the idea cut off by a crash kept the
// old idea in a copy beside it, which goes back in first (the user is told); what other cut-off
// rewrites left there is removed.
void RecoverIdeaFile(Program& p) {
  bool restored = false;
  if (RecoverRewrites(p.fs, p.store.DataFileName, restored) != io::kOk) FailAndStop(p, "Error reading file");
  if (restored) MessageBox(p, AboutFile(p, "Restored ", " after an interrupted save"));
}

// An empty file is what a run stopped right after creating its idea file leaves: no idea yet,
// so it is taken as none.
bool IsEmpty(File& f) {
  int64_t size = 0;
  return f.Size(size) == io::kOk && size == 0;
}

// The demo plays into a file of its own in the run's private folder, never into one already there.
std::string DemoIdeaFile(Program& p) {
  const std::string name = "96843.xxx";
  return p.g.tempDir.empty() ? name : p.g.tempDir + "/" + name;
}

}  // namespace

void StartNewIdea(Program& p) {
  for (;;) {
    SetIdeaFileName(p, "");
    p.con.FullWindow();
    FillRows(p.con, 1, kRows, kWhiteOnBlack);
    DrawHotKeyBox(p);
    FillRows(p.con, 11, kRows, kWhiteOnBlack);
    p.con.GotoXY(1, 1);  // where the first pass's key check shows the cursor
    if (p.g.FirstPass && p.keys.KeyPressed()) {
      uint8_t b = ReadKeyDirect(p);
      if (b == 0) b = ReadKeyDirect(p);
      if (b == key::AltX) Stop(p);
    }
    DrawTitleAndHelp(p, false);

    const uint8_t question = MakeAttr(kWhite, p.screen.pal.PalBlack);
    const std::string_view nameQuestion = "Name of the idea? ";
    PutText(p.con, 10, 7, nameQuestion, question);
    SetCursor(p, true);
    std::string name = Entry(p, "The Idea", 40, 10 + static_cast<int>(nameQuestion.size()), 7);
    std::string trimmed = name;
    NormalizeText(trimmed);
    if (trimmed.empty()) Stop(p);

    PutText(p.con, 10, 8, "File to save idea?", question);
    std::string fileName = Entry(p, "", 58, 10, 9, true);
    SetCursor(p, false);
    // File names are case-sensitive here: the name is used as typed, only trimmed.
    fileName = Trim(fileName);
    if (fileName.empty()) Stop(p);
    // Typed in code page 437; the system names files in UTF-8, as a command line does.
    fileName = ExpandHome(Cp437ToUtf8(fileName), p.proc.homeDir);
    SetIdeaFileName(p, p.g.DemoRunning ? DemoIdeaFile(p) : fileName);
    if (p.g.DemoRunning) p.store.dataFileShown = "96843.xxx";

    std::unique_ptr<File> f;
    int r = p.g.DemoRunning ? io::kFileNotFound : p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, f);
    const bool created = r != io::kOk;
    // Only a file that is not there is created: one that exists but cannot be opened must
    // never be truncated, and a link left dangling is not followed.
    if (created && (r != io::kFileNotFound || p.fs.Open(p.store.DataFileName, OpenMode::CreateNew, f) != io::kOk)) {
      MessageBox(p, "Error creating file");
      continue;
    }
    if (LockedElsewhere(p, *f)) continue;
    IdeaRecord header{};
    if (!created) {
      RecoverIdeaFile(p);
      if (f->Seek(0) != io::kOk) FailAndStop(p, "Error reading file");
      r = ReadRecord(*f, 1, header, true);
      if (r != io::kReadPastEnd || !IsEmpty(*f)) {
        if (r == io::kReadPastEnd) {
          MessageBox(p, "incorrect file format");
          continue;
        }
        if (r != io::kOk) FailAndStop(p, "Error reading file");
        if (!LooksLikeAnIdea(*f, header)) {
          MessageBox(p, "incorrect file format");
          continue;
        }
        Adopt(p, std::move(f), header);
        return;
      }
    }
    NewHeaderRecord(p, header, name.substr(0, 40));
    if (WriteRecord(*f, 1, header) != io::kOk) {
      // An empty file left behind is taken as no idea the next time; a partial header would not be.
      if (created) {
        f->Close();
        p.fs.Erase(p.store.DataFileName);
      } else {
        f->Truncate(0);
      }
      FailAndStop(p, "Error creating file");
    }
    Adopt(p, std::move(f), header, false);
    return;
  }
}

void OpenIdea(Program& p) {
  if (p.g.FirstPass) {
    const std::string name = p.shell.FileArgument;
    SetIdeaFileName(p, name);
    std::unique_ptr<File> f;
    int r = p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, f);
    if (r != io::kOk || LockedElsewhere(p, *f)) {
      if (r != io::kOk)
        MessageBox(p, r == io::kFileNotFound || r == io::kMemoryBlocksDestroyed ? "Could not find file" : "Error reading file");
      StartNewIdea(p);
      return;
    }
    RecoverIdeaFile(p);
    IdeaRecord header{};
    if (f->Seek(0) != io::kOk) FailAndStop(p, "Error reading file");
    r = ReadRecord(*f, 1, header, true);
    if (r == io::kReadPastEnd && IsEmpty(*f)) {
      // No idea in it yet: as if there were no file, the new-idea screen makes one.
      f.reset();
      MessageBox(p, "Could not find file");
      StartNewIdea(p);
      return;
    }
    if (r != io::kOk) FailAndStop(p, r == io::kReadPastEnd ? "incorrect file format" : "Error reading file");
    if (!LooksLikeAnIdea(*f, header)) FailAndStop(p, "incorrect file format");
    Adopt(p, std::move(f), header);
  }
  SetCursor(p, false);
  if (!p.g.FirstPass) {
    p.con.FullWindow();
    FillRows(p.con, 1, kRows, kWhiteOnBlack);
    DrawHotKeyBox(p);
  }
  ApplyAreaNames(p);
  if (p.g.FirstPass) return;

  const auto& pal = p.screen.pal;
  FillRows(p.con, 11, kRows, kWhiteOnBlack);
  DrawTitleAndHelp(p, true);
  const uint8_t label = MakeAttr(pal.PalLightCyan, pal.PalBlack), value = MakeAttr(kWhite, pal.PalBlack);
  PutText(p.con, 10, 7, "Idea: ", label);
  PutText(p.con, 16, 7, p.store.HeaderBuffer.Names[0].str(), value);
  PutText(p.con, 10, 8, "Disk File: ", label);
  // A long path keeps its end, where the file's own name is, inside the frame.
  const std::string file = Utf8ToCp437(p.store.dataFileShown);
  PutText(p.con, 21, 8, file.size() <= kFileShown ? file : "..." + file.substr(file.size() - (kFileShown - 3)), value);
  PutText(p.con, 45, 9, "   Enter  to  Continue   ", kBlackOnLightGray);
  for (;;) {
    const KeyPress k = ReadKeyPress(p);
    const bool extended = k.ext;
    const uint8_t b = k.code;
    if (b == key::Enter && !extended) return;
    // The box says "Enter to Continue": a click in it is that Enter.
    if (extended && b == key::Mouse &&
        ClickIn(LastMouse(p), kHotKeyBoxLeft, kHotKeyBoxTop, kHotKeyBoxRight, kHotKeyBoxBottom))
      return;
    if (b == key::AltW) return;  // Alt-W, or Ctrl-Q typed as a plain byte
    if (extended && b == key::AltX) Stop(p);
    if (b == key::ShiftTab) WritePromptsLine(p, kPromptsOnText);
  }
}

}  // namespace q
