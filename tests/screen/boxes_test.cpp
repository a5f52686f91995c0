#include "screen/boxes.h"

#include <gtest/gtest.h>

#include "frames.h"
#include "golden_screen.h"
#include "harness.h"
#include "screen/screen_kit.h"

namespace q::test {
namespace {

// Message and question boxes are 31 columns wide, 29 inside and one for each side, and they cover
// columns 25 to 55.
const std::string kTop = "\xC9" + std::string(29, '\xCD') + "\xBB";
const std::string kBottom = "\xC8" + std::string(29, '\xCD') + "\xBC";
const std::string kSide = "\xBA";

// Fills the screen with a pattern, so that what a box leaves behind shows.
void Scribble(Console& con) {
  // The character follows r + c and the attribute follows r * 7 + c, so a cell put back one place
  // off would not match. The mask keeps the attribute's top bit clear.
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      con.Put(c, r, Cell{static_cast<uint8_t>('a' + (r + c) % 26), static_cast<uint8_t>((r * 7 + c) & 0x7F)});
}

// ---------- frames

TEST(DrawFrameTest, CornersInAnyOrderDrawTheSameRectangle) {
  const int corners[][4] = {{10, 3, 20, 8}, {20, 8, 10, 3}, {20, 3, 10, 8}, {10, 8, 20, 3}};
  for (const auto& k : corners) {
    SCOPED_TRACE(::testing::Message() << k[0] << "," << k[1] << " " << k[2] << "," << k[3]);
    TestProgram t;
    t.con.GotoXY(40, 20);
    t.Run([&](Program& p) { DrawFrame(p, 12, 1, k[0], k[1], k[2], k[3]); });
    ExpectScreen(t, "tests/screen/frame_rectangle.txt");
    // The frame is drawn cell by cell: the cursor and the attribute stay as they were.
    EXPECT_EQ(t.con.CursorCol(), 40);
    EXPECT_EQ(t.con.CursorRow(), 20);
    EXPECT_EQ(t.con.TextAttr(), kLightGrayOnBlack);
  }
}

TEST(DrawFrameTest, LinesAndMonochrome) {
  TestProgram t;
  t.Run([](Program& p) {
    DrawFrame(p, 10, 0, 30, 2, 5, 2);
    DrawFrame(p, 10, 0, 40, 9, 40, 5);
  });
  ExpectScreen(t, "tests/screen/frame_lines.txt");

  TestProgram mono;
  mono.con.SetMono(true);
  mono.Run([](Program& p) { DrawFrame(p, 10, 0, 1, 1, 5, 5); });
  EXPECT_EQ(mono.Attr(1, 1), 0x0F);
}

// ---------- message box

TEST(MessageBoxTest, ShortAndLongMessagesAndOnlyEnterCloses) {
  struct Case {
    std::string message;
    std::vector<std::pair<int, std::string>> rows;  // row, columns 25..55
  };
  const std::string m28(28, 'x');
  const std::string m29 = "The quick brown fox jumps ovr";
  const std::string m30 = "Could not find that file again";
  const std::string m60 = "Could not update data: the disk is full or the file is gone";
  const std::string longWord = "/home/writer/ideas/" + std::string(20, 'w') + ".idea is open";
  const Case cases[] = {
      {m28, {{9, kTop},
             {10, kSide + std::string(29, ' ') + kSide},
             {11, kSide + m28 + " " + kSide},  // a blank before the border
             {12, kSide + std::string(29, ' ') + kSide},
             {13, kSide + " Enter to Continue           " + kSide},
             {14, kSide + std::string(29, ' ') + kSide},
             {15, kBottom}}},
      {m29, {{11, kSide + m29 + kSide}, {13, kSide + " Enter to Continue           " + kSide}}},
      // Long messages break between words; only a word longer than a line is cut.
      {m30, {{10, kSide + PadTo("Could not find that file", 29) + kSide},
             {11, kSide + PadTo("again", 29) + kSide},
             {13, kSide + std::string(29, ' ') + kSide},
             {14, kSide + " Enter to Continue           " + kSide}}},
      {m60, {{10, kSide + PadTo("Could not update data: the", 29) + kSide},
             {11, kSide + PadTo("disk is full or the file is", 29) + kSide},
             {12, kSide + PadTo("gone", 29) + kSide},
             {14, kSide + " Enter to Continue           " + kSide}}},
      {longWord, {{10, kSide + longWord.substr(0, 29) + kSide},
                  {11, kSide + PadTo("wwwwwwwwww.idea is open", 29) + kSide}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.size());
    TestProgram t;
    FrameRecorder rec;
    Scribble(t.con);
    Record(t, rec);
    const Cells before = t.con.AllCells();
    t.con.Window(3, 3, 70, 20);
    t.con.GotoXY(5, 6);
    t.con.SetTextAttr(0x4E);
    t.p.g.AltWEnabled = true;
    t.Type("{Esc}{Alt-X}{Alt-W}{Alt-P}q{Enter}");
    EXPECT_EQ(t.Run([&](Program& p) { MessageBox(p, c.message); }), Ended::Returned);
    EXPECT_EQ(t.keys.Left(), 0u);
    EXPECT_FALSE(t.p.g.UnwindToMainMenu);  // hot keys are inert here
    ASSERT_FALSE(rec.frames.empty());
    const Cells& shown = rec.frames.front();
    for (const auto& [row, text] : c.rows) EXPECT_EQ(FrameRecorder::Text(shown, 25, row, 31), text) << row;
    EXPECT_EQ(FrameRecorder::Attr(shown, 25, 9), 0x0C);
    EXPECT_EQ(FrameRecorder::Attr(shown, 40, 12), 0x70);
    // Everything as it was.
    EXPECT_TRUE(t.con.AllCells() == before);
    EXPECT_EQ(t.con.TextAttr(), 0x4E);
    EXPECT_EQ(t.con.WinLeft(), 3);
    EXPECT_EQ(t.con.WinBottom(), 20);
    EXPECT_EQ(t.con.WhereX(), 5);
    EXPECT_EQ(t.con.WhereY(), 6);
  }
}

TEST(MessageBoxTest, DemoReadsTheScriptAfterASecondEvenWhileUnwinding) {
  TestProgram t;
  t.WriteFile("prog.bin", "x\r");
  ASSERT_EQ(t.p.fs.Open(t.Path("prog.bin"), OpenMode::ReadOnly, t.p.screen.demoFile), 0);
  // The end lies beyond the two bytes of the script, so reading both does not count as finishing
  // it and the file stays open for the position check below.
  t.p.screen.demoEnd = 100;
  t.p.g.DemoRunning = true;
  t.p.g.UnwindToMainMenu = true;
  const int64_t start = t.clock.NowMs();
  EXPECT_EQ(t.Run([](Program& p) { MessageBox(p, "Saved"); }), Ended::Returned);
  EXPECT_GE(t.clock.NowMs() - start, 1000);
  // Position 2 means that the x was read and passed over before the carriage return closed the
  // box.
  EXPECT_EQ(t.p.screen.demoFile->Position(), 2);
  EXPECT_TRUE(t.p.g.UnwindToMainMenu);
}

// ---------- yes/no box

TEST(AskYesNoTest, AnswersAndPlacement) {
  struct Case {
    std::string question;
    const char* keys;
    bool answer;
    int top;
  };
  const Case cases[] = {
      {"Save changes?", "y", true, 9},
      {"Save changes?", "Y", true, 9},
      {"Save changes?", "n", false, 9},
      {"Save changes?", "N", false, 9},
      {"Save changes?", "{Esc}", false, 9},
      {"Save changes?", "x{Enter}{F1}{Up}Y", true, 9},
      {"Are you sure?", "y", true, kLowBoxTop},
      {"DELETE THIS TOPIC?", "n", false, kLowBoxTop},
      {"Are you sure?", "y", true, kBoxTop},  // the place is the caller's, whatever the question
      {"Save changes?", "n", false, kLowBoxTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.question + " " + c.keys);
    TestProgram t;
    FrameRecorder rec;
    Scribble(t.con);
    Record(t, rec);
    const Cells before = t.con.AllCells();
    t.con.GotoXY(7, 8);
    t.con.SetTextAttr(0x21);
    t.con.SetCursorVisible(false);
    t.p.g.UnwindToMainMenu = true;  // a pending unwind does not answer the question
    t.Type(c.keys);
    // Starts as the opposite of the expected answer, so a run that ended before assigning it would
    // fail.
    bool answer = !c.answer;
    EXPECT_EQ(t.Run([&](Program& p) { answer = AskYesNo(p, c.question, c.top); }), Ended::Returned);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(t.keys.Left(), 0u);
    ASSERT_FALSE(rec.frames.empty());
    const Cells& shown = rec.frames.front();
    // The box is seven rows high, with the question two rows and the answers four rows below its
    // top. With top 9 these are rows 11 and 13, and the bottom is row 15.
    EXPECT_EQ(FrameRecorder::Text(shown, 25, c.top, 31), kTop);
    EXPECT_EQ(FrameRecorder::Text(shown, 26, c.top + 2, 29), PadTo(" " + c.question, 29));
    EXPECT_EQ(FrameRecorder::Text(shown, 26, c.top + 4, 29), PadTo("   <Y>es    <N>o", 29));
    EXPECT_EQ(FrameRecorder::Text(shown, 25, c.top + 6, 31), kBottom);
    EXPECT_EQ(FrameRecorder::Attr(shown, 25, c.top), 0x0A);
    EXPECT_EQ(FrameRecorder::Attr(shown, 30, c.top + 3), 0x30);
    EXPECT_TRUE(t.con.AllCells() == before);
    EXPECT_EQ(t.con.TextAttr(), 0x21);
    EXPECT_EQ(t.con.CursorCol(), 7);
    EXPECT_EQ(t.con.CursorRow(), 8);
    // Unlike colour and position, the cursor's visibility is not put back: it was hidden before
    // the question and is visible after it.
    EXPECT_TRUE(t.con.CursorVisible());
  }
}

TEST(AskYesNoTest, MonochromeUsesLightGrey) {
  TestProgram t;
  FrameRecorder rec;
  t.con.SetMono(true);
  FillPalette(t.p, true);
  Record(t, rec);
  t.Type("y");
  // No row is passed, and the frame is then expected at row 9.
  t.Run([](Program& p) { AskYesNo(p, "Quit?"); });
  ASSERT_FALSE(rec.frames.empty());
  EXPECT_EQ(FrameRecorder::Attr(rec.frames.front(), 30, 12), 0x70);
  EXPECT_EQ(FrameRecorder::Attr(rec.frames.front(), 25, 9), 0x0F);
}

// A name is cut from its start, and only as far as the box needs, blanks in it or not.
TEST(MessageBoxTest, FitMessageKeepsTheEndOfANameWithinTheBox) {
  const std::string spaced = "/home/u/Project notebook/Fifteen chars 111/Fifteen chars 222/x.txt";
  const std::string bare = "/tmp/" + std::string(110, 'd') + "/idea.html";
  struct Case {
    std::string name, tail;
    bool cut;
  } cases[] = {{"out.md", "", false}, {spaced, "", false}, {spaced + spaced, " is open", true}, {bare, "", true}};
  for (const Case& c : cases) {
    const std::string m = FitMessage("Written to ", c.name, c.tail);
    EXPECT_LE(WrapWords(m, 29).size(), 4u) << m;
    EXPECT_EQ(m.starts_with("Written to ..."), c.cut) << m;
    EXPECT_TRUE(m.ends_with(c.name.substr(c.name.size() - 6) + c.tail)) << m;
    if (c.cut) {  // one character more of the name would not fit
      const size_t kept = m.size() - 14 - c.tail.size();
      const std::string longer = "Written to ..." + c.name.substr(c.name.size() - kept - 1) + c.tail;
      EXPECT_GT(WrapWords(longer, 29).size(), 4u) << m;
    }
  }
}

// ---------- wait notice, cursor

// A click in a message box answers it as Enter; a click beside it or the wheel does not. In a
// Yes/No box a click on a word answers it, anywhere else nothing.
TEST(MessageBoxTest, AClickInTheBoxAnswersIt) {
  using Kind = MouseEvent::Kind;
  struct Case {
    const char* what;
    Kind kind;
    int col, row;
    bool answers;
  };
  const Case cases[] = {
      {"inside", Kind::Click, 40, 12, true},
      {"on the frame", Kind::Click, 25, 9, true},
      {"on the frame's far corner", Kind::Click, 55, 15, true},
      {"beside", Kind::Click, 56, 12, false},
      {"below", Kind::Click, 40, 16, false},
      {"the wheel inside", Kind::WheelDown, 40, 12, false},
  };
  for (const Case& c : cases) {
    TestProgram t;
    t.keys.Mouse(c.kind, c.col, c.row);
    EXPECT_EQ(t.Run([](Program& p) { MessageBox(p, "Hello"); }), c.answers ? Ended::Returned : Ended::Waiting)
        << c.what;
  }
}

TEST(AskYesNoTest, AClickOnYesOrNoAnswers) {
  using Kind = MouseEvent::Kind;
  struct Case {
    const char* what;
    Kind kind;
    int col, row;
    int answer;  // 1 yes, 0 no, -1 still asking
  };
  // "  <Y>es    <N>o" from column 27 on the box's row top + 4.
  const Case cases[] = {
      {"Yes", Kind::Click, 29, 13, 1},
      {"Yes's end", Kind::Click, 33, 13, 1},
      {"No", Kind::Click, 38, 13, 0},
      {"No's end", Kind::Click, 41, 13, 0},
      {"between", Kind::Click, 35, 13, -1},
      {"the question", Kind::Click, 29, 11, -1},
      {"the wheel on Yes", Kind::WheelUp, 29, 13, -1},
      {"a low box's Yes", Kind::Click, 30, 18, -1},
  };
  for (const Case& c : cases) {
    TestProgram t;
    t.keys.Mouse(c.kind, c.col, c.row);
    bool answer = false;
    const Ended ended = t.Run([&](Program& p) { answer = AskYesNo(p, "Sure?"); });
    EXPECT_EQ(ended, c.answer < 0 ? Ended::Waiting : Ended::Returned) << c.what;
    if (c.answer >= 0) {
      EXPECT_EQ(answer, c.answer == 1) << c.what;
    }
  }
  TestProgram low;
  low.keys.Click(30, 18);
  bool answer = false;
  EXPECT_EQ(low.Run([&](Program& p) { answer = AskYesNo(p, "Sure?", kLowBoxTop); }), Ended::Returned);
  EXPECT_TRUE(answer);
}

// The notice is put on the terminal at once: the long operation after it reads no key.
TEST(ShowWaitTest, DrawsTheNoticeAndKeepsTheWindow) {
  TestProgram t;
  FrameRecorder rec;
  Record(t, rec);
  t.con.Window(1, 1, 80, 20);
  t.Run([](Program& p) { ShowWait(p); });
  ASSERT_EQ(rec.frames.size(), 1u);
  EXPECT_EQ(FrameRecorder::Text(rec.frames.back(), 30, 12, 21), "\xBA One Moment Please \xBA");
  ExpectScreen(t, "tests/screen/show_wait.txt");
  EXPECT_EQ(t.con.WinBottom(), 20);
}

// ---------- text rules

TEST(TextRulesTest, NormalizeAndLowerCase) {
  // Blanks go from both ends, but runs inside the text stay, so "a  B" keeps its two.
  const std::pair<std::string, std::string> normalized[] = {
      {"", ""}, {"    ", ""}, {"  The BIG Idea  ", "the big idea"}, {"Word", "word"}, {"a  B", "a  b"},
  };
  for (const auto& [in, out] : normalized) {
    std::string s = in;
    NormalizeText(s);
    EXPECT_EQ(s, out) << '"' << in << '"';
  }
  // Covers the characters just before and after the letter ranges and two bytes above 127, all of
  // which must stay as they are. The next check shows that this helper does not trim.
  EXPECT_EQ(LowerCaseText("AZaz@[_`{ 09 \x8E\x99 Mixed"), "azaz@[_`{ 09 \x8E\x99 mixed");
  EXPECT_EQ(LowerCaseText("  KEEP  "), "  keep  ");
}

}  // namespace
}  // namespace q::test
