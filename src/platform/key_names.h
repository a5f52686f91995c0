// Readable names of keys, as key scripts (tests, the demo source) write them: "Enter", "F5",
// "Alt-X", "Ctrl-Left", ...
#pragma once

#include <string>
#include <string_view>

namespace q {

// Appends the key bytes of a named key (an ASCII byte, or 0 then the scan code) to out;
// false when the name is unknown. Alt- and Ctrl- take a letter, case-blind.
bool AppendNamedKey(std::string_view name, std::string& out);

}  // namespace q
