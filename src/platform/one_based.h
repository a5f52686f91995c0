// An array indexed from 1, as the program numbers its areas, topics, lines and record fields.
#pragma once

#include <cstddef>

#include "platform/check.h"

namespace q {

// Holds exactly N items, so a record field keeps its bytes; its alignment is the item's own.
template <class T, size_t N>
struct OneBased {
  T items[N];
  constexpr T& operator[](int i) {
    QUORSEL_CHECK(i >= 1 && i <= static_cast<int>(N));
    return items[i - 1];
  }
  constexpr const T& operator[](int i) const {
    QUORSEL_CHECK(i >= 1 && i <= static_cast<int>(N));
    return items[i - 1];
  }
  static constexpr int size() { return static_cast<int>(N); }
  constexpr T* begin() { return items; }
  constexpr T* end() { return items + N; }
  constexpr const T* begin() const { return items; }
  constexpr const T* end() const { return items + N; }
  bool operator==(const OneBased&) const = default;
};

}  // namespace q
