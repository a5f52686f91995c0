// The budget of the operations on the largest idea (six areas of eight topics, every field full),
// each run through the program's own code on a real disk and held against its limit, measured in
// the same run: reading the idea's bytes once, writing them once, or writing them once durably
// (the file synced, renamed over the idea, the folder synced). The medians are printed as a
// table at the end: figure, limit, ratio, and the frame the operation has (16 ms, plus what the
// durable limit spends in its syncs when the operation must be durable).
//
//   idea_budget [--benchmark_filter=REGEX]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "content/area_menu.h"
#include "harness.h"
#include "idea_file.h"
#include "lists/go_to_topic.h"
#include "lists/search_idea.h"
#include "platform/rewrite.h"
#include "program.h"
#include "report/make_report.h"
#include "shell/main_loop.h"
#include "shell/move_area.h"
#include "shell/run.h"
#include "store/area_names.h"
#include "store/idea_store.h"
#include "store/record_ops.h"

namespace q {
namespace {

using test::Ended;
using test::TestProgram;

// Text of exactly n characters from a few words, different for each seed.
std::string Prose(uint32_t seed, size_t n) {
  static const char* const kWords[] = {"the",   "wind",  "carries", "a",     "kite",   "over",    "fields",
                                       "while", "light", "string",  "pulls", "gently", "and",     "every",
                                       "cloth", "wing",  "holds",   "its",   "shape",  "through", "rain"};
  std::string s;
  while (s.size() < n) {
    seed = seed * 1103515245u + 12345u;
    s += kWords[(seed >> 16) % std::size(kWords)];
    s += ' ';
  }
  s.resize(n);
  if (s.back() == ' ') s.back() = '.';
  return s;
}

template <size_t W, size_t N>
void Fill(OneBased<Str<W>, N>& lines, uint32_t seed) {
  for (size_t i = 1; i <= N; ++i) lines[i].set(Prose(seed + static_cast<uint32_t>(i), W));
}

std::string TopicName(int k, int m) {
  return (std::to_string(k) + "." + std::to_string(m) + " " + Prose(k * 10 + m, 25)).substr(0, 25);
}

// Found only in the last progress line of the last topic: the end of a search's walk.
const std::string kLastPhrase = "zeppelin harbour";

// The largest idea: header and six areas with every text at its full length, every topic
// complete with a reminder and a text file. With shortFirst, area 1 has seven topics, so that
// one can be added to it or moved into it.
IdeaRecords MaximalIdea(Program& p, bool shortFirst = false) {
  IdeaRecords records(1);  // the header goes in first when it is done
  IdeaRecord h;
  NewHeaderRecord(p, h, Prose(1, 40));
  h.States[0] = MainParagraphComplete;
  Fill(h.Paragraph, 2);
  Fill(h.Progress, 3);
  Fill(h.Notes, 4);  // the scratchpad
  for (size_t i = 1; i <= 20; ++i) {
    h.Questions[i].Text.set(Prose(5 + static_cast<uint32_t>(i), 160));  // the to-do list
    h.Questions[i].Keyword.set(i % 2 ? "done" : "");
  }
  for (size_t i = 1; i <= kHighlightWordSlots; ++i) h.HighlightWords[i].set(Prose(30 + static_cast<uint32_t>(i), 15));
  h.FileName.set("/home/writer/notes/" + Prose(6, 61));
  for (int k = 1; k <= kAreaCount; ++k) {
    const int n = shortFirst && k == 1 ? kMaxTopics - 1 : kMaxTopics;
    h.Counts[k] = static_cast<uint8_t>(n);
    h.States[k] = AreaComplete;
    h.CustomAreaNames[k].set(("  " + std::to_string(k) + Prose(40 + k, 17)).substr(0, 20));
    IdeaRecord a;
    NewAreaRecord(a);
    a.Counts[0] = static_cast<uint8_t>(n);
    Fill(a.Paragraph, 100 * k);
    Fill(a.Progress, 100 * k + 50);
    for (int m = 1; m <= n; ++m) {
      const size_t i = static_cast<size_t>(m);
      a.Names[m].set(TopicName(k, m));
      a.States[m] = TopicComplete;
      a.FileFlags[i] = 1;
      a.ReminderFlags[i] = 1;
    }
    records.push_back(a);
    for (int m = 1; m <= n; ++m) {
      const uint32_t seed = 1000 * static_cast<uint32_t>(k) + 100 * static_cast<uint32_t>(m);
      IdeaRecord t;
      NewTopicRecord(t);
      Fill(t.Paragraph, seed);
      Fill(t.Notes, seed + 20);
      Fill(t.Progress, seed + 40);
      Fill(t.Answers, seed + 60);
      for (size_t i = 1; i <= 20; ++i) {
        t.Questions[i].Text.set(Prose(seed + 80 + static_cast<uint32_t>(i), 160));
        t.Questions[i].Keyword.set(Prose(seed + 90 + static_cast<uint32_t>(i), 40));
      }
      t.FileName.set("/home/writer/notes/" + Prose(seed + 99, 61));
      t.Reminder.set(Prose(seed + 98, 80));
      t.Phrase.set(Prose(seed + 97, 50));
      records.push_back(t);
    }
  }
  records[0] = h;
  records.back().Progress[20].set(Prose(7, 80 - kLastPhrase.size() - 1) + " " + kLastPhrase);
  return records;
}

std::string Bytes(const IdeaRecords& records) {
  std::string bytes;
  for (const IdeaRecord& r : records) bytes += test::RecordBytes(r);
  return bytes;
}

// The program on a real disk in a folder of its own, with the idea file put back before each run.
struct Bench {
  // Without history, no copies are kept (to tell what keeping one costs).
  explicit Bench(bool shortFirst = false, bool history = true) : bytes(Bytes(MaximalIdea(t.p, shortFirst))) {
    InstallHooks(t.p);
    SetIdeaFileName(t.p, "idea.dat");
    if (history) t.proc.historyFolder = t.Path("history");
  }
  // The idea file as built, synced so that its writing-back does not land in the timed part;
  // opened as the main loop opens it, when open. Each time it differs from the last in a byte of
  // the scratchpad, so that opening it keeps a copy; and it is eight days later, so that the
  // history holds its fifty copies and prunes one with each new copy, as it does in long use.
  void Reset(bool open = true) {
    Program& p = t.p;
    p.store.ideaFile.reset();
    bytes[test::off::Note(1) + 1] ^= 1;
    t.clock.Advance(int64_t{8} * 24 * 3600 * 1000);
    ReplaceFileBytes(*t.fs, p.store.DataFileName, bytes);
    p.report.LastReportKept = false;
    if (!open) return;
    p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, p.store.ideaFile);
    ReadRecord(*p.store.ideaFile, 1, p.store.HeaderBuffer, true);
    ApplyAreaNames(p);
    p.g.WorkingArea = FirstIncompleteArea(p.store.HeaderBuffer);
  }

  TestProgram t;
  std::string bytes;
};

// Runs op on keys, the idea put back first, the keys typed and the put-back untimed; the first run's
// end is checked by ok, so that a figure is never that of an operation gone astray.
void Measure(benchmark::State& state, Bench& b, const std::string& keys, const std::function<void(Program&)>& op,
             const std::function<bool(TestProgram&, Ended)>& ok, bool open = true) {
  bool first = true;
  for (auto _ : state) {
    state.PauseTiming();
    b.Reset(open);
    b.t.keys = test::ScriptedKeys();
    b.t.Type(keys);
    state.ResumeTiming();
    const Ended ended = b.t.Run(op);
    if (first && !ok(b.t, ended)) {
      std::cerr << b.t.Screen() << "\n" << ended << ", keys left: " << b.t.keys.Left() << "\n";
      return state.SkipWithError("the operation did not end as it should");
    }
    first = false;
  }
  state.counters["idea_bytes"] = static_cast<double>(b.bytes.size());
}

IdeaRecord HeaderOnDisk(const TestProgram& t) { return test::FileRecord(t, 1); }

// The message that a copy of the idea was kept, put away.
const std::string kCopyToldAway = "{Enter}";

// Whether the idea's history holds a copy, the last one kept without a failure.
bool CopyKept(const TestProgram& t) {
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(t.Path("history"), ec))
    if (e.path().extension() == ".qhist") return !t.p.store.historyFailed;
  return false;
}

// --- The limits -------------------------------------------------------------------------------

// The folder and the idea's bytes the limits work on; made beside the program's files.
struct Limit {
  Limit() : dir(b.t.dir), path(dir + "/idea.dat") { b.Reset(false); }
  Bench b;
  std::string dir, path;
};

void BM_LimitRead(benchmark::State& state) {
  Limit l;
  std::string in(l.b.bytes.size(), '\0');
  for (auto _ : state) {
    const int fd = open(l.path.c_str(), O_RDONLY);
    if (fd < 0 || read(fd, in.data(), in.size()) != static_cast<ssize_t>(in.size())) return state.SkipWithError("read");
    close(fd);
  }
}

// Writes the bytes beside the idea and renames them over it; durable: synced, and the folder too.
bool WriteOnce(const Limit& l, bool durable) {
  std::string temp = l.path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = write(fd, l.b.bytes.data(), l.b.bytes.size()) == static_cast<ssize_t>(l.b.bytes.size());
  if (durable) ok = ok && fdatasync(fd) == 0;
  ok = close(fd) == 0 && ok && rename(temp.c_str(), l.path.c_str()) == 0;
  if (ok && durable) {
    const int dfd = open(l.dir.c_str(), O_RDONLY | O_DIRECTORY);
    ok = dfd >= 0 && fsync(dfd) == 0;
    if (dfd >= 0) close(dfd);
  }
  return ok;
}

void BM_LimitWrite(benchmark::State& state) {
  Limit l;
  for (auto _ : state)
    if (!WriteOnce(l, false)) return state.SkipWithError("write");
  sync();  // what the page cache still holds goes out before the next benchmark
}

void BM_LimitWriteDurably(benchmark::State& state) {
  Limit l;
  for (auto _ : state)
    if (!WriteOnce(l, true)) return state.SkipWithError("write");
}

// --- The operations ---------------------------------------------------------------------------

void BM_OpenToMainMenu(benchmark::State& state) {
  Bench b;
  b.t.p.shell.FileArgument = "idea.dat";
  b.t.p.shell.argumentCount = 1;
  Measure(
      state, b, "",
      [](Program& p) {
        p.g.FirstPass = true;
        OuterLoopPass(p);
      },
      [](TestProgram& t, Ended e) {
        return e == Ended::Waiting && CopyKept(t) && t.Screen().find(Prose(1, 20)) != std::string::npos;
      },
      false);
}

// One step of work saved: a note line of the last topic written durably.
void BM_StepSave(benchmark::State& state) {
  Bench b;
  Measure(
      state, b, "",
      [](Program& p) {
        const IdeaRecord& h = p.store.HeaderBuffer;
        p.store.AreaRecordNo = AreaRecordNumber(h, kAreaCount);
        p.store.CurrentTopic = kMaxTopics;
        ReadRecord(*p.store.ideaFile, p.store.AreaRecordNo + kMaxTopics, p.store.TopicBuffer);
        p.store.TopicBuffer.Notes[1].set("a note saved");
        SaveNow(p, {.topic = true});
      },
      [](TestProgram& t, Ended e) {
        return e == Ended::Returned &&
               test::FileRecord(t, 1 + kAreaCount * (1 + kMaxTopics)).Notes[1].str() == "a note saved";
      });
}

std::string Repeat(const std::string& key, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += key;
  return s;
}

// The Topic Change Options item reached by that many Downs.
std::string Option(int downs) { return "{F10}" + Repeat("{Down}", downs) + "{Enter}"; }

// A change of area k's topic list, from entering its menu to leaving it with Escape.
void TopicListChange(benchmark::State& state, bool shortFirst, int k, const std::string& keys,
                     const std::function<bool(const TestProgram&)>& ok, bool history = true) {
  Bench b(shortFirst, history);
  Measure(
      state, b, keys + (history ? kCopyToldAway : "") + "{Esc}",
      [k](Program& p) {
        p.g.CurrentArea = k;
        EntryMode entry = EntryMode::Block;
        int working = kAreaCount + 1;
        RunAreaMenu(p, entry, working);
      },
      [&](TestProgram& t, Ended e) {
        return e == Ended::Returned && t.keys.Left() == 0 && CopyKept(t) == history && ok(t);
      });
}

// The name of area k's topic at menu position pos, as the file holds it.
std::string ShownName(const TestProgram& t, int k, int pos) {
  const IdeaRecord area = test::FileRecord(t, AreaRecordNumber(HeaderOnDisk(t), k));
  return area.Names[area.DisplayOrder[static_cast<size_t>(pos)]].str();
}

void BM_SortTopics(benchmark::State& state) {
  TopicListChange(state, false, 1, Option(1) + "{Down}{Enter}",
                  [](const TestProgram& t) { return ShownName(t, 1, 2) == TopicName(1, 1); });
}
void BM_RenameTopic(benchmark::State& state) {
  TopicListChange(state, false, 1, Option(4) + "Omega" + Repeat("{Del}", 20) + "{Enter}",
                  [](const TestProgram& t) { return ShownName(t, 1, 1) == "Omega"; });
}
void BM_AddTopic(benchmark::State& state) {
  TopicListChange(state, true, 1, Option(3) + "Omega{Enter}", [](const TestProgram& t) {
    return HeaderOnDisk(t).Counts[1] == kMaxTopics && ShownName(t, 1, kMaxTopics) == "Omega";
  });
}
bool FirstDeleted(const TestProgram& t) {
  return HeaderOnDisk(t).Counts[1] == kMaxTopics - 1 && ShownName(t, 1, 1) == TopicName(1, 2);
}
void BM_DeleteTopic(benchmark::State& state) {
  TopicListChange(state, false, 1, Option(2) + "y{Enter}y", FirstDeleted);
}
void BM_DeleteTopicNoHistory(benchmark::State& state) {
  TopicListChange(state, false, 1, Option(2) + "y{Enter}y", FirstDeleted, false);
}
// The first topic of the last area into area 1, chosen first in the list of areas.
void BM_MoveTopic(benchmark::State& state) {
  TopicListChange(state, true, kAreaCount, Option(0) + "{Enter}", [](const TestProgram& t) {
    const IdeaRecord h = HeaderOnDisk(t);
    return h.Counts[1] == kMaxTopics && h.Counts[kAreaCount] == kMaxTopics - 1 &&
           ShownName(t, 1, kMaxTopics) == TopicName(kAreaCount, 1);
  });
}

// Area 1 one place on: every record of the idea in a new file.
void BM_MoveArea(benchmark::State& state) {
  Bench b;
  Measure(
      state, b, "{Right}{Enter}" + kCopyToldAway,
      [](Program& p) {
        int block = 1;
        MoveArea(p, block, kAreaCount + 1);
      },
      [](TestProgram& t, Ended e) {
        return e == Ended::Returned && CopyKept(t) && ShownName(t, 1, 1) == TopicName(2, 1) &&
               ShownName(t, 2, 1) == TopicName(1, 1);
      });
}

// Make Report to the screen, every area and section: built, and its first page shown.
void BM_ReportShown(benchmark::State& state) {
  Bench b;
  Measure(
      state, b, "{Enter}{Enter}{Enter}", [](Program& p) { MakeReport(p, kAreaCount + 1); },
      [](TestProgram& t, Ended e) {
        return e == Ended::Waiting && t.Screen().find(Prose(1, 30)) != std::string::npos;
      });
}

// Search Idea in every section for a phrase that only the last topic's last progress line holds:
// the whole walk, to the block shown.
void BM_SearchIdea(benchmark::State& state) {
  Bench b;
  Measure(state, b, kLastPhrase + "{Enter}{Enter}", SearchIdea, [](TestProgram& t, Ended e) {
    return e == Ended::Waiting && t.Row(1).find("-Progress Notes-") != std::string::npos &&
           t.Screen().find(kLastPhrase) != std::string::npos;
  });
}

// Go to Topic by the last topic's whole name, to the jump left for the main loop.
void BM_GoToTopic(benchmark::State& state) {
  Bench b;
  Measure(state, b, TopicName(kAreaCount, kMaxTopics) + "{Enter}", GoToTopic, [](TestProgram& t, Ended e) {
    const JumpPlace& j = t.p.g.JumpTarget;
    return e == Ended::Returned && t.p.g.JumpPending && j.choice == kAreaCount && j.topic == kMaxTopics;
  });
}

// Make Report to a Markdown file: the whole idea exported, the file replaced durably.
void BM_ExportMarkdown(benchmark::State& state) {
  Bench b;
  Measure(
      state, b, "{Down}{Down}{Down}{Enter}idea.md{Enter}{Enter}",
      [](Program& p) {
        p.fs.Erase("idea.md");
        MakeReport(p, kAreaCount + 1);
      },
      [](TestProgram& t, Ended e) { return e == Ended::Returned && t.FileBytes("idea.md").size() > 500000; });
}

#define BUDGET(f) \
  BENCHMARK(f)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30)->Repetitions(9)->ReportAggregatesOnly(true)
BUDGET(BM_LimitRead);
BUDGET(BM_LimitWrite);
BUDGET(BM_LimitWriteDurably);
BUDGET(BM_OpenToMainMenu);
BUDGET(BM_StepSave);
BUDGET(BM_SortTopics);
BUDGET(BM_RenameTopic);
BUDGET(BM_AddTopic);
BUDGET(BM_DeleteTopic);
BUDGET(BM_DeleteTopicNoHistory);
BUDGET(BM_MoveTopic);
BUDGET(BM_MoveArea);
BUDGET(BM_ReportShown);
BUDGET(BM_SearchIdea);
BUDGET(BM_GoToTopic);
BUDGET(BM_ExportMarkdown);

// --- The table --------------------------------------------------------------------------------

// Each operation with the limit it is held against.
struct Row {
  const char* bench;
  const char* what;
  const char* limit;
};
const Row kRows[] = {
    {"BM_OpenToMainMenu", "opening the idea to the main menu", "BM_LimitWriteDurably"},
    {"BM_StepSave", "a durable step save", "BM_LimitWriteDurably"},
    {"BM_SortTopics", "sort topics", "BM_LimitWriteDurably"},
    {"BM_RenameTopic", "rename a topic", "BM_LimitWriteDurably"},
    {"BM_AddTopic", "add a topic", "BM_LimitWriteDurably"},
    {"BM_DeleteTopic", "delete a topic", "BM_LimitWriteDurably"},
    {"BM_DeleteTopicNoHistory", "delete a topic, no copy kept", "BM_LimitWriteDurably"},
    {"BM_MoveTopic", "move a topic", "BM_LimitWriteDurably"},
    {"BM_MoveArea", "move an area", "BM_LimitWriteDurably"},
    {"BM_ReportShown", "the report built and shown", "BM_LimitWrite"},
    {"BM_SearchIdea", "Search Idea, phrase in the last topic", "BM_LimitRead"},
    {"BM_GoToTopic", "Go to Topic", "BM_LimitRead"},
    {"BM_ExportMarkdown", "an export (Markdown)", "BM_LimitWriteDurably"},
};
constexpr double kFrameMs = 16;

// The console's report, keeping each benchmark's median (or its only run) in milliseconds.
class MedianKeeper final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.function_name;
      const double ms = r.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                        benchmark::GetTimeUnitMultiplier(r.time_unit);
      if (r.aggregate_name == "median" || (r.run_type == Run::RT_Iteration && !median.contains(name)))
        median[name] = ms;
    }
  }
  std::map<std::string, double> median;
};

void PrintTable(const std::map<std::string, double>& ms) {
  const auto at = [&](const char* name) { return ms.contains(name) ? ms.at(name) : -1.0; };
  const double read = at("BM_LimitRead"), write = at("BM_LimitWrite"), durable = at("BM_LimitWriteDurably");
  // What the durable limit spends waiting for the disk, beyond writing the bytes.
  const double syncs = durable >= 0 && write >= 0 ? std::max(0.0, durable - write) : 0;
  std::printf("\nLimits: read %.3f ms, write %.3f ms, write durably %.3f ms (the syncs %.3f ms of it)\n", read, write,
              durable, syncs);
  std::printf("Aim: within 2x the limit, and within a frame (%.0f ms, plus the syncs where durable)\n\n", kFrameMs);
  std::printf("| %-38s | %9s | %-13s | %8s | %6s | %8s |\n", "operation", "figure ms", "limit", "limit ms", "ratio",
              "frame ms");
  std::printf("|%s|%s|%s|%s|%s|%s|\n", std::string(40, '-').c_str(), std::string(11, '-').c_str(),
              std::string(15, '-').c_str(), std::string(10, '-').c_str(), std::string(8, '-').c_str(),
              std::string(10, '-').c_str());
  for (const Row& r : kRows) {
    const double figure = at(r.bench), limit = at(r.limit);
    if (figure < 0 || limit <= 0) continue;
    const std::string name = r.limit;
    const double frame = kFrameMs + (name == "BM_LimitWriteDurably" ? syncs : 0);
    const char* limitName = name == "BM_LimitRead" ? "read" : name == "BM_LimitWrite" ? "write" : "write durably";
    const bool over = figure > 2 * limit || figure > frame;
    std::printf("| %-38s | %9.3f | %-13s | %8.3f | %6.2f | %8.2f |%s\n", r.what, figure, limitName, limit,
                figure / limit, frame, over ? " over" : "");
  }
}

}  // namespace
}  // namespace q

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  q::MedianKeeper keeper;
  benchmark::RunSpecifiedBenchmarks(&keeper);
  benchmark::Shutdown();
  q::PrintTable(keeper.median);
  return 0;
}
