// Random terminal bytes, in random pieces at random times: the decoder never reads out of
// bounds, and every key it gives is a whole key (an extended key's 0 comes with its scan code).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  q::KeyDecoder decoder(25);
  int64_t now = 0;
  size_t at = 0;
  // Each piece starts with a control byte: its length (low 4 bits) and the time since the last.
  while (at < size) {
    const uint8_t control = data[at++];
    const size_t n = std::min<size_t>(control & 15, size - at);
    now += (control >> 4) * 5;
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + at), n), now);
    at += n;
    if (control & 0x80) decoder.Tick(now + 100);
  }
  decoder.Tick(now + 1000);
  if (decoder.Holding()) std::abort();  // nothing may be held once every wait has run out
  const std::string keys = decoder.TakeKeys();
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == 0 && ++i >= keys.size()) std::abort();
  return 0;
}
