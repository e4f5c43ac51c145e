// The icon browser (docs/icon-browser.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorIconBrowse"

#include "QorIconBrowse.h"

#include <algorithm>
#include <string_view>

#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorDlgContainer.h"
#include "QorDlgControls.h"
#include "QorDnDCustomize.h"
#include "QorHeaderResources.h"
#include "QorImageReader.h"
#include "QorNotification.h"
#include "QorSettingRepository.h"
#include "QorSystem.h"

QOR_IMPLEMENT_CLASS(QorIconBrowse, QorFrmDialog, "AfrCustomization")

namespace {

// An icon entry: the icon name, this separator, the file's path.
constexpr const char* EntrySeparator = " , ";

QorDialog* ApplicationDocument() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetApplicationDocument() : nullptr;
}

QorUnicodeString DefaultSize() {
  QorString size("normal");
  if (QorSettingRepository* settings = QorSettingRepository::GetRepository("FrameGeneral", 0, 1, nullptr))
    settings->ReadSetting("IconSize", size);
  return QorUnicodeString(size);
}

void SplitEntry(const QorString& entry, QorString& name, QorString& path) {
  int separator = entry.SearchSubString(EntrySeparator);
  name = separator < 0 ? entry : entry.SubString(0, separator);
  path = separator < 0 ? QorString() : entry.SubString(separator + 3);
}

// The size an icon must have for each folder size; false for a size text the browser does not know.
bool SizeFits(const QorString& size, int width, int height, bool& known) {
  auto within = [&](int low, int high) {
    return width >= low && width <= high && height >= low && height <= high;
  };
  known = true;
  if (size == "large") return width == 32 && height == 32;
  if (size == "normal") return within(21, 29);
  if (size == "small") return within(16, 18);
  known = false;
  return false;
}

}  // namespace

// The events are notification classes of the object modeler, registered when first named.
const char* QorIconBrowse::ICON_SELECTED() {
  static const QorMetaObject event("QorIconBrowseICON_SELECTEDEvt", QorNotification::MetaObject(),
                                   "AfrCustomization");
  return event.GetName();
}

const char* QorIconBrowse::BROWSER_CLOSED() {
  static const QorMetaObject event("QorIconBrowseBROWSER_CLOSEDEvt", QorNotification::MetaObject(),
                                   "AfrCustomization");
  return event.GetName();
}

QorIconBrowse::QorIconBrowse(const QorUnicodeString& size)
    : QorFrmDialog(ApplicationDocument(), "IconBrowser", Style), _size(size) {
  if (!l_QorApplicationFrame::GetFrame()) {
    QorSysCheckFailure("ExpressionCheck:l_QorApplicationFrame::GetFrame()", QOR_SOURCE_PATH, __LINE__);
    return;
  }
  if (_size.IsEmpty()) _size = DefaultSize();
  QorMsgCatalog catalog;
  if (SUCCEEDED(catalog.LoadMsgCatalog("QorIconBrowse")))
    _pageLabelMessage = catalog.GetCatalogMsg("PageLabel");
  AddAnalyseNotificationCB(this, GetDiaOKNotification(), &QorIconBrowse::CancelCB, nullptr);
  AddAnalyseNotificationCB(this, GetWindCloseNotification(), &QorIconBrowse::CancelCB, nullptr);
  QorApplicationFrame::SetBusyCursor();
  Activate(nullptr, nullptr);
}

QorIconBrowse::~QorIconBrowse() = default;

QorString QorIconBrowse::GetResourceFilename(int level) const {
  return level <= 0 ? QorString("QorIconBrowse") : QorFrmDialog::GetResourceFilename(level);
}

// A second call scans again; the widgets are made once.
int QorIconBrowse::Activate(QorCommand*, QorNotification*) {
  ScanPath();
  BuildWidgets();
  if (_iconDirectories.Size() == 0) return 0;
  BuildIconButtons();
  _allIcons.RemoveAll();
  _candidates.RemoveAll();
  _shownNames.RemoveAll();
  _seenNames.RemoveAll();
  _page = 1;
  for (const QorUnicodeString& directory : _iconDirectories) ScanIcons(directory);
  SortIcons();
  PageChangeCB(nullptr, nullptr, nullptr);
  SetVisibility(QorDlgShow);
  return 0;
}

void QorIconBrowse::BuildWidgets() {
  if (_iconFrame) return;
  SetGridColumnResizable(0);
  SetGridRowResizable(2);
  _navFrame = new QorDlgFrame(this, "navFrame", 0x80001);
  _navFrame->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  _navFrame->SetGridColumnResizable(2);
  _search = new QorDlgEditor(_navFrame, "search", 0);
  _search->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
  _search->SetInputCallback(&QorIconBrowse::SearchCB, this);
  _prevButton = new QorDlgPushButton(_navFrame, "prev", QorDlgPushBTitleAndIcon);
  _prevButton->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _prevButton->SetTitle(QorUnicodeString("<-"));
  _prevButton->SetIconName("I_VCRSkipBackward");
  AddAnalyseNotificationCB(_prevButton, _prevButton->GetPushBActivateNotification(),
                           &QorIconBrowse::PageChangeCB, nullptr);
  _nextButton = new QorDlgPushButton(_navFrame, "next", QorDlgPushBTitleAndIcon);
  _nextButton->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
  _nextButton->SetTitle(QorUnicodeString("->"));
  _nextButton->SetIconName("I_VCRSkipForward");
  AddAnalyseNotificationCB(_nextButton, _nextButton->GetPushBActivateNotification(),
                           &QorIconBrowse::PageChangeCB, nullptr);
  _pageLabel = new QorDlgLabel(_navFrame, "navLabel", 0);
  _pageLabel->SetGridConstraints(1, 2, 1, 1, QorDlgJustifyRight | QorDlgJustifyBottom);
  (new QorDlgSeparator(this, "navSep", 0))->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
  _iconFrame = new QorDlgFrame(this, "IconFrame", 0x80001);
  _iconFrame->SetGridConstraints(2, 0, 1, 1, QorDlgJustifyFill);
  for (int i = 0; i < Rows; ++i) _iconFrame->SetGridRowResizable(i);
  for (int i = 0; i < Columns; ++i) _iconFrame->SetGridColumnResizable(i);
}

void QorIconBrowse::BuildIconButtons() {
  if (_iconButtons[0][0]) return;
  constexpr int FixedSize = QorDlgJustifyFill | QorDlgJustifyFixedWidth | QorDlgJustifyFixedHeight;
  for (int row = 0; row < Rows; ++row)
    for (int column = 0; column < Columns; ++column) {
      QorString name = "iconButton" + QorString::FromInt(row) + QorString::FromInt(column);
      auto* button = new QorDlgPushButton(_iconFrame, name, 0);
      button->SetGridConstraints(row, column, 1, 1, FixedSize);
      AddAnalyseNotificationCB(button, button->GetPushBActivateNotification(), &QorIconBrowse::OKCB, nullptr);
      _iconButtons[row][column] = button;
    }
}

// Only folders named for icons are searched, each through its sub-folder of the size. A size that could leave
// the folder ("..", a separator) names none.
void QorIconBrowse::ScanPath() {
  _iconDirectories.RemoveAll();
  const QorString size = _size.ConvertToUTF8();
  const char* graphicPath = QorGetEnv("QorGraphicPath");
  if (!graphicPath || !QorIsSafeFileName(size)) return;
  const QorString path(graphicPath);
  for (int start = 0; start <= path.GetLengthInByte();) {
    int end = path.SearchSubString(";", start);
    if (end < 0) end = path.GetLengthInByte();
    QorString element = path.SubString(start, end - start);
    if (!element.IsEmpty() && element.SearchSubString("icons") >= 0)
      _iconDirectories.Append(QorUnicodeString(QorMakePath(element, size)));
    start = end + 1;
  }
}

// Only normal icons are listed, not their "IP", "IF" or "P2" variants. Only PNG files are read; the sizes
// other than "large" take them only while QorPNGPRIORITY is set. The extension is looked at first: most files
// that are not icons go there.
bool QorIconBrowse::AcceptsFile(const QorString& fileName) const {
  const std::string_view name = fileName.view();
  const std::size_t dot = name.find('.');
  if (dot == 0 || dot == std::string_view::npos || name.substr(dot + 1) != "png") return false;
  if (name.find("I_") == std::string_view::npos) return false;
  for (std::string_view variant : {"IP", "IF", "P2"})
    if (name.find(variant) != std::string_view::npos) return false;
  return true;
}

bool QorIconBrowse::SizeTakesPng() const {
  return _size == QorUnicodeString("large") || QorGetEnv("QorPNGPRIORITY") != nullptr;
}

// Entries are gathered from every folder, then sorted once (SortIcons).
void QorIconBrowse::ScanIcons(const QorUnicodeString& directory) {
  if (!SizeTakesPng()) return;
  const QorString folder = directory.ConvertToUTF8();
  QorDirectory* listing = QorOpenDirectory(folder.c_str());
  if (!listing) return;
  // The entry is "name , " and the path QorMakePath(folder, file) gives, written in one piece.
  const std::string prefix = folder.str() + (folder.IsEmpty() || folder.EndsWith("/") ? "" : "/");
  for (QorDirEntry entry; QorReadDirectory(listing, entry);) {
    if (entry.isDirectory || !AcceptsFile(entry.name)) continue;
    const std::string_view file = entry.name.view();
    std::string icon;
    icon.reserve(2 * file.size() + prefix.size() + 3);
    icon.append(file.substr(0, file.find('.'))).append(EntrySeparator).append(prefix).append(file);
    _allIcons.Append(QorString(std::move(icon)));
  }
  QorCloseDirectory(listing);
}

// Byte order, as CompareIconName gives it, with one comparison per step; the candidates start as a copy.
void QorIconBrowse::SortIcons() {
  std::sort(_allIcons.begin(), _allIcons.end(),
            [](const QorString& a, const QorString& b) { return a.str() < b.str(); });
  _candidates = _allIcons;
  _pageCount = (_allIcons.Size() + IconsPerPage - 1) / IconsPerPage;
}

int QorIconBrowse::CompareIconName(QorString* a, QorString* b) {
  if (!a || !b) return 0;
  return a->Compare(*b);
}

// An unreadable image counts as 0 x 0.
bool QorIconBrowse::AcceptsImageSize(const QorString& path, bool& known) const {
  int width = 0, height = 0;
  if (auto image = QorAdopt(QorPixelImage::CreateFromFile(path.c_str(), 0, 0))) image->GetSize(width, height);
  return SizeFits(_size.ConvertToUTF8(), width, height, known);
}

// Images are opened only as far as the current page needs. Of several entries of one name the first in
// order is examined and the others dropped, even when the first is refused.
void QorIconBrowse::CheckIconsSize() {
  const int target = _page * IconsPerPage;
  for (int index = (_page - 1) * IconsPerPage + 1;
       index <= _candidates.Size() && _shownNames.Size() < target;) {
    QorString name, path;
    SplitEntry(_candidates[index], name, path);
    if (_seenNames.Locate(name)) {
      _candidates.RemovePosition(index);
      continue;
    }
    _seenNames.Append(name);
    bool known = false;
    if (AcceptsImageSize(path, known)) {
      _shownNames.Append(name);
      ++index;
    } else if (known) {
      _candidates.RemovePosition(index);
    } else {
      ++index;
    }
  }
  _pageCount = (_candidates.Size() + IconsPerPage - 1) / IconsPerPage;
}

void QorIconBrowse::PageChangeCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  if (!l_QorApplicationFrame::GetFrame()) {
    QorSysCheckFailure("ExpressionCheck:l_QorApplicationFrame::GetFrame()", QOR_SOURCE_PATH, __LINE__);
    return;
  }
  if (QOR_CHECK_POINTER_FAILED(_prevButton) || QOR_CHECK_POINTER_FAILED(_nextButton)) return;
  QorApplicationFrame::SetBusyCursor();
  _prevButton->SetSensitivity(QorDlgEnable);
  _nextButton->SetSensitivity(QorDlgEnable);
  if (!sender)
    _prevButton->SetSensitivity(QorDlgDisable);
  else if (sender == _nextButton)
    ++_page;
  else if (sender == _prevButton && _page > 1)
    --_page;
  CheckIconsSize();
  // With no icon at all there is no page to go to either.
  if (_page >= _pageCount) _nextButton->SetSensitivity(QorDlgDisable);
  if (_page == 1) _prevButton->SetSensitivity(QorDlgDisable);
  ShowPage();
}

void QorIconBrowse::ShowPage() {
  QorUnicodeString label;
  if (!_pageLabelMessage.IsEmpty()) {
    const QorUnicodeString parameters[] = {QorUnicodeString::FromInt(_page),
                                           QorUnicodeString::FromInt(_pageCount)};
    label = _pageLabelMessage.BuildMessage(parameters, 2) + QorUnicodeString("  ");
  }
  if (_pageLabel) _pageLabel->SetTitle(label);
  int k = (_page - 1) * IconsPerPage + 1;
  for (int row = 0; row < Rows; ++row)
    for (int column = 0; column < Columns; ++column, ++k) {
      QorDlgPushButton* button = _iconButtons[row][column];
      if (!button) continue;
      if (k > _shownNames.Size()) {
        button->SetVisibility(QorDlgHide);
        continue;
      }
      button->SetIconName(_shownNames[k]);
      button->SetShortHelp(QorUnicodeString(_shownNames[k]));
      button->SetVisibility(QorDlgShow);
    }
}

// Accepts every text typed: the search only filters the icons.
int QorIconBrowse::SearchCB(const QorUnicodeString& text, void* browser) {
  if (browser) static_cast<QorIconBrowse*>(browser)->Search(text);
  return 1;
}

void QorIconBrowse::Search(const QorUnicodeString& text) {
  _candidates.RemoveAll();
  _shownNames.RemoveAll();
  _seenNames.RemoveAll();
  const QorString wanted = text.ToLower().ConvertToUTF8();
  for (const QorString& icon : _allIcons)
    if (wanted.IsEmpty() || QorUnicodeString(icon).ToLower().ConvertToUTF8().SearchSubString(wanted) >= 0)
      _candidates.Append(icon);
  _page = 1;
  PageChangeCB(nullptr, nullptr, nullptr);
}

void QorIconBrowse::OKCB(QorCommand* sender, QorNotification*, QorCallbackData) {
  if (QOR_CHECK_POINTER_FAILED(sender)) return;
  auto* button = dynamic_cast<QorDialog*>(sender);
  if (!button) return;
  _selectedIcon = button->GetShortHelp().ConvertToUTF8();
  Dispatch(ICON_SELECTED());
  // The Customize dialog gives the icon to the command it shows.
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand)) {
    QorString name = _selectedIcon;
    customize->IconSelected(name);
  }
}

int QorIconBrowse::Cancel(QorCommand*, QorNotification*) {
  if (_closing) return 0;
  _closing = true;
  Dispatch(BROWSER_CLOSED());
  SetVisibility(QorDlgHide);
  RequestDelayedDestruction();
  if (auto* customize = dynamic_cast<QorDnDCustomize*>(CustomizeCommand))
    if (QorHeaderResources* panel = customize->GetResourcesPanel(); panel && panel->GetIconBrowser() == this)
      panel->SetIconBrowser(nullptr);
  return 0;
}

void QorIconBrowse::CancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  Cancel(nullptr, nullptr);
}

QorCallbackManager* QorIconBrowse::GetCallbackManager() {
  if (!_callbacks) _callbacks = QorAdopt(new QorCallbackManager);
  return _callbacks.get();
}

// A subscriber may close the browser from its function: the browser is held for the dispatch.
void QorIconBrowse::Dispatch(const char* event) {
  if (!_callbacks) return;
  QorSmartPtr<QorIconBrowse> self(this);
  QorSmartPtr<QorCallbackManager> manager = _callbacks;
  manager->DispatchCallbacks(event, nullptr, this);
}
