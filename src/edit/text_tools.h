// Block operations through the clipboard, highlight words and the scratchpad.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "edit/edit_state.h"

namespace q {

struct Program;

enum class BlockOp { Sort = 1, Copy, Cut, Paste, Match, HighlightWord };

// Runs one block operation on lines[1..lineCount] standing from row top, column left.
void RunBlockOperation(Program& p, BlockOp op, uint8_t textColour, uint8_t background, int left, int top,
                       int lineCount, TextLines& lines, int& currentLine, bool& changed, bool& stop);

// Colours the idea's highlight words on the rows of lines[1..lineCount] from firstRow (not past
// row 25, or row 11 inside the scratchpad). Attributes only; the characters stay. Only the lines
// of the text on screen are given: the rest of the array may hold an earlier text's lines.
void MarkHighlightWords(Program& p, int firstRow, const TextLines& lines, int lineCount);
// Same, for texts held elsewhere: lines[0] on firstRow.
void MarkHighlightRows(Program& p, int firstRow, const std::string* lines, int count);

// One action of the highlight-word menu.
void HighlightWordsMenu(Program& p);

// The ten-line scratchpad over the main menus (Alt-S).
void Scratchpad(Program& p);

// Creates the empty clipboard file of this run (errors ignored).
void CreateClipboard(Program& p);

// --- pieces of the block operations

enum class ClipboardWrite { Ok, CreateFailed, WriteFailed };
// Replaces the clipboard's contents with the lines, each cut to 80 characters.
ClipboardWrite WriteClipboard(Program& p, const std::vector<std::string>& lines);

enum class ClipboardRead { Ok, NoAccess, Empty };
// Reads up to maxLines records from the start of the clipboard; out is left empty unless Ok.
ClipboardRead ReadClipboard(Program& p, int maxLines, std::vector<std::string>& out);

// True when the first five characters of the topic's name (case-blind) occur in lines[1..lineCount],
// a name broken across two lines included.
bool NameOccursInText(const std::string& topicName, const TextLines& lines, int lineCount);

// "Matches on Text": lists the idea's topics named in the text and leaves a jump to the one chosen.
void MatchText(Program& p, int lineCount, const TextLines& lines);

}  // namespace q
