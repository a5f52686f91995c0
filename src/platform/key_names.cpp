/*
 * Computes single-letter Alt- and Ctrl- names and looks up the rest in a table, appending one or
 * two key bytes to the caller's string, which stays unchanged when the name is unknown.
 */
#include "platform/key_names.h"

#include "platform/scan_codes.h"

namespace q {

namespace {

struct Named {
  const char* name;
  int first;   // -1: an extended key, 0 then second
  // Read only when first is negative.
  int second;
};

const Named kNames[] = {
    {"Enter", key::Enter, 0},      {"Esc", key::Escape, 0},         {"Tab", key::Tab, 0},           {"Bksp", key::Backspace, 0},
    {"Shift-Tab", -1, key::ShiftTab}, {"F1", -1, key::F1},         {"F2", -1, key::F2},          {"F3", -1, key::F3},
    {"F4", -1, key::F4},        {"F5", -1, key::F5},         {"F6", -1, key::F6},          {"F7", -1, key::F7},
    {"F8", -1, key::F8},        {"F9", -1, key::F9},         {"F10", -1, key::F10},         {"Home", -1, key::Home},
    {"Up", -1, key::Up},        {"PgUp", -1, key::PgUp},       {"Left", -1, key::Left},        {"Right", -1, key::Right},
    {"End", -1, key::End},       {"Down", -1, key::Down},       {"PgDn", -1, key::PgDn},        {"Ins", -1, key::Ins},
    {"Del", -1, key::Del},       {"Ctrl-Left", -1, key::CtrlLeft}, {"Ctrl-Right", -1, key::CtrlRight}, {"Ctrl-PgUp", -1, key::CtrlPgUp},
    {"Ctrl-PgDn", -1, key::CtrlPgDn},
};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

bool AppendNamedKey(std::string_view name, std::string& out) {
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    // X is at index 1 of the row starting at 44, so Alt-X appends 0, 45.
    const uint8_t scan = AltLetterScan(static_cast<uint8_t>(name[4]));
    if (scan == 0) return false;
    out += '\0';
    out += static_cast<char>(scan);
    return true;
  }
  // The exact length lets longer names such as Ctrl-Left pass on to the table.
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl-") {
    char c = Upper(name[5]);
    if (c < 'A' || c > 'Z') return false;
    // Ctrl-A is 1 and Ctrl-Z 26, so Ctrl-C appends 3.
    out += static_cast<char>(c - 'A' + 1);
    return true;
  }
  for (const auto& n : kNames) {
    // Unlike the letters above, table names must match in case: "enter" is not found.
    if (name != n.name) continue;
    if (n.first < 0) {
      out += '\0';
      out += static_cast<char>(n.second);
    } else {
      out += static_cast<char>(n.first);
    }
    return true;
  }
  return false;
}

}  // namespace q
