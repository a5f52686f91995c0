// State of the List menu's tools.
#pragma once

namespace q {

struct ListsState {};

}  // namespace q
