/*
 * Starts a test frame from a JSON definition and checks what reaches the registry of workbenches
 * and apps. The workshops tree gives workbenches their fathers, the other sections add or override
 * entries, and settings saved in an earlier run come on top of both. A malformed definition is
 * refused as a whole with one error that names the place. In the tests that restart,
 * SaveFrameConfiguration has to come before Restart, as the second run sees only what was stored.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QorAfrApp.h"
#include "QorApplicationFrame.h"
#include "QorTestFrame.h"
#include "QorWorkbench.h"

namespace {

// A workshop with two workbenches in the tree; the registry sections give the start menu its entries.
const char* const kDefinition = R"js({
  "frame": {"currentWorkshop": "Part"},
  "workshops": [
    {"name": "Part", "title": "Part Workshop", "workbenches": [
      {"name": "PartShapes", "title": "Part Shapes"}, {"name": "Sketcher", "title": "Sketcher"}]},
    {"name": "Draw", "title": "Drawing"}
  ],
  "workbenches": [
    {"name": "PartShapes", "title": "Part Shapes (start menu)", "accelerator": "Ctrl+Alt+P"},
    {"name": "Measure", "title": "Measure", "father": "Part", "transient": true},
    {"name": "WebViewer", "title": "Viewer", "father": "Draw"}
  ],
  "apps": [
    {"name": "PartApp", "title": "Part Shapes", "workbench": "PartShapes"},
    {"name": "SketchApp", "workbench": "Sketcher"},
    {"name": "ViewerOnline", "title": "Viewer", "workbench": "WebViewer", "type": 1, "typeSuffix": " (Web)"}
  ],
  "favourites": ["Sketcher", "PartShapes"]
})js";

// The argument 1 keeps the place of a favourite that is not registered as a null entry, which
// shows up here as an empty name. A comparison of the whole list therefore also proves that no
// such gap is left.
std::vector<std::string> FavouriteNames() {
  std::vector<std::string> names;
  for (QorWorkbench* entry : QorWorkbench::GetFavWorkbenches(1))
    names.push_back(entry ? entry->GetName().str() : "");
  return names;
}

TEST(QorWorkbenchDefinition, SectionsFillTheRegistryAndTheTreeGivesFathers) {
  QorTestFrame test(kDefinition);
  // Stops the test here, since the lookups below would otherwise dereference null.
  ASSERT_TRUE(test.Ok()) << test.Error();

  QorWorkbench* design = QorWorkbench::GetWorkbench("PartShapes");
  ASSERT_NE(design, nullptr);
  // Both the tree and the section give a title, and the section's wins.
  EXPECT_EQ(design->GetTitle(), QorUnicodeString("Part Shapes (start menu)"));
  EXPECT_EQ(design->GetAccelerator(), "Ctrl+Alt+P");
  // The section names no father for PartShapes, so this one comes from its place in the tree.
  EXPECT_EQ(design->GetFather()->GetTitle(), QorUnicodeString("Part Workshop"));
  // A workbench only the tree names is an entry too, with the tree's title and workshop.
  QorWorkbench* sketcher = QorWorkbench::GetWorkbench("Sketcher");
  ASSERT_NE(sketcher, nullptr);
  EXPECT_EQ(sketcher->GetTitle(), QorUnicodeString("Sketcher"));
  EXPECT_EQ(sketcher->GetFatherName(), "Part");
  EXPECT_EQ(QorWorkbench::GetWorkbench("Measure")->IsTransient(), 1);
  // A workshop is an entry of the same registry, but one without a father.
  EXPECT_EQ(QorWorkbench::GetWorkbench("Draw")->GetFather(), nullptr);

  // An app without a title shows its workbench's; a typed app shows its suffix.
  EXPECT_EQ(l_QorAfrApp::GetApp("SketchApp")->GetTitle(), QorUnicodeString("Sketcher"));
  // The suffix belongs to the app type: type 1 has " (Web)", which the display title puts behind
  // "Viewer".
  EXPECT_EQ(l_QorAfrApp::GetApp("ViewerOnline")->GetDisplayTitle(), QorUnicodeString("Viewer (Web)"));

  EXPECT_EQ(FavouriteNames(), (std::vector<std::string>{"Sketcher", "PartShapes"}));
  std::vector<std::string> apps;
  for (QorAfrAbstractApps* app = l_QorAfrApp::GetFavoriteList()->GetFirstChild(); app; app = app->GetNext())
    apps.push_back(app->GetName().str());
  // The order is that of the favourite workbenches, not of the apps section: Sketcher is the first
  // favourite, so SketchApp comes before PartApp although it is defined after it.
  EXPECT_EQ(apps, (std::vector<std::string>{"SketchApp", "PartApp"}));
}

TEST(QorWorkbenchDefinition, MalformedSectionsAreRefusedNamingThePlace) {
  struct Case {
    const char* sections;
    const char* error;
  };
  // Indexes in the errors count from 0, as in the JSON arrays. The last case also fixes an order
  // of checks: none of its thirteen names is registered, yet the error is about the limit, so the
  // count is tested before the names are looked up.
  const Case cases[] = {
      {R"js("workbenches": {})js", "workbenches: not an array"},
      {R"js("workbenches": [3])js", "workbenches[0]: not an object"},
      {R"js("workbenches": [{"title": "x"}])js", "workbenches[0].name: missing"},
      {R"js("workbenches": [{"name": ""}])js", "workbenches[0].name: empty"},
      {R"js("workbenches": [{"name": "a", "title": 1}])js", "workbenches[0].title: not a string"},
      {R"js("workbenches": [{"name": "a", "transient": 1}])js",
       "workbenches[0].transient: not true or false"},
      {R"js("workbenches": [{"name": "a", "colour": "red"}])js", "workbenches[0].colour: unknown member"},
      {R"js("workbenches": [{"name": "a"}, {"name": "a"}])js",
       "workbenches[1].name: \"a\" is registered twice"},
      {R"js("workbenches": [{"name": "a", "father": "a"}])js",
       "workbenches[0].father: a workbench cannot be its own father"},
      {R"js("workbenches": [{"name": "a", "father": "Nowhere"}])js",
       "workbenches[0].father: no workbench or workshop \"Nowhere\""},
      {R"js("apps": [{"name": "x"}])js", "apps[0].workbench: missing"},
      {R"js("apps": [{"name": "x", "workbench": "Nowhere"}])js",
       "apps[0].workbench: no workbench \"Nowhere\""},
      {R"js("apps": [{"name": "x", "workbench": "Sketcher", "type": -1}])js",
       "apps[0].type: not a whole number from 0 to 1000"},
      {R"js("apps": [{"name": "x", "workbench": "Sketcher", "typeSuffix": " (Web)"}])js",
       "apps[0].typeSuffix: apps of type 0 show no suffix"},
      {R"js("apps": [{"name": "x", "workbench": "Sketcher", "type": 1, "typeSuffix": " (Web)"},
                     {"name": "y", "workbench": "Sketcher", "type": 1, "typeSuffix": " (Net)"}])js",
       "apps[1].typeSuffix: differs from the suffix given before for type 1"},
      {R"js("apps": [{"name": "x", "workbench": "Sketcher"}, {"name": "x", "workbench": "Sketcher"}])js",
       "apps[1].name: \"x\" is registered twice"},
      {R"js("favourites": ["Sketcher", 2])js", "favourites[1]: not a string"},
      {R"js("favourites": ["Nowhere"])js", "favourites[0]: no workbench \"Nowhere\""},
      {R"js("favourites": ["Sketcher", "Sketcher"])js", "favourites[1]: \"Sketcher\" is already a favourite"},
      {R"js("favourites": ["a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9", "a10", "a11", "a12", "a13"])js",
       "favourites: more than 12 workbenches"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sections);
    // The fixed part registers Sketcher below Part, so cases that refer to Sketcher fail for the
    // one fault they contain and not for an unknown name.
    QorTestFrame test(
        std::string(R"js({"workshops": [{"name": "Part", "workbenches": [{"name": "Sketcher"}]}], )js") +
        c.sections + "}");
    EXPECT_FALSE(test.Ok());
    EXPECT_EQ(test.Error(), c.error);
    // Nothing half loaded may stay behind. In the favourites cases, for example, the workshop and
    // Sketcher are well formed, and still both registries end up empty.
    EXPECT_TRUE(QorWorkbench::GetWorkbenches().IsEmpty());
    EXPECT_TRUE(l_QorAfrApp::GetApps().IsEmpty());
  }
}

TEST(QorWorkbenchDefinition, WhatTheUserChoseOverridesTheDefinitionInTheNextRun) {
  QorTestFrame test(kDefinition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  // In the current workshop.
  ASSERT_EQ(QorApplicationFrame::CreateUserWorkbench("NewConfig001Part", "My bench"), 0);
  QorListOfQorWorkbench favourites;
  favourites.Append(QorWorkbench::GetWorkbench("NewConfig001Part"));
  favourites.Append(QorWorkbench::GetWorkbench("PartShapes"));
  // Replaces the favourites of the definition, so Sketcher drops out.
  QorWorkbench::SetFavWorkbenches(favourites);
  // The 1 asks for the accelerator to be stored; with 0 it would last for this run only.
  QorWorkbench::GetWorkbench("PartShapes")->SetAccelerator("Ctrl+Shift+D", 1);
  // The list holds titles, not names: "Viewer" locks the workbench named WebViewer.
  QorWorkbench::SetCurrentListOfForbiddenWkbs({"Viewer"});
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);

  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  QorWorkbench* mine = QorWorkbench::GetWorkbench("NewConfig001Part");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(mine->IsUserWorkbench(), 1);
  EXPECT_EQ(mine->GetFather(), QorWorkbench::GetWorkbench("Part"));
  EXPECT_EQ(FavouriteNames(), (std::vector<std::string>{"NewConfig001Part", "PartShapes"}));
  // The stored value beats the Ctrl+Alt+P that the definition registers again.
  EXPECT_EQ(QorWorkbench::GetWorkbench("PartShapes")->GetAccelerator(), "Ctrl+Shift+D");
  EXPECT_EQ(QorWorkbench::GetWorkbench("WebViewer")->IsForbidden(), 1);

  // Destroyed, it is gone in the run after.
  EXPECT_EQ(QorWorkbench::DestroyUserWorkbench("NewConfig001Part"), 0);
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  EXPECT_EQ(QorWorkbench::GetWorkbench("NewConfig001Part"), nullptr);
  // The destroyed workbench leaves no gap either, which would appear as an empty name.
  EXPECT_EQ(FavouriteNames(), (std::vector<std::string>{"PartShapes"}));
}

TEST(QorWorkbenchDefinition, AWorkbenchLockedInARunIsNotStartedInTheNext) {
  QorTestFrame test(kDefinition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  // The first workbench of the current workshop's tree is started, although Sketcher is the first
  // favourite.
  ASSERT_EQ(test.Workbench()->GetName(), "PartShapes");
  // This has to be the title from the workbenches section, since that one replaced the tree's
  // "Part Shapes".
  QorWorkbench::SetCurrentListOfForbiddenWkbs({"Part Shapes (start menu)"});
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  EXPECT_EQ(test.Workbench()->GetName(), "PartShapes") << "a lock takes effect at the next start";

  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  ASSERT_NE(test.Workbench(), nullptr);
  // With PartShapes locked, the start moves on to the next workbench in the tree.
  EXPECT_EQ(test.Workbench()->GetName(), "Sketcher");

  // With every workbench of the workshop locked, none is started.
  QorWorkbench::SetCurrentListOfForbiddenWkbs({"Part Shapes (start menu)", "Sketcher"});
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  // The restart still succeeds, just without a workbench. Measure is not locked and has Part as
  // its father, but it is transient and not in the tree, and it is not started in place of the
  // others.
  EXPECT_EQ(test.Workbench(), nullptr);
}

}  // namespace
