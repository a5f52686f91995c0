#include "content/reminders.h"

#include <gtest/gtest.h>

#include <string>

#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/text_rules.h"

namespace q::test {
namespace {

// Area 1 with three complete topics shown in the order c, a, b (re-sorted); topic b (record 2)
// carries a reminder.
struct World {
  // Has to stay declared before b, which is built on it; members are initialised in declaration
  // order.
  TestProgram t;
  IdeaBuilder b{t};
  explicit World(int topic = 2) {
    IdeaRecord& area = b.AddArea(1, {{"a", TopicComplete}, {"b", TopicComplete}, {"c", TopicComplete}});
    // DisplayOrder maps a menu position to a record index: position 1 shows record 3, position 2
    // record 1, position 3 record 2. No topic stands at the position of its own index, so mixing
    // the two up fails a test.
    area.DisplayOrder[1] = 3;
    area.DisplayOrder[2] = 1;
    area.DisplayOrder[3] = 2;
    area.ReminderFlags[2] = 1;
    b.Topic(1, 2).Reminder.set("Call the printer");
    b.Open();
    b.Enter(1, topic);
  }
  std::string File() const { return t.FileBytes("idea.dat"); }
  Ended Show() {
    return t.Run([](Program& p) { ShowReminder(p); });
  }
  Ended Edit() {
    return t.Run([](Program& p) { EditReminder(p); });
  }
  // Record 1 is the header and record 2 area 1; topic m follows at 2 + m.
  IdeaRecord AreaOnDisk() const { return FileRecord(t, 2); }
  IdeaRecord TopicOnDisk(int m) const { return FileRecord(t, 2 + m); }
};

// Whether the pop-up came up shows in whether it read the key waiting for it.
TEST(ShowReminder, PopsUpOnceOnTheFirstDisplayOfATopicWithAReminder) {
  struct Case {
    bool firstDisplay;
    int topic;
    bool shown;
  } cases[] = {{true, 2, true}, {false, 2, false}, {true, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.topic);
    World w(c.topic);
    w.t.p.content.topicMenuFirstDisplay = c.firstDisplay;
    w.t.Type("x");
    EXPECT_EQ(w.Show(), Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), c.shown ? 0u : 1u);
    // the menu drawn again after an action: never again
    w.t.Type("x");
    EXPECT_EQ(w.Show(), Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), c.shown ? 1u : 2u);
  }
}

TEST(ShowReminder, DrawsThePopUp) {
  World w;
  w.t.p.content.topicMenuFirstDisplay = true;
  EXPECT_EQ(w.Show(), Ended::Waiting);  // the script runs out while it waits
  ExpectScreen(w.t, "tests/content/reminder_pop_up.txt");
}

TEST(ShowReminder, DDeletesOtherKeysOnlyClose) {
  struct Case {
    const char* keys;
    bool deleted;
    bool stops;
  } cases[] = {
      {"d", true, false},  {"D", true, false},     {"{Enter}", false, false},
      {"x", false, false}, {"{F3}", false, false}, {"{Alt-X}", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    World w;
    w.t.p.content.topicMenuFirstDisplay = true;
    const std::string before = w.File();
    const Cells screen = w.t.con.AllCells();
    w.t.Type(c.keys);
    EXPECT_EQ(w.Show(), c.stops ? Ended::Stopped : Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), 0u);
    if (c.stops) continue;
    EXPECT_TRUE(w.t.con.AllCells() == screen);
    if (c.deleted) {
      EXPECT_EQ(w.TopicOnDisk(2).Reminder.str(), "");
      EXPECT_EQ(w.AreaOnDisk().ReminderFlags[2], 0);
      EXPECT_EQ(w.t.p.store.AreaBuffer.ReminderFlags[2], 0);
    } else {
      EXPECT_EQ(w.File(), before);
    }
  }
}

TEST(ShowReminder, AClickClosesItAndTheWheelDoesNot) {
  World w;
  w.t.p.content.topicMenuFirstDisplay = true;
  w.t.keys.Mouse(MouseEvent::Kind::WheelDown, 10, 10);
  w.t.keys.Mouse(MouseEvent::Kind::WheelUp, 10, 10);
  EXPECT_EQ(w.Show(), Ended::Waiting);
  w.t.p.content.topicMenuFirstDisplay = true;
  w.t.keys.Click(10, 10);
  EXPECT_EQ(w.Show(), Ended::Returned);
  EXPECT_EQ(w.t.p.store.TopicBuffer.Reminder.str(), "Call the printer");
}

TEST(EditReminder, StoresTheReminderAndItsFlag) {
  struct Case {
    const char* keys;
    bool stops;
    const char* stored;  // trimmed; nullptr: nothing written
  } cases[] = {
      {"{Alt-C}{Enter}", false, ""},           {"{Alt-C}    {Enter}", false, ""}, {"{Enter}", false, nullptr},
      {"X{Esc}", false, "Xall the printer"},  // Escape keeps what was typed
      {"X{Enter}", false, "Xall the printer"}, {"X{Alt-X}", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    World w;
    const std::string before = w.File();
    w.t.Type(c.keys);
    EXPECT_EQ(w.Edit(), c.stops ? Ended::Stopped : Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), 0u);
    EXPECT_EQ(w.t.Text(1, 9, 49), "  Edit Reminder!   (Alt-C to clear       Escape) ");
    // A null entry demands an untouched file, byte for byte, which differs from an empty one,
    // where the reminder is cleared and written.
    if (!c.stored) {
      EXPECT_EQ(w.File(), before);
      continue;
    }
    const std::string stored = c.stored;
    EXPECT_EQ(TrimRight(w.TopicOnDisk(2).Reminder.str()), stored);
    // An entry of spaces trims to an empty text and so counts as no reminder: flag 0.
    EXPECT_EQ(w.AreaOnDisk().ReminderFlags[2], stored.empty() ? 0 : 1);
    EXPECT_FALSE(w.t.p.store.TopicDirty || w.t.p.store.AreaDirty);
  }
}

// The flags go by record index, so a topic shown first after a re-sort gets its own flag.
TEST(EditReminder, FlagFollowsTheTopicNotItsMenuPosition) {
  World w(3);  // record 3, shown at menu position 1
  w.t.Type("New ink{Enter}");
  EXPECT_EQ(w.Edit(), Ended::Returned);
  const IdeaRecord area = w.AreaOnDisk();
  // Indexing by menu position 1 would have set ReminderFlags[1], which must stay 0; slot 2 keeps
  // the 1 that World gave topic b.
  EXPECT_EQ(area.ReminderFlags[3], 1);
  EXPECT_EQ(area.ReminderFlags[2], 1);
  EXPECT_EQ(area.ReminderFlags[1], 0);
  EXPECT_EQ(TrimRight(w.TopicOnDisk(3).Reminder.str()), "New ink");
  EXPECT_EQ(w.TopicOnDisk(2).Reminder.str(), "Call the printer");
}

}  // namespace
}  // namespace q::test
