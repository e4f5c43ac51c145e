/*
 * Draws dialogs as plain text and compares them with expected pictures, whole or in part. Each
 * test builds its widgets in code, shows the dialog and passes it, or a single widget inside it,
 * to the renderer. Spaces, padding and borders count in the whole pictures, so a change to the
 * layout rules shows up here first. The options decide whether hidden widgets, widget names and
 * the lines beyond a list's visible ones appear.
 */
#include <gtest/gtest.h>

#include <string>

#include "QorDlg.h"
#include "QorDlgTextRenderer.h"
#include "QorUserSimulation.h"

namespace {

class QorDlgTextRendererTest : public ::testing::Test {
 protected:
  // The tests create their dialogs with new and do not release them; this takes down those still
  // open.
  void TearDown() override { QorDlgEventLoop::DestroyAll(); }

  // A small Customize dialog: a tab container whose first page holds a list of toolbars and its buttons.
  QorFrmDialog* Customize() {
    auto* dialog = new QorFrmDialog(nullptr, "DragDropCustomize", 0x1401400);
    dialog->SetTitle("Customize");
    auto* tabs = new QorDlgTabContainer(dialog, "tabCont");
    auto* page = new QorDlgTabPage(tabs, "toolbarPage", QorDlgGridLayout);
    page->SetTitle("Toolbars");
    (new QorDlgTabPage(tabs, "commandPage"))->SetTitle("Commands");
    (new QorDlgTabPage(tabs, "optionsPage"))->SetTitle("Options");
    auto* frame = new QorDlgFrame(page, "framePrinc", 0xc0001);
    // The first two numbers are row and column. On the page, the frame, the separator and the help
    // text take rows 0, 1 and 2; inside the frame, the list at (1, 0) and the buttons at (1, 1)
    // stand side by side below the label.
    frame->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyFill);
    auto* label = new QorDlgLabel(frame, "tata");
    label->SetTitle("Toolbars of Part Shapes");
    label->SetGridConstraints(0, 0, 1, 1, QorDlgJustifyRight);
    auto* list = new QorDlgSelectorList(frame, "barList", 1);
    list->SetVisibleTextWidth(16);
    // One line fewer than the list is given, so that the picture has to end with "(1 more)". The
    // width of 16 leaves out the column for the selection mark, which makes 17 characters between
    // the borders.
    list->SetVisibleLineCount(4);
    list->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
    for (const char* line : {"Standard", "Sketcher", "Part Shapes", "View", "Measure"}) list->SetLine(line);
    list->SetSelect(1);
    auto* buttons = new QorDlgFrame(frame, "frameButtons", 0xc0001);
    buttons->SetGridConstraints(1, 1, 1, 1, QorDlgJustifyFill);
    int row = 0;
    for (const char* name : {"New...", "Rename...", "Delete", "Show"}) {
      auto* button = new QorDlgPushButton(buttons, name, 1);
      button->SetTitle(name);
      // The row goes up with each button while the column stays 0, which stacks them.
      button->SetGridConstraints(row++, 0, 1, 1, 6);
    }
    auto* separator = new QorDlgSeparator(page, "sepHelp", QorDlgSepHorizontal);
    separator->SetGridConstraints(1, 0, 1, 1, QorDlgJustifyFill);
    auto* help = new QorDlgLabel(page, "LabelHelp1");
    help->SetTitle("Drag commands onto a toolbar.");
    help->SetGridConstraints(2, 0, 1, 1, 18);
    dialog->SetVisibility(QorDlgShow);
    return dialog;
  }
};

}  // namespace

TEST_F(QorDlgTextRendererTest, ADialogWithTabsAListAndButtonsReadsClearly) {
  QorFrmDialog* dialog = Customize();
  // Widgets are looked up by name, not title; the two are the same for these buttons. A disabled
  // button is drawn between tildes, a hidden one as a note in its place.
  dialog->FindDescendant("Delete")->SetSensitivity(QorDlgDisable);
  dialog->FindDescendant("Show")->SetVisibility(QorDlgHide);

  EXPECT_EQ(QorDlgTextRenderer::Render(dialog),
            "+- Customize --------------------------+\n"
            "|[Toolbars] | Commands | Options       |\n"
            "|======================================|\n"
            "|Toolbars of Part Shapes               |\n"
            "|+-----------------+     [ New... ]    |\n"
            "|| Standard        |     [ Rename... ] |\n"
            "||>Sketcher        |     [ ~Delete~ ]  |\n"
            "|| Part Shapes     |     (hidden: Show)|\n"
            "|| View            |                   |\n"
            "||  (1 more)       |                   |\n"
            "|+-----------------+                   |\n"
            "|--------------------------------------|\n"
            "|Drag commands onto a toolbar.         |\n"
            "|[ OK ]                                |\n"
            "+--------------------------------------+\n");
}

TEST_F(QorDlgTextRendererTest, OptionsShowNamesEveryLineAndLeaveHiddenWidgetsOut) {
  QorFrmDialog* dialog = Customize();
  dialog->FindDescendant("Show")->SetVisibility(QorDlgHide);
  QorDlgTextRenderer::Options options;
  // Without this, the hidden button would still be mentioned as "(hidden: Show)" and the search
  // for "Show" would find it.
  options.showHidden = false;
  options.showNames = true;
  options.allLines = true;

  // Drawing can start at any widget: here only the frame and what it holds.
  std::string text = QorDlgTextRenderer::Render(dialog->FindDescendant("framePrinc"), options);

  EXPECT_EQ(text.find("Show"), std::string::npos) << text;
  EXPECT_NE(text.find("+- barList ---"), std::string::npos) << text;
  // "Measure" is the fifth line of a list that shows four, so it appears only because all lines
  // were asked for.
  EXPECT_NE(text.find("| Measure"), std::string::npos) << text;
  EXPECT_NE(text.find("Delete: [ Delete ]"), std::string::npos) << text;
}

TEST_F(QorDlgTextRendererTest, EachKindOfWidgetHasItsMark) {
  auto* dialog = new QorFrmDialog(nullptr, "Options", 0xE01);
  dialog->SetTitle("Options");
  // OK and Cancel come with the dialog and are drawn last, below the widgets added later.
  dialog->GetCancelButton()->SetSensitivity(QorDlgDisable);
  auto* on = new QorDlgCheckButton(dialog, "iconsChoice");
  on->SetTitle("Large icons");
  on->SetState(QorDlgCheck);
  (new QorDlgRadioButton(dialog, "RadioButton1"))->SetTitle("This command");
  auto* editor = new QorDlgEditor(dialog, "NewName");
  editor->SetText("Toolbar001");
  auto* combo = new QorDlgCombo(dialog, "comboLang");
  combo->SetLine("English");
  combo->SetSelect(0);
  auto* icon = new QorDlgPushButton(dialog, "addPb");
  // The button has an icon and no title, so the icon's name is drawn in the place of the text.
  icon->SetIconName("I_ToRight");
  auto* multi = new QorDlgMultiList(dialog, "LeftList");
  multi->SetColumnTitles(QorListValQorUnicodeString{"", "Icon", "Title"});
  int widths[] = {0, 4, 8};
  // Column widths are minimums. The 4 characters of the icon column grow to 13 to hold "{icon
  // I_Lock}", while "Assembly" just fills the 8 of the last one. Column 0 is hidden and leaves no
  // trace.
  multi->SetColumnTextWidths(widths, 3);
  multi->SetColumnVisibility(0, QorDlgHide);
  multi->SetIconColumn(1);
  // Chosen before SetLine, whose text goes into this column; the image is then set by column and
  // line.
  multi->SetTextColumn(2);
  multi->SetLine("Assembly");
  multi->SetColumnImage(1, 0, "I_Lock");
  // With neither title nor icon, a button is drawn with its name in angle brackets.
  new QorDlgPushButton(dialog, "untitled");
  dialog->SetVisibility(QorDlgShow);

  EXPECT_EQ(QorDlgTextRenderer::Render(dialog),
            "+- Options -----------------+\n"
            "|[x] Large icons            |\n"
            "|( ) This command           |\n"
            "|[Toolbar001  ]             |\n"
            "|[English      v]           |\n"
            "|[ {icon I_ToRight} ]       |\n"
            "|+-------------------------+|\n"
            "|| Icon          | Title   ||\n"
            "|| {icon I_Lock} | Assembly||\n"
            "|+-------------------------+|\n"
            "|[ <untitled> ]             |\n"
            "|[ OK ] [ ~Cancel~ ]        |\n"
            "+---------------------------+\n");
}

// An open contextual menu shows its items; with the names, the name a click on each item takes.
TEST_F(QorDlgTextRendererTest, OpenContextualMenuNamesItsItemsWithTheNames) {
  auto* dialog = new QorFrmDialog(nullptr, "Layers", 0);
  auto* list = new QorDlgSelectorList(dialog, "shownLayers");
  list->SetLine("Hatching");
  // The list is the menu's parent, which is why a right click on the list opens it.
  auto* menu = new QorDlgContextualMenu(list, "layerMenu");
  (new QorDlgPushItem(menu, "deleteLayer"))->SetTitle("Delete layer");
  (new QorDlgPushItem(menu, "renameLayer"))->SetTitle("Rename");
  dialog->SetVisibility(QorDlgShow);
  // The menu is drawn only while open, so the test stops here if the click fails.
  ASSERT_TRUE(QorDlgUser::RightClick(list, 0));

  // The line breaks on both sides make sure that the menu has a line of its own.
  EXPECT_NE(QorDlgTextRenderer::Render(list).find("\nmenu: [Delete layer] [Rename]\n"), std::string::npos)
      << QorDlgTextRenderer::Render(list);
  QorDlgTextRenderer::Options names;
  names.showNames = true;
  // With names on, the menu and each item are preceded by the name to use for a simulated click.
  EXPECT_NE(QorDlgTextRenderer::Render(list, names)
                .find("\nlayerMenu: menu: deleteLayer: [Delete layer] renameLayer: [Rename]\n"),
            std::string::npos)
      << QorDlgTextRenderer::Render(list, names);
}
