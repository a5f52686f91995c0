#include "report/export.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/process.h"
#include "platform/rewrite.h"
#include "screen/text_rules.h"
#include "store/area_names.h"
#include "store/idea_store.h"

namespace q {

namespace {

using Lines = std::vector<std::string>;

// A field of editor lines, trailing blank lines dropped; a blank line inside parts paragraphs.
template <size_t W, size_t N>
Lines FieldLines(const OneBased<Str<W>, N>& field) {
  Lines out;
  for (int i = 1; i <= field.size(); ++i) out.push_back(Trim(field[i].str()));
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// A question or answer is stored as its editor lines, each padded with blanks to 80 characters.
// The blanks are padding, and a padded line ended between words (the wrap drops the blank there);
// a line of 80 with no padding runs on into the next, as the screen shows it. A word the editor
// had to cut (no blank in it from column 42 on) reads with a blank inside: the stored bytes do not
// tell that cut from a break between words.
std::string WholeText(const std::string& stored) {
  std::string out;
  bool runsOn = false;
  for (size_t at = 0; at < stored.size(); at += kLineLength) {
    std::string line = stored.substr(at, kLineLength);
    const bool full = line.size() == kLineLength && line.back() != ' ';
    if (!full) line = TrimRight(line);
    if (line.empty()) continue;
    if (!out.empty() && !runsOn) out += ' ';
    out += line;
    runsOn = full;
  }
  return Trim(out);
}

std::string HtmlEscape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Every character that could start Markdown markup is backslashed, so the text reads as typed
// ("#" everywhere: at a heading's end it would close the heading).
std::string MarkdownEscape(std::string_view text) {
  static constexpr auto kMarkup = [] {
    std::array<bool, 256> markup{};
    for (const char c : std::string_view("\\`*_[]<>&!|~#")) markup[static_cast<uint8_t>(c)] = true;
    return markup;
  }();
  // "12." or "3)" at a line's start would begin a list.
  const size_t digits = text.find_first_not_of("0123456789");
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    bool markup = kMarkup[static_cast<uint8_t>(c)];
    if (i == 0 && (c == '+' || c == '-' || c == '=')) markup = true;
    if ((c == '.' || c == ')') && i > 0 && i == digits) markup = true;
    if (markup) out += '\\';
    out += c;
  }
  return out;
}

// Writes headings, paragraphs and numbered items in one of the two formats.
class Document {
 public:
  explicit Document(ExportFormat f) : f_(f) {}

  void Begin(const std::string& title) {
    if (f_ == ExportFormat::Markdown) return;
    out_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Text(title) +
            "</title>\n<style>body { font-family: sans-serif; max-width: 48em; margin: 2em auto; line-height: 1.4 }"
            " .keyword { font-style: italic }</style>\n</head>\n<body>\n";
  }
  void End() {
    if (f_ == ExportFormat::Html) out_ += "</body>\n</html>\n";
  }
  // Names are stored padded (the default area labels, renamed areas): a heading holds them trimmed.
  void Heading(int level, const std::string& name) {
    const std::string text = Trim(name);
    if (f_ == ExportFormat::Markdown)
      out_ += std::string(static_cast<size_t>(level), '#') + " " + Text(text) + "\n\n";
    else
      out_ += "<h" + std::to_string(level) + ">" + Text(text) + "</h" + std::to_string(level) + ">\n";
  }
  // Lines in a row are one paragraph, each kept a line of its own; a blank line starts the next.
  void Paragraphs(const Lines& lines, const std::string& indent = "", const std::string& cls = "") {
    Lines para;
    for (const std::string& line : lines) {
      if (line.empty()) {
        Paragraph(para, indent, cls);
        para.clear();
      } else {
        para.push_back(line);
      }
    }
    Paragraph(para, indent, cls);
  }
  // One numbered item, carrying its own number: its parts are paragraphs inside it. A number
  // that does not follow the one before starts a list of its own, from that number.
  void Item(int number, const std::vector<std::pair<Lines, std::string>>& parts) {
    const bool newList = number != next_;
    if (newList && next_ != 0) {
      EndList();
      delimiter_ = delimiter_ == '.' ? ')' : '.';  // a new delimiter is what parts two lists in Markdown
    }
    next_ = number + 1;
    if (f_ == ExportFormat::Html) {
      if (newList) out_ += number == 1 ? "<ol>\n" : "<ol start=\"" + std::to_string(number) + "\">\n";
      out_ += "<li>\n";
      for (const auto& [lines, cls] : parts) Paragraphs(lines, "", cls);
      out_ += "</li>\n";
      return;
    }
    const std::string marker = std::to_string(number) + delimiter_ + " ";
    const std::string indent(marker.size(), ' ');
    size_t at = out_.size();
    for (const auto& [lines, cls] : parts) Paragraphs(lines, indent, cls);
    if (out_.size() > at) out_.replace(at, indent.size(), marker);  // the first line carries the number
  }
  // The items up to EndList are numbered from BeginList on.
  void BeginList() {
    next_ = 0;
    delimiter_ = '.';
  }
  void EndList() {
    if (f_ == ExportFormat::Html && next_ != 0) out_ += "</ol>\n";
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string Text(const std::string& cp437) const {
    const std::string utf8 = Cp437TextToUtf8(cp437);
    return f_ == ExportFormat::Markdown ? MarkdownEscape(utf8) : HtmlEscape(utf8);
  }
  void Paragraph(const Lines& lines, const std::string& indent, const std::string& cls) {
    if (lines.empty()) return;
    if (f_ == ExportFormat::Markdown) {
      // A backslash at a line's end is a hard break; the text's own backslashes are escaped.
      for (size_t i = 0; i < lines.size(); ++i) {
        const std::string text = Text(lines[i]);
        out_ += indent + (cls.empty() ? text : "*" + text + "*") + (i + 1 < lines.size() ? "\\\n" : "\n");
      }
      out_ += "\n";
      return;
    }
    out_ += cls.empty() ? "<p>" : "<p class=\"" + cls + "\">";
    for (size_t i = 0; i < lines.size(); ++i) out_ += (i ? "<br>\n" : "") + Text(lines[i]);
    out_ += "</p>\n";
  }

  ExportFormat f_;
  std::string out_;
  int next_ = 0;  // the number that continues the open list; 0 before its first item
  char delimiter_ = '.';
};

// A heading and its lines, when there are any.
void Section(Document& d, int level, const std::string& title, const Lines& lines) {
  if (lines.empty()) return;
  d.Heading(level, title);
  d.Paragraphs(lines);
}

// Short texts, each a labelled paragraph of its own; empty ones are left out.
void Labelled(Document& d, const std::vector<std::pair<std::string, std::string>>& texts) {
  Lines lines;
  for (const auto& [label, text] : texts) {
    const std::string t = Trim(text);
    if (t.empty()) continue;
    lines.push_back(label + ": " + t);
    lines.emplace_back();
  }
  d.Paragraphs(lines);
}

// Joins the texts with ", ".
std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : ", ") + t;
  return out;
}

// The topic at record index m of area: its heading, its phrase, its text file and reminder (each
// only when the area's flag for it is set, as the menus show them), then its sections.
void ExportTopic(Document& d, const IdeaRecord& area, int m, const IdeaRecord& topic) {
  d.Heading(3, area.Names[m].str());
  Labelled(d, {{"Phrase", topic.Phrase.str()},
               {"Text file", area.FileFlags[m] ? topic.FileName.str() : ""},
               {"Reminder", area.ReminderFlags[m] ? topic.Reminder.str() : ""}});
  Section(d, 4, "Paragraph", FieldLines(topic.Paragraph));
  bool listed = false;
  for (int i = 1; i <= 20; ++i) {
    const Question& q = topic.Questions[i];
    const std::string question = WholeText(q.Text.str());
    if (question.empty()) continue;
    if (!listed) {
      d.Heading(4, "Questions and Answers");
      d.BeginList();
      listed = true;
    }
    std::vector<std::pair<Lines, std::string>> parts{{{question}, ""}};
    std::string keyword = Trim(q.Keyword.str());
    if (!keyword.empty()) parts.push_back({{"Keyword: " + keyword}, "keyword"});
    const std::string answer = WholeText(topic.Answers[i].str());
    if (!answer.empty()) parts.push_back({{answer}, ""});
    d.Item(i, parts);
  }
  if (listed) d.EndList();
  Section(d, 4, "Notes", FieldLines(topic.Notes));
  Section(d, 4, "Progress", FieldLines(topic.Progress));
}

// Area k: its paragraph and overview, then its topics in menu order; an area still taking topic
// names has names but no topic records yet.
void ExportArea(Document& d, const IdeaRecords& records, int k) {
  const IdeaRecord& h = records[0];
  const size_t at = static_cast<size_t>(AreaRecordNumber(h, k)) - 1;
  const IdeaRecord& area = records[at];
  d.Heading(2, h.CustomAreaNames[k].empty() ? h.Names[k].str() : h.CustomAreaNames[k].str());
  d.Paragraphs(FieldLines(area.Paragraph));
  Section(d, 3, "Overview", FieldLines(area.Progress));
  const bool fixed = TopicsAreFixed(h.States[k]);
  if (!fixed && h.States[k] != EnteringTopics) return;
  const int count = std::min<int>(area.Counts[0], kMaxTopics);
  for (int pos = 1; pos <= count; ++pos) {
    const int m = area.DisplayOrder[pos];
    if (!fixed)
      d.Heading(3, area.Names[pos].str());
    else if (m >= 1 && m <= count && at + static_cast<size_t>(m) < records.size())
      ExportTopic(d, area, m, records[at + static_cast<size_t>(m)]);
  }
}

// Reads the idea until two reads in a row agree: a program that has the idea open saves its
// records in place, and a read across such a save would mix old records with new ones.
int ReadSettled(FileSystem& fs, const std::string& path, IdeaRecords& out, bool& settled) {
  std::unique_ptr<File> f;
  int r = fs.Open(path, OpenMode::ReadOnly, f);
  if (r == io::kOk) r = ReadIdeaRecords(*f, out);
  settled = false;
  IdeaRecords again;
  for (int tries = 0; r == io::kOk && !settled && tries < 4; ++tries) {
    r = ReadIdeaRecords(*f, again);
    settled = again.size() == out.size() && std::memcmp(again.data(), out.data(), out.size() * sizeof(IdeaRecord)) == 0;
    out.swap(again);
  }
  if (f) f->Close();
  return r;
}

}  // namespace

std::string ExportIdea(const IdeaRecords& records, ExportFormat format) {
  Document d(format);
  if (records.empty()) return {};
  const IdeaRecord& h = records[0];
  d.Begin(Trim(h.Names[0].str()));
  d.Heading(1, h.Names[0].str());
  Labelled(d, {{"Text file", h.FileName.str()}, {"Highlight words", Joined(UsedHighlightWords(h))}});
  Section(d, 2, "Main Paragraph", FieldLines(h.Paragraph));
  Section(d, 2, "Idea Overview", FieldLines(h.Progress));
  bool todo = false;
  for (int i = 1; i <= 20; ++i) {
    const Question& item = h.Questions[i];
    std::string text = Trim(item.Text.str());
    if (text.empty()) continue;
    if (!todo) {
      d.Heading(2, "To-Do List");
      d.BeginList();
      todo = true;
    }
    d.Item(i, {{{text + (LowerCaseText(Trim(item.Keyword.str())) == "done" ? " (done)" : "")}, ""}});
  }
  if (todo) d.EndList();
  Section(d, 2, "Scratchpad", FieldLines(h.Notes));
  for (int k = 1; k <= kAreaCount; ++k) {
    if (h.States[k] == NotStarted) continue;
    if (static_cast<size_t>(AreaRecordNumber(h, k)) - 1 + h.Counts[k] >= records.size()) break;
    ExportArea(d, records, k);
  }
  d.End();
  return d.Take();
}

int ExportIdeaFile(FileSystem& fs, const std::string& ideaPath, const std::string& outPath, ExportFormat format,
                   std::string& error) {
  IdeaRecords records;
  bool settled = false;
  int r = ReadSettled(fs, ideaPath, records, settled);
  if (r == io::kFileNotFound || r == io::kPathNotFound) {
    error = "quorsel: " + ideaPath + ": Could not find file";
    return 1;
  }
  if (r != io::kOk) {
    error = "quorsel: " + ideaPath + ": Error reading file";
    return 1;
  }
  if (!settled) {
    error = "quorsel: " + ideaPath + ": the file kept changing while it was read (is it being saved?); try again";
    return 1;
  }
  if (const std::string problem = IdeaRecordsProblem(records); !problem.empty()) {
    error = "quorsel: " + ideaPath + ": " + problem;
    return 1;
  }
  const std::string doc = ExportIdea(records, format);
  if (outPath.empty() || outPath == "-") return WriteStandardOutput(doc, error);
  if (NamesOneFile(fs, ideaPath, outPath)) {
    error = "quorsel: " + outPath + ": This is your datafile!";
    return 1;
  }
  if (const std::string bad = OutputProblem(fs, outPath); !bad.empty()) {
    error = "quorsel: " + outPath + bad;
    return 1;
  }
  if (ReplaceFileBytes(fs, outPath, doc) != io::kOk) {
    error = "quorsel: " + outPath + ": could not write the export";
    return 1;
  }
  return 0;
}

}  // namespace q
