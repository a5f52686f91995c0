#include "content/notes_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "idea_file.h"
#include "screen/paint.h"
#include "screen/text_rules.h"

namespace q::test {
namespace {

enum class Page { Notes, Progress };

// Area 1 with complete topics, the three re-sorted so that the menu shows gamma, alpha, beta.
struct World {
  // The builder is constructed from t, and members are initialised in declaration order, so t has
  // to stay above b.
  TestProgram t;
  IdeaBuilder b{t};
  explicit World(int topics = 3) {
    const std::vector<std::string> names = {"alpha", "beta", "gamma"};
    // Takes the first names only, so topics must not exceed 3: names.begin() + topics would run
    // past the end of the vector.
    IdeaRecord& area =
        b.AddArea(1, Topics({names.begin(), names.begin() + topics}, TopicComplete));
    if (topics == 3) {
      // The index is the place on the menu and the value the topic's record: place 1 shows record
      // 3, gamma. Read the other way round, the same numbers would give beta, gamma, alpha, so the
      // paging test tells the two readings apart.
      area.DisplayOrder[1] = 3;
      area.DisplayOrder[2] = 1;
      area.DisplayOrder[3] = 2;
    }
    for (int m = 1; m <= topics; ++m) {
      b.Topic(1, m).Notes[1].set("note of " + names[m - 1]);
      b.Topic(1, m).Progress[1].set("progress of " + names[m - 1]);
    }
  }
  // chosenTopic is the topic's number in record order, not its place on the menu. Open comes first
  // because Enter sets up the position within an idea that is already open.
  void Start(int chosenTopic = 1) {
    b.Open();
    b.Enter(1, chosenTopic);
  }
  std::string File() const { return t.FileBytes("idea.dat"); }
  // mode is kWholeArea to page through the area, or a topic number in record order to show that
  // topic alone: mode 2 shows beta, although the second place on the menu is alpha.
  Ended Browse(Page page, int mode) {
    return t.Run([&](Program& p) { page == Page::Notes ? BrowseNotes(p, mode) : BrowseProgress(p, mode); });
  }
  // The topic named on the page and the first line of its text.
  std::string Heading(Page page) const { return page == Page::Notes ? t.Text(1, 8, 16) : t.Text(1, 3, 18); }
  std::string FirstLine(Page page) const {
    return page == Page::Notes ? t.Text(1, 10, 16) : t.Text(1, 5, 18);
  }
};

const Page kPages[] = {Page::Notes, Page::Progress};

TEST(NotesProgress, AreaModePagesThroughTheDisplayOrderAndWrapsAround) {
  // Starting at gamma, three PgDn come back to gamma and a single PgUp wraps to beta, the last in
  // display order. The keys x and F9 leave the page where it is.
  struct Case {
    const char* keys;
    const char* topic;
  } cases[] = {
      {"", "gamma"},
      {"{PgDn}", "alpha"},
      {"{PgDn}{PgDn}", "beta"},
      {"{PgDn}{PgDn}{PgDn}", "gamma"},
      {"{PgUp}", "beta"},
      {"{PgUp}{PgUp}", "alpha"},
      {"x{F9}", "gamma"},
  };
  for (Page page : kPages) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(page == Page::Notes ? "notes " : "progress ") + c.keys);
      // A fresh World for each case keeps queued keys and loaded buffers from leaking into the
      // next one.
      World w;
      w.Start();
      w.t.Type(c.keys);
      EXPECT_EQ(w.Browse(page, kWholeArea), Ended::Waiting);
      const std::string topic = c.topic;
      if (page == Page::Notes) {
        // Text returns a fixed number of cells, so the expected string is padded to the same
        // width: "Notes for: gamma" fills 16, while "beta" needs one blank.
        EXPECT_EQ(w.Heading(page), PadTo("Notes for: " + topic, 16));
        EXPECT_EQ(w.FirstLine(page), PadTo("note of " + topic, 16));
        EXPECT_EQ(w.t.Text(30, 6, 20), "Page Up    Page Down");
        EXPECT_EQ(w.t.Text(24, 2, 16), " NOTES  (Escape)");
        EXPECT_EQ(w.t.Text(1, 3, 14), "IDEA: The Idea");
        EXPECT_EQ(w.t.Text(1, 4, 13), "AREA:   Tasks");
      } else {
        EXPECT_EQ(w.Heading(page), PadTo("Progress for " + topic, 18));
        EXPECT_EQ(w.FirstLine(page), PadTo("progress of " + topic, 18));
        EXPECT_EQ(w.t.Text(54, 3, 27), "PageUp  PageDown           ");
        EXPECT_EQ(w.t.Text(1, 2, 21), "PROGRESS (Area Tasks)");
      }
    }
  }
}

TEST(NotesProgress, OneTopicOrTopicModeShowsNoPagingAndIgnoresPgUpPgDn) {
  // The first case has nothing to page to, the second is held to one topic by its mode. The script
  // nets one step back, so in the three-topic case a page that obeyed it would not end on beta.
  struct Case {
    int topics;
    int mode;
    const char* topic;
  } cases[] = {{1, kWholeArea, "alpha"}, {3, 2, "beta"}};
  for (Page page : kPages) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.mode);
      World w(c.topics);
      w.Start(c.mode == kWholeArea ? 1 : c.mode);
      w.t.Type("{PgDn}{PgUp}{PgUp}");
      EXPECT_EQ(w.Browse(page, c.mode), Ended::Waiting);
      const std::string topic = c.topic;
      if (page == Page::Notes) {
        EXPECT_EQ(w.Heading(page), PadTo("Notes for: " + topic, 16));
        EXPECT_EQ(w.t.Text(30, 6, 20), std::string(20, ' '));
      } else {
        EXPECT_EQ(w.Heading(page), PadTo("Progress for " + topic, 18));
        EXPECT_EQ(w.t.Text(54, 3, 27), std::string(27, ' '));
      }
    }
  }
}

// The topic last chosen in the area menu is alpha (record 1); the third page shows beta (record 2).
TEST(NotesProgress, EditingWritesTheTopicShownOnThePage) {
  // Z overwrites the first letter, turning "note of beta" into "Zote of beta". One Escape leaves
  // the editor and a second leaves the page, while Alt-X inside the editor stores the change and
  // stops at once.
  struct Case {
    Page page;
    const char* keys;
    bool stops;
    const char* stored;
  } cases[] = {
      {Page::Notes, "{PgDn}{PgDn}{F2}{Enter}Z{Esc}{Esc}", false, "Zote of beta"},
      {Page::Progress, "{PgDn}{PgDn}{F2}Z{Esc}{Esc}", false, "Zrogress of beta"},
      {Page::Progress, "{PgDn}{PgDn}{F2}Z{Alt-X}", true, "Zrogress of beta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    World w;
    w.Start(1);
    const std::string before = w.File();
    w.t.Type(c.keys);
    EXPECT_EQ(w.Browse(c.page, kWholeArea), c.stops ? Ended::Stopped : Ended::Returned);
    EXPECT_EQ(w.t.keys.Left(), 0u);
    const std::string after = w.File();
    // The header is record 1, the area record 2, and alpha, beta, gamma are 3 to 5, so beta is
    // record 4 and the loop to 5 covers the whole file.
    const int edited = w.b.RecordNumber(1, 2);
    for (int n = 1; n <= 5; ++n) {
      IdeaRecord r = FileRecord(w.t, n);
      if (n == edited) {
        const auto& line = c.page == Page::Notes ? r.Notes[1] : r.Progress[1];
        EXPECT_EQ(line.str(), c.stored);
      } else {
        EXPECT_EQ(after.substr((n - 1) * kRecordSize, kRecordSize),
                  before.substr((n - 1) * kRecordSize, kRecordSize))
            << "record " << n;
      }
    }
    // Start chose topic 1, so the edit must have moved the current topic to the one on the page.
    EXPECT_EQ(w.t.p.store.CurrentTopic, 2);
  }
}

TEST(NotesProgress, AfterAnEditRowEightStaysClearedUntilTheNextKeyRedrawsAll) {
  World w;
  w.Start(1);
  w.t.Type("{F2}{Enter}Z{Esc}");  // the script ends while the page waits for its next key
  w.Browse(Page::Notes, kWholeArea);
  EXPECT_EQ(TrimRight(w.t.Row(8)), "");
  // The editor's row of hot keys goes with the editor, above notes and progress alike.
  EXPECT_EQ(TrimRight(w.t.Row(9)), "");
  World progress;
  progress.Start(1);
  progress.t.Type("{F2}Z{Esc}");
  progress.Browse(Page::Progress, kWholeArea);
  EXPECT_EQ(TrimRight(progress.t.Row(4)), "") << progress.t.Screen();

  // The next key brings the whole page back, without the editor's rows.
  World next;
  next.Start(1);
  next.t.Type("{F2}{Enter}Z{Esc}{PgDn}");
  next.Browse(Page::Notes, kWholeArea);
  EXPECT_EQ(TrimRight(next.t.Row(8)).substr(0, 11), "Notes for: ");
  EXPECT_EQ(TrimRight(next.t.Row(9)), "");
  EXPECT_EQ(TrimRight(next.t.Row(1)), "");
}

TEST(NotesProgress, NotesAreNeverClosedFromHere) {
  struct Case {
    const char* keys;
    const char* message;  // the first row of the message box
  } cases[] = {
      {"{F5}", "To CLOSE out Notes, you must "},
      {"{F2}{Enter}{F5}", "To close out Notes, you must "},  // the editor's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    World w;
    w.Start(1);
    const std::string before = w.File();
    w.t.Type(c.keys);
    // The run ends as Waiting because the message box is still open when the script runs out.
    EXPECT_EQ(w.Browse(Page::Notes, 1), Ended::Waiting);
    EXPECT_EQ(w.t.Text(26, 10, 29), c.message) << w.t.Screen();
    EXPECT_EQ(w.File(), before);
    EXPECT_EQ(w.t.p.store.AreaBuffer.States[1], TopicComplete);
  }
}

TEST(NotesProgress, UnchangedEditOrPlainKeysWriteNothing) {
  for (Page page : kPages) {
    World w;
    w.Start(1);
    const std::string before = w.File();
    // The extra Enter in the Notes script dismisses the box that F5 opens there; on the Progress
    // page F5 does nothing and needs no answer.
    w.t.Type(page == Page::Notes ? "{F2}{Enter}{Esc}x{F5}{Enter}{Esc}" : "{F2}{Esc}x{F5}{Esc}");
    EXPECT_EQ(w.Browse(page, kWholeArea), Ended::Returned);
    // An empty queue proves that the page did not return early and leave part of the script
    // untried.
    EXPECT_EQ(w.t.keys.Left(), 0u);
    EXPECT_EQ(w.File(), before);
  }
}

TEST(NotesProgress, UnreadableTopicStopsWithAMessage) {
  World w;
  w.Start(1);
  // The fault is set after Start so that it meets the page's own file access and not the setup's.
  w.t.fs->FailAt(1, io::kReadPastEnd);
  w.t.Type("{Enter}{Esc}");
  EXPECT_EQ(w.Browse(Page::Notes, kWholeArea), Ended::Stopped);
  EXPECT_EQ(w.t.keys.Left(), 1u);  // stopped after the message, the Escape never read
}

TEST(NotesProgress, HighlightWordsAreMarkedOnTheText) {
  for (Page page : kPages) {
    World w;
    // Set in the builder's header before Start, which writes and loads it.
    w.b.header.HighlightWords[1].set("gamma");
    w.Start(1);
    EXPECT_EQ(w.Browse(page, kWholeArea), Ended::Waiting);
    const auto& pal = w.t.p.screen.pal;
    const int row = page == Page::Notes ? 10 : 5;
    // "note of " is 8 cells long, so gamma covers columns 9 to 13; "progress of " is 12, so it
    // covers 13 to 17. The checks take its first and last letter and the blank before it.
    const int col = page == Page::Notes ? 9 : 13;  // "note of gamma", "progress of gamma"
    EXPECT_EQ(w.t.Attr(col, row), MakeAttr(pal.PalLightMagenta, pal.PalPromptBack));
    EXPECT_EQ(w.t.Attr(col + 4, row), MakeAttr(pal.PalLightMagenta, pal.PalPromptBack));
    EXPECT_EQ(w.t.Attr(col - 1, row), MakeAttr(pal.PalPromptText, pal.PalPromptBack));
  }
}

}  // namespace
}  // namespace q::test
