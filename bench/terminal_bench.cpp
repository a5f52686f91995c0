// What a screen update costs on the terminal backend, and how fast keys decode.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ansi_writer.h"
#include "platform/key_decoder.h"

namespace {

// A screen like the program's: a blue frame with double lines, text in a few colours.
q::Cells TypicalScreen() {
  // A cell is a character and an attribute byte, with the background in the high four bits: 0x17
  // is light grey on blue.
  q::Cells c;
  c.fill(q::Cell{' ', 0x17});
  for (int col = 0; col < q::kCols; ++col) {
    c[static_cast<size_t>(col)] = {0xCD, 0x1F};
    c[static_cast<size_t>(24 * q::kCols + col)] = {0xCD, 0x1F};
  }
  const std::string text = "The quick brown fox jumps over the lazy dog, again and again. ";
  // The text index is col + row, so the sentence shifts by one letter a row and neighbouring rows
  // differ. Row 2 starts at letter 4, the q of "quick". The attribute changes with every row, in a
  // cycle of three.
  for (int row = 2; row < 24; ++row)
    for (int col = 2; col < 78; ++col)
      c[static_cast<size_t>(row * q::kCols + col)] = {static_cast<uint8_t>(text[static_cast<size_t>(col + row) % text.size()]),
                                                      static_cast<uint8_t>(row % 3 == 0 ? 0x1E : row % 3 == 1 ? 0x17 : 0x70)};
  return c;
}

void BM_OneCellChange(benchmark::State& state) {
  q::AnsiWriter w(static_cast<q::ColorMode>(state.range(0)), true);
  q::Cells cells = TypicalScreen();
  // The first frame draws the whole screen, so it is made before the timing starts; the loop then
  // pays for the difference alone.
  w.Frame(cells, 10, 10, true);
  size_t bytes = 0, frames = 0;
  uint8_t ch = 'a';
  for (auto _ : state) {
    // A cell whose colour differs from the last one drawn, away from the cursor, which is shown.
    cells[12 * q::kCols + 40] = {ch, static_cast<uint8_t>(ch % 2 ? 0x4F : 0x1E)};
    // The character codes alternate between odd and even, so the colour changes with every frame.
    // The wrap keeps this up: z is 122 and even, a is 97 and odd.
    ch = ch == 'z' ? 'a' : static_cast<uint8_t>(ch + 1);
    std::string frame = w.Frame(cells, 10, 20, true);
    bytes += frame.size();
    ++frames;
    benchmark::DoNotOptimize(frame);
  }
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
}
BENCHMARK(BM_OneCellChange)
    ->ArgName("colours")
    ->Arg(static_cast<int>(q::ColorMode::Ansi16))
    ->Arg(static_cast<int>(q::ColorMode::Palette256))
    ->Arg(static_cast<int>(q::ColorMode::TrueColor));

void BM_FullRepaint(benchmark::State& state) {
  q::AnsiWriter w(static_cast<q::ColorMode>(state.range(0)), true);
  q::Cells cells = TypicalScreen();
  size_t bytes = 0, frames = 0;
  for (auto _ : state) {
    // Makes the writer draw everything again; the cells never change here, so without it later
    // frames would have almost nothing to send.
    w.Invalidate();
    std::string frame = w.Frame(cells, 1, 1, false);
    bytes += frame.size();
    ++frames;
    benchmark::DoNotOptimize(frame);
  }
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / static_cast<double>(frames);
}
BENCHMARK(BM_FullRepaint)
    ->ArgName("colours")
    ->Arg(static_cast<int>(q::ColorMode::Ansi16))
    ->Arg(static_cast<int>(q::ColorMode::Palette256))
    ->Arg(static_cast<int>(q::ColorMode::TrueColor));

void BM_KeyDecoding(benchmark::State& state) {
  // One block mixes plain letters, cursor and function key sequences, an Alt key, a two-byte UTF-8
  // letter and single control bytes. It ends in a whole key, so no sequence is left half read when
  // the next pass feeds it again.
  std::string input;
  for (int i = 0; i < 100; ++i)
    input += "typing along \x1b[A\x1b[1;5D\x1bOP\x1b[15~\x1bx\xc3\xa9\x1b[5;5~\r\x7f";
  q::KeyDecoder d(25);
  int64_t t = 0;
  for (auto _ : state) {
    d.Feed(input, t++);
    benchmark::DoNotOptimize(d.TakeKeys());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_KeyDecoding);

}  // namespace
