/*
 * Runs the store of custom filters and the two commands that apply a filter, without any dialog.
 * The headers of the fixture's frame start one recording class, so a test can state in a single
 * string what was started and in which order. The tests write filters and command lists to the
 * settings, partly with counts that do not match, then apply or read them and check the result.
 * The repository pointer belongs to one run of the frame and has to be fetched again after a
 * restart. The start log is not emptied by reading it, so tests clear it between steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrAcceleratorImplCmd.h"
#include "QorAfrAcceleratorManager.h"
#include "QorAfrCustomFiltersStore.h"
#include "QorAfrFilterNameCmd.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"

namespace {

using Store = QorAfrCustomFiltersStore;

// The identifiers of the headers started, in order: every header of the fixture starts this class with its
// identifier as argument.
std::vector<std::string> started;

// Nothing is created, only recorded. The argument must not be null, so each header that names this
// class carries its own identifier.
QorBaseUnknown* RecordStart(void* argument) {
  started.push_back(static_cast<QorString*>(argument)->str());
  return nullptr;
}

std::string Started() {
  std::string text;
  for (const std::string& id : started) text += (text.empty() ? "" : " ") + id;
  return text;
}

// Keeps the order given. Without arguments it gives an empty list, which the case tables use for
// an attribute that is not to be written.
QorListValQorUnicodeString Ids(std::initializer_list<const char*> ids) {
  QorListValQorUnicodeString list;
  for (const char* id : ids) list.Append(QorUnicodeString(id));
  return list;
}

// The states are chosen for the checks: two toggles are on and UntrimFilterHead is off, so a reset
// that started every toggle would show up; Edge is unavailable, which tells apart the command that
// makes headers available and the one that does not.
constexpr const char* SelectionDefinition = R"({
  "sections": [{"name": "Select", "children": [{"name": "Point", "command": "Point"}]}],
  "headers": [
    {"id": "ResetSelectionFilter", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "ResetSelectionFilter"},
    {"id": "UntrimFilterHead", "kind": "toggle", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "UntrimFilterHead"},
    {"id": "TrimFilterHead", "kind": "toggle", "checked": true, "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "TrimFilterHead"},
    {"id": "QorStSnapOnVertexHead", "kind": "toggle", "checked": true, "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "QorStSnapOnVertexHead"},
    {"id": "Point", "kind": "selectionType", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "Point"},
    {"id": "Edge", "kind": "selectionType", "available": false, "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "Edge"},
    {"id": "Inside", "kind": "selectionMode", "library": "QorTestFilters", "class": "QorTestStartCmd", "argument": "Inside"}]})";

// What the reset starts in the fixture: the reset command, then the two toggles that are on.
constexpr const char* Reset = "ResetSelectionFilter TrimFilterHead QorStSnapOnVertexHead";

class QorAfrCustomFilters : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    started.clear();
    ASSERT_NE(repository, nullptr);
  }

  // Gives null for a header that is not a toggle.
  static QorCheckHeader* Toggle(const char* id) {
    return dynamic_cast<QorCheckHeader*>(QorCommandHeader::GetHeaderFromList(id, 1));
  }

  // A filter's own header, as the filter customisation dialog makes it; the frame keeps it.
  static QorCommandHeader* FilterHeader(const QorUnicodeString& title, const char* accelerator) {
    // The converted title serves both as the header's identifier and as the argument handed to the
    // command, which finds the stored commands by it.
    const QorString id = title.ConvertToChar();
    auto* header = new QorCommandHeader(id, "QorAfrCustomize", "QorAfrAcceleratorImplCmd", id, 1);
    header->SetAccelerator(QorUnicodeString(accelerator));
    return header;
  }

  static void Press(const char* accelerator) {
    QorAfrAcceleratorManager::GetAcceleratorManager()->ProcessAccelerator(QorUnicodeString(accelerator));
  }

  // The order of these three members matters: the class is registered before the frame is built,
  // and the repository is asked for once the frame exists.
  QorFillDictionary entry{"QorTestStartCmd", "QorTestFilters", &RecordStart};
  QorTestFrame test{SelectionDefinition};
  QorSettingRepository* repository = Store::GetRepository();
};

}  // namespace

TEST_F(QorAfrCustomFilters, TheAcceleratorResetsTheFilterThenStartsTheStoredCommandsInOrder) {
  // A title outside 8-bit text works as long as storing and reading convert it the same way.
  const QorUnicodeString title("Arêtes ∠ ein");
  // One identifier without header and one unavailable header stand among two usable ones, so the
  // expected rest is "Inside Point", in stored order.
  ASSERT_EQ(Store::WriteCommands(repository, title, Ids({"Inside", "Gone", "Point", "Edge"})), S_OK);
  QorCommandHeader* header = FilterHeader(title, "Ctrl+Shift+F");

  QorDiagnosticsCapture capture;
  Press("Ctrl+Shift+F");
  // A header that no longer exists is skipped; an unavailable one is not made available by the accelerator.
  EXPECT_EQ(Started(), std::string(Reset) + " Inside Point");
  // The reset starts the toggles that are on and leaves them off; UntrimFilterHead was off before
  // and is not touched.
  EXPECT_EQ(Toggle("TrimFilterHead")->GetCheckState(), 0);
  EXPECT_EQ(Toggle("QorStSnapOnVertexHead")->GetCheckState(), 0);
  EXPECT_EQ(Toggle("UntrimFilterHead")->GetCheckState(), 0);
  EXPECT_EQ(header->GetCmdState(), 0) << "the command ends once applied";
  EXPECT_TRUE(capture.CheckFailures().empty());
  EXPECT_TRUE(capture.Errors().empty());

  // The store is read at each press: an edited filter applies at once, and the ended command saved it.
  ASSERT_EQ(Store::WriteCommands(repository, title, Ids({"Point"})), S_OK);
  started.clear();
  Press("Ctrl+Shift+F");
  EXPECT_EQ(Started(), "ResetSelectionFilter Point") << "the toggles were off already";
  // Called for its effect alone, the result is not looked at. The list written above has not been
  // saved by the test, so the check that follows depends on the ended command.
  header->GetCmdState();
  EXPECT_FALSE(repository->HasUnsavedChanges());
}

TEST_F(QorAfrCustomFilters, StoredCommandsThatCannotBeReadApplyAsAnEmptyFilterAndStayStored) {
  struct Case {
    const char* title;
    std::vector<int> count;  // empty: no "_Count"
    QorListValQorUnicodeString list;
    const char* applied;  // what starts after the reset
  };
  // The stored count decides how much of the list is used. A count of 3 for two entries, a
  // negative one or a missing one gives an empty filter, while 1 for "Inside", "Point" starts
  // Inside alone.
  const std::vector<Case> cases = {
      {"NoAttributes", {}, {}, ""},
      {"NoList", {2}, {}, ""},
      {"CountTooLarge", {3}, Ids({"Point", "Inside"}), ""},
      {"CountNegative", {-1}, Ids({"Point"}), ""},
      {"CountZero", {0}, Ids({"Point"}), ""},
      {"CountSmaller", {1}, Ids({"Inside", "Point"}), " Inside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const QorUnicodeString title(c.title);
    // An empty field leaves its attribute unwritten, so "missing" is tested and not "present but
    // empty".
    if (!c.count.empty()) repository->WriteSetting(Store::CountKey(title), c.count.front());
    if (!c.list.IsEmpty()) repository->WriteSetting(Store::ListKey(title), c.list);
    // The reset of the previous case turned both toggles off; they are set again so that the same
    // expected reset text holds for every case. The log is cleared afterwards, so nothing from
    // this preparation counts.
    Toggle("TrimFilterHead")->SetCheckState(1);
    Toggle("QorStSnapOnVertexHead")->SetCheckState(1);
    started.clear();

    QorDiagnosticsCapture capture;
    QorString name(c.title);
    QorBaseUnknown* command = fctCreateQorAfrAcceleratorImplCmd(&name);
    ASSERT_NE(command, nullptr);
    // The filter is applied while the command is being created, so it has already ended when the
    // caller receives it.
    EXPECT_EQ(static_cast<QorCommand*>(command)->GetState(), QorCommandState::Ended);
    command->Release();
    EXPECT_EQ(Started(), std::string(Reset) + c.applied);
    EXPECT_TRUE(capture.CheckFailures().empty());
    QorListValQorUnicodeString list;
    repository->ReadSetting(Store::ListKey(title), list);
    EXPECT_EQ(list, c.list) << "the stored list is left as it was";
  }
}

// A null name and an empty one must act alike. The cast gives both entries of the list the same
// type, without which the loop would not compile.
TEST_F(QorAfrCustomFilters, AnAcceleratorCommandWithoutNameOnlyResetsAndEnds) {
  const QorString empty;
  for (const QorString* name : {static_cast<const QorString*>(nullptr), &empty}) {
    Toggle("TrimFilterHead")->SetCheckState(1);
    Toggle("QorStSnapOnVertexHead")->SetCheckState(1);
    started.clear();
    QorAfrAcceleratorImplCmd command(name);
    // The activation is requested explicitly on a directly constructed object. The log holds the
    // reset once, so construction and activation together do not run it twice.
    EXPECT_EQ(command.RequestStatusChange(QorCmdRequestActivate), 1);
    EXPECT_EQ(command.GetState(), QorCommandState::Ended);
    EXPECT_EQ(Started(), Reset);
  }
}

TEST_F(QorAfrCustomFilters, TheFilterNameCommandMakesEachHeaderAvailableAndStartsItWithoutReset) {
  QorListValQorUnicodeString ids = Ids({"Edge", "Gone", "Inside"});
  // Created by its class and library names, with the list of identifiers itself as argument; this
  // command does not read the store.
  QorBaseUnknown* command = QorCreateExternalObject("QorAfrFilterNameCmd", "QorAfrCustomize", &ids);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(Started(), "Edge Inside");
  // The fixture declares Edge unavailable, and the accelerator command skips it in that state.
  // Here it is made available, started, and stays available.
  EXPECT_TRUE(QorCommandHeader::GetHeaderFromList("Edge", 1)->IsAvailable());
  EXPECT_EQ(Toggle("TrimFilterHead")->GetCheckState(), 1) << "the caller resets, not the command";
  EXPECT_EQ(static_cast<QorCommand*>(command)->GetState(), QorCommandState::Ended);
  command->Release();

  started.clear();
  // Without a list a command is still returned, which starts nothing and has to be released like
  // any other.
  command = fctCreateQorAfrFilterNameCmd(nullptr);
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(Started(), "");
  command->Release();
}

TEST_F(QorAfrCustomFilters, FiltersAndTheirCommandsSurviveARestart) {
  const std::vector<QorAfrCustomFilter> filters = {
      {QorUnicodeString("Faces"), QorUnicodeString("Ctrl+1"), {}},
      {QorUnicodeString("Kanten ≠"), {}, QorUnicodeString("I_Edge")}};
  ASSERT_EQ(Store::WriteFilters(repository, filters), S_OK);
  ASSERT_EQ(Store::WriteCommands(repository, filters[1].title, Ids({"Edge", "Inside"})), S_OK);
  // The restart reads what was saved, so writing alone would not be enough.
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK);

  // The old pointer belongs to the run that has ended.
  repository = Store::GetRepository();
  std::vector<QorAfrCustomFilter> read;
  EXPECT_EQ(Store::ReadFilters(repository, read), S_OK);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].title, filters[1].title);
  EXPECT_EQ(read[0].accelerator, filters[0].accelerator);
  EXPECT_EQ(read[1].icon, filters[1].icon);
  QorListValQorUnicodeString ids;
  EXPECT_EQ(Store::ReadCommands(repository, filters[1].title, ids), S_OK);
  EXPECT_EQ(ids, Ids({"Edge", "Inside"}));

  // Both the count and the list have to go, since either one left behind would be found again by a
  // new filter of the same title.
  Store::DeleteCommands(repository, filters[1].title);
  EXPECT_FALSE(repository->IsPresent(Store::CountKey(filters[1].title)));
  EXPECT_FALSE(repository->IsPresent(Store::ListKey(filters[1].title)));
}

TEST_F(QorAfrCustomFilters, TheNamesListDecidesWhichFiltersThereAre) {
  struct Case {
    const char* name;
    std::vector<int> count;  // empty: no "NbFilters"
    QorListValQorUnicodeString names, accelerators, icons;
    HRESULT result;
    const char* filters;  // title/accelerator/icon of each
  };
  // The result tells whether count and columns agree with the names; the names alone decide the
  // filters. With a count of 1 and the names A and B both are read, with S_FALSE. Columns that are
  // too short are filled with empty texts: "B//" is B without accelerator and icon.
  const std::vector<Case> cases = {
      {"Agreeing", {2}, Ids({"A", "B"}), Ids({"Ctrl+A", ""}), Ids({"", "I_B"}), S_OK, "A/Ctrl+A/ B//I_B"},
      {"NoListYet", {}, {}, {}, {}, S_FALSE, ""},
      {"CountWithoutNames", {2}, {}, {}, {}, S_FALSE, ""},
      {"CountTooSmall", {1}, Ids({"A", "B"}), Ids({"", ""}), Ids({"", ""}), S_FALSE, "A// B//"},
      {"NoCount", {}, Ids({"A"}), Ids({""}), Ids({""}), S_FALSE, "A//"},
      {"ShortColumns", {2}, Ids({"A", "B"}), Ids({"Ctrl+A"}), {}, S_FALSE, "A/Ctrl+A/ B//"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The writes of a case are not saved, so the restart gives the next one an empty store.
    ASSERT_EQ(test.Restart(), S_OK);
    repository = Store::GetRepository();
    if (!c.count.empty()) repository->WriteSetting("NbFilters", c.count.front());
    if (!c.names.IsEmpty()) repository->WriteSetting("FilterNamesList", c.names);
    if (!c.accelerators.IsEmpty()) repository->WriteSetting("FilterAccelList", c.accelerators);
    if (!c.icons.IsEmpty()) repository->WriteSetting("FilterIconList", c.icons);

    std::vector<QorAfrCustomFilter> read;
    EXPECT_EQ(Store::ReadFilters(repository, read), c.result);
    std::string text;
    for (const QorAfrCustomFilter& filter : read)
      text += (text.empty() ? "" : " ") + filter.title.ConvertToUTF8().str() + "/" +
              filter.accelerator.ConvertToUTF8().str() + "/" + filter.icon.ConvertToUTF8().str();
    EXPECT_EQ(text, c.filters);
  }
}

TEST_F(QorAfrCustomFilters, AnUnreadableNamesListGivesNoFiltersAndIsKept) {
  // A number where a list is expected. This is an error code, unlike the S_FALSE for a missing or
  // uneven list.
  ASSERT_EQ(repository->WriteSetting("FilterNamesList", 7), S_OK);
  std::vector<QorAfrCustomFilter> read;
  EXPECT_EQ(Store::ReadFilters(repository, read), QOR_E_SETTING_TYPE);
  EXPECT_TRUE(read.empty());
  int kept = 0;
  // Reading must not replace a value it cannot use, so the number is still there afterwards.
  EXPECT_EQ(repository->ReadSetting("FilterNamesList", kept), S_OK);
  EXPECT_EQ(kept, 7);
}
