// The idea file's one record layout: 14115 bytes, every field at a fixed offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "store/fixed_text.h"

namespace q {

constexpr size_t kRecordSize = 14115;
// The length of a line of every stored text: paragraphs, notes, progress, the clipboard's lines.
constexpr int kLineLength = 80;
// The idea has this many areas, numbered from 1.
constexpr int kAreaCount = 6;
// An area holds at most this many topics.
constexpr int kMaxTopics = 8;
// The header holds this many highlight words.
constexpr int kHighlightWordSlots = 50;

// AreaState, kept per area in the header's States[1..6].
enum AreaState : uint8_t {
  NotStarted = 0,
  WritingParagraph = 1,
  EnteringTopics = 2,
  TopicsFixed = 5,
  AreaComplete = 9,
};

// An area whose topics are fixed has its topic records; one still being set up has none yet.
inline bool TopicsAreFixed(uint8_t state) { return state == TopicsFixed || state == AreaComplete; }

// The main paragraph's state, kept in the header's States[0].
enum MainParagraphState : uint8_t {
  MainParagraphPending = 1,
  MainParagraphComplete = 5,
};

// TopicState, kept per topic record index in the area record's States[1..10].
enum TopicState : uint8_t {
  ParagraphPending = 1,  // 0 means the same
  QuestionsPending = 6,
  AnswersPending = 7,
  NotesPending = 8,
  TopicComplete = 9,
};

#pragma pack(push, 1)
struct Question {
  Str<160> Text;
  Str<40> Keyword;
};

struct IdeaRecord {
  // Every byte zero: a fresh record writes no stray bytes, and the union cannot be built otherwise.
  IdeaRecord() { std::memset(static_cast<void*>(this), 0, sizeof(IdeaRecord)); }

  uint8_t Counts[11];                    // 0
  uint8_t States[11];                    // 11
  OneBased<Str<80>, 12> Paragraph;       // 22
  Str<40> Names[11];                     // 994
  OneBased<Question, 20> Questions;      // 1445
  OneBased<Str<240>, 20> Answers;        // 5485
  OneBased<Str<80>, 10> Notes;           // 10305
  uint8_t Spare[162];                    // 11115
  OneBased<uint8_t, 10> DisplayOrder;    // 11277
  OneBased<Str<80>, 20> Progress;        // 11287
  OneBased<Str<40>, kAreaCount> CustomAreaNames;  // 12907
  OneBased<uint8_t, 10> FileFlags;       // 13153
  Str<80> FileName;                      // 13163
  union {                                // 13244
    OneBased<Str<15>, kHighlightWordSlots> HighlightWords;  // header
    Str<80> Reminder;                      // topic
    uint8_t WordBytes[800];
  };
  Str<50> Phrase;                        // 14044
  OneBased<uint8_t, 20> ReminderFlags;   // 14095
};
#pragma pack(pop)

using HeaderRecord = IdeaRecord;

static_assert(sizeof(IdeaRecord) == kRecordSize);
static_assert(std::is_trivially_copyable_v<IdeaRecord>);
static_assert(offsetof(IdeaRecord, States) == 11);
static_assert(offsetof(IdeaRecord, Paragraph) == 22);
static_assert(offsetof(IdeaRecord, Names) == 994);
static_assert(offsetof(IdeaRecord, Questions) == 1445);
static_assert(offsetof(IdeaRecord, Answers) == 5485);
static_assert(offsetof(IdeaRecord, Notes) == 10305);
static_assert(offsetof(IdeaRecord, Spare) == 11115);
static_assert(offsetof(IdeaRecord, DisplayOrder) == 11277);
static_assert(offsetof(IdeaRecord, Progress) == 11287);
static_assert(offsetof(IdeaRecord, CustomAreaNames) == 12907);
static_assert(offsetof(IdeaRecord, FileFlags) == 13153);
static_assert(offsetof(IdeaRecord, FileName) == 13163);
static_assert(offsetof(IdeaRecord, WordBytes) == 13244);
static_assert(offsetof(IdeaRecord, Phrase) == 14044);
static_assert(offsetof(IdeaRecord, ReminderFlags) == 14095);
static_assert(sizeof(Question) == 202);

// Clamps every length byte to its field's capacity (after a record is read from disk).
void ClampLengths(IdeaRecord& rec, bool isHeader);
// Clamps the lengths and zeroes the bytes after every text, so that no old characters reach the disk.
void ScrubTexts(IdeaRecord& rec, bool isHeader);
// The header's highlight words in slot order, up to the first empty slot.
std::vector<std::string> UsedHighlightWords(const IdeaRecord& header);

}  // namespace q
