// The blocks of the idea that the search shows: each a section of one record with its headings
// and the place a jump from it leads to.
#pragma once

#include <string>
#include <vector>

#include "program.h"

namespace q {

enum class BlockKind { Lines, Questions, Answers };
// The sections menu's choices, in its order.
enum class SectionChoice { All, Paragraphs, QuestionsAnswers, Notes, Progress, Overviews };

struct FoundBlock {
  std::string where, part, section;  // the three headings
  BlockKind kind = BlockKind::Lines;
  std::vector<std::string> lines;    // text lines, or the twenty questions or answers
  JumpPlace target;
};

// True when one of the block's lines, lowered, holds the lower-case phrase (an empty one always).
bool BlockHolds(const FoundBlock& block, const std::string& phrase);
// The index of the first line holding the phrase; 0 for an empty phrase or none.
int FirstEntryHolding(const FoundBlock& block, const std::string& phrase);

// Walks the idea file through a handle of its own (the file already flushed): the main paragraph
// and overview, then every area up to the working one with its paragraph, its overview and its
// finished topics, keeping the blocks of the chosen sections that hold the phrase (all of them for
// an empty phrase). False when a record could not be read and the walk stopped early.
bool CollectBlocks(Program& p, SectionChoice choice, const std::string& phrase, std::vector<FoundBlock>& out);

}  // namespace q
