#include "report/printing.h"

#include <cctype>

#include "edit/line_editor.h"
#include "program.h"
#include "report/print_heading.h"
#include "screen/pager.h"
#include "screen/screen_kit.h"

namespace q {

namespace {


// Asks for the lines of a printed page, 30 to 66; 0 when the answer is empty.
int AskPageLength(Program& p) {
  for (;;) {
    PutText(p.con, 25, 12, "Number lines print page (30-66) :         ", kBlackOnLightGray);
    PrepareEntry(p.con, 59, 12, kBlack, kLightGray);
    std::string answer;
    if (LineEditor(p, answer, 5, true).stop) Stop(p);
    answer = Trim(answer);
    if (answer.empty()) return 0;
    bool digits = answer.size() <= 2;
    for (char c : answer) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    const int n = digits ? std::stoi(answer) : 0;
    if (n >= 30 && n <= 66) return n;
  }
}

// The page an area's heading falls on, for pages of perPage report lines.
int PageOf(int headingLine, int perPage) { return headingLine / perPage + (headingLine % perPage ? 1 : 0); }

// The keys typed while a job prints. Escape, or any extended key but the mouse (its scan code
// read and dropped), ends the printing; Alt-X, as a stop signal also comes, stops the program once the
// job is ended; other keys are dropped. A wait on a slow printer asks here too.
class PrintKeys {
 public:
  explicit PrintKeys(Program& p) : p_(p) {}
  // Reads the keys typed since the last look; true once one has ended the printing, so that the
  // waits of the job's own end give up too. After Alt-X nothing more is read: after a stop signal
  // the next read would stop the program at once.
  bool Ended() {
    if (typed_ != Typed::None) return true;
    while (typed_ == Typed::None && p_.keys.KeyPressed()) {
      const uint8_t b = ReadKeyDirect(p_);
      if (b == key::Escape) typed_ = Typed::End;
      const uint8_t scan = b == 0 ? ReadKeyDirect(p_) : 0;
      if (b == 0 && scan != key::Mouse) typed_ = scan == key::AltX ? Typed::Stop : Typed::End;
    }
    return typed_ != Typed::None;
  }
  bool Stopping() const { return typed_ == Typed::Stop; }
  StopWaiting ForWaits() {
    return [this] { return Ended(); };
  }

 private:
  enum class Typed { None, End, Stop };
  Program& p_;
  Typed typed_ = Typed::None;
};

// Ends the job. When it failed (ok false, or at its end): true when Alt-X ended it and the
// program is to stop, otherwise the message says so.
bool EndJob(Program& p, const PrintKeys& keys, bool ok, const std::string& message) {
  const bool ended = p.printer.EndJob() == io::kOk;
  if (ok && ended) return false;
  if (keys.Stopping()) return true;
  MessageBox(p, message);
  return false;
}

// The contents page, then the pages; messages say which write failed.
void PrintPages(Program& p, int first, int last, LineSource& lines, int pageLength) {
  Printer& pr = p.printer;
  PrintKeys keys(p);
  const auto fail = [&](const std::string& message) {
    if (EndJob(p, keys, false, message)) Stop(p);
  };
  const std::string idea = p.store.HeaderBuffer.Names[0].str();
  const int perPage = pageLength - 12;
  bool ok = pr.BeginJob(keys.ForWaits()) == io::kOk;
  for (int i = 0; ok && i < pageLength / 3; ++i) ok = pr.Line("") == io::kOk;
  ok = ok && pr.Line(std::string(27, ' ') + "IDEA     " + idea) == io::kOk && pr.Line("") == io::kOk;
  for (int k = first; ok && k <= last; ++k) {
    const int page = PageOf(p.report.AreaHeadingLines[k], perPage);
    std::string line = std::string(25, ' ') + p.store.AreaLabel[k].substr(0, 18);
    if (page < 10) line += ' ';
    line = PadTo(line, 53) + std::to_string(page);
    ok = pr.Line(line) == io::kOk;
  }
  ok = ok && pr.FormFeed() == io::kOk && pr.Line("") == io::kOk;
  if (!ok) return fail("printer not ready");
  std::string text;
  int64_t n = 3;  // the blank line and the title are not printed
  for (int page = 1;; ++page) {
    bool heading = pr.Line("") == io::kOk && pr.Line("") == io::kOk && pr.Line("") == io::kOk &&
                   pr.Line(PadTo("Idea Report for " + idea, 60) + std::to_string(page)) == io::kOk &&
                   pr.Line("") == io::kOk;
    if (!heading) return fail("Printer not ready");
    bool more = true;
    for (int i = 0; i < perPage && more; ++i) {
      if (keys.Ended()) {
        pr.FormFeed();
        pr.EndJob();
        if (keys.Stopping()) Stop(p);
        return;
      }
      const LineRead r = lines.Read(n, text);
      if (r == LineRead::Failed) return fail("Could not access disk");
      if (r == LineRead::End) break;
      ++n;
      if (pr.Line(text) != io::kOk) return fail("Printer not ready");
    }
    std::string next;
    more = lines.Read(n, next) == LineRead::Ok;
    if (pr.FormFeed() != io::kOk) return fail(more ? "printer not ready" : "Could not access disk");
    if (!more) {
      // The job prints only when it ends; a print command that fails says so now.
      if (EndJob(p, keys, true, "Printer not ready")) Stop(p);
      return;
    }
  }
}

}  // namespace

void PrintReport(Program& p, int firstArea, int lastArea, LineSource& lines, const ScreenSnapshot& before) {
  p.report.Keep(p.store.changeCount);
  before.Restore();
  FillRect(p.con, 20, 10, 68, 14, kWhiteOnLightGray);
  DrawFrame(p, kBlack, kLightGray, 20, 10, 68, 14);
  SetCursor(p, true);
  const int pageLength = AskPageLength(p);
  SetCursor(p, false);
  if (pageLength == 0) return;
  const uint8_t box = MakeAttr(kWhite, p.screen.pal.AreaMenuColor);
  FillRect(p.con, 30, 10, 50, 14, box);
  PutText(p.con, 30, 12, " Printing (Escape)", box);
  p.con.Flush();  // on the screen before a slow printer is waited on
  PrintPages(p, firstArea, lastArea, lines, pageLength);
}

namespace {

// Marks a row with the bar: black on light grey, or white on black where the row already is.
void MarkRow(Console& con, int row) {
  const uint8_t bar = con.Get(3, row).attr >= kBlackOnLightGray ? kWhiteOnBlack : kBlackOnLightGray;
  for (int c = 1; c <= kCols; ++c) con.PutAttr(c, row, bar);
}

void RestoreRow(Console& con, const Cells& saved, int row) {
  for (int c = 1; c <= kCols; ++c) con.Put(c, row, saved[static_cast<size_t>((row - 1) * kCols + c - 1)]);
}

void ChooseLinePrompt(Program& p, const std::string& which) {
  PutRow(p.con, 1, 1, "Choose " + which + " line to print  [Up Down Arrows ] then  [Enter  Escape]",
         MakeAttr(kWhite, p.screen.pal.OtherMenuColor));
}

enum class Rows { Print, Cancel, Stop };

// The bar over the rows to print: the start row, then (if asked for) the end row.
Rows ChooseRows(Program& p, const Cells& saved, int lastText, int& start, int& end) {
  Console& con = p.con;
  ChooseLinePrompt(p, "Start");
  start = 2;
  MarkRow(con, start);
  for (;;) {
    const KeyPress k = ReadKeyPress(p);
    if (!k.ext && k.code == key::Escape) return Rows::Cancel;
    if (k.ext && k.code == key::AltX) return Rows::Stop;
    if (k.ext && ((k.code == key::Up && start > 2) || (k.code == key::Down && start < 24))) {
      RestoreRow(con, saved, start);
      start += k.code == key::Up ? -1 : 1;
      MarkRow(con, start);
    }
    if (!k.ext && k.code == key::Enter) break;
  }
  if (!AskYesNo(p, "Select bottom line?")) {
    end = lastText;
    return Rows::Print;
  }
  ChooseLinePrompt(p, "End");
  MessageBox(p, "  Select bottom with arrows    Then Enter");
  end = start;
  MarkRow(con, end);
  for (;;) {
    const KeyPress k = ReadKeyPress(p);
    if (!k.ext && k.code == key::Escape) return Rows::Cancel;
    if (k.ext && k.code == key::AltX) return Rows::Stop;
    if (!k.ext && k.code == key::Enter) return Rows::Print;
    if (k.ext && k.code == key::Down && end < kRows) MarkRow(con, ++end);
    if (k.ext && k.code == key::Up && end > start) RestoreRow(con, saved, end--);
  }
}

// Prints rows start to end of the saved screen under the heading as one printer job; true when
// Alt-X ended the job and the program is to stop.
bool PrintRows(Program& p, const Cells& saved, const std::string& heading, int start, int end) {
  ShowWait(p);  // on the screen before a slow printer is waited on
  Printer& pr = p.printer;
  PrintKeys keys(p);
  bool ok = pr.BeginJob(keys.ForWaits()) == io::kOk && pr.Line("") == io::kOk;
  if (ok && !heading.empty()) ok = pr.Line(heading) == io::kOk && pr.Line("") == io::kOk;
  for (int row = start; ok && row <= end; ++row) {
    std::string text;
    for (int c = 1; c <= kCols; ++c) text += static_cast<char>(saved[static_cast<size_t>((row - 1) * kCols + c - 1)].ch);
    ok = pr.Line(text) == io::kOk;
  }
  ok = ok && pr.FormFeed() == io::kOk;
  return EndJob(p, keys, ok, "Printer not ready");
}

// The dialog itself, over the saved screen; the caller puts everything back.
void RunPrintDialog(Program& p, const ScreenSnapshot& saved, bool& stop) {
  Console& con = p.con;
  FillRows(con, 10, 14, kWhiteOnBlack);
  DrawFrame(p, kWhite, kBlack, 1, 10, 80, 14);
  PutText(con, 3, 13, "[Enter     Escape =cancel]", kWhiteOnBlack);
  PutText(con, 3, 12, "Heading for print: ", kWhiteOnBlack);
  PrepareEntry(con, 22, 12, kWhite, kBlack);
  SetCursor(p, true);
  std::string heading = "none";
  EditHeading(p, heading, 60, stop);
  SetCursor(p, false);
  if (stop) return;
  std::string normal = heading;
  NormalizeText(normal);
  if (normal.empty()) return;
  if (normal == "none") heading.clear();
  int lastText = 0;
  for (int row = 24; row >= 1 && lastText == 0; --row)
    for (int c = 1; c <= kCols; ++c)
      if (saved.cells()[static_cast<size_t>((row - 1) * kCols + c - 1)].ch != ' ') {
        lastText = row;
        break;
      }
  if (lastText == 0) return;
  saved.Restore();
  int start = 2, end = 2;
  const Rows chosen = ChooseRows(p, saved.cells(), lastText, start, end);
  if (chosen == Rows::Stop) stop = true;
  if (chosen != Rows::Print) return;
  saved.Restore();
  if (PrintRows(p, saved.cells(), heading, start, end)) stop = true;
}

}  // namespace

void PrintScreenLines(Program& p, bool& stop) {
  Console& con = p.con;
  const ConsoleState state = SaveConsoleState(con);
  const bool cursor = con.CursorVisible();
  const ScreenSnapshot saved(con);
  stop = false;
  const bool altWOutside = p.g.AltWEnabled;
  {
    // Alt-W works inside the dialog; outside it, it is put back as it was, so that a screen
    // where it means nothing (the start-up prompts) is not unwound, and ended, by it later.
    const ScopedFlag noAltP(p.g.AltPEnabled, false), altW(p.g.AltWEnabled);
    RunPrintDialog(p, saved, stop);
  }
  if (!altWOutside) p.g.UnwindToMainMenu = false;
  saved.Restore();
  RestoreConsoleState(con, state);
  SetCursor(p, cursor);
}

}  // namespace q
