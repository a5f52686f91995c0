// State of the attached text files, the file viewer and the help viewer.
#pragma once

namespace q {

struct ViewersState {};

}  // namespace q
