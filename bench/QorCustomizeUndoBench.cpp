// The Customize dialog's undo history on the large definition (qorframe --generate-definition): what it adds
// to every refresh of the pages, and what an Undo and a Redo of a toolbar edit cost. The run ends with the
// ratios: the refresh with the history against the same refresh without its record, and an Undo with its
// Redo against one refresh. Figures: docs/customize-dialog.md.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "QorAfrCustomizeServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorLargeCustomizeFrame.h"
#include "QorUserSimulation.h"

namespace {

// The large definition and the Customize dialog open on its Toolbars page.
class QorLargeFrame : public QorLargeCustomizeFrame {
 public:
  QorLargeFrame() : QorLargeCustomizeFrame("QorCustomizeUndoBench", {}, ToolbarsPage) {}

  // A command added to the first frame-level section, as the command picker adds it: one step.
  bool Edit() const {
    auto* section = dynamic_cast<QorCmdContainer*>(l_QorApplicationFrame::GetFrame()->GetChild());
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(1);
    if (!section || !header ||
        QorAfrCustomizeServices::AddCommand(section, header->GetID(), nullptr, nullptr, 1.0f, QorString()) !=
            0)
      return false;
    Dialog()->UpdatePages();
    return true;
  }
};

// The time of each benchmark of the run, in milliseconds.
std::map<std::string, double> milliseconds;

// The refresh every edit ends with, its record of the present state included (nothing changed: the record
// only compares).
void BM_UpdatePages(benchmark::State& state) {
  QorLargeFrame frame;
  if (!frame.Ready(state)) return;
  for (auto _ : state) frame.Dialog()->UpdatePages();
}
BENCHMARK(BM_UpdatePages)->Unit(benchmark::kMillisecond);

// The record alone: the snapshot of the present state and its comparison with the current step.
void BM_RecordUnchanged(benchmark::State& state) {
  QorLargeFrame frame;
  if (!frame.Ready(state)) return;
  for (auto _ : state) frame.Dialog()->RecordEdit();
}
BENCHMARK(BM_RecordUnchanged)->Unit(benchmark::kMillisecond);

// Undo then Redo of a command added to a toolbar, through the buttons: two states put back, the toolbars
// drawn again and the pages refreshed twice.
void BM_UndoRedo(benchmark::State& state) {
  QorLargeFrame frame;
  if (!frame.Ready(state)) return;
  if (!frame.Edit()) {
    state.SkipWithError("the edit failed");
    return;
  }
  QorDialog* undo = QorDlgUser::Find("DragDropCustomize/pbUndo");
  QorDialog* redo = QorDlgUser::Find("DragDropCustomize/pbRedo");
  for (auto _ : state) {
    if (!QorDlgUser::Click(undo) || !QorDlgUser::Click(redo)) {
      state.SkipWithError("Undo or Redo refused");
      return;
    }
  }
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

}  // namespace

// The ratios of the run: the share of the record in a refresh, and an Undo with its Redo against a refresh.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  struct Reporter : benchmark::ConsoleReporter {
    void ReportRuns(const std::vector<Run>& runs) override {
      for (const Run& run : runs)
        if (run.run_type == Run::RT_Iteration && !run.error_occurred)
          milliseconds[run.run_name.str()] = run.GetAdjustedRealTime();
      ConsoleReporter::ReportRuns(runs);
    }
  } reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double refresh = milliseconds["BM_UpdatePages"];
  const double record = milliseconds["BM_RecordUnchanged"];
  if (refresh > 0) {
    std::printf("record / refresh: %.2f (the refresh without its record: %.1f ms)\n", record / refresh,
                refresh - record);
    std::printf("undo and redo / refresh: %.2f\n", milliseconds["BM_UndoRedo"] / refresh);
  }
  benchmark::Shutdown();
  return 0;
}
