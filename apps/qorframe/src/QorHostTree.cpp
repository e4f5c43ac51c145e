/*
 * Finds nodes of the command-access tree by path and prints nodes as lines of text. A path is
 * split into names, FirstNode resolves the first one from the frame, and ChildNamed takes one step
 * down for each name after it. Printing goes through PrintNode, which recurses over children,
 * workbenches and the menu and gets each line from QorDescribeNode. Workshops are not children of
 * the frame but its next siblings, so the code that prints the whole tree walks them separately.
 */
#include "QorHostTree.h"

#include <cstdio>
#include <ostream>
#include <vector>

#include "QorAfrAccessServices.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorHostText.h"
#include "QorPalette.h"

namespace {

std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // Empty names are dropped, so "/Drafting//menu/" gives "Drafting" and "menu", and "/" gives an
  // empty list.
  while (start <= path.size()) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) names.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return names;
}

// The order decides between equal names: a child comes before a workbench, and "menu" means the
// node's menu only when neither bears that name. The answer is null when nothing matches or the
// node has no menu.
QorCmdAccess* ChildNamed(const QorCmdAccess& node, const std::string& name) {
  for (QorCmdAccess* child = node.GetChild(); child; child = child->GetNext())
    if (child->GetName() == name) return child;
  if (auto* workshop = dynamic_cast<const QorCmdWorkshop*>(&node))
    if (QorCmdWorkbench* workbench = workshop->GetWorkbench(QorString(name))) return workbench;
  if (name == "menu") return node.GetMenu();
  return nullptr;
}

// A workshop hides a frame section of the same name; that section is still reached as
// "frame/NAME".
QorCmdAccess* FirstNode(l_QorApplicationFrame& frame, const std::string& name) {
  if (name == "frame") return &frame;
  if (QorCmdWorkshop* workshop = frame.GetWorkshop(QorString(name))) return workshop;
  return ChildNamed(frame, name);
}

// A context is a node whose direct containers count as sections in KindOf. Null is accepted; the
// explicit test of node keeps a null node from matching a null action bar root.
bool IsContext(const QorCmdAccess* node) {
  return dynamic_cast<const l_QorApplicationFrame*>(node) || dynamic_cast<const QorCmdWorkshop*>(node) ||
         dynamic_cast<const QorCmdWorkbench*>(node) ||
         (node && node == QorAfrAccessServices::GetActionBarRootContainer());
}

// The order of the tests matters: StarterText treats a ghost as a kind of starter, so the ghost
// must be asked for first. What is left is told by its place: no parent makes a "menu", a context
// as parent a "section", anything else a "group".
const char* KindOf(const QorCmdAccess& node) {
  if (dynamic_cast<const l_QorApplicationFrame*>(&node)) return "frame";
  if (dynamic_cast<const QorCmdWorkshop*>(&node)) return "workshop";
  if (dynamic_cast<const QorCmdWorkbench*>(&node)) return "workbench";
  if (dynamic_cast<const QorCmdGhostStarter*>(&node)) return "ghost";
  if (dynamic_cast<const QorCmdStarter*>(&node)) return "starter";
  if (dynamic_cast<const QorAfrBottomToolbar*>(&node)) return "bottom-toolbar";
  if (&node == QorAfrAccessServices::GetActionBarRootContainer()) return "action-bar";
  if (!node.GetParent()) return "menu";
  return IsContext(node.GetParent()) ? "section" : "group";
}

std::string Weight(float weight) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(weight));
  return text;
}

// The command a starter runs, with the title of its header.
std::string StarterText(const QorCmdStarter& starter) {
  if (auto* ghost = dynamic_cast<const QorCmdGhostStarter*>(&starter))
    return " hides " + ghost->GetStarterCommandHeaderName().str();
  // The command is named only when the starter's name does not say it already.
  std::string text = starter.GetCommand() == starter.GetName() ? "" : " -> " + starter.GetCommand().str();
  // Returns before the header is looked up. A starter named "Gap" gives " -> NoCmd (placeholder)".
  if (starter.GetCommand() == "NoCmd") return text + " (placeholder)";
  QorCommandHeader* header = starter.GetHeader(1);
  return header ? text + " \"" + QorUtf8(header->GetTitle()) + "\"" : text + " (no header)";
}

void AddMark(std::string& marks, const std::string& mark) {
  marks += (marks.empty() ? "" : ", ") + mark;
}

std::string Marks(const QorCmdAccess& node) {
  std::string marks = node.GetPersistence() == 0 ? "user" : "std";
  const char* contexts[] = {"workshop", "workbench"};
  for (int mode = 0; mode < 2; ++mode) {
    // A negative flag adds no mark and 0 adds "holder": flag 0 in mode 1 gives "workbench-local
    // holder".
    int flag = node.GetLocalFlag(mode);
    if (flag >= 0) AddMark(marks, std::string(contexts[mode]) + "-local" + (flag == 0 ? " holder" : ""));
  }
  // 1 is the weight left unsaid, so only other weights are marked.
  if (node.GetWeight() != 1.0f) AddMark(marks, "weight " + Weight(node.GetWeight()));
  if (!node.GetRepresentationType().IsEmpty()) AddMark(marks, node.GetRepresentationType().str());
  if (auto* starter = dynamic_cast<const QorCmdStarter*>(&node);
      starter && !starter->IsDisplayedWithCustomization())
    AddMark(marks, "hidden");
  if (auto* container = dynamic_cast<const QorCmdContainer*>(&node)) {
    if (container->IsNoCusto()) AddMark(marks, "no-custo");
    if (QorPalette* palette = QorGetPalette(container))
      AddMark(marks, palette->IsShown() ? "toolbar shown" : "toolbar hidden");
  }
  if (!node.IsActive()) AddMark(marks, "inactive");
  if (node.IsPathHolder()) AddMark(marks, "path holder");
  return marks;
}

void PrintNode(std::ostream& out, const QorCmdAccess& node, int depth, int maxDepth) {
  out << std::string(static_cast<std::size_t>(2 * depth), ' ') << QorDescribeNode(node) << '\n';
  // A negative maxDepth sets no limit; 0 prints the node alone, 1 adds the level below it.
  if (maxDepth >= 0 && depth >= maxDepth) return;
  for (QorCmdAccess* child = node.GetChild(); child; child = child->GetNext())
    PrintNode(out, *child, depth + 1, maxDepth);
  if (auto* workshop = dynamic_cast<const QorCmdWorkshop*>(&node))
    for (QorCmdAccess* workbench = workshop->GetWorkbench(); workbench; workbench = workbench->GetNext())
      PrintNode(out, *workbench, depth + 1, maxDepth);
  if (node.GetMenu()) PrintNode(out, *node.GetMenu(), depth + 1, maxDepth);
}

}  // namespace

// error is written only when the answer is null; on success it keeps what the caller had in it.
QorCmdAccess* QorFindNode(const std::string& path, std::string& error) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  std::vector<std::string> names = SplitPath(path);
  if (!frame) {
    error = "there is no frame";
    return nullptr;
  }
  if (names.empty()) {
    error = "no node named by \"" + path + "\"";
    return nullptr;
  }
  QorCmdAccess* node = FirstNode(*frame, names.front());
  if (!node) {
    error = "no workshop or section \"" + names.front() + "\" (\"tree\" shows them)";
    return nullptr;
  }
  for (std::size_t i = 1; i < names.size(); ++i) {
    QorCmdAccess* child = ChildNamed(*node, names[i]);
    if (!child) {
      error = "no \"" + names[i] + "\" in " + KindOf(*node) + " " + node->GetName().str();
      return nullptr;
    }
    node = child;
  }
  return node;
}

QorCmdContainer* QorFindContainer(const std::string& path, std::string& error) {
  QorCmdAccess* node = QorFindNode(path, error);
  auto* container = dynamic_cast<QorCmdContainer*>(node);
  // When QorFindNode failed, node is null and its message is left in place.
  if (node && !container) error = "\"" + path + "\" is a " + KindOf(*node) + ", not a container";
  return container;
}

std::string QorDescribeNode(const QorCmdAccess& node, const char* kind) {
  std::string text = std::string(kind ? kind : KindOf(node)) + " " + node.GetName().str();
  std::string title = QorUtf8(node.GetOwnTitle());
  if (!title.empty() && title != node.GetName().str()) text += " \"" + title + "\"";
  if (auto* starter = dynamic_cast<const QorCmdStarter*>(&node)) text += StarterText(*starter);
  return text + "  (" + Marks(node) + ")";
}

void QorPrintTree(std::ostream& out, const QorCmdAccess& node, int maxDepth) {
  PrintNode(out, node, 0, maxDepth);
}

void QorPrintWholeTree(std::ostream& out, int maxDepth) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) return;
  PrintNode(out, *frame, 0, maxDepth);
  // Starts after the frame, which is printed above with its own sections.
  for (QorCmdAccess* workshop = frame->GetNext(); workshop; workshop = workshop->GetNext())
    PrintNode(out, *workshop, 0, maxDepth);
}

void QorPrintSavedTree(std::ostream& out, int maxDepth) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* saved = frame ? frame->GetPreferences() : nullptr;
  if (!saved) {
    out << "Nothing is saved: the tree is as the definition makes it.\n";
    return;
  }
  // Unlike in QorPrintWholeTree, the first node is a workshop itself, so the walk begins with it.
  for (QorCmdAccess* workshop = saved; workshop; workshop = workshop->GetNext())
    PrintNode(out, *workshop, 0, maxDepth);
}
