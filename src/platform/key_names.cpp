#include "platform/key_names.h"

namespace q {

namespace {

struct Named {
  const char* name;
  int first;   // -1: an extended key, 0 then second
  int second;
};

const Named kNames[] = {
    {"Enter", 13, 0},      {"Esc", 27, 0},         {"Tab", 9, 0},           {"Bksp", 8, 0},
    {"Shift-Tab", -1, 15}, {"F1", -1, 59},         {"F2", -1, 60},          {"F3", -1, 61},
    {"F4", -1, 62},        {"F5", -1, 63},         {"F6", -1, 64},          {"F7", -1, 65},
    {"F8", -1, 66},        {"F9", -1, 67},         {"F10", -1, 68},         {"Home", -1, 71},
    {"Up", -1, 72},        {"PgUp", -1, 73},       {"Left", -1, 75},        {"Right", -1, 77},
    {"End", -1, 79},       {"Down", -1, 80},       {"PgDn", -1, 81},        {"Ins", -1, 82},
    {"Del", -1, 83},       {"Ctrl-Left", -1, 115}, {"Ctrl-Right", -1, 116}, {"Ctrl-PgUp", -1, 132},
    {"Ctrl-PgDn", -1, 118},
};

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace

int AltLetterScan(char letter) {
  static const char* rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  static const int base[3] = {16, 30, 44};
  letter = Upper(letter);
  for (int r = 0; r < 3; ++r)
    for (int i = 0; rows[r][i]; ++i)
      if (rows[r][i] == letter) return base[r] + i;
  return -1;
}

bool AppendNamedKey(std::string_view name, std::string& out) {
  if (name.size() == 5 && name.substr(0, 4) == "Alt-") {
    int scan = AltLetterScan(name[4]);
    if (scan < 0) return false;
    out += '\0';
    out += static_cast<char>(scan);
    return true;
  }
  if (name.size() == 6 && name.substr(0, 5) == "Ctrl-") {
    char c = Upper(name[5]);
    if (c < 'A' || c > 'Z') return false;
    out += static_cast<char>(c - 'A' + 1);
    return true;
  }
  for (const auto& n : kNames) {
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
