// The small idea of the report tests: two finished areas (the first shown in the reverse of its
// record order) and a third not started.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "harness.h"
#include "idea_file.h"
#include "program.h"
#include "report/report_lines.h"
#include "store/area_names.h"
#include "store/idea_store.h"

namespace q::test {

// The report of the small idea as it should read, one line a row.
inline std::vector<std::string> GoldenLines() {
  // getline drops the line feed, so callers add the line ending they expect. A file that cannot be
  // opened gives an empty list.
  std::ifstream in(QUORSEL_SOURCE_DIR "/tests/report/small_idea.report");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline bool Shown(const TestProgram& t, const std::string& text) { return t.Screen().find(text) != std::string::npos; }

// The counts must agree with the records handed over at the end: Counts[1] = 2 and Counts[2] = 1
// in the header match Counts[0] of the two areas, and each area is followed directly by its topics
// in record order.
inline void OpenSmallIdea(TestProgram& t) {
  Program& p = t.p;
  IdeaRecord h, tasks, dig, plant, resources, hose;
  NewHeaderRecord(p, h, "Garden");
  h.States[0] = 5;
  h.Paragraph[1].set("A small garden behind the house.");
  h.Paragraph[2].set("It needs water.");
  h.Paragraph[3].set("   ");
  h.Progress[1].set("Spring is the time.");
  h.Counts[1] = 2;
  h.Counts[2] = 1;
  h.States[1] = h.States[2] = AreaComplete;

  NewAreaRecord(tasks);
  tasks.Counts[0] = 2;
  tasks.Paragraph[1].set("Work to do first.");
  tasks.Progress[1].set("Most of it is digging.");
  tasks.Names[1].set("Dig   ");
  tasks.Names[2].set("Plant");
  tasks.States[1] = tasks.States[2] = TopicComplete;
  // Position 1 shows record 2, so Plant comes before Dig in the report, and a jump to Dig's
  // paragraph gives topic 2 although Dig is the first record.
  tasks.DisplayOrder[1] = 2;
  tasks.DisplayOrder[2] = 1;

  NewTopicRecord(dig);
  dig.Paragraph[1].set("Dig the beds.");
  dig.Questions[1].Text.set("How deep?");
  dig.Questions[1].Keyword.set("depth");
  dig.Answers[1].set("Two spades.");
  const std::string longQuestion = std::string(80, 'q') + "and the rest of a long question";
  // 163 characters, and the question above has 111, so neither fits on one 80-column row; the
  // change of letter shows where the text was split.
  const std::string longAnswer = std::string(80, 'a') + std::string(80, 'b') + "end";
  dig.Questions[2].Text.set(longQuestion);
  dig.Questions[2].Keyword.set("tools");
  dig.Answers[2].set(longAnswer);
  dig.Questions[3].Text.set("Spaces only?");
  dig.Answers[3].set("  ");
  dig.Notes[1].set("Borrow a fork.");
  // Slot 2 is not filled, which leaves a gap between two notes.
  dig.Notes[3].set("Ask next door.");
  dig.Notes[4].set("   ");
  dig.Progress[1].set("Half done.");

  NewTopicRecord(plant);
  plant.Questions[1].Text.set("Which seeds?");
  plant.Questions[1].Keyword.set("seeds");
  // Question 2 is not filled, so this one stands behind a gap.
  plant.Questions[3].Text.set("never reached");

  NewAreaRecord(resources);
  resources.Counts[0] = 1;
  resources.Names[1].set("Hose");
  resources.States[1] = TopicComplete;
  resources.DisplayOrder[1] = 1;
  NewTopicRecord(hose);
  hose.Notes[1].set("The green one.");

  OpenIdeaFile(t, {h, tasks, dig, plant, resources, hose});
  ApplyAreaNames(p);
  p.g.AltWEnabled = true;
}

// A sink that keeps the lines; fails with failWith from line failAt on.
struct LinesSink final : LineSink {
  int Put(std::string_view line) override {
    // Lines count from 1: with failAt = 3 two lines are kept and the third is refused. A refused
    // line is not stored, so the size stays put and later calls fail too. Set failWith as well,
    // because its default 0 is also what success returns.
    if (failAt > 0 && static_cast<int>(lines.size()) + 1 >= failAt) return failWith;
    lines.emplace_back(line);
    return 0;
  }
  std::vector<std::string> lines;
  int failAt = 0;
  int failWith = 0;
};

}  // namespace q::test
