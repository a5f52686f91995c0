#include "shell/start_idea.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "golden_screen.h"
#include "harness.h"
#include "program.h"
#include "screen/text_rules.h"
#include "store/data_file.h"
#include "shell_fixtures.h"
#include "store/record_ops.h"

namespace q::test {
namespace {

// The message box shows short messages from (27, 11).
std::string Message(const TestProgram& t) { return TrimRight(t.Text(27, 11, 28)); }

// File names are case-sensitive: "My.IDEA" is not "my.idea".
TEST(StartNewIdea, EnterAtOnceNamesTheIdeaAndCreatesTheFileAsTypedTrimmed) {
  TestProgram t;
  t.Type("{Enter}  My.IDEA  {Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Returned);
  EXPECT_EQ(t.p.store.DataFileName, t.Path("My.IDEA"));  // kept whole for a change of folder
  EXPECT_EQ(t.p.store.dataFileShown, "My.IDEA");
  EXPECT_FALSE(t.Exists("my.idea"));
  std::string bytes = t.FileBytes("My.IDEA");
  ASSERT_EQ(bytes.size(), kRecordSize);
  IdeaRecord h = RecordAt(bytes, 1);
  EXPECT_EQ(h.Names[0].str(), "The Idea");
  EXPECT_EQ(h.States[0], 1);
  EXPECT_EQ(h.Names[1].str(), "  Tasks           ");
  EXPECT_EQ(t.p.store.HeaderBuffer.Names[0].str(), "The Idea");
  EXPECT_TRUE(t.p.store.ideaFile != nullptr);
  EXPECT_FALSE(t.p.con.CursorVisible());
}

TEST(StartNewIdea, ATildeFileNameIsInTheHomeFolder) {
  TestProgram t;
  std::filesystem::create_directories(t.Path("home"));
  t.proc.homeDir = t.Path("home");
  t.Type("{Enter}~/new.idea{Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Returned);
  EXPECT_EQ(t.p.store.DataFileName, t.Path("home/new.idea"));
  EXPECT_EQ(t.FileBytes("home/new.idea").size(), kRecordSize);
}

// The file typed as "über.idx" is the file a command line names "über.idx", and shows so.
TEST(StartNewIdea, AnAccentedFileNameIsTheSystemsUtf8Name) {
  TestProgram t;
  t.Type("{Enter}{#129}ber.idx{Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Returned);
  EXPECT_EQ(t.p.store.dataFileShown, "\xc3\xbc" "ber.idx");
  EXPECT_EQ(t.FileBytes("\xc3\xbc" "ber.idx").size(), kRecordSize);

  t.p.g.FirstPass = false;
  t.Type("{Enter}");
  EXPECT_EQ(t.Run(OpenIdea), Ended::Returned);
  EXPECT_EQ(t.Text(10, 8, 19), "Disk File: \x81" "ber.idx");
}

TEST(StartNewIdea, ShowsTheEntryScreen) {
  TestProgram t;
  t.Type("{Enter}");  // the script runs out in the file name entry
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Waiting);
  ExpectScreen(t, "tests/shell/entry_screen.txt");
}

TEST(StartNewIdea, TypedAheadAltXStopsBeforeTheScreen) {
  TestProgram t;
  // The keys count as pressed before the screen comes up, so Alt-X must be noticed before the
  // entry starts.
  t.keys.typedAhead = true;
  t.Type("{Alt-X}{Enter}x{Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Stopped);
  // Alt-X alone has been taken from the script. Left counts key bytes, so the rest is measured by
  // encoding it the same way.
  EXPECT_EQ(t.keys.Left(), KeyBytes("{Enter}x{Enter}").size());
  EXPECT_FALSE(t.Exists("x"));
}

TEST(StartNewIdea, EmptyEntriesStopWithoutAFile) {
  const char* scripts[] = {
      "{Esc}",                   // Escape empties the name
      "{Alt-X}",                 // so does Alt-X
      "        {Enter}",         // blanks over "The Idea"
      "{Enter}{Enter}",          // no file name
      "{Enter}   {Enter}",       // a file name of blanks
      "{Enter}idea{Esc}",        // Escape in the file name
      "{Enter}idea{Alt-X}",      // Alt-X there
  };
  // Each script ends on the key that must stop the program, so no key may be left over. Eight
  // blanks are needed to cover the eight characters of "The Idea".
  for (const char* s : scripts) {
    TestProgram t;
    t.Type(s);
    EXPECT_EQ(t.Run(StartNewIdea), Ended::Stopped) << s;
    EXPECT_EQ(t.keys.Left(), 0u) << s;
    EXPECT_FALSE(t.Exists("idea")) << s;
    EXPECT_EQ(t.p.store.ideaFile, nullptr) << s;
  }
}

TEST(StartNewIdea, ExistingIdeaIsOpenedAndTheTypedNameIgnored) {
  TestProgram t;
  IdeaRecord h = NewHeader(t, "Old one");
  h.States[0] = 5;
  // This flag must come back as GrayscaleOn once the header is read.
  h.FileFlags[8] = 1;
  h.CustomAreaNames[2].set("  Widgets           ");
  h.Names[6].set("  Something else  ");  // area 6's label is not checked
  // A changed label here must not get the file refused; it is replaced by the default when the
  // header is written back.
  t.WriteFile("old.dat", RecordBytes(h) + std::string(kRecordSize, 'a'));
  t.Type("New name{Enter}old.dat{Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Returned);
  EXPECT_EQ(t.p.store.HeaderBuffer.Names[0].str(), "Old one");
  EXPECT_TRUE(t.p.g.GrayscaleOn);
  std::string bytes = t.FileBytes("old.dat");
  ASSERT_EQ(bytes.size(), 2 * kRecordSize);
  // written back at once, with the default labels on disk
  EXPECT_EQ(RecordAt(bytes, 1).Names[6].str(), "  Implementation  ");
  // Rewriting the header must touch the first record alone, so the record of "a" bytes behind it
  // serves as a marker.
  EXPECT_EQ(bytes.substr(kRecordSize), std::string(kRecordSize, 'a'));
}

TEST(StartNewIdea, DemoUsesItsOwnFileName) {
  TestProgram t;
  // the keys come from the demo script at the end of the data file
  t.WriteFile("q.dat", std::string(67674 - 697, '\0') + PadTo("\rmine\r", 697));
  t.proc.dataFilePath = t.Path("q.dat");
  // The script has to be open before DemoRunning is set, since no keys are typed in this test. It
  // enters "mine" as the file name, which the demo must pass over in favour of its own.
  ASSERT_TRUE(OpenDemoScript(t.p));
  t.p.g.DemoRunning = true;
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Returned);
  EXPECT_FALSE(t.Exists("mine"));
  EXPECT_EQ(t.FileBytes("96843.xxx").size(), kRecordSize);
}

// Refused files: a message, the screen again, and the file exactly as it was.
TEST(StartNewIdea, RefusedFilesStayAsTheyWere) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  TestProgram maker;
  IdeaRecord other = NewHeader(maker, "x");
  other.Names[3].set("  Data/Materials ");  // one blank short
  IdeaRecord overfull = NewHeader(maker, "x");
  overfull.Counts[2] = 30;
  // Headers that do not describe the records after them.
  IdeaRecord area, topic;
  NewAreaRecord(area);
  area.Counts[0] = 1;
  NewTopicRecord(topic);
  const std::string oneArea = RecordBytes(area) + RecordBytes(topic);
  auto header = [&](uint8_t s1, uint8_t c1, uint8_t s2, uint8_t c2) {
    IdeaRecord h = NewHeader(maker, "x");
    h.States[0] = 5;
    h.States[1] = s1, h.Counts[1] = c1, h.States[2] = s2, h.Counts[2] = c2;
    return RecordBytes(h);
  };
  const Case cases[] = {
      {"thirty topics", RecordBytes(overfull)},
      {"an area set back to its paragraph before a later one",
       header(WritingParagraph, 0, TopicsFixed, 1) + RecordBytes(area) + oneArea},
      {"a later area entered before an earlier one", header(NotStarted, 0, AreaComplete, 1) + oneArea},
      {"topics the file does not hold", header(AreaComplete, 1, TopicsFixed, 1) + oneArea},
      {"a count the area record does not share", header(AreaComplete, 2, NotStarted, 0) + oneArea + RecordBytes(topic)},
      {"a state no area has", header(3, 1, NotStarted, 0) + oneArea},
      {"short", std::string(kRecordSize - 1, 'x')},
      {"other labels", RecordBytes(other)},
      {"not an idea", std::string(kRecordSize + 7, '\0')},
  };
  for (const Case& c : cases) {
    TestProgram t;
    t.WriteFile("f", c.bytes);
    t.Type("{Enter}f{Enter}");
    EXPECT_EQ(t.Run(StartNewIdea), Ended::Waiting) << c.what;
    EXPECT_EQ(Message(t), "incorrect file format") << c.what;
    TestProgram again;
    again.WriteFile("f", c.bytes);
    again.Type("{Enter}f{Enter}{Enter}");  // Enter on the message: the new-idea screen again
    EXPECT_EQ(again.Run(StartNewIdea), Ended::Waiting) << c.what;
    EXPECT_EQ(again.Text(10, 7, 18), "Name of the idea? ") << c.what;
    EXPECT_EQ(TrimRight(again.Text(10, 8, 20)), "") << c.what;
    EXPECT_TRUE(again.FileBytes("f") == c.bytes) << c.what;
    EXPECT_EQ(again.p.store.ideaFile, nullptr) << c.what;
  }
}

TEST(StartNewIdea, ASoundIdeaOfTwoAreasOpens) {
  TestProgram t;
  IdeaRecord h = NewHeader(t, "two");
  h.States[0] = 5;
  // Area 2 is still at the entry of its topic names, so it has an area record but no topic records
  // yet.
  h.States[1] = AreaComplete, h.Counts[1] = 1, h.States[2] = EnteringTopics;
  IdeaRecord area, topic;
  NewAreaRecord(area);
  NewTopicRecord(topic);
  IdeaRecord second = area;
  area.Counts[0] = 1;
  // The header's count for area 2 is not set to match. While names are being entered this
  // difference is allowed, unlike in the refused files above.
  second.Counts[0] = 3;  // names typed so far, not yet fixed
  t.WriteFile("f", RecordBytes(h) + RecordBytes(area) + RecordBytes(topic) + RecordBytes(second));
  t.Type("{Enter}f{Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Returned);
  EXPECT_EQ(t.p.store.HeaderBuffer.Names[0].str(), "two");
}

TEST(StartNewIdea, AFileThatCannotBeCreatedGivesTheScreenAgain) {
  TestProgram t;
  t.Type("{Enter}nodir/x{Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Waiting);
  EXPECT_EQ(Message(t), "Error creating file");
  TestProgram again;
  // After the failed name, one Enter dismisses the message, the next accepts the idea's name
  // again, and "good" is the new file. The failure must leave nothing behind that spoils the
  // second try.
  again.Type("{Enter}nodir/x{Enter}{Enter}{Enter}good{Enter}");
  EXPECT_EQ(again.Run(StartNewIdea), Ended::Returned);
  EXPECT_EQ(again.FileBytes("good").size(), kRecordSize);
}

TEST(StartNewIdea, AnExistingFileThatCannotBeOpenedIsNeverTruncated) {
  TestProgram t;
  t.WriteFile("busy", "precious");
  // After this refusal the program must not go on to create the file, as that would empty one that
  // exists. The eight bytes of "busy" show whether it did.
  t.fs->FailAt(1, io::kAccessDenied);  // the first open: read and write refused
  t.Type("{Enter}busy{Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Waiting);
  EXPECT_EQ(Message(t), "Error creating file");
  EXPECT_EQ(t.FileBytes("busy"), "precious");
}

TEST(StartNewIdea, FailuresThatStop) {
  struct Case {
    const char* what;
    bool existing;
    int failAt;  // counting from the open of the typed file
    bool failWrites;
    const char* message;
  };
  const Case cases[] = {
      {"header write of a new file", false, 0, true, "Error creating file"},
      {"positioning an existing file", true, 2, false, "Error reading file"},
      {"reading an existing file", true, 4, false, "Error reading file"},
  };
  for (const Case& c : cases) {
    std::string before;
    // Puts a program in the state the case asks for. The file is written before the failure is
    // armed, and the script is typed last. Both runs of a case go through here, so they meet the
    // same failure.
    auto prepare = [&](TestProgram& t, const char* script) {
      if (c.existing) {
        before = RecordBytes(NewHeader(t, "kept"));
        t.WriteFile("f", before);
      }
      if (c.failWrites) t.fs->FailWrites(true);
      if (c.failAt) t.fs->FailAt(c.failAt, io::kGeneralFailure);
      t.Type(script);
    };
    TestProgram shown;
    prepare(shown, "{Enter}f{Enter}");
    EXPECT_EQ(shown.Run(StartNewIdea), Ended::Waiting) << c.what;
    EXPECT_EQ(Message(shown), c.message) << c.what;

    TestProgram stopped;
    // The third Enter answers the message. The three letters after it must stay unread, which
    // shows that the program did not return to the entry screen.
    prepare(stopped, "{Enter}f{Enter}{Enter}zzz");
    EXPECT_EQ(stopped.Run(StartNewIdea), Ended::Stopped) << c.what;
    EXPECT_EQ(stopped.keys.Left(), 3u) << c.what;  // stopped after the message
    if (c.existing) {
      EXPECT_TRUE(stopped.FileBytes("f") == before) << c.what;
    } else {
      EXPECT_FALSE(stopped.Exists("f")) << c.what;  // no empty file refused from then on
    }
  }
}

// A name that is a link pointing nowhere is refused: the file is not made through the link.
TEST(StartNewIdea, ADanglingLinkIsNotFollowed) {
  TestProgram t;
  // The link's target does not exist. An ordinary open that may create files would follow the link
  // and make "elsewhere".
  ASSERT_EQ(symlink(t.Path("elsewhere").c_str(), t.Path("f").c_str()), 0);
  t.Type("{Enter}f{Enter}");
  EXPECT_EQ(t.Run(StartNewIdea), Ended::Waiting);
  EXPECT_EQ(Message(t), "Error creating file");
  EXPECT_FALSE(t.Exists("elsewhere"));
}

// Writes an idea file "idea" and names it on the command line.
void CommandLineFile(TestProgram& t, const std::string& bytes, const std::string& name = "idea") {
  // The file is written as "idea" whatever name is passed, so a caller can put another name on the
  // command line to get a missing file.
  t.WriteFile("idea", bytes);
  t.p.shell.FileArgument = name;
  t.p.g.FirstPass = true;
}

TEST(OpenIdea, OpensTheCommandLineFileAsTyped) {
  TestProgram t;
  IdeaRecord h = NewHeader(t, "Named");
  h.CustomAreaNames[1].set("  Jobs              ");
  t.WriteFile("Idea.Dat", RecordBytes(h));
  t.p.shell.FileArgument = "Idea.Dat";
  EXPECT_EQ(t.Run(OpenIdea), Ended::Returned);
  EXPECT_EQ(t.p.store.DataFileName, t.Path("Idea.Dat"));
  EXPECT_EQ(t.p.store.dataFileShown, "Idea.Dat");
  EXPECT_EQ(t.p.store.HeaderBuffer.Names[0].str(), "Named");
  EXPECT_EQ(t.p.store.AreaLabel[1], "  Jobs              ");  // custom names applied
  EXPECT_EQ(t.p.store.AreaNoun[1], "Jobs");
  EXPECT_EQ(t.keys.Left(), 0u);
}

TEST(OpenIdea, CommandLineFailures) {
  struct Case {
    const char* what;
    std::string bytes;  // the file "idea"; the name opened is "idea" unless missing
    bool missing;
    int failAt;
    const char* message;
    bool newIdeaScreen;  // waiting there; else the program stops after the message
  };
  TestProgram maker;
  IdeaRecord other = NewHeader(maker, "x");
  other.Names[1].set("Tasks");
  const std::string good = RecordBytes(NewHeader(maker, "fine"));
  // The last field divides the cases: where the file could not be opened, a new idea may be
  // started instead; where it was opened but could not be read or has the wrong format, the
  // program stops after the message.
  const Case cases[] = {
      {"missing", "", true, 0, "Could not find file", true},
      {"open refused", good, false, 1, "Error reading file", true},
      {"short", std::string(100, 'x'), false, 0, "incorrect file format", false},
      {"other labels", RecordBytes(other), false, 0, "incorrect file format", false},
      {"positioning", good, false, 2, "Error reading file", false},
      {"reading", good, false, 4, "Error reading file", false},
  };
  for (const Case& c : cases) {
    TestProgram shown;
    CommandLineFile(shown, c.bytes, c.missing ? "gone" : "idea");
    if (c.failAt) shown.fs->FailAt(c.failAt, io::kGeneralFailure);
    EXPECT_EQ(shown.Run(OpenIdea), Ended::Waiting) << c.what;
    EXPECT_EQ(Message(shown), c.message) << c.what;

    TestProgram after;
    CommandLineFile(after, c.bytes, c.missing ? "gone" : "idea");
    if (c.failAt) after.fs->FailAt(c.failAt, io::kGeneralFailure);
    after.Type("{Enter}");
    EXPECT_EQ(after.Run(OpenIdea), c.newIdeaScreen ? Ended::Waiting : Ended::Stopped) << c.what;
    // Compares two truth values, so it also fails if the new-idea screen appears in a case that
    // should have stopped.
    EXPECT_EQ(after.Text(10, 7, 18) == "Name of the idea? ", c.newIdeaScreen) << c.what;
    EXPECT_TRUE(after.FileBytes("idea") == c.bytes) << c.what;
  }
}

// A rewrite in place cut off by a crash kept the old idea beside the file: at the next open, from
// the command line or typed, it goes back in before the file is read, with a word, and what
// other cut-off rewrites left beside it goes.
TEST(OpenIdea, AnIdeaCutOffInARewriteIsPutBackAtTheNextOpen) {
  for (const bool typed : {false, true}) {
    auto prepare = [&](TestProgram& t, const std::string& keys) {
      t.WriteFile("idea", RecordBytes(NewHeader(t, "half")) + "cut off");
      t.WriteFile(".idea.old-Ab3xY9", RecordBytes(NewHeader(t, "kept")));
      t.WriteFile(".idea.tmp-Qw8rT2", "new, cut off");
      if (typed) {
        t.Type("{Enter}idea{Enter}" + keys);
      } else {
        CommandLineFile(t, t.FileBytes("idea"));
        t.Type(keys);
      }
      return t.Run(typed ? StartNewIdea : OpenIdea);
    };
    TestProgram shown;
    EXPECT_EQ(prepare(shown, ""), Ended::Waiting) << typed;
    EXPECT_TRUE(MessageShown(shown, "Restored idea after an interrupted save")) << typed;
    TestProgram after;
    EXPECT_EQ(prepare(after, "{Enter}"), Ended::Returned) << typed;
    EXPECT_EQ(after.p.store.HeaderBuffer.Names[0].str(), "kept") << typed;
    EXPECT_EQ(after.FileBytes("idea").size(), kRecordSize) << typed;
    EXPECT_FALSE(after.Exists(".idea.old-Ab3xY9")) << typed;
    EXPECT_FALSE(after.Exists(".idea.tmp-Qw8rT2")) << typed;
  }
}

// While another run holds the idea, what lies beside it is that run's business: nothing is put
// back or removed.
TEST(OpenIdea, NothingBesideAnIdeaOpenElsewhereIsTouched) {
  TestProgram t;
  CommandLineFile(t, RecordBytes(NewHeader(t, "busy")));
  t.WriteFile(".idea.old-Ab3xY9", "the other run's copy");
  t.WriteFile(".idea.tmp-Qw8rT2", "the other run's new idea");
  std::unique_ptr<File> other;
  ASSERT_EQ(t.realFs->Open("idea", OpenMode::ReadWrite, other), io::kOk);
  ASSERT_EQ(other->Lock(), io::kOk);
  EXPECT_EQ(t.Run(OpenIdea), Ended::Waiting);
  EXPECT_TRUE(MessageShown(t, "idea is open in another Quorsel"));
  EXPECT_EQ(t.FileBytes(".idea.old-Ab3xY9"), "the other run's copy");
  EXPECT_EQ(t.FileBytes(".idea.tmp-Qw8rT2"), "the other run's new idea");
}

// An empty file is what a run stopped right after creating its idea file leaves: it is taken as
// no file, so the new-idea screen fills it (the file itself: a link to it stays a link).
TEST(OpenIdea, AnEmptyFileIsTakenAsNoFile) {
  TestProgram cmd;
  CommandLineFile(cmd, "");
  cmd.Type("{Enter}");
  EXPECT_EQ(cmd.Run(OpenIdea), Ended::Waiting);
  EXPECT_EQ(cmd.Text(10, 7, 18), "Name of the idea? ");
  EXPECT_EQ(cmd.FileBytes("idea"), "");

  TestProgram typed;
  typed.WriteFile("real", "");
  ASSERT_EQ(symlink("real", typed.Path("idea").c_str()), 0);
  typed.Type("{Enter}idea{Enter}");
  EXPECT_EQ(typed.Run(StartNewIdea), Ended::Returned);
  EXPECT_EQ(typed.p.store.HeaderBuffer.Names[0].str(), "The Idea");
  EXPECT_EQ(RecordAt(typed.FileBytes("real"), 1).Names[0].str(), "The Idea");
  struct stat st {};
  ASSERT_EQ(lstat(typed.Path("idea").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

TEST(OpenIdea, TitleScreenWaitsForEnterOrAltW) {
  const char* scripts[] = {"{Enter}", "{Alt-W}", "{Ctrl-Q}", "x{Esc}{F5}-{Enter}"};
  for (const char* s : scripts) {
    TestProgram t;
    t.p.store.HeaderBuffer = NewHeader(t, "My idea");
    SetIdeaFileName(t.p, "my.dat");
    t.p.g.FirstPass = false;
    t.Type(s);
    EXPECT_EQ(t.Run(OpenIdea), Ended::Returned) << s;
    SCOPED_TRACE(s);
    ExpectScreen(t, "tests/shell/title_screen.txt");
  }
}

TEST(OpenIdea, TitleScreenTakesAClickInItsBoxAsEnter) {
  const struct {
    MouseEvent::Kind kind;
    int col, row;
    Ended ended;
  } cases[] = {
      {MouseEvent::Kind::Click, 60, 9, Ended::Returned},   {MouseEvent::Kind::Click, 4, 6, Ended::Returned},
      {MouseEvent::Kind::Click, 40, 15, Ended::Waiting},   {MouseEvent::Kind::Click, 77, 9, Ended::Waiting},
      {MouseEvent::Kind::WheelDown, 60, 9, Ended::Waiting},
  };
  for (const auto& c : cases) {
    TestProgram t;
    t.p.store.HeaderBuffer = NewHeader(t, "My idea");
    SetIdeaFileName(t.p, "my.dat");
    t.p.g.FirstPass = false;
    t.keys.Mouse(c.kind, c.col, c.row);
    EXPECT_EQ(t.Run(OpenIdea), c.ended) << c.col << "," << c.row;
  }
}

TEST(OpenIdea, TitleScreenKeepsALongFileNameInsideTheFrame) {
  TestProgram t;
  t.p.store.HeaderBuffer = NewHeader(t, "My idea");
  SetIdeaFileName(t.p, std::string(60, 'd') + "/idea.dat");
  t.p.g.FirstPass = false;
  t.Type("{Enter}");
  EXPECT_EQ(t.Run(OpenIdea), Ended::Returned);
  // The name has 69 characters and the room is 55: three dots, the last 43 of the d's and the nine
  // of "/idea.dat". That fills columns 21 to 75 and leaves the frame standing at 76.
  EXPECT_EQ(t.Text(21, 8, 56), "..." + std::string(43, 'd') + "/idea.dat\xba");
  // Nothing has run over into the next row: it still starts with three blanks and the frame.
  EXPECT_EQ(t.Text(1, 9, 4), "   \xba");
}

TEST(OpenIdea, TitleScreenAltXStopsAndShiftTabRewritesThePrompts) {
  TestProgram t;
  t.p.store.HeaderBuffer = NewHeader(t, "My idea");
  t.p.g.FirstPass = false;
  t.Type("{Shift-Tab}");
  EXPECT_EQ(t.Run(OpenIdea), Ended::Waiting);
  EXPECT_FALSE(t.p.g.PromptsOn);
  EXPECT_EQ(t.Text(44, 5, 35), "Shift-Tab= prompts off/on (now off)");
  // The setting is kept in the program between runs, so a second Shift-Tab turns the prompts on
  // again.
  t.Type("{Shift-Tab}");
  EXPECT_EQ(t.Run(OpenIdea), Ended::Waiting);
  // The blank at the end makes this text as long as the one for "off", so it covers the last
  // bracket.
  EXPECT_EQ(t.Text(44, 5, 35), "Shift-Tab= prompts off/on (now on) ");
  t.Type("{Alt-X}{Enter}");
  EXPECT_EQ(t.Run(OpenIdea), Ended::Stopped);
  // Alt-X must stop at once and leave the Enter unread.
  EXPECT_EQ(t.keys.Left(), 1u);
}

}  // namespace
}  // namespace q::test
