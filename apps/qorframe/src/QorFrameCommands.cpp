// Commands on the frame: the tree, the toolbars, the context, the command headers.

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <vector>

#include "QorAfrAcceleratorManager.h"
#include "QorAfrAccessServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorFrmContext.h"
#include "QorHost.h"
#include "QorHostText.h"
#include "QorHostTree.h"
#include "QorPalette.h"
#include "QorWorkbench.h"

namespace {

// Gives the shell its commands for looking at and steering the running application frame: the
// command tree, toolbars, workshops, workbenches, command headers and accelerators.
// QorAddFrameCommands registers handlers that take the typed arguments, work on the live frame
// objects and return Done, or Fail with a message for the user. No state is kept here between
// calls: a handler looks up the frame, palettes or headers afresh, and several use the frame
// without a null test, so it must exist before these commands run. Toolbars and Dock share
// CollectToolbars and so agree on which toolbars exist. Workshop and Workbench share Matches, and
// print the resulting context after a switch.
const char* const Topic = "Frame";

// --- tree ---

QorShellOutcome Tree(QorHost& host, const QorShellArgs& args) {
  // Stays -1 when no --depth is given. The parsing below refuses negative numbers, so -1 reaches
  // the print functions only as "no depth asked for".
  int depth = -1;
  bool saved = false;
  std::string path;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--saved") {
      saved = true;
    } else if (args[i] == "--depth") {
      // The order of the tests matters: the first keeps args[i + 1] inside the list when --depth
      // is the last word, and the sign is looked at only once the number has parsed. A depth of 0
      // is accepted.
      if (i + 1 == args.size() || !QorParseInt(args[i + 1], depth) || depth < 0)
        return QorShellOutcome::Fail("--depth needs a number from 0");
      // Steps over the number, which would otherwise be taken as the path on the next turn: in
      // "--depth 2 frame", 2 is consumed here and frame becomes the path.
      ++i;
    } else if (args[i].starts_with("--")) {
      return QorShellOutcome::Fail("unknown option \"" + args[i] + "\"");
    } else if (path.empty()) {
      path = args[i];
    } else {
      return QorShellOutcome::Fail("one path only (\"" + args[i] + "\" is another)");
    }
  }
  if (saved) {
    // Tested after the loop, so the clash is found whichever of --saved and the path came first.
    if (!path.empty()) return QorShellOutcome::Fail("--saved shows the whole preference tree: no path");
    QorPrintSavedTree(host.Out(), depth);
    return QorShellOutcome::Done();
  }
  if (path.empty()) {
    QorPrintWholeTree(host.Out(), depth);
    return QorShellOutcome::Done();
  }
  std::string error;
  // A null node means the path led nowhere; the text put in error then becomes the command's
  // failure message.
  QorCmdAccess* node = QorFindNode(path, error);
  if (!node) return QorShellOutcome::Fail(error);
  QorPrintTree(host.Out(), *node, depth);
  return QorShellOutcome::Done();
}

// --- toolbars ---

const char* PositionName(int position) {
  // The index is the dock position itself. Dock compares the user's word with these names to find
  // the position to set, so their order must stay in step with the QorPalette positions.
  static const char* const names[] = {"top", "bottom", "left", "right", "undocked"};
  return position >= 0 && position <= 4 ? names[position] : "?";
}

// The menu bar, or a copy of it that the user's changes made (named as it is).
bool IsMenuBar(const QorCmdContainer& container) {
  // Compares names, not addresses, so that a copy of the menu bar counts too. With no menu bar in
  // the frame, nothing matches.
  const QorCmdContainer* menuBar = l_QorApplicationFrame::GetFrame()->GetFrameMenu();
  return menuBar && container.GetName() == menuBar->GetName();
}

// The first test that fits decides, so the menu bar is named as such whatever its representation
// type. A type that no test knows is returned as it stands, which keeps unfamiliar kinds visible
// in the list.
std::string KindOfToolbar(const QorCmdContainer& container) {
  const QorString& type = container.GetRepresentationType();
  if (IsMenuBar(container)) return "menu bar";
  if (dynamic_cast<const QorAfrBottomToolbar*>(&container)) return "bottom toolbar";
  if (type == "AfrActionPadSection") return "action pad";
  // SearchSubString gives a position, so 0, a match at the very start, counts as found.
  if (type.SearchSubString("ActionBar") >= 0) return "action-bar section";
  if (type.IsEmpty() || type == "AfrDialogRepType") return "toolbar";
  return type.str();
}

// The standard copy of a section the user customised stays behind the user's copy, and is never seen.
bool IsBehindUsersCopy(const QorCmdAccess& level, const QorCmdAccess& node) {
  // Looks only at the siblings before the node, so the first of several with one name is the one
  // seen. With children A, B, A the first A has nothing before it and is kept, while the second
  // finds the first and is skipped.
  for (QorCmdAccess* sibling = level.GetChild(); sibling && sibling != &node; sibling = sibling->GetNext())
    if (sibling->GetName() == node.GetName()) return true;
  return false;
}

// Appends to the list without clearing it, in tree order. Only containers that have a palette are
// added, which is why the callers use QorGetPalette on the results without a null test.
void CollectToolbars(const QorCmdAccess& level, std::vector<QorCmdContainer*>& toolbars) {
  for (QorCmdAccess* child = level.GetChild(); child; child = child->GetNext()) {
    auto* container = dynamic_cast<QorCmdContainer*>(child);
    if (!container || IsBehindUsersCopy(level, *container)) continue;
    // The action bar's sections lie one level further down, so this is the one container whose
    // children are searched too. They are added before the root's own palette is considered.
    if (container == QorAfrAccessServices::GetActionBarRootContainer()) CollectToolbars(*container, toolbars);
    if (QorGetPalette(container)) toolbars.push_back(container);
  }
}

void PrintButtons(std::ostream& out, const QorPalette& palette) {
  std::string line = "   ";
  for (const QorPaletteButton& button : palette.GetButtons()) {
    std::string text = QorUtf8(button.title);
    // A button without a title shows its command's name, so it never prints as empty brackets
    // unless both are empty.
    if (text.empty()) text = button.command.str();
    // The limit is tested before the blank and the two brackets are added, so a line can reach
    // 103: 90 on the line plus a text of 10 makes 100, which still fits. Lengths count UTF-8
    // bytes, so accented titles wrap a little sooner.
    if (line.size() + text.size() > 100) {
      out << line << '\n';
      line = "   ";
    }
    line += " [" + text + "]";
  }
  // Writes the last line, which the loop leaves pending because it prints only when a line is
  // full.
  out << (palette.GetButtons().IsEmpty() ? "    (no button)" : line) << '\n';
}

// A menu bar shows its menus; their entries open with them.
void PrintMenus(std::ostream& out, const QorCmdContainer& menuBar) {
  out << "   ";
  for (QorCmdAccess* menu = menuBar.GetChild(); menu; menu = menu->GetNextVisible()) {
    // A command put on the menu bar itself reads as its button does: its header's title.
    auto* starter = dynamic_cast<QorCmdStarter*>(menu);
    QorCommandHeader* header = starter ? starter->GetHeader(1) : nullptr;
    out << "  " << QorUtf8(header ? header->GetTitle() : menu->GetTitle());
  }
  out << '\n';
}

QorShellOutcome Toolbars(QorHost& host, const QorShellArgs& args) {
  // Any argument sets this at first; the next line refuses everything but --all, so past it the
  // flag means exactly that option.
  bool all = !args.empty();
  if (all && args[0] != "--all") return QorShellOutcome::Fail("unknown option \"" + args[0] + "\"");
  std::ostream& out = host.Out();
  out << QorDescribeContext() << '\n';
  std::vector<QorCmdContainer*> toolbars;
  CollectToolbars(*l_QorApplicationFrame::GetFrame(), toolbars);
  std::vector<std::string> hidden;
  // One pass for each dock position groups the output by side, while the toolbars of one side keep
  // their order in the tree.
  for (int position = 0; position <= 4; ++position) {
    for (QorCmdContainer* container : toolbars) {
      QorPalette* palette = QorGetPalette(container);
      if (palette->GetPosition() != position) continue;
      if (!palette->IsShown()) {
        // Noted with or without --all, but the closing "hidden:" line is printed only without it,
        // since --all lists these toolbars in full above.
        hidden.push_back("\"" + QorUtf8(container->GetTitle()) + "\" (" + container->GetName().str() + ")");
        if (!all) continue;
      }
      // A persistence of 0 is shown as the user's own. With --all, a hidden toolbar of the user's
      // on the left, titled Mine and named T1 with no representation type, reads: left  "Mine"
      // (toolbar T1, user's, hidden).
      out << PositionName(position) << "  \"" << QorUtf8(container->GetTitle()) << "\"  ("
          << KindOfToolbar(*container) << " " << container->GetName().str()
          << (container->GetPersistence() == 0 ? ", user's" : "") << (palette->IsShown() ? "" : ", hidden")
          << ")\n";
      if (IsMenuBar(*container))
        PrintMenus(out, *container);
      else
        PrintButtons(out, *palette);
    }
  }
  if (!all && !hidden.empty()) {
    out << "hidden:";
    for (const std::string& name : hidden) out << ' ' << name;
    out << '\n';
  }
  return QorShellOutcome::Done();
}

// The user moves a toolbar as a person drags it: the frame keeps the place for the next start.
QorShellOutcome Dock(const QorShellArgs& args) {
  // The list is collected anew for each call, because the toolbars depend on the current context.
  std::vector<QorCmdContainer*> toolbars;
  CollectToolbars(*l_QorApplicationFrame::GetFrame(), toolbars);
  QorCmdContainer* toolbar = nullptr;
  // The loop does not stop at a match: when a name or title fits several toolbars, the last one
  // collected is moved.
  for (QorCmdContainer* container : toolbars)
    if (container->GetName().str() == args[0] || QorUtf8(container->GetTitle()) == args[0])
      toolbar = container;
  if (!toolbar)
    return QorShellOutcome::Fail("no toolbar \"" + args[0] + "\" in the current context (\"toolbars\")");
  // Turns the word into a position by trying the name of each one; the comparison is exact, so
  // "Left" is not accepted.
  for (int position = QorPalette::Top; position <= QorPalette::Undocked; ++position)
    if (args[1] == PositionName(position)) {
      // Locked toolbars stay where they are: the user is told why, not left to believe it moved.
      if (QorDlgToolBar::ToolBarsAreLocked() && QorGetPalette(toolbar)->GetPosition() != position)
        return QorShellOutcome::Fail(
            "the toolbars are locked: \"" + args[0] +
            "\" stays where it is (the Customize dialog's Options page unlocks them: btnLockPos)");
      // Reached when the toolbars are unlocked, or when a locked one is asked to stay where it
      // already is, which is no error.
      QorGetPalette(toolbar)->SetPosition(position);
      return QorShellOutcome::Done();
    }
  return QorShellOutcome::Fail("\"" + args[1] + "\" is no position: top, bottom, left, right or undocked");
}

// --- workshop, workbench ---

bool Matches(const QorCmdAccess& node, const std::string& name) {
  // Exact and case-sensitive, unlike the filter of the headers command, which takes any part of a
  // text in any case.
  return node.GetName().str() == name || QorUtf8(node.GetTitle()) == name;
}

std::string Mark(bool current) {
  // Both marks are two characters wide, so the names after them line up.
  return current ? "* " : "  ";
}

QorShellOutcome Workshop(QorHost& host, const QorShellArgs& args) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (args.empty()) {
    // The workshops are siblings that follow the frame in the tree, mixed with other nodes; the
    // cast picks them out.
    for (QorCmdAccess* node = frame->GetNext(); node; node = node->GetNext())
      if (auto* workshop = dynamic_cast<QorCmdWorkshop*>(node))
        host.Out() << Mark(workshop == frame->GetCurrentWorkshop()) << workshop->GetName().str() << "  \""
                   << QorUtf8(workshop->GetTitle()) << "\"\n";
    return QorShellOutcome::Done();
  }
  for (QorCmdAccess* node = frame->GetNext(); node; node = node->GetNext()) {
    auto* workshop = dynamic_cast<QorCmdWorkshop*>(node);
    // The first workshop that fits is taken, and the search ends with it whether or not the frame
    // accepts the switch.
    if (!workshop || !Matches(*workshop, args[0])) continue;
    if (FAILED(frame->SetCurrentWorkshop(workshop)))
      return QorShellOutcome::Fail("the frame refused the workshop " + args[0]);
    host.Out() << QorDescribeContext() << '\n';
    return QorShellOutcome::Done();
  }
  return QorShellOutcome::Fail("no workshop \"" + args[0] + "\" (\"workshop\" lists them)");
}

// A workbench the user locked on the Customize dialog's Start Menu page, in effect since this run started.
bool IsLocked(const QorCmdAccess& workbench) {
  const QorWorkbench* entry = QorWorkbench::GetWorkbench(workbench.GetName());
  // A workbench without an entry counts as not locked.
  return entry && entry->IsForbidden();
}

const char* const LockedReason =
    "it was locked on the Start Menu page of the Customize dialog; unlock it there, the unlock takes effect "
    "at the next start";

void ListWorkbenches(QorHost& host, const QorCmdWorkshop& workshop) {
  bool anyLocked = false;
  for (QorCmdAccess* node = workshop.GetWorkbench(); node; node = node->GetNext()) {
    host.Out() << Mark(node == workshop.GetCurrentWorkbench()) << node->GetName().str() << "  \""
               << QorUtf8(node->GetTitle()) << "\"" << (IsLocked(*node) ? "  (locked)" : "") << '\n';
    // Remembered so that the explanation is printed once below the list, and only when a locked
    // workbench was in it.
    anyLocked = anyLocked || IsLocked(*node);
  }
  if (anyLocked) host.Out() << "A locked workbench cannot be started: " << LockedReason << ".\n";
}

QorShellOutcome Workbench(QorHost& host, const QorShellArgs& args) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* current = frame->GetCurrentWorkshop();
  if (args.empty()) {
    // Only the listing needs a current workshop. With a name given, the search below goes through
    // the workshops even when none is current.
    if (!current)
      return QorShellOutcome::Fail("there is no current workshop (\"workshop NAME\" chooses one)");
    ListWorkbenches(host, *current);
    return QorShellOutcome::Done();
  }
  // The current workshop's workbench first; a workbench of another workshop switches the workshop too.
  std::vector<QorCmdWorkshop*> workshops;
  // With workshops A, B, C and B current, the search order is B, A, C. A workbench name found in
  // both A and B therefore opens in B, without leaving the workshop.
  if (current) workshops.push_back(current);
  for (QorCmdAccess* node = frame->GetNext(); node; node = node->GetNext())
    if (auto* workshop = dynamic_cast<QorCmdWorkshop*>(node); workshop && workshop != current)
      workshops.push_back(workshop);
  for (QorCmdWorkshop* workshop : workshops) {
    for (QorCmdAccess* node = workshop->GetWorkbench(); node; node = node->GetNext()) {
      if (!Matches(*node, args[0])) continue;
      // Tested before anything is switched, so a refused workbench leaves the current workshop as
      // it was. The search stops here too, even if a later workshop has a workbench of the same
      // name that is not locked.
      if (IsLocked(*node))
        return QorShellOutcome::Fail("the workbench " + node->GetName().str() +
                                     " cannot be started: " + LockedReason);
      // The workshop has to become current before its workbench is chosen. For the current
      // workshop the first test is false and SetCurrentWorkshop is not called.
      if (workshop != current && FAILED(frame->SetCurrentWorkshop(workshop)))
        return QorShellOutcome::Fail("the frame refused the workshop " + workshop->GetName().str());
      workshop->SetCurrentWorkbench(dynamic_cast<QorCmdWorkbench*>(node));
      host.Out() << QorDescribeContext() << '\n';
      return QorShellOutcome::Done();
    }
  }
  return QorShellOutcome::Fail("no workbench \"" + args[0] + "\" in any workshop (\"workbench\" lists them)");
}

// --- headers, start ---

std::string KindOfHeader(const QorCommandHeader& header) {
  // The first cast that fits names the kind, so a toggle is told by its state. A header of no
  // listed kind gives an empty text, which lets Headers leave out the brackets.
  if (auto* toggle = dynamic_cast<const QorCheckHeader*>(&header))
    return toggle->GetCheckState() ? "toggle on" : "toggle off";
  if (dynamic_cast<const QorAfrSelectionTypeHeader*>(&header)) return "selection type";
  if (dynamic_cast<const QorAfrSelectionModeHeader*>(&header)) return "selection mode";
  if (dynamic_cast<const QorRuntimeHeader*>(&header)) return "user's";
  return "";
}

bool HeaderMatches(const QorCommandHeader& header, const std::string& filter) {
  // An empty filter keeps every header; otherwise a match in any one of the four texts is enough.
  return filter.empty() || QorContainsNoCase(header.GetID().str(), filter) ||
         QorContainsNoCase(QorUtf8(header.GetTitle()), filter) ||
         QorContainsNoCase(QorUtf8(header.GetCategory2()), filter) ||
         QorContainsNoCase(QorUtf8(header.GetAccelerator()), filter);
}

QorShellOutcome Headers(QorHost& host, const QorShellArgs& args) {
  bool all = false;
  std::string filter;
  for (const std::string& arg : args) {
    if (arg == "--all")
      all = true;
    else if (arg.starts_with("--"))
      return QorShellOutcome::Fail("unknown option \"" + arg + "\"");
    else if (filter.empty())
      filter = arg;
    else
      return QorShellOutcome::Fail("one filter only (quote a filter with blanks)");
  }
  std::vector<QorCommandHeader*> shown;
  // Header positions count from 1, so the last one equals the count and the loop must include it.
  for (int position = 1; position <= QorCommandHeader::GetHeaderCount(1); ++position) {
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    if (header && (all || header->GetVisibility()) && HeaderMatches(*header, filter)) shown.push_back(header);
  }
  // The widths start at these minimums and grow to the longest text among the headers that are
  // shown, so headers filtered out do not widen the columns.
  std::size_t idWidth = 2;
  std::size_t titleWidth = 5;
  for (QorCommandHeader* header : shown) {
    idWidth = std::max(idWidth, header->GetID().str().size());
    titleWidth = std::max(titleWidth, QorUtf8(header->GetTitle()).size());
  }
  std::ostream& out = host.Out();
  for (QorCommandHeader* header : shown) {
    std::string flags = KindOfHeader(*header);
    // A comma goes in only when something stands before it: a toggle that is on, invisible and
    // unavailable gives "toggle on, invisible, unavailable", a plain invisible header just
    // "invisible".
    if (!header->GetVisibility()) flags += flags.empty() ? "invisible" : ", invisible";
    if (!header->IsAvailable()) flags += flags.empty() ? "unavailable" : ", unavailable";
    // The 2 makes room for the quotes: a longest title of 10 bytes gives a column of 12. The
    // quoted title is built as one string because setw acts on the next item only, while std::left
    // stays set on the stream.
    out << std::left << std::setw(static_cast<int>(idWidth)) << header->GetID().str() << "  "
        << std::setw(static_cast<int>(titleWidth + 2)) << ("\"" + QorUtf8(header->GetTitle()) + "\"") << "  "
        << std::setw(12) << QorUtf8(header->GetCategory2()) << "  " << std::setw(14)
        << QorUtf8(header->GetAccelerator()) << (flags.empty() ? "" : "  (" + flags + ")") << '\n';
  }
  out << shown.size() << " of " << QorCommandHeader::GetHeaderCount(0) << " headers\n";
  return QorShellOutcome::Done();
}

QorShellOutcome Start(QorHost& host, const QorShellArgs& args) {
  // Looks the header up by identifier, visible or not; availability is tested separately so that
  // the user learns which of the two is the reason.
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(QorString(args[0]), 1);
  if (!header) return QorShellOutcome::Fail("no header \"" + args[0] + "\" (\"headers\" lists them)");
  if (!header->IsAvailable()) return QorShellOutcome::Fail(args[0] + " is unavailable");
  auto* toggle = dynamic_cast<QorCheckHeader*>(header);
  HRESULT result = header->StartCommand();
  // The state is read after the command ran, so the line tells the new one. For a toggle that
  // state is the answer, and the result code is not looked at.
  if (toggle) {
    host.Out() << args[0] << " is " << (toggle->GetCheckState() ? "on" : "off") << '\n';
    return QorShellOutcome::Done();
  }
  if (FAILED(result)) {
    // Separates a header that has no command class to start from one whose command was tried and
    // failed.
    if (header->GetClass().IsEmpty())
      return QorShellOutcome::Fail(args[0] + " starts nothing: its header names no command class");
    return QorShellOutcome::Fail(args[0] + " could not start its command " + header->GetClass().str());
  }
  return QorShellOutcome::Done();
}

// The keys pressed in the application window: the visible header that has the accelerator starts.
QorShellOutcome Key(QorHost& host, const QorShellArgs& args) {
  const QorAfrAcceleratorManager* manager = QorAfrAcceleratorManager::GetAcceleratorManager();
  const QorUnicodeString accelerator{QorString(args[0])};
  // Without a manager the header stays null, so the test below covers both cases, and the manager
  // can be used freely after it.
  QorCommandHeader* header = manager ? manager->FindHeader(accelerator) : nullptr;
  if (!header) return QorShellOutcome::Fail("no command has the accelerator " + args[0]);
  // Printed before the command runs, so it comes ahead of whatever the command writes and is there
  // even when the start fails.
  host.Out() << args[0] << " starts " << header->GetID().str() << '\n';
  if (FAILED(manager->ProcessAccelerator(accelerator)))
    return QorShellOutcome::Fail(header->GetID().str() + " could not start its command");
  return QorShellOutcome::Done();
}

}  // namespace

// The handlers that write output hold the host by reference, so it must outlive the commands
// registered in its shell. The two numbers in each entry are the fewest and the most arguments.
// Handlers such as Dock, Start and Key read args[0] or args[1] without a size test and rely on
// them, so change the numbers and the handler together.
void QorAddFrameCommands(QorHost& host) {
  QorShell& shell = host.Shell();
  // Four arguments are the most that the syntax can hold: the path, --depth, its number and
  // --saved. Tree itself then refuses a path together with --saved.
  shell.Add(
      {Topic, "tree", "[PATH] [--depth N] [--saved]", "the command tree, or the part below PATH",
       "One node a line: kind, name, \"title\", a starter's command (when its name is not the\n"
       "command) and its header's title, then marks: std (from the definition) or user (the user's\n"
       "own, saved), workshop-local or workbench-local (\"holder\" for a container that holds local\n"
       "content), weight, representation type, hidden (a starter not shown), toolbar shown/hidden,\n"
       "no-custo, inactive. A ghost names the command it hides.\n"
       "PATH: names separated by /, starting with frame, a workshop or a section of the frame; then\n"
       "children, workbenches of a workshop, or menu. Examples: tree frame/Standard,\n"
       "tree Drafting/Sketching --depth 1. --saved shows the saved customisation (the preference tree).",
       0, 4, [&host](const QorShellArgs& args) { return Tree(host, args); }});
  shell.Add({Topic, "toolbars", "[--all]", "the toolbars the user sees in the current context",
             "Each shown toolbar, by dock position: its title, kind and name, then its buttons. The hidden\n"
             "ones are named at the end; --all shows their buttons too.",
             0, 1, [&host](const QorShellArgs& args) { return Toolbars(host, args); }});
  // The one handler here that captures nothing: Dock writes no output and reports only through its
  // outcome.
  shell.Add(
      {Topic, "dock", "TOOLBAR POSITION", "moves a toolbar: top, bottom, left, right or undocked",
       "TOOLBAR is a toolbar's name or title. The frame keeps the place (in FrameGeneral) for the next\n"
       "start; the Customize dialog's Restore positions button puts the toolbars back where they stand\n"
       "by default.",
       2, 2, [](const QorShellArgs& args) { return Dock(args); }});
  shell.Add({Topic, "workshop", "[NAME]", "lists the workshops (* current), or switches to one",
             "NAME is a workshop's name or title.", 0, 1,
             [&host](const QorShellArgs& args) { return Workshop(host, args); }});
  shell.Add(
      {Topic, "workbench", "[NAME]", "lists the workshop's workbenches, or switches to one",
       "NAME is a workbench's name or title; a workbench of another workshop switches the workshop too.\n"
       "A workbench locked on the Start Menu page of the Customize dialog is listed \"(locked)\" and\n"
       "cannot be started until it is unlocked there (the unlock takes effect at the next start).",
       0, 1, [&host](const QorShellArgs& args) { return Workbench(host, args); }});
  shell.Add({Topic, "headers", "[FILTER] [--all]", "lists the command headers (--all: the invisible too)",
             "FILTER keeps the headers whose identifier, title, category or accelerator contains it, in any\n"
             "case. Columns: identifier, title, category, accelerator, then the kind of header.",
             0, 2, [&host](const QorShellArgs& args) { return Headers(host, args); }});
  shell.Add({Topic, "start", "ID", "starts a header's command, as its button does",
             "A toggle changes its state. Windows the command opens are announced; \"windows\" lists them.",
             1, 1, [&host](const QorShellArgs& args) { return Start(host, args); }});
  shell.Add({Topic, "key", "ACCELERATOR", "presses keys in the application window, e.g. Ctrl+Shift+F",
             "The visible command whose accelerator names the same keys starts (case and order do not\n"
             "matter); the shell says which.",
             1, 1, [&host](const QorShellArgs& args) { return Key(host, args); }});
}
