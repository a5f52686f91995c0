// A program with an idea open and an installation data file, for the List menu's tests.
#pragma once

#include <string>
#include <vector>

#include "harness.h"
#include "idea_file.h"
#include "lists/address_block.h"
#include "screen/text_rules.h"

namespace q::test {

constexpr size_t kDataSize = 67674, kColoursFromEnd = 33135, kAddressFromEnd = 33132;

// Installation data as shipped: help, the default colours, the given address block, the demo.
inline std::string DataBytes(const std::string& addresses = std::string(kAddressBlockSize, '\0')) {
  return PadTo("help text", 34531) + std::string(8, '\0') + std::string("\x02\x05\x06", 3) + addresses +
         std::string(31, '\0') + std::string(697, 'k');
}

inline std::string StoredColours(const TestProgram& t) {
  return t.FileBytes("q.dat").substr(kDataSize - kColoursFromEnd, 3);
}

inline AddressBlock StoredAddresses(const TestProgram& t, const std::string& file = "q.dat") {
  AddressBlock b;
  ParseAddressBlock(t.FileBytes(file).substr(kDataSize - kAddressFromEnd, kAddressBlockSize), b);
  return b;
}

inline std::vector<std::string> Names(const AddressBlock& b) {
  std::vector<std::string> out;
  for (int i = 1; i <= b.count; ++i) out.push_back(b.Item(i).Name.str());
  return out;
}

// An idea "Kite" with its main paragraph done and the data file q.dat in place.
inline void ReadyWithData(TestProgram& t, const std::string& data = DataBytes()) {
  IdeaBuilder(t, "Kite").Open();
  t.WriteFile("q.dat", data);
  t.proc.dataFilePath = t.Path("q.dat");
}

}  // namespace q::test
