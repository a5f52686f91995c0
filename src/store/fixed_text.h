// Length-prefixed code page 437 strings of fixed capacity, exactly as they lie in a record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/check.h"
#include "platform/one_based.h"

namespace q {

#pragma pack(push, 1)
template <size_t N>
struct Str {
  uint8_t len = 0;
  uint8_t chars[N] = {};

  static constexpr size_t kCapacity = N;
  // A length byte read from disk may exceed the capacity: it is clamped, never trusted.
  size_t size() const { return std::min<size_t>(len, N); }
  bool empty() const { return size() == 0; }
  std::string str() const { return std::string(view()); }
  // The text where it lies, for a reader that keeps no copy.
  std::string_view view() const { return {reinterpret_cast<const char*>(chars), size()}; }
  // Stores text cut to the capacity; the bytes after it are zeroed so no old characters remain.
  void set(std::string_view text) {
    size_t n = std::min(text.size(), N);
    if (n) std::memcpy(chars, text.data(), n);
    std::memset(chars + n, 0, N - n);
    len = static_cast<uint8_t>(n);
  }
  void clear() { set({}); }
  void Clamp() {
    if (len > N) len = static_cast<uint8_t>(N);
  }
  // Clamps the length and zeroes what lies after the text.
  void Scrub() {
    Clamp();
    std::memset(chars + len, 0, N - len);
  }
};

#pragma pack(pop)

// The lines of a text field into an editor's line buffer (lines[1..N]) and back, each line cut to
// the field's width on the way back.
template <size_t W, size_t N, class Lines>
void LoadLines(const OneBased<Str<W>, N>& field, Lines& lines) {
  for (int i = 1; i <= field.size(); ++i) lines[i] = field[i].str();
}
template <size_t W, size_t N, class Lines>
void StoreLines(const Lines& lines, OneBased<Str<W>, N>& field) {
  for (int i = 1; i <= field.size(); ++i) field[i].set(lines[i]);
}

}  // namespace q
