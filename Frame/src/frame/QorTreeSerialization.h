#pragma once

// Frame-internal: command-access nodes written into and read from QorSettingTree values, the form both the
// definition file and the settings repositories use (docs/definition.md, docs/command-model.md).

#include <string>

#include "QorSettingTree.h"
#include "QorString.h"

class QorCmdAccess;

struct QorTreeReadOptions {
  // Settings: path-holder marks, the chain after a detached node ("next"), a workshop's current workbench.
  bool fromSettings = false;
  // The member a workshop's and a workbench's sections are read from: "sections" in the definition.
  const char* contextChildren = "children";
};

// The node, its subtree, its menu and a workshop's workbenches; a node without parent also carries the nodes
// that follow it ("next"), so that a detached chain such as the preference tree is kept whole.
QorSettingTree QorWriteCmdTree(const QorCmdAccess& node);
// Appends to json the text a settings file gives the tree QorWriteCmdTree makes of node, byte for byte,
// without building it; false with why the tree could not be kept in a file (json as it was) in problem.
bool QorEncodeCmdTree(const QorCmdAccess& node, std::string& json, QorString& problem);

// A new node (one reference, the caller's) rebuilt from tree; null with the reason in error, naming the
// place from where ("sections[2].children[0].command: not a string").
QorCmdAccess* QorReadCmdTree(const QorSettingTree& tree, const std::string& where,
                             const QorTreeReadOptions& options, QorString& error);
// The same for a node whose kind the caller knows ("workshop", "workbench"): the tree needs no "kind".
QorCmdAccess* QorReadCmdTree(const QorSettingTree& tree, const std::string& where,
                             const QorTreeReadOptions& options, const char* kind, QorString& error);
// A chain of new nodes read from a list (the nodes are linked by GetNext, without parent); null with the
// reason in error when a node is refused, or null with no error for an empty list. Siblings' names must
// differ in the definition.
QorCmdAccess* QorReadCmdList(const QorSettingTree& list, const std::string& where,
                             const QorTreeReadOptions& options, const char* kind, QorString& error);
// Releases every node of a chain linked by GetNext, such as QorReadCmdList gives, unlinking each first.
void QorReleaseCmdChain(QorCmdAccess* node);
