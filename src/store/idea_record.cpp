#include "store/idea_record.h"

namespace q {

namespace {

// Applies f to every text of the record; the word area holds the highlight words in the header and
// the reminder in the other records.
template <class F>
void ForEachText(IdeaRecord& rec, bool isHeader, F f) {
  for (int i = 1; i <= 12; ++i) f(rec.Paragraph[i]);
  for (auto& n : rec.Names) f(n);
  for (int i = 1; i <= 20; ++i) {
    f(rec.Questions[i].Text);
    f(rec.Questions[i].Keyword);
    f(rec.Answers[i]);
    f(rec.Progress[i]);
  }
  for (int i = 1; i <= 10; ++i) f(rec.Notes[i]);
  for (int i = 1; i <= kAreaCount; ++i) f(rec.CustomAreaNames[i]);
  f(rec.FileName);
  if (isHeader)
    for (int i = 1; i <= kHighlightWordSlots; ++i) f(rec.HighlightWords[i]);
  else
    f(rec.Reminder);
  f(rec.Phrase);
}

}  // namespace

void ClampLengths(IdeaRecord& rec, bool isHeader) {
  ForEachText(rec, isHeader, [](auto& s) { s.Clamp(); });
}

void ScrubTexts(IdeaRecord& rec, bool isHeader) {
  ForEachText(rec, isHeader, [](auto& s) { s.Scrub(); });
}

std::vector<std::string> UsedHighlightWords(const IdeaRecord& header) {
  std::vector<std::string> words;
  for (int i = 1; i <= kHighlightWordSlots && !header.HighlightWords[i].empty(); ++i)
    words.push_back(header.HighlightWords[i].str());
  return words;
}

}  // namespace q
