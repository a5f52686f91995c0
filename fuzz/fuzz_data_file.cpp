// Random bytes as the user's data file: it is refreshed or set aside, its colours read, its
// address list read, and its demo script played until the script or the keys run out. An input
// whose first byte is even is the end of a data file of full size (where colours, list and demo
// lie); otherwise it is the whole file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "harness.h"
#include "program.h"
#include "screen/key_reader.h"
#include "store/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  q::test::MemoryFileSystem disk;
  q::test::TestProgram t(disk);
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] % 2 == 0 && size < static_cast<size_t>(q::data::kAppendixSize))
    bytes.insert(0, static_cast<size_t>(q::data::kAppendixSize) - size, '\0');
  t.WriteFile("mine.dat", bytes);
  t.WriteFile("shipped.dat", bytes);
  q::EnsureDataFile(*t.fs, t.Path("mine.dat"), t.Path("shipped.dat"), true);
  t.proc.dataFilePath = t.Path("shipped.dat");
  q::ReadMenuColours(t.p);
  std::string block;
  q::ReadDataPiece(t.p, q::data::kAddressFromEnd, static_cast<size_t>(q::data::kAddressSize), block);
  // The demo's waits end at their first look at the clock: each wait moves it a second on.
  t.clock.onSleep = [&t] { t.clock.Advance(1000); };
  if (q::OpenDemoScript(t.p)) {
    t.p.g.DemoRunning = true;
    t.Run([](q::Program& p) {
      for (int i = 0; i < 64; ++i) q::KeyReader(p);
    });
  }
  return 0;
}
