// The custom filters dialog and the filter customisation dialog, driven as a person does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrAcceleratorManager.h"
#include "QorAfrCustomFiltersStore.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorDlg.h"
#include "QorDlgList.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"
#include "QorTwoListFrame.h"
#include "QorUserSimulation.h"

namespace {

using Store = QorAfrCustomFiltersStore;

// The identifiers of the headers started, in order: the fixture's headers start this class with their
// identifier as argument.
std::vector<std::string> started;

// Returning nullptr means a start leaves no command object behind, so the log entry is its whole
// effect. The argument is cast without a check, which requires each header naming this class in
// the definition to carry an argument.
QorBaseUnknown* RecordStart(void* argument) {
  started.push_back(static_cast<QorString*>(argument)->str());
  return nullptr;
}

// Joins the identifiers with single spaces and then empties the log, so two calls in a row compare
// separate stretches of the test. An expected "" therefore means that nothing was started since
// the previous look.
std::string Started() {
  std::string text;
  for (const std::string& id : started) text += (text.empty() ? "" : " ") + id;
  started.clear();
  return text;
}

std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

// "Select" is also a command of the application: a filter of that title must never be taken for it.
constexpr const char* Definition = R"({
  "sections": [{"name": "Selection", "children": [{"name": "CustomFilters", "command": "CustomFilters"}]}],
  "headers": [
    {"id": "CustomFilters", "title": "Custom Filters...", "library": "QorAfrCustomize", "class": "QorAfrCustomFiltersCmd"},
    {"id": "Select", "title": "Select", "accelerator": "Esc", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "Select"},
    {"id": "ResetSelectionFilter", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "ResetSelectionFilter"},
    {"id": "TrimFilterHead", "title": "Trimmed", "kind": "toggle", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "TrimFilterHead"},
    {"id": "Point", "title": "Vertices", "icon": "I_Point", "kind": "selectionType", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "Point"},
    {"id": "Edge", "title": "Edges", "icon": "I_Line", "kind": "selectionType", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "Edge"},
    {"id": "NoFeatureNeitherGeometryType", "kind": "selectionType", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "NoFeature"},
    {"id": "Inside", "title": "Inside", "kind": "selectionMode", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "Inside"},
    {"id": "Zoom", "title": "Zoom", "accelerator": "Ctrl+Z", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "Zoom"}]})";

// The helpers act on widgets found by path, on the store and on the frame's headers, all reached
// through static calls, so they can be static themselves. A fatal assertion inside one of them
// leaves only that helper; the test body goes on with its next line.
class QorAfrCustomFiltersDialogTest : public testing::Test {
 protected:
  // The box log, the reply policy and the start log outlive a single test, so each test has to
  // begin by emptying them.
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    QorDlgBoxLog::Clear();
    QorDlgReplyPolicy::Reset();
    started.clear();
  }
  // This runs before the fixture's members are destroyed, so open dialogs go while the frame they
  // were started from still exists.
  void TearDown() override {
    QorDlgEventLoop::DestroyAll();
    QorDlgBoxLog::Clear();
  }

  // A path starts with the name of a window and continues with the widget inside it. A missing
  // widget is recorded as a failure together with the reason, so a test that expects a window to
  // be gone has to ask QorDlgUser::Find itself.
  static QorDialog* Widget(const std::string& path) {
    QorString problem;
    QorDialog* widget = QorDlgUser::Find(QorString(path), &problem);
    EXPECT_NE(widget, nullptr) << problem.str();
    return widget;
  }
  static QorDialog* List() { return Widget("Custom Filters/CustomFilters"); }
  static QorDialog* Customization() { return Widget("Filter Customization"); }
  // Gives null as well when the widget exists but is not an editor.
  static QorDlgEditor* Editor(const char* name) {
    return dynamic_cast<QorDlgEditor*>(Widget(std::string("Filter Customization/") + name));
  }

  // The start alone is not enough: pending events are processed before the window is looked up.
  // The same helper serves for a first start and for starting the command while its dialog already
  // exists.
  static void Open() {
    ASSERT_EQ(QorCommandHeader::GetHeaderFromList("CustomFilters", 1)->StartCommand(), S_OK);
    QorDlgEventLoop::ProcessPending();
    ASSERT_TRUE(Widget("Custom Filters")->IsOnScreen());
  }
  static void Click(const std::string& path) { ASSERT_TRUE(QorDlgUser::Click(Widget(path))) << path; }
  static void TypeOver(const char* editor, const char* text) {
    QorDlgEditor* edit = Editor(editor);
    // The old text is cleared first, so an empty new text simply leaves the editor empty; Create
    // and the refusal cases use this for a missing title or accelerator.
    ASSERT_TRUE(QorDlgUser::ClearText(edit));
    if (*text) {
      ASSERT_TRUE(QorDlgUser::TypeText(edit, QorUnicodeString(text)));
    }
  }
  // The commands chosen by their titles, added one by one so that the order is the user's.
  static void Choose(std::initializer_list<const char*> titles) {
    auto* left = dynamic_cast<QorDlgList*>(Widget("Filter Customization/LeftList"));
    for (const char* title : titles) {
      // The line is located by its title each time, so the tests do not depend on where the list
      // places a command.
      ASSERT_TRUE(QorDlgUser::SelectLine(left, left->LocateLine(QorUnicodeString(title)))) << title;
      Click("Filter Customization/addPb");
    }
  }
  // New, the title, the commands and the accelerator, then OK.
  static void Create(const char* title, std::initializer_list<const char*> commands,
                     const char* accelerator) {
    // Needs the custom filters dialog to be open.
    Click("Custom Filters/New");
    TypeOver("edTitle", title);
    Choose(commands);
    TypeOver("AcceleratorText", accelerator);
    // The assertion covers the press, not its outcome: a refused OK passes here too and leaves the
    // dialog open. Callers learn the outcome from Box(), Lines() or the store.
    ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
  }
  // Lines count from 0 here, while the number shown in the first column counts from 1:
  // SelectFilter(0) picks "1 Edge points".
  static void SelectFilter(int line) { ASSERT_TRUE(QorDlgUser::SelectLine(List(), line)); }

  // Each line is the number, the title and the accelerator joined by spaces. A filter without
  // accelerator therefore ends in a space, as in "2 Faces ".
  static std::vector<std::string> Lines() {
    auto* list = dynamic_cast<QorDlgMultiList*>(List());
    std::vector<std::string> lines;
    for (int line = 0; line < list->GetLineCount(); ++line)
      lines.push_back(Utf8(list->GetColumnItem(0, line)) + " " + Utf8(list->GetColumnItem(1, line)) + " " +
                      Utf8(list->GetColumnItem(2, line)));
    return lines;
  }
  // Reads the identifiers from the store, such as "Edge", whereas RightList gives the titles on
  // screen, such as "Edges". Comparing both shows the translation in each direction.
  static std::vector<std::string> Commands(const char* title) {
    QorListValQorUnicodeString ids;
    Store::ReadCommands(Store::GetRepository(), QorUnicodeString(title), ids);
    std::vector<std::string> texts;
    for (const QorUnicodeString& id : ids) texts.push_back(Utf8(id));
    return texts;
  }
  static std::vector<std::string> RightList() {
    std::vector<std::string> texts;
    auto* frame = dynamic_cast<QorTwoListFrame*>(Widget("Filter Customization/FilterVariantsTwoList"));
    for (const QorUnicodeString& title : frame->GetRightList()) texts.push_back(Utf8(title));
    return texts;
  }
  // Counts in the store and not in the dialog's list, so that a refused OK can be shown to have
  // written no filter.
  static int StoredCount() {
    std::vector<QorAfrCustomFilter> filters;
    Store::ReadFilters(Store::GetRepository(), filters);
    return static_cast<int>(filters.size());
  }
  static bool Usable(const char* button) {
    return Widget(std::string("Custom Filters/") + button)->IsUsable();
  }
  // The text for a missing header differs from the empty text of a header without accelerator, so
  // the two cases cannot be confused.
  static std::string FilterAccelerator(const char* title) {
    QorCommandHeader* header = Store::FindHeader(QorUnicodeString(title));
    return header ? Utf8(header->GetAccelerator()) : "(no header)";
  }
  // Goes straight to the accelerator manager, so it works whether or not the dialog is open.
  static void Press(const char* accelerator) {
    QorAfrAcceleratorManager::GetAcceleratorManager()->ProcessAccelerator(QorUnicodeString(accelerator));
  }
  // The one box shown since the last look: "title: text".
  static std::string Box() {
    // Any number of boxes other than one is reported as a count: silence reads "0 boxes", and an
    // unexpected second box fails as "2 boxes" instead of hiding behind the first. The log is
    // emptied for the next look.
    const std::vector<QorDlgBoxRecord>& boxes = QorDlgBoxLog::GetRecords();
    std::string text = boxes.size() == 1 ? Utf8(boxes[0].title) + ": " + Utf8(boxes[0].text)
                                         : std::to_string(boxes.size()) + " boxes";
    QorDlgBoxLog::Clear();
    return text;
  }

  // Declared before the frame so that the recording class is registered when the frame is built
  // from the definition; members are also destroyed in reverse order, so the entry outlives the
  // frame.
  QorFillDictionary entry{"QorTestStartCmd", "QorTestFilters", &RecordStart};
  QorTestFrame test{Definition};
};

}  // namespace

// The steps build on each other: the filter created first is applied, renamed and finally deleted,
// so a changed step also changes what the later ones expect.
TEST_F(QorAfrCustomFiltersDialogTest, AFilterIsCreatedListedAppliedEditedAndDeleted) {
  Open();
  // With no filter in the list there is nothing to act on, and the three buttons that need one are
  // greyed.
  EXPECT_FALSE(Usable("Edit"));
  EXPECT_FALSE(Usable("Delete"));
  EXPECT_FALSE(Usable("Apply"));
  Click("Custom Filters/New");
  // The selection types and modes, then the toggles; the frame's "no feature" types are not offered.
  auto* left = dynamic_cast<QorDlgList*>(Widget("Filter Customization/LeftList"));
  ASSERT_EQ(left->GetLineCount(), 4);
  EXPECT_EQ(Utf8(left->GetLine(3)), "Trimmed");
  ASSERT_TRUE(QorDlgUser::PressCancel(Customization()));

  Create("Edge points", {"Edges", "Vertices"}, "Ctrl+Shift+F");
  EXPECT_EQ(Box(), "0 boxes");
  // Widget still finds the dialog after OK, so it is hidden and not destroyed.
  EXPECT_FALSE(Customization()->IsOnScreen());
  EXPECT_EQ(Lines(), std::vector<std::string>{"1 Edge points Ctrl+Shift+F"});
  // The order is the one in which the commands were added, not that of the definition, where Point
  // comes before Edge.
  EXPECT_EQ(Commands("Edge points"), (std::vector<std::string>{"Edge", "Point"}));
  EXPECT_EQ(FilterAccelerator("Edge points"), "Ctrl+Shift+F");
  EXPECT_TRUE(Usable("Apply"));
  // OK has already saved the settings; nothing waits for the dialog to close.
  EXPECT_FALSE(Store::GetRepository()->HasUnsavedChanges());

  // Apply: the reset, "Select", the filter's commands in order; the dialog is done.
  started.clear();
  SelectFilter(0);
  Click("Custom Filters/Apply");
  EXPECT_EQ(Started(), "ResetSelectionFilter Select Edge Point");
  // Asked of Find directly, because Widget would count the missing window as a failure.
  EXPECT_EQ(QorDlgUser::Find("Custom Filters"), nullptr);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("CustomFilters", 1)->GetCmdState(), 0);
  // The lower-case spelling reaches the accelerator stored as "Ctrl+Shift+F". This way in starts
  // the same commands as Apply except for "Select".
  Press("ctrl+shift+f");
  EXPECT_EQ(Started(), "ResetSelectionFilter Edge Point");

  // Edit: the stored values are shown; a new title takes the commands and the accelerator with it.
  Open();
  SelectFilter(0);
  Click("Custom Filters/Edit");
  EXPECT_EQ(Utf8(Editor("edTitle")->GetText()), "Edge points");
  EXPECT_EQ(Utf8(Editor("AcceleratorText")->GetText()), "Ctrl+Shift+F");
  EXPECT_EQ(RightList(), (std::vector<std::string>{"Edges", "Vertices"}));
  TypeOver("edTitle", "Inner edges");
  Choose({"Inside"});
  // The title is the key under which the commands are stored, so a rename has to write them under
  // the new key, remove the old key and replace the header. The checks below look at each of
  // these.
  ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
  EXPECT_EQ(Box(), "0 boxes");
  EXPECT_EQ(Lines(), std::vector<std::string>{"1 Inner edges Ctrl+Shift+F"});
  EXPECT_EQ(Commands("Inner edges"), (std::vector<std::string>{"Edge", "Point", "Inside"}));
  EXPECT_FALSE(Store::GetRepository()->IsPresent(Store::CountKey(QorUnicodeString("Edge points"))));
  EXPECT_EQ(FilterAccelerator("Edge points"), "(no header)");
  // The same keys now start the renamed filter with its third command, which shows that no header
  // of the old title still answers them.
  Press("Ctrl+Shift+F");
  EXPECT_EQ(Started(), "ResetSelectionFilter Edge Point Inside");

  // A cancelled New must leave no trace: the filter created next gets number 2, not 3.
  Click("Custom Filters/New");
  ASSERT_TRUE(QorDlgUser::PressCancel(Customization()));
  Create("Faces", {"Vertices"}, "");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1 Inner edges Ctrl+Shift+F", "2 Faces "}));

  // Delete: the list, the store and the frame lose the filter; the last one leaves the buttons greyed.
  SelectFilter(0);
  Click("Custom Filters/Delete");
  // The remaining filter moves up and is numbered again, from 2 to 1.
  EXPECT_EQ(Lines(), std::vector<std::string>{"1 Faces "});
  EXPECT_FALSE(Store::GetRepository()->IsPresent(Store::ListKey(QorUnicodeString("Inner edges"))));
  EXPECT_EQ(FilterAccelerator("Inner edges"), "(no header)");
  started.clear();
  // The accelerator has to go with the header; if it stayed registered, the keys would still start
  // the reset.
  Press("Ctrl+Shift+F");
  EXPECT_EQ(Started(), "");
  SelectFilter(0);
  Click("Custom Filters/Delete");
  EXPECT_TRUE(Lines().empty());
  EXPECT_FALSE(Usable("Edit"));
  EXPECT_FALSE(Usable("Apply"));
  EXPECT_FALSE(Store::GetRepository()->HasUnsavedChanges());
}

// Creating a filter does not select its line, so Apply finds no filter here even though one
// exists: the log ends after "Select" without Edge, and the window stays for another choice.
TEST_F(QorAfrCustomFiltersDialogTest, ApplyWithoutASelectionOnlyResetsAndLeavesTheDialogOpen) {
  Open();
  Create("Edges only", {"Edges"}, "");
  started.clear();
  Click("Custom Filters/Apply");
  EXPECT_EQ(Started(), "ResetSelectionFilter Select");
  EXPECT_TRUE(Widget("Custom Filters")->IsOnScreen());
}

TEST_F(QorAfrCustomFiltersDialogTest, OKIsRefusedWithItsMessageAndNothingIsStored) {
  Open();
  Create("Edge points", {"Edges"}, "Ctrl+Shift+F");
  // A filter written by another run's hand, whose header this run has not made.
  std::vector<QorAfrCustomFilter> filters;
  Store::ReadFilters(Store::GetRepository(), filters);
  // Written to the store only, so no header holds this accelerator. The last case below can be
  // refused only if OK compares with the stored filters and not just with the headers.
  filters.push_back({QorUnicodeString("Stored"), QorUnicodeString("ctrl+alt+k"), QorUnicodeString("I_Star")});
  Store::WriteFilters(Store::GetRepository(), filters);
  Store::GetRepository()->SaveRepository();

  struct Case {
    const char* title;
    std::vector<const char*> commands;
    const char* accelerator;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"", {"Edges"}, "", "Error: Filter Title can not be empty! Enter the Title"},
      {"No commands", {}, "", "Error: Choose at least one selection command for the filter."},
      {"Edge points",
       {"Edges"},
       "",
       "Duplicate Filter: Filter with this title already exists! Please enter other name."},
      // The same keys in another spelling are the same accelerator.
      {"Other",
       {"Edges"},
       "Ctrl+Alt+K",
       "Duplicate Filter Accelerator: Filter with this Accelerator already exists! Please enter other "
       "Accelerator."},
  };
  // Every round starts with New and ends with Cancel, so the refused input of one case does not
  // reach the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    Click("Custom Filters/New");
    TypeOver("edTitle", c.title);
    // Choose takes an initializer list, which cannot be made from a vector, so the commands are
    // passed one at a time.
    for (const char* command : c.commands) Choose({command});
    TypeOver("AcceleratorText", c.accelerator);
    ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
    EXPECT_EQ(Box(), c.box);
    EXPECT_TRUE(Customization()->IsOnScreen()) << "the input stays for correction";
    // The two are "Edge points" and "Stored"; none of the refused filters has joined them.
    EXPECT_EQ(StoredCount(), 2);
    ASSERT_TRUE(QorDlgUser::PressCancel(Customization()));
  }
  // "Other" had a valid title and a command and failed on its accelerator alone, so this shows
  // that the commands are not written before all checks have passed.
  EXPECT_FALSE(Store::GetRepository()->IsPresent(Store::CountKey(QorUnicodeString("Other"))));

  // A title that differs only in case is another title; any number of filters go without accelerator.
  Create("EDGE POINTS", {"Vertices"}, "");
  Create("Vertices inside", {"Vertices", "Inside"}, "");
  EXPECT_EQ(Box(), "0 boxes");
  // "Edge points", "Stored" and the two just created. "Stored" is among them although the dialog
  // did not make it, so the list follows the store.
  EXPECT_EQ(Lines().size(), 4u);
}

// The editor checks each key, so typing an accelerator another filter holds ends on a prefix of it.
TEST_F(QorAfrCustomFiltersDialogTest, AnAcceleratorHeldByAnotherFilterIsNeverStoredAsAPrefix) {
  Open();
  Create("Edge points", {"Edges"}, "PageUp");
  Click("Custom Filters/New");
  TypeOver("edTitle", "Vertices only");
  Choose({"Vertices"});
  TypeOver("AcceleratorText", "PageUp");
  // The last key completes an accelerator that is already held, and the editor warns at that
  // moment, before OK is pressed.
  ASSERT_EQ(QorDlgBoxLog::GetRecords().size(), 1u) << "the editor's own warning";
  QorDlgBoxLog::Clear();
  // OK while the editor's warning is still open, then once it was answered and the editor went back.
  ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
  const std::string refused =
      "Duplicate Filter Accelerator: Filter with this Accelerator already exists! Please enter other "
      "Accelerator.\nThe accelerator \"PageUp\" you typed is already used by \"Edge points\". Type another "
      "one, or clear the accelerator.";
  // The message names the text that was refused, and it is the same for both presses of OK,
  // although the editor holds only "PageU" at the second one. Accepting the shortened text would
  // store an accelerator the user did not choose.
  EXPECT_EQ(Box(), refused);
  // Answering the warning is what takes the editor back to the text before the refused key.
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("NotifyMode")));
  EXPECT_EQ(Utf8(Editor("AcceleratorText")->GetText()), "PageU");
  ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
  EXPECT_EQ(Box(), refused);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_EQ(FilterAccelerator("Edge points"), "PageUp");

  // An accelerator of another command is named the same way.
  TypeOver("AcceleratorText", "Ctrl+Z");
  // The editor has warned about this accelerator as well; its box is dropped so that Box() sees
  // the one from OK alone.
  QorDlgBoxLog::Clear();
  ASSERT_TRUE(QorDlgUser::PressOK(Widget("NotifyMode")));
  ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
  // The title is "Error" and there is no duplicate filter text, since "Zoom" is a command of the
  // application and not a filter.
  EXPECT_EQ(
      Box(),
      "Error: The accelerator \"Ctrl+Z\" you typed is already used by \"Zoom\". Type another one, or clear "
      "the accelerator.");

  // What the user typed is what is stored.
  TypeOver("AcceleratorText", "PageDown");
  // A new accelerator ends the earlier refusal. "PageDown" shares the start "Page" with the held
  // "PageUp" and is still taken whole.
  ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
  EXPECT_EQ(Box(), "0 boxes");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1 Edge points PageUp", "2 Vertices only PageDown"}));
  EXPECT_EQ(FilterAccelerator("Vertices only"), "PageDown");
}

TEST_F(QorAfrCustomFiltersDialogTest, AnEditedFilterMayTypeItsOwnAcceleratorAgainAndCancelChangesNothing) {
  Open();
  Create("Edge points", {"Edges"}, "PageUp");
  SelectFilter(0);
  Click("Custom Filters/Edit");
  TypeOver("AcceleratorText", "PageUp");
  // The accelerator belongs to the filter being edited, so typing it again is no clash, unlike in
  // the test above, where another filter held it.
  EXPECT_EQ(Box(), "0 boxes");
  TypeOver("AcceleratorText", "F7");
  ASSERT_TRUE(QorDlgUser::PressCancel(Customization()));
  // Cancel leaves both the header and the list with the old accelerator, although F7 was already
  // typed.
  EXPECT_EQ(FilterAccelerator("Edge points"), "PageUp");
  EXPECT_EQ(Lines(), std::vector<std::string>{"1 Edge points PageUp"});

  SelectFilter(0);
  Click("Custom Filters/Edit");
  TypeOver("AcceleratorText", "F7");
  ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
  EXPECT_EQ(Box(), "0 boxes");
  EXPECT_EQ(FilterAccelerator("Edge points"), "F7");
  // Only the accelerator was edited; the commands are stored again unchanged.
  EXPECT_EQ(Commands("Edge points"), std::vector<std::string>{"Edge"});
}

// A filter titled like a command of the application gets a header of its own; the command is left alone.
TEST_F(QorAfrCustomFiltersDialogTest, AFilterTitledLikeACommandNeverTakesItsHeader) {
  Open();
  Create("Select", {"Edges"}, "F9");
  // Looked up by its identifier, which equals the filter's title. It still has Esc and not F9, so
  // the filter's header exists beside it.
  QorCommandHeader* command = QorCommandHeader::GetHeaderFromList("Select", 0);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(Utf8(command->GetAccelerator()), "Esc");
  EXPECT_EQ(FilterAccelerator("Select"), "F9");
  SelectFilter(0);
  Click("Custom Filters/Delete");
  // The same pointer as before: deleting the filter removes the filter's header and leaves the
  // command's in place.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Select", 0), command);
  EXPECT_EQ(FilterAccelerator("Select"), "(no header)");
}

TEST_F(QorAfrCustomFiltersDialogTest, CommandsNoLongerOfferedAreShownAndStoredAsNotFound) {
  QorListValQorUnicodeString ids;
  // No header in the definition has this identifier, so no title can be found for it.
  ids.Append(QorUnicodeString("Gone"));
  ids.Append(QorUnicodeString("Edge"));
  Store::WriteCommands(Store::GetRepository(), QorUnicodeString("Old"), ids);
  // The title alone is set; the accelerator and the icon stay empty. The store is written before
  // Open because the dialog reads it when it is made.
  Store::WriteFilters(Store::GetRepository(), {{QorUnicodeString("Old"), {}, {}}});
  Open();
  SelectFilter(0);
  Click("Custom Filters/Edit");
  // The unknown command keeps its place in the list under a placeholder, so the known one after it
  // stays second.
  EXPECT_EQ(RightList(), (std::vector<std::string>{"HeaderIDNotFound!", "Edges"}));
  ASSERT_TRUE(QorDlgUser::PressOK(Customization()));
  // OK turns titles back into identifiers, and the placeholder has none, so a second placeholder
  // is stored in its position. "Gone" itself is no longer in the store after this.
  EXPECT_EQ(Commands("Old"), (std::vector<std::string>{"TitleNotFound!", "Edge"}));
}

TEST_F(QorAfrCustomFiltersDialogTest, AFilterMadeInOneRunIsListedAppliedAndReachedByItsAcceleratorInTheNext) {
  Open();
  Create("Edge points", {"Edges", "Vertices"}, "Ctrl+Shift+F");
  // The dialogs belong to the run that ends, so they are destroyed before the frame restarts.
  QorDlgEventLoop::DestroyAll();
  ASSERT_EQ(test.Restart(), S_OK);

  // Checked before the dialog is opened in the new run: the header and its accelerator must not
  // depend on the dialog having been shown.
  EXPECT_EQ(FilterAccelerator("Edge points"), "Ctrl+Shift+F");
  started.clear();
  Press("Ctrl+Shift+F");
  EXPECT_EQ(Started(), "ResetSelectionFilter Edge Point");
  Open();
  EXPECT_EQ(Lines(), std::vector<std::string>{"1 Edge points Ctrl+Shift+F"});
  SelectFilter(0);
  Click("Custom Filters/Apply");
  EXPECT_EQ(Started(), "ResetSelectionFilter Select Edge Point");
}

TEST_F(QorAfrCustomFiltersDialogTest, StartingTheCommandAgainShowsTheOpenDialog) {
  Open();
  Create("Edges only", {"Edges"}, "");
  // The window is hidden but not closed, so the command is still running when Open starts it
  // again.
  Widget("Custom Filters")->SetVisibility(QorDlgHide);
  Open();
  int windows = 0;
  for (QorDlgWindow* window : QorDlgUser::GetWindows())
    windows += window->GetName() == "Custom Filters" ? 1 : 0;
  // Exactly one window means that the hidden dialog was shown again and no second one was made.
  EXPECT_EQ(windows, 1);
  EXPECT_EQ(Lines(), std::vector<std::string>{"1 Edges only "});
  ASSERT_TRUE(QorDlgUser::CloseWindow(Widget("Custom Filters")));
  // Closing the window ends the command, so the next start makes a new dialog.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("CustomFilters", 1)->GetCmdState(), 0);
  Open();
  EXPECT_EQ(Lines(), std::vector<std::string>{"1 Edges only "}) << "a new dialog reads the store";
}

TEST_F(QorAfrCustomFiltersDialogTest, AListTheSettingsRefuseToChangeStoresNothing) {
  QorTempDir admin;
  QorWriteFile(admin / "CustomFiltersConfig.json",
               R"({"version": 1, "attributes": {"FilterNamesList": {"locked": true}}})");
  // Set before the restart, so that the new run reads its settings with the lock in place.
  QorFrameEnvironment::SetAdminDirectory(QorString(admin.str()));
  ASSERT_EQ(test.Restart(), S_OK);
  QorDiagnosticsCapture capture;
  Open();
  Create("Edges only", {"Edges"}, "F8");
  EXPECT_EQ(Box(), "Error: The filter cannot be stored: the settings \"CustomFiltersConfig\" refuse it.");
  EXPECT_TRUE(Customization()->IsOnScreen());
  // The locked attribute is the list of names, not the commands. The commands must not stay behind
  // under a title that the list does not contain, nor may a header be made for it.
  EXPECT_FALSE(Store::GetRepository()->IsPresent(Store::CountKey(QorUnicodeString("Edges only"))));
  EXPECT_EQ(FilterAccelerator("Edges only"), "(no header)");
  EXPECT_FALSE(capture.Errors().empty()) << "the settings name the locked attribute";
}
