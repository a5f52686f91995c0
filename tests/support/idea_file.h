// Idea files for the tests: built record by record, opened as the program opens an idea, and read
// back from the disk record by record or field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "store/idea_record.h"

namespace q::test {

struct TopicSpec {
  std::string name;
  uint8_t state = ParagraphPending;
  bool file = false;      // a text file attached
  bool reminder = false;  // a reminder set: the area's flag on, the topic's text "Call <name>"
};

// The names as topics, all in one state.
std::vector<TopicSpec> Topics(const std::vector<std::string>& names, uint8_t state = ParagraphPending);

// An idea in memory: the header as a new idea gets it with its main paragraph written, then the
// areas added, each with its record and one record per topic, in file order.
class IdeaBuilder {
 public:
  explicit IdeaBuilder(TestProgram& t, const std::string& ideaName = "The Idea");

  // Adds area k (1..6) with its topics in record order (display order 1..n). Its state is the one
  // given, else complete when every topic is and topics fixed otherwise. Areas not added have no
  // record and keep the header's state (not started). An area still entering its topics has their
  // names but no topic records yet.
  IdeaRecord& AddArea(int k, const std::vector<TopicSpec>& topics, std::optional<uint8_t> state = {});
  // Sets area k's display order from its first entry on (the rest stay as they were).
  void Order(int k, const std::vector<uint8_t>& order);
  IdeaRecord& Area(int k) { return areas_.at(k).record; }
  IdeaRecord& Topic(int k, int m) { return areas_.at(k).topics.at(static_cast<size_t>(m - 1)); }

  // Record number of area k's record (m = 0) or of its topic m in the file.
  int RecordNumber(int k, int m = 0) const;
  std::vector<IdeaRecord> Records() const;
  // Writes the file, opens it as the idea file, loads the header and applies the area names,
  // as the main loop opens an idea.
  void Open(const std::string& fileName = "idea.dat");
  // Puts area k and its topic m (none when 0) in the buffers, as the main loop and the area menu
  // hand them to a screen; call after Open.
  void Enter(int k, int m = 0);

  TestProgram& t;
  IdeaRecord header;

 private:
  struct AreaRecords {
    IdeaRecord record;
    std::vector<IdeaRecord> topics;
  };
  std::map<int, AreaRecords> areas_;
};

// Writes the records as the file name (header first), opens it as the program's idea file and
// loads the header; for files no builder makes (damaged, foreign).
void OpenIdeaFile(TestProgram& t, const std::vector<IdeaRecord>& records, const std::string& name = "idea.dat");

// A record's bytes, and record n (1-based) of a file's bytes (all zero when they are shorter).
std::string RecordBytes(const IdeaRecord& rec);
IdeaRecord RecordAt(const std::string& bytes, int n);

// The idea file on disk: its whole records, record n, one byte of it, the text at a field offset.
size_t RecordCount(const TestProgram& t, const std::string& name = "idea.dat");
IdeaRecord FileRecord(const TestProgram& t, int n, const std::string& name = "idea.dat");
uint8_t FileByte(const TestProgram& t, int n, size_t offset, const std::string& name = "idea.dat");  // 0xFF past the end
std::string FileString(const TestProgram& t, int n, size_t offset, const std::string& name = "idea.dat");

// Field offsets of the record layout, written out so that the checks against the file's bytes do
// not lean on the structure they check.
namespace off {
constexpr size_t Counts = 0, States = 11, DisplayOrder = 11277, FileFlags = 13153, Phrase = 14044;
constexpr size_t ReminderFlags = 14095;
constexpr size_t Paragraph(int i) { return 22 + 81 * (i - 1); }
constexpr size_t Name(int i) { return 994 + 41 * i; }
constexpr size_t Question(int i) { return 1445 + 202 * (i - 1); }
constexpr size_t Keyword(int i) { return 1445 + 202 * (i - 1) + 161; }
constexpr size_t Answer(int i) { return 5485 + 241 * (i - 1); }
constexpr size_t Note(int i) { return 10305 + 81 * (i - 1); }
}  // namespace off

}  // namespace q::test
