// Idea files for the shell's tests, made the way the program makes them.
#pragma once

#include <string>

#include "harness.h"
#include "idea_file.h"
#include "store/idea_store.h"

namespace q::test {

// A header for an idea named name, as a new idea gets it (for files written by hand).
inline IdeaRecord NewHeader(TestProgram& t, const std::string& name) {
  IdeaRecord h;
  NewHeaderRecord(t.p, h, name);
  return h;
}

}  // namespace q::test
