// The Customize dialog's command list on the large definition (qorframe --generate-definition) at 5,000 and
// 20,000 headers: the rebuild of "All Commands" as the user's category change makes it, the same lines made
// by QorAfrCommandLines::Build alone, and by the plain version that scans lists for every rule
// (tests/support/QorQuadraticCommandLines.h). The run ends with the ratios: how the rebuild grows for four
// times the headers, and how much faster than the plain version it is. Figures: docs/customize-dialog.md.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "QorAfrCommandLines.h"
#include "QorCommandHeader.h"
#include "QorDlgList.h"
#include "QorLargeCustomizeFrame.h"
#include "QorQuadraticCommandLines.h"
#include "QorUserSimulation.h"

namespace {

// The large definition with that many headers and the Customize dialog open on its Commands page with "All
// Commands" chosen.
class QorLargeFrame : public QorLargeCustomizeFrame {
 public:
  explicit QorLargeFrame(int headers)
      : QorLargeCustomizeFrame("QorCommandListBench." + std::to_string(headers), Sizes(headers),
                               CommandsPage) {
    auto* categories = dynamic_cast<QorDlgList*>(QorDlgUser::Find("DragDropCustomize/catList"));
    if (Dialog() && categories) categories->SetSelect(categories->LocateLine(Dialog()->GetAllCmdsStr()), 0);
  }

  int Lines() const {
    return Dialog() && Dialog()->GetCommandsList() ? Dialog()->GetCommandsList()->GetLineCount() : 0;
  }

  // The entries "All Commands" gathers: every visible header.
  static void Gather(QorListValQorString& ids, QorRawCollint& positions) {
    for (int p = 1; p <= QorCommandHeader::GetHeaderCount(1); ++p) {
      QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(p);
      if (!header || !header->GetVisibility()) continue;
      ids.Append(header->GetID());
      positions.Append(p);
    }
  }

 private:
  static QorLargeDefinitionSizes Sizes(int headers) {
    QorLargeDefinitionSizes sizes;
    sizes.headers = headers;
    return sizes;
  }
};

void BM_RebuildAllCommands(benchmark::State& state) {
  QorLargeFrame frame(static_cast<int>(state.range(0)));
  if (!frame.Ready(state)) return;
  for (auto _ : state) frame.Dialog()->UpdateComList(nullptr, nullptr, nullptr);
  state.counters["lines"] = frame.Lines();
}
BENCHMARK(BM_RebuildAllCommands)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same with the caches emptied before each rebuild, as when the user chooses a category after other work:
// both sizes then read the headers from memory.
void BM_RebuildAllCommandsCold(benchmark::State& state) {
  QorLargeFrame frame(static_cast<int>(state.range(0)));
  if (!frame.Ready(state)) return;
  std::vector<char> other(std::size_t{128} << 20);
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t at = 0; at < other.size(); at += 64) other[at] = static_cast<char>(other[at] + 1);
    benchmark::DoNotOptimize(other.data());
    state.ResumeTiming();
    frame.Dialog()->UpdateComList(nullptr, nullptr, nullptr);
  }
  state.counters["lines"] = frame.Lines();
}
BENCHMARK(BM_RebuildAllCommandsCold)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The lines alone, from the gathered entries: the fast way and the plain way.
template <typename Make>
void RunLines(benchmark::State& state, Make make) {
  QorLargeFrame frame(static_cast<int>(state.range(0)));
  QorListValQorString gatheredIds;
  QorRawCollint gatheredPositions;
  QorLargeFrame::Gather(gatheredIds, gatheredPositions);
  int lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QorListValQorString ids = gatheredIds;
    QorRawCollint positions = gatheredPositions;
    state.ResumeTiming();
    make(ids, positions, QorAfrCommandLines::Rules());
    lines = ids.Size();
  }
  state.counters["entries"] = gatheredIds.Size();
  state.counters["lines"] = lines;
}

void BM_LinesFast(benchmark::State& state) {
  RunLines(state, QorAfrCommandLines::Build);
}
BENCHMARK(BM_LinesFast)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_LinesPlain(benchmark::State& state) {
  RunLines(state, QorQuadraticCommandLines);
}
BENCHMARK(BM_LinesPlain)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Keeps the best time per iteration of every benchmark over its repetitions (the machine is shared: the best
// is the one least disturbed), then prints the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) {
        auto [time, first] = _times.try_emplace(run.run_name.str(), run.GetAdjustedRealTime());
        if (!first) time->second = std::min(time->second, run.GetAdjustedRealTime());
      }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    Ratio("rebuild of All Commands, 20,000 / 5,000 headers (at most 4.6)", "BM_RebuildAllCommands/20000",
          "BM_RebuildAllCommands/5000");
    Ratio("rebuild with the caches emptied, 20,000 / 5,000 headers", "BM_RebuildAllCommandsCold/20000",
          "BM_RebuildAllCommandsCold/5000");
    Ratio("lines alone, 20,000 / 5,000 headers", "BM_LinesFast/20000", "BM_LinesFast/5000");
    Ratio("plain lines / whole rebuild at 20,000 headers (at least 50)", "BM_LinesPlain/20000/iterations:1",
          "BM_RebuildAllCommands/20000");
    Ratio("plain lines / fast lines at 20,000 headers", "BM_LinesPlain/20000/iterations:1",
          "BM_LinesFast/20000");
  }

 private:
  void Ratio(const char* what, const std::string& measured, const std::string& baseline) {
    auto m = _times.find(measured), b = _times.find(baseline);
    if (m == _times.end() || b == _times.end() || b->second <= 0) return;
    std::printf("ratio %-64s %8.2f\n", what, m->second / b->second);
  }
  std::map<std::string, double> _times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
