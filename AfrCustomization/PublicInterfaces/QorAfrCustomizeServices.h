#pragma once

#include "QorCmdAccess.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"

// Edits of the frame's action-bar sections and toolbars on the user's behalf. Each edit is made in the
// global section and in the local section of the current context, after standard sections were turned into
// the user's own copies, and is recorded in the preference tree (docs/customization-services.md).
//
// Results: 0 done; 1 refused or failed; 2 the command may not go there; 3 the container refuses
// customisation. Nothing is thrown and nothing is shown to the user.
class QOR_MODULE_API QorAfrCustomizeServices {
 public:
  QorAfrCustomizeServices() = delete;

  // --- Commands ---
  // Adds a starter of command to the section or toolbar container (as the caller sees it), into group
  // (below container; null: the section's "UserCustoGroup") before access (null: at the end), with the
  // weight and the starter name given (empty: the command identifier).
  static int AddCommand(QorCmdContainer* container, QorString command, QorCmdContainer* group,
                        QorCmdAccess* access, float weight, QorString starterName);
  // 1 when command may be added below container, 0 when it may not: a command that is not the frame's own
  // does not go among the frame's own commands, unless it is a user, macro or process-manager command.
  static int CanAddCommand(QorString command, QorCmdContainer* container);
  // Gives the starter (below container) a new weight in both sections.
  static int ChangePriority(QorCmdContainer* container, QorCmdStarter* starter, float weight);

 private:
  friend class QorAfrCustomizeTestAccess;

  // --- Preparation of an edit ---
  // Finds the local and global sections of container and turns the standard ones into the user's copies.
  // wasUser tells whether the global section was the user's already. 0, or 1 when there is no global section
  // (or, with the transaction switch on, when its parent is not a container).
  static int PrepareSections(QorCmdContainer* container, QorCmdContainer*& section,
                             QorCmdContainer*& globalSection, bool& wasUser);
  // Turns a standard section into the user's own one, keeping a standard copy beside it; section may be
  // replaced by the copy that becomes the user's.
  static void CloneAndChainNoUserSection(QorCmdContainer*& section);
  // Marks node local (flag 0) in mode, and its first child (flag 1) when that is a container.
  static void MakeUnitWholeSectionGroupLocal(QorCmdContainer*& node, QorCmdAccess::LocalMode mode);
  // MakeUnitWholeSectionGroupLocal for the current context: mode 1 in a workbench, 0 in a workshop only.
  static void MakeLocalForContext(QorCmdContainer* node);

  // --- Mapping a node of one copy onto another ---
  // The positions locating node below container: entry 1 its position among its siblings, entry 2 its
  // parent's, and so on up to container's child. Empty when node is container.
  static void GetStructureFromInput(QorCmdContainer* container, QorCmdAccess* node, QorRawCollint& structure);
  // The node at structure below root. With a reference, a node of another name does not match, and the
  // first node below root that has the reference's name is taken instead.
  static void GetOutputFromStructure(QorRawCollint structure, QorCmdContainer* root, QorCmdAccess*& node,
                                     QorCmdAccess* reference);
  // group and access (below container) mapped onto the global and the local section.
  static void GetContainerStarterFromInput(QorCmdContainer* container, QorCmdContainer* globalSection,
                                           QorCmdContainer* section, QorCmdContainer* group,
                                           QorCmdAccess* access, QorCmdContainer*& globalGroup,
                                           QorCmdAccess*& globalAccess, QorCmdContainer*& localGroup,
                                           QorCmdAccess*& localAccess);
  // The groups that receive a command in each section; "UserCustoGroup" is created where it is missing.
  static void GetOrCreateLocalGlobalGroups(QorCmdContainer*& globalSection, QorCmdContainer*& section,
                                           QorCmdContainer* globalGroup, QorCmdContainer* localGroup,
                                           QorCmdAccess* globalAccess, QorCmdAccess* localAccess,
                                           QorCmdContainer*& globalTargetGroup,
                                           QorCmdContainer*& localTargetGroup);
  // The sibling before child among container's children: null when child is first, the last child when
  // child is not there.
  static void GetPreviousChild(QorCmdAccess* container, QorCmdAccess* child, QorCmdAccess*& previous);
};
