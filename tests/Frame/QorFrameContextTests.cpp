/*
 * Checks how the application frame puts together its chain of sections, and what the context, the
 * access services, the feature query and the layout report. The frame keeps its own sections;
 * entering a workbench adds copies of that workbench's sections, and leaving it removes them.
 * SetCurrentWorkbench and SetCurrentWorkshop set this off, and Describe turns the resulting chain
 * into one string to compare. The fixture loads a new frame from small.json for each of its tests,
 * with workshop "Part" and workbench "PartShapes" current.
 */
#include <gtest/gtest.h>

#include <string>

#include "QorAfrAccessServices.h"
#include "QorAfrFeatures.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorFrmContext.h"
#include "QorTestFrame.h"

namespace {

// Follows GetNext from the given section and puts a space between names. Persistence 0 marks a
// section of the user's, as in "Standard(user) Standard"; a null start gives an empty string.
std::string Describe(const QorCmdAccess* first) {
  std::string text;
  for (; first; first = first->GetNext()) {
    if (!text.empty()) text += " ";
    text += first->GetName().str();
    if (first->GetPersistence() == 0) text += "(user)";
  }
  return text;
}

std::string Join(const QorListValQorString& names) {
  std::string text;
  for (const QorString& name : names) text += (text.empty() ? "" : " ") + name.str();
  return text;
}

class QorFrameContext : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a frame that did not load.
  void SetUp() override { ASSERT_TRUE(test.Ok()) << test.Error(); }
  QorCmdWorkbench* Bench(const char* name) const { return test.Workshop()->GetWorkbench(name); }

  QorTestFrame test{QorTestFrame::DataDefinition("small.json")};
};

}  // namespace

TEST_F(QorFrameContext, TheContextNamesTheCurrentWorkshopAndWorkbench) {
  QorFrmContext* context = QorFrmContext::GetContext();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->GetWorkshop(), test.Workshop());
  EXPECT_EQ(context->GetWorkshopName(), "Part");
  EXPECT_EQ(context->GetWorkbench(), Bench("PartShapes"));
  // The same context object is asked again after the change: it answers for the current state,
  // with null pointers and an empty name once no workshop is current.
  test.Frame()->SetCurrentWorkshop(nullptr);
  EXPECT_EQ(context->GetWorkshop(), nullptr);
  EXPECT_EQ(context->GetWorkbench(), nullptr);
  EXPECT_EQ(context->GetWorkshopName(), "");
}

TEST_F(QorFrameContext, AWorkbenchsSectionsJoinTheFrameWhileItIsCurrent) {
  l_QorApplicationFrame* frame = test.Frame();
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard Status Features");
  EXPECT_TRUE(frame->GetChild("Features")->IsLocal(QorCmdAccess::LocalToWorkbench));
  // The frame holds a copy; the original stays with the workbench, to be copied again at the next
  // entry.
  EXPECT_NE(frame->GetChild("Features"), Bench("PartShapes")->GetChild("Features"));

  // The copy that leaves is announced before it goes.
  void* announced = nullptr;
  frame->GetChild("Features")
      ->GetCallbackManager()
      ->AddCallback(QorCmdAccess::DeleteEvent(),
                    [&announced](QorCallbackManager*, const QorString&, QorNotification*, void* data, void*) {
                      announced = data;
                    });
  // Fetched before the switch, because the copy goes with its workbench; afterwards the address is
  // compared and not followed.
  QorCmdAccess* features = frame->GetChild("Features");
  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  EXPECT_EQ(announced, features);
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard Status Sketch");
  test.Frame()->SetCurrentWorkshop(nullptr);
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard Status");
  // The workshop still remembers Sketcher as its workbench, so making it current again brings back
  // Sketch, not Features.
  test.Frame()->SetCurrentWorkshop(frame->GetWorkshop("Part"));
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard Status Sketch");
  // Only workshops of the frame can be current.
  QorCmdWorkshop stranger("Stranger");
  EXPECT_EQ(frame->SetCurrentWorkshop(&stranger), E_FAIL);
}

TEST_F(QorFrameContext, AUsersSectionGoesInFrontOfTheStandardCopyAndLeavesWithItsWorkbench) {
  l_QorApplicationFrame* frame = test.Frame();
  // The user's copy of the global section "Standard" in the workbench Sketcher.
  auto* mine = static_cast<QorCmdContainer*>(frame->GetChild("Standard")->Clone(1, nullptr));
  // Persistence 0 makes the clone a user's section. Sketcher is not current yet, so the clone
  // reaches the frame only when that workbench is entered.
  mine->SetPersistence(0);
  mine->MakeLocal(QorCmdAccess::LocalToWorkbench, 0);
  Bench("Sketcher")->AddChild(mine);

  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard(user) Standard Status Sketch");
  // The standard copy behind it is not seen.
  EXPECT_EQ(frame->GetChild("MenuBar")->GetNextVisible()->GetNextVisible()->GetName(), "Status");

  test.Workshop()->SetCurrentWorkbench(Bench("PartShapes"));
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard Status Features");
  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard(user) Standard Status Sketch");
}

// Sections of the user's put before a global section, and before one another, in the workbench's order or
// not: each goes in front of the section it was put before; one put before a section that is not there goes
// to the end.
TEST_F(QorFrameContext, ASectionPutBeforeAnotherGoesInFrontOfItWhenItsWorkbenchIsEntered) {
  struct Placed {
    const char* name;
    const char* before;
  };
  // Second names First, which comes after it in this table. First and Third both want to be in
  // front of Status; the later one stands next to it. "Gone" does not exist, so Lost ends up
  // behind Sketch.
  const Placed sections[] = {{"Second", "First"}, {"First", "Status"}, {"Third", "Status"}, {"Lost", "Gone"}};
  for (const Placed& each : sections) {
    auto* section = new QorCmdContainer(each.name, 0);
    section->SetPlaceBefore(each.before);
    Bench("Sketcher")->AddChild(section);
  }
  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  EXPECT_EQ(Describe(test.Frame()->GetChild()),
            "MenuBar Standard Second(user) First(user) Third(user) Status Sketch Lost(user)");
}

TEST_F(QorFrameContext, ALocalFrameSectionWithoutACopyInItsWorkbenchStays) {
  l_QorApplicationFrame* frame = test.Frame();
  auto* added = new QorCmdContainer("Added", 0);
  // Marked as local to a workbench, but no workbench keeps an original of this name. If leaving
  // PartShapes removed it, no later entry could bring it back.
  added->MakeLocal(QorCmdAccess::LocalToWorkbench, 0);
  frame->AddChild(added);
  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  EXPECT_EQ(frame->GetChild("Added"), added);
}

// A module's section is standard; a user's copy of it that a workbench keeps joins the frame only beside it.
TEST_F(QorFrameContext, AModuleSectionIsStandardAndTheUsersCopyOfItWaitsForIt) {
  l_QorApplicationFrame* frame = test.Frame();
  auto section = [](const char* name, QorCmdAccess::Persistence persistence) {
    return new QorCmdContainer(name, persistence);
  };
  QorCmdContainer* users = section("Mod", 0);
  // The module name is what makes this copy wait: the frame leaves it out until the section "Mod"
  // of "QorMod" is there.
  users->SetModule("QorMod");
  Bench("Sketcher")->AddChild(users);
  test.Workshop()->SetCurrentWorkbench(Bench("Sketcher"));
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard Status Sketch") << "no module's section yet";

  QorCmdContainer* mod = section("Mod", 1);
  const auto* status = dynamic_cast<const QorCmdContainer*>(frame->GetChild("Status"));
  // Placed in front of Status. The waiting copy joins at once, ahead of the standard section,
  // without the workbench being entered again; on leaving, the copy goes and Mod stays.
  ASSERT_EQ(frame->AddModuleSection(mod, "QorMod", status), S_OK);
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard Mod(user) Mod Status Sketch");
  EXPECT_EQ(mod->GetModule(), QorString("QorMod"));
  test.Workshop()->SetCurrentWorkbench(Bench("PartShapes"));
  EXPECT_EQ(Describe(frame->GetChild()), "MenuBar Standard Mod Status Features");

  struct Refused {
    const char* what;
    QorCmdContainer* section;
    const char* module;
    HRESULT answer;
  };
  QorCmdContainer* unnamed = section("", 1);
  QorCmdContainer* mine = section("Mine", 0);
  const Refused cases[] = {{"no section", nullptr, "QorMod", E_INVALIDARG},
                           {"a section in the tree", mod, "QorMod", E_INVALIDARG},
                           {"a user's section", mine, "QorMod", E_INVALIDARG},
                           {"no name", unnamed, "QorMod", E_INVALIDARG},
                           {"no module", section("Other", 1), "", E_INVALIDARG},
                           {"the application's name", section("Standard", 1), "QorMod", E_FAIL},
                           {"the workbench's name", section("Features", 1), "QorMod", E_FAIL},
                           {"the module's own again", section("Mod", 1), "QorMod", E_FAIL},
                           {"another module's name", section("Mod", 1), "QorOther", E_FAIL}};
  const std::string before = Describe(frame->GetChild());
  for (const Refused& refused : cases) {
    SCOPED_TRACE(refused.what);
    EXPECT_EQ(frame->AddModuleSection(refused.section, refused.module), refused.answer);
    // A refused section still belongs to the caller, who releases it here. mod is left out because
    // the frame already holds it.
    if (refused.section && refused.section != mod) refused.section->Release();
  }
  EXPECT_EQ(Describe(frame->GetChild()), before);
}

TEST_F(QorFrameContext, DisplayedContainerNames) {
  QorListValQorString actionBar, toolbars;
  QorAfrAccessServices::GetDisplayedContainerNames(actionBar, toolbars);
  EXPECT_EQ(Join(actionBar), "Features FeatureGroup");
  EXPECT_EQ(Join(toolbars), "MenuBar Standard Status");

  // Hiding and deactivating both take a section off the list. The lists are passed in again still
  // filled, so the single name left shows that the call replaces their contents.
  static_cast<QorCmdContainer*>(test.Frame()->GetChild("Standard"))->Hide(1);
  test.Frame()->GetChild("Status")->SetActive(0);
  QorAfrAccessServices::GetDisplayedContainerNames(actionBar, toolbars);
  EXPECT_EQ(Join(toolbars), "MenuBar");
  // Without a frame, nothing is shown.
  l_QorApplicationFrame::DestroyFrame();
  QorAfrAccessServices::GetDisplayedContainerNames(actionBar, toolbars);
  EXPECT_TRUE(actionBar.IsEmpty());
  EXPECT_TRUE(toolbars.IsEmpty());
}

TEST(QorFrameFeatures, FeatureQueryAnswersTheDefaultUnlessTheDefinitionSays) {
  QorTestFrame test("{}");
  // Starting at -1, a cache holds no answer yet; the first call leaves 0 in it.
  int cache = -1;
  EXPECT_EQ(QorAfrNimbus_IsActive(0, &cache, "QorAfrNimbusAuthorizedRIVS"), 0);
  int other = -1;
  EXPECT_EQ(QorAfrNimbus_IsActive(1, &other, "QorAfrNimbusAuthorizedRIVS"), 1);
  // Cache and name can both be null; the default comes back.
  EXPECT_EQ(QorAfrNimbus_IsActive(1, nullptr, nullptr), 1);
  // A cache remembers the answer of one use site: fresh starts empty and gets the 1 set here,
  // while cache still answers 0.
  QorAfrSetFeature("QorAfrNimbusAuthorizedRIVS", 1);
  int fresh = -1;
  EXPECT_EQ(QorAfrNimbus_IsActive(0, &fresh, "QorAfrNimbusAuthorizedRIVS"), 1);
  // A use site that looked already keeps what it found.
  EXPECT_EQ(QorAfrNimbus_IsActive(0, &cache, "QorAfrNimbusAuthorizedRIVS"), 0);
}

TEST(QorFrameLayout, ToolbarLockEventsReachTheFramesSubscribers) {
  EXPECT_EQ(QorFrmLayout::GetCurrentLayout(), nullptr);
  QorTestFrame test("{}");
  ASSERT_NE(QorFrmLayout::GetCurrentLayout(), nullptr);
  std::string heard;
  test.Frame()->GetCallbackManager()->AddCallback(
      l_QorApplicationFrame::LockTlbEvent(),
      [&heard](QorCallbackManager*, const QorString& event, QorNotification*, void*, void*) {
        heard = event.str();
      });
  // Events are dispatched on the layout's callback manager, while the subscription is on the
  // frame's. The unlock event goes first and must leave heard empty, which shows that the two
  // events are kept apart on the way.
  QorFrmLayout::GetCurrentLayout()->GetCallbackManager()->DispatchCallbacks(
      l_QorApplicationFrame::UnlockTlbEvent(), nullptr, nullptr);
  EXPECT_EQ(heard, "");
  QorFrmLayout::GetCurrentLayout()->GetCallbackManager()->DispatchCallbacks(
      l_QorApplicationFrame::LockTlbEvent(), nullptr, nullptr);
  EXPECT_EQ(heard, l_QorApplicationFrame::LockTlbEvent());
}
