#include "QorHostWindow.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <ostream>
#include <string>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlg.h"
#include "QorHost.h"
#include "QorQtBinding.h"
#include "QorQtContextBar.h"
#include "QorUserSimulation.h"

namespace {

bool IsInToolBar(const QorDialog& dialog) {
  for (const QorDialog* parent = dialog.GetDialogParent(); parent; parent = parent->GetDialogParent())
    if (dynamic_cast<const QorDlgToolBar*>(parent)) return true;
  return false;
}

// A button of a toolbar or of the menu bar is named after the header it starts, as in the shell's "start".
void StartHeaderOf(QorCommand* sender) {
  auto* button = dynamic_cast<QorDialog*>(sender);
  if (!button || !IsInToolBar(*button)) return;
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(button->GetName(), 1);
  if (header && header->IsAvailable()) header->StartCommand();
}

// The context switch and the start menu, on a row of their own above the frame's toolbars, following the
// frame's context at each refresh of the window.
void AddContextBar(QorQtBinding& binding, QorDlgWindow& document) {
  auto* main = qobject_cast<QMainWindow*>(binding.PeerOf(&document));
  if (!main) return;
  auto* context = new QorQtContextBar(main);
  QToolBar* first = nullptr;
  for (QToolBar* toolbar : main->findChildren<QToolBar*>())
    if (toolbar != context && main->toolBarArea(toolbar) == Qt::TopToolBarArea && !first) first = toolbar;
  main->insertToolBar(first, context);
  if (first) main->insertToolBarBreak(first);
  QPointer<QorQtContextBar> shown(context);
  binding.SetSyncHandler([shown] {
    if (shown) shown->Refresh();
  });
}

void Settle(QorQtBinding& binding) {
  QCoreApplication::processEvents();
  binding.Sync();
  QCoreApplication::processEvents();
}

void Save(QWidget* window, const QString& file, std::ostream& out) {
  if (window && window->grab().save(file))
    out << "Wrote " << file.toStdString() << '\n';
  else
    out << "qorframe: " << file.toStdString() << " could not be written\n";
}

QString FileOf(const QorDlgWindow& window) {
  return "dialog-" + QString::fromUtf8(window.GetName().c_str()).remove(' ') + ".png";
}

// Saves each dialog shown besides the Customize dialog and the application window, named after it, then
// closes it as its close box does. The windows are looked up again after each close: closing one may take
// others with it.
void SaveShownDialogs(QorQtBinding& binding, QorDialog& customize, const QString& folder, std::ostream& out,
                      const QString& file = QString()) {
  Settle(binding);
  std::vector<QorDlgWindow*> saved;
  for (bool found = true; found;) {
    found = false;
    for (QorDlgWindow* window : QorDlgUser::GetWindows()) {
      if (window == &customize || window->GetVisibility() != QorDlgShow ||
          window == l_QorApplicationFrame::GetFrame()->GetApplicationDocument() ||
          std::find(saved.begin(), saved.end(), window) != saved.end())
        continue;
      Save(binding.PeerOf(window), folder + "/" + (file.isEmpty() ? FileOf(*window) : file), out);
      saved.push_back(window);
      QorDlgUser::CloseWindow(window);
      Settle(binding);
      found = true;
      break;
    }
  }
}

// Presses a button of a dialog, then saves the dialog it opens (under the file name given, when two buttons
// open boxes of one name).
void ClickAndSave(QorQtBinding& binding, QorDialog& customize, QorDialog* button, const QString& folder,
                  std::ostream& out, const QString& file = QString()) {
  if (!button) return;
  QorDlgUser::Click(button);
  SaveShownDialogs(binding, customize, folder, out, file);
}

int LineOf(QorDialog* list, const QorUnicodeString& text) {
  auto* lines = dynamic_cast<QorDlgSelectorList*>(list);
  for (int line = 0; lines && line < lines->GetLineCount(); ++line)
    if (lines->GetLine(line) == text) return line;
  return -1;
}

// The dialogs the Toolbars page opens for its second toolbar and the two Restore all boxes, each saved as it
// opens, then closed; then the Delete box for a toolbar made with the New Toolbar dialog, and the Restore box
// for the second toolbar once a command is taken off it.
void TakeToolbarDialogs(QorQtBinding& binding, QorDialog& customize, const QString& folder,
                        std::ostream& out) {
  QorDlgUser::ChooseTab(customize.FindDescendant("toolbarPage"));
  QorDlgUser::SelectLine(customize.FindDescendant("barList"), 1);
  for (const char* button : {"pb1", "pb2", "pbAddCmd", "pbRemCmd"})
    ClickAndSave(binding, customize, customize.FindDescendant(button), folder, out);
  ClickAndSave(binding, customize, customize.FindDescendant("pb4plus"), folder, out, "dialog-RestoreAll.png");
  ClickAndSave(binding, customize, customize.FindDescendant("pbRestorePos"), folder, out,
               "dialog-RestorePosition.png");
  QorDlgUser::Click(customize.FindDescendant("pb1"));
  Settle(binding);
  auto* name = dynamic_cast<QorDlgEditor*>(QorDlgUser::Find("NewToolbar/NewName"));
  if (!name) return;
  const QorUnicodeString title = name->GetText();
  QorDlgUser::Click(QorDlgUser::Find("NewToolbar/OK"));
  Settle(binding);
  const int line = LineOf(customize.FindDescendant("barList"), title);
  if (line < 0) return;
  QorDlgUser::SelectLine(customize.FindDescendant("barList"), line);
  ClickAndSave(binding, customize, customize.FindDescendant("pb3"), folder, out);
  // A standard toolbar the user changed, for the box that restores it: its first command taken off with
  // the Remove commands dialog.
  QorDlgUser::SelectLine(customize.FindDescendant("barList"), 1);
  QorDlgUser::Click(customize.FindDescendant("pbRemCmd"));
  Settle(binding);
  QorDlgUser::SelectLine(QorDlgUser::Find("Toolbar_list_of_commands/ToolbarListOfCommands"), 0);
  if (QorDialog* ok = QorDlgUser::Find("Toolbar_list_of_commands/OK")) QorDlgUser::Click(ok);
  Settle(binding);
  QorDlgUser::SelectLine(customize.FindDescendant("barList"), 1);
  ClickAndSave(binding, customize, customize.FindDescendant("pb4"), folder, out);
}

// The dialogs of the User Workbenches page: New, Rename and Delete workbench, the last two for a workbench
// made with the first.
void TakeWorkbenchDialogs(QorQtBinding& binding, QorDialog& customize, const QString& folder,
                          std::ostream& out) {
  QorDlgUser::ChooseTab(customize.FindDescendant("UserWorkPage"));
  Settle(binding);
  ClickAndSave(binding, customize, customize.FindDescendant("newPb"), folder, out);
  QorDlgUser::Click(customize.FindDescendant("newPb"));
  Settle(binding);
  if (QorDialog* ok = QorDlgUser::Find("NewWorkbench/OK")) QorDlgUser::Click(ok);
  Settle(binding);
  QorDlgUser::ChooseTab(customize.FindDescendant("UserWorkPage"));
  QorDlgUser::SelectLine(customize.FindDescendant("sList"), 0);
  Settle(binding);
  for (const char* button : {"renPb", "delPb"})
    ClickAndSave(binding, customize, customize.FindDescendant(button), folder, out);
}

// The Custom Filters dialog its command opens, and the Filter Customization dialog its New button opens.
void TakeFilterDialogs(QorQtBinding& binding, const QString& folder, std::ostream& out) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList("CustomFilters", 1);
  if (!header || !header->IsAvailable()) return;
  header->StartCommand();
  Settle(binding);
  QorDialog* filters = QorDlgUser::Find("Custom Filters");
  auto* window = dynamic_cast<QorDlgWindow*>(filters);
  if (!window) return;
  Save(binding.PeerOf(window), folder + "/" + FileOf(*window), out);
  QorDlgUser::Click(filters->FindDescendant("New"));
  Settle(binding);
  if (auto* customization = dynamic_cast<QorDlgWindow*>(QorDlgUser::Find("Filter Customization"))) {
    Save(binding.PeerOf(customization), folder + "/" + FileOf(*customization), out);
    QorDlgUser::CloseWindow(customization);
    Settle(binding);
  }
  QorDlgUser::CloseWindow(window);
  Settle(binding);
}

// The Commands page with the properties panel of its first command, then the icon browser the panel opens.
void TakePropertyDialogs(QorQtBinding& binding, QorDialog& customize, const QString& folder,
                         std::ostream& out) {
  QorDlgUser::ChooseTab(customize.FindDescendant("commandPage"));
  QorDlgUser::SelectLine(customize.FindDescendant("catList"), 0);
  QorDlgUser::SelectLine(customize.FindDescendant("comList"), 0);
  QorDlgUser::Click(customize.FindDescendant("properties"));
  Settle(binding);
  Save(binding.PeerOf(&customize), folder + "/customize-properties.png", out);
  QorDlgUser::Click(customize.FindDescendant("edIconNormal"));
  Settle(binding);
  if (QorDialog* browser = QorDlgUser::Find("IconBrowser")) {
    Save(binding.PeerOf(browser), folder + "/dialog-IconBrowser.png", out);
    QorDlgUser::CloseWindow(browser);
  }
  ClickAndSave(binding, customize, QorDlgUser::Find("DragDropCustomize/HeaderResources/ResetButtons"), folder,
               out);
  ClickAndSave(binding, customize, QorDlgUser::Find("DragDropCustomize/HeaderResources/Other"), folder, out);
  QorDlgUser::Click(customize.FindDescendant("properties"));
  Settle(binding);
}

// A warning box, as the New Toolbar dialog gives it for an empty name: saved while it waits for its answer.
void TakeMessageBox(QorQtBinding& binding, QorDialog& customize, const QString& folder, std::ostream& out) {
  QorDlgUser::ChooseTab(customize.FindDescendant("toolbarPage"));
  QorDlgUser::Click(customize.FindDescendant("pb1"));
  Settle(binding);
  auto* name = dynamic_cast<QorDlgEditor*>(QorDlgUser::Find("NewToolbar/NewName"));
  if (!name) return;
  QorDlgUser::SetCaret(name, 0, static_cast<int>(name->GetText().chars().size()));
  QorDlgUser::PressBackspace(name, 1);
  QTimer::singleShot(0, [folder, &out] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    Save(box, folder + "/message-box.png", out);
    box->defaultButton()->click();
  });
  QorDlgUser::Click(QorDlgUser::Find("NewToolbar/OK"));
  Settle(binding);
  if (QorDialog* dialog = QorDlgUser::Find("NewToolbar")) QorDlgUser::CloseWindow(dialog);
  Settle(binding);
}

// The pictures of the docs: the application window, each page of the Customize dialog, the toolbar dialogs.
void TakeScreenshots(QorQtBinding& binding, const QString& folder, std::ostream& out) {
  QDir().mkpath(folder);
  QorDlgWindow* document = l_QorApplicationFrame::GetFrame()->GetApplicationDocument();
  Settle(binding);
  if (QWidget* main = binding.PeerOf(document)) main->resize(main->sizeHint().expandedTo(QSize(900, 500)));
  Settle(binding);
  Save(binding.PeerOf(document), folder + "/main-window.png", out);
  // Opened from its menu entry, as a person opens it.
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList("Customize", 1);
  auto* main = qobject_cast<QMainWindow*>(binding.PeerOf(document));
  if (!header || !main) return;
  for (QAction* menu : main->menuBar()->actions())
    for (QAction* entry : menu->menu() ? menu->menu()->actions() : QList<QAction*>())
      if (entry->text() == QString::fromUtf8(header->GetTitle().ConvertToUTF8().c_str())) entry->trigger();
  Settle(binding);
  QorDialog* customize = QorDlgUser::Find("DragDropCustomize");
  auto* tabs = customize ? dynamic_cast<QorDlgTabContainer*>(customize->FindDescendant("tabCont")) : nullptr;
  for (QorDlgTabPage* page : tabs ? tabs->GetPages() : std::vector<QorDlgTabPage*>()) {
    if (page->GetVisibility() != QorDlgShow) continue;
    QorDlgUser::ChooseTab(page);
    Settle(binding);
    Save(binding.PeerOf(customize),
         folder + "/customize-" + QString::fromUtf8(page->GetName().c_str()) + ".png", out);
  }
  // The panel first, while nothing has been changed yet: its Undo button still greyed.
  if (customize) TakePropertyDialogs(binding, *customize, folder, out);
  if (customize) TakeToolbarDialogs(binding, *customize, folder, out);
  if (customize) TakeMessageBox(binding, *customize, folder, out);
  if (customize) TakeWorkbenchDialogs(binding, *customize, folder, out);
  if (customize) QorDlgUser::CloseWindow(customize);
  Settle(binding);
  TakeFilterDialogs(binding, folder, out);
}

}  // namespace

int QorRunHostWindow(QorHost& host, int& argc, char** argv, const std::string& screenshotFolder) {
  const QString screenshots = QString::fromStdString(screenshotFolder);
  QApplication application(argc, argv);
  QorDlgWindow* document = l_QorApplicationFrame::GetFrame()->GetApplicationDocument();
  QorCallback started = document->AddAnalyseNotificationCB(
      nullptr, "QorDlgPushBActivateNotification",
      [](QorCommand* sender, QorNotification*, QorCallbackData) { StartHeaderOf(sender); }, nullptr);
  int status = 0;
  {
    QorQtBinding binding;
    binding.Sync();
    AddContextBar(binding, *document);
    if (!screenshots.isEmpty()) {
      TakeScreenshots(binding, screenshots, host.Out());
      document->RemoveAnalyseNotificationCB(started);
      return 0;
    }
    status = application.exec();
  }
  document->RemoveAnalyseNotificationCB(started);
  std::string problem;
  if (!host.SaveSettings(problem)) {
    host.Out() << "qorframe: the settings could not be saved: " << problem << '\n';
    return 1;
  }
  return status;
}
