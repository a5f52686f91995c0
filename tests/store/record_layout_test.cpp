#include <gtest/gtest.h>

#include <array>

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

// An index off by one would write the neighbouring field of the packed record: the test and
// sanitizer builds stop on it instead, whatever NDEBUG says.
TEST(OneBasedDeathTest, AnIndexOutsideOneToNStops) {
#if !QUORSEL_CHECKS
  GTEST_SKIP() << "built without QUORSEL_CHECKS";
#endif
  OneBased<Str<4>, 3> fields{};
  for (int bad : {0, 4}) EXPECT_DEATH(fields[bad].set("x"), "check failed") << bad;
  std::array<int, 3> plain{};
  volatile size_t past = 3;
  EXPECT_DEATH(plain[past] = 1, "");
}

}  // namespace
}  // namespace q
