#pragma once

#include <set>

#include "QorDialog.h"
#include "QorDlgNotification.h"
#include "QorFrameExport.h"

// Orientations of a container whose children have neither grid constraints nor attachments.
inline constexpr int QorDlgVertical = 0;
inline constexpr int QorDlgHorizontal = 1;

// Styles of frames.
inline constexpr QorDlgStyle QorDlgFrmTitled = 0x40000;       // the title shows on the border
inline constexpr QorDlgStyle QorDlgFrmBordered = 0x80000;     // a line is drawn around the children
inline constexpr QorDlgStyle QorDlgFrmResizable = 0x1000000;  // attached children follow its size

// A widget that holds others: the grid rows and columns that stretch, the orientation of children placed
// neither by grid nor by attachments. Children of a QorDlgContainer itself are placed by their rectangle.
class QOR_FRAME_API QorDlgContainer : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgContainer(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  void SetGridRowResizable(int row, int resizable = 1);
  void SetGridColumnResizable(int column, int resizable = 1);
  bool IsGridRowResizable(int row) const { return _resizableRows.contains(row); }
  bool IsGridColumnResizable(int column) const { return _resizableColumns.contains(column); }

  // QorDlgVertical (the default) or QorDlgHorizontal.
  void SetDefaultOrientation(int orientation);
  int GetDefaultOrientation() const { return _orientation; }

 private:
  std::set<int> _resizableRows;
  std::set<int> _resizableColumns;
  int _orientation = QorDlgVertical;
};

// A group of widgets inside a window.
class QOR_FRAME_API QorDlgFrame : public QorDlgContainer {
  QOR_DECLARE_CLASS
 public:
  QorDlgFrame(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};

class QorDlgTabPage;

// Tab pages, one shown at a time. The pages are the QorDlgTabPage children, in creation order; the first page
// created is selected until another is.
class QOR_FRAME_API QorDlgTabContainer : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgTabContainer(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  std::vector<QorDlgTabPage*> GetPages() const;
  // Selects one of its pages; with notify set, sends the tab selection notification (as a click on the tab
  // does). A page that is not its own is refused with a check failure.
  void SetSelectedPage(QorDlgTabPage* page, int notify = 0);
  QorDlgTabPage* GetSelectedPage() const;

  QorNotification* GetTabSelectNotification() const { return QorDlgPrototype<QorDlgTabSelectNotification>(); }

 private:
  friend class QorDlgTabPage;
  void PageCreated(QorDlgTabPage* page);
  void PageDestroyed(QorDlgTabPage* page);
  QorDlgTabPage* _selected = nullptr;
};

// A page of a tab container; its title is the tab's text.
class QOR_FRAME_API QorDlgTabPage : public QorDlgContainer {
  QOR_DECLARE_CLASS
 public:
  // The parent must be a QorDlgTabContainer.
  QorDlgTabPage(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
  ~QorDlgTabPage() override;

  QorDlgTabContainer* GetTabContainer() const;
  bool IsSelected() const;
};

// A toolbar of the frame's windows: a titled row of buttons, docked at a position.
class QOR_FRAME_API QorDlgToolBar : public QorDlgContainer {
  QOR_DECLARE_CLASS
 public:
  QorDlgToolBar(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  // Where the toolbar is docked; a number the frame gives meaning to. The first position set is the initial
  // one, to which a document puts its toolbars back.
  void SetDockPosition(int position);
  int GetDockPosition() const { return _position; }
  int GetInitialDockPosition() const { return _initialPosition; }

  // Toolbars locked in place: the user cannot move them. For every toolbar of the process.
  static void LockToolBars(int locked);
  static int ToolBarsAreLocked();
  // How every toolbar of the process shows its buttons: small icons (1) or large ones (0, the default); the
  // tooltips of the buttons on hover (1, the default) or not, with their long help shown without asking (1,
  // the default) or only on request.
  static void SetSmallIcons(int small);
  static int HasSmallIcons();
  static void ShowTooltips(int shown, int longHelp);
  static int AreTooltipsShown();
  static int IsLongHelpShown();

 private:
  int _position = 0;
  int _initialPosition = 0;
  bool _positionSet = false;
};
