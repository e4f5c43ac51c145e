/*
 * Checks the file and folder panels that a view template can create, from the template's text down
 * to the dialog the user answers. The fixture parses a template and creates a view with two
 * callbacks: one records the events, the other the property changes, and the tests compare these
 * records with what the dialog shows. A panel keeps its properties apart from its dialog, so the
 * dialog can end and be built again while the panel lives. Dialogs are destroyed with a delay, so
 * after releasing one by hand the pending work of the event loop has to run before its window is
 * gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QorAfrFileOpenPanelDlg.h"
#include "QorAfrFolderOpenPanelDlg.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorDlgEventLoop.h"
#include "QorSYPTemplate.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Draw"},
  "workshops": [{"name": "Draw", "title": "Draw"}]
})";

// FilterExt lists a label and then its pattern, so these four entries make two filters. The
// object's name, Drawings, is what the tests look it up by and what events and changes are
// reported under.
constexpr const char* FileTemplate = R"(qorview 1
# The drawings of a project.
object Drawings QorAfrFileOpenPanelDlg
  Title = "Open a drawing"
  Directory = "/projects/bracket"
  FilterExt = ["Drawings", "*.drw", "All files", "*.*"]
  Visibility = true
  on HandleEvent
end
)";

constexpr const char* FolderTemplate = R"(qorview 1
object Exports QorAfrFolderOpenPanelDlg
  Title = "Export to"
  Directory = "/exports"
  Visibility = true
  on HandleEvent
end
)";

// One event as the view heard it.
struct Heard {
  std::string object;
  std::string event;
  std::string name;
  std::vector<std::string> paths;
  // Starts at 0 while the panel reports -1, so an index that was never copied would show.
  int index = 0;
  bool hasObject = false;
  int number = 0;
  // The two classes are compared as pointers, so a test proves that it is the same class object
  // and not one of the same name.
  const QorMetaObject* argumentsClass = nullptr;
  const QorMetaObject* ownerClass = nullptr;
};

std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

class QorAfrOpenPanelTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the body of the test, so the tests need not check
  // the frame again.
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  void TearDown() override {
    // The view goes first and the pending work after it, so that dialogs waiting to be destroyed
    // are gone while the frame still exists.
    view.reset();
    QorDlgEventLoop::ProcessPending();
  }

  // Makes the view of a template; false with the problem in error.
  bool Open(const char* text) {
    QorSYPTemplate parsed;
    // Parsing and creating the view both report into error, so a caller sees one message whichever
    // of them failed.
    if (!QorSYPTemplate::Parse(text, "test.qview", parsed, error)) return false;
    // Both callbacks keep a pointer to the fixture and write into its lists, so the view must not
    // outlive it.
    view = QorSYPView::Create(
        parsed,
        [this](const QorString& object, QorAfrModelView&, QorSYPEventArgs& arguments) {
          Record(object, arguments);
        },
        [this](const QorString& object, QorAfrModelView&, const QorString& property) {
          changes.push_back(object.str() + "." + property.str());
        },
        error);
    return view != nullptr;
  }

  void Record(const QorString& object, QorSYPEventArgs& arguments) {
    Heard heard;
    heard.object = object.str();
    heard.event = arguments.GetEvent()->GetName().str();
    heard.argumentsClass = arguments.GetEvent()->GetArgumentsClass();
    heard.ownerClass = arguments.GetEvent()->GetOwnerClass();
    auto* list = dynamic_cast<QorCAfrListSYPEventArgs*>(&arguments);
    // On a failure here or while unboxing a path, Record returns before the event is stored, so
    // the test's check on the number of events fails as well.
    ASSERT_NE(list, nullptr);
    heard.name = list->GetName().str();
    heard.index = list->GetIndex();
    heard.hasObject = list->GetObject() != nullptr;
    heard.number = list->GetNumber();
    for (const QorSmartPtr<QorBaseUnknown>& boxed : list->GetList()) {
      QorUnicodeString path;
      ASSERT_TRUE(QorBoxingOfQorUnicodeString::Unbox(boxed.get(), path));
      heard.paths.push_back(Utf8(path));
    }
    events.push_back(heard);
  }

  QorAfrFileOpenPanelDlg* FilePanel() {
    return dynamic_cast<QorAfrFileOpenPanelDlg*>(view->Find("Drawings"));
  }
  QorAfrFolderOpenPanelDlg* FolderPanel() {
    return dynamic_cast<QorAfrFolderOpenPanelDlg*>(view->Find("Exports"));
  }

  // Sets a property by name through the panel's introspection interface, the way code that does
  // not know the panel's class would, and passes on the result for the tests to compare.
  HRESULT Set(QorAfrModelView* panel, const char* property, const QorSYPValue& value) {
    auto introspectable = QorQuery<QorISYPIntrospectable>(panel, IID_QorISYPIntrospectable);
    return introspectable ? introspectable->SetProperty(property, value) : E_NOINTERFACE;
  }

  static QorSYPValue List(const QorListOfQorUnicodeString& list) {
    return QorAdopt(QorBoxingOfQorListOfQorUnicodeString::Box(list));
  }

  static bool DialogIsOpen(const char* name) {
    for (QorDlgWindow* window : QorDlgUser::GetWindows())
      if (window->GetName() == name) return true;
    return false;
  }

  // Members are destroyed in reverse order, so the frame goes last. The lists the callbacks write
  // into would go before the view, which is one more reason for TearDown to reset it.
  QorTestFrame test{Definition};
  std::unique_ptr<QorSYPView> view;
  QorString error;
  std::vector<Heard> events;
  std::vector<std::string> changes;
};

TEST_F(QorAfrOpenPanelTest, BuildersAreEnteredByClassNameAndDescribeEachPanel) {
  struct Expected {
    const char* className;
    std::vector<std::pair<std::string, std::string>> properties;
  };
  // The properties are compared in order, so this table fixes their sequence as well as their
  // names and types.
  const std::vector<Expected> panels = {
      {"QorAfrFileOpenPanelDlg",
       {{"FilterExt", "QorListOfQorUnicodeString"},
        {"Visibility", "bool"},
        {"Directory", "QorUnicodeString"},
        {"FileName", "QorUnicodeString"},
        {"Title", "QorUnicodeString"}}},
      {"QorAfrFolderOpenPanelDlg",
       {{"Visibility", "bool"}, {"Directory", "QorUnicodeString"}, {"Title", "QorUnicodeString"}}}};
  for (const Expected& expected : panels) {
    QorString library;
    // The builder is entered under the class name with a suffix, for example
    // QorAfrFileOpenPanelDlgSYPMetaClassBuilder, and the search also tells which library offers
    // it.
    EXPECT_NE(QorFillDictionary::Find(QorString(expected.className) + "SYPMetaClassBuilder", &library),
              nullptr);
    EXPECT_EQ(library, "QorAfrCustomize");
    QorSYPMetaClass* meta = QorSYPMetaClass::Find(expected.className);
    ASSERT_NE(meta, nullptr) << expected.className;
    EXPECT_EQ(QorSYPMetaClass::Find(expected.className), meta) << "made once";
    EXPECT_STREQ(meta->GetClass()->GetBase()->GetName(), "QorAfrModelView");
    EXPECT_STREQ(meta->GetClass()->GetFramework(), "AfrCustomization");
    std::vector<std::pair<std::string, std::string>> properties;
    for (const QorSYPProperty& property : meta->GetProperties())
      properties.emplace_back(property.name.str(), property.typeName.str());
    EXPECT_EQ(properties, expected.properties) << expected.className;
    ASSERT_EQ(meta->GetEvents().size(), 1u);
    EXPECT_EQ(meta->GetEvents()[0].name, "HandleEvent");
  }
}

TEST_F(QorAfrOpenPanelTest, ATemplateMakesTheFilePanelThroughItsMetaClassAndShowsItsDialog) {
  ASSERT_TRUE(Open(FileTemplate)) << error.str();
  QorAfrFileOpenPanelDlg* panel = FilePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_STREQ(panel->IsA(), "QorAfrFileOpenPanelDlg");
  EXPECT_TRUE(panel->IsAKindOf("QorAfrModelView"));
  EXPECT_EQ(panel->GetMetaObject(), QorSYPMetaClass::Find("QorAfrFileOpenPanelDlg")->GetClass());

  QorDlgFile* dialog = panel->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetName(), "QorAfrFileOpenPanelDlg");
  EXPECT_EQ(dialog->GetStyle(), QorAfrFileOpenPanelDlg::Style);
  // The dialog hangs below the panel in both directions: the panel is its father, and it is the
  // panel's child.
  EXPECT_EQ(dialog->GetFather(), panel);
  EXPECT_EQ(panel->GetChild(), dialog);
  EXPECT_TRUE(dialog->IsOnScreen());
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Open a drawing");
  EXPECT_EQ(Utf8(dialog->GetDirectory()), "/projects/bracket");
  ASSERT_EQ(dialog->GetFilterCount(), 2);
  EXPECT_EQ(Utf8(dialog->GetFilterLabel(0)), "Drawings");
  EXPECT_EQ(dialog->GetFilterPattern(0), "*.drw");
  EXPECT_EQ(Utf8(dialog->GetFilterLabel(1)), "All files");
  EXPECT_EQ(dialog->GetFilterPattern(1), "*.*");
  EXPECT_TRUE(changes.empty()) << "the template's own values are not reported as changes";
}

TEST_F(QorAfrOpenPanelTest, PropertiesSetWhileTheDialogLivesReachItAndAreAnnouncedOnlyWhenTheyChange) {
  ASSERT_TRUE(Open(FileTemplate)) << error.str();
  QorAfrFileOpenPanelDlg* panel = FilePanel();
  QorDlgFile* dialog = panel->GetDialog();

  EXPECT_EQ(Set(panel, "FileName", QorUnicodeString("plate.drw")), S_OK);
  // The title is the one the template gave, and the filter list is set twice with equal contents.
  // Four successful calls therefore announce only two changes, FileName and the first FilterExt.
  EXPECT_EQ(Set(panel, "Title", QorUnicodeString("Open a drawing")), S_OK);
  EXPECT_EQ(Set(panel, "FilterExt", List({"Text files", "*.txt", "All files", "*.*"})), S_OK);
  EXPECT_EQ(Set(panel, "FilterExt", List({"Text files", "*.txt", "All files", "*.*"})), S_OK);
  EXPECT_EQ(Utf8(dialog->GetFileName()), "plate.drw");
  EXPECT_EQ(dialog->GetFilterCount(), 2);
  EXPECT_EQ(dialog->GetFilterPattern(0), "*.txt");
  EXPECT_EQ(changes, (std::vector<std::string>{"Drawings.FileName", "Drawings.FilterExt"}));

  // Three entries make no pairs: kept and announced, the dialog's filters stay.
  changes.clear();
  EXPECT_EQ(Set(panel, "FilterExt", List({"Text files", "*.txt", "All files"})), S_OK);
  // The property and the dialog part ways here: the panel holds the three entries, the dialog
  // keeps the two filters from the last list that made pairs.
  EXPECT_EQ(panel->GetFilterExt().Size(), 3);
  EXPECT_EQ(dialog->GetFilterPattern(0), "*.txt");
  EXPECT_EQ(dialog->GetFilterCount(), 2);
  EXPECT_EQ(changes, (std::vector<std::string>{"Drawings.FilterExt"}));

  // A value the list property cannot unbox, or a value of another kind, leaves the panel as it was.
  changes.clear();
  // A boxed text in place of a boxed list is answered with S_OK and ignored, whereas a number for
  // a text property or an unknown property name gives E_INVALIDARG. The three entries still held
  // are those set above.
  EXPECT_EQ(Set(panel, "FilterExt", QorAdopt(QorBoxingOfQorUnicodeString::Box("*.txt"))), S_OK);
  EXPECT_EQ(Set(panel, "Title", 3), E_INVALIDARG);
  EXPECT_EQ(Set(panel, "Colour", 3), E_INVALIDARG);
  EXPECT_EQ(panel->GetFilterExt().Size(), 3);
  EXPECT_EQ(Utf8(panel->GetTitle()), "Open a drawing");
  EXPECT_TRUE(changes.empty());

  // A bool property is set and read as an int at run time; std::get throws if the value is held as
  // another type.
  EXPECT_EQ(Set(panel, "Visibility", 0), S_OK);
  EXPECT_FALSE(dialog->IsOnScreen());
  QorSYPValue visible;
  auto introspectable = QorQuery<QorISYPIntrospectable>(panel, IID_QorISYPIntrospectable);
  ASSERT_EQ(introspectable->GetProperty("Visibility", visible), S_OK);
  EXPECT_EQ(std::get<int>(visible), 0);
}

TEST_F(QorAfrOpenPanelTest, TheAnswerIsReportedThroughHandleEventAndEndsTheDialog) {
  ASSERT_TRUE(Open(FileTemplate)) << error.str();
  QorAfrFileOpenPanelDlg* panel = FilePanel();
  // The chosen name is joined to the panel's directory: plate.drw under /projects/bracket is
  // reported as /projects/bracket/plate.drw.
  ASSERT_TRUE(QorDlgUser::ChooseFiles(panel->GetDialog(), {"plate.drw"}));

  ASSERT_EQ(events.size(), 1u);
  const Heard& heard = events[0];
  EXPECT_EQ(heard.object, "Drawings");
  EXPECT_EQ(heard.event, "HandleEvent");
  EXPECT_EQ(heard.name, "DiaOKNotification");
  EXPECT_EQ(heard.paths, (std::vector<std::string>{"/projects/bracket/plate.drw"}));
  // For an answer only the name and the list of paths carry something; index, object and number
  // stay at -1, null and 0.
  EXPECT_EQ(heard.index, -1);
  EXPECT_FALSE(heard.hasObject);
  EXPECT_EQ(heard.number, 0);
  EXPECT_EQ(heard.argumentsClass, QorCAfrListSYPEventArgs::MetaObject());
  EXPECT_EQ(heard.ownerClass, panel->GetMetaObject());
  EXPECT_EQ(panel->HandleEvent(), panel->HandleEvent()) << "one event for the panel's life";

  // The panel itself survives the answer; only its dialog is let go, and the panel no longer has a
  // child.
  EXPECT_EQ(panel->GetDialog(), nullptr);
  EXPECT_EQ(panel->GetChild(), nullptr);
  EXPECT_FALSE(DialogIsOpen("QorAfrFileOpenPanelDlg")) << "destroyed once the callback returned";
}

TEST_F(QorAfrOpenPanelTest, CancelAndTheCloseBoxReportACancelWithNoPath) {
  using Act = QorDlgActResult (*)(QorDialog*);
  // Both ways of leaving the dialog go through the same checks, which pins the close box to the
  // same report as the cancel button.
  for (Act act : {&QorDlgUser::PressCancel, &QorDlgUser::CloseWindow}) {
    events.clear();
    changes.clear();
    ASSERT_TRUE(Open(FileTemplate)) << error.str();
    QorAfrFileOpenPanelDlg* panel = FilePanel();
    ASSERT_TRUE(act(panel->GetDialog()));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "DiaCANCELNotification");
    EXPECT_TRUE(events[0].paths.empty());
    EXPECT_EQ(events[0].index, -1);
    EXPECT_FALSE(DialogIsOpen("QorAfrFileOpenPanelDlg"));

    // Without a dialog a property set is ignored: not stored, not announced.
    EXPECT_EQ(Set(panel, "Title", QorUnicodeString("Another")), S_OK);
    EXPECT_EQ(Utf8(panel->GetTitle()), "Open a drawing");
    EXPECT_TRUE(changes.empty());
    // Ends the turn without a view, so the second one starts from the same state as the first.
    view.reset();
  }
}

TEST_F(QorAfrOpenPanelTest, OKWithNothingChosenReportsNothingAndEndsTheDialog) {
  ASSERT_TRUE(Open(FileTemplate)) << error.str();
  // With no file chosen there is no path to report, so no event is sent, not even a cancel, but
  // the dialog still ends.
  ASSERT_TRUE(QorDlgUser::PressOK(FilePanel()->GetDialog()));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(FilePanel()->GetDialog(), nullptr);
  EXPECT_FALSE(DialogIsOpen("QorAfrFileOpenPanelDlg"));
}

TEST_F(QorAfrOpenPanelTest, ADialogBuiltAgainShowsThePropertiesAndTakesNewOnes) {
  ASSERT_TRUE(Open(FileTemplate)) << error.str();
  QorAfrFileOpenPanelDlg* panel = FilePanel();
  // BuildDialog returns null when there is already a dialog and the panel itself when it made one.
  EXPECT_EQ(panel->BuildDialog(), nullptr) << "it has a dialog";
  panel->ReleaseDialog();
  // Releasing only schedules the destruction; the window is still waiting to go until the pending
  // work has run.
  QorDlgEventLoop::ProcessPending();
  EXPECT_FALSE(DialogIsOpen("QorAfrFileOpenPanelDlg"));

  EXPECT_EQ(panel->BuildDialog(), panel);
  QorDlgFile* dialog = panel->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOnScreen());
  // The new dialog is filled from the properties the panel kept, not from the template, and this
  // filling is not announced: Directory, set afterwards, is the only change recorded.
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Open a drawing");
  EXPECT_EQ(dialog->GetFilterCount(), 2);
  EXPECT_EQ(Set(panel, "Directory", QorUnicodeString("/projects/plate")), S_OK);
  EXPECT_EQ(Utf8(dialog->GetDirectory()), "/projects/plate");
  EXPECT_EQ(changes, (std::vector<std::string>{"Drawings.Directory"}));

  ASSERT_TRUE(QorDlgUser::ChooseFiles(dialog, {"side.drw"}));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].paths, (std::vector<std::string>{"/projects/plate/side.drw"}));
}

TEST_F(QorAfrOpenPanelTest, ThePanelTakesItsDialogWithItWhenItGoes) {
  QorSYPMetaClass* meta = QorSYPMetaClass::Find("QorAfrFileOpenPanelDlg");
  ASSERT_NE(meta, nullptr);
  // Made straight from the meta class, with no template and no view, so nothing has set its
  // properties and the dialog starts hidden.
  auto panel = QorAdopt(dynamic_cast<QorAfrFileOpenPanelDlg*>(meta->CreateInstance()));
  ASSERT_TRUE(panel);
  // The weak reference does not keep the dialog alive, and it can still be asked after the panel
  // is gone.
  QorSmartPtr<QorSysWeakRef> dialog = QorAdopt(panel->GetDialog()->GetComponentWeakRef());
  EXPECT_FALSE(panel->GetDialog()->IsOnScreen()) << "hidden until its visibility says otherwise";
  panel.Reset();
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(dialog->Get(), nullptr);
  EXPECT_FALSE(DialogIsOpen("QorAfrFileOpenPanelDlg"));
}

TEST_F(QorAfrOpenPanelTest, TheFolderPanelChoosesAFolder) {
  ASSERT_TRUE(Open(FolderTemplate)) << error.str();
  QorAfrFolderOpenPanelDlg* panel = FolderPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_STREQ(panel->IsA(), "QorAfrFolderOpenPanelDlg");
  QorDlgFile* dialog = panel->GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetName(), "QorAfrFolderOpenPanelDlg");
  // The folder panel uses the same kind of dialog as the file panel; this style is what makes it
  // choose folders.
  EXPECT_TRUE(dialog->HasStyle(QorDlgFileFolder));
  EXPECT_EQ(Utf8(dialog->GetTitle()), "Export to");
  ASSERT_TRUE(QorDlgUser::ChooseFiles(dialog, {"plates"}));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].object, "Exports");
  EXPECT_EQ(events[0].name, "DiaOKNotification");
  EXPECT_EQ(events[0].paths, (std::vector<std::string>{"/exports/plates"}));
  EXPECT_FALSE(DialogIsOpen("QorAfrFolderOpenPanelDlg"));
}

TEST_F(QorAfrOpenPanelTest, ATemplateThatAsksForWhatIsNotThereMakesNothing) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"qorview 1\nobject A QorDnDCustomize\nend\n",
       "test.qview:2: no module offers the model-view class QorDnDCustomize"},
      {"qorview 1\nobject A QorAfrModelView\nend\n",
       "test.qview:2: no module offers the model-view class QorAfrModelView"},
      {"qorview 1\nobject A QorAfrFolderOpenPanelDlg\n  FilterExt = [\"All\", \"*\"]\nend\n",
       "test.qview:3: QorAfrFolderOpenPanelDlg has no property FilterExt (its properties: Visibility, "
       "Directory, Title)"},
      {"qorview 1\nobject A QorAfrFileOpenPanelDlg\n  Visibility = 1\nend\n",
       "test.qview:3: the property Visibility of QorAfrFileOpenPanelDlg takes true or false"},
      {"qorview 1\nobject A QorAfrFileOpenPanelDlg\n  FilterExt = \"*.txt\"\nend\n",
       "test.qview:3: the property FilterExt of QorAfrFileOpenPanelDlg takes a list of quoted texts"},
      {"qorview 1\nobject A QorAfrFileOpenPanelDlg\n  on Clicked\nend\n",
       "test.qview:3: QorAfrFileOpenPanelDlg has no event Clicked (its events: HandleEvent)"},
      {"qorview 1\nobject A QorAfrFileOpenPanelDlg\n  Visibility = true\nend\nobject B Nowhere\nend\n",
       "test.qview:5: no module offers the model-view class Nowhere"},
  };
  for (const auto& [text, expected] : cases) {
    // The message is shared by all cases, so it is emptied to keep the text of the previous one
    // from passing for this one's.
    error = QorString();
    EXPECT_FALSE(Open(text)) << text;
    EXPECT_EQ(error.str(), expected);
    EXPECT_FALSE(DialogIsOpen("QorAfrFileOpenPanelDlg")) << "nothing made before the problem: " << text;
  }
}

}  // namespace
