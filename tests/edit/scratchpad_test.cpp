#include <gtest/gtest.h>

#include <string>

#include "edit/block_ops.h"
#include "edit/clipboard.h"
#include "edit/scratchpad.h"
#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/text_rules.h"

namespace q {
namespace {

using test::Ended;
using test::TestProgram;

// A program over a main menu, on an idea file holding only its header.
struct Pad {
  // The note goes into the header before Open, so the program starts with it. The numbered rows
  // let a test tell a covered row from a restored one.
  explicit Pad(const std::string& firstNote = "") {
    test::IdeaBuilder idea(t);
    idea.header.Notes[1].set(firstNote);
    idea.Open();
    for (int row = 1; row <= 25; ++row) t.con.WriteAt(1, row, "menu row " + std::to_string(row));
  }
  Ended Run(const std::string& keys) {
    t.Type(keys);
    return t.Run([](Program& p) { Scratchpad(p); });
  }
  // Reads the file and not HeaderBuffer, so text that was never written cannot pass.
  std::string Note(int i) const { return test::FileString(t, 1, test::off::Note(i)); }
  TestProgram t;
};

TEST(Scratchpad, OpensOverTheUpperHalf) {
  Pad pad("first note");
  bool inScratchpad = false, completionOff = false;
  pad.t.keys.onRanOut = [&] {
    inScratchpad = pad.t.p.g.InScratchpad;
    completionOff = pad.t.p.edit.CompletionOffSwitch;
  };
  EXPECT_EQ(pad.Run(""), Ended::Waiting);  // the keys run out in the editor
  EXPECT_TRUE(inScratchpad);
  EXPECT_TRUE(completionOff);
  ExpectScreen(pad.t, "tests/edit/scratchpad_upper_half.txt");
}

TEST(Scratchpad, ClosingWithoutTypingWritesNothing) {
  Pad pad("kept");
  Cells before = pad.t.con.AllCells();
  std::string file = pad.t.FileBytes("idea.dat");
  pad.t.fs->FailWrites(true);  // any write would show up as a stop
  EXPECT_EQ(pad.Run("{Down}{Down}{Esc}"), Ended::Returned);
  EXPECT_EQ(pad.t.FileBytes("idea.dat"), file);
  EXPECT_TRUE(pad.t.con.AllCells() == before);
  EXPECT_FALSE(pad.t.p.g.InScratchpad);
  EXPECT_FALSE(pad.t.p.edit.CompletionOffSwitch);
}

TEST(Scratchpad, TypedTextIsKeptInTheIdeaFile) {
  Pad pad("one");
  EXPECT_EQ(pad.Run("{End}two{Enter}three{Esc}"), Ended::Returned);
  EXPECT_EQ(pad.Note(1), "one");
  EXPECT_EQ(pad.Note(2), "two");
  EXPECT_EQ(pad.Note(3), "three");
  EXPECT_EQ(pad.t.p.store.HeaderBuffer.Notes[2].str(), "two");
  // The header has already been written when the pad closes, so no change is left pending.
  EXPECT_FALSE(pad.t.p.store.HeaderDirty);
  EXPECT_EQ(pad.t.Text(1, 2, 10), "menu row 2");
}

TEST(Scratchpad, AltXSavesAndStops) {
  Pad pad;
  EXPECT_EQ(pad.Run("hi{Alt-X}xy"), Ended::Stopped);
  // The keys after Alt-X stay unread, so nothing asked for more input once the stop began.
  EXPECT_EQ(pad.t.keys.Left(), 2u);
  EXPECT_EQ(pad.Note(1), "hi");
}

TEST(Scratchpad, AltWClosesItAndUnwinds) {
  Pad pad;
  pad.t.p.g.AltWEnabled = true;  // as the bar menu sets it for Alt-S
  EXPECT_EQ(pad.Run("ab{Alt-W}"), Ended::Returned);
  EXPECT_TRUE(pad.t.p.g.UnwindToMainMenu);
  EXPECT_FALSE(pad.t.p.g.InScratchpad);
  EXPECT_EQ(pad.Note(1), "ab");
  EXPECT_EQ(pad.t.Text(1, 1, 10), "menu row 1");
}

// Both runs use one program, so the line copied in the first is still on the clipboard for the
// second.
TEST(Scratchpad, ClipboardCarriesLinesIntoAnotherText) {
  Pad pad("carry me");
  CreateClipboard(pad.t.p);
  // Text Options, "Copy Text", accept the one marked line, close the pad.
  EXPECT_EQ(pad.Run("{F7}{Down}{Enter}{Enter}{Esc}"), Ended::Returned);
  EXPECT_EQ(pad.Note(1), "carry me");

  TextLines notes{};
  notes[1] = "topic notes";
  int current = 1;
  bool changed = false, stop = false;
  EXPECT_EQ(pad.t.Run([&](Program& p) {
    RunBlockOperation(p, BlockOp::Paste, 15, 1, 1, 5, 10, notes, current, changed, stop);
  }), Ended::Returned);
  EXPECT_EQ(notes[2], "carry me");
  EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace q
