// STUB: to be replaced by the highlight words.
#include "edit/text_tools.h"

#include "program.h"

namespace q {

void MarkHighlightWords(Program&, int, const TextLines&) {}
void MarkHighlightRows(Program&, int, const std::string*, int) {}
void HighlightWordsMenu(Program&) {}

}  // namespace q
