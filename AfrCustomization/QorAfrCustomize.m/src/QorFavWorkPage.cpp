// The Start Menu page of the Customize dialog (docs/start-menu.md).
#include "QorFavWorkPage.h"

#include <memory>
#include <string>

#include "QorAcceleratorFrame.h"
#include "QorAfrApp.h"
#include "QorAfrCustomizeModule.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorDlgControls.h"
#include "QorDnDCustomize.h"
#include "QorTwoListFrame.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorFavWorkPage"

QOR_IMPLEMENT_CLASS(QorFavWorkPage, QorDlgTabPage, "AfrCustomization")

namespace {

// Over the right list a drag from elsewhere is offered a move; the line under the pointer is highlighted.
constexpr int DropEffectFlags = 2;
constexpr int TrackingOff = 0;
constexpr QorDlgStyle HelpFrameStyle = 0xC0001;

// The title a level-1 list shows for a workbench: its app's; empty when no app starts it.
QorUnicodeString AppTitleOf(const QorWorkbench& workbench) {
  const QorAfrApp* app = workbench.GetApp();
  return app ? app->GetTitle() : QorUnicodeString();
}

// Marks a title that is already shown with one more star before its closing parenthesis, the way the frame
// tells apart apps of the same title and type; false when the title has no parenthesis to mark.
bool AddStar(QorUnicodeString& title) {
  const std::u32string& chars = title.chars();
  const std::size_t closing = chars.rfind(U')');
  if (closing == std::u32string::npos) return false;
  std::u32string marked = chars;
  marked.insert(closing, 1, U'*');
  title = QorUnicodeString(std::move(marked));
  return true;
}

void BuildFavouriteApps(QorListOfQorUnicodeString& favourites) {
  QorAfrAbstractApps* list = l_QorAfrApp::GetFavoriteList();
  for (QorAfrAbstractApps* child = list ? list->GetFirstChild() : nullptr; child; child = child->GetNext()) {
    auto* app = dynamic_cast<l_QorAfrApp*>(child);
    if (!app) continue;
    QorUnicodeString title = app->GetTitle() + l_QorAfrApp::GetAppTitleSuffixFromType(app->GetType());
    while (favourites.Locate(title) && app->GetType() != 0 && AddStar(title)) {
    }
    favourites.Append(title);
  }
}

// An edit handed to the registry is a step of the open Customize dialog's undo history.
void RecordInCustomize() {
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->RecordEdit();
}

// An edit the page holds makes Undo usable: Undo hands it over first, then takes it back.
void ShowPendingInCustomize() {
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdateUndoButtons();
}

}  // namespace

QorFavWorkPage::QorFavWorkPage(QorDialog* parent, QorDlgStyle style)
    : QorDlgTabPage(parent, "ConfigPage", style), _frame(l_QorApplicationFrame::GetFrame()) {
  _currentWorkshop = _frame ? _frame->GetCurrentWorkshop() : nullptr;
  QorListOfQorUnicodeString available;
  QorListOfQorUnicodeString favourites;
  // The favourite apps are read by the first RefreshLists, once the dialog has built all its pages.
  if (ModelLevel() < 2) BuildLists(available, favourites);
  BuildWidgets(available, favourites);
}

QorFavWorkPage::~QorFavWorkPage() {
  // The user edited the workbenches or the apps; whichever side changed is the reference.
  l_QorAfrApp::SynchronizeFavoriteApps(1, 0);
}

QorString QorFavWorkPage::GetResourceFilename(int level) const {
  return level <= 0 ? QorString("QorFavWorkPage") : QorDlgTabPage::GetResourceFilename(level);
}

QorListOfQorUnicodeString& QorFavWorkPage::RecentlyUnlocked() {
  static QorListOfQorUnicodeString titles;
  return titles;
}

int& QorFavWorkPage::ModelLevelOverride() {
  static int level = -1;
  return level;
}

int QorFavWorkPage::ModelLevel() {
  if (ModelLevelOverride() >= 0) return ModelLevelOverride();
  return QorAfrNewMyAppListVersion2 ? 2 : QorAfrNewMyAppListVersion1 ? 1 : 0;
}

// --- The lists ---

void QorFavWorkPage::BuildLists(QorListOfQorUnicodeString& available,
                                QorListOfQorUnicodeString& favourites) const {
  const int level = ModelLevel();
  if (level >= 2) {
    BuildFavouriteApps(favourites);
    l_QorAfrApp::RetrieveAllAppsTitle(available);
    return;
  }
  auto shown = [level](const QorWorkbench& workbench) {
    return level == 1 ? AppTitleOf(workbench) : workbench.GetTitle();
  };
  for (QorWorkbench* workbench : QorWorkbench::GetFavWorkbenches(1)) {
    if (!workbench) continue;
    QorUnicodeString title = shown(*workbench);
    if (level == 0 || !title.IsEmpty()) favourites.Append(title);
  }
  for (QorWorkbench* workbench : QorWorkbench::GetWorkbenches()) {
    if (!workbench || workbench->IsTransient() || QorWorkbench::IsInAppsList(workbench->GetName()) != 1)
      continue;
    QorUnicodeString title = shown(*workbench);
    if (level == 0 || !title.IsEmpty()) available.Append(title);
  }
  // The two-list frame removes the repeats; a workbench unlocked in this run stays offered even when it is
  // not among the loaded ones.
  available.Append(QorWorkbench::GetCurrentListOfForbiddenWkbs());
  available.Append(RecentlyUnlocked());
}

void QorFavWorkPage::RefreshLists() {
  if (!_twoList) return;
  QorListOfQorUnicodeString available;
  QorListOfQorUnicodeString favourites;
  BuildLists(available, favourites);
  _twoList->SetLeftList(available);
  _twoList->SetRightList(favourites);
}

// --- Widgets ---

void QorFavWorkPage::BuildWidgets(const QorListOfQorUnicodeString& available,
                                  const QorListOfQorUnicodeString& favourites) {
  SetGridRowResizable(0);
  SetGridColumnResizable(0);
  _twoList = new QorTwoListFrame(this, "TwoList", available, favourites, DropEffectFlags, TrackingOff);
  _twoList->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  AddAnalyseNotificationCB(_twoList, _twoList->GetRightListModifyNotification(),
                           &QorFavWorkPage::FavoritesModifyCB, nullptr);
  AddAnalyseNotificationCB(_twoList, _twoList->GetRightListSelectNotification(),
                           &QorFavWorkPage::FavoriteSelectCB, nullptr);
  AddAnalyseNotificationCB(_twoList, _twoList->GetLeftListLockNotification(), &QorFavWorkPage::LocksModifyCB,
                           nullptr);
  (new QorDlgSeparator(this, "favSep", 0))
      ->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyLeft | QorDlgJustifyRight);
  _accelFrame = new QorAcceleratorFrame(this, nullptr);
  _accelFrame->SetGridConstraints(2, 0, 1, 1, QorDlgJustifyFill);
  AddAnalyseNotificationCB(_accelFrame, _accelFrame->GetAccelModifNotification(),
                           &QorFavWorkPage::AcceleratorModifyCB, nullptr);
  _accelFrame->SetSensitivity(QorDlgDisable);
  BuildHelp();
}

void QorFavWorkPage::BuildHelp() {
  (new QorDlgSeparator(this, "sepHelp", 0))->SetGridConstraints(3, 0, 1, 1, QorDlgJustifyFill);
  auto* frameHelp = new QorDlgFrame(this, "frameHelp", HelpFrameStyle);
  frameHelp->SetGridConstraints(4, 0, 1, 1, QorDlgJustifyFill);
  frameHelp->SetGridColumnResizable(1);
  auto* icon = new QorDlgLabel(frameHelp, "icoHelp", 0);
  icon->SetIconName("I_HelpOnPanel");
  icon->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  int row = 0;
  for (const char* name : {"LabelHelp1", "LabelHelp2"})
    (new QorDlgLabel(frameHelp, name, 0))
        ->SetGridConstraints(row++, 1, 1, 1, QorDlgJustifyLeft | QorDlgJustifyBottom);
}

// --- Callbacks ---

void QorFavWorkPage::FavoritesModifyCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (!_twoList) return;
  const QorListOfQorUnicodeString titles = _twoList->GetRightList();
  if (ModelLevel() >= 2) QorAfrListAppsController::UpdateFavoriteList(titles);
  QorListOfQorWorkbench favourites;
  for (const QorUnicodeString& title : titles)
    if (QorWorkbench* workbench = QorWorkbench::GetWorkbenchFromTitle(title)) favourites.Append(workbench);
  QorWorkbench::SetFavWorkbenches(favourites);
  RecordInCustomize();
}

QorWorkbench* QorFavWorkPage::SelectedFavouriteWorkbench(bool& appFound) const {
  appFound = false;
  int count = 0;
  std::unique_ptr<QorUnicodeString[]> selected = _twoList->GetSelectedRightItems(&count);
  if (count != 1 || !selected) return nullptr;
  // Without apps in the lists a favourite shows its workbench's own title, which may differ from the title
  // of the app that starts it.
  if (ModelLevel() == 0)
    if (QorWorkbench* workbench = QorWorkbench::GetWorkbenchFromTitle(selected[0])) {
      appFound = true;
      return workbench;
    }
  l_QorAfrApp* app = l_QorAfrApp::GetAppFromTitle(selected[0]);
  if (!app) return nullptr;
  appFound = true;
  // The accelerator belongs to the workbench the app starts, not to the app.
  return QorWorkbench::GetWorkbench(app->GetWorkbenchToStart());
}

void QorFavWorkPage::FavoriteSelectCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (!_accelFrame || !_twoList) return;
  // The accelerator typed for the favourite selected before is that favourite's, whatever comes next.
  ApplyAccelerator();
  EditAcceleratorOf(nullptr);
  _accelFrame->SetAcceleratorText(QorUnicodeString());
  int count = 0;
  _twoList->GetSelectedRightItems(&count);
  if (count != 1) {
    _accelFrame->SetSensitivity(QorDlgDisable);
    return;
  }
  bool appFound = false;
  QorWorkbench* workbench = SelectedFavouriteWorkbench(appFound);
  if (!appFound) return;
  _accelFrame->SetSensitivity(workbench ? QorDlgEnable : QorDlgDisable);
  if (!workbench) return;
  EditAcceleratorOf(workbench);
  _accelFrame->SetAcceleratorText(QorUnicodeString(workbench->GetAccelerator()));
}

void QorFavWorkPage::EditAcceleratorOf(const QorWorkbench* workbench) {
  _editedWorkbench = workbench ? workbench->GetName() : QorString();
  _acceleratorAccepted = false;
  _accelFrame->SetEditedWorkbench(_editedWorkbench);
}

// Typed key by key, an accelerator passes through accepted prefixes ("C", "Ctrl+S" on the way to
// "Ctrl+Shift+F5"): it is handed to the workbench once the user is done with it (ApplyAccelerator).
void QorFavWorkPage::AcceleratorModifyCB(QorCommand*, QorNotification*, QorCallbackData) {
  _acceleratorAccepted = !_editedWorkbench.IsEmpty();
  ShowPendingInCustomize();
}

void QorFavWorkPage::LocksModifyCB(QorCommand*, QorNotification*, QorCallbackData) {
  ShowPendingInCustomize();
}

bool QorFavWorkPage::HasPendingEdits() const {
  if (_accelFrame && _acceleratorAccepted && _accelFrame->IsTextAccepted())
    if (const QorWorkbench* workbench = QorWorkbench::GetWorkbench(_editedWorkbench)) {
      QorUnicodeString text;
      _accelFrame->GetAcceleratorText(text);
      if (text.ConvertToChar() != workbench->GetAccelerator()) return true;
    }
  QorListOfQorUnicodeString locked;
  if (!_twoList || FAILED(_twoList->GetForbiddenItems(locked))) return false;
  const QorListOfQorUnicodeString& current = QorWorkbench::GetCurrentListOfForbiddenWkbs();
  if (locked.Size() != current.Size()) return true;
  for (const QorUnicodeString& title : locked)
    if (!current.Locate(title)) return true;
  return false;
}

// What the editor shows is stored only when the editor accepted it: never a text still being typed or
// refused.
void QorFavWorkPage::ApplyAccelerator() {
  if (!_accelFrame || !_acceleratorAccepted || !_accelFrame->IsTextAccepted()) return;
  _acceleratorAccepted = false;
  QorWorkbench* workbench = QorWorkbench::GetWorkbench(_editedWorkbench);
  if (!workbench) return;
  QorUnicodeString text;
  _accelFrame->GetAcceleratorText(text);
  if (text.ConvertToChar() == workbench->GetAccelerator()) return;
  workbench->SetAccelerator(text.ConvertToChar(), 1);
  RecordInCustomize();
}

void QorFavWorkPage::ShowPutBack() {
  RefreshLists();
  if (!_accelFrame || _editedWorkbench.IsEmpty()) return;
  const QorWorkbench* workbench = QorWorkbench::GetWorkbench(_editedWorkbench);
  _accelFrame->SetAcceleratorText(QorUnicodeString(workbench ? workbench->GetAccelerator() : QorString()));
  _acceleratorAccepted = false;
}

// --- Locks ---

void QorFavWorkPage::ApplyForbiddenWorkbenches() {
  if (!_twoList) {
    QorSysCheckFailure("ExpressionCheck:_twoList", QOR_SOURCE_PATH, __LINE__);
    return;
  }
  QorListOfQorUnicodeString unlocked = QorWorkbench::GetCurrentListOfForbiddenWkbs();
  QorListOfQorUnicodeString locked;
  if (SUCCEEDED(_twoList->GetForbiddenItems(locked))) QorWorkbench::SetCurrentListOfForbiddenWkbs(locked);
  for (const QorUnicodeString& title : QorWorkbench::GetCurrentListOfForbiddenWkbs())
    while (unlocked.RemoveValue(title)) {
    }
  if (!unlocked.IsEmpty()) RecentlyUnlocked() = unlocked;
  RecordInCustomize();
}
