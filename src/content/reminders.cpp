#include "content/reminders.h"

#include <string>

#include "content/questions.h"
#include "edit/line_editor.h"
#include "program.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"
#include "screen/paint.h"
#include "screen/screen_snapshot.h"
#include "screen/text_rules.h"
#include "store/idea_store.h"

namespace q {

namespace {


// Rows 8..12 cleared white on black, with a rule across rows 8 and 12.
void DrawReminderBand(Program& p) {
  const uint8_t attr = MakeAttr(kWhite, p.screen.pal.PalBlack);
  FillRows(p.con, 8, 12, attr);
  PutText(p.con, 1, 8, std::string(kCols, static_cast<char>(kHorizontalRule)), attr);
  PutText(p.con, 1, 12, std::string(kCols, static_cast<char>(kHorizontalRule)), attr);
}

// Stores the current topic's reminder with its flag in the area record (the "!" of the menus).
void SetReminder(Program& p, const std::string& text) {
  auto& s = p.store;
  s.TopicBuffer.Reminder.set(text);
  const int m = s.CurrentTopic;
  if (m >= 1 && m <= 20) s.AreaBuffer.ReminderFlags[m] = s.TopicBuffer.Reminder.empty() ? 0 : 1;
  SaveNow(p, {.area = true, .topic = true});
}

}  // namespace

void ShowReminder(Program& p) {
  auto& content = p.content;
  if (!content.topicMenuFirstDisplay) return;
  // Once per entry to the topic's menu, whoever calls.
  content.topicMenuFirstDisplay = false;
  const std::string text = p.store.TopicBuffer.Reminder.str();
  if (text.empty()) return;

  Console& con = p.con;
  const auto& pal = p.screen.pal;
  const ScreenSnapshot under(con);
  const ConsoleState state = SaveConsoleState(con);
  FillRows(con, 1, 1, MakeAttr(kWhite, pal.PalBlue));
  DrawReminderBand(p);
  PutText(con, 1, 10, text, MakeAttr(kWhite, pal.TopicMenuColor));
  PutText(con, 1, 9, "Reminder!   ", MakeAttr(kWhite, pal.PalBlue));
  PutText(con, 52, 11, " Press Enter  or  <D>elete ", MakeAttr(kWhite, pal.PalBlack));

  for (;;) {
    const uint8_t k = KeyReader(p);
    if (k == 'D' || k == 'd') SetReminder(p, "");
    if (k != 0) break;
    const uint8_t s = KeyReader(p);
    if (s == key::AltX) {
      SaveAndStop(p);
    }
    if (s != key::AltP && !IsWheel(p, s)) break;
  }
  under.Restore();
  RestoreConsoleState(con, state);
}

void EditReminder(Program& p) {
  const std::string before = p.store.TopicBuffer.Reminder.str();
  std::string text = before;

  DrawReminderBand(p);
  PutText(p.con, 1, 10, text, MakeAttr(kWhite, p.screen.pal.PalBlack));
  PutText(p.con, 1, 9, "  Edit Reminder!   (Alt-C to clear       Escape) ", kBlackOnLightGray);
  PrepareEntry(p.con, 1, 10, kWhite, p.screen.pal.PalBlack);
  SetCursor(p, true);
  // Escape ends the entry keeping what was typed while this flag is up.
  bool& reminding = p.screen.req.RemindersRequested;
  const bool wasReminding = reminding;
  reminding = true;
  const bool stop = EditLongField(p, 80, text, kWhite, p.screen.pal.PalBlack).stop;
  reminding = wasReminding;

  if (stop) Stop(p);
  if (p.g.UnwindToMainMenu) return;
  text = TrimRight(text).empty() ? std::string() : text;
  // The field comes back padded to 80; blanks at the end are no change.
  if (TrimRight(text) == TrimRight(before)) return;
  SetReminder(p, text);
}

}  // namespace q
