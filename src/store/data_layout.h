// The layout of the installation data file, shared by the program and the tool that assembles it.
// Every piece is found at a fixed distance from the file's end, so nothing may follow it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colours.h"

namespace q::data {

constexpr int64_t kHelpSize = 34531;          // the manual, CR LF lines, padded with blank lines
constexpr int64_t kReservedAfterHelp = 8;     // zero
constexpr int64_t kColoursSize = 3;           // area, topic and other menu colours
constexpr int64_t kAddressSize = 32404;       // the address list
constexpr int64_t kReservedBeforeDemo = 31;   // zero
constexpr int64_t kDemoSize = 697;            // the demo's key script
constexpr int64_t kAppendixSize =
    kHelpSize + kReservedAfterHelp + kColoursSize + kAddressSize + kReservedBeforeDemo + kDemoSize;
static_assert(kAppendixSize == 67674);

constexpr int64_t kDemoFromEnd = kDemoSize;
constexpr int64_t kAddressFromEnd = kDemoFromEnd + kReservedBeforeDemo + kAddressSize;
constexpr int64_t kColoursFromEnd = kAddressFromEnd + kColoursSize;
constexpr int64_t kHelpFromEnd = kAppendixSize;

// The menu colours as shipped, stored as their colour numbers.
constexpr uint8_t kDefaultAreaMenuColour = kGreen;
constexpr uint8_t kDefaultTopicMenuColour = kMagenta;
constexpr uint8_t kDefaultOtherMenuColour = kBrown;

// The address list file of the transfers.
constexpr const char* kTransferFile = "mmm.mmm";

// A data file as shipped: help (kHelpSize bytes) and demo (kDemoSize bytes) around the default
// colours, an empty address list and zero reserved bytes. Empty when a piece has the wrong size.
inline std::string AssembleDataFile(const std::string& help, const std::string& demo) {
  if (help.size() != static_cast<size_t>(kHelpSize) || demo.size() != static_cast<size_t>(kDemoSize)) return {};
  std::string out = help;
  out.append(static_cast<size_t>(kReservedAfterHelp), '\0');
  out += static_cast<char>(kDefaultAreaMenuColour);
  out += static_cast<char>(kDefaultTopicMenuColour);
  out += static_cast<char>(kDefaultOtherMenuColour);
  out.append(static_cast<size_t>(kAddressSize + kReservedBeforeDemo), '\0');
  out += demo;
  return out;
}

// True when bytes have the data file's size and zero in both reserved gaps: a file named as
// the data file that is something else is never taken for one.
inline bool LooksLikeDataFile(const std::string& bytes) {
  if (bytes.size() != static_cast<size_t>(kAppendixSize)) return false;
  auto zero = [&bytes](int64_t fromEnd, int64_t n) {
    const size_t at = bytes.size() - static_cast<size_t>(fromEnd);
    return std::string_view(bytes).substr(at, static_cast<size_t>(n)).find_first_not_of('\0') == std::string_view::npos;
  };
  return zero(kHelpFromEnd - kHelpSize, kReservedAfterHelp) &&
         zero(kDemoFromEnd + kReservedBeforeDemo, kReservedBeforeDemo);
}

}  // namespace q::data
