#include "store/idea_record.h"

namespace q {

void ClampLengths(IdeaRecord& rec, bool isHeader) {
  for (size_t i = 1; i <= 12; ++i) rec.Paragraph[i].Clamp();
  for (auto& n : rec.Names) n.Clamp();
  for (size_t i = 1; i <= 20; ++i) {
    rec.Questions[i].Text.Clamp();
    rec.Questions[i].Keyword.Clamp();
    rec.Answers[i].Clamp();
    rec.Progress[i].Clamp();
  }
  for (size_t i = 1; i <= 10; ++i) rec.Notes[i].Clamp();
  for (size_t i = 1; i <= 6; ++i) rec.CustomAreaNames[i].Clamp();
  rec.FileName.Clamp();
  if (isHeader)
    for (size_t i = 1; i <= 50; ++i) rec.HighlightWords[i].Clamp();
  else
    rec.Reminder.Clamp();
  rec.Phrase.Clamp();
}

}  // namespace q
