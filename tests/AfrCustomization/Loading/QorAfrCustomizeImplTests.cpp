// The customisation module as the frame sees it: loaded by name, reached only through QorIAfrCustomize on
// the frame object, unloaded again. This executable does not link the module.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorDlgEventLoop.h"
#include "QorDlgWindow.h"
#include "QorFrameEnvironment.h"
#include "QorIAfrCustomize.h"
#include "QorModuleStartup.h"
#include "QorSYPTemplate.h"
#include "QorScriptServices.h"
#include "QorTempDir.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// Save has a header but no starter in any section, so the tests can add it. Undo sits one level
// deeper, in a group, because Edit is an action bar section.
constexpr const char* Definition = R"({
  "frame": {"currentWorkshop": "Part"},
  "headers": [{"id": "Open"}, {"id": "Save"}, {"id": "Undo"}],
  "sections": [
    {"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]},
    {"name": "Edit", "representation": "AfrActionBarSection", "children": [
      {"name": "UndoGroup", "children": [{"name": "Undo", "command": "Undo"}]}]}],
  "workshops": [{"name": "Part", "workbenches": [{"name": "PartShapes"}]}]
})";

// Answers an empty pointer when nothing offers the interface on the frame, which is how the tests
// see that the module is not loaded.
QorSmartPtr<QorIAfrCustomize> AskFrame() {
  return QorQuery<QorIAfrCustomize>(l_QorApplicationFrame::GetFrame(), IID_QorIAfrCustomize);
}

// Looks the section up in the current frame at each call, so it stays right after a restart. Null
// when there is no such child or it is no container; a frame must exist.
QorCmdContainer* Section(const char* name) {
  return dynamic_cast<QorCmdContainer*>(l_QorApplicationFrame::GetFrame()->GetChild(name));
}

// The first starter of command in the chain from first and below it.
QorCmdStarter* FindStarter(QorCmdAccess* first, const char* command) {
  // Depth first: the node itself, then everything below it, then its next sibling. A null first
  // ends the search at once, so a node without children needs no test.
  for (QorCmdAccess* node = first; node; node = node->GetNext()) {
    auto* starter = dynamic_cast<QorCmdStarter*>(node);
    if (starter && starter->GetCommand() == command) return starter;
    if (QorCmdStarter* below = FindStarter(node->GetChild(), command)) return below;
  }
  return nullptr;
}

std::vector<std::string> Names(const QorListValQorUnicodeString& list) {
  std::vector<std::string> names;
  for (int i = 1; i <= list.Size(); ++i) names.push_back(list[i].ConvertToUTF8().str());
  return names;
}

// Loads the module on a running test frame and keeps one interface pointer for the test. The frame
// is a member, so it exists before SetUp loads the module and is still there when TearDown unloads
// it.
class QorAfrCustomizeLoaded : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    QorFrameEnvironment::SetModuleDirectory(QOR_AFR_CUSTOMIZE_DIR);
    ASSERT_EQ(QorLoadCustomizationModule(), S_OK);
    customize = AskFrame();
    ASSERT_TRUE(customize);
  }
  void TearDown() override {
    // The interface object's code lives in the library, so the pointer must be let go before the
    // unload.
    customize.Reset();
    // The script directory is a setting outside the fixture; emptying it keeps the next test from
    // finding this test's folder.
    QorSetScriptContainerDirectory("");
    EXPECT_EQ(QorUnloadCustomizationModule(), S_OK);
  }

  // The current script container with the macro files given.
  QorSmartPtr<QorIScriptContainer> Macros(std::initializer_list<const char*> files) {
    // The files are empty, as only their names matter here. They add to those of earlier calls,
    // since the folder is not emptied first.
    for (const char* file : files) QorWriteFile(macros / file, "");
    QorSetScriptContainerDirectory(QorString(macros.str()));
    QorIScriptServices* services = nullptr;
    GetScriptServices(services);
    QorIScriptContainer* container = nullptr;
    // The services come back through a raw pointer; the smart pointer made here holds them for
    // this statement only.
    QorAdopt(services)->GetCurrentContainer(container);
    return QorAdopt(container);
  }
  // The identifier is the folder, a backslash, the file name without extension and "ID":
  // Bolt.macro in /tmp/x gives /tmp/x\BoltID.
  std::string MacroID(const char* name) const { return macros.str() + "\\" + name + "ID"; }

  QorTestFrame test{Definition};
  QorTempDir macros;
  QorSmartPtr<QorIAfrCustomize> customize;
};

TEST(QorAfrCustomizeModule, TheFrameOffersTheInterfaceOnlyWhileTheModuleIsLoaded) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorFrameEnvironment::SetModuleDirectory(QOR_AFR_CUSTOMIZE_DIR);
  EXPECT_FALSE(AskFrame());

  ASSERT_EQ(QorLoadCustomizationModule(), S_OK);
  // A second load changes nothing and says so with S_FALSE. Loads are not counted: the single
  // unload below is enough to take the module away.
  EXPECT_EQ(QorLoadCustomizationModule(), S_FALSE);
  const QorMetaObject* meta = QorMetaObject::Find("QorAfrCustomizeImpl");
  ASSERT_NE(meta, nullptr);
  EXPECT_STREQ(meta->GetFramework(), "AfrCustomization");
  {
    // The block ends the life of this pointer before the module is unloaded.
    auto customize = AskFrame();
    ASSERT_TRUE(customize);
    EXPECT_STREQ(customize->IsA(), "QorAfrCustomizeImpl");
    EXPECT_TRUE(customize->IsAKindOf("QorBaseUnknown"));
    // Asked for the same interface, the object answers itself, while the frame answers a new
    // object each time.
    EXPECT_EQ(QorQuery<QorIAfrCustomize>(customize.get(), IID_QorIAfrCustomize), customize);
    // No state of its own: each question gives a new object.
    EXPECT_NE(AskFrame(), customize);
  }

  EXPECT_EQ(QorUnloadCustomizationModule(), S_OK);
  EXPECT_FALSE(AskFrame());
  // The class description is registered by the library and must go with it, or it would point into
  // unloaded memory.
  EXPECT_EQ(QorMetaObject::Find("QorAfrCustomizeImpl"), nullptr);
  EXPECT_EQ(QorUnloadCustomizationModule(), S_FALSE);
}

// Opens a file panel from a template, answers it and answers the path the view heard.
std::string AnswerFilePanel() {
  // Every failure comes back as text: the parser's or the view's problem, or an empty string when
  // the handler was not called with a path. The caller's comparison then shows what went wrong.
  QorSYPTemplate parsed;
  QorString error;
  const char* text =
      "qorview 1\nobject P QorAfrFileOpenPanelDlg\n  Visibility = true\n  on HandleEvent\nend\n";
  if (!QorSYPTemplate::Parse(text, "t.qview", parsed, error)) return error.str();
  std::string heard;
  auto view = QorSYPView::Create(
      parsed,
      [&heard](const QorString&, QorAfrModelView&, QorSYPEventArgs& arguments) {
        auto* list = dynamic_cast<QorCAfrListSYPEventArgs*>(&arguments);
        QorUnicodeString path;
        // The path travels as a boxed string, the first item of the event's list. Unbox fails on
        // another type, and heard then stays empty.
        if (list && !list->GetList().empty() &&
            QorBoxingOfQorUnicodeString::Unbox(list->GetList()[0].get(), path))
          heard = path.ConvertToUTF8().str();
      },
      nullptr, error);
  if (!view) return error.str();
  QorDlgUser::ChooseFiles(QorDlgUser::Find("QorAfrFileOpenPanelDlg"), {"/a/b.txt"});
  return heard;
}

TEST(QorAfrCustomizeModule, ThePanelsAreOfferedToTemplatesWhileTheModuleIsLoaded) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorFrameEnvironment::SetModuleDirectory(QOR_AFR_CUSTOMIZE_DIR);
  EXPECT_EQ(QorSYPMetaClass::Find("QorAfrFileOpenPanelDlg"), nullptr);
  // The second round proves that unloading takes the panel classes back completely and that a new
  // load registers them again.
  for (int load = 0; load < 2; ++load) {
    ASSERT_EQ(QorLoadCustomizationModule(), S_OK);
    EXPECT_EQ(AnswerFilePanel(), "/a/b.txt") << "load " << load;
    // Work the panel left pending has to run while the library with its code is still loaded.
    QorDlgEventLoop::ProcessPending();
    EXPECT_EQ(QorUnloadCustomizationModule(), S_OK);
    EXPECT_EQ(QorSYPMetaClass::Find("QorAfrFileOpenPanelDlg"), nullptr);
    EXPECT_EQ(QorSYPMetaClass::Find("QorAfrFolderOpenPanelDlg"), nullptr);
  }
}

TEST(QorAfrCustomizeModule, AModuleFolderWithoutTheLibraryIsReported) {
  QorTempDir empty;
  QorFrameEnvironment::SetModuleDirectory(QorString(empty.str()));
  QorDiagnosticsCapture capture;
  EXPECT_EQ(QorLoadCustomizationModule(), E_FAIL);
  // The report must name both the module and the file that was looked for.
  EXPECT_TRUE(capture.HasError({"QorAfrCustomize", "libQorAfrCustomize.so"}));
  // The temporary folder disappears with this test, so the module directory must not go on
  // pointing to it.
  QorFrameEnvironment::Reset();
}

TEST_F(QorAfrCustomizeLoaded, AddsRenamesAndRemovesThroughTheInterface) {
  QorCmdContainer* standard = Section("Standard");
  // The two answers read in opposite ways: 1 from CanAddCommand means yes, 0 from AddCommand means
  // done.
  ASSERT_EQ(customize->CanAddCommand("Save", standard), 1);
  ASSERT_EQ(customize->AddCommand(standard, "Save", nullptr, nullptr, 1.0f, ""), 0);
  QorCmdStarter* added = FindStarter(Section("Standard")->GetChild(), "Save");
  ASSERT_NE(added, nullptr);

  EXPECT_EQ(customize->RenameSection(Section("Standard"), QorUnicodeString("Mine")), 0);
  EXPECT_EQ(Section("Standard")->GetTitle(), QorUnicodeString("Mine"));

  // Removal takes the starter itself, not the command's name, which is why the one just added was
  // looked up.
  EXPECT_EQ(customize->RemoveCommand(Section("Standard"), added), 0);
  EXPECT_EQ(FindStarter(Section("Standard")->GetChild(), "Save"), nullptr);

  // What SaveFrameSettings wrote is what the next run starts from.
  EXPECT_EQ(customize->SaveFrameSettings(), 0);
  // The restart builds the frame anew, so the title "Mine" found afterwards can only come from the
  // saved settings; the definition says "Standard".
  EXPECT_EQ(test.Restart(), S_OK);
  EXPECT_EQ(Section("Standard")->GetTitle(), QorUnicodeString("Mine"));
}

TEST_F(QorAfrCustomizeLoaded, TheServicesResultsPassThrough) {
  // The codes come from the service and must arrive unchanged: 1 for a missing section or starter
  // here, 3 further down for a section closed to customisation.
  EXPECT_EQ(customize->AddCommand(nullptr, "Save", nullptr, nullptr, 1.0f, ""), 1);
  EXPECT_EQ(customize->RemoveCommand(Section("Standard"), nullptr), 1);
  {
    QorDiagnosticsCapture capture;
    EXPECT_EQ(customize->RemoveLightweightAccessInGroup(nullptr), 1);
  }
  QorListPtrQorBaseUnknown removed;
  QorCmdContainer* none = nullptr;
  EXPECT_EQ(customize->RemoveSection(none, removed), 1);
  EXPECT_EQ(customize->RestoreSection(none, removed), 1);
  // The same AddCommand call on this section succeeds in the test above; this flag alone turns the
  // answer into 3.
  Section("Standard")->SetNoCusto(1);
  EXPECT_EQ(customize->AddCommand(Section("Standard"), "Save", nullptr, nullptr, 1.0f, ""), 3);
}

TEST_F(QorAfrCustomizeLoaded, AddGroupLeavesTheCallersGroupPointerAlone) {
  QorCmdContainer* edit = Section("Edit");
  auto* group = new QorCmdContainer("MyGroup", 0);
  // A second pointer is handed over so that a change made to it by the call would show against
  // group.
  QorCmdContainer* mine = group;
  ASSERT_EQ(customize->AddGroup(edit, mine, nullptr, nullptr, 2.0f), 0);

  EXPECT_EQ(mine, group);
  EXPECT_EQ(Section("Edit")->GetChild("MyGroup"), group) << "the caller's group is the one added";
  // The last argument of AddGroup ends up as the group's weight.
  EXPECT_EQ(group->GetWeight(), 2.0f);
}

TEST_F(QorAfrCustomizeLoaded, DialogOperationsDoNothingWhileNoCustomizeDialogIsOpen) {
  // CustomizeCommand is the global pointer to the open dialog, which the interface reads; the test
  // makes sense only while it is null.
  ASSERT_EQ(CustomizeCommand, nullptr);
  EXPECT_EQ(customize->GetCustomizeCommand(), nullptr);
  EXPECT_EQ(customize->GetCommandsList(), nullptr);
  QorCmdContainer* standard = Section("Standard");
  customize->UpdatePages();
  customize->EnableAcceleratorEditor();
  customize->UpdateAcceleratorEditor(nullptr, 0);
  customize->SaveCustomization(standard);
  customize->DelSavedCustomization(standard);
  // The two save calls above would have created the preferences had they recorded anything.
  EXPECT_EQ(test.Frame()->GetPreferences(), nullptr) << "nothing was recorded without the dialog";

  auto* dialog = new QorDlgDialog(nullptr, "QorDnDCustomize");
  // Setting the pointer by hand stands for opening the dialog.
  CustomizeCommand = dialog;
  EXPECT_EQ(customize->GetCustomizeCommand(), dialog);
  // Cleared before the dialog is released, so that neither the module nor a later test meets a
  // pointer to a destroyed dialog.
  CustomizeCommand = nullptr;
  dialog->Release();
}

TEST_F(QorAfrCustomizeLoaded, GetProgramNamesEmptiesItsListFirst) {
  QorListValQorUnicodeString names;
  // The stale entry shows that the list is emptied even when the call fails, here for want of a
  // container.
  names.Append(QorUnicodeString("stale"));
  EXPECT_EQ(customize->GetProgramNames(nullptr, names), E_FAIL);
  EXPECT_EQ(names.Size(), 0);

  names.Append(QorUnicodeString("stale"));
  EXPECT_EQ(customize->GetProgramNames(Macros({}).get(), names), S_OK) << "no program is no failure";
  EXPECT_EQ(names.Size(), 0);

  EXPECT_EQ(customize->GetProgramNames(Macros({"b.macro", "a.macro"}).get(), names), S_OK);
  // The names come sorted and without their extension, though b.macro was written first.
  EXPECT_EQ(Names(names), (std::vector<std::string>{"a", "b"}));

  // With no files given, Macros does not make the folder again. A missing folder is a failure,
  // unlike the existing but empty one above.
  std::filesystem::remove_all(macros.path());
  EXPECT_EQ(customize->GetProgramNames(Macros({}).get(), names), E_FAIL);
  EXPECT_EQ(names.Size(), 0);
}

TEST_F(QorAfrCustomizeLoaded, MacroIdentifiersAreKnownFromTheLastRefreshOn) {
  Macros({"Bolt.macro"});
  const QorUnicodeString bolt(MacroID("Bolt").c_str());
  EXPECT_EQ(customize->IsMacroCommandID(bolt, false), E_FAIL) << "nothing is known before a refresh";

  // The second argument asks for a refresh: the container's macros are read again before the
  // question is answered.
  EXPECT_EQ(customize->IsMacroCommandID(bolt, true), S_OK);
  // Near misses, each wrong in one point: no "ID" at the end, another case, no folder, and a slash
  // where the backslash belongs. The whole identifier has to match exactly.
  for (std::string other : {MacroID("Bolt").substr(0, MacroID("Bolt").size() - 2), MacroID("bolt"),
                            std::string("BoltID"), macros.str() + "/BoltID"})
    EXPECT_EQ(customize->IsMacroCommandID(QorUnicodeString(other.c_str()), false), E_FAIL) << other;

  // Kept for the module, not for one interface object, until the next refresh.
  std::filesystem::remove(macros / "Bolt.macro");
  EXPECT_EQ(AskFrame()->IsMacroCommandID(bolt, false), S_OK);
  // The refresh reads the folder again, where the file is gone by now, and so forgets the
  // identifier.
  EXPECT_EQ(customize->IsMacroCommandID(bolt, true), E_FAIL);

  Macros({"Bolt.macro"});
  EXPECT_EQ(customize->IsMacroCommandID(bolt, true), S_OK);
  QorSetScriptContainerDirectory("");
  EXPECT_EQ(customize->IsMacroCommandID(bolt, true), E_FAIL) << "no container, no macro";
}

}  // namespace
