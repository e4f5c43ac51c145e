#pragma once

#include <string>

#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorCmdAccess.h"
#include "QorSystem.h"

// The services' private steps, for the tests that check them one by one.
class QorAfrCustomizeTestAccess {
 public:
  static int PrepareSections(QorCmdContainer* container, QorCmdContainer*& section,
                             QorCmdContainer*& globalSection, bool& wasUser) {
    return QorAfrCustomizeServices::PrepareSections(container, section, globalSection, wasUser);
  }
  static void CloneAndChainNoUserSection(QorCmdContainer*& section) {
    QorAfrCustomizeServices::CloneAndChainNoUserSection(section);
  }
  static void GetStructureFromInput(QorCmdContainer* container, QorCmdAccess* node,
                                    QorRawCollint& structure) {
    QorAfrCustomizeServices::GetStructureFromInput(container, node, structure);
  }
  static void GetOutputFromStructure(const QorRawCollint& structure, QorCmdContainer* root,
                                     QorCmdAccess*& node, QorCmdAccess* reference) {
    QorAfrCustomizeServices::GetOutputFromStructure(structure, root, node, reference);
  }
  static void GetOrCreateLocalGlobalGroups(QorCmdContainer*& globalSection, QorCmdContainer*& section,
                                           QorCmdContainer*& globalTarget, QorCmdContainer*& localTarget) {
    QorAfrCustomizeServices::GetOrCreateLocalGlobalGroups(globalSection, section, nullptr, nullptr, nullptr,
                                                          nullptr, globalTarget, localTarget);
  }
  static void GetPreviousChild(QorCmdAccess* container, QorCmdAccess* child, QorCmdAccess*& previous) {
    QorAfrCustomizeServices::GetPreviousChild(container, child, previous);
  }
};

// The child of that name below parent, when it is of the kind asked for; null otherwise.
inline QorCmdContainer* Child(QorCmdAccess* parent, const char* name) {
  auto* container = dynamic_cast<QorCmdContainer*>(parent);
  return container ? dynamic_cast<QorCmdContainer*>(container->GetChild(name)) : nullptr;
}

inline QorCmdStarter* Starter(QorCmdAccess* parent, const char* name) {
  auto* container = dynamic_cast<QorCmdContainer*>(parent);
  return container ? dynamic_cast<QorCmdStarter*>(container->GetChild(name)) : nullptr;
}

// The values separated by blanks.
inline std::string Join(const QorListValQorString& values) {
  std::string text;
  for (const QorString& value : values) text += (text.empty() ? "" : " ") + value.str();
  return text;
}

inline std::string QorShape(const QorCmdAccess* first);

// One node with its subtree as text: "Standard*[Open* Save*]". "*" marks the user's nodes (persistence 0),
// "-" a hidden starter, "~Pad@Pad" a ghost starter with the command it hides.
inline std::string QorShapeOf(const QorCmdAccess* node) {
  if (!node) return "(none)";
  std::string text;
  if (auto* ghost = dynamic_cast<const QorCmdGhostStarter*>(node))
    text += "~" + ghost->GetStarterCommandHeaderName().str() + "@";
  text += node->GetName().str();
  if (node->GetPersistence() == 0) text += "*";
  auto* starter = dynamic_cast<const QorCmdStarter*>(node);
  if (starter && !starter->IsDisplayedWithCustomization()) text += "-";
  if (node->GetChild()) text += "[" + QorShape(node->GetChild()) + "]";
  return text;
}

// A chain of nodes, separated by blanks.
inline std::string QorShape(const QorCmdAccess* first) {
  std::string text;
  for (const QorCmdAccess* node = first; node; node = node->GetNext())
    text += (text.empty() ? "" : " ") + QorShapeOf(node);
  return text;
}

// True in the run where the tool-line presentation is switched on by its environment variable.
inline bool QorToolLineRun() {
  const char* value = QorGetEnv("QorAfrToolLine");
  return value && std::string(value) == "1";
}
