#include "report/export.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>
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

// Lines of texts that lie in the records (or in strings the caller keeps while they are written).
using Lines = std::vector<std::string_view>;

// A field of editor lines, trailing blank lines dropped; a blank line inside parts paragraphs.
template <size_t W, size_t N>
Lines FieldLines(const OneBased<Str<W>, N>& field) {
  Lines out;
  out.reserve(N);
  for (int i = 1; i <= field.size(); ++i) out.push_back(TrimView(field[i].view()));
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// A question or answer is stored as its editor lines, each padded with blanks to 80 characters.
// The blanks are padding, and a padded line ended between words (the wrap drops the blank there);
// a line of 80 with no padding runs on into the next, as the screen shows it. A word the editor
// had to cut (no blank in it from column 42 on) reads with a blank inside: the stored bytes do not
// tell that cut from a break between words.
std::string WholeText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  bool runsOn = false;
  for (size_t at = 0; at < stored.size(); at += kLineLength) {
    std::string_view line = stored.substr(at, kLineLength);
    const bool full = line.size() == kLineLength && line.back() != ' ';
    if (!full) line = line.substr(0, line.find_last_not_of(' ') + 1);  // none left: npos + 1 is 0
    if (line.empty()) continue;
    if (!out.empty() && !runsOn) out += ' ';
    out += line;
    runsOn = full;
  }
  return Trim(out);
}

// How a format writes each code page 437 byte: its glyph in UTF-8 (a control byte of a damaged
// file as the screen shows it), escaped where the format would read the character as markup.
// Every character that could start Markdown markup is backslashed, so the text reads as typed
// ("#" everywhere: at a heading's end it would close the heading).
struct ByteTable {
  std::array<std::array<char, 8>, 256> text{};
  std::array<uint8_t, 256> size{};
  std::array<bool, 256> plain{};  // written as it is
};

ByteTable MakeByteTable(ExportFormat f) {
  ByteTable t;
  for (int b = 0; b < 256; ++b) {
    std::string s;
    AppendGlyph(s, static_cast<uint8_t>(b), true);
    if (f == ExportFormat::Markdown && std::string_view("\\`*_[]<>&!|~#").find(s[0]) != std::string_view::npos)
      s.insert(0, 1, '\\');
    if (f == ExportFormat::Html) {
      if (s == "&") s = "&amp;";
      if (s == "<") s = "&lt;";
      if (s == ">") s = "&gt;";
      if (s == "\"") s = "&quot;";
    }
    const auto i = static_cast<size_t>(b);
    std::copy(s.begin(), s.end(), t.text[i].begin());
    t.size[i] = static_cast<uint8_t>(s.size());
    t.plain[i] = s.size() == 1 && s[0] == static_cast<char>(b);
  }
  return t;
}

const ByteTable& ByteTableFor(ExportFormat f) {
  static const ByteTable markdown = MakeByteTable(ExportFormat::Markdown), html = MakeByteTable(ExportFormat::Html);
  return f == ExportFormat::Markdown ? markdown : html;
}

// A paragraph of one line inside a numbered item, in a class of its own when cls is not empty.
struct Part {
  std::string_view text, cls;
};

// Writes headings, paragraphs and numbered items in one of the two formats, into one buffer.
class Document {
 public:
  Document(ExportFormat f, size_t expected) : f_(f), bytes_(ByteTableFor(f)) { out_.reserve(expected); }

  void Begin(std::string_view title) {
    if (f_ == ExportFormat::Markdown) return;
    out_ += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    Text(title);
    out_ +=
        "</title>\n<style>body { font-family: sans-serif; max-width: 48em; margin: 2em auto; line-height: 1.4 }"
        " .keyword { font-style: italic }</style>\n</head>\n<body>\n";
  }
  void End() {
    if (f_ == ExportFormat::Html) out_ += "</body>\n</html>\n";
  }
  // Names are stored padded (the default area labels, renamed areas): a heading holds them trimmed.
  void Heading(int level, std::string_view name) {
    if (f_ == ExportFormat::Markdown) {
      out_.append(static_cast<size_t>(level), '#');
      out_ += ' ';
      Text(TrimView(name));
      out_ += "\n\n";
      return;
    }
    const std::string n = std::to_string(level);
    out_ += "<h" + n + ">";
    Text(TrimView(name));
    out_ += "</h" + n + ">\n";
  }
  // Lines in a row are one paragraph, each kept a line of its own; a blank line starts the next.
  void Paragraphs(std::span<const std::string_view> lines, std::string_view indent = "", std::string_view cls = "") {
    size_t from = 0;
    for (size_t i = 0; i <= lines.size(); ++i) {
      if (i < lines.size() && !lines[i].empty()) continue;
      Paragraph(lines.subspan(from, i - from), indent, cls);
      from = i + 1;
    }
  }
  // One numbered item, carrying its own number: its parts are paragraphs inside it. A number
  // that does not follow the one before starts a list of its own, from that number.
  void Item(int number, std::span<const Part> parts) {
    const bool newList = number != next_;
    if (newList && next_ != 0) {
      EndList();
      delimiter_ = delimiter_ == '.' ? ')' : '.';  // a new delimiter is what parts two lists in Markdown
    }
    next_ = number + 1;
    if (f_ == ExportFormat::Html) {
      if (newList) out_ += number == 1 ? "<ol>\n" : "<ol start=\"" + std::to_string(number) + "\">\n";
      out_ += "<li>\n";
      for (const Part& part : parts) Paragraphs({&part.text, 1}, "", part.cls);
      out_ += "</li>\n";
      return;
    }
    const std::string marker = std::to_string(number) + delimiter_ + " ";
    const std::string indent(marker.size(), ' ');
    size_t at = out_.size();
    for (const Part& part : parts) Paragraphs({&part.text, 1}, indent, part.cls);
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
  // Appends the text in UTF-8, escaped: each run of bytes that stay as they are in one piece.
  void Text(std::string_view cp437) {
    size_t i = 0;
    if (f_ == ExportFormat::Markdown && !cp437.empty()) {
      // At a line's start "+", "-" or "=" would begin a list or a heading, and so would the "."
      // or ")" after "12" or "3".
      const char first = cp437[0];
      if (first == '+' || first == '-' || first == '=') out_ += '\\';
      const size_t digits = cp437.find_first_not_of("0123456789");
      if (digits != std::string_view::npos && digits > 0 && (cp437[digits] == '.' || cp437[digits] == ')')) {
        out_ += cp437.substr(0, digits);
        out_ += '\\';
        i = digits;
      }
    }
    while (i < cp437.size()) {
      const size_t run = i;
      while (i < cp437.size() && bytes_.plain[static_cast<uint8_t>(cp437[i])]) ++i;
      out_.append(cp437.data() + run, i - run);
      if (i == cp437.size()) break;
      const auto b = static_cast<uint8_t>(cp437[i++]);
      out_.append(bytes_.text[b].data(), bytes_.size[b]);
    }
  }
  // Lines none of them blank, as one paragraph.
  void Paragraph(std::span<const std::string_view> lines, std::string_view indent, std::string_view cls) {
    if (lines.empty()) return;
    if (f_ == ExportFormat::Markdown) {
      // A backslash at a line's end is a hard break; the text's own backslashes are escaped.
      for (size_t i = 0; i < lines.size(); ++i) {
        out_ += indent;
        if (!cls.empty()) out_ += '*';
        Text(lines[i]);
        if (!cls.empty()) out_ += '*';
        out_ += i + 1 < lines.size() ? "\\\n" : "\n";
      }
      out_ += '\n';
      return;
    }
    if (cls.empty()) {
      out_ += "<p>";
    } else {
      out_ += "<p class=\"";
      out_ += cls;
      out_ += "\">";
    }
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) out_ += "<br>\n";
      Text(lines[i]);
    }
    out_ += "</p>\n";
  }

  ExportFormat f_;
  const ByteTable& bytes_;
  std::string out_;
  int next_ = 0;  // the number that continues the open list; 0 before its first item
  char delimiter_ = '.';
};

// A heading and its lines, when there are any.
void Section(Document& d, int level, std::string_view title, const Lines& lines) {
  if (lines.empty()) return;
  d.Heading(level, title);
  d.Paragraphs(lines);
}

// Short texts, each a labelled paragraph of its own; empty ones are left out.
void Labelled(Document& d, const std::vector<std::pair<std::string_view, std::string_view>>& texts) {
  std::vector<std::string> labelled;
  for (const auto& [label, text] : texts) {
    const std::string_view t = TrimView(text);
    if (!t.empty()) labelled.push_back(std::string(label) + ": " + std::string(t));
  }
  Lines lines;
  for (const std::string& line : labelled) lines.insert(lines.end(), {line, {}});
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
  d.Heading(3, area.Names[m].view());
  Labelled(d, {{"Phrase", topic.Phrase.view()},
               {"Text file", area.FileFlags[m] ? topic.FileName.view() : ""},
               {"Reminder", area.ReminderFlags[m] ? topic.Reminder.view() : ""}});
  Section(d, 4, "Paragraph", FieldLines(topic.Paragraph));
  bool listed = false;
  for (int i = 1; i <= 20; ++i) {
    const Question& q = topic.Questions[i];
    const std::string question = WholeText(q.Text.view());
    if (question.empty()) continue;
    if (!listed) {
      d.Heading(4, "Questions and Answers");
      d.BeginList();
      listed = true;
    }
    Part parts[3] = {{question, ""}};
    size_t n = 1;
    const std::string_view keyword = TrimView(q.Keyword.view());
    const std::string keywordLine = keyword.empty() ? "" : "Keyword: " + std::string(keyword);
    if (!keyword.empty()) parts[n++] = {keywordLine, "keyword"};
    const std::string answer = WholeText(topic.Answers[i].view());
    if (!answer.empty()) parts[n++] = {answer, ""};
    d.Item(i, {parts, n});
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
  d.Heading(2, h.CustomAreaNames[k].empty() ? h.Names[k].view() : h.CustomAreaNames[k].view());
  d.Paragraphs(FieldLines(area.Paragraph));
  Section(d, 3, "Overview", FieldLines(area.Progress));
  const bool fixed = TopicsAreFixed(h.States[k]);
  if (!fixed && h.States[k] != EnteringTopics) return;
  const int count = std::min<int>(area.Counts[0], kMaxTopics);
  for (int pos = 1; pos <= count; ++pos) {
    const int m = area.DisplayOrder[pos];
    if (!fixed)
      d.Heading(3, area.Names[pos].view());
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
  if (records.empty()) return {};
  Document d(format, records.size() * kRecordSize);
  const IdeaRecord& h = records[0];
  d.Begin(TrimView(h.Names[0].view()));
  d.Heading(1, h.Names[0].view());
  const std::string highlights = Joined(UsedHighlightWords(h));
  Labelled(d, {{"Text file", h.FileName.view()}, {"Highlight words", highlights}});
  Section(d, 2, "Main Paragraph", FieldLines(h.Paragraph));
  Section(d, 2, "Idea Overview", FieldLines(h.Progress));
  bool todo = false;
  for (int i = 1; i <= 20; ++i) {
    const Question& item = h.Questions[i];
    const std::string_view text = TrimView(item.Text.view());
    if (text.empty()) continue;
    if (!todo) {
      d.Heading(2, "To-Do List");
      d.BeginList();
      todo = true;
    }
    const std::string line =
        std::string(text) + (LowerCaseText(TrimView(item.Keyword.view())) == "done" ? " (done)" : "");
    const Part part{line, ""};
    d.Item(i, {&part, 1});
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
