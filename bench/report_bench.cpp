// The report of the largest idea: six areas of eight topics with every field full, built into the
// report file and its first page drawn.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/rewrite.h"
#include "program.h"
#include "report/report_file.h"
#include "report/report_lines.h"
#include "report/report_viewer.h"
#include "store/area_names.h"
#include "store/idea_store.h"
#include "store/record_ops.h"

namespace {

// Every key is Escape: the viewer draws its first page and ends.
class EscapeKeys final : public q::KeySource {
 public:
  // Says that no key is waiting, while ReadKey still answers at once, so a caller sees the Escape
  // only by reading without polling first.
  bool KeyPressed() override { return false; }
  uint8_t ReadKey() override { return 27; }
};

template <size_t W, size_t N>
void Fill(q::OneBased<q::Str<W>, N>& lines, char c) {
  for (int i = 1; i <= lines.size(); ++i) lines[i].set(std::string(W, c));
}

std::string MaximalIdea(q::Program& p) {
  std::string bytes;
  auto add = [&](const q::IdeaRecord& r) { bytes.append(reinterpret_cast<const char*>(&r), q::kRecordSize); };
  q::IdeaRecord h;
  q::NewHeaderRecord(p, h, std::string(40, 'I'));
  h.States[0] = 5;
  Fill(h.Paragraph, 'm');
  Fill(h.Progress, 'o');
  for (int k = 1; k <= q::kAreaCount; ++k) {
    h.Counts[k] = 8;
    h.States[k] = q::AreaComplete;
  }
  add(h);
  for (int k = 1; k <= q::kAreaCount; ++k) {
    q::IdeaRecord a;
    q::NewAreaRecord(a);
    a.Counts[0] = 8;
    Fill(a.Paragraph, 'p');
    Fill(a.Progress, 'v');
    for (int m = 1; m <= 8; ++m) {
      a.Names[m].set(std::string(25, static_cast<char>('A' + m)));
      a.States[m] = q::TopicComplete;
      a.DisplayOrder[m] = static_cast<uint8_t>(m);
    }
    add(a);
    for (int m = 1; m <= 8; ++m) {
      q::IdeaRecord t;
      q::NewTopicRecord(t);
      Fill(t.Paragraph, 't');
      Fill(t.Notes, 'n');
      Fill(t.Progress, 'g');
      Fill(t.Answers, 'a');
      for (int i = 1; i <= 20; ++i) {
        t.Questions[i].Text.set(std::string(160, 'q'));
        t.Questions[i].Keyword.set(std::string(40, 'k'));
      }
      add(t);
    }
  }
  return bytes;
}

void BM_ReportOfTheLargestIdea(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "qbench-XXXXXX").string();
  if (!mkdtemp(dir.data())) return state.SkipWithError("mkdtemp");
  q::Console con;
  EscapeKeys keys;
  auto clock = q::MakeSystemClock();
  auto rng = q::MakeRandom();
  auto fs = q::MakePosixFileSystem(dir);
  auto printer = q::MakePrinter("/dev/null");
  q::ProcessInfo proc;
  q::Program p(con, keys, *clock, *rng, *fs, *printer, proc);
  q::InitAreaWording(p);
  p.report.ReportFile = dir + "/12345.iii";
  q::ReplaceFileBytes(*fs, dir + "/idea.dat", MaximalIdea(p));
  q::SetIdeaFileName(p, "idea.dat");
  fs->Open(p.store.DataFileName, q::OpenMode::ReadWrite, p.store.ideaFile);
  q::ReadRecord(*p.store.ideaFile, 1, p.store.HeaderBuffer);
  q::ApplyAreaNames(p);
  q::ReportChoices all;
  all.lastArea = q::kAreaCount;
  int lines = 0;
  for (auto _ : state) {
    fs->Erase(p.report.ReportFile);
    std::unique_ptr<q::File> f;
    fs->Open(p.report.ReportFile, q::OpenMode::CreatePrivate, f);
    q::ReportFileSink sink(*f);
    lines = q::BuildReport(p, all, sink).lines;
    sink.Flush();
    q::ReportFileLines source(*f);
    q::ReportViewer(p, source);
    f->Close();
  }
  state.counters["lines"] = lines;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReportOfTheLargestIdea)->Unit(benchmark::kMillisecond);

}  // namespace
