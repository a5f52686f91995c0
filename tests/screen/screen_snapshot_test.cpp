#include "screen/screen_snapshot.h"

#include <gtest/gtest.h>

#include "harness.h"

namespace q::test {
namespace {

void DrawOver(Console& con, char c) {
  for (int col = 1; col <= kCols; ++col) con.Put(col, 1, Cell{static_cast<uint8_t>(c), 0x1F});
}

// At its scope's end a snapshot puts the screen back only when made to, and never while a stop
// unwinds: the stop leaves what it found.
TEST(ScreenSnapshotTest, PutsTheScreenBackAtTheEndOnlyWhenMadeToAndNotOnAStop) {
  struct Case {
    SnapshotEnd end;
    bool stop;
    Ended ended;
    char shown;
  };
  const Case cases[] = {
      {SnapshotEnd::Keep, false, Ended::Returned, 'X'},
      {SnapshotEnd::Restore, false, Ended::Returned, 'o'},
      {SnapshotEnd::Restore, true, Ended::Stopped, 'X'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.end) << " stop " << c.stop);
    TestProgram t;
    DrawOver(t.con, 'o');
    EXPECT_EQ(t.Run([&](Program& p) {
      const ScreenSnapshot under(p.con, c.end);
      DrawOver(p.con, 'X');
      if (c.stop) Stop(p);
    }),
              c.ended);
    EXPECT_EQ(t.Row(1), std::string(kCols, c.shown));
  }
}

TEST(ScreenSnapshotTest, RestoresAsOftenAsAskedWhatItTookWhenMade) {
  TestProgram t;
  DrawOver(t.con, 'o');
  const ScreenSnapshot under(t.con);
  DrawOver(t.con, 'X');
  EXPECT_EQ(under.cells()[0].ch, 'o');
  under.Restore();
  EXPECT_EQ(t.Row(1), std::string(kCols, 'o'));
  DrawOver(t.con, 'Y');
  under.Restore();
  EXPECT_EQ(t.Row(1), std::string(kCols, 'o'));
}

}  // namespace
}  // namespace q::test
