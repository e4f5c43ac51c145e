/*
 * Checks how a JSON definition becomes an application frame. Each test hands a definition to
 * QorTestFrame and then walks the resulting tree or compares the error text. A definition also
 * fills state reached through static calls, such as the current frame, the command headers, the
 * workbenches and the switches, so the tests look there too and expect defaults after a refusal.
 * While one frame exists, creating another directly is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "QorAfrAccessServices.h"
#include "QorAfrFeatures.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorFrmContext.h"
#include "QorRecord.h"
#include "QorTestFrame.h"
#include "QorWorkbench.h"

namespace {

// Walks the sibling chain without descending into children, so one string comparison checks the
// names, number and order of a level. A null start gives an empty string.
std::string NamesOf(const QorCmdAccess* first) {
  std::string names;
  for (; first; first = first->GetNext()) names += (names.empty() ? "" : " ") + first->GetName().str();
  return names;
}

}  // namespace

// The expected names come from small.json, so a change to that definition has to be carried over
// here.
TEST(QorFrameDefinition, BuildsTheTreeOfTheDefinition) {
  QorTestFrame test(QorTestFrame::DataDefinition("small.json"));
  ASSERT_TRUE(test.Ok()) << test.Error();
  l_QorApplicationFrame* frame = test.Frame();
  ASSERT_EQ(l_QorApplicationFrame::GetFrame(), frame);
  EXPECT_EQ(frame->GetTitle(), QorUnicodeString("Test frame"));
  EXPECT_EQ(QorApplicationFrame::GetReleaseName(), QorUnicodeString("Test 1.0"));
  // The global sections, then the copies of the current workbench's sections.
  EXPECT_EQ(NamesOf(frame->GetChild()), "MenuBar Standard Status Features");
  EXPECT_EQ(frame->GetFrameMenu(), frame->GetChild("MenuBar"));
  EXPECT_TRUE(frame->GetChild("Status")->IsAKindOf("QorAfrBottomToolbar"));
  // The workshops follow the frame, the global one first.
  EXPECT_EQ(NamesOf(frame->GetNext()), "Global Part");
  EXPECT_EQ(QorApplicationFrame::GetGlobalWorkshop(), frame->GetNext());
  QorCmdWorkshop* part = test.Workshop();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetName(), "Part");
  EXPECT_EQ(NamesOf(part->GetWorkbench()), "PartShapes Sketcher");
  EXPECT_EQ(test.Workbench(), part->GetWorkbench("PartShapes"));
  auto* standard = static_cast<QorCmdContainer*>(frame->GetChild("Standard"));
  EXPECT_EQ(NamesOf(standard->GetChild()), "Open Save Undo");
  // The title is asked of the command header, not of the starter, which shows that the starter's
  // command leads to its header.
  EXPECT_EQ(static_cast<QorCmdStarter*>(standard->GetChild())->GetHeader(1)->GetTitle(),
            QorUnicodeString("Open"));
  // This static lookup by name is separate from the QorCmdWorkbench nodes of the tree, so the
  // definition has to make a workbench known in both places.
  EXPECT_EQ(QorWorkbench::GetWorkbench("Sketcher")->GetTitle(), QorUnicodeString("Sketcher"));
}

TEST(QorFrameDefinition, NodeMembersAreRead) {
  QorTestFrame test(
      R"({"sections": [{"name": "S", "title": "Section", "representation": "AfrActionBarSection",
    "persistence": 0, "weight": 0.25, "noCusto": true, "visible": false, "customerName": "Cust",
    "localToWorkbench": 1, "children": [
      {"name": "g", "kind": "ghost", "hides": "Save", "starterPersistence": 2},
      {"name": "h", "command": "Hidden", "displayed": false, "active": false}]}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  auto* section = static_cast<QorCmdContainer*>(test.Frame()->GetChild("S"));
  EXPECT_EQ(section->GetTitle(), QorUnicodeString("Section"));
  EXPECT_EQ(section->GetRepresentationType(), "AfrActionBarSection");
  EXPECT_EQ(section->GetPersistence(), 0);
  EXPECT_FLOAT_EQ(section->GetWeight(), 0.25f);
  EXPECT_TRUE(section->IsNoCusto());
  EXPECT_FALSE(section->IsShownOnScreen());
  EXPECT_EQ(section->GetCustomerName(), "Cust");
  EXPECT_EQ(section->GetLocalFlag(QorCmdAccess::LocalToWorkbench), 1);
  // The checked cast tests the kind itself: a node of another class gives null and stops the test
  // before it is used.
  auto* ghost = dynamic_cast<QorCmdGhostStarter*>(section->GetChild("g"));
  ASSERT_NE(ghost, nullptr);
  EXPECT_EQ(ghost->GetStarterCommandHeaderName(), "Save");
  EXPECT_EQ(ghost->GetStarterPersistence(), 2);
  // Without a "kind", a child that has a "command" is expected to be a starter; the cast does not
  // verify this.
  auto* hidden = static_cast<QorCmdStarter*>(section->GetChild("h"));
  EXPECT_FALSE(hidden->IsDisplayedWithCustomization());
  EXPECT_FALSE(hidden->IsActive());
}

// These values are not part of the tree. They are read through free and static functions, so what
// one frame sets must not leak into the next.
TEST(QorFrameDefinition, SwitchesFeaturesAndRecordLevels) {
  QorTestFrame test(R"({"switches": {"actionBarNoVersionning": true, "productSignature": 2,
                         "features": {"QorAfrNimbusAuthorizedRIVS": false}},
                        "recordLevels": {"AFR_NO_OTHER_BUTTON": 3}})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  EXPECT_TRUE(QorSYPProject_ActionBar_V3_NoVersionning::GetActiveValue());
  EXPECT_EQ(QorAfrGetProductSignature(), 2);
  EXPECT_TRUE(IsNewRecordVersion("AFR_NO_OTHER_BUTTON", 3));
  int cache = -1;
  EXPECT_EQ(QorAfrNimbus_IsActive(1, &cache, "QorAfrNimbusAuthorizedRIVS"), 0);
  int other = -1;
  EXPECT_EQ(QorAfrNimbus_IsActive(1, &other, "SomethingElse"), 1);
  // The use site's cache answers from then on.
  EXPECT_EQ(cache, 0);
  // The cache does not hold the return value: the inactive feature leaves 0, while the active one
  // leaves 2 although its call returned 1.
  EXPECT_EQ(other, 2);

  // A new frame starts from the defaults again.
  QorTestFrame plain("{}");
  // The first QorTestFrame is still in scope, so success means its frame was cleared away:
  // creating one directly beside another is refused, as OneFrameAtATime checks.
  ASSERT_TRUE(plain.Ok());
  EXPECT_FALSE(QorSYPProject_ActionBar_V3_NoVersionning::GetActiveValue());
  EXPECT_EQ(QorAfrGetProductSignature(), 0);
  EXPECT_FALSE(IsNewRecordVersion("AFR_NO_OTHER_BUTTON", 1));
}

// The representation decides the place: Bar1, an AfrActionBarSection, moves under the root
// container, while Pad, of another representation, and Old, with none, stay directly under the
// frame.
TEST(QorFrameDefinition, ActionBarRootContainerTakesTheActionBarSections) {
  QorTestFrame test(R"({"switches": {"actionBarRootContainer": true}, "sections": [
    {"name": "Bar1", "representation": "AfrActionBarSection"},
    {"name": "Pad", "representation": "AfrActionPadSection"},
    {"name": "Old"}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  ASSERT_TRUE(QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated());
  QorCmdContainer* root = QorAfrAccessServices::GetActionBarRootContainer();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "AfrActionBarCtn");
  EXPECT_EQ(root->GetParent(), test.Frame());
  EXPECT_EQ(NamesOf(root->GetChild()), "Bar1");
  EXPECT_EQ(NamesOf(test.Frame()->GetChild()), "AfrActionBarCtn Pad Old");
}

TEST(QorFrameDefinition, GlobalWorkshopOfTheDefinitionComesFirst) {
  QorTestFrame test(R"({"workshops": [{"name": "Part"}, {"name": "Global", "sections": [{"name": "G"}]}]})");
  ASSERT_TRUE(test.Ok()) << test.Error();
  EXPECT_EQ(NamesOf(test.Frame()->GetNext()), "Global Part");
  // Finding G shows that the definition's own Global was moved to the front, rather than an empty
  // one being put before it.
  EXPECT_EQ(NamesOf(QorApplicationFrame::GetGlobalWorkshop()->GetChild()), "G");
  // No current workshop unless the definition names one.
  EXPECT_EQ(test.Workshop(), nullptr);
}

// What a member may hold depends on the node and the member: "formerNames" is known on containers
// but not on a starter or a workbench, and "visible" takes 0 and 1 where "menuBar" insists on a
// boolean.
TEST(QorFrameDefinition, MalformedDefinitionsAreRefusedNamingThePlace) {
  struct Case {
    const char* definition;
    const char* error;
  };
  const Case cases[] = {
      {"[1, 2]", "definition: not an object"},
      {"{\n  \"sections\": [\n    {\"name\": }\n  ]\n}", "definition: not JSON at line 3, column 14"},
      {R"({"recordLevels": {"R": 1E6660000}})", "definition: number overflow parsing '1E6660000'"},
      {R"({"colours": []})", "colours: unknown member of the definition"},
      {R"({"frame": {"colour": 1}})", "frame.colour: unknown member"},
      {R"({"frame": {"currentWorkshop": "Nowhere"}})", "frame.currentWorkshop: no workshop \"Nowhere\""},
      {R"({"frame": {"saveFileBaseName": "../up"}})",
       "frame.saveFileBaseName: \"../up\" cannot name a settings repository"},
      {R"({"switches": {"productSignature": 3}})", "switches.productSignature: not 0, 1 or 2"},
      {R"({"switches": {"features": {"F": 1}}})", "switches.features.F: not true or false"},
      {R"({"recordLevels": {"R": "high"}})", "recordLevels.R: not an integer"},
      {R"({"sections": {}})", "sections: not an array"},
      {R"({"sections": [{"title": "no name"}]})", "sections[0].name: missing"},
      {R"({"sections": [{"name": ""}]})", "sections[0].name: empty"},
      {R"({"sections": [{"name": "S", "children": [{"name": "a", "command": 12}]}]})",
       "sections[0].children[0].command: not a string"},
      {R"({"sections": [{"name": "S"}, {"name": "T"}, {"name": "S"}]})",
       "sections[2].name: \"S\" is used twice"},
      {R"({"sections": [{"name": "S", "kind": "button"}]})",
       "sections[0].kind: \"button\" is no kind of node"},
      {R"({"sections": [{"name": "S", "visible": 2}]})", "sections[0].visible: not 0, 1, true or false"},
      {R"({"sections": [{"name": "S", "weight": "heavy"}]})", "sections[0].weight: not a number"},
      {R"({"sections": [{"name": "S", "children": [{"name": "a", "command": "A", "children": []}]}]})",
       "sections[0].children[0].children: unknown member"},
      {R"({"sections": [{"name": "S", "holder": 1}]})", "sections[0].holder: unknown member"},
      {R"({"workshops": [{"name": "W", "children": []}]})", "workshops[0].children: unknown member"},
      {R"({"sections": [{"name": "S", "sections": []}]})", "sections[0].sections: unknown member"},
      {R"({"sections": [{"name": "S", "menuBar": "yes"}]})", "sections[0].menuBar: not true or false"},
      {R"({"sections": [{"name": "S"}, {"name": "T", "menuBar": 1}]})",
       "sections[1].menuBar: not true or false"},
      {R"({"sections": [{"name": "S", "menuBar": {"a": [true]}}]})",
       "sections[0].menuBar: not true or false"},
      {R"({"sections": 5, "sections": [{"name": ""}]})", "sections[0].name: empty"},
      {R"({"headers": [{"id": "A", "title": 5}], "colours": []})",
       "colours: unknown member of the definition"},
      {"{\"headers\": [{\"id\": \"\"}],\n \"sections\": [}", "definition: not JSON at line 2, column 15"},
      {R"({"switches": {"actionBarRootContainer": true}, "sections": [{"name": "A"}, {"name": "AfrActionBarCtn"}]})",
       "sections[1].name: \"AfrActionBarCtn\" is the frame's own"},
      {R"({"workshops": [{"name": "W", "initialWorkbench": "B", "workbenches": [{"name": "A"}]}]})",
       "workshops[0].initialWorkbench: no workbench \"B\""},
      {R"({"workshops": [{"name": "W", "workbenches": [{"name": "A", "sections": [{"name": "S", "menu": 3}]}]}]})",
       "workshops[0].workbenches[0].sections[0].menu: not an object"},
      {R"({"sections": [{"name": "S", "formerNames": "T"}]})", "sections[0].formerNames: not an array"},
      {R"({"sections": [{"name": "S", "children": [{"name": "G", "formerNames": ["H", ""]}]}]})",
       "sections[0].children[0].formerNames[1]: not a non-empty string"},
      {R"({"sections": [{"name": "S", "formerNames": ["S"]}]})",
       "sections[0].formerNames[0]: \"S\" is given twice"},
      {R"({"sections": [{"name": "S"}, {"name": "T", "formerNames": ["U", "S"]}]})",
       "sections[1].formerNames[1]: \"S\" already names the node at [0]"},
      {R"({"sections": [{"name": "S", "formerNames": ["U"]}, {"name": "T", "formerNames": ["U"]}]})",
       "sections[1].formerNames[0]: \"U\" already names the node at [0]"},
      {R"({"sections": [{"name": "S", "children": [{"name": "a", "command": "A", "formerNames": ["b"]}]}]})",
       "sections[0].children[0].formerNames: unknown member"},
      {R"({"workshops": [{"name": "W", "workbenches": [{"name": "A", "formerNames": ["B"]}]}]})",
       "workshops[0].workbenches[0].formerNames: unknown member"},
      {R"({"headers": [{"id": "A", "title": 5}]})", "headers[0].title: not a string"},
      {R"({"workbenches": [{"name": "A", "father": "Nobody"}]})",
       "workbenches[0].father: no workbench or workshop \"Nobody\""},
  };
  for (const Case& c : cases) {
    // The object lives for one round, so a row does not build on the frame object of the row
    // before.
    QorTestFrame test(c.definition);
    EXPECT_FALSE(test.Ok()) << c.definition;
    EXPECT_EQ(test.Error(), c.error) << c.definition;
    EXPECT_EQ(l_QorApplicationFrame::GetFrame(), nullptr);
  }
}

// A name the definition accepts must be one the settings repository can store, or nothing is ever saved.
TEST(QorFrameDefinition, RefusesARepositoryNameTooLongForTheSettingsFolder) {
  for (std::size_t length : {201u, 255u}) {
    // The raw literal ends with the quote that opens the JSON string; the closing quote and both
    // braces come from the last piece.
    QorTestFrame test(R"({"frame": {"saveFileBaseName": ")" + std::string(length, 'n') + "\"}}");
    EXPECT_FALSE(test.Ok());
    EXPECT_EQ(test.Error(), "frame.saveFileBaseName: " + std::to_string(length) +
                                " bytes: a settings repository name has at most 200");
  }
  QorTestFrame test(R"({"frame": {"saveFileBaseName": ")" + std::string(200, 'n') + "\"}}");
  ASSERT_TRUE(test.Ok()) << test.Error();
  // Saving is tried at exactly 200 bytes, because acceptance alone would not show that the
  // repository can be written.
  EXPECT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
}

// The fault sits in the last member, after a header, a workbench and a switch that are valid on
// their own, so whatever was kept of them would show up below.
TEST(QorFrameDefinition, NothingOfARefusedDefinitionIsKept) {
  QorTestFrame test(R"({"headers": [{"id": "Open"}], "workbenches": [{"name": "Bench"}],
                        "switches": {"productSignature": 1}, "sections": [{"name": ""}]})");
  ASSERT_FALSE(test.Ok());
  EXPECT_EQ(l_QorApplicationFrame::GetFrame(), nullptr);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 1), nullptr);
  EXPECT_EQ(QorWorkbench::GetWorkbench("Bench"), nullptr);
  EXPECT_EQ(QorAfrGetProductSignature(), 0);
}

TEST(QorFrameDefinition, NestingTooDeepIsRefused) {
  std::string deep = R"({"sections": [)";
  // 120 openings and 120 closings balance, and the last "]}" closes the outer array and object.
  // The text is thus valid JSON, and its depth is what gets it refused.
  for (int i = 0; i < 120; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 120; ++i) deep += "]}";
  deep += "]}";
  QorTestFrame test(deep);
  EXPECT_FALSE(test.Ok());
  EXPECT_EQ(test.Error(), "sections: nested deeper than 100 levels");
}

TEST(QorFrameDefinition, OneFrameAtATime) {
  QorTestFrame test("{}");
  ASSERT_TRUE(test.Ok());
  QorString error;
  EXPECT_EQ(l_QorApplicationFrame::CreateFromDefinitionText("{}", &error), E_FAIL);
  EXPECT_EQ(error, "a frame exists already");
  // Destroyed while test is still in scope, so QorTestFrame has to cope with a frame that is
  // already gone.
  l_QorApplicationFrame::DestroyFrame();
  EXPECT_EQ(l_QorApplicationFrame::GetFrame(), nullptr);
  EXPECT_EQ(QorFrmContext::GetContext(), nullptr);
}

TEST(QorFrameDefinition, FromAFile) {
  // The object is needed for its settings folder. Its frame has to go first, or the creations
  // below would be refused because a frame exists already.
  QorTestFrame test("{}");
  l_QorApplicationFrame::DestroyFrame();
  QorString error;
  QorString missing(test.Settings().str() + "/missing.json");
  EXPECT_EQ(l_QorApplicationFrame::CreateFromDefinitionFile(missing, &error), E_FAIL);
  EXPECT_EQ(error, missing + ": cannot be read");

  QorString bad(test.Settings().str() + "/bad.json");
  QorWriteFile(bad.str(), R"({"sections": 1})");
  EXPECT_EQ(l_QorApplicationFrame::CreateFromDefinitionFile(bad, &error), E_FAIL);
  EXPECT_EQ(error, bad + ": sections: not an array");

  QorString path(std::string(QOR_TEST_DATA_DIR) + "/definitions/small.json");
  // Succeeding after two failures shows that a refused file leaves no frame behind to block the
  // next one.
  ASSERT_EQ(l_QorApplicationFrame::CreateFromDefinitionFile(path, &error), S_OK) << error.str();
  EXPECT_NE(l_QorApplicationFrame::GetFrame()->GetChild("Standard"), nullptr);
}
