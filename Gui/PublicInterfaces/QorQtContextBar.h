#pragma once

#include <QToolBar>

#define QOR_GUI_API __attribute__((visibility("default")))

class QComboBox;
class QMenu;
class QToolButton;
class QorCmdWorkshop;
class QorWorkbench;

// The context switch of the application window: the frame's workshops and the current workshop's
// workbenches in two combo boxes, and the start menu (the favourite workbenches of the frame's registry, in
// their order). A workbench locked on the Customize dialog's Start Menu page is not offered. What the person
// chooses becomes the frame's context, whose toolbars the binding then shows. Refresh shows the frame's
// context again after it changed elsewhere.
class QOR_GUI_API QorQtContextBar final : public QToolBar {
 public:
  explicit QorQtContextBar(QWidget* parent = nullptr);

  void Refresh();
  // The start menu, for the window and the tests; filled each time it opens.
  QMenu* StartMenu() const { return _startMenu; }
  // Starts a favourite of the start menu: its workshop becomes the current one, then the workbench.
  static bool StartFavourite(const QorWorkbench& favourite);

 private:
  void ChooseWorkshop(int index);
  void ChooseWorkbench(int index);
  void FillStartMenu();

  QComboBox* _workshops = nullptr;
  QComboBox* _workbenches = nullptr;
  QToolButton* _start = nullptr;
  QMenu* _startMenu = nullptr;
  // The workshops, workbenches and current context as last shown.
  QString _shown;
};
