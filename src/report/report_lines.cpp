#include "report/report_lines.h"

#include <algorithm>

#include "platform/one_based.h"
#include "program.h"
#include "screen/text_rules.h"
#include "store/record_ops.h"

namespace q {

namespace {

constexpr OneBased<const char*, kAreaCount> kNumerals = {"  I. ", " II. ", "III. ", " IV. ", "  V. ", "V1. "};

// The number of lines of a text block up to its last line that is not blank (0: all blank).
template <class Block>
int LastLine(const Block& block) {
  for (int i = block.size(); i >= 1; --i)
    if (!IsBlankText(block[i].str())) return i;
  return 0;
}

class Builder {
 public:
  Builder(Program& p, const ReportChoices& c, LineSink& out) : p_(p), c_(c), out_(out) {}

  // The title, the main paragraph and the idea overview.
  bool Start() {
    const IdeaRecord& h = p_.store.HeaderBuffer;
    const std::string idea = h.Names[0].str();
    entry_ = {kMainParagraph, 0, Section::None};
    if (!Blank() || !Put("Idea Report on " + idea) || !Blank()) return false;
    if (c_.paragraphs && !Block(h.Paragraph)) return false;
    if (!Blank()) return false;
    entry_ = {kOverviews, 0, Section::None};
    if (LastLine(h.Progress) > 0 && c_.overviews) {
      if (!Blank()) return false;
      if (c_.labels && !Put(idea + " Idea Overview:")) return false;
      if (!Blank() || !Block(h.Progress)) return false;
    }
    return Blank();
  }

  // One topic met by the walk; an area's own lines come before its first topic.
  bool Topic(const TopicVisit& v) {
    if (v.area != area_) {
      if (area_ != 0 && !Blank()) return false;
      area_ = v.area;
      if (!Area(v.areaRecord)) return false;
    }
    entry_ = {static_cast<uint8_t>(v.area), static_cast<uint8_t>(v.position), Section::None};
    const IdeaRecord& t = *v.topic;
    if (!HasContent(t)) return true;
    const std::string name = TopicName(v.areaRecord, v.recordIndex);
    if (c_.labels) {
      if (!Blank() || !Blank() || !Blank()) return false;
      if (!Put("Topic: " + name + "      (" + p_.store.AreaArticleName[v.area] + " topic)")) return false;
    }
    if (LastLine(t.Paragraph) > 0 && c_.paragraphs) {
      if (c_.labels && !Blank()) return false;
      if (!Block(t.Paragraph)) return false;
    }
    if (c_.questions && !Questions(t, name)) return false;
    if (c_.notes && !SectionLines(t.Notes, name, Section::Notes, "   -Notes-")) return false;
    if (c_.progress && !SectionLines(t.Progress, name, Section::Progress, "    -Progress-")) return false;
    return true;
  }

  // The blank lines after the last area and at the very end.
  bool Finish() { return (area_ == 0 || Blank()) && Blank(); }

  BuildResult result;

 private:
  bool Area(const IdeaRecord& a) {
    const int k = area_;
    const std::string name = p_.store.AreaPlural[k];
    entry_ = {static_cast<uint8_t>(k), 0, Section::None};
    if (!Blank() || !Blank()) return false;
    if (c_.labels) {
      if (!Put("AREA:      " + std::string(kNumerals[k]) + name)) return false;
      p_.report.AreaHeadingLines[k] = result.lines - 2;
    }
    if (!Blank()) return false;
    if (LastLine(a.Paragraph) > 0 && c_.paragraphs) {
      if (c_.labels && !Put("About " + name + ":")) return false;
      if (!Blank() || !Block(a.Paragraph)) return false;
    }
    if (!Blank()) return false;
    entry_ = {kOverviews, static_cast<uint8_t>(k), Section::None};
    if (LastLine(a.Progress) > 0 && c_.overviews) {
      if (c_.labels && !Put(name + " Area Overview:")) return false;
      if (!Blank() || !Block(a.Progress)) return false;
    }
    if (c_.labels && !Blank()) return false;
    entry_ = {static_cast<uint8_t>(k), 0, Section::None};
    if (c_.labels && (!Put("Topics for " + name + ":") || !Blank())) return false;
    const int n = std::min<int>(p_.store.HeaderBuffer.Counts[k], 10);
    for (int t = 1; t <= n; ++t) {
      if (Interrupted()) return false;
      entry_ = {static_cast<uint8_t>(k), static_cast<uint8_t>(t), Section::None};
      const int index = a.DisplayOrder[t];
      if (c_.labels && index >= 1 && index <= 10 && !Put("      " + TopicName(a, index))) return false;
    }
    return true;
  }

  bool Questions(const IdeaRecord& t, const std::string& name) {
    if (c_.labels && (!Blank() || !Blank())) return false;
    entry_.section = Section::Answers;  // the questions and answers open at the answers
    if (c_.labels && !Put("\"" + name + "\"     -Questions and Answers-   ")) return false;
    for (int q = 1; q <= 20; ++q) {
      const std::string text = t.Questions[q].Text.str();
      if (text.empty()) break;
      const std::string answer = t.Answers[q].str();
      if (!Blank() || !Put("(" + std::to_string(q) + ")") || !Put(text.substr(0, 80))) return false;
      if (text.size() > 80 && !Put(text.substr(80, 80))) return false;
      if (!Put("-" + t.Questions[q].Keyword.str() + "-")) return false;
      if (!Put(answer.empty() ? "[no answer]" : answer.substr(0, 80))) return false;
      for (size_t from = 80; from < answer.size(); from += 80)
        if (!Put(answer.substr(from, 80))) return false;
    }
    return true;
  }

  // The notes or the progress of a topic, under their heading.
  template <class Lines>
  bool SectionLines(const Lines& lines, const std::string& name, Section section, const char* heading) {
    if (!Blank()) return false;
    if (LastLine(lines) == 0) return true;
    if (!Blank()) return false;
    entry_.section = section;
    if (c_.labels && !Put("\"" + name + "\"" + heading)) return false;
    return Blank() && Block(lines);
  }

  bool HasContent(const IdeaRecord& t) const {
    // Choosing questions is enough by itself, so a topic that has none is still written.
    return c_.questions || (c_.paragraphs && LastLine(t.Paragraph) > 0) || (c_.notes && LastLine(t.Notes) > 0) ||
           (c_.progress && LastLine(t.Progress) > 0);
  }

  static std::string TopicName(const IdeaRecord& area, int index) { return TrimRight(area.Names[index].str()); }

  // A key typed while building: Escape or Alt-W cancels, anything else is dropped.
  bool Interrupted() {
    // Takes at most one key a call. A special key comes as 0 and then a second byte, which has to
    // be read here as well, or the next call would take it for a key of its own.
    if (!p_.keys.KeyPressed()) return false;
    uint8_t b = p_.keys.ReadKey();
    bool cancel = b == 27;
    if (b == 0) cancel = p_.keys.ReadKey() == 17;
    if (cancel) result.end = BuildEnd::Cancelled;
    return cancel;
  }

  template <class Lines>
  bool Block(const Lines& lines) {
    const int last = LastLine(lines);
    for (int i = 1; i <= last; ++i)
      if (!Put(lines[i].str())) return false;
    return true;
  }

  bool Blank() { return Put({}); }

  // Numbers the line, gives it the current place in the index and writes it.
  bool Put(std::string_view line) {
    ++result.lines;
    if (result.lines <= kReportIndexSize) {
      std::vector<JumpPlace>& index = p_.report.ReportIndex;
      if (index.size() < static_cast<size_t>(result.lines)) index.resize(static_cast<size_t>(result.lines));
      index[static_cast<size_t>(result.lines - 1)] = entry_;
    }
    int rc = out_.Put(line.substr(0, std::min<size_t>(line.size(), kLineLength)));
    if (rc == 0) return true;
    result.end = BuildEnd::WriteFailed;
    result.code = rc;
    return false;
  }

  Program& p_;
  const ReportChoices& c_;
  LineSink& out_;
  JumpPlace entry_;
  int area_ = 0;
};

}  // namespace

BuildResult BuildReport(Program& p, const ReportChoices& choices, LineSink& out) {
  Builder b(p, choices, out);
  if (!b.Start()) return b.result;
  WalkOptions options;
  options.firstArea = choices.firstArea;
  options.lastArea = choices.lastArea;
  WalkResult walked = WalkTopics(p, options, [&](const TopicVisit& v) { return b.Topic(v); });
  if (walked == WalkResult::FlushFailed || walked == WalkResult::OpenFailed) {
    b.result.end = BuildEnd::OpenFailed;
    return b.result;
  }
  if (walked == WalkResult::ReadFailed) {
    b.result.end = BuildEnd::ReadFailed;
    b.result.code = p.store.lastIoResult;
    return b.result;
  }
  if (walked == WalkResult::Stopped) return b.result;
  b.Finish();
  return b.result;
}

}  // namespace q
