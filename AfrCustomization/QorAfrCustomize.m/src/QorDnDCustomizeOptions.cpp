// The Options page of the Customize dialog: icon size, tooltips and their long help, the user-interface
// language and the toolbar lock, each under its administrator's lock (docs/customize-dialog.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDnDCustomize"

#include "QorAfrCustomizeModule.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDlgLock.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorFrameEnvironment.h"
#include "QorFrameLanguages.h"
#include "QorInteractiveApplication.h"
#include "QorMsgCatalog.h"
#include "QorResourceTexts.h"
#include "QorSettingRepository.h"

namespace {

// Builds the Options page, shows the current choices in it and stores what the user changes.
// BuildOptionsPage creates four framed rows, each pairing its controls with a lock widget, and
// fills the language combo; UpdateOptions sets the check buttons from the settings, the frame and
// the toolbars. Icon, tooltip and language changes arrive in OptionsCB, which picks the action by
// widget name, records the edit and shows the restart message. The toolbar lock has its own
// callback, which acts at once and shows no message. WriteFrameSetting leaves locked keys
// unwritten.
constexpr QorDlgStyle OptionFrameStyle = 0xc0001;
constexpr QorDlgStyle RestartMessageStyle = 0x8100200;
constexpr int JustifyLeftOfCell = 26;
constexpr int JustifyFillFixedWidth = 126;
constexpr int JustifyLabel = 122;

void SetChecked(QorDlgCheckButton* button, bool on) {
  button->SetState(on ? QorDlgCheck : QorDlgUncheck);
}

bool IsChecked(const QorDlgCheckButton* button) {
  return button->GetState() == QorDlgCheck;
}

// Returns byDefault in upper case when there is no repository. Upper-casing lets callers compare
// without regard to case: a stored "true" equals "TRUE".
QorString ReadUpper(const QorSettingRepository* settings, const char* key, const char* byDefault) {
  QorString value(byDefault);
  if (settings) settings->ReadSetting(key, value);
  return QorUnicodeString(value).ToUpper().ConvertToUTF8();
}

// Without a choice of the user's (or with one whose texts are gone) the frame speaks the locale's language
// when it offers it, else English: the combo shows that language rather than nothing.
int LanguageInUse(const QorRawCollint& offered) {
  const int language = QorLanguageIdentifierOfCode(QorFrameEnvironment::GetLanguage());
  return offered.Locate(language) ? language : QorLanguageIdentifierOfCode("en");
}

}  // namespace

// Frames take the even rows and separators the odd ones between them: row 4 puts "sep2" in row 3,
// and row 0 has none above it.
QorDlgFrame* QorDnDCustomize::OptionFrame(const char* name, int row) {
  auto* frame = new QorDlgFrame(_optionsPage, name, OptionFrameStyle);
  frame->SetGridConstraints(row, 0, 1, 1, QorDlgJustifyFill);
  if (row > 0) {
    auto* separator =
        new QorDlgSeparator(_optionsPage, QorString("sep") + QorString::FromInt(row / 2), 0x40000);
    separator->SetGridConstraints(row - 1, 0, 1, 1, QorDlgJustifyFill);
  }
  return frame;
}

// The lock sits in column 0, left of the controls it goes with, and spans rows grid rows. The
// attributes are the setting keys it stands for, so they must match the keys the callbacks write.
QorDlgLock* QorDnDCustomize::OptionLock(QorDialog* frame, const char* name,
                                        const QorListValQorString& attributes, int rows) {
  auto* lock = new QorDlgLock(frame, name, _frameSettings, attributes, 0);
  lock->SetGridConstraints(0, 0, 1, rows, JustifyFillFixedWidth);
  return lock;
}

// The button goes in column 1, beside the lock. For buttons wired to OptionsCB the name is more
// than a label: that callback compares it to choose the action, so renaming one here without the
// other leaves its setting unwritten.
QorDlgCheckButton* QorDnDCustomize::OptionCheckButton(
    QorDialog* frame, const char* name, int row, int justification,
    void (QorDnDCustomize::*callback)(QorCommand*, QorNotification*, QorCallbackData)) {
  auto* button = new QorDlgCheckButton(frame, name, 0);
  button->SetGridConstraints(row, 1, 1, 1, justification);
  AddAnalyseNotificationCB(button, button->GetChkBModifyNotification(), callback, nullptr);
  return button;
}

void QorDnDCustomize::BuildOptionsPage() {
  if (!_optionsPage) return;
  _optionsPage->SetGridColumnResizable(0);
  // These are the rows given to OptionFrame by the four builders; a new option needs its row here
  // too.
  for (int row : {0, 2, 4, 6}) _optionsPage->SetGridRowResizable(row);
  BuildIconsOption();
  BuildTooltipsOption();
  BuildLanguageOption();
  BuildToolbarLockOption();
  // Interfaces of class 3 and above draw their icons at one size.
  if (_application && _application->GetUIClass() >= 3) {
    // The two widgets are hidden rather than left out, so _iconsChoice still points to a button
    // when UpdateOptions sets it.
    _lkIconsChoice->SetVisibility(QorDlgHide);
    _iconsChoice->SetVisibility(QorDlgHide);
  }
  // Has to follow BuildLanguageOption, because FillLanguages uses _comboLang without testing it.
  FillLanguages();
  _optionsPage->SetVisibility(QorDlgShow);
  _optionsBuilt = 1;
}

void QorDnDCustomize::BuildIconsOption() {
  QorDlgFrame* frame1 = OptionFrame("frame1", 0);
  frame1->SetGridRowResizable(0);
  frame1->SetGridRowResizable(1);
  frame1->SetGridColumnResizable(2);
  _lkIconsChoice = OptionLock(frame1, "lkIconsChoice", {"IconSize"});
  _iconsChoice = OptionCheckButton(frame1, "iconsChoice", 0, QorDlgJustifyFill, &QorDnDCustomize::OptionsCB);
  _lkIconsChoice->AddAssociatedDialog(_iconsChoice);
}

void QorDnDCustomize::BuildTooltipsOption() {
  QorDlgFrame* frame2 = OptionFrame("frame2", 2);
  frame2->SetGridRowResizable(0);
  frame2->SetGridRowResizable(1);
  _shelpChoice = OptionCheckButton(frame2, "shelpChoice", 0, JustifyLeftOfCell, &QorDnDCustomize::OptionsCB);
  _longHelpChoice =
      OptionCheckButton(frame2, "longHelpChoice", 1, JustifyLeftOfCell, &QorDnDCustomize::OptionsCB);
  // One lock covers both buttons, so it carries two keys and spans two rows.
  _lkShelpChoice = OptionLock(frame2, "lkShelpChoice", {"Balloons", "LongHelpIsDisplayedAutomatically"}, 2);
  _lkShelpChoice->AddAssociatedDialog(_shelpChoice);
  _lkShelpChoice->AddAssociatedDialog(_longHelpChoice);
}

void QorDnDCustomize::BuildLanguageOption() {
  QorDlgFrame* frame3 = OptionFrame("frame3", 4);
  frame3->SetGridRowResizable(0);
  frame3->SetGridColumnResizable(1);
  frame3->SetGridColumnResizable(2);
  _lblLang = new QorDlgLabel(frame3, "lblLang", 0);
  _lblLang->SetGridConstraints(0, 1, 1, 1, JustifyLabel);
  // Read-only, so the selected text is one of the lines FillLanguages put there; ChangeLanguage
  // relies on that to find the language again.
  _comboLang = new QorDlgCombo(frame3, "comboLang", QorDlgCmbReadOnly);
  _comboLang->SetVisibleTextWidth(25);
  _comboLang->SetGridConstraints(0, 2, 1, 1, JustifyFillFixedWidth);
  AddAnalyseNotificationCB(_comboLang, _comboLang->GetComboSelectNotification(), &QorDnDCustomize::OptionsCB,
                           nullptr);
  _lkBtnLockLang = OptionLock(frame3, "lkBtnLockLang", {"UserInterfaceLanguage"});
  _lkBtnLockLang->AddAssociatedDialog(_lblLang);
  _lkBtnLockLang->AddAssociatedDialog(_comboLang);
}

void QorDnDCustomize::BuildToolbarLockOption() {
  QorDlgFrame* frame4 = OptionFrame("frame4", 6);
  frame4->SetGridRowResizable(0);
  _lkBtnLockPos = OptionLock(frame4, "lkBtnLockPos", {"ToolBarsAreLocked"});
  _btnLockPos =
      OptionCheckButton(frame4, "btnLockPos", 0, JustifyLeftOfCell, &QorDnDCustomize::LockUnlockTlbPosition);
  _lkBtnLockPos->AddAssociatedDialog(_btnLockPos);
}

void QorDnDCustomize::FillLanguages() {
  int stored = 0;
  if (_frameSettings) _frameSettings->ReadSetting("UserInterfaceLanguage", stored);
  QorRawCollint languages;
  GetToolsOptionsUILanguageSettingsIdentifierList(languages);
  for (int i = 1; i <= languages.Size(); ++i)
    _comboLang->SetLine(GetToolsOptionsUILanguageDialogIdentifier(languages[i]), i - 1, QorDlgLineReplace);
  // Covers both no stored choice, where stored is still 0, and a stored language that is no longer
  // offered.
  if (!languages.Locate(stored)) stored = LanguageInUse(languages);
  // LanguageInUse may fall back on English without checking that it is offered; Locate then gives
  // 0 and nothing is selected.
  if (int position = languages.Locate(stored)) _comboLang->SetSelect(position - 1);
}

void QorDnDCustomize::UpdateOptions() {
  TraViewToolBars.TraPutLN("QorDnDCustomize::UpdateOptions");
  // Taken from the running frame, not from the settings. It comes first because the long help
  // below depends on the state set here.
  if (_frame && _shelpChoice) SetChecked(_shelpChoice, _frame->GetBalloons() != 0);
  if (_shelpChoice && _longHelpChoice) {
    if (IsChecked(_shelpChoice)) {
      SetChecked(_longHelpChoice,
                 ReadUpper(_frameSettings, "LongHelpIsDisplayedAutomatically", "TRUE") == "TRUE");
    } else {
      // Long help is shown as off and greyed, but its stored value is not changed by this refresh.
      _longHelpChoice->SetSensitivity(QorDlgDisable);
      SetChecked(_longHelpChoice, false);
    }
  }
  // As the frame reads it when it starts: only "small" makes small icons.
  QorString iconSize("normal");
  if (_frameSettings) _frameSettings->ReadSetting("IconSize", iconSize);
  // A checked box means normal size, so any value other than "small" checks it, including the
  // default used without a repository.
  if (_iconsChoice) SetChecked(_iconsChoice, iconSize != "small");
  if (_btnLockPos) SetChecked(_btnLockPos, QorDlgToolBar::ToolBarsAreLocked() != 0);
}

void QorDnDCustomize::OptionsCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  auto* widget = dynamic_cast<QorDialog*>(sender);
  if (!widget && QorSysCheckFailure("ExpressionCheck:sendObject", QOR_SOURCE_PATH, __LINE__)) return;
  const QorString name = widget ? widget->GetName() : QorString();
  if (name == "comboLang") {
    ChangeLanguage();
  } else if (name == "iconsChoice") {
    if (!_iconsChoice && QorSysCheckFailure("ExpressionCheck:_iconsChoice", QOR_SOURCE_PATH, __LINE__))
      return;
    // The same two words UpdateOptions tells apart; any change to them has to be made in both
    // places.
    if (_iconsChoice) WriteFrameSetting("IconSize", IsChecked(_iconsChoice) ? "normal" : "small");
  } else if (name == "shelpChoice") {
    // False means a button is missing and the check asked to stop: then no edit is recorded and no
    // message shown.
    if (!ChangeTooltips()) return;
  } else if (name == "longHelpChoice") {
    if (!_longHelpChoice && QorSysCheckFailure("ExpressionCheck:_longHelpChoice", QOR_SOURCE_PATH, __LINE__))
      return;
    if (_longHelpChoice)
      WriteFrameSetting("LongHelpIsDisplayedAutomatically", IsChecked(_longHelpChoice) ? "TRUE" : "FALSE");
  }
  // Comes after the branches above, so the change is already made when the edit is recorded.
  RecordEdit();
  ShowRestartMessage();
}

// Without tooltips there is no long help to show in them: the long help goes off with them.
bool QorDnDCustomize::ChangeTooltips() {
  if (!_shelpChoice && QorSysCheckFailure("ExpressionCheck:_shelpChoice", QOR_SOURCE_PATH, __LINE__))
    return false;
  if (!_longHelpChoice && QorSysCheckFailure("ExpressionCheck:_longHelpChoice", QOR_SOURCE_PATH, __LINE__))
    return false;
  // Reached with a missing button when the checks let it pass: nothing is changed, yet OptionsCB
  // carries on as after a normal change.
  if (!_shelpChoice || !_longHelpChoice) return true;
  if (IsChecked(_shelpChoice)) {
    if (_frame) {
      // Turning tooltips on makes the long help available again but does not check it. After
      // switching tooltips off and on, its box stays unchecked until the user checks it.
      _frame->SetBalloons(1);
      _longHelpChoice->SetSensitivity(QorDlgEnable);
    }
  } else if (_frame) {
    _frame->SetBalloons(0);
    SetChecked(_longHelpChoice, false);
    _longHelpChoice->SetSensitivity(QorDlgDisable);
    // Written here directly, as a change of the tooltip button does not go through OptionsCB's
    // longHelpChoice branch.
    WriteFrameSetting("LongHelpIsDisplayedAutomatically", "FALSE");
  }
  return true;
}

// The combo yields a text, not an identifier, so the offered languages are gone through until one
// has that display name. The first match wins, and without a match nothing is written.
void QorDnDCustomize::ChangeLanguage() {
  const QorUnicodeString chosen = _comboLang ? _comboLang->GetSelectedText() : QorUnicodeString();
  QorRawCollint languages;
  GetToolsOptionsUILanguageSettingsIdentifierList(languages);
  for (int language : languages)
    if (GetToolsOptionsUILanguageDialogIdentifier(language) == chosen) {
      WriteFrameSetting("UserInterfaceLanguage", language);
      return;
    }
}

void QorDnDCustomize::ShowRestartMessage() {
  auto* box = new QorDlgNotify(this, "NotifyMode", RestartMessageStyle);
  QorUnicodeString release = QorApplicationFrame::GetReleaseName();
  QorUnicodeString text;
  // The resource text takes the release name as its parameter; the English fallback has no place
  // for it.
  box->SetText(QorResourceTexts::Find(*this, "NotifyMode", "Text", text)
                   ? QorMsg(text).BuildMessage(&release, 1)
                   : QorUnicodeString("Restart session to take settings into account."));
  AddAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorDnDCustomize::NotifyModeCB, nullptr);
  box->SetVisibility(QorDlgShow);
}

void QorDnDCustomize::NotifyModeCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  auto* box = dynamic_cast<QorDlgWindow*>(sender);
  if (QOR_CHECK_POINTER_FAILED(box)) return;
  // The box is the sender of the notification being handled, so it is detached and its destruction
  // requested for later rather than deleted on the spot.
  RemoveAnalyseNotificationCB(box, box->GetDiaOKNotification(), &QorDnDCustomize::NotifyModeCB);
  box->RequestDelayedDestruction();
}

void QorDnDCustomize::LockUnlockTlbPosition(QorCommand*, QorNotification*, QorCallbackData) {
  QorFrmLayout* layout = QorFrmLayout::GetCurrentLayout();
  QorCallbackManager* callbacks = layout ? layout->GetCallbackManager() : nullptr;
  // A missing button counts as unlocked.
  const bool locked = _btnLockPos && IsChecked(_btnLockPos);
  QorDlgToolBar::LockToolBars(locked ? 1 : 0);
  WriteFrameSetting("ToolBarsAreLocked", locked ? "TRUE" : "FALSE");
  const char* event =
      locked ? l_QorApplicationFrame::LockTlbEvent() : l_QorApplicationFrame::UnlockTlbEvent();
  // Sent after the toolbars and the setting have been dealt with, so that receivers find the new
  // state. Without a current layout there is nobody to notify, and the change still holds.
  if (callbacks) callbacks->DispatchCallbacks(event, nullptr, this);
  RecordEdit();
}

void QorDnDCustomize::WriteFrameSetting(const char* key, const char* value) {
  // A locked key is skipped silently; callers are not told that nothing was stored.
  if (_frameSettings && !_frameSettings->IsLocked(key)) _frameSettings->WriteSetting(key, value);
}

// Keeps the language as a number, which is how FillLanguages reads it back.
void QorDnDCustomize::WriteFrameSetting(const char* key, int value) {
  if (_frameSettings && !_frameSettings->IsLocked(key)) _frameSettings->WriteSetting(key, value);
}
