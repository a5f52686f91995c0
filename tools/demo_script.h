// Turns the readable demo source into the key script the demo plays.
#pragma once

#include <string>

namespace q {

// Source: key names in braces ({Enter}, {F5}, {Alt-X}, ...), {caption} for the next caption and
// {pause} for a two-second wait; every other character is typed as it stands. Line ends are not
// part of the script and lines starting with "#" are left out. Throws std::runtime_error when the
// script is not the demo's fixed size, when it does not hold the demo's number of captions and
// pauses, when it does not end with a caption and Alt-X, or when the source types a letter the
// script reserves or names an unknown key.
std::string CompileDemo(const std::string& source);

}  // namespace q
