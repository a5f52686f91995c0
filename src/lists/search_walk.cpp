#include "lists/search_walk.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string_view>

#include "screen/text_rules.h"
#include "store/idea_store.h"

namespace q {

namespace {

// The lines of a field where they lie in the record: a block is made of them only when kept.
template <size_t W, size_t N>
std::array<std::string_view, N> ViewsOf(const OneBased<Str<W>, N>& field) {
  std::array<std::string_view, N> lines;
  for (int i = 1; i <= field.size(); ++i) lines[static_cast<size_t>(i - 1)] = field[i].view();
  return lines;
}

JumpPlace Place(int choice, int topic, Section section = Section::None) {
  return JumpPlace{static_cast<uint8_t>(choice), static_cast<uint8_t>(topic), section};
}

bool AnyHolds(std::span<const std::string_view> lines, std::string_view phrase) {
  return phrase.empty() ||
         std::any_of(lines.begin(), lines.end(), [&](std::string_view line) { return HoldsLowerCase(line, phrase); });
}

// Where a block belongs and leads: its three headings, its kind and the place a jump goes to.
struct BlockPlace {
  std::string_view where, part, section;
  BlockKind kind;
  JumpPlace target;
};

class Collector {
 public:
  Collector(SectionChoice choice, const std::string& phrase, std::vector<FoundBlock>& out)
      : choice_(choice), phrase_(phrase), out_(out) {}

  // Keeps the block of the lines when the section choice allows it and it holds the phrase.
  void Offer(SectionChoice section, const BlockPlace& place, std::span<const std::string_view> lines) {
    if (choice_ != SectionChoice::All && choice_ != section) return;
    if (!AnyHolds(lines, phrase_)) return;
    out_.push_back({std::string(place.where), std::string(place.part), std::string(place.section), place.kind,
                    std::vector<std::string>(lines.begin(), lines.end()), place.target});
  }

 private:
  SectionChoice choice_;
  const std::string& phrase_;
  std::vector<FoundBlock>& out_;
};

void OfferTopic(Collector& c, const std::string& where, std::string_view name, const IdeaRecord& t, int k, int pos) {
  const std::string part = "Topic: " + std::string(name);
  c.Offer(SectionChoice::Paragraphs, {where, part, "-Paragraph-", BlockKind::Lines, Place(k, pos)},
          ViewsOf(t.Paragraph));
  std::array<std::string_view, 20> questions;
  for (int i = 1; i <= 20; ++i) questions[static_cast<size_t>(i - 1)] = t.Questions[i].Text.view();
  c.Offer(SectionChoice::QuestionsAnswers,
          {where, part, "-Questions-", BlockKind::Questions, Place(k, pos, Section::Questions)}, questions);
  c.Offer(SectionChoice::QuestionsAnswers,
          {where, part, "-Answers-", BlockKind::Answers, Place(k, pos, Section::Answers)}, ViewsOf(t.Answers));
  c.Offer(SectionChoice::Notes, {where, part, "-Notes-", BlockKind::Lines, Place(k, pos, Section::Notes)},
          ViewsOf(t.Notes));
  c.Offer(SectionChoice::Progress,
          {where, part, "-Progress Notes-", BlockKind::Lines, Place(k, pos, Section::Progress)}, ViewsOf(t.Progress));
}

}  // namespace

bool BlockHolds(const FoundBlock& block, const std::string& phrase) {
  const std::vector<std::string_view> lines(block.lines.begin(), block.lines.end());
  return AnyHolds(lines, phrase);
}

int FirstEntryHolding(const FoundBlock& block, const std::string& phrase) {
  if (phrase.empty()) return 0;
  for (size_t i = 0; i < block.lines.size(); ++i)
    if (HoldsLowerCase(block.lines[i], phrase)) return static_cast<int>(i);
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
    c.Offer(SectionChoice::Paragraphs, {"Main Idea", "", "", BlockKind::Lines, Place(8, 0)},
            ViewsOf(header->Paragraph));
    c.Offer(SectionChoice::Overviews, {"Main Overview", "", "", BlockKind::Lines, Place(7, 0)},
            ViewsOf(header->Progress));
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
    c.Offer(SectionChoice::Paragraphs, {where, "-Paragraph-", "", BlockKind::Lines, Place(k, 0)},
            ViewsOf(area->Paragraph));
    c.Offer(SectionChoice::Overviews, {where, "-Overview-", "", BlockKind::Lines, Place(7, k)},
            ViewsOf(area->Progress));
    const int n = std::min<int>(header->Counts[k], 10);
    for (int pos = 1; pos <= n; ++pos) {
      const int index = area->DisplayOrder[pos];
      if (index < 1 || index > n || area->States[index] != TopicComplete) continue;
      if (ReadRecord(*f, areaNo + index, *topic) != io::kOk) {
        whole = false;
        break;
      }
      OfferTopic(c, where, area->Names[index].view(), *topic, k, pos);
    }
  }
  f->Close();
  return whole;
}

}  // namespace q
