#include "QorApplicationFrameSettings.h"

#include <utility>

#include "QorApplicationFrame.h"
#include "QorCmdMerge.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorPreferenceMerge.h"
#include "QorSavedUpgrade.h"
#include "QorSettingRepository.h"
#include "QorSettingRepositoryState.h"
#include "QorTreeSerialization.h"
#include "QorWorkbench.h"

namespace {

using Values = std::map<QorString, QorSettingValues>;

const QorSettingValues* FindValue(const Values& values, const char* key) {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

QorString CheckVersion(const Values& values) {
  const QorSettingValues* version = FindValue(values, "Version");
  long long number = 0;
  if (!version) return {};
  if (version->type != QorSettingValues::Int || version->values.empty() || !version->values[0].Get(number))
    return "its \"Version\" is not a number";
  if (number <= maximalVersion) return {};
  return "its frame configuration has version " + QorString::FromInt(static_cast<int>(number)) +
         ", newer than the version " + QorString::FromInt(maximalVersion) +
         " this release can use (a newer release saved it)";
}

// The preference tree the content check last built, and the saved value it built it from: start-up applies
// it instead of building it a second time, when the repository it loads holds that very value.
class CheckedPreferences {
 public:
  CheckedPreferences() = default;
  CheckedPreferences(const QorSettingTree* source, QorCmdWorkshop* tree) : _source(source), _tree(tree) {}
  CheckedPreferences(const CheckedPreferences&) = delete;
  CheckedPreferences& operator=(CheckedPreferences&& other) noexcept {
    if (this != &other) {
      QorReleaseCmdChain(std::exchange(_tree, std::exchange(other._tree, nullptr)));
      _source = std::exchange(other._source, nullptr);
    }
    return *this;
  }
  ~CheckedPreferences() { QorReleaseCmdChain(_tree); }

  // The tree built from source (the caller owns it), or null; the check forgets it either way.
  QorCmdWorkshop* Take(const QorSettingTree* source) {
    QorCmdWorkshop* tree = source && source == _source ? std::exchange(_tree, nullptr) : nullptr;
    *this = CheckedPreferences();
    return tree;
  }

 private:
  const QorSettingTree* _source = nullptr;
  QorCmdWorkshop* _tree = nullptr;
};

CheckedPreferences& CheckedTree() {
  static CheckedPreferences checked;
  return checked;
}

// True while start-up loads the repository: only then does the check keep what it built.
bool& KeepChecked() {
  static bool keep = false;
  return keep;
}

QorString CheckPreferenceTree(const Values& values) {
  CheckedTree() = CheckedPreferences();
  const QorSettingValues* saved = FindValue(values, "FrameConfiguration");
  if (!saved) return {};
  if (saved->type != QorSettingValues::Object || saved->values.size() != 1)
    return "its \"FrameConfiguration\" holds no saved customisation";
  if (saved->classes[0] != "QorCmdWorkshop")
    return "its \"FrameConfiguration\" holds an object of class \"" + saved->classes[0] +
           "\", which this release does not know";
  QorTreeReadOptions options;
  options.fromSettings = true;
  QorString error;
  QorCmdAccess* tree = QorReadCmdTree(saved->values[0], "FrameConfiguration", options, error);
  if (!tree) return "its saved customisation cannot be used by this release: " + error;
  auto* workshop = dynamic_cast<QorCmdWorkshop*>(tree);
  if (!workshop) {
    QorReleaseCmdChain(tree);
    return "its \"FrameConfiguration\" holds no workshop";
  }
  if (KeepChecked())
    CheckedTree() = {&saved->values[0], workshop};
  else
    QorReleaseCmdChain(workshop);
  return {};
}

QorString CheckUserHeaders(const Values& values) {
  const QorSettingValues* saved = FindValue(values, "FrameCommands");
  if (!saved || saved->type != QorSettingValues::Object) return {};
  QorRegisterHeaderAttributesSerializer();
  for (const QorString& className : saved->classes)
    if (!QorSettingObjectEntry::FindReader(className))
      return "its \"FrameCommands\" holds an object of class \"" + className +
             "\", which this release does not know";
  return {};
}

// A frame configuration this release cannot apply (saved by a newer one) is set aside whole, as a damaged
// file is: keeping it in place would have the next save overwrite what the user made there.
QorString CheckFrameConfiguration(const QorString& name, const Values& values) {
  if (name != saveFileBaseName) return {};
  for (QorString problem : {CheckVersion(values), CheckPreferenceTree(values), CheckUserHeaders(values)})
    if (!problem.IsEmpty()) return problem;
  return {};
}

using Value = std::optional<QorSettingValues>;

bool IsPreferenceTree(const Value& value) {
  return !value || (value->type == QorSettingValues::Object && value->values.size() == 1 &&
                    value->classes[0] == "QorCmdWorkshop");
}

QorPreferenceValue TreeOf(const Value& value) {
  return value ? QorPreferenceValue(value->values[0]) : std::nullopt;
}

// Two sessions on one settings folder: the preference tree holds only the user's changes, so what this
// session changed merges node by node into what another one saved meanwhile; where both changed the same
// node, the later save (this one) wins, and the user is told.
Value MergeFrameConfiguration(const QorString& name, const QorString& key, const Value& base,
                              const Value& theirs, const Value& mine) {
  if (name != saveFileBaseName || key != "FrameConfiguration") return mine;
  if (!IsPreferenceTree(base) || !IsPreferenceTree(theirs) || !IsPreferenceTree(mine)) return mine;
  std::vector<QorString> conflicts;
  QorPreferenceValue merged = QorMergePreferences(TreeOf(base), TreeOf(theirs), TreeOf(mine), conflicts);
  if (!conflicts.empty()) {
    QorString paths;
    for (const QorString& path : conflicts) paths += (paths.IsEmpty() ? "" : ", ") + path;
    QorReportError("Another session saved changes of the same toolbars and menus in the settings \"" + name +
                   "\" meanwhile (" + paths +
                   "); the changes of this session, saved later, were kept there.");
  }
  if (!merged) return std::nullopt;
  return QorSettingValues{
      QorSettingValues::Object, mine ? mine->array : false, {*merged}, {"QorCmdWorkshop"}, {}};
}

[[maybe_unused]] const bool contentCheckInstalled =
    (QorSetSettingContentCheck(&CheckFrameConfiguration), true);
[[maybe_unused]] const bool mergeInstalled = (QorSetSettingMerge(&MergeFrameConfiguration), true);

// The preference tree stored by an earlier run, or null (a problem is reported).
QorCmdWorkshop* ReadPreferences(QorSettingRepository& repository) {
  if (!repository.IsPresent("FrameConfiguration")) return nullptr;
  const QorSettingValues* saved = QorFindSettingValues(repository, "FrameConfiguration");
  if (QorCmdWorkshop* checked = CheckedTree().Take(saved && saved->type == QorSettingValues::Object &&
                                                           saved->values.size() == 1
                                                       ? &saved->values[0]
                                                       : nullptr))
    return checked;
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

bool IsNewerThanThisFrame(QorSettingRepository& repository) {
  int version = 0;
  if (FAILED(repository.ReadSetting("Version", version)) || version <= maximalVersion) return false;
  QorReportError(repository.GetPath() + ": the saved frame configuration has version " +
                 QorString::FromInt(version) + ", newer than this frame's " +
                 QorString::FromInt(maximalVersion) + "; it is left as it is");
  return true;
}

// The saved workshop follows what the definition renamed; what it holds that this definition cannot show
// is reported and stays in the preference tree, only the rest reaches the live tree.
void ApplySavedWorkshop(QorCmdWorkshop& live, QorCmdWorkshop& saved, const QorString& repositoryPath) {
  QorUpgradeSavedWorkshop(saved, live);
  QorSmartPtr<QorCmdWorkshop> applicable = QorAdopt(QorApplicableCopy(saved, live, repositoryPath));
  QorMergeWorkshop(live, *applicable, QorMergeKind::Live, false);
}

}  // namespace

void QorApplySavedCustomization(l_QorApplicationFrame& frame) {
  // Only a tree the check builds while this loads the repository may be applied.
  CheckedTree() = CheckedPreferences();
  KeepChecked() = true;
  QorFrmCfgSettings = QorSettingRepository::GetRepository(saveFileBaseName, 0, 1, nullptr);
  KeepChecked() = false;
  QorSettingRepository* repository = QorFrmCfgSettings;
  if (repository && !IsNewerThanThisFrame(*repository)) {
    // The user's commands first: the saved toolbars may hold them.
    QorHeaderAttributes* chain = nullptr;
    if (SUCCEEDED(QorRestoreUserHeaders(repository, chain)) && chain) frame.SetUserHeaders(chain);
    if (QorCmdWorkshop* preferences = ReadPreferences(*repository)) {
      frame.SetPreferences(preferences);
      QorMoveSavedSections(*preferences, frame.GetNext());
      // A saved workshop the definition no longer has stays in the preference tree for later runs.
      for (QorCmdAccess* node = preferences; node; node = node->GetNext()) {
        auto* saved = dynamic_cast<QorCmdWorkshop*>(node);
        QorCmdWorkshop* live = saved ? frame.GetWorkshop(saved->GetName()) : nullptr;
        if (live)
          ApplySavedWorkshop(*live, *saved, repository->GetPath());
        else if (saved)
          QorReportError(repository->GetPath() + ": the workshop \"" + saved->GetName() +
                         "\" is no longer in the definition; what you saved there is kept for a later run "
                         "but cannot be used now");
      }
    }
  }
  CheckedTree() = CheckedPreferences();
  QorWorkbench::RestoreFromSettings();
}
