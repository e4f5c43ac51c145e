// The customisation services on a large frame: 1,000 action-bar sections of a workbench, each a group of
// eight starters. AddCommand followed by SaveCustomization of the section, with a preference tree that holds
// the saved copies of some or all of the sections (about 10 nodes each) and, for the largest trees, saved
// content of another workbench that no path of the edit goes through; then SaveFrameSettings of such trees.
// Figures and how they grow: docs/customization-services.md. Customisation files of such a frame, export
// and import: docs/customization-files.md.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "QorAfrCustomizationPorter.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorApplicationFrame.h"
#include "QorFrameEnvironment.h"
#include "QorJsonTree.h"
#include "QorSettingRepository.h"

namespace {

constexpr int SectionCount = 1000;
constexpr int StartersPerSection = 8;

std::string Definition() {
  std::string text =
      R"({"frame": {"currentWorkshop": "Part"}, "headers": [{"id": "Added", "category": "General"})";
  for (int c = 0; c < StartersPerSection; ++c)
    text += R"(, {"id": "C)" + std::to_string(c) + R"(", "category": "General"})";
  text += R"(], "workshops": [{"name": "Part", "workbenches": [{"name": "Bench", "sections": [)";
  for (int s = 0; s < SectionCount; ++s) {
    text += (s ? "," : "") + std::string(R"({"name": "S)") + std::to_string(s) +
            R"(", "representation": "AfrActionBarSection", "children": [{"name": "G", "children": [)";
    for (int c = 0; c < StartersPerSection; ++c)
      text += (c ? "," : "") + std::string(R"({"name": "C)") + std::to_string(c) + R"(", "command": "C)" +
              std::to_string(c) + R"("})";
    text += "]}]}";
  }
  return text + R"(]}, {"name": "Archive"}]}]})";
}

// A frame of its own, with a settings folder that goes with it.
class QorBenchFrame {
 public:
  QorBenchFrame() {
    _settings = std::filesystem::temp_directory_path() / ("QorAfrCustomizeBench." + std::to_string(getpid()));
    std::filesystem::create_directories(_settings);
    QorFrameEnvironment::SetSettingsDirectory(QorString(_settings.string()));
    l_QorApplicationFrame::CreateFromDefinitionText(QorString(Definition()));
  }
  ~QorBenchFrame() {
    l_QorApplicationFrame::DestroyFrame();
    QorSettingRepository::ResetAll();
    std::filesystem::remove_all(_settings);
  }
  QorBenchFrame(const QorBenchFrame&) = delete;
  QorBenchFrame& operator=(const QorBenchFrame&) = delete;

  l_QorApplicationFrame* Frame() const { return l_QorApplicationFrame::GetFrame(); }
  QorCmdContainer* Section(int s) const {
    return static_cast<QorCmdContainer*>(Frame()->GetChild("S" + QorString::FromInt(s)));
  }

  // The user customises the last sections: each becomes the user's and is saved. Filler nodes are saved
  // content of the workbench "Archive", outside every path of the edits.
  void Customise(int sections, int fillerNodes) {
    for (int s = SectionCount - sections; s < SectionCount; ++s) Add(s);
    auto* archive = new QorCmdWorkshop("Part");
    auto* bench = new QorCmdWorkbench("Archive");
    archive->SetWorkbench(bench);
    for (int n = 0; n < fillerNodes; n += 10) {
      auto* section = new QorCmdContainer("Old" + QorString::FromInt(n), 0);
      for (int c = 0; c < 9; ++c) section->AddChild(new QorCmdStarter("C" + QorString::FromInt(c), 0));
      bench->AddChild(section);
    }
    Frame()->GetPreferences()->Merge(archive, 1);
    archive->Release();
  }

  // Adds the command to the section's group, in both copies, and saves the section.
  void Add(int s) {
    QorCmdContainer* section = Section(s);
    QorAfrCustomizeServices::AddCommand(
        section, "Added", static_cast<QorCmdContainer*>(section->GetChild("G")), nullptr, 1.0f, "Added");
  }
  // Takes the added starter out of the live copies again, so that every round edits the same tree.
  void Undo(int s) {
    QorCmdContainer *local = nullptr, *global = nullptr;
    QorAfrCustomizePrivateServices::GetSectionAndGlobalSection(Section(s), local, global);
    for (QorCmdContainer* copy : {local, global})
      static_cast<QorCmdContainer*>(copy->GetChild("G"))->RemoveChild("Added");
  }

  static int CountNodes(const QorCmdAccess* node) {
    int count = 0;
    for (; node; node = node->GetNext()) {
      count += 1 + CountNodes(node->GetChild()) + (node->GetMenu() ? CountNodes(node->GetMenu()) : 0);
      if (auto* workshop = dynamic_cast<const QorCmdWorkshop*>(node))
        count += CountNodes(workshop->GetWorkbench());
    }
    return count;
  }

 private:
  std::filesystem::path _settings;
};

void BM_AddCommandAndSave(benchmark::State& state) {
  QorBenchFrame bench;
  const int sections = static_cast<int>(state.range(0));
  bench.Customise(sections, static_cast<int>(state.range(1)));
  // Always the last section: the walks of the live tree are the same whatever the preference tree holds.
  for (auto _ : state) {
    bench.Add(SectionCount - 1);
    state.PauseTiming();
    bench.Undo(SectionCount - 1);
    state.ResumeTiming();
  }
  state.counters["savedNodes"] = QorBenchFrame::CountNodes(bench.Frame()->GetPreferences());
  state.counters["savedSections"] = sections;
}
BENCHMARK(BM_AddCommandAndSave)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({1000, 0})
    ->Args({1, 90000})
    ->Args({1000, 90000})
    ->Unit(benchmark::kMicrosecond);

void BM_SaveFrameSettings(benchmark::State& state) {
  QorBenchFrame bench;
  bench.Customise(SectionCount, static_cast<int>(state.range(0)));
  for (auto _ : state) QorAfrCustomizePrivateServices::SaveFrameSettings();
  const auto bytes = std::filesystem::file_size(QorFrmCfgSettings->GetPath().str());
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
  state.counters["savedNodes"] = QorBenchFrame::CountNodes(bench.Frame()->GetPreferences());
  state.counters["fileBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveFrameSettings)->Arg(0)->Arg(90000)->Unit(benchmark::kMillisecond);

// Customisation files of the same frame, all 1,000 sections saved (some 11,000 saved nodes): the export
// against writing the same JSON bytes from their tree, the import (replacing, saved to disk) against reading
// the same bytes into a tree; "ratio" divides by that baseline. "ratioReadWrite" divides by reading and
// writing the same bytes (the parse of the text, then the encoding of the tree it gave). Each round times the
// operation and both baselines, so that the ratios compare them in the same conditions.
struct QorRoundTimes {
  double operation = 0;
  double baseline = 0;
  double readWrite = 0;
};

double SecondsOf(const auto& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ReadAndWrite(const std::string& text) {
  QorSettingTree tree;
  QorString problem;
  QorJsonTree::Parse(text, tree, problem);
  benchmark::DoNotOptimize(QorJsonTree::Encode(tree));
}

template <typename Operation, typename Baseline>
void TimeAgainstBaseline(benchmark::State& state, const std::string* text, Operation operation,
                         Baseline baseline) {
  QorRoundTimes times;
  for (auto _ : state) {
    double spent = SecondsOf(operation);
    times.operation += spent;
    times.baseline += SecondsOf(baseline);
    if (text) times.readWrite += SecondsOf([text] { ReadAndWrite(*text); });
    state.SetIterationTime(spent);
  }
  const auto rounds = static_cast<double>(state.iterations());
  state.counters["ratio"] = times.baseline > 0 ? times.operation / times.baseline : 0;
  state.counters["baselineMs"] = 1000 * times.baseline / rounds;
  if (!text) return;
  state.counters["ratioReadWrite"] = times.readWrite > 0 ? times.operation / times.readWrite : 0;
  state.counters["readWriteMs"] = 1000 * times.readWrite / rounds;
}

std::string ExportedText() {
  std::string text;
  QorString problem;
  QorAfrCustomizationPorter::ExportText(text, problem);
  return text;
}

void BM_ExportCustomization(benchmark::State& state) {
  QorBenchFrame bench;
  bench.Customise(SectionCount, 0);
  const std::string text = ExportedText();
  QorSettingTree tree;
  QorString problem;
  QorJsonTree::Parse(text, tree, problem);
  TimeAgainstBaseline(
      state, &text, [] { benchmark::DoNotOptimize(ExportedText()); },
      [&tree] { benchmark::DoNotOptimize(QorJsonTree::Encode(tree)); });
  state.counters["savedNodes"] = QorBenchFrame::CountNodes(bench.Frame()->GetPreferences());
  state.counters["fileBytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ExportCustomization)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImportCustomization(benchmark::State& state) {
  QorBenchFrame bench;
  bench.Customise(SectionCount, 0);
  const std::string text = ExportedText();
  TimeAgainstBaseline(
      state, &text,
      [&text] {
        QorAfrImportPreview preview;
        QorString problem;
        QorAfrCustomizationPorter::ImportText(text, "bench.json", QorAfrCustomizationPorter::Replace, true,
                                              preview, problem);
      },
      [&text] {
        QorSettingTree tree;
        QorString problem;
        benchmark::DoNotOptimize(QorJsonTree::Parse(text, tree, problem));
      });
  state.counters["savedNodes"] = QorBenchFrame::CountNodes(bench.Frame()->GetPreferences());
  state.counters["fileBytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ImportCustomization)->UseManualTime()->Unit(benchmark::kMillisecond);

// The import without applying and saving: reading, checking and rebuilding the saved tree, and the preview.
// What the import adds to it is the frame configuration's save, which BM_SaveFrameSettings/0 times alone.
void BM_PreviewCustomization(benchmark::State& state) {
  QorBenchFrame bench;
  bench.Customise(SectionCount, 0);
  const std::string text = ExportedText();
  TimeAgainstBaseline(
      state, nullptr,
      [&text] {
        QorAfrImportPreview preview;
        QorString problem;
        QorAfrCustomizationPorter::PreviewText(text, "bench.json", QorAfrCustomizationPorter::Replace,
                                               preview, problem);
        benchmark::DoNotOptimize(preview);
      },
      [&text] {
        QorSettingTree tree;
        QorString problem;
        benchmark::DoNotOptimize(QorJsonTree::Parse(text, tree, problem));
      });
  state.counters["fileBytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PreviewCustomization)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
