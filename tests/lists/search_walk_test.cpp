#include "lists/search_walk.h"

#include <gtest/gtest.h>

#include <string>

namespace q {
namespace {

// A block holds a phrase when a line does, A..Z taken as a..z; the phrase never reaches across
// lines, and the entry named is the first that holds it. The phrase may start where a start in the
// other case, or an earlier one, failed, and end at the line's end.
TEST(SearchWalk, ABlockHoldsThePhraseCaseBlindInOneLine) {
  FoundBlock block;
  block.lines = {"", "The Kite FLIES", "over [the] Fields", "fields", "Tab tail, tab Tale"};
  struct Case {
    const char* phrase;  // lower-case, as the search gives it
    bool holds;
    int first;
  } cases[] = {
      {"flies", true, 1}, {"kite flies", true, 1},  {"fields", true, 2}, {"[the] fields", true, 2},
      {"the", true, 1},   {"flies over", false, 0}, {"fly", false, 0},   {"fields and more", false, 0},
      {"", true, 0},      {"Kite", false, 0},  // a phrase with capitals is never found
      {"es", true, 1},    {"tai", true, 4},         {"tale", true, 4},   {"ab tale", true, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BlockHolds(block, c.phrase), c.holds) << c.phrase;
    EXPECT_EQ(FirstEntryHolding(block, c.phrase), c.first) << c.phrase;
  }
}

}  // namespace
}  // namespace q
