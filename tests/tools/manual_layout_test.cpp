#include "manual_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "viewers/help_sections.h"

namespace q {
namespace {

constexpr size_t kSize = 34531;

// A manual of every section with one line each, and extra source put in before section `at`.
std::string Source(size_t at = 99, const std::string& extra = "") {
  std::string s = "# a comment line\n";
  for (size_t i = 0; i < help::kSections.size(); ++i) {
    if (i == at) s += extra;
    std::string name = help::kSections[i].item;
    // The index of the last non-blank is also the count of characters from position 1 up to it, so
    // " Notes  " (last index 5) gives the five letters of "Notes".
    name = name.substr(1, name.find_last_not_of(' '));
    s += "[section " + name + "]\n\nText of " + name + ".\n";
  }
  return s;
}

// An empty result means that the layout threw nothing; no expected message can be found in it, so
// the case fails.
std::string Error(const std::string& source, size_t size = kSize) {
  try {
    LayOutManual(source, size);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "";
}

TEST(ManualLayout, PutsEverySectionOnItsPageAsCodePage437WithCrLf) {
  const std::string help = LayOutManual(Source(3, "[page]\ncaf\xc3\xa9 \xe2\x88\x9a\n"), kSize);
  ASSERT_EQ(help.size(), kSize);
  std::vector<std::string> rows;
  for (size_t at = 0; at < help.size();) {
    size_t end = help.find("\r\n", at);
    if (end == std::string::npos) break;
    rows.push_back(help.substr(at, end - at));
    at = end + 2;
  }
  for (const help::HelpSection& s : help::kSections) {
    SCOPED_TRACE(s.item);
    std::string caps = s.item;
    caps = caps.substr(1, caps.find_last_not_of(' '));
    for (char& c : caps) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t top = static_cast<size_t>(s.firstPage - 1) * 22;
    EXPECT_EQ(rows[top], std::string((80 - caps.size()) / 2, ' ') + caps);  // centred, in capitals
    EXPECT_EQ(rows[top + 1], std::string((80 - caps.size()) / 2, ' ') + std::string(caps.size(), '\xCD'));
  }
  // "[page]" went on to page 8, the blank line at its top left out; UTF-8 became code page 437.
  EXPECT_EQ(rows[7 * 22], "caf\x82 \xfb");
  EXPECT_EQ(help.find('#'), std::string::npos);
}

TEST(ManualLayout, RefusesWhatWouldNotShowAsWritten) {
  std::string longSection;
  // Put before section 1, these lines follow the first section's heading, blank line and text: 4 +
  // 70 = 74 rows, past the 66 that precede page 4.
  for (int i = 0; i < 70; ++i) longSection += "a line\n";
  struct Case {
    const char* what;
    std::string source;
    size_t size;
    const char* error;
  } cases[] = {
      {"a section that runs onto the next one's page", Source(1, longSection), kSize,
       "section \"Organize the Idea\" must begin on page 4, but the text before it runs onto page 4"},
      {"a line wider than the screen", Source(2, std::string(81, 'x') + "\n"), kSize, "longer than 80 characters"},
      {"a digit beside a parenthesis", Source(2, "see (page 4)\n"), kSize, "a digit next to a parenthesis"},
      {"a character without a glyph", Source(2, "\xe2\x82\xac\n"), kSize, "cannot show"},
      {"sections out of order", "[section Organize the Idea]\n", kSize, "the next section is \"Introduction\""},
      {"a section missing", "[section Introduction]\n", kSize, "ends before section \"Organize the Idea\""},
      {"text before the first section", "Hello\n" + Source(), kSize, "text before the first section"},
      {"more than the help text holds", Source(), 1000, "the help text holds 1000"},
      {"more than thirty-two pages", Source() + longSection + longSection, kSize, "runs past page 32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(Error(c.source, c.size).find(c.error), std::string::npos) << Error(c.source, c.size);
  }
}

}  // namespace
}  // namespace q
