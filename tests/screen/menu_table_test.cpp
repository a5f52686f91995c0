#include "screen/menu_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace q::test {
namespace {

struct Row {
  const char* label;
};
constexpr std::array<Row, 3> kRows = {{{"One"}, {"Two"}, {"Three"}}};

TEST(MenuTable, AChoiceFindsItsRowAndAKeyThatLeftTheMenuNone) {
  const struct {
    int choice;
    const char* label;  // nullptr: no row
  } cases[] = {{1, "One"}, {3, "Three"}, {0, nullptr}, {4, nullptr}, {-1, nullptr}, {200, nullptr}};
  for (const auto& c : cases) {
    const Row* row = MenuRow(kRows, c.choice);
    if (!c.label) {
      EXPECT_EQ(row, nullptr) << c.choice;
    } else {
      ASSERT_NE(row, nullptr) << c.choice;
      EXPECT_STREQ(row->label, c.label);
    }
  }
  EXPECT_EQ(MenuLabels(kRows), (std::vector<std::string>{"One", "Two", "Three"}));
}

}  // namespace
}  // namespace q::test
