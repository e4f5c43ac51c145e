// The work a user waits for on the large definition (apps/qorframe's generated one: 20,000 headers, 1,000
// sections, 100 workbenches), each timed against the plain work it cannot beat, measured in the same
// iterations: the counter "ratio" is the work's time over the baseline's, so that a regression shows as a
// ratio rather than as a time on a noisy machine. Targets and figures: docs/performance.md.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "QorAcceleratorFrame.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorFrameEnvironment.h"
#include "QorFrmDialog.h"
#include "QorIconBrowse.h"
#include "QorLargeDefinition.h"
#include "QorSettingRepository.h"
#include "QorSystem.h"
#include "QorTestPng.h"
#include "QorUserSimulation.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

// Times the baseline then the work in every iteration; the work's time is the benchmark's.
void MeasureRatio(benchmark::State& state, const std::function<void()>& work,
                  const std::function<void()>& baseline) {
  double workTime = 0, baselineTime = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    baseline();
    const Clock::time_point middle = Clock::now();
    work();
    const Clock::time_point end = Clock::now();
    baselineTime += Seconds(start, middle);
    workTime += Seconds(middle, end);
    state.SetIterationTime(Seconds(middle, end));
  }
  if (baselineTime <= 0) return;
  state.counters["ratio"] = workTime / baselineTime;
  state.counters["baseline_us"] = baselineTime * 1e6 / static_cast<double>(state.iterations());
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A folder of the benchmark's own: the settings, the large definition and the icons.
class QorBenchFolder {
 public:
  QorBenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-targets-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
    std::filesystem::create_directories(Settings());
    QorFrameEnvironment::SetSettingsDirectory(QorString(Settings()));
    QorSettingRepository::ResetAll();
  }
  ~QorBenchFolder() {
    l_QorApplicationFrame::DestroyFrame();
    QorSettingRepository::ResetAll();
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  QorBenchFolder(const QorBenchFolder&) = delete;
  QorBenchFolder& operator=(const QorBenchFolder&) = delete;

  std::string Settings() const { return _path + "/settings"; }
  // Written by a child process: the generator's own memory must not count in the memory measured here.
  std::string Definition() {
    std::string path = _path + "/large.json";
    if (std::filesystem::exists(path)) return path;
    const pid_t child = fork();
    if (child == 0) _exit(QorWriteLargeDefinition(path).empty() ? 0 : 1);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      _problem = path + ": the large definition cannot be written";
    return path;
  }
  std::string Path() const { return _path; }
  const std::string& Problem() const { return _problem; }

 private:
  std::string _path;
  std::string _problem;
};

bool BuildLarge(benchmark::State& state, QorBenchFolder& folder) {
  std::string path = folder.Definition();
  if (!folder.Problem().empty()) {
    state.SkipWithError(folder.Problem().c_str());
    return false;
  }
  QorString error;
  if (SUCCEEDED(l_QorApplicationFrame::CreateFromDefinitionFile(QorString(path), &error))) return true;
  state.SkipWithError(error.c_str());
  return false;
}

long ResidentBytes() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

// Runs first, in a process that has built no frame yet: the resident memory the large frame adds to an
// empty one, per header. "heapPerHeader" is the same for the bytes the allocator hands out.
void BM_MemoryPerHeader(benchmark::State& state) {
  QorBenchFolder folder;
  folder.Definition();
  long residentGrowth = 0, heapGrowth = 0;
  for (auto _ : state) {
    QorString error;
    if (FAILED(l_QorApplicationFrame::CreateFromDefinitionText(QorString("{}"), &error))) {
      state.SkipWithError(error.c_str());
      return;
    }
    const long emptyResident = ResidentBytes();
    const auto emptyHeap = static_cast<long>(mallinfo2().uordblks);
    l_QorApplicationFrame::DestroyFrame();
    if (!BuildLarge(state, folder)) return;
    residentGrowth = ResidentBytes() - emptyResident;
    heapGrowth = static_cast<long>(mallinfo2().uordblks) - emptyHeap;
    l_QorApplicationFrame::DestroyFrame();
  }
  const double headers = QorLargeDefinitionSizes().headers;
  state.counters["residentPerHeader"] = static_cast<double>(residentGrowth) / headers;
  state.counters["heapPerHeader"] = static_cast<double>(heapGrowth) / headers;
}

// One keystroke that completes an accelerator no command has: the editor checks it against every header.
void BM_AcceleratorKeystroke(benchmark::State& state) {
  QorBenchFolder folder;
  if (!BuildLarge(state, folder)) return;
  auto* host = new QorFrmDialog(nullptr, "Host", 0xE00);
  auto* editor = new QorAcceleratorFrame(host, QorCommandHeader::GetHeaderFromList(1));
  host->SetVisibility(QorDlgShow);
  auto* text = dynamic_cast<QorDlgEditor*>(QorDlgUser::Find("Host/AcceleratorText"));
  std::vector<std::string> accelerators;
  for (int i = 1; i <= QorCommandHeader::GetHeaderCount(1); ++i)
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(i))
      accelerators.push_back(header->GetAccelerator().ConvertToUTF8().str());
  const std::string typed = "ctrl+shift+f1";
  bool second = false;
  MeasureRatio(
      state,
      [&] {
        // Alternate keys: the editor skips a text it accepted last.
        text->SetText(QorUnicodeString("Ctrl+Shift+F"));
        QorDlgUser::TypeText(text, QorUnicodeString(second ? "2" : "1"));
        second = !second;
      },
      [&] {
        int same = 0;
        for (const std::string& accelerator : accelerators) same += accelerator == typed;
        benchmark::DoNotOptimize(same);
      });
  state.counters["headers"] = static_cast<double>(accelerators.size());
  benchmark::DoNotOptimize(editor);
  host->RequestDelayedDestruction();
  QorDlgEventLoop::ProcessPending();
}

// The icon browser's first page over a folder of 10,000 icons of the right size.
void BM_IconBrowserFirstPage(benchmark::State& state) {
  QorBenchFolder folder;
  QorString error;
  if (FAILED(l_QorApplicationFrame::CreateFromDefinitionText(QorString("{}"), &error))) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::string icons = folder.Path() + "/icons/large";
  std::filesystem::create_directories(icons);
  const std::string png = QorPngHeader(32, 32);
  for (int i = 0; i < 10000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/I_Icon%05d.png", i);
    std::ofstream(icons + name, std::ios::binary) << png;
  }
  setenv("QorGraphicPath", (folder.Path() + "/icons").c_str(), 1);
  MeasureRatio(
      state,
      [] {
        auto* browser = new QorIconBrowse(QorUnicodeString("large"));
        browser->Cancel(nullptr, nullptr);
        QorDlgEventLoop::ProcessPending();
      },
      [&icons] {
        int entries = 0;
        QorDirectory* listing = QorOpenDirectory(icons.c_str());
        for (QorDirEntry entry; QorReadDirectory(listing, entry);) ++entries;
        QorCloseDirectory(listing);
        benchmark::DoNotOptimize(entries);
      });
  unsetenv("QorGraphicPath");
}

int CountNodes(const QorCmdAccess* node) {
  int count = 0;
  for (; node; node = node->GetNext()) {
    count += 1 + CountNodes(node->GetChild());
    if (auto* workshop = dynamic_cast<const QorCmdWorkshop*>(node))
      count += CountNodes(workshop->GetWorkbench());
  }
  return count;
}

// A saved customisation of about 10,000 nodes: copies of the sections of the workbenches, workshop after
// workshop, the way the customisation services save them.
int Customise() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* lastWorkshop = nullptr;
  int nodes = 0;
  for (QorCmdAccess* workshop = frame->GetNext(); workshop && nodes < 10000; workshop = workshop->GetNext()) {
    auto* skeleton = new QorCmdWorkshop(*static_cast<QorCmdWorkshop*>(workshop));
    QorCmdWorkbench* last = nullptr;
    for (QorCmdAccess* bench = static_cast<QorCmdWorkshop*>(workshop)->GetWorkbench(); bench && nodes < 10000;
         bench = bench->GetNext()) {
      auto* copy = new QorCmdWorkbench(*static_cast<QorCmdWorkbench*>(bench));
      QorCmdAccess* sections = bench->GetChild() ? bench->GetChild()->Clone(0, nullptr) : nullptr;
      for (QorCmdAccess* node = sections; node; node = node->GetNext()) node->SetPersistence(0);
      copy->SetChild(sections);
      if (last)
        last->SetNext(copy);
      else
        skeleton->SetWorkbench(copy);
      last = copy;
      nodes += CountNodes(copy);
    }
    if (lastWorkshop)
      lastWorkshop->SetNext(skeleton);
    else
      frame->SetPreferences(skeleton);
    lastWorkshop = skeleton;
    ++nodes;
  }
  return nodes;
}

std::string SettingsFile() {
  return QorFrmCfgSettings ? QorFrmCfgSettings->GetPath().str() : std::string();
}

// The large frame built in folder, customised and its settings saved: the nodes saved, or -1 once the
// benchmark is skipped.
int BuildCustomisedAndSaved(benchmark::State& state, QorBenchFolder& folder) {
  if (!BuildLarge(state, folder)) return -1;
  const int nodes = Customise();
  if (QorAfrCustomizePrivateServices::SaveFrameSettings() != 0) {
    state.SkipWithError("the frame settings cannot be saved");
    return -1;
  }
  return nodes;
}

// Each save follows the user's renaming of one saved toolbar, so that every save writes the file: a save
// with nothing changed writes nothing.
void BM_SaveFrameSettings(benchmark::State& state) {
  QorBenchFolder folder;
  const int nodes = BuildCustomisedAndSaved(state, folder);
  if (nodes < 0) return;
  const std::string bytes = ReadFile(SettingsFile());
  const std::string copy = folder.Path() + "/plain.json";
  QorCmdAccess* toolbar = nullptr;
  for (QorCmdAccess* node = l_QorApplicationFrame::GetFrame()->GetPreferences(); node && !toolbar;
       node = node->GetNext())
    if (QorCmdWorkbench* bench = static_cast<QorCmdWorkshop*>(node)->GetWorkbench())
      toolbar = bench->GetChild();
  if (!toolbar) {
    state.SkipWithError("the saved customisation has no toolbar");
    return;
  }
  int renames = 0;
  MeasureRatio(
      state,
      [&] {
        toolbar->SetTitle(QorUnicodeString(++renames % 2 ? "Renamed" : "Named"));
        QorAfrCustomizePrivateServices::SaveFrameSettings();
      },
      [&] {
        int file = open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::abort();
        fsync(file);
        close(file);
      });
  state.counters["savedNodes"] = nodes;
  state.counters["fileBytes"] = static_cast<double>(bytes.size());
}

// Start-up over the saved customisation, against parsing the definition and the settings files it reads.
void BM_StartUpWithCustomisation(benchmark::State& state) {
  QorBenchFolder folder;
  const int nodes = BuildCustomisedAndSaved(state, folder);
  if (nodes < 0) return;
  l_QorApplicationFrame::DestroyFrame();
  QorSettingRepository::ResetAll();
  std::vector<std::string> files{folder.Definition()};
  for (const auto& entry : std::filesystem::directory_iterator(folder.Settings()))
    if (entry.path().extension() == ".json") files.push_back(entry.path().string());
  bool built = true;
  int restored = 0;
  MeasureRatio(
      state,
      [&] {
        built = built && BuildLarge(state, folder);
        if (built) restored = CountNodes(l_QorApplicationFrame::GetFrame()->GetPreferences());
        l_QorApplicationFrame::DestroyFrame();
        QorSettingRepository::ResetAll();
      },
      [&] {
        for (const std::string& file : files)
          benchmark::DoNotOptimize(nlohmann::json::parse(ReadFile(file)).size());
      });
  state.counters["savedNodes"] = nodes;
  state.counters["restoredNodes"] = restored;
}

}  // namespace

BENCHMARK(BM_MemoryPerHeader)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AcceleratorKeystroke)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconBrowserFirstPage)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFrameSettings)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUpWithCustomisation)->UseManualTime()->Unit(benchmark::kMillisecond);
