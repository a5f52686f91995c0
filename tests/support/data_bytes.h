// An installation data file as shipped, with a recognisable address list, for the data file tests.
#pragma once

#include <string>

#include "screen/text_rules.h"
#include "store/data_file.h"

namespace q::test {

inline std::string DataBytes(const std::string& addresses = std::string(data::kAddressSize, 'A')) {
  std::string d = data::AssembleDataFile(PadTo("help text", data::kHelpSize), std::string(data::kDemoSize, 'k'));
  d.replace(static_cast<size_t>(data::kAppendixSize - data::kAddressFromEnd), addresses.size(), addresses);
  return d;
}

}  // namespace q::test
