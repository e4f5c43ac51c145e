#pragma once

// The host's large definition (qorframe --generate-definition) loaded into a frame with a settings folder of
// its own, and the Customize dialog open on one of its pages: what the Customize dialog's benchmarks run on.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "QorApplicationFrame.h"
#include "QorDlgEventLoop.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorLargeDefinition.h"
#include "QorSettingRepository.h"

class QorLargeCustomizeFrame {
 public:
  // The pages the dialog opens on.
  static constexpr int ToolbarsPage = 1;
  static constexpr int CommandsPage = 3;

  // name starts the folder's name, which the process id ends. Without a dialog when the definition could not
  // be written or loaded.
  QorLargeCustomizeFrame(const std::string& name, const QorLargeDefinitionSizes& sizes, int page) {
    _folder = std::filesystem::temp_directory_path() / (name + "." + std::to_string(getpid()));
    std::filesystem::create_directories(_folder / "settings");
    QorFrameEnvironment::SetSettingsDirectory(QorString((_folder / "settings").string()));
    const std::string definition = (_folder / "large.json").string();
    if (!QorWriteLargeDefinition(definition, sizes).empty() ||
        FAILED(l_QorApplicationFrame::CreateFromDefinitionFile(QorString(definition))))
      return;
    l_QorApplicationFrame::GetFrame()->OpenApplicationWindow();
    _dialog = new QorDnDCustomize(&page);
  }
  ~QorLargeCustomizeFrame() {
    if (_dialog) _dialog->Cancel(nullptr, nullptr);
    QorDlgEventLoop::ProcessPending();
    l_QorApplicationFrame::DestroyFrame();
    QorSettingRepository::ResetAll();
    std::filesystem::remove_all(_folder);
  }
  QorLargeCustomizeFrame(const QorLargeCustomizeFrame&) = delete;
  QorLargeCustomizeFrame& operator=(const QorLargeCustomizeFrame&) = delete;

  QorDnDCustomize* Dialog() const { return _dialog; }
  // False, the benchmark skipped, when there is no dialog.
  bool Ready(benchmark::State& state) const {
    if (!_dialog) state.SkipWithError("the large definition did not load");
    return _dialog != nullptr;
  }

 private:
  std::filesystem::path _folder;
  QorDnDCustomize* _dialog = nullptr;
};
