// The User Workbenches page of the Customize dialog (docs/user-workbenches.md).
#include "QorUserWorkPage.h"

#include <algorithm>
#include <memory>
#include <string>

#include "QorApplicationFrame.h"
#include "QorDeleteWorkbench.h"
#include "QorDlgControls.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorFrmContext.h"
#include "QorMsgCatalog.h"
#include "QorNewWorkbench.h"
#include "QorRenameWorkbench.h"
#include "QorUserWorkbenchUtils.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorUserWorkPage"

QOR_IMPLEMENT_CLASS(QorUserWorkPage, QorDlgTabPage, "AfrCustomization")

namespace {

constexpr QorDlgStyle FrameStyle = 0xC0001;

// A missing widget is reported, and the operation that needs it does nothing.
bool Missing(const void* widget, const char* expression) {
  // A non-null widget passes silently. For a null one the expression text and the source path are
  // reported, and the true result makes the caller return early.
  if (widget) return false;
  QorSysCheckFailure(expression, QOR_SOURCE_PATH);
  return true;
}

// A plain object of a type known only by its name: the extensions registered for that name answer its
// interfaces. A class of that name, when one is registered, gives its meta-class.
class QorLateTypedObject : public QorBaseUnknown {
 public:
  // The name is copied before the lookup, so the object works on its own characters even when the
  // argument is a temporary. A private meta-class derived from that of QorBaseUnknown is made only
  // when no class of that name is registered.
  explicit QorLateTypedObject(const QorString& type) : _type(type.str()) {
    if (!QorMetaObject::Find(_type.c_str()))
      _meta =
          std::make_unique<QorMetaObject>(_type.c_str(), QorBaseUnknown::MetaObject(), "AfrCustomization");
  }
  // Without a private meta-class the registered one is looked up by name on each call.
  const QorMetaObject* GetMetaObject() const override {
    return _meta ? _meta.get() : QorMetaObject::Find(_type.c_str());
  }

 private:
  std::string _type;
  std::unique_ptr<QorMetaObject> _meta;
};

// Without a context or a workshop name there is nothing to refuse.
bool HandlesWorkbenches() {
  QorFrmContext* context = QorFrmContext::GetContext();
  QorString workshop = context ? context->GetWorkshopName() : QorString();
  if (workshop.IsEmpty()) return true;
  // For a workshop named "Part" the probe has the type "Part_trans". The context is accepted when
  // that type answers IID_QorIWorkbenchTransition; the interface found is only tested for null and
  // never called.
  auto probe = QorAdopt(new QorLateTypedObject(workshop + "_trans"));
  return static_cast<bool>(QorQuery<QorBaseUnknown>(probe.get(), IID_QorIWorkbenchTransition));
}

// The texts come from the "QorNewWorkbench" catalogue, each with an English default passed along.
void WarnNoWorkbenchContext() {
  auto message = [](const char* key, const char* defaultText) {
    return QorMsgCatalog::BuildMessage("QorNewWorkbench", key, nullptr, 0, defaultText);
  };
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  auto* box = new QorDlgNotify(frame ? frame->GetMainWindow() : nullptr, "warnCreation", QorDlgNfyWarning);
  box->DisplayBlocked(message("warnCreation.Text",
                              "The current context does not handle workbenches. No user workbench will be "
                              "created. Please try in another context."),
                      message("warnCreation.Title", "Warning"));
  box->Release();
}

QorCmdWorkshop* CurrentWorkshop(const l_QorApplicationFrame* frame) {
  return frame ? frame->GetCurrentWorkshop() : nullptr;
}

int Sensitivity(bool usable) {
  return usable ? QorDlgEnable : QorDlgDisable;
}

}  // namespace

// Builds the widgets but leaves the list empty; RefreshList fills it. The page's grid has three
// rows: the main frame in row 0, then the separator and the help frame that BuildHelp puts in rows
// 1 and 2.
QorUserWorkPage::QorUserWorkPage(QorDialog* parent, QorDlgStyle style)
    : QorDlgTabPage(parent, "UserWorkPage", style), _frame(l_QorApplicationFrame::GetFrame()) {
  // Only row 0 is made resizable, so extra height goes to the main frame and not to the help.
  SetGridRowResizable(0);
  SetGridColumnResizable(0);
  auto* framePrinc = new QorDlgFrame(this, "framePrinc", FrameStyle);
  framePrinc->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  // Inside the main frame the label has row 0 and the list row 1, so the list is what grows.
  framePrinc->SetGridRowResizable(1);
  framePrinc->SetGridColumnResizable(0);
  (new QorDlgLabel(framePrinc, "userWorkLabel", 0))->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyRight);
  _sList = new QorDlgSelectorList(framePrinc, "sList", 0);
  _sList->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _sList->SetVisibleTextWidth(15);
  _sList->SetFather(this);
  AddAnalyseNotificationCB(_sList, _sList->GetListSelectNotification(), &QorUserWorkPage::SelectCB, nullptr);
  auto* frameButtons = new QorDlgFrame(framePrinc, "frameButtons", FrameStyle);
  frameButtons->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
  _newPb = Button(frameButtons, "newPb", 0, QorDlgJustifyFill);
  _delPb = Button(frameButtons, "delPb", 1, QorDlgJustifyFill);
  _renPb = Button(frameButtons, "renPb", 2, QorDlgJustifyTop);
  // This covers the time before the first RefreshList; SelectCB sets the button again from the
  // current workshop.
  if (!CurrentWorkshop(_frame)) _newPb->SetSensitivity(QorDlgDisable);
  BuildHelp();
}

QorUserWorkPage::~QorUserWorkPage() = default;

// Level 0 is this class and each level above it is handed to the base class less one, so level 1
// here is level 0 of QorDlgTabPage.
QorString QorUserWorkPage::GetResourceFilename(int level) const {
  return level == 0 ? QorString("QorUserWorkPage") : QorDlgTabPage::GetResourceFilename(level - 1);
}

// All the buttons made here share ButtonCB, which tells them apart by name: a name given here must
// match one tested there.
QorDlgPushButton* QorUserWorkPage::Button(QorDialog* frame, const char* name, int row, int justification) {
  auto* button = new QorDlgPushButton(frame, name, 0);
  button->SetGridConstraints(row, 0, 1, 1, justification);
  button->SetFather(this);
  AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(), &QorUserWorkPage::ButtonCB,
                           nullptr);
  return button;
}

void QorUserWorkPage::BuildHelp() {
  (new QorDlgSeparator(this, "sepHelp", 0))->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  auto* frameHelp = new QorDlgFrame(this, "frameHelp", FrameStyle);
  frameHelp->SetGridConstraints(2, 0, 1, 1, QorDlgJustifyFill);
  // Column 0 holds the icon and column 1 the help texts, so the texts take the extra width.
  frameHelp->SetGridColumnResizable(1);
  auto* icon = new QorDlgLabel(frameHelp, "icoHelp", 0);
  icon->SetIconName("I_HelpOnPanel");
  icon->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  int row = 0;
  for (const char* name : {"LabelHelp1", "LabelHelp2", "LabelHelp3"})
    (new QorDlgLabel(frameHelp, name, 0))
        ->SetGridConstraints(row++, 1, 1, 1, QorDlgJustifyLeft | QorDlgJustifyBottom);
}

// Finds the workbench by the title shown, not by the line number, because the lines follow the
// registry and not the workshop's chain. Null means no selection, an empty title, no current
// workshop, or a title that the workshop has not loaded; callers then turn to the registry or do
// nothing.
QorCmdWorkbench* QorUserWorkPage::GetSelectedWorkbench() const {
  if (!_sList || !_frame) return nullptr;
  int line = _sList->GetFirstSelect();
  QorUnicodeString text = line >= 0 ? _sList->GetLine(line) : QorUnicodeString();
  QorCmdWorkshop* workshop = CurrentWorkshop(_frame);
  if (text.IsEmpty() || !workshop) return nullptr;
  for (QorCmdAccess* node = workshop->GetWorkbench(); node; node = node->GetNext())
    if (node->GetTitle() == text) return dynamic_cast<QorCmdWorkbench*>(node);
  return nullptr;
}

void QorUserWorkPage::RefreshList() {
  if (Missing(_sList, "ExpressionCheck:_slist")) return;
  // The line count and the selection must be read before ClearLines empties the list; they decide
  // which line is selected afterwards.
  const int oldCount = _sList->GetLineCount();
  const int remembered = std::max(_sList->GetFirstSelect(), 0);
  _sList->ClearLines();
  if (QorUserWorkbenchUtils::HasRepositories()) {
    int count = 0;
    QorUserWorkbenchUtils::ReadCount(count);
    // An unreadable title keeps its line, so that line i stays entry i + 1 of the registry.
    for (int entry = 1; entry <= count; ++entry) {
      QorUnicodeString title;
      QorUserWorkbenchUtils::ReadTitle(entry, title);
      _sList->SetLine(title, -1, QorDlgLineAppend);
    }
    int line = remembered;
    if (count > oldCount)
      line = count - 1;
    else if (count < oldCount)
      line = remembered > 0 ? remembered - 1 : remembered;
    if (line >= 0 && line < count) _sList->SetSelect(line, 1);
  }
  // Called directly so that the buttons are also brought up to date when no line was selected or
  // the repositories are missing. The callback uses none of its arguments, hence the nulls.
  SelectCB(nullptr, nullptr, nullptr);
}

// Sets the buttons for the selected line in three steps: a forbidden title first, then a workbench
// loaded in the current workshop, and last one known only from the registry.
void QorUserWorkPage::SelectCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (Missing(_sList, "ExpressionCheck:_slist") || Missing(_newPb, "ExpressionCheck:_newPb") ||
      Missing(_renPb, "ExpressionCheck:_renPb") || Missing(_delPb, "ExpressionCheck:_delPb"))
    return;
  int line = _sList->GetFirstSelect();
  QorUnicodeString selected = line >= 0 ? _sList->GetLine(line) : QorUnicodeString();
  // A forbidden workbench can be neither renamed nor deleted. The return leaves the New button as
  // it was.
  if (QorWorkbench::GetCurrentListOfForbiddenWkbs().Locate(selected)) {
    _renPb->SetSensitivity(QorDlgDisable);
    _delPb->SetSensitivity(QorDlgDisable);
    return;
  }
  QorCmdWorkshop* workshop = CurrentWorkshop(_frame);
  _newPb->SetSensitivity(Sensitivity(workshop != nullptr));
  QorCmdWorkbench* workbench = GetSelectedWorkbench();
  // Rename needs a loaded workbench, since QorRenameWorkbench is given the object itself.
  _renPb->SetSensitivity(Sensitivity(workbench != nullptr));
  if (!workbench) {
    SetDeleteFromRegistry(selected);
    return;
  }
  QorWorkbench* registered = QorWorkbench::GetWorkbench(workbench->GetName());
  QorWorkbench* father = registered ? registered->GetFather() : nullptr;
  // Delete is offered only in the workshop that is the workbench's father. The workshop is not
  // null here, because GetSelectedWorkbench finds nothing without one.
  _delPb->SetSensitivity(Sensitivity(father && father->GetName() == workshop->GetName()));
}

// A user workbench that is not loaded in the current workshop may still be one of its own: the registry
// entry of the selected line tells.
void QorUserWorkPage::SetDeleteFromRegistry(const QorUnicodeString& selected) {
  // Delete starts disabled and only the last test enables it, so each early return leaves it off.
  _delPb->SetSensitivity(QorDlgDisable);
  if (!QorUserWorkbenchUtils::HasRepositories()) return;
  const int entry = _sList->GetFirstSelect() + 1;
  QorUnicodeString title;
  QorString father;
  // The title is read again and compared with the line, because the registry may have changed
  // since the list was filled.
  if (!QorUserWorkbenchUtils::ReadTitle(entry, title) || title != selected) return;
  QorUserWorkbenchUtils::ReadFather(entry, father);
  QorCmdWorkshop* workshop = CurrentWorkshop(_frame);
  if (workshop && workshop->GetName() == father) _delPb->SetSensitivity(QorDlgEnable);
}

void QorUserWorkPage::ButtonCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  if (!sender) return;
  const QorString& name = sender->GetName();
  if (name == "newPb") {
    NewCB();
  } else if (name == "renPb") {
    // A selected workbench that is not loaded gives null, and the button then does nothing.
    if (QorCmdWorkbench* workbench = GetSelectedWorkbench()) new QorRenameWorkbench(workbench);
  } else if (name == "delPb") {
    DeleteCB();
  }
}

void QorUserWorkPage::NewCB() {
  // The context is asked before the creation box is made, so a refused context shows only the
  // warning.
  if (!HandlesWorkbenches()) {
    WarnNoWorkbenchContext();
    return;
  }
  new QorNewWorkbench();
}

// A user workbench not loaded here is destroyed at once, without confirmation; the delete box made without
// a workbench then only ends, and its end refreshes the Customize dialog's pages.
void QorUserWorkPage::DeleteCB() {
  // For a loaded workbench the deletion is left to the box, and the registry is not consulted
  // here.
  if (QorCmdWorkbench* workbench = GetSelectedWorkbench()) {
    new QorDeleteWorkbench(workbench);
    return;
  }
  if (!_sList || !QorUserWorkbenchUtils::HasRepositories()) return;
  const int line = _sList->GetFirstSelect();
  const int entry = line + 1;
  QorUnicodeString title;
  QorString name;
  // The negative line is tested first, so no entry is read without a selection. The title must
  // still match the line shown, or another workbench than the one the user sees could be
  // destroyed.
  if (line < 0 || !QorUserWorkbenchUtils::ReadTitle(entry, title) || title != _sList->GetLine(line)) return;
  QorUserWorkbenchUtils::ReadName(entry, name);
  // Destruction goes by the registry name, not by the title shown.
  QorWorkbench::DestroyUserWorkbench(name);
  new QorDeleteWorkbench(nullptr);
}
