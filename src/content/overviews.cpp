// STUB: to be replaced by the overviews.
#include "content/overviews.h"

#include "program.h"

namespace q {

void ShowOverviews(Program&, int, int) {}
void ShowMainParagraph(Program&) {}

}  // namespace q
