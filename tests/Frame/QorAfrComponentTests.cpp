/*
 * Checks when a component for the action pad comes into being, what it shows and which template
 * data is accepted. A test frame is built from one JSON definition; its pad section supplies the
 * commands that both tests read back through Shown. One test follows the component from the
 * opening of the window to the end of the frame, the other makes components by hand and drives
 * their controller with events.
 */
#include "QorAfrComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "QorTestFrame.h"

namespace {

// "Gone" has a starter but no header, which lets the tests see that such a starter is left out.
constexpr const char* Definition = R"({
  "headers": [{"id": "Save", "title": "Save"}, {"id": "Undo", "title": "Undo"}],
  "sections": [{"name": "Pad", "representation": "AfrActionPadSection", "children": [
    {"name": "G1", "children": [{"name": "Save", "command": "Save"}, {"name": "Gone", "command": "Gone"}]},
    {"name": "G2", "children": [{"name": "Undo", "command": "Undo"}]}]}]
})";

// An empty command marks the border between two groups and is written as a bar, so the definition
// reads "Save | Undo".
std::string Shown(const QorCAfrComponent& component) {
  std::string text;
  for (const QorString& command : component.GetShownCommands())
    text += (text.empty() ? "" : " ") + (command.IsEmpty() ? std::string("|") : command.str());
  return text;
}

}  // namespace

TEST(QorAfrComponent, TheActionPadComponentIsMadeWhenTheWindowOpensAndShowsTheSection) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  EXPECT_EQ(QorCAfrComponentServices::QorCAfrGetComponent(QorAfrActionPadComponent), nullptr);
  test.Frame()->OpenApplicationWindow();
  QorCAfrComponent* component = QorCAfrComponentServices::QorCAfrGetComponent(QorAfrActionPadComponent);
  ASSERT_NE(component, nullptr);
  // A starter without a header is no command the user sees.
  EXPECT_EQ(Shown(*component), "Save | Undo");
  EXPECT_EQ(component->GetOptions(), "NoAutoDeletion");
  // The component is let go before the frame is destroyed; the lookup must then answer null again.
  component->Release();
  l_QorApplicationFrame::DestroyFrame();
  EXPECT_EQ(QorCAfrComponentServices::QorCAfrGetComponent(QorAfrActionPadComponent), nullptr);
}

TEST(QorAfrComponent, OnlyTheFramesTemplatesMakeComponents) {
  QorTestFrame test(Definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  struct Case {
    const char *file, *name, *type, *controller;
    bool made;
  };
  // The first four cases each have one thing wrong: file, type, controller or an empty name. The
  // last repeats the one that succeeded and is refused, so the order of the cases matters.
  for (Case c : {Case{"Other.xml", "Pad2", "AfrActionPad", "QorCAfrActionPadController", false},
                 Case{"QorAfrTemplates.xml", "Pad2", "AfrTree", "QorCAfrActionPadController", false},
                 Case{"QorAfrTemplates.xml", "Pad2", "AfrActionPad", "QorCAfrTreeController", false},
                 Case{"QorAfrTemplates.xml", "", "AfrActionPad", "QorCAfrActionPadController", false},
                 Case{"QorAfrTemplates.xml", "Pad2", "AfrActionPad", "QorCAfrActionPadController", true},
                 Case{"QorAfrTemplates.xml", "Pad2", "AfrActionPad", "QorCAfrActionPadController", false}}) {
    SCOPED_TRACE(std::string(c.file) + " " + c.name + " " + c.type + " " + c.controller);
    QorCAfrComponent* component = nullptr;
    EXPECT_EQ(SUCCEEDED(QorAfrPathComponent(c.file, c.name, c.type, c.controller, "", component)), c.made);
    EXPECT_EQ(component != nullptr, c.made);
    if (!component) continue;
    // Drawn only once set up.
    auto changed = QorAdopt(new QorCAfrComponentControllerArg(component, "ContentChanged"));
    // The same event is sent twice: before FinalizeView it is answered with S_FALSE and changes
    // nothing for the caller, after it with S_OK.
    EXPECT_EQ(component->GetController()->ProcessEvent(*changed.get()), S_FALSE);
    auto finalize = QorAdopt(new QorCAfrComponentControllerArg(component, "FinalizeView"));
    EXPECT_EQ(component->GetController()->ProcessEvent(*finalize.get()), S_OK);
    EXPECT_EQ(component->GetController()->ProcessEvent(*changed.get()), S_OK);
    EXPECT_EQ(Shown(*component), "Save | Undo");
    component->Release();
  }
}
