#pragma once

#include <iosfwd>
#include <string>

class QorCmdAccess;
class QorCmdContainer;

// The command-access tree as the shell shows it and names its nodes.
//
// A path is a list of names separated by '/'. Its first name is "frame" (the frame and its global sections),
// a workshop, or a section of the frame; each next name is a child, a workbench of a workshop, or "menu"
// for the node's menu: "frame/Standard", "Drafting/Sketching/SketchTools/Profiles", "Drafting/menu".
QorCmdAccess* QorFindNode(const std::string& path, std::string& error);
// A node that must be a container.
QorCmdContainer* QorFindContainer(const std::string& path, std::string& error);

// One line: kind, name, title, the command of a starter, then its marks in parentheses: "std" or "user",
// local marks, weight, representation, hidden, ghost, no-custo...
// kind, when given, replaces the kind the tree tells (a section taken out of the tree has no parent).
std::string QorDescribeNode(const QorCmdAccess& node, const char* kind = nullptr);
// The node and what is below it (children, workbenches, menu), indented; maxDepth -1 for all.
void QorPrintTree(std::ostream& out, const QorCmdAccess& node, int maxDepth);
// The whole tree: the frame with its sections, then every workshop.
void QorPrintWholeTree(std::ostream& out, int maxDepth);
// The preference tree: the customisation saved so far, workshop by workshop.
void QorPrintSavedTree(std::ostream& out, int maxDepth);
