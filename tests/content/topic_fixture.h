// An idea whose first topic stands at a chosen stage, for the tests of the topic's sections.
#pragma once

#include <cstdint>
#include <string>

#include "idea_file.h"
#include "screen/text_rules.h"

namespace q::test {

// Area 1 with the topics Alpha and Beta; Alpha in the given state with its first questions
// ("Question i", keyword "kw i") and answers ("Answer i") filled in. The idea is opened and the
// buffers loaded as RunTopic has them.
inline void OpenAlpha(IdeaBuilder& idea, uint8_t state, int questions, int answers) {
  idea.AddArea(1, {{"Alpha", state}, {"Beta"}});
  IdeaRecord& topic = idea.Topic(1, 1);
  for (int i = 1; i <= questions; ++i) {
    topic.Questions[i].Text.set(PadTo("Question " + std::to_string(i), 80));
    topic.Questions[i].Keyword.set("kw " + std::to_string(i));
  }
  for (int i = 1; i <= answers; ++i) topic.Answers[i].set(PadTo("Answer " + std::to_string(i), 80));
  idea.Open();
  idea.Enter(1, 1);
}

}  // namespace q::test
