#include "idea_layout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace q::soak {

namespace {

struct Field {
  std::string name;
  size_t at;
  size_t size;  // the bytes of a number field; a text's capacity
  bool text;
};

constexpr const char* kLabels[7] = {"",
                                    "  Tasks           ",
                                    "  Resources       ",
                                    "  Data/Materials  ",
                                    "  Research        ",
                                    "  People          ",
                                    "  Implementation  "};

void Texts(std::vector<Field>& out, const char* name, size_t at, int count, size_t stride, size_t cap) {
  for (int i = 1; i <= count; ++i)
    out.push_back(
        {std::string(name) + "[" + std::to_string(i) + "]", at + stride * static_cast<size_t>(i - 1), cap, true});
}

std::vector<Field> MakeFields(Kind kind, bool withLabels) {
  std::vector<Field> f = {{"Counts", 0, 11, false},        {"States", 11, 11, false},
                          {"Spare", 11115, 162, false},    {"DisplayOrder", 11277, 10, false},
                          {"FileFlags", 13153, 10, false}, {"ReminderFlags", 14095, 20, false}};
  Texts(f, "Paragraph", 22, 12, 81, 80);
  for (int i = 0; i <= 10; ++i)
    if (kind != Kind::Header || withLabels || i == 0 || i > 6)
      f.push_back({"Names[" + std::to_string(i) + "]", 994 + 41 * static_cast<size_t>(i), 40, true});
  Texts(f, "Question", 1445, 20, 202, 160);
  Texts(f, "Keyword", 1445 + 161, 20, 202, 40);
  if (kind == Kind::Topic) Texts(f, "Answers", 5485, 20, 241, 240);  // never written elsewhere
  Texts(f, "Notes", 10305, 10, 81, 80);
  Texts(f, "Progress", 11287, 20, 81, 80);
  Texts(f, "CustomAreaNames", 12907, 6, 41, 40);
  f.push_back({"FileName", 13163, 80, true});
  if (kind == Kind::Topic)
    f.push_back({"Reminder", 13244, 80, true});
  else
    Texts(f, "HighlightWords", 13244, 50, 16, 15);
  f.push_back({"Phrase", 14044, 50, true});
  return f;
}

const std::vector<Field>& Fields(Kind kind, bool withLabels) {
  static const std::array<std::vector<Field>, 6> all = {MakeFields(Kind::Header, false), MakeFields(Kind::Header, true),
                                                        MakeFields(Kind::Area, false),   MakeFields(Kind::Area, true),
                                                        MakeFields(Kind::Topic, false),  MakeFields(Kind::Topic, true)};
  return all[static_cast<size_t>(kind) * 2 + (withLabels ? 1 : 0)];
}

uint8_t Byte(std::string_view rec, size_t at) { return static_cast<uint8_t>(rec[at]); }

// A field's meaning: a number field's bytes, or a text's length byte and its text.
std::string_view Value(std::string_view rec, const Field& f) {
  if (!f.text) return rec.substr(f.at, f.size);
  const size_t len = std::min<size_t>(Byte(rec, f.at), f.size);
  return rec.substr(f.at, 1 + len);
}

std::string TextAt(std::string_view rec, size_t at) { return std::string(rec.substr(at + 1, Byte(rec, at))); }

// A text whose length byte is beyond its capacity, in a record of the kind, or a spare byte set.
std::string RecordFault(std::string_view rec, Kind kind) {
  for (const Field& f : Fields(kind, true)) {
    if (f.text && Byte(rec, f.at) > f.size)
      return f.name + " has length " + std::to_string(Byte(rec, f.at)) + " of " + std::to_string(f.size);
  }
  for (size_t i = 11115; i < 11115 + 162; ++i)
    if (Byte(rec, i) != 0) return "Spare byte " + std::to_string(i - 11115) + " is set";
  return {};
}

// A field's value for a message: a text quoted, numbers one by one.
std::string Shown(std::string_view rec, const Field& f) {
  const std::string_view v = Value(rec, f);
  if (f.text) return "\"" + std::string(v.substr(1)) + "\"";
  std::string out;
  for (char c : v) out += (out.empty() ? "" : " ") + std::to_string(static_cast<uint8_t>(c));
  return out;
}

}  // namespace

std::string Content(std::string_view record, Kind kind, bool withLabels) {
  std::string out;
  for (const Field& f : Fields(kind, withLabels)) out += Value(record, f);
  return out;
}

std::string FirstDifference(std::string_view a, std::string_view b, Kind kind, bool withLabels) {
  for (const Field& f : Fields(kind, withLabels))
    if (Value(a, f) != Value(b, f)) return f.name + ": " + Shown(a, f) + " against " + Shown(b, f);
  return {};
}

size_t RecordNumber(std::string_view header, int k, int m) {
  size_t n = 2;
  for (int i = 1; i < k; ++i) n += Byte(header, static_cast<size_t>(i)) + 1u;
  return n + static_cast<size_t>(m);
}

std::string LayoutFault(std::string_view file) {
  if (file.size() < kRecord) return "no whole header: " + std::to_string(file.size()) + " bytes";
  if (file.size() % kRecord) return "size " + std::to_string(file.size()) + " is no whole number of records";
  const size_t records = file.size() / kRecord;
  const std::string_view h = file.substr(0, kRecord);
  for (int k = 1; k <= 6; ++k)
    if (TextAt(h, 994 + 41 * static_cast<size_t>(k)) != kLabels[k])
      return "header label " + std::to_string(k) + " is \"" + TextAt(h, 994 + 41 * static_cast<size_t>(k)) + "\"";
  if (Byte(h, 11) != 1 && Byte(h, 11) != 5) return "main paragraph state " + std::to_string(Byte(h, 11));
  if (Byte(h, 0) != 0) return "header count 0 is set";
  for (size_t i = 7; i <= 10; ++i)
    if (Byte(h, i) != 0 || Byte(h, 11 + i) != 0) return "header count or state " + std::to_string(i) + " is set";
  if (std::string f = RecordFault(h, Kind::Header); !f.empty()) return "header: " + f;

  size_t required = 1;
  bool ended = false;      // an area not begun seen: no later one may be begun
  bool settingUp = false;  // an area still writing its paragraph or entering topics: it is the last
  for (int k = 1; k <= 6; ++k) {
    const uint8_t state = Byte(h, 11 + static_cast<size_t>(k)), count = Byte(h, static_cast<size_t>(k));
    const std::string area = "area " + std::to_string(k) + ": ";
    if (state != 0 && state != 1 && state != 2 && state != 5 && state != 9)
      return area + "state " + std::to_string(state);
    if (count > 8) return area + std::to_string(count) + " topics";
    if (state == 0) {
      if (count) return area + "not begun but counts " + std::to_string(count) + " topics";
      ended = true;
      continue;
    }
    if (ended || settingUp) return area + "begun after an area that is not set up";
    if (Byte(h, 11) != 5) return area + "begun before the main paragraph is complete";
    settingUp = state == 1 || state == 2;
    if (settingUp && count) return area + "counts " + std::to_string(count) + " topics while being set up";
    const size_t n = required;  // the area record's number, less one
    required += 1u + count;
    if (records < required) continue;  // told below
    const std::string_view a = file.substr(n * kRecord, kRecord);
    if (std::string f = RecordFault(a, Kind::Area); !f.empty()) return area + "record: " + f;
    for (int m = 1; m <= count; ++m)
      if (std::string f = RecordFault(file.substr((n + static_cast<size_t>(m)) * kRecord, kRecord), Kind::Topic);
          !f.empty())
        return area + "topic record " + std::to_string(m) + ": " + f;
    if (settingUp) continue;
    if (Byte(a, 0) != count)
      return area + "record counts " + std::to_string(Byte(a, 0)) + " topics, the header " + std::to_string(count);
    std::array<bool, 11> seen{};
    for (int pos = 1; pos <= count; ++pos) {
      const uint8_t m = Byte(a, 11277 + static_cast<size_t>(pos - 1));
      if (m < 1 || m > count || seen[m]) return area + "display order is no arrangement of its topics";
      seen[m] = true;
    }
    for (int m = 1; m <= count; ++m) {
      const uint8_t ts = Byte(a, 11 + static_cast<size_t>(m));
      if (ts != 0 && ts != 1 && ts != 6 && ts != 7 && ts != 8 && ts != 9)
        return area + "topic " + std::to_string(m) + " state " + std::to_string(ts);
      if (state == 9 && ts != 9) return area + "complete with topic " + std::to_string(m) + " not complete";
      if (Byte(a, 994 + 41 * static_cast<size_t>(m)) > 25)
        return area + "topic name " + std::to_string(m) + " too long";
    }
  }
  if (records < required)
    return std::to_string(records) + " records where the header needs " + std::to_string(required);
  return {};
}

}  // namespace q::soak
