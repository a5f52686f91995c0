/*
 * Checks Str alone: size() never reports more than the capacity, Clamp() stores that limit, and
 * set() leaves zeros behind shorter text.
 */
#include <gtest/gtest.h>

#include "harness.h"
#include "store/idea_record.h"

namespace q {
namespace {

TEST(Str, LengthByteBeyondCapacityIsClamped) {
  Str<15> s;
  s.len = 200;
  EXPECT_EQ(s.size(), 15u);
  s.Clamp();
  EXPECT_EQ(s.len, 15);
}

TEST(Str, SetZeroesOldCharacters) {
  Str<10> s;
  s.set("abcdefghij");
  s.set("xy");
  EXPECT_EQ(s.str(), "xy");
  for (size_t i = 2; i < 10; ++i) EXPECT_EQ(s.chars[i], 0);
}

}  // namespace
}  // namespace q
