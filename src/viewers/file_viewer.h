// The viewer of an attached text file: pages of 22 lines, highlight words, Alt-B copying lines.
#pragma once

#include "viewers/text_files.h"

namespace q {

void ViewTextFile(Program& p, FileScope scope);

}  // namespace q
