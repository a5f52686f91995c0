// Checks that stay on in checked builds (the default, and so the tests and the sanitizer build)
// whatever NDEBUG says: an index off by one into a packed record would write its neighbour.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace q {

[[noreturn]] inline void CheckFailed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "quorsel: check failed: %s (%s:%d)\n", what, file, line);
  std::abort();
}

}  // namespace q

#if QUORSEL_CHECKS
#define QUORSEL_CHECK(cond) ((cond) ? void(0) : ::q::CheckFailed(#cond, __FILE__, __LINE__))
#else
#define QUORSEL_CHECK(cond) ((void)0)
#endif
