#include "lists/search_walk.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "screen/text_rules.h"
#include "store/idea_store.h"

namespace q {

namespace {

template <size_t W, size_t N>
std::vector<std::string> LinesOfField(const OneBased<Str<W>, N>& field) {
  std::vector<std::string> lines;
  for (int i = 1; i <= field.size(); ++i) lines.push_back(field[i].str());
  return lines;
}

JumpPlace Place(int choice, int topic, Section section = Section::None) {
  return JumpPlace{static_cast<uint8_t>(choice), static_cast<uint8_t>(topic), section};
}

class Collector {
 public:
  Collector(SectionChoice choice, const std::string& phrase, std::vector<FoundBlock>& out)
      : choice_(choice), phrase_(phrase), out_(out) {}

  // Keeps the block when the section choice allows it and it holds the phrase.
  void Offer(SectionChoice section, FoundBlock block) {
    if (choice_ != SectionChoice::All && choice_ != section) return;
    if (!BlockHolds(block, phrase_)) return;
    out_.push_back(std::move(block));
  }

 private:
  SectionChoice choice_;
  const std::string& phrase_;
  std::vector<FoundBlock>& out_;
};

void OfferTopic(Collector& c, const std::string& where, const std::string& name, const IdeaRecord& t, int k,
                int pos) {
  const std::string part = "Topic: " + name;
  c.Offer(SectionChoice::Paragraphs,
          {where, part, "-Paragraph-", BlockKind::Lines, LinesOfField(t.Paragraph), Place(k, pos)});
  FoundBlock questions{where, part, "-Questions-", BlockKind::Questions, {}, Place(k, pos, Section::Questions)};
  for (int i = 1; i <= 20; ++i) questions.lines.push_back(t.Questions[i].Text.str());
  c.Offer(SectionChoice::QuestionsAnswers, std::move(questions));
  c.Offer(SectionChoice::QuestionsAnswers,
          {where, part, "-Answers-", BlockKind::Answers, LinesOfField(t.Answers), Place(k, pos, Section::Answers)});
  c.Offer(SectionChoice::Notes,
          {where, part, "-Notes-", BlockKind::Lines, LinesOfField(t.Notes), Place(k, pos, Section::Notes)});
  c.Offer(SectionChoice::Progress, {where, part, "-Progress Notes-", BlockKind::Lines, LinesOfField(t.Progress),
                                    Place(k, pos, Section::Progress)});
}

// Whether the line, A..Z taken as a..z, holds the lower-case phrase; without a lowered copy of
// every line the search walks past.
bool HoldsLowered(std::string_view line, std::string_view phrase) {
  const auto lowered = [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a) == b; };
  return std::search(line.begin(), line.end(), phrase.begin(), phrase.end(), lowered) != line.end();
}

}  // namespace

bool BlockHolds(const FoundBlock& block, const std::string& phrase) {
  return phrase.empty() || std::any_of(block.lines.begin(), block.lines.end(),
                                       [&](const std::string& line) { return HoldsLowered(line, phrase); });
}

int FirstEntryHolding(const FoundBlock& block, const std::string& phrase) {
  if (phrase.empty()) return 0;
  for (size_t i = 0; i < block.lines.size(); ++i)
    if (HoldsLowered(block.lines[i], phrase)) return static_cast<int>(i);
  return 0;
}

bool CollectBlocks(Program& p, SectionChoice choice, const std::string& phrase, std::vector<FoundBlock>& out) {
  std::unique_ptr<File> f;
  if (OpenSecondHandle(p, f) != io::kOk || !f) return false;
  Collector c(choice, phrase, out);
  auto header = std::make_unique<IdeaRecord>(), area = std::make_unique<IdeaRecord>(),
       topic = std::make_unique<IdeaRecord>();
  bool whole = ReadRecord(*f, 1, *header, true) == io::kOk;
  if (whole) {
    c.Offer(SectionChoice::Paragraphs,
            {"Main Idea", "", "", BlockKind::Lines, LinesOfField(header->Paragraph), Place(8, 0)});
    c.Offer(SectionChoice::Overviews,
            {"Main Overview", "", "", BlockKind::Lines, LinesOfField(header->Progress), Place(7, 0)});
  }
  // The areas up to the working one; an area not yet begun has no record to read.
  const int working = std::min(FirstIncompleteArea(*header), kAreaCount);
  for (int k = 1; whole && k <= working && header->States[k] != NotStarted; ++k) {
    const int areaNo = AreaRecordNumber(*header, k);
    if (ReadRecord(*f, areaNo, *area) != io::kOk) {
      whole = false;
      break;
    }
    const std::string where = "Area: " + Trim(p.store.AreaLabel[k]);
    c.Offer(SectionChoice::Paragraphs,
            {where, "-Paragraph-", "", BlockKind::Lines, LinesOfField(area->Paragraph), Place(k, 0)});
    c.Offer(SectionChoice::Overviews,
            {where, "-Overview-", "", BlockKind::Lines, LinesOfField(area->Progress), Place(7, k)});
    const int n = std::min<int>(header->Counts[k], 10);
    for (int pos = 1; pos <= n; ++pos) {
      const int index = area->DisplayOrder[pos];
      if (index < 1 || index > n || area->States[index] != TopicComplete) continue;
      if (ReadRecord(*f, areaNo + index, *topic) != io::kOk) {
        whole = false;
        break;
      }
      OfferTopic(c, where, area->Names[index].str(), *topic, k, pos);
    }
  }
  f->Close();
  return whole;
}

}  // namespace q
