#include "report/make_report.h"

#include "edit/line_editor.h"
#include "platform/cp437.h"
#include "platform/rewrite.h"
#include "program.h"
#include "report/export.h"
#include "report/printing.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "report/report_viewer.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {


// Markdown and HTML carry the whole idea for other programs, beyond the plain text report.
enum class Destination { Screen, Printer, TextFile, Markdown, Html };

struct Plan {
  Destination dest = Destination::Screen;
  ReportChoices choices;
  std::string textPath;  // the text file, as a full path
};

std::string IdeaName(Program& p) { return p.store.HeaderBuffer.Names[0].str(); }

// A framed menu of items padded to 28 columns; the item chosen, or count for Escape.
int FramedMenu(Program& p, uint8_t colour, int col, int row, const std::vector<std::string>& texts, int first) {
  std::vector<std::string> items;
  for (const auto& t : texts) items.push_back(PadTo(t, 28));
  int choice = first;
  BarMenu(p, {.colour = colour, .column = col, .row = row, .modes = {.FramedMenu = true}},
          static_cast<int>(items.size()), items, choice);
  return choice;
}

// Asks where the report goes; false when the user cancels.
bool ChooseDestination(Program& p, Destination& dest) {
  const auto& pal = p.screen.pal;
  DrawFrame(p, kWhite, pal.PalCyan, 14, 6, 71, 23);
  PutText(p.con, 20, 8, "Report for Idea " + IdeaName(p), MakeAttr(kWhite, pal.PalCyan));
  PutText(p.con, 20, 11, "Choose Mode:", MakeAttr(kWhite, pal.PalCyan));
  int c = FramedMenu(p, kWhite, 37, 11,
                     {"To Screen", "To Printer", "To Text File", "To Markdown File", "To HTML File", "Cancel"}, 1);
  if (p.g.UnwindToMainMenu || c < 1 || c > 5) return false;
  constexpr Destination kChoices[] = {Destination::Screen, Destination::Printer, Destination::TextFile,
                                      Destination::Markdown, Destination::Html};
  dest = kChoices[c - 1];
  return true;
}

// True when path names the open idea file, by whatever way (relative, a link, another folder).
bool IsIdeaFile(Program& p, const std::string& path) {
  FileInfo a, b;
  return p.fs.Stat(path, a) == io::kOk && p.fs.Stat(p.store.DataFileName, b) == io::kOk && SameFile(a, b);
}

// Asks for the text file until it names one that is not the idea file itself; a taken name is
// overwritten only when the user agrees.
bool ChooseTextFile(Program& p, const ScreenSnapshot& backdrop, std::string& path) {
  const auto& pal = p.screen.pal;
  for (;;) {
    backdrop.Restore();
    FillRect(p.con, 10, 10, 75, 14, MakeAttr(kWhite, pal.PalCyan));
    DrawFrame(p, kWhite, pal.PalCyan, 10, 10, 75, 14);
    PutText(p.con, 11, 11, "File name for text output:", MakeAttr(kBlack, pal.PalCyan));
    PrepareEntry(p.con, 11, 12, kWhite, pal.PalCyan);
    SetCursor(p, true);
    std::string name;
    const ScopedFlag completes(p.edit.fileNameEntry);
    const bool stop = LineEditor(p, name, 50, true).stop;
    SetCursor(p, false);
    if (stop) Stop(p);
    if (p.g.UnwindToMainMenu) return false;
    // File names are case-sensitive here: the name is used as typed, only trimmed.
    name = Trim(name);
    if (name.empty()) return false;
    const std::string typed = ExpandHome(Cp437ToUtf8(name), p.proc.homeDir);
    if (p.fs.FullPath(typed, path) != io::kOk) path = typed;
    if (IsIdeaFile(p, path)) {
      MessageBox(p, "This is your datafile!");
      continue;
    }
    // A link (dangling or not), a device, a pipe or a read-only file is refused before the question.
    // So is a name whose folder is missing or cannot be written, before the areas are asked for.
    if (CheckReplaceable(p.fs, path) != io::kOk || CheckFolderWritable(p.fs, path) != io::kOk) {
      MessageBox(p, "could not open text file");
      return false;
    }
    FileInfo info;
    if (p.fs.Stat(path, info) == io::kOk && (!AskYesNo(p, "File Exists. Overwrite?") || p.g.UnwindToMainMenu))
      return false;
    return true;
  }
}

// Asks for the finished areas to report; with only one finished there is nothing to ask.
bool ChooseAreas(Program& p, const ScreenSnapshot& backdrop, int workingArea, ReportChoices& c) {
  c.firstArea = 1;
  c.lastArea = workingArea - 1;
  if (workingArea == 2) return true;
  const auto& pal = p.screen.pal;
  backdrop.Restore();
  FillRect(p.con, 20, 7, 67, 18, MakeAttr(kWhite, pal.AreaMenuColor));
  PutText(p.con, 20, 8, "Report for Idea " + IdeaName(p), MakeAttr(kWhite, pal.AreaMenuColor));
  std::vector<std::string> items{"  ALL AREAS"};
  for (int k = 1; k < workingArea; ++k) items.push_back(p.store.AreaLabel[k]);
  items.push_back("  Cancel");
  const int choice = FramedMenu(p, kWhite, 37, 10, items, 1);
  if (p.g.UnwindToMainMenu || choice < 1 || choice > workingArea) return false;
  if (choice > 1) c.firstArea = c.lastArea = choice - 1;
  return true;
}

// The checklist of sections, all ticked to start with; false unless the user leaves it with OK.
bool ChooseSections(Program& p, const ScreenSnapshot& backdrop, ReportChoices& c) {
  Console& con = p.con;
  backdrop.Restore();
  for (int row = 11; row <= 19; ++row) {
    con.Put(35, row, Cell{static_cast<uint8_t>(row <= 16 ? '*' : ' '), kWhiteOnBlack});
    con.Put(36, row, Cell{' ', kWhiteOnBlack});
    con.Put(55, row, Cell{' ', kWhiteOnBlack});
  }
  // Reversed on a monochrome display, which no palette slot does.
  const uint8_t banner = con.Mono() ? kBlackOnLightGray : MakeAttr(kWhite, kRed);
  PutRow(con, 1, 9, "", banner);
  PutText(con, 5, 9, "     Choose Sections (spacebar toggles sections you want) and choose OK", banner);
  PutText(con, 35, 10, std::string(21, ' '), kWhiteOnBlack);
  CheckMarks sw{};
  for (int i = 1; i <= sw.size(); ++i) sw[i] = true;
  if (con.Mono()) DrawFrame(p, kWhite, kBlack, 36, 10, 55, 19);
  const std::vector<std::string> items{" Paragraphs       ", " Questions/answers", " Notes            ",
                                       " Progress         ", " Overviews        ", " show labels      ",
                                       " CLEAR            ", " =======OK======  ", " Cancel           "};
  int choice = 8;
  BarMenu(p, {.column = 37, .row = 11, .modes = {.ChecklistMode = true}}, static_cast<int>(items.size()), items, choice,
          &sw);
  if (p.g.UnwindToMainMenu || choice != 8) return false;
  c.paragraphs = sw[1];
  c.questions = sw[2];
  c.notes = sw[3];
  c.progress = sw[4];
  c.overviews = sw[5];
  c.labels = sw[6];
  ShowWait(p);
  return true;
}

// Tells the user why the report could not be made; a finished or cancelled one says nothing.
void BuildFailed(Program& p, const BuildResult& r) {
  switch (r.end) {
    case BuildEnd::Done:
    case BuildEnd::Cancelled:
      return;
    case BuildEnd::OpenFailed:
      MessageBox(p, "Could not open file");
      return;
    case BuildEnd::ReadFailed:
      MessageBox(p, r.code == io::kDiskFull ? "Out of disk space" : "Could not read data file");
      return;
    case BuildEnd::WriteFailed:
      MessageBox(p, r.code == io::kDiskFull ? "Out of disk space" : "Could not make temp file");
      return;
  }
}

// Says where the report went, by its full path: the name typed may have been short or "~/".
void TellWritten(Program& p, const std::string& path) {
  MessageBox(p, FitMessage("Written to ", Utf8ToCp437(path), ""));
}

// Writes the report to the text file: whole, or not at all, leaving any old file as it was.
void WriteTextReport(Program& p, const Plan& plan) {
  BuildResult built;
  bool wrote = false;
  int rc = ReplaceFile(p.fs, plan.textPath, [&](File& f) {
    wrote = true;
    TextFileSink sink(f, p.proc.dosTextFiles);
    built = BuildReport(p, plan.choices, sink);
    if (built.end == BuildEnd::Done) {
      int flushed = sink.Flush();
      if (flushed != io::kOk) built = {BuildEnd::WriteFailed, flushed, built.lines};
    }
    return built.end == BuildEnd::Done ? io::kOk : (built.code != 0 ? built.code : io::kGeneralFailure);
  });
  if (built.end != BuildEnd::Done)
    BuildFailed(p, built);
  else if (rc != io::kOk)
    MessageBox(p, wrote && rc == io::kDiskFull ? "Out of disk space" : "could not open text file");
  else
    TellWritten(p, plan.textPath);
}

// Writes the whole idea as Markdown or HTML, read through a handle of its own after a flush.
void WriteExport(Program& p, const Plan& plan) {
  std::unique_ptr<File> f;
  IdeaRecords records;
  int rc = FlushIdeaFile(p);
  if (rc == io::kOk) rc = OpenSecondHandle(p, f);
  if (rc == io::kOk) rc = ReadIdeaRecords(*f, records);
  if (f) f->Close();
  if (rc != io::kOk || records.empty()) {
    MessageBox(p, "Could not read data file");
    return;
  }
  const std::string doc =
      ExportIdea(records, plan.dest == Destination::Markdown ? ExportFormat::Markdown : ExportFormat::Html);
  rc = ReplaceFileBytes(p.fs, plan.textPath, doc);
  if (rc != io::kOk)
    MessageBox(p, rc == io::kDiskFull ? "Out of disk space" : "could not open text file");
  else
    TellWritten(p, plan.textPath);
}

// Builds the report file for the screen or the printer; false when nothing is to be shown.
bool WriteReportFile(Program& p, const Plan& plan) {
  std::unique_ptr<File> f;
  p.fs.Erase(p.report.ReportFile);
  if (p.fs.Open(p.report.ReportFile, OpenMode::CreatePrivate, f) != io::kOk || !f) {
    MessageBox(p, "Could not make temp file");
    return false;
  }
  ReportFileSink sink(*f);
  BuildResult built = BuildReport(p, plan.choices, sink);
  if (built.end == BuildEnd::Done) {
    int rc = sink.Flush();
    if (rc != io::kOk) built = {BuildEnd::WriteFailed, rc, built.lines};
  }
  f->Close();
  BuildFailed(p, built);
  return built.end == BuildEnd::Done;
}

// Shows or prints the report file.
void Deliver(Program& p, const Plan& plan, const ScreenSnapshot& before) {
  std::unique_ptr<File> f;
  if (p.fs.Open(p.report.ReportFile, OpenMode::ReadOnly, f) != io::kOk || !f) {
    MessageBox(p, "could not access file");
    return;
  }
  if (p.g.UnwindToMainMenu) return;
  if (p.keys.KeyPressed()) {
    const KeyPress k = ReadKeyPress(p);
    if (!k.ext && k.code == key::Escape) return;
  }
  ReportFileLines lines(*f);
  if (plan.dest == Destination::Printer) {
    PrintReport(p, plan.choices.firstArea, plan.choices.lastArea, lines, before);
    SetCursor(p, false);
    if (f->Close() != io::kOk) MessageBox(p, "Could not access disk");
  } else {
    ReportViewer(p, lines);
    f->Close();
  }
}

}  // namespace

void MakeReport(Program& p, int workingArea) {
  auto& r = p.report;
  if (r.keptAtChange != p.store.changeCount) r.LastReportKept = false;
  if (r.LastReportKept && !AskYesNo(p, "Repeat last report?")) r.LastReportKept = false;
  if (p.g.UnwindToMainMenu) {
    p.g.AltWEnabled = false;
    return;
  }
  const ScreenSnapshot before(p.con);
  Plan plan;
  if (r.LastReportKept) {
    // The last report went to the screen or the printer; it goes there again, unbuilt.
    plan.dest = r.lastToPrinter ? Destination::Printer : Destination::Screen;
    plan.choices = r.lastChoices;
  } else {
    // Every question of a new report is asked over this backdrop.
    FillRect(p.con, 15, 7, 70, 22, MakeAttr(kWhite, p.screen.pal.PalCyan));
    const ScreenSnapshot backdrop(p.con);
    if (!ChooseDestination(p, plan.dest)) return;
    const bool toFile = plan.dest != Destination::Screen && plan.dest != Destination::Printer;
    if (toFile && !ChooseTextFile(p, backdrop, plan.textPath)) return;
    if (plan.dest == Destination::Markdown || plan.dest == Destination::Html) {
      WriteExport(p, plan);
      return;
    }
    if (!ChooseAreas(p, backdrop, workingArea, plan.choices) || !ChooseSections(p, backdrop, plan.choices)) return;
    if (plan.dest == Destination::TextFile) {
      WriteTextReport(p, plan);
      return;
    }
    if (!WriteReportFile(p, plan)) return;
    r.lastToPrinter = plan.dest == Destination::Printer;
    r.lastChoices = plan.choices;
  }
  Deliver(p, plan, before);
}

}  // namespace q
