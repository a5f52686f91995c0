// State of the List menu kept for the whole run.
#pragma once

namespace q {

struct ListsState {
  int lastChoice = 0;  // the List menu opens on its last choice (0: the first item)
};

}  // namespace q
