#include <gtest/gtest.h>

#include <cstdint>

#include "program.h"
#include "screen/screen_state.h"

namespace q::test {
namespace {

// A colour slot set for a scope gets back what it held, whatever that was, also when a stop
// unwinds through nested scopes.
TEST(ScopedValue, PutsBackWhatTheSlotHeldHoweverTheScopeEnds) {
  uint8_t slot = 7;  // not a colour any screen would put back by name
  {
    const ScopedValue<uint8_t> outer(slot, 0);
    try {
      const ScopedValue<uint8_t> inner(slot, 15);
      EXPECT_EQ(slot, 15);
      throw ProgramStop{};
    } catch (const ProgramStop&) {
    }
    EXPECT_EQ(slot, 0);
  }
  EXPECT_EQ(slot, 7);
}

}  // namespace
}  // namespace q::test
