// Command headers by the thousand: making them, looking them up by identifier (found and missing), by
// position, and by accelerator. Sizes 5,000 to 20,000; the look-ups by identifier should not grow with the
// size, the walk by accelerator grows linearly. Figures and how they grow: docs/headers.md.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "QorAfrAcceleratorManager.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"

namespace {

QorString Identifier(int i) {
  return "Workbench" + QorString::FromInt(i % 100) + "Command" + QorString::FromInt(i) + "Hdr";
}

// Makes count headers; the frame's list holds them until ReleaseAllHeaders.
void MakeHeaders(int count) {
  for (int i = 0; i < count; ++i) {
    auto* header = new QorCommandHeader(Identifier(i), "QorBenchLib", "QorBenchCmd", QorString(), 1);
    header->SetTitle(QorUnicodeString("Command " + QorString::FromInt(i)));
    if (i % 10 == 0) header->SetAccelerator(QorUnicodeString("Ctrl+Alt+F" + QorString::FromInt(i)));
  }
}

// The identifiers to look up, in a random order, so that the look-ups do not walk the list in order.
std::vector<QorString> ShuffledIdentifiers(int count) {
  std::vector<QorString> ids;
  for (int i = 0; i < count; ++i) ids.push_back(Identifier(i));
  std::shuffle(ids.begin(), ids.end(), std::mt19937(42));
  return ids;
}

void BM_MakeHeaders(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    MakeHeaders(count);
    state.PauseTiming();
    QorCommandHeaderList::ReleaseAllHeaders();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

// A definition holding count headers with the members a real one gives.
QorString HeadersDefinition(int count) {
  std::string text = R"({"headers": [)";
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i);
    text += (i ? "," : "") + std::string(R"({"id": ")") + Identifier(i).str() + R"(", "title": "Command )" +
            n + R"(", "category": "Category )" + std::to_string(i % 40) + R"(", "icon": "I_Cmd)" + n +
            R"(", "help": "Does thing )" + n + R"(", "library": "QorBenchLib", "class": "QorBenchCmd"})";
  }
  return QorString(text + "]}");
}

void BM_LoadHeaderDefinitions(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  QorString definition = HeadersDefinition(count);
  // The frame reads its settings: a folder of the benchmark's own, never the user's.
  std::string settings = (std::filesystem::temp_directory_path() / "qor-bench-XXXXXX").string();
  if (!mkdtemp(settings.data())) {
    state.SkipWithError("cannot create a settings folder");
    return;
  }
  QorFrameEnvironment::SetSettingsDirectory(QorString(settings));
  QorSettingRepository::ResetAll();
  for (auto _ : state) {
    QorString error;
    if (FAILED(l_QorApplicationFrame::CreateFromDefinitionText(definition, &error))) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.PauseTiming();
    l_QorApplicationFrame::DestroyFrame();
    QorCommandHeaderList::ReleaseAllHeaders();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
  QorSettingRepository::ResetAll();
  QorFrameEnvironment::Reset();
  std::filesystem::remove_all(settings);
}

void BM_LookUpById(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  MakeHeaders(count);
  std::vector<QorString> ids = ShuffledIdentifiers(count);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(QorCommandHeader::GetHeaderFromList(ids[next], 1));
    next = (next + 1) % ids.size();
  }
  state.SetItemsProcessed(state.iterations());
  QorCommandHeaderList::ReleaseAllHeaders();
}

void BM_LookUpMissingId(benchmark::State& state) {
  MakeHeaders(static_cast<int>(state.range(0)));
  QorString missing = "NoSuchCommandHdr";
  for (auto _ : state) benchmark::DoNotOptimize(QorCommandHeader::GetHeaderFromList(missing, 1));
  state.SetItemsProcessed(state.iterations());
  QorCommandHeaderList::ReleaseAllHeaders();
}

// What the Commands page does at every rebuild: every position, then the header's identifier.
void BM_WalkPositionsAndLookUp(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  MakeHeaders(count);
  for (auto _ : state) {
    for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position)
      if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position))
        benchmark::DoNotOptimize(QorCommandHeader::GetHeaderFromList(header->GetID(), 1));
  }
  state.SetItemsProcessed(state.iterations() * count);
  QorCommandHeaderList::ReleaseAllHeaders();
}

void BM_FindByAccelerator(benchmark::State& state) {
  MakeHeaders(static_cast<int>(state.range(0)));
  QorAfrAcceleratorManager* manager = QorAfrAcceleratorManager::GetAcceleratorManager();
  QorUnicodeString missing("Ctrl+Shift+Alt+F99999");
  for (auto _ : state) benchmark::DoNotOptimize(manager->FindHeader(missing));
  state.SetItemsProcessed(state.iterations());
  QorCommandHeaderList::ReleaseAllHeaders();
}

}  // namespace

BENCHMARK(BM_MakeHeaders)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadHeaderDefinitions)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpById)->Arg(5000)->Arg(10000)->Arg(20000);
BENCHMARK(BM_LookUpMissingId)->Arg(5000)->Arg(10000)->Arg(20000);
BENCHMARK(BM_WalkPositionsAndLookUp)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByAccelerator)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);
