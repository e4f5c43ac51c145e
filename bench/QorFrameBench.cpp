// A large frame built from a generated definition: 1,000 sections, 100 workbenches and 5,000 to 20,000
// headers (one starter per header). Building the frame, looking its headers up by identifier from the
// starters, switching workbenches with the toolbars on screen, and saving then reading back a customised
// preference tree. Figures and how they grow: docs/command-model.md, "Performance".

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorFrameBenchDefinition.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"

namespace {

const std::string& Definition(int headers) {
  static std::map<int, std::string> definitions;
  std::string& text = definitions[headers];
  if (text.empty()) text = QorGenerateFrameDefinition({headers, 1000, 100, 20});
  return text;
}

// Every run reads and writes its settings in a folder of its own.
class QorBenchSettings {
 public:
  QorBenchSettings() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) _folder = pattern;
    QorFrameEnvironment::SetSettingsDirectory(QorString(_folder));
    QorSettingRepository::ResetAll();
  }
  ~QorBenchSettings() {
    l_QorApplicationFrame::DestroyFrame();
    QorSettingRepository::ResetAll();
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
  }
  QorBenchSettings(const QorBenchSettings&) = delete;
  QorBenchSettings& operator=(const QorBenchSettings&) = delete;

 private:
  std::string _folder;
};

bool Build(benchmark::State& state, int headers) {
  QorString error;
  if (SUCCEEDED(l_QorApplicationFrame::CreateFromDefinitionText(QorString(Definition(headers)), &error)))
    return true;
  state.SkipWithError(error.c_str());
  return false;
}

int CountStarters(const QorCmdAccess* node) {
  int count = 0;
  for (; node; node = node->GetNext()) {
    if (node->IsAKindOf("QorCmdStarter")) ++count;
    count += CountStarters(node->GetChild());
  }
  return count;
}

void BM_BuildFrame(benchmark::State& state) {
  QorBenchSettings settings;
  int headers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (!Build(state, headers)) return;
    state.PauseTiming();
    l_QorApplicationFrame::DestroyFrame();
    state.ResumeTiming();
  }
  state.counters["headers"] = headers;
  state.SetComplexityN(headers);
}

// The path the customisation services take for every starter: the starter's header by identifier.
void BM_StarterHeaders(benchmark::State& state) {
  QorBenchSettings settings;
  int headers = static_cast<int>(state.range(0));
  if (!Build(state, headers)) return;
  std::vector<const QorCmdStarter*> starters;
  auto collect = [&starters](auto& self, const QorCmdAccess* node) -> void {
    for (; node; node = node->GetNext()) {
      if (auto* starter = dynamic_cast<const QorCmdStarter*>(node)) starters.push_back(starter);
      self(self, node->GetChild());
    }
  };
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  collect(collect, frame->GetChild());
  for (const QorCmdAccess* workshop = frame->GetNext(); workshop; workshop = workshop->GetNext())
    for (const QorCmdAccess* bench = static_cast<const QorCmdWorkshop*>(workshop)->GetWorkbench(); bench;
         bench = bench->GetNext())
      collect(collect, bench->GetChild());
  for (auto _ : state) {
    int found = 0;
    for (const QorCmdStarter* starter : starters) found += starter->GetHeader(1) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.counters["starters"] = static_cast<double>(starters.size());
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(starters.size()));
  state.SetComplexityN(headers);
}

void BM_HeaderById(benchmark::State& state) {
  QorBenchSettings settings;
  int headers = static_cast<int>(state.range(0));
  if (!Build(state, headers)) return;
  std::vector<QorString> ids;
  for (int i = 0; i < headers; ++i) ids.emplace_back(QorBenchCommandId((i * 7919) % headers));
  for (auto _ : state) {
    int found = 0;
    for (const QorString& id : ids) found += QorCommandHeader::GetHeaderFromList(id, 1) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * headers);
  state.SetComplexityN(headers);
}

// A change of workbench with the toolbars on screen: the sections of one leave the frame, the other's join,
// and every toolbar is built again.
void BM_SwitchWorkbench(benchmark::State& state) {
  QorBenchSettings settings;
  int headers = static_cast<int>(state.range(0));
  if (!Build(state, headers)) return;
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  frame->OpenApplicationWindow();
  QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
  QorCmdWorkbench* first = workshop->GetWorkbench();
  auto* second = static_cast<QorCmdWorkbench*>(first->GetNext());
  bool toSecond = true;
  for (auto _ : state) {
    workshop->SetCurrentWorkbench(toSecond ? second : first);
    toSecond = !toSecond;
  }
  state.counters["toolbars"] = frame->GetNumberOfChildren();
  state.SetComplexityN(headers);
}

// Saving a preference tree that holds a customised copy of every section of a workbench, and building the
// frame again over it.
void BM_SaveAndRestart(benchmark::State& state) {
  QorBenchSettings settings;
  int headers = static_cast<int>(state.range(0));
  if (!Build(state, headers)) return;
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* workshop = frame->GetCurrentWorkshop();
  auto* skeleton = new QorCmdWorkshop(*workshop);
  auto* bench = new QorCmdWorkbench(*workshop->GetCurrentWorkbench());
  skeleton->SetWorkbench(bench);
  QorCmdAccess* sections = workshop->GetCurrentWorkbench()->GetChild()->Clone(0, nullptr);
  for (QorCmdAccess* node = sections; node; node = node->GetNext()) node->SetPersistence(0);
  bench->SetChild(sections);
  frame->SetPreferences(skeleton);
  int saved = CountStarters(sections);
  for (auto _ : state) {
    if (FAILED(l_QorApplicationFrame::GetFrame()->SaveFrameConfiguration())) {
      state.SkipWithError("the frame configuration cannot be saved");
      return;
    }
    l_QorApplicationFrame::DestroyFrame();
    QorSettingRepository::ResetAll();
    if (!Build(state, headers)) return;
  }
  state.counters["savedStarters"] = saved;
  state.SetComplexityN(headers);
}

}  // namespace

BENCHMARK(BM_BuildFrame)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_StarterHeaders)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_HeaderById)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(BM_SwitchWorkbench)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SaveAndRestart)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
