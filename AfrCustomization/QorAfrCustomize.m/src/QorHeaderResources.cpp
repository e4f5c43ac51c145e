// The command properties panel (docs/command-properties.md).
#include "QorHeaderResources.h"

#include "QorAcceleratorFrame.h"
#include "QorAfrCustomizeModule.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgControls.h"
#include "QorDlgFile.h"
#include "QorDlgList.h"
#include "QorDlgNotify.h"
#include "QorDlgWindow.h"
#include "QorDnDCustomize.h"
#include "QorIAfrCustomize.h"
#include "QorIconBrowse.h"
#include "QorSystem.h"
#include "QorTwoListFrame.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorHeaderResources"

QOR_IMPLEMENT_CLASS(QorHeaderResources, QorDlgFrame, "AfrCustomization")

namespace {

constexpr QorDlgStyle BannerStyle = 0xC0001;
constexpr QorDlgStyle IconsStyle = 0x80001;
constexpr QorDlgStyle WarningStyle = 0x8100200;
constexpr QorDlgStyle FileDialogStyle = 512;
constexpr QorDlgStyle ResetDialogStyle = 0xE00;
constexpr QorDlgStyle ResetFrameStyle = 0x80000;
// Justifications of the grid: across the cell; at its top left; the whole cell at a fixed size; across it at
// a fixed height.
constexpr int JustifyHorizontal = QorDlgJustifyLeft | QorDlgJustifyRight;
constexpr int JustifyIcon = QorDlgJustifyLeft | QorDlgJustifyTop;
constexpr int JustifyReset = QorDlgJustifyFill | QorDlgJustifyFixedWidth | QorDlgJustifyFixedHeight;
constexpr int JustifyTitleSeparator = QorDlgJustifyFill | QorDlgJustifyFixedHeight;
// The icon states a reset sets: normal, pressed, focused.
constexpr int NormalIcon = 0;
constexpr int PressedIcon = 2;
constexpr int FocusedIcon = 4;

// The exact comparison comes first, so the lower-case copies are made only for texts that differ.
// "Line" and "LINE" count as the same here.
bool SameIgnoringCase(const QorUnicodeString& a, const QorUnicodeString& b) {
  return a == b || a.ToLower() == b.ToLower();
}

// The variant of a normal icon ("I_Line") for another state: "IP_Line", "IF_Line".
QorString IconVariant(const QorString& normal, const char* prefix) {
  std::string name = normal.str();
  // The first "I_" is replaced wherever it stands in the name, and a name without one comes back
  // unchanged, so the other state then shows the normal icon.
  const std::size_t at = name.find("I_");
  if (at != std::string::npos) name.replace(at, 2, prefix);
  return QorString(name);
}

// The icon a file gives: its name without folder and without what follows its last ".".
QorString IconNameOfFile(const QorUnicodeString& path) {
  QorString directory;
  QorString file;
  QorSplitPath(path.ConvertToUTF8(), directory, file);
  // Only the last dot cuts: "I_My.Icon.png" gives "I_My.Icon", and a name without a dot is kept
  // whole. A file called ".bmp" has its dot at 0 and gives an empty name, which FileSelectedCB
  // turns down.
  const int dot = file.SearchLastSubString(".");
  return dot < 0 ? file : file.SubString(0, dot);
}

// A missing message gives an empty text.
QorUnicodeString Built(const QorMsg& message, const QorUnicodeString* parameters, int count) {
  return message.IsEmpty() ? QorUnicodeString() : message.BuildMessage(parameters, count);
}

// The cast gives null both when no customise command is set and when it is of another class, so
// callers must test the result.
QorDnDCustomize* OpenCustomizeDialog() {
  return dynamic_cast<QorDnDCustomize*>(CustomizeCommand);
}

// Calls visit for each header of the list, whose positions run from 1 to the count inclusive;
// empty positions are skipped. The walk cannot be stopped early, so a caller looking for one match
// has to ignore the later headers itself. The count is read once, before the first visit.
template <typename Visit>
void ForEachHeader(Visit visit) {
  const int count = QorCommandHeader::GetHeaderCount(1);
  for (int i = 1; i <= count; ++i)
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(i)) visit(header);
}

}  // namespace

// The order of the body matters. The messages and the filter mode must be known before the widgets
// are built, since the mode decides which of them exist or are shown, and the widgets must exist
// before the header's values are written into them. A null header is accepted: the fields then
// stay as built until SetHeader gives one.
QorHeaderResources::QorHeaderResources(QorDialog* parent, QorCommandHeader* header,
                                       QorDnDCustomize* customize)
    : QorDlgFrame(parent, "HeaderResources", Style),
      _header(header),
      _customize(customize),
      _hostTitle(parent ? parent->GetTitle().ConvertToUTF8() : QorString()) {
  ReadMessages();
  _filterMode = IsFilterHost();
  BuildWidgets();
  RefreshFromHeader();
  SetVisibility(QorDlgShow);
}

// Only forgets the pointers and deletes nothing. The header and the customise dialog are handed in
// from outside, and the widgets were created with this panel or one of its frames as parent.
QorHeaderResources::~QorHeaderResources() {
  _header = nullptr;
  _resFrame = nullptr;
  _accelFrame = nullptr;
  _laTitle = nullptr;
  _edTitle = nullptr;
  _alias = nullptr;
  _aliasText = nullptr;
  _laIconNormal = nullptr;
  _edIconNormal = nullptr;
  _iconFileBrowser = nullptr;
  _fileBrowser = nullptr;
  _iconPict = nullptr;
  _resetDialog = nullptr;
  _radioButton1 = nullptr;
  _resetButtons = nullptr;
  _customize = nullptr;
  _iconBrowser = nullptr;
  _icons = nullptr;
}

// Level 0 names this class, level 1 QorDlgFrame, and each further level one base higher. For level
// 2 the loop runs once and gives the base of QorDlgFrame; past the root the result is an empty
// name.
QorString QorHeaderResources::GetResourceFilename(int level) const {
  if (level == 0) return "QorHeaderResources";
  const QorMetaObject* meta = QorDlgFrame::MetaObject();
  for (int i = 1; i < level && meta; ++i) meta = meta->GetBase();
  return meta ? QorString(meta->GetName()) : QorString();
}

void QorHeaderResources::ReadMessages() {
  QorMsgCatalog catalog;
  // Without the catalog both messages stay empty. Clashes are still refused then, but Built gives
  // the warning box an empty text.
  if (FAILED(catalog.LoadMsgCatalog("QorDnDCustomize"))) return;
  _titleWarningMsg = catalog.GetCatalogMsg("TitleWarning.Title");
  _aliasWarningMsg = catalog.GetCatalogMsg("AliasWarning.Title");
}

// The filter customisation dialog is told apart by its title.
bool QorHeaderResources::IsFilterHost() const {
  const QorUnicodeString filterTitle = GetCustomFiltersText(
      "QorAfrCustomFiltersDialog.FilterCustomization.Title", QorUnicodeString("NOT_FOUND"));
  return QorUnicodeString(_hostTitle) == filterTitle;
}

// Lays the panel out on a grid of four columns and three rows. The banner takes the whole of row
// 0; row 1 holds the title and alias frame over columns 0 and 1, then the icon label and the
// icons; row 2 holds the accelerator frame over columns 0 and 1 and the reset button in column 3.
// A new widget must fit between these cells.
void QorHeaderResources::BuildWidgets() {
  _resFrame = new QorDlgFrame(this, "resFrame", ResFrameStyle);
  _resFrame->AttachToAllSides();
  for (int column = 0; column <= 3; ++column) _resFrame->SetGridColumnResizable(column);
  for (int row = 0; row <= 2; ++row) _resFrame->SetGridRowResizable(row);
  BuildBanner();
  BuildTitleAndAlias();
  BuildIconArea();
  BuildAcceleratorFrame();
}

void QorHeaderResources::BuildBanner() {
  auto* banner = new QorDlgFrame(_resFrame, "BFrame", BannerStyle);
  banner->SetGridConstraints(0, 0, 4, 1, QorDlgJustifyFill);
  banner->SetGridColumnResizable(1);
  auto* title = new QorDlgLabel(banner, "cmdTitle");
  title->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  auto* separator = new QorDlgSeparator(banner, "sepTitle", QorDlgSepHorizontal);
  separator->SetGridConstraints(0, 1, 1, 1, JustifyTitleSeparator);
}

void QorHeaderResources::BuildTitleAndAlias() {
  auto* frame = new QorDlgFrame(_resFrame, "titleAliasFrame", BannerStyle);
  frame->SetGridConstraints(1, 0, 2, 1, QorDlgJustifyFill);
  frame->SetGridColumnResizable(0);
  frame->SetGridColumnResizable(1);
  _laTitle = new QorDlgLabel(frame, "laTitle");
  _laTitle->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyRight);
  _edTitle = new QorDlgEditor(frame, "edTitle");
  _edTitle->SetGridConstraints(0, 1, 1, 1, JustifyHorizontal);
  AddAnalyseNotificationCB(_edTitle, _edTitle->GetEditModifyNotification(), &QorHeaderResources::TitleCB,
                           nullptr);
  // In the filter dialog the alias label and editor are never made, so _aliasText stays null for
  // the life of the panel. Code that touches it has to test it first.
  if (_filterMode) return;
  _alias = new QorDlgLabel(frame, "Alias");
  _alias->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyRight);
  _aliasText = new QorDlgEditor(frame, "AliasText");
  _aliasText->SetGridConstraints(1, 1, 1, 1, JustifyHorizontal);
  AddAnalyseNotificationCB(_aliasText, _aliasText->GetEditModifyNotification(), &QorHeaderResources::AliasCB,
                           nullptr);
}

// Builds the icon widgets in both modes and only hides them in filter mode, unlike the alias
// editor, which is left out. ShowIcon can therefore set the picture without asking for the mode.
void QorHeaderResources::BuildIconArea() {
  _laIconNormal = new QorDlgLabel(_resFrame, "laIconNormal");
  _laIconNormal->SetGridConstraints(1, 2, 1, 1, QorDlgJustifyRight);
  _icons = new QorDlgFrame(_resFrame, "Icons", IconsStyle);
  _icons->SetGridConstraints(1, 3, 1, 1, JustifyIcon);
  for (int index = 0; index <= 1; ++index) {
    _icons->SetGridRowResizable(index);
    _icons->SetGridColumnResizable(index);
  }
  _iconPict = new QorDlgLabel(_icons, "IconPict");
  _iconPict->SetGridConstraints(1, 0, 1, 1, JustifyIcon);
  _iconPict->SetIconName(EmptyIcon);
  _edIconNormal = new QorDlgPushButton(_icons, "edIconNormal");
  _edIconNormal->SetGridConstraints(1, 1, 1, 1, JustifyIcon);
  AddAnalyseNotificationCB(_edIconNormal, _edIconNormal->GetPushBActivateNotification(),
                           &QorHeaderResources::EditIconCB, nullptr);
  _iconFileBrowser = new QorDlgPushButton(_icons, "iconFileBrowser");
  _iconFileBrowser->SetGridConstraints(1, 2, 1, 1, JustifyIcon);
  AddAnalyseNotificationCB(_iconFileBrowser, _iconFileBrowser->GetPushBActivateNotification(),
                           &QorHeaderResources::FileBrowserCB, nullptr);
  _resetButtons = new QorDlgPushButton(_resFrame, "ResetButtons");
  _resetButtons->SetGridConstraints(2, 3, 1, 1, JustifyReset);
  AddAnalyseNotificationCB(_resetButtons, _resetButtons->GetPushBActivateNotification(),
                           &QorHeaderResources::ResetCB, nullptr);
  if (!_filterMode) return;
  _icons->SetVisibility(QorDlgHide);
  _laIconNormal->SetVisibility(QorDlgHide);
  _resetButtons->SetVisibility(QorDlgHide);
}

void QorHeaderResources::BuildAcceleratorFrame() {
  // The accelerator frame keeps a header of its own, given here and again in SetHeader. The two
  // must name the same command, or an accelerator would be checked against one command and stored
  // in another.
  _accelFrame = new QorAcceleratorFrame(_resFrame, _header);
  _accelFrame->SetGridConstraints(2, 0, 2, 1, QorDlgJustifyFill);
  AddAnalyseNotificationCB(_accelFrame, _accelFrame->GetAccelModifNotification(),
                           &QorHeaderResources::AcceleratorCB, nullptr);
}

// Switches the panel to another command without rebuilding widgets. The accelerator frame gets the
// header before the refresh writes the new accelerator text into it. With a null header the
// refresh does nothing, and the title, alias and accelerator callbacks stop at their own test of
// _header.
void QorHeaderResources::SetHeader(QorCommandHeader* header) {
  _header = header;
  if (_accelFrame) _accelFrame->SetHeader(header);
  RefreshFromHeader();
}

// Copies the header's values into the widgets, then announces the command through the header's
// callback manager, with the header itself as the data sent. ShowHeaderValues writes the same
// fields without the announcement.
void QorHeaderResources::RefreshFromHeader() {
  if (!_header) return;
  _edTitle->SetText(_header->GetTitle());
  _accelFrame->SetAcceleratorText(_header->GetAccelerator());
  if (_aliasText) _aliasText->SetText(_header->GetUserAlias());
  // Whoever shows the command's accelerator elsewhere hears of the command now shown here.
  QorSmartPtr<QorCommandHeader> hold(_header);
  // Subscribers run code of their own during the dispatch, so the header and its manager are both
  // held by smart pointers until this method returns. The notification is owned here too and goes
  // at the end of the scope.
  QorSmartPtr<QorCallbackManager> manager(_header->GetCallbackManager());
  auto notification = QorAdopt(new QorFrameDnDNotification(QorFrameDnDNotification::AcceleratorAnnounced));
  manager->DispatchCallbacks(QorCommandHeader::SetAcceleratorEvent(), notification.get(), _header);
  ShowIcon(_header->GetIconName(NormalIcon));
}

// Changes the picture only, never the header. An empty name shows EmptyIcon, so the label is not
// left with a blank icon name.
void QorHeaderResources::ShowIcon(const QorString& name) {
  if (_iconPict) _iconPict->SetIconName(name.IsEmpty() ? QorString(EmptyIcon) : name);
}

// Writes to the widgets alone; the header is not touched here. A title set this way reaches the
// command through TitleCB, either from a notification or when ApplyPendingEdits finds that it
// differs.
void QorHeaderResources::SetValues(const QorUnicodeString& title, const QorUnicodeString& accelerator,
                                   const QorString& icon) {
  _edTitle->SetLine(title, 0);
  _accelFrame->SetAcceleratorText(accelerator);
  if (_iconPict) _iconPict->SetIconName(icon);
}

void QorHeaderResources::GetValues(QorUnicodeString& title, QorUnicodeString& accelerator,
                                   QorUnicodeString& alias) const {
  title = _edTitle->GetLine(0);
  _accelFrame->GetAcceleratorText(accelerator);
  alias = QorUnicodeString();
}

void QorHeaderResources::GetAcceleratorText(QorUnicodeString& text) const {
  _accelFrame->GetAcceleratorText(text);
}

// Every key typed is checked and applied at once, so what differs here is a text refused or one the checks
// have not seen (keys inserted with the accelerator editor's buttons): it gets the checks, never less.
void QorHeaderResources::ApplyPendingEdits() {
  if (!_header) return;
  // TitleCB reads the editor itself and ignores its arguments, so it can be called directly with
  // nulls. A title refused before is checked again here and can open the warning again.
  if (_edTitle->GetLine(0) != _header->GetTitle()) TitleCB(nullptr, nullptr, nullptr);
  QorUnicodeString accelerator;
  _accelFrame->GetAcceleratorText(accelerator);
  const QorUnicodeString& current = _header->GetAccelerator();
  // A command without an accelerator holds either an empty text or QorAfrNullAccelerator. An empty
  // editor matches both, so the check below runs only on a real difference: empty against the null
  // value is no change, while empty against a real accelerator is one.
  const bool none = current.IsEmpty() || current == QorUnicodeString(QorAfrNullAccelerator);
  if (accelerator != current && !(accelerator.IsEmpty() && none))
    _accelFrame->CheckAcceleratorCB(nullptr, nullptr, nullptr);
}

void QorHeaderResources::SetAcceleratorSensitivity(int state) {
  if (_accelFrame) _accelFrame->SetSensitivity(state);
}

// --- Title and alias ---

void QorHeaderResources::TitleCB(QorCommand*, QorNotification*, QorCallbackData) {
  const QorUnicodeString text = _edTitle->GetText();
  TraFRAMECUSTO.TraPutLN(text + QorUnicodeString(" title changed"));
  if (!_header) return;
  if (text.IsEmpty()) {
    _edTitle->SetText(_header->GetTitle());
    return;
  }
  // Putting the header's own title back into the editor ends here if it raises a notification, so
  // a restored title is neither checked for a clash nor recorded as an edit.
  if (text == _header->GetTitle()) return;
  if (FindRefusingTitleClash(text)) {
    _titleWarningText = text;
    ShowWarning(Built(_titleWarningMsg, &text, 1), &QorHeaderResources::TitleWarningOKCB);
    return;
  }
  RenameSelectedLine(text);
  _header->SetTitle(text);
  // The key joins the field and the command's identifier, so edits of the title, alias and
  // accelerator of one command are told apart.
  if (_customize) _customize->RecordEdit("Title:" + _header->GetID());
}

// Only macro commands must keep titles of their own: a macro is started by its title. Every header with the
// same title is asked, so that an ordinary command listed first does not hide a macro behind it. Without the
// customisation interface a clash cannot be cleared and counts.
QorCommandHeader* QorHeaderResources::FindRefusingTitleClash(const QorUnicodeString& text) const {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorSmartPtr<QorIAfrCustomize> customize;
  if (frame) customize = QorQuery<QorIAfrCustomize>(frame, IID_QorIAfrCustomize);
  QorCommandHeader* refusing = nullptr;
  ForEachHeader([&](QorCommandHeader* header) {
    // Once a header refuses, the rest of the walk does nothing, so the first one in list order is
    // returned. The edited header is skipped, which lets a user change only the case of its title,
    // from "line" to "Line".
    if (refusing || header == _header || !SameIgnoringCase(header->GetTitle(), text)) return;
    if (!customize || SUCCEEDED(customize->IsMacroCommandID(QorUnicodeString(header->GetID()), true)))
      refusing = header;
  });
  return refusing;
}

// Follows the same steps as TitleCB, but here a clash with any other command refuses the text,
// macro or not. The editor is missing in filter mode, hence the check before it is read.
void QorHeaderResources::AliasCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (QOR_CHECK_POINTER_FAILED(_aliasText)) return;
  const QorUnicodeString text = _aliasText->GetText();
  TraFRAMECUSTO.TraPutLN(text + QorUnicodeString(" alias changed"));
  if (!_header) return;
  if (text.IsEmpty()) {
    _aliasText->SetText(_header->GetUserAlias());
    return;
  }
  if (text == _header->GetUserAlias()) return;
  if (QorCommandHeader* clashing = FindAliasClash(text)) {
    _aliasWarningText = text;
    // The order is fixed by the message: the refused alias is its first parameter, the title of
    // the command that already has it the second.
    const QorUnicodeString parameters[] = {text, clashing->GetTitle()};
    ShowWarning(Built(_aliasWarningMsg, parameters, 2), &QorHeaderResources::AliasWarningOKCB);
    return;
  }
  _header->SetUserAlias(text);
  if (_customize) _customize->RecordEdit("Alias:" + _header->GetID());
}

// Expects a text that is not empty, which AliasCB has made sure of. With an empty one, every other
// command without an alias would count as a clash.
QorCommandHeader* QorHeaderResources::FindAliasClash(const QorUnicodeString& text) const {
  QorCommandHeader* clashing = nullptr;
  ForEachHeader([&](QorCommandHeader* header) {
    if (!clashing && header != _header && SameIgnoringCase(header->GetUserAlias(), text)) clashing = header;
  });
  return clashing;
}

// Opens a box whose OK button calls the given method. The box is not kept in a field: that method
// gets it back as the sender and must pass itself to CloseWarning, so that the callback removed is
// the one added here.
void QorHeaderResources::ShowWarning(const QorUnicodeString& text,
                                     void (QorHeaderResources::*ok)(QorCommand*, QorNotification*,
                                                                    QorCallbackData)) {
  auto* box = new QorDlgNotify(this, "NotifyMode", WarningStyle);
  box->SetText(text);
  AddAnalyseNotificationCB(box, box->GetDiaOKNotification(), ok, nullptr);
  box->SetVisibility(QorDlgShow);
}

void QorHeaderResources::CloseWarning(QorCommand* sender,
                                      void (QorHeaderResources::*ok)(QorCommand*, QorNotification*,
                                                                     QorCallbackData)) {
  auto* box = dynamic_cast<QorDlgNotify*>(sender);
  if (QOR_CHECK_POINTER_FAILED(box)) return;
  RemoveAnalyseNotificationCB(box, box->GetDiaOKNotification(), ok);
  // This runs inside the box's own OK notification, so the box is released later rather than
  // deleted under the code that is still notifying.
  box->RequestDelayedDestruction();
}

// The refused text stayed in the editor while the warning was open, and only now gives way to the
// title the command still has.
void QorHeaderResources::TitleWarningOKCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  CloseWarning(sender, &QorHeaderResources::TitleWarningOKCB);
  if (_header) _edTitle->SetText(_header->GetTitle());
}

void QorHeaderResources::AliasWarningOKCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  CloseWarning(sender, &QorHeaderResources::AliasWarningOKCB);
  if (_header && _aliasText) _aliasText->SetText(_header->GetUserAlias());
}

// Gives -1 when there is no customise dialog, no list, no selection or more than one line
// selected. A result of 0 or more therefore also proves that _customize and its list exist, which
// RenameSelectedLine relies on.
int QorHeaderResources::SingleSelectedLine() const {
  QorDlgSelectorList* list = _customize ? _customize->GetCommandsList() : nullptr;
  return list && list->GetSelectCount() == 1 ? list->GetFirstSelect() : -1;
}

// The line keeps its place and its selection: the new text goes in before it, the old one goes.
void QorHeaderResources::RenameSelectedLine(const QorUnicodeString& title) {
  const int line = SingleSelectedLine();
  if (line < 0) return;
  QorDlgSelectorList* list = _customize->GetCommandsList();
  list->SetLine(title, line, QorDlgLineInsert);
  list->SetSelect(line, 0);
  list->ClearLine(line + 1);
}

// --- Accelerator ---

void QorHeaderResources::AcceleratorCB(QorCommand*, QorNotification*, QorCallbackData) {
  QorUnicodeString text;
  _accelFrame->GetAcceleratorText(text);
  if (!_header) return;
  _header->SetAccelerator(text);
  if (_customize) _customize->RecordEdit("Accelerator:" + _header->GetID());
}

// --- Icons ---

void QorHeaderResources::EditIconCB(QorCommand*, QorNotification*, QorCallbackData) {
  TraFRAMECUSTO.TraPutLN("EditIconCB");
  if (_iconBrowser) {
    // The button toggles the browser; the browser forgets itself here as it closes.
    QorIconBrowse* browser = _iconBrowser;
    // The field is cleared before Cancel runs. Cancel tells the panel to forget the browser only
    // if the panel still names it, so it finds nothing left to do here.
    _iconBrowser = nullptr;
    browser->Cancel(nullptr, nullptr);
    return;
  }
  // The browser scans its folders and shows itself from its constructor, so no call to show it
  // follows. A chosen icon does not come back through this panel: the browser hands it to the
  // customise dialog. "large" limits it to icons of 32 by 32.
  _iconBrowser = new QorIconBrowse(QorUnicodeString("large"));
}

void QorHeaderResources::FileBrowserCB(QorCommand*, QorNotification*, QorCallbackData) {
  // One file dialog at a time: pressing again brings the open one back.
  if (_fileBrowser) {
    _fileBrowser->SetVisibility(QorDlgShow);
    return;
  }
  // The pointer marks the dialog as open. FileClosedCB clears it, whether the dialog ended by OK,
  // Cancel or its window being closed, and the next press then makes a new one.
  _fileBrowser = new QorDlgStdFile(_resFrame, "fileBrowser", FileDialogStyle);
  // The frame's own icons are PNG files; bitmaps are taken too.
  const QorUnicodeString labels[] = {QorUnicodeString("Icons (*.bmp, *.png)")};
  const QorString patterns[] = {"*.bmp;*.png"};
  _fileBrowser->SetFilterStrings(labels, patterns, 1);
  _fileBrowser->SetVisibility(QorDlgShow);
  AddAnalyseNotificationCB(_fileBrowser, _fileBrowser->GetDiaOKNotification(),
                           &QorHeaderResources::FileSelectedCB, nullptr);
  AddAnalyseNotificationCB(_fileBrowser, _fileBrowser->GetDiaCANCELNotification(),
                           &QorHeaderResources::FileClosedCB, nullptr);
  AddAnalyseNotificationCB(_fileBrowser, _fileBrowser->GetWindCloseNotification(),
                           &QorHeaderResources::FileClosedCB, nullptr);
}

// Turns the chosen file into an icon name and passes it on. The selection is read before the
// dialog is closed, and the dialog is closed before the name is judged, so a refused name leaves
// only the warning on screen.
void QorHeaderResources::FileSelectedCB(QorCommand* from, QorNotification* notification,
                                        QorCallbackData data) {
  if (QOR_CHECK_POINTER_FAILED(from) || QOR_CHECK_POINTER_FAILED(_fileBrowser)) return;
  auto* dialog = dynamic_cast<QorDlgStdFile*>(from);
  if (!dialog) return;
  QorString name = IconNameOfFile(dialog->GetSelection());
  // A chosen file is done with, as a cancelled one is.
  FileClosedCB(from, notification, data);
  // The name is used as an icon name, not as a path, so an empty one or one that QorIsSafeFileName
  // refuses goes no further than the warning.
  if (name.IsEmpty() || !QorIsSafeFileName(name)) {
    const QorUnicodeString file = dialog->GetFileName();
    ShowWarning(
        QorMsgCatalog::BuildMessage("QorDnDCustomize", "IconFileWarning.Title", &file, 1,
                                    "The file \"{1}\" gives no icon name: choose a file named after its "
                                    "icon, such as I_MyIcon.bmp"),
        &QorHeaderResources::IconWarningOKCB);
    return;
  }
  // The customise dialog applies the icon. This panel does not set it on the header, so without
  // that dialog the choice has no effect.
  if (QorDnDCustomize* customize = OpenCustomizeDialog()) customize->IconSelected(name);
}

void QorHeaderResources::FileClosedCB(QorCommand* from, QorNotification*, QorCallbackData) {
  if (QOR_CHECK_POINTER_FAILED(from)) return;
  auto* dialog = dynamic_cast<QorDlgStdFile*>(from);
  if (!dialog) return;
  dialog->SetVisibility(QorDlgHide);
  dialog->RequestDelayedDestruction();
  // The dialog closed is the one that sent the notification. The field is cleared only if it names
  // that same dialog, so a late notification from an earlier one does not lose track of a newer
  // one.
  if (dialog == _fileBrowser) _fileBrowser = nullptr;
}

// Nothing is put back here, unlike after a title or alias warning, because a refused file changed
// neither the header nor a field.
void QorHeaderResources::IconWarningOKCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  CloseWarning(sender, &QorHeaderResources::IconWarningOKCB);
}

// --- Reset ---

void QorHeaderResources::ResetCB(QorCommand*, QorNotification*, QorCallbackData) {
  // One reset dialog at a time: pressing again brings the open one back.
  if (_resetDialog) {
    _resetDialog->SetVisibility(QorDlgShow);
    return;
  }
  _resetDialog = new QorDlgDialog(this, "ResetDialog", ResetDialogStyle);
  auto* frame = new QorDlgFrame(_resetDialog, "ResetFrame", ResetFrameStyle);
  frame->SetDefaultOrientation(QorDlgVertical);
  new QorDlgLabel(frame, "ResetLabel");
  // Only the first button is kept: it starts checked, and its state alone tells ResetOKCB which
  // reset was chosen.
  _radioButton1 = new QorDlgRadioButton(frame, "RadioButton1");
  _radioButton1->SetState(QorDlgCheck, 0);
  new QorDlgRadioButton(frame, "RadioButton2");
  _resetDialog->SetVisibility(QorDlgShow);
  AddAnalyseNotificationCB(_resetDialog, _resetDialog->GetDiaOKNotification(), &QorHeaderResources::ResetOKCB,
                           nullptr);
  AddAnalyseNotificationCB(_resetDialog, _resetDialog->GetDiaCANCELNotification(),
                           &QorHeaderResources::ResetCloseCB, nullptr);
  AddAnalyseNotificationCB(_resetDialog, _resetDialog->GetWindCloseNotification(),
                           &QorHeaderResources::ResetCloseCB, nullptr);
}

void QorHeaderResources::ResetCloseCB(QorCommand*, QorNotification*, QorCallbackData) {
  CloseResetDialog();
}

// Shared by OK, Cancel and the window's close. The callbacks go first, so that nothing the dialog
// still sends reaches this panel; the pointers are then cleared, which lets ResetCB build a new
// dialog. The radio button belongs to the dialog and must be forgotten with it. A second call
// finds no dialog and returns.
void QorHeaderResources::CloseResetDialog() {
  if (!_resetDialog) return;
  RemoveAnalyseNotificationCB(_resetDialog, _resetDialog->GetDiaOKNotification(),
                              &QorHeaderResources::ResetOKCB);
  RemoveAnalyseNotificationCB(_resetDialog, _resetDialog->GetDiaCANCELNotification(),
                              &QorHeaderResources::ResetCloseCB);
  RemoveAnalyseNotificationCB(_resetDialog, _resetDialog->GetWindCloseNotification(),
                              &QorHeaderResources::ResetCloseCB);
  _resetDialog->RequestDelayedDestruction();
  _resetDialog = nullptr;
  _radioButton1 = nullptr;
}

// The radio button has to be read before CloseResetDialog, which forgets it. The empty icon shown
// first is replaced when ShowHeaderValues writes the values of the reset command.
void QorHeaderResources::ResetOKCB(QorCommand*, QorNotification*, QorCallbackData) {
  if (l_QorApplicationFrame::GetFrame()) QorApplicationFrame::SetBusyCursor();
  ShowIcon(QorString());
  // The first choice without a command to reset resets nothing, rather than every command.
  if (_radioButton1 && _radioButton1->GetState() == QorDlgCheck) {
    if (_header) ResetOne();
  } else {
    ResetAll();
  }
  CloseResetDialog();
  if (_customize) _customize->RecordEdit();
}

// A macro whose default title is its identifier keeps the title it was given: the identifier is no title a
// user would recognise.
QorUnicodeString QorHeaderResources::ResetTitleOf(const QorCommandHeader* header) const {
  const bool macro = _customize && header->GetCategory2() == _customize->GetMacCmdsStr();
  if (macro && header->GetDefaultTitle() == QorUnicodeString(header->GetID())) return header->GetTitle();
  return header->GetDefaultTitle();
}

// Changes the header only; the callers bring the list and the fields up to date. Empty default
// icon names are written as well, and ResetOne then fills in the pressed and focused ones.
void QorHeaderResources::ResetToDefaults(QorCommandHeader* header) const {
  header->SetTitle(ResetTitleOf(header));
  header->SetUserAlias(header->GetDefaultUserAlias());
  header->SetAccelerator(header->GetDefaultAccelerator());
  for (int state : {NormalIcon, FocusedIcon, PressedIcon})
    header->SetIconName(header->GetDefaultIconName(state), state);
}

// Needs a header, which ResetOKCB has tested. The list line is renamed through the selection, not
// by looking up the old title, so it is done after the header has its new title.
void QorHeaderResources::ResetOne() {
  ResetToDefaults(_header);
  // Read after the reset, so the variants come from the default normal icon and not from one the
  // user had set. With "I_Line" as default and no pressed or focused default, the command gets
  // "IP_Line" and "IF_Line".
  const QorString normal = _header->GetIconName(NormalIcon);
  if (_header->GetDefaultIconName(PressedIcon).IsEmpty())
    _header->SetIconName(IconVariant(normal, "IP_"), PressedIcon);
  if (_header->GetDefaultIconName(FocusedIcon).IsEmpty())
    _header->SetIconName(IconVariant(normal, "IF_"), FocusedIcon);
  RenameSelectedLine(_header->GetTitle());
  ShowHeaderValues();
  if (_customize) _customize->UpdateIconFrame(nullptr, nullptr, nullptr);
}

// Every command the list shows, in the category shown: a header counts when its title is, identically, the
// text of a line.
void QorHeaderResources::ResetAll() {
  QorDlgSelectorList* list = _customize ? _customize->GetCommandsList() : nullptr;
  if (!list) return;
  const QorUnicodeString category = _customize->GetCurrentCategory();
  // In these two categories the list itself decides which commands are reset. In any other one the
  // header's own category must match too, so a command of another category with the same title is
  // left alone.
  const bool wholeList = category == _customize->GetAllCmdsStr() || category == _customize->GetMacCmdsStr();
  ForEachHeader([&](QorCommandHeader* header) {
    if (header->GetVisibility() == 0 || (!wholeList && header->GetCategory2() != category)) return;
    // The line must be found before the reset, while the header still has the title the list
    // shows. Afterwards the title may have changed and the lookup would miss; the number found
    // here stays valid because the text is replaced in place.
    const int line = list->LocateLine(header->GetTitle(), 0);
    if (line < 0) return;
    ResetToDefaults(header);
    list->SetLine(header->GetTitle(), line, QorDlgLineReplace);
  });
  if (!_header) return;
  // The current command is looked up by its title after the reset, which is what the list now
  // shows. If it is not in the list the selection is left alone, but the fields are still
  // refreshed.
  const int line = list->LocateLine(_header->GetTitle(), 0);
  if (line >= 0) list->SetSelect(line, 0);
  _customize->UpdateIconFrame(nullptr, nullptr, nullptr);
  ShowHeaderValues();
}

// Expects a header and does not test it: ResetOne runs only with one, and ResetAll returns before
// this call without one. The alias editor is tested because filter mode has none.
void QorHeaderResources::ShowHeaderValues() {
  _edTitle->SetText(_header->GetTitle());
  _accelFrame->SetAcceleratorText(_header->GetAccelerator());
  if (_aliasText) _aliasText->SetText(_header->GetUserAlias());
  ShowIcon(_header->GetIconName(NormalIcon));
}
