// Screen places that several screens share.
#pragma once

#include <string_view>

namespace q {

// The paragraph band of the idea, area and topic screens: the heading, then 12 lines below a gap.
constexpr int kParagraphHeadingRow = 11;
constexpr int kParagraphTop = 13;
constexpr int kParagraphBottom = 24;
// Where " F5=This section Complete..." stands, above the heading.
constexpr int kCompletePromptCol = 43, kCompletePromptRow = 10;

// The line editor's "ins on " / "ins off" at the top right.
constexpr int kInsertIndicatorCol = 74, kInsertIndicatorRow = 1;

// The prompts state that closes "Shift-Tab= prompts off/on (now " on the start screens;
// Shift-Tab rewrites it in place while that line is shown.
constexpr int kPromptsStateCol = 75, kPromptsStateRow = 5;
constexpr std::string_view kPromptsOnText = "on) ";
constexpr std::string_view kPromptsOffText = "off)";

}  // namespace q
