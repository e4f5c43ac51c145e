#include "QorQtContextBar.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolButton>

#include "QorAfrApp.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorMsgCatalog.h"
#include "QorWorkbench.h"

namespace {

QString ToQt(const QorUnicodeString& text) {
  return QString::fromUtf8(text.ConvertToUTF8().c_str());
}

QString Message(const char* key, const char* english) {
  return ToQt(QorMsgCatalog::BuildMessage("QorQtContextBar", key, nullptr, 0, QorUnicodeString(english)));
}

bool IsLocked(const QorCmdAccess& workbench) {
  const QorWorkbench* entry = QorWorkbench::GetWorkbench(workbench.GetName());
  return entry && entry->IsForbidden();
}

std::vector<QorCmdWorkshop*> Workshops() {
  std::vector<QorCmdWorkshop*> workshops;
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  for (QorCmdAccess* node = frame ? frame->GetNext() : nullptr; node; node = node->GetNext())
    if (auto* workshop = dynamic_cast<QorCmdWorkshop*>(node)) workshops.push_back(workshop);
  return workshops;
}

// The workbenches of a workshop that may be started: the locked ones are not offered.
std::vector<QorCmdWorkbench*> Workbenches(const QorCmdWorkshop& workshop) {
  std::vector<QorCmdWorkbench*> workbenches;
  for (QorCmdAccess* node = workshop.GetWorkbench(); node; node = node->GetNext())
    if (auto* workbench = dynamic_cast<QorCmdWorkbench*>(node); workbench && !IsLocked(*workbench))
      workbenches.push_back(workbench);
  return workbenches;
}

QorCmdWorkshop* CurrentWorkshop() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetCurrentWorkshop() : nullptr;
}

}  // namespace

QorQtContextBar::QorQtContextBar(QWidget* parent) : QToolBar(parent) {
  setObjectName("QorContextBar");
  setWindowTitle(Message("Title", "Context"));
  _start = new QToolButton(this);
  _start->setText(Message("Start", "Start"));
  _start->setPopupMode(QToolButton::InstantPopup);
  _startMenu = new QMenu(_start);
  _start->setMenu(_startMenu);
  addWidget(_start);
  addSeparator();
  addWidget(new QLabel(Message("Workshop", "Workshop:"), this));
  _workshops = new QComboBox(this);
  _workshops->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  addWidget(_workshops);
  addWidget(new QLabel(Message("Workbench", "Workbench:"), this));
  _workbenches = new QComboBox(this);
  _workbenches->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  addWidget(_workbenches);
  connect(_workshops, &QComboBox::activated, this, &QorQtContextBar::ChooseWorkshop);
  connect(_workbenches, &QComboBox::activated, this, &QorQtContextBar::ChooseWorkbench);
  // The favourites and the locks change on the Customize dialog: the menu shows them as they are when it
  // opens.
  connect(_startMenu, &QMenu::aboutToShow, this, &QorQtContextBar::FillStartMenu);
  Refresh();
}

void QorQtContextBar::Refresh() {
  QorCmdWorkshop* current = CurrentWorkshop();
  // Called at each refresh of the window: the combos are filled again only when the context changed, so that
  // an open combo is left alone.
  QString shown;
  for (QorCmdWorkshop* workshop : Workshops()) shown += ToQt(workshop->GetTitle()) + '\n';
  shown += '\n';
  for (QorCmdWorkbench* workbench : current ? Workbenches(*current) : std::vector<QorCmdWorkbench*>())
    shown += ToQt(workbench->GetTitle()) + (workbench == current->GetCurrentWorkbench() ? "*\n" : "\n");
  shown += current ? ToQt(current->GetTitle()) : QString();
  if (shown == _shown) return;
  _shown = shown;
  const QSignalBlocker workshopsBlocker(_workshops), workbenchesBlocker(_workbenches);
  _workshops->clear();
  for (QorCmdWorkshop* workshop : Workshops()) {
    _workshops->addItem(ToQt(workshop->GetTitle()), QString::fromUtf8(workshop->GetName().c_str()));
    if (workshop == current) _workshops->setCurrentIndex(_workshops->count() - 1);
  }
  if (!current) _workshops->setCurrentIndex(-1);
  _workbenches->clear();
  for (QorCmdWorkbench* workbench : current ? Workbenches(*current) : std::vector<QorCmdWorkbench*>()) {
    _workbenches->addItem(ToQt(workbench->GetTitle()), QString::fromUtf8(workbench->GetName().c_str()));
    if (workbench == current->GetCurrentWorkbench()) _workbenches->setCurrentIndex(_workbenches->count() - 1);
  }
  if (!current || !current->GetCurrentWorkbench()) _workbenches->setCurrentIndex(-1);
  _workbenches->setEnabled(_workbenches->count() > 0);
}

void QorQtContextBar::ChooseWorkshop(int index) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  const QString name = _workshops->itemData(index).toString();
  if (QorCmdWorkshop* workshop = frame ? frame->GetWorkshop(QorString(name.toUtf8().constData())) : nullptr)
    frame->SetCurrentWorkshop(workshop);
  Refresh();
}

void QorQtContextBar::ChooseWorkbench(int index) {
  QorCmdWorkshop* workshop = CurrentWorkshop();
  const QString name = _workbenches->itemData(index).toString();
  QorCmdWorkbench* workbench =
      workshop ? workshop->GetWorkbench(QorString(name.toUtf8().constData())) : nullptr;
  // Locked since the list was filled: not started.
  if (workbench && !IsLocked(*workbench)) workshop->SetCurrentWorkbench(workbench);
  Refresh();
}

namespace {

// Where a favourite is: its workshop and workbench in the frame's tree, or a workshop itself (no workbench).
// False when the frame has no such context, or when it is locked.
bool Locate(const QorWorkbench& favourite, QorCmdWorkshop*& workshop, QorCmdWorkbench*& workbench) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || favourite.IsForbidden()) return false;
  const bool isWorkshop = favourite.GetFatherName().IsEmpty();
  workshop = frame->GetWorkshop(isWorkshop ? favourite.GetName() : favourite.GetFatherName());
  workbench = workshop && !isWorkshop ? workshop->GetWorkbench(favourite.GetName()) : nullptr;
  return workshop && (isWorkshop || workbench);
}

}  // namespace

bool QorQtContextBar::StartFavourite(const QorWorkbench& favourite) {
  QorCmdWorkshop* workshop = nullptr;
  QorCmdWorkbench* workbench = nullptr;
  if (!Locate(favourite, workshop, workbench)) return false;
  if (FAILED(l_QorApplicationFrame::GetFrame()->SetCurrentWorkshop(workshop))) return false;
  if (workbench) workshop->SetCurrentWorkbench(workbench);
  return true;
}

void QorQtContextBar::FillStartMenu() {
  _startMenu->clear();
  for (QorWorkbench* favourite : QorWorkbench::GetFavWorkbenches(0)) {
    QorCmdWorkshop* workshop = nullptr;
    QorCmdWorkbench* workbench = nullptr;
    // Only what can be started is offered: a locked favourite, or one of a context the frame lacks, is not.
    if (!favourite || !Locate(*favourite, workshop, workbench)) continue;
    QorAfrApp* app = favourite->GetApp();
    QAction* entry = _startMenu->addAction(ToQt(app ? app->GetDisplayTitle() : favourite->GetTitle()));
    const QString name = QString::fromUtf8(favourite->GetName().c_str());
    connect(entry, &QAction::triggered, this, [this, name] {
      // Looked up again: the registry may have changed while the menu was open.
      if (QorWorkbench* chosen = QorWorkbench::GetWorkbench(QorString(name.toUtf8().constData())))
        StartFavourite(*chosen);
      Refresh();
    });
  }
  if (_startMenu->isEmpty())
    _startMenu->addAction(Message("NoFavourite", "No favourite workbench"))->setEnabled(false);
}
