// The Customize dialog's command list on the large definition (qorframe --generate-definition) at 5,000 and
// 20,000 headers: the rebuild of "All Commands" as the user's category change makes it, the same lines made
// by QorAfrCommandLines::Build alone, and by the plain version that scans lists for every rule
// (tests/support/QorQuadraticCommandLines.h). The run ends with the ratios: how the rebuild grows for four
// times the headers, and how much faster than the plain version it is. Figures: docs/customize-dialog.md.
//
// A user's frame is built in a fresh process, never over the freed memory of another frame, whose holes would
// scatter its headers: each benchmark of each size runs in a child process of its own, which hands its times
// to this one. --one_process runs them all in this process, one after the other.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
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

void BM_LinesPlain(benchmark::State& state) {
  RunLines(state, QorQuadraticCommandLines);
}

struct Case {
  const char* name;
  void (*run)(benchmark::State&);
  // Slow enough that one iteration is measure enough.
  bool once;
};
const Case Cases[] = {{"BM_RebuildAllCommands", BM_RebuildAllCommands, false},
                      {"BM_RebuildAllCommandsCold", BM_RebuildAllCommandsCold, false},
                      {"BM_LinesFast", BM_LinesFast, false},
                      {"BM_LinesPlain", BM_LinesPlain, true}};
const int Sizes[] = {5000, 20000};

void Register(const Case& c, int size) {
  auto* benchmark = benchmark::RegisterBenchmark(c.name, c.run)->Arg(size)->Unit(benchmark::kMillisecond);
  if (c.once) benchmark->Iterations(1);
}

// The best time per iteration of every benchmark over its repetitions (the machine is shared: the best is
// the one least disturbed), by the benchmark's name.
using Times = std::map<std::string, double>;

void Keep(Times& times, const std::string& name, double time) {
  auto [kept, first] = times.try_emplace(name, time);
  if (!first) kept->second = std::min(kept->second, time);
}

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  explicit TimesReporter(Times& times) : _times(times) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) Keep(_times, run.run_name.str(), run.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  Times& _times;
};

void Ratio(const Times& times, const char* what, const std::string& measured, const std::string& baseline) {
  auto m = times.find(measured), b = times.find(baseline);
  if (m == times.end() || b == times.end() || b->second <= 0) return;
  std::printf("ratio %-64s %8.2f\n", what, m->second / b->second);
}

void PrintRatios(const Times& times) {
  Ratio(times, "rebuild of All Commands, 20,000 / 5,000 headers (at most 4.6)", "BM_RebuildAllCommands/20000",
        "BM_RebuildAllCommands/5000");
  Ratio(times, "rebuild with the caches emptied, 20,000 / 5,000 headers", "BM_RebuildAllCommandsCold/20000",
        "BM_RebuildAllCommandsCold/5000");
  Ratio(times, "lines alone, 20,000 / 5,000 headers", "BM_LinesFast/20000", "BM_LinesFast/5000");
  Ratio(times, "plain lines / whole rebuild at 20,000 headers (at least 50)",
        "BM_LinesPlain/20000/iterations:1", "BM_RebuildAllCommands/20000");
  Ratio(times, "plain lines / fast lines at 20,000 headers", "BM_LinesPlain/20000/iterations:1",
        "BM_LinesFast/20000");
}

void RunHere(Times& times) {
  TimesReporter reporter(times);
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

// Runs one benchmark of one size in a child process, which writes its times, a line "time name" each, into a
// pipe. False when the child could not be started or did not end well.
bool RunInChild(const Case& c, int size, Times& times) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    Register(c, size);
    Times own;
    RunHere(own);
    std::fflush(stdout);
    FILE* out = fdopen(pipeEnds[1], "w");
    for (const auto& [name, time] : own) std::fprintf(out, "%.17g %s\n", time, name.c_str());
    _exit(out && std::fclose(out) == 0 ? 0 : 1);
  }
  close(pipeEnds[1]);
  if (child < 0) {
    close(pipeEnds[0]);
    return false;
  }
  if (FILE* in = fdopen(pipeEnds[0], "r")) {
    double time = 0;
    char name[256];
    while (std::fscanf(in, "%lg %255s", &time, name) == 2) Keep(times, name, time);
    std::fclose(in);
  } else {
    close(pipeEnds[0]);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool oneProcess = false;
  for (int k = 1; k < argc; ++k)
    if (std::strcmp(argv[k], "--one_process") == 0) {
      oneProcess = true;
      std::copy(argv + k + 1, argv + argc + 1, argv + k);
      --argc;
      --k;
    }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Times times;
  int failed = 0;
  if (oneProcess) {
    for (const Case& c : Cases)
      for (int size : Sizes) Register(c, size);
    RunHere(times);
  } else {
    for (const Case& c : Cases)
      for (int size : Sizes)
        if (!RunInChild(c, size, times)) {
          std::fprintf(stderr, "%s/%d did not run to its end\n", c.name, size);
          ++failed;
        }
  }
  PrintRatios(times);
  benchmark::Shutdown();
  return failed ? 1 : 0;
}
