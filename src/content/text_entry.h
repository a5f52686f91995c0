// Setting up text entry on the content screens: a paragraph shown and taken into editor lines.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "screen/paint.h"
#include "store/idea_record.h"

namespace q {

// Shows a 12-line paragraph on rows from firstRow and returns the lines in editor form ([1..12]).
template <class Lines>
inline void ShowParagraph(Console& con, const OneBased<Str<80>, 12>& paragraph, int firstRow, uint8_t attr,
                          Lines& lines) {
  FillRows(con, firstRow, firstRow + 11, attr);
  for (int i = 1; i <= 12; ++i) {
    lines[i] = paragraph[i].str();
    PutText(con, 1, firstRow + i - 1, lines[i], attr);
  }
}

}  // namespace q
