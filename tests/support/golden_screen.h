// A whole screen compared with a golden text file: the rows numbered, in UTF-8 with trailing
// blanks cut, then the attributes as a grid of letters under a legend ("attributes a=07 b=70").
// With QUORSEL_UPDATE_GOLDEN=1 in the environment the file is rewritten instead, for the diff to
// be reviewed.
#pragma once

#include <source_location>
#include <string>

#include "harness.h"

namespace q::test {

// Fails the test where it is called when the screen differs from the file at path (from the top
// of the source tree), showing the rows that differ.
void ExpectScreen(const Cells& cells, const std::string& path,
                  std::source_location where = std::source_location::current());
void ExpectScreen(const TestProgram& t, const std::string& path,
                  std::source_location where = std::source_location::current());

}  // namespace q::test
