// An idea whose first topic stands at a chosen stage, for the tests of the topic's sections, and
// the keys of an area menu's Topic Change Options, for the tests of the topic list's changes.
#pragma once

#include <cstdint>
#include <string>

#include "content/area_menu.h"
#include "harness.h"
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

// The Topic Change Options item reached by that many Downs, opened on the bar's topic.
inline std::string TopicOption(int downs) {
  std::string s = "{F10}";
  for (int i = 0; i < downs; ++i) s += "{Down}";
  return s + "{Enter}";
}
inline const std::string kMove = TopicOption(0), kSort = TopicOption(1), kDelete = TopicOption(2),
                         kAdd = TopicOption(3), kRename = TopicOption(4), kAnalyze = TopicOption(5);

// Runs area k's menu from its block.
inline Ended RunArea(TestProgram& t, const std::string& script, int k = 1) {
  t.Type(script);
  t.p.g.CurrentArea = k;
  EntryMode entry = EntryMode::Block;
  int working = 1;
  return t.Run([&](Program& p) { RunAreaMenu(p, entry, working); });
}

}  // namespace q::test
