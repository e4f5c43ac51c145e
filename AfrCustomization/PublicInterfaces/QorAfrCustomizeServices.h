#pragma once

#include "QorCmdAccess.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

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
  // Takes the starter (below container) out of both sections. A standard command removed in one workbench
  // or workshop leaves a ghost starter there, so that the other contexts keep it. The starter is released:
  // the caller does not use it after a result of 0.
  static int RemoveCommand(QorCmdContainer* container, QorCmdStarter* starter);

  // --- Groups ---
  // Takes the group (below container) out of both sections, with the empty groups it leaves; released.
  static int RemoveGroup(QorCmdContainer* container, QorCmdContainer* group);
  // Removes the children of group lighter than 0.5 (groups and starters) from group's parent section.
  // 0, or 1 when group has no parent container (reported).
  static int RemoveLightweightAccessInGroup(QorCmdContainer* group);
  // Puts group (detached) into the section container, below parentGroup (null: the access's parent, else
  // the section) before access (null: at the end), with the weight given to it and everything below it. The
  // local section receives a copy. On 0 the tree owns the group; the caller's variable is left as it is.
  static int AddGroup(QorCmdContainer* container, QorCmdContainer*& group, QorCmdContainer* parentGroup,
                      QorCmdAccess* access, float weight);

  // --- Sections ---
  // Puts a detached section at frame level before reference's global section (null: at the end) and a copy
  // of it into the workbench, else the workshop (both null: none), before reference's section there.
  // localCopy receives the copy. 0 added, 1 refused.
  static int AddSection(QorCmdContainer* newSection, QorCmdContainer*& localCopy, QorCmdContainer* reference,
                        QorCmdWorkshop* workshop, QorCmdWorkbench* workbench);
  // Takes a section of the user's out of the tree: its global section, then its local one, are appended to
  // removed, detached and owned by the caller. A customised standard section is refused: it is restored.
  static int RemoveSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed);
  // Gives the section (both copies, turned into the user's) a new title, on screen too.
  static int RenameSection(QorCmdContainer* section, QorUnicodeString title);
  // Takes the user's copies of a customised section out of the tree (appended to removed as with
  // RemoveSection), so that its standard copy is seen again. 1 when the section is not the user's.
  static int RestoreSection(QorCmdContainer*& section, QorListPtrQorBaseUnknown& removed);
  // RestoreSection for every global section of the user's. 0, or 1 when one could not be restored.
  static int RestoreAllSections(QorListPtrQorBaseUnknown& removed);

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
  // Records an edit: saves the local section; a context without one first gets a copy of the global section,
  // local to it, so that the edit outlives the run; without a context the global section is saved.
  static void SaveSections(QorCmdContainer* globalSection, QorCmdContainer*& section);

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
  // node (below container) mapped onto root, with reference as for GetOutputFromStructure.
  static QorCmdAccess* MapOnto(QorCmdContainer* container, QorCmdAccess* node, QorCmdContainer* root,
                               QorCmdAccess* reference);
  // The sibling before child among container's children: null when child is first, the last child when
  // child is not there.
  static void GetPreviousChild(QorCmdAccess* container, QorCmdAccess* child, QorCmdAccess*& previous);

  // --- Tidying after a removal ---
  // Takes starter out of group: replaced by a ghost when ghost is set (code 1: local to the workbench, 2: to
  // the workshop, 0: not local); the last starter of an old-style toolbar becomes its placeholder; a group
  // left empty goes with the direct child of section that holds it.
  static void CleanStarterInContainer(QorCmdContainer* section, QorCmdContainer* group,
                                      QorCmdStarter* starter, int ghost, int code);
  // An emptied group goes with the ancestors it leaves empty, up to the first that keeps other children; a
  // section with a single child keeps its empty chain.
  static void CleanEmptyFatherGroup(QorCmdContainer* section, QorCmdContainer* group);
  // A section made of one group holding only a placeholder loses the placeholder (hidden when standard).
  static void CleanGlobalGroupIfOnlyGroupWithOnlyNoCmd(QorCmdContainer* section);
  // A section left without commands: a frame-level one goes off the screen; the fixed section
  // "AfrActionBarFixedSection" keeps a placeholder "NoCmdStarter".
  static void PopulateOrRefreshEmptySectionIfNeeded(QorCmdContainer* section);
  // Gives node and its subtree (with withSiblings, its following siblings and theirs too) the weight.
  static void SetAllChildrenWeight(QorCmdAccess*& node, float weight, int withSiblings);
  // Takes the sections out of the tree (not released) and their saved customisation out of the preference
  // tree. False, with nothing changed, when the transaction the switch asks for cannot be made.
  static bool DetachSectionsFromModel(QorCmdContainer* globalSection, QorCmdContainer* section,
                                      bool transactional);
  // RestoreSection once the sections are known: detaches them, gives their toolbar back to the standard copy
  // and appends them to removed.
  static int RestoreUserSections(QorCmdContainer* globalSection, QorCmdContainer* section,
                                 const QorString& representationType, QorListPtrQorBaseUnknown& removed);
};
