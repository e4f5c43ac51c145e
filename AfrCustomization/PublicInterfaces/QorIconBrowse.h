#pragma once

#include "QorBaseUnknown.h"
#include "QorCommandHeader.h"
#include "QorFrameExport.h"
#include "QorFrmDialog.h"
#include "QorLists.h"
#include "QorMsgCatalog.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorDlgEditor;
class QorDlgFrame;
class QorDlgLabel;
class QorDlgPushButton;

// The icon browser "IconBrowser" (docs/icon-browser.md): a modeless dialog that shows, 49 at a time on a 7 x
// 7 grid of buttons, the icon files of one size ("large", "normal" or "small") found below the icon folders
// of QorGraphicPath, narrowed by a search text. Pressing an icon dispatches ICON_SELECTED on the browser's
// callback manager; the browser stays open until it is cancelled or closed, which dispatches BROWSER_CLOSED
// and destroys it. Images are opened only for the pages visited, to check their size.
class QOR_MODULE_API QorIconBrowse : public QorFrmDialog {
  QOR_DECLARE_CLASS
 public:
  // An empty size means the "IconSize" setting of "FrameGeneral", else "normal". The browser is a child of
  // the frame's application document and shows itself at once when an icon folder exists.
  explicit QorIconBrowse(const QorUnicodeString& size = QorUnicodeString("normal"));
  ~QorIconBrowse() override;

  // Scans the icon folders and shows the first page.
  int Activate(QorCommand* from, QorNotification* notification) override;
  // Dispatches BROWSER_CLOSED and destroys the browser after the current callback; once only.
  int Cancel(QorCommand* from, QorNotification* notification) override;
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // An icon button: it becomes the selected icon and ICON_SELECTED is dispatched.
  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // "prev", "next", or null for the first page.
  void PageChangeCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  // The name of the icon pressed last, empty before.
  void GetIconSelected(QorString& name) const { name = _selectedIcon; }
  // "QorIconBrowse" at level 0, then the files of the classes it derives from.
  QorString GetResourceFilename(int level) const override;

  // The manager the events are dispatched on, with the browser as client data; made on first use.
  QorCallbackManager* GetCallbackManager();
  static const char* ICON_SELECTED();
  static const char* BROWSER_CLOSED();

  // The order of the icon entries: -1, 0 or 1 by byte order; 0 when either is null.
  static int CompareIconName(QorString* a, QorString* b);

  static constexpr QorDlgStyle Style = 0x601;
  static constexpr int Rows = 7;
  static constexpr int Columns = 7;
  static constexpr int IconsPerPage = Rows * Columns;

 private:
  void ScanPath();
  void ScanIcons(const QorUnicodeString& directory);
  void CheckIconsSize();
  bool AcceptsFile(const QorString& fileName) const;
  bool SizeTakesPng() const;
  void SortIcons();
  bool AcceptsImageSize(const QorString& path, bool& known) const;
  void BuildWidgets();
  void BuildIconButtons();
  void ShowPage();
  void Dispatch(const char* event);
  static int SearchCB(const QorUnicodeString& text, void* browser);
  void Search(const QorUnicodeString& text);

  QorDlgEditor* _search = nullptr;
  QorListValQorString _allIcons;
  QorListValQorString _candidates;
  QorListValQorString _shownNames;
  QorListValQorString _seenNames;
  int _page = 1;
  QorListOfQorUnicodeString _iconDirectories;
  QorDlgFrame* _iconFrame = nullptr;
  QorUnicodeString _size;
  QorString _selectedIcon;
  QorDlgPushButton* _iconButtons[10][10] = {};
  int _pageCount = 0;
  QorDlgFrame* _navFrame = nullptr;
  QorDlgLabel* _pageLabel = nullptr;
  QorMsg _pageLabelMessage;
  QorDlgPushButton* _prevButton = nullptr;
  QorDlgPushButton* _nextButton = nullptr;
  QorSmartPtr<QorCallbackManager> _callbacks;
  bool _closing = false;
};
