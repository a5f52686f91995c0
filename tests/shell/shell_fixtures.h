// Idea files for the shell's tests, made the way the program makes them.
#pragma once

#include <string>
#include <vector>

#include "harness.h"
#include "idea_file.h"
#include "store/idea_store.h"

namespace q::test {

// A header for an idea named name, as a new idea gets it.
inline IdeaRecord NewHeader(TestProgram& t, const std::string& name) {
  IdeaRecord h;
  NewHeaderRecord(t.p, h, name);
  return h;
}

struct AreaSpec {
  uint8_t state = NotStarted;
  std::vector<TopicSpec> topics;  // by record index
  std::vector<uint8_t> order;     // display order; 1..n when empty
};

// Writes an idea file "idea" with the areas given (index 0 is area 1) and opens it as the
// program's idea, header loaded and custom names applied.
inline void LoadIdea(TestProgram& t, IdeaRecord header, const std::vector<AreaSpec>& areas) {
  IdeaBuilder idea(t);
  idea.header = header;
  for (size_t k = 1; k <= areas.size(); ++k) {
    const AreaSpec& a = areas[k - 1];
    if (a.state == NotStarted) continue;
    idea.AddArea(static_cast<int>(k), a.topics, a.state);
    idea.Order(static_cast<int>(k), a.order);
  }
  idea.Open("idea");
}

}  // namespace q::test
