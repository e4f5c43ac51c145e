// The user command maker (docs/user-commands.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorHeaderMaker"

#include "QorHeaderMaker.h"

#include <cstdio>

#include "QorAfrCustomizeModule.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"

// Lets the user define a command of their own from four text fields: a name, a library, a class
// name and an argument. The constructor builds the widgets, proposes a name and starts the dialog
// as a command. OK derives an identifier from the name and looks it up. A taken identifier brings
// up a notice and leaves the dialog open, while a free one yields a live header plus a record in
// the frame's list of user headers. OK after a creation, Cancel and the close box all end through
// the same two-pass Cancel.
QOR_IMPLEMENT_CLASS(QorHeaderMaker, QorFrmDialog, "AfrCustomization")

namespace {

QorDialog* MainWindow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetMainWindow() : nullptr;
}

// "UserCommand" and the number the next user command would have: the records already made, plus one.
QorUnicodeString ProposedName() {
  int count = 0;
  if (l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame())
    for (QorHeaderAttributes* record = frame->GetUserHeaders(); record; record = record->GetNext()) ++count;
  char name[32];
  // Padded to three digits: an empty list proposes "UserCommand001", twelve records
  // "UserCommand013". The number comes from a count alone, so the proposal can already be taken;
  // OKCB does the real check.
  std::snprintf(name, sizeof name, "UserCommand%.3d", count + 1);
  return QorUnicodeString(name);
}

// The same category text that GoesAnywhere compares with in the toolbar code, which is what lets
// these commands onto any toolbar. Changing it here alone would break that match.
constexpr const char* UserCategory = "User";
constexpr QorDlgStyle NoUCmdStyle = 0x8100200;

}  // namespace

QorHeaderMaker::QorHeaderMaker() : QorFrmDialog(MainWindow(), "HeaderMaker", Style) {
  BuildWidgets();
  // Computed once and kept, because NoUCmdOKCB puts this same text back after a name was refused.
  _defaultName = ProposedName();
  _ed1->SetText(_defaultName);
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorHeaderMaker::OKCB, nullptr);
  AddAnalyseNotificationCB(this, GetDiaCANCELNotification(), &QorHeaderMaker::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorHeaderMaker::CancelCB, nullptr);
  SetVisibility(QorDlgShow);
  RequestStatusChange(QorCmdRequestStart);
}

void QorHeaderMaker::BuildWidgets() {
  _frame = new QorDlgFrame(this, "Frame", 0xC0001);
  _frame->AttachToAllSides();
  _frame->SetGridRowResizable(6);
  _frame->SetGridColumnResizable(1);
  // Addresses of the members, so that the loop fills _ed1 to _ed4 themselves; OKCB reads them
  // later.
  QorDlgEditor** editors[4] = {&_ed1, &_ed2, &_ed3, &_ed4};
  // The four fields land in rows 0, 2, 3 and 4, with resource names "la1"/"ed1" to "la4"/"ed4".
  for (int i = 0; i < 4; ++i) {
    // The separator takes row 1, under the name.
    const int row = i == 0 ? 0 : i + 1;
    const QorString number = QorString::FromInt(i + 1);
    _labels[i] = new QorDlgLabel(_frame, QorString("la") + number, 0);
    _labels[i]->SetGridConstraints(row, 0, 1, 1, QorDlgJustifyRight);
    *editors[i] = new QorDlgEditor(_frame, QorString("ed") + number, 0);
    (*editors[i])->SetGridConstraints(row, 1, 1, 1, QorDlgJustifyFill);
  }
  _ed1->SetVisibleTextWidth(20);
  _separator = new QorDlgSeparator(_frame, "sep", 0x40000);
  _separator->SetGridConstraints(1, 0, 2, 1, QorDlgJustifyFill);
}

QorHeaderMaker::~QorHeaderMaker() {
  // The Commands page lists the new command once its pages are rebuilt.
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) customize->UpdatePages();
}

QorString QorHeaderMaker::GetResourceFilename(int level) const {
  // The base class gets the level less one, so its own numbering starts again at 0 behind this
  // class's file.
  return level <= 0 ? QorString("QorHeaderMaker") : QorFrmDialog::GetResourceFilename(level - 1);
}

// Ending the command lets a header that started the maker release it; the end calls Cancel again, which then
// takes the dialog away.
int QorHeaderMaker::Cancel(QorCommand*, QorNotification*) {
  if (GetState() != QorCommandState::Ended) {
    RequestStatusChange(QorCmdRequestEnd);
    return 0;
  }
  SetVisibility(QorDlgHide);
  RequestDelayedDestruction();
  return 0;
}

void QorHeaderMaker::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  Cancel(nullptr, nullptr);
}

void QorHeaderMaker::OKCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (!_ed1 || !_ed2 || !_ed3 || !_ed4) {
    QorSysCheckFailure("ExpressionCheck: _ed1 && _ed2 && _ed3 && _ed4", QOR_SOURCE_PATH, __LINE__);
    return;
  }
  const QorUnicodeString name = _ed1->GetText();
  // The name "Foo" gives the identifier "FooID". Uniqueness is tested on this identifier, not on
  // the title.
  const QorString id = name.ConvertToUTF8() + "ID";
  if (QorCommandHeader::GetHeaderFromList(id, 1)) {
    ShowNameTaken();
    return;
  }
  CreateUserCommand(name, id);
  Cancel(nullptr, nullptr);
}

void QorHeaderMaker::CreateUserCommand(const QorUnicodeString& name, const QorString& id) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // Checked before anything is allocated, so a failure here leaves neither a header nor a record
  // behind.
  if (QOR_CHECK_POINTER_FAILED(frame)) return;
  const QorString library = _ed2->GetText().ConvertToUTF8();
  const QorString className = _ed3->GetText().ConvertToUTF8();
  // On the heap because the header and the frame both receive this pointer, whereas the record is
  // built from the string's value. It must not be deleted here.
  auto* argument = new QorString(_ed4->GetText().ConvertToUTF8());
  // The frame's list takes over the creator's reference.
  auto* header = new QorRuntimeHeader(id, library, className, argument, 1);
  // The name is the command's default title, as it is when the frame makes the command again in a later
  // run; what the user changes afterwards is kept from now on.
  header->SetDefaultTitle(name);
  header->SetTitle(name);
  header->SetCategory2(QorUnicodeString(UserCategory));
  header->SetIconName("I_UserCmd", 0);
  header->KeepPresentationInSettings();
  auto* record =
      new QorHeaderAttributes(id, library, className, *argument, QorUnicodeString(UserCategory), name);
  // The record goes to the tail, which keeps the list in order of creation; ProposedName counts
  // this same list.
  QorHeaderAttributes* last = frame->GetUserHeaders();
  if (!last) {
    frame->SetUserHeaders(record);
    TraViewToolBars.TraPutLN("HdrMkr : UserHdr NULL");
  } else {
    while (last->GetNext()) last = last->GetNext();
    last->SetNext(record);
    TraViewToolBars.TraPutLN("HdrMkr : UserHdr non NULL");
  }
  frame->AddUserHeaderArg(argument);
}

void QorHeaderMaker::ShowNameTaken() {
  auto* box = new QorDlgNotify(this, "NoUCmd", NoUCmdStyle);
  box->SetText(box->GetResourceText("Text", QorUnicodeString("A command of that name exists already.")));
  // The answer comes back through NoUCmdOKCB, which also disposes of the box.
  AddAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorHeaderMaker::NoUCmdOKCB, nullptr);
  box->SetVisibility(QorDlgShow);
}

void QorHeaderMaker::NoUCmdOKCB(QorCommand* from, QorNotification*, QorCallbackData) {
  auto* box = dynamic_cast<QorDlgNotify*>(from);
  if (QOR_CHECK_POINTER_FAILED(box)) return;
  // Only the name is reset; the library, class name and argument stay as typed for another try.
  if (_ed1) _ed1->SetText(_defaultName);
  RemoveAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorHeaderMaker::NoUCmdOKCB);
  box->RequestDelayedDestruction();
}
