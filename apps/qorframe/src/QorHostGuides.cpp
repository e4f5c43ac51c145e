// The guides of `help`: walks through what a newcomer comes to the host for, the Customize dialog first.

#include "QorHost.h"

namespace {

// Adjacent literals are joined into one string, so a line of the guide ends only where "\n"
// stands: "saves the " and "rest, and\n" are one line on screen. The last literal has no line
// break. The commands, page titles and widget names (barList, pb1, pbAddCmd and so on) are written
// out by hand and nothing here ties them to the dialog, so a widget or page that is renamed must
// be renamed in this text as well.
const char* const CustomizeGuide =
    "Open it as its button on the Tools toolbar does, then draw it with the names the other commands take:\n"
    "\n"
    "  start Customize                   window opened: DragDropCustomize \"Customize\"\n"
    "  draw DragDropCustomize --names\n"
    "\n"
    "Choose a page by its tab's title, as drawings show it, or by its name; a widget is named by its window\n"
    "and its name:\n"
    "\n"
    "  tab Toolbars                      (or: tab DragDropCustomize/toolbarPage)\n"
    "  select DragDropCustomize/barList View\n"
    "  click DragDropCustomize/pb2       the Rename box of the selected toolbar\n"
    "\n"
    "The pages, in the order of their tabs:\n"
    "\n"
    "  Start Menu        the favourite workbenches of the start menu (LeftList, addPb, remPb, RightList),\n"
    "                    their accelerators, and the locks that keep a workbench out of the next sessions\n"
    "  User Workbenches  workbenches of your own in the current workshop (sList, newPb, renPb, delPb)\n"
    "  Toolbars          new, rename, delete or restore a toolbar (barList, pb1 to pb4), restore every\n"
    "                    toolbar's contents (pb4plus) or positions (pbRestorePos); a double click on a\n"
    "                    line undocks its toolbar; add commands through the picker (pbAddCmd, then select\n"
    "                    and ok CommandsList) or take them off (pbRemCmd)\n"
    "  Action Pad        the commands of the action pad (ActionPadList, ap1 to ap4)\n"
    "  Commands          every command by category (catList, comList); drag one onto a toolbar; the\n"
    "                    properties button opens the panel of its title, alias, icon and accelerator\n"
    "  Options           icon size, tooltips, language and the toolbar lock\n"
    "\n"
    "Every change goes into the frame at once: there is no Apply and no undo. \"ok DragDropCustomize\" or\n"
    "\"close DragDropCustomize\" ends the dialog and writes the frame configuration; \"quit\" saves the "
    "rest, and\n"
    "the next run finds every change in place. \"toolbars\" shows the result.";

}  // namespace

// Hands the shell one guide as three strings: its name, a one-line summary and the full text. A
// further guide needs its own AddGuide call here.
void QorAddGuides(QorHost& host) {
  host.Shell().AddGuide(
      {"customize", "the Customize dialog: opening it, its pages, closing it", CustomizeGuide});
}
