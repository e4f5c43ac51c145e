/*
 * Lays what earlier runs saved over the frame's standard tree. The stored version is checked
 * first; then the preference tree is read, handed to the frame and merged workshop by workshop
 * into the live tree, and the user command headers are restored after it. The workbench registry
 * restores its own settings last, whether or not the frame configuration could be used.
 */
#include "QorApplicationFrameSettings.h"

#include "QorApplicationFrame.h"
#include "QorCmdMerge.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorSettingRepository.h"
#include "QorWorkbench.h"

namespace {

// The preference tree stored by an earlier run, or null (a problem is reported).
QorCmdWorkshop* ReadPreferences(QorSettingRepository& repository) {
  // Nothing stored is a normal case and stays silent; a value that is present but cannot be read
  // is reported.
  if (!repository.IsPresent("FrameConfiguration")) return nullptr;
  QorBaseUnknown* object = nullptr;
  if (FAILED(repository.ReadSetting("FrameConfiguration", object))) {
    QorReportError(repository.GetPath() +
                   ": the saved frame configuration cannot be read; it is left as it is");
    return nullptr;
  }
  auto* preferences = dynamic_cast<QorCmdWorkshop*>(object);
  if (!preferences) {
    QorReportError(repository.GetPath() +
                   ": the saved frame configuration holds no workshop; it is left as it is");
    object->Release();
  }
  return preferences;
}

// A version that is missing or unreadable counts as not newer, and one equal to maximalVersion is
// still accepted. A higher one keeps both the preference tree and the user headers from being
// applied.
bool IsNewerThanThisFrame(QorSettingRepository& repository) {
  int version = 0;
  if (FAILED(repository.ReadSetting("Version", version)) || version <= maximalVersion) return false;
  QorReportError(repository.GetPath() + ": the saved frame configuration has version " +
                 QorString::FromInt(version) + ", newer than this frame's " +
                 QorString::FromInt(maximalVersion) + "; it is left as it is");
  return true;
}

}  // namespace

void QorApplySavedCustomization(l_QorApplicationFrame& frame) {
  QorFrmCfgSettings = QorSettingRepository::GetRepository(saveFileBaseName, 0, 1, nullptr);
  QorSettingRepository* repository = QorFrmCfgSettings;
  if (repository && !IsNewerThanThisFrame(*repository)) {
    if (QorCmdWorkshop* preferences = ReadPreferences(*repository)) {
      frame.SetPreferences(preferences);
      // A saved workshop the definition no longer has stays in the preference tree for later runs.
      for (QorCmdAccess* node = preferences; node; node = node->GetNext()) {
        auto* saved = dynamic_cast<QorCmdWorkshop*>(node);
        // Workshops are matched by name among the top-level nodes; a node of another kind, or one
        // without a live counterpart, is passed over.
        QorCmdWorkshop* live = saved ? frame.GetWorkshop(saved->GetName()) : nullptr;
        if (live) QorMergeWorkshop(*live, *saved, QorMergeKind::Live, false);
      }
    }
    QorHeaderAttributes* chain = nullptr;
    if (SUCCEEDED(QorRestoreUserHeaders(repository, chain)) && chain) frame.SetUserHeaders(chain);
  }
  QorWorkbench::RestoreFromSettings();
}
