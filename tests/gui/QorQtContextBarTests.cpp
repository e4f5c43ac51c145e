// The application window's context switch and start menu, on the real Qt widgets: the workshop and workbench
// combos and the favourites change the frame's context, whose toolbars show at once; a locked workbench is
// not offered. Runs on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <memory>
#include <string>

#include "QorDlg.h"
#include "QorQtBinding.h"
#include "QorQtContextBar.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"
#include "QorWorkbench.h"

namespace {

// Each context owns a toolbar, so the titles shown tell which context is current: Standard belongs
// to the frame, Part Tools to a workshop, and Sketch Bar, Drill Bar and Mesh Bar to one workbench
// each. Analysis has no sections of its own. The favourites run against the order of the
// workshops, so a list sorted by workshop would be noticed.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open", "icon": "I_Folder"}, {"id": "Save", "title": "Save", "icon": "I_Disk"},
              {"id": "Pad", "title": "Pad"}, {"id": "Hole", "title": "Hole"}, {"id": "Mesh", "title": "Mesh"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]}],
  "workshops": [
    {"name": "Part", "title": "Part", "initialWorkbench": "Sketch",
     "sections": [{"name": "PartTools", "title": "Part Tools", "children": [{"name": "Save", "command": "Save"}]}],
     "workbenches": [
       {"name": "Sketch", "title": "Sketch",
        "sections": [{"name": "SketchBar", "title": "Sketch Bar", "children": [{"name": "Pad", "command": "Pad"}]}]},
       {"name": "Drill", "title": "Drill",
        "sections": [{"name": "DrillBar", "title": "Drill Bar", "children": [{"name": "Hole", "command": "Hole"}]}]}]},
    {"name": "Analysis", "title": "Analysis", "initialWorkbench": "Meshing",
     "workbenches": [
       {"name": "Meshing", "title": "Meshing",
        "sections": [{"name": "MeshBar", "title": "Mesh Bar", "children": [{"name": "Mesh", "command": "Mesh"}]}]}]}],
  "apps": [{"name": "SketchApp", "workbench": "Sketch"}, {"name": "DrillApp", "workbench": "Drill"},
           {"name": "MeshApp", "workbench": "Meshing"}],
  "favourites": ["Meshing", "Drill"]
})";

class QorQtContextBarTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running on a frame that the definition could
    // not build.
    ASSERT_TRUE(test.Ok()) << test.Error();
    Open();
  }
  void TearDown() override {
    // No Sync may run between the two resets: the handler set in Open calls through bar, which is
    // empty by then.
    bar.reset();
    binding.reset();
  }
  void Open() {
    // Also called after a restart, so it builds both objects anew. The handler comes last, since
    // it needs a bar to refresh; it captures this and not the bar, so it follows whatever bar
    // holds later.
    test.Frame()->OpenApplicationWindow();
    binding = std::make_unique<QorQtBinding>();
    binding->Sync();
    bar = std::make_unique<QorQtContextBar>();
    binding->SetSyncHandler([this] { bar->Refresh(); });
  }
  void Settle() {
    // Pending Qt events go first, so that what they change in the frame is already there when Sync
    // brings the widgets up to date.
    QCoreApplication::processEvents();
    binding->Sync();
  }
  QMainWindow* MainWindow() const {
    return qobject_cast<QMainWindow*>(binding->PeerOf(test.Frame()->GetApplicationDocument()));
  }
  // The titles of the frame's Qt toolbars shown in the window.
  std::string ToolBars() const {
    QStringList titles;
    // Toolbars without a model in the binding are left out. The titles are sorted, so the expected
    // text does not depend on the order of the child widgets.
    for (QToolBar* toolbar : MainWindow()->findChildren<QToolBar*>())
      if (toolbar->isVisible() && binding->ModelOf(toolbar)) titles << toolbar->windowTitle();
    titles.sort();
    return titles.join(", ").toStdString();
  }
  // The tests count on the order of the children: 0 is the workshop combo, 1 the workbench combo.
  QComboBox* Combo(int which) const { return bar->findChildren<QComboBox*>().at(which); }
  static std::string Items(QComboBox* combo) {
    QStringList items;
    for (int item = 0; item < combo->count(); ++item) items << combo->itemText(item);
    return items.join(", ").toStdString();
  }
  // Chooses an item of a combo with the keyboard, as a person does with the list closed.
  static void Choose(QComboBox* combo, const QString& text) {
    combo->setFocus();
    // The target is looked up once, before the first key. From Sketch (0) to Drill (1) it takes
    // one Down.
    const int target = combo->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    while (combo->currentIndex() < target) QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target) QTest::keyClick(combo, Qt::Key_Up);
  }
  std::string StartMenu() const {
    // The menu is not popped up here, so the signal that comes before an opening is sent by hand;
    // the entries are read after it.
    emit bar->StartMenu()->aboutToShow();
    QStringList entries;
    for (QAction* action : bar->StartMenu()->actions())
      if (action->isEnabled()) entries << action->text();
    return entries.join(", ").toStdString();
  }
  void Start(const QString& entry) {
    emit bar->StartMenu()->aboutToShow();
    for (QAction* action : bar->StartMenu()->actions())
      if (action->text() == entry) action->trigger();
    Settle();
  }

  // Declared first and so destroyed last: the binding and the bar work on this frame.
  QorTestFrame test{Definition};
  std::unique_ptr<QorQtBinding> binding;
  std::unique_ptr<QorQtContextBar> bar;
};

TEST_F(QorQtContextBarTest, TheCombosSwitchTheContextAndItsToolbarsShowAtOnce) {
  // "Global" comes first although the definition has just two workshops.
  EXPECT_EQ(Items(Combo(0)), "Global, Part, Analysis");
  EXPECT_EQ(Combo(0)->currentText(), "Part");
  EXPECT_EQ(Items(Combo(1)), "Sketch, Drill");
  EXPECT_EQ(Combo(1)->currentText(), "Sketch");
  EXPECT_EQ(ToolBars(), "Part Tools, Sketch Bar, Standard");

  Choose(Combo(1), "Drill");
  Settle();
  EXPECT_EQ(test.Workbench()->GetName().str(), "Drill");
  EXPECT_EQ(ToolBars(), "Drill Bar, Part Tools, Standard");

  Choose(Combo(0), "Analysis");
  Settle();
  EXPECT_EQ(test.Workshop()->GetName().str(), "Analysis");
  EXPECT_EQ(Items(Combo(1)), "Meshing") << "the workbenches of the new workshop";
  EXPECT_EQ(ToolBars(), "Mesh Bar, Standard");
}

TEST_F(QorQtContextBarTest, TheStartMenuOffersTheFavouritesInOrderAndStartsThem) {
  EXPECT_EQ(StartMenu(), "Meshing, Drill");
  // Meshing belongs to the other workshop, so one entry changes workshop and workbench together.
  Start("Meshing");
  EXPECT_EQ(test.Workshop()->GetName().str(), "Analysis");
  EXPECT_EQ(Combo(0)->currentText(), "Analysis") << "the combos follow a context changed elsewhere";
  EXPECT_EQ(ToolBars(), "Mesh Bar, Standard");
  Start("Drill");
  EXPECT_EQ(test.Workshop()->GetName().str(), "Part");
  EXPECT_EQ(test.Workbench()->GetName().str(), "Drill");
  EXPECT_EQ(Combo(1)->currentText(), "Drill");
  EXPECT_EQ(ToolBars(), "Drill Bar, Part Tools, Standard");

  // The favourites the Customize dialog's Start Menu page sets show at the next opening.
  QorListOfQorWorkbench favourites;
  favourites.Append(QorWorkbench::GetWorkbench("Sketch"));
  QorWorkbench::SetFavWorkbenches(favourites);
  EXPECT_EQ(StartMenu(), "Sketch");
}

TEST_F(QorQtContextBarTest, ALockedWorkbenchIsNotOffered) {
  // Locked on the Start Menu page, in effect from the next run.
  QorListOfQorUnicodeString locked;
  locked.Append(QorUnicodeString("Drill"));
  QorWorkbench::SetCurrentListOfForbiddenWkbs(locked);
  ASSERT_EQ(QorWorkbench::WriteForbiddenWkbsInSettings(), S_OK);
  // Both objects were built on the window of the first run, so they go before Restart, and Open
  // makes new ones.
  bar.reset();
  binding.reset();
  ASSERT_EQ(test.Restart(), S_OK);
  Open();
  EXPECT_EQ(Items(Combo(1)), "Sketch");
  EXPECT_EQ(StartMenu().find("Drill"), std::string::npos);
  // Starting it directly is refused too, and the context stays on Sketch.
  EXPECT_FALSE(QorQtContextBar::StartFavourite(*QorWorkbench::GetWorkbench("Drill")));
  EXPECT_EQ(test.Workbench()->GetName().str(), "Sketch");
}

}  // namespace
