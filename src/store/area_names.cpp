#include "store/area_names.h"

#include <string>

#include "platform/one_based.h"
#include "program.h"
#include "screen/text_rules.h"

namespace q {

namespace {

constexpr OneBased<const char*, 10> kDefaultLabels = {
    "  Tasks           ", "  Resources       ", "  Data/Materials  ", "  Research        ", "  People          ",
    "  Implementation  ", "  Overviews       ", "  Main Paragraph  ", "  Make Report     ", "  Stop            ",
};
constexpr OneBased<const char*, kAreaCount> kArticleNames = {
    "a Task", "a Resource", "Data or Materials", "a Research Section", "a Person or Group", "an Implementation"};
constexpr OneBased<const char*, kAreaCount> kNouns = {"task",     "resource", "data/material",
                                             "research", "people",   "implementation"};
constexpr OneBased<const char*, kAreaCount> kPlurals = {"Tasks",    "Resources", "Data/Materials",
                                               "Research", "People",    "Implementation"};

}  // namespace

bool HasDefaultAreaLabels(const IdeaRecord& header) {
  for (int k = 1; k <= 5; ++k)
    if (header.Names[k].str() != kDefaultLabels[k]) return false;
  return true;
}

void InitAreaWording(Program& p) {
  auto& s = p.store;
  for (int k = 1; k <= 24; ++k) s.AreaLabel[k] = k <= 10 ? kDefaultLabels[k] : "";
  s.DefaultAreaLabels = s.AreaLabel;
  for (int k = 1; k <= kAreaCount; ++k) {
    s.AreaArticleName[k] = kArticleNames[k];
    s.AreaNoun[k] = kNouns[k];
    s.AreaPlural[k] = kPlurals[k];
  }
}

void DeriveAreaWording(Program& p, int k, const std::string& name) {
  std::string word = Trim(name);
  // Raises ASCII letters only: 'b' (98) becomes 'B' (66), while accented code page 437 letters
  // stay as they are.
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 32);
  p.store.AreaNoun[k] = word;
  p.store.AreaPlural[k] = word;
  char first = word.empty() ? ' ' : word[0];
  bool vowel = first == 'A' || first == 'E' || first == 'H' || first == 'I' || first == 'O' || first == 'U';
  p.store.AreaArticleName[k] = (vowel ? "an " : "a ") + word;
}

void ApplyCustomNamesToLabels(Program& p) {
  auto& h = p.store.HeaderBuffer;
  for (int k = 1; k <= kAreaCount; ++k) {
    if (h.CustomAreaNames[k].empty()) continue;
    h.Names[k] = h.CustomAreaNames[k];
    p.store.AreaLabel[k] = h.CustomAreaNames[k].str();
  }
}

void ApplyAreaNames(Program& p) {
  ApplyCustomNamesToLabels(p);
  auto& h = p.store.HeaderBuffer;
  for (int k = 1; k <= kAreaCount; ++k)
    if (!h.CustomAreaNames[k].empty()) DeriveAreaWording(p, k, h.CustomAreaNames[k].str());
}

}  // namespace q
