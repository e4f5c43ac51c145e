#pragma once

#include <memory>

#include "QorCmdAccess.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"

// Look-ups in the frame's action-bar command tree, and the user's saved customisation (the frame's
// preference tree). Every customised section lives twice: the global section at frame level and the local
// section of the same name in the current workbench or workshop (docs/customization-services.md).
//
// Static operations only; they keep no state. Without a frame, or with null inputs, they do nothing and
// leave their outputs as they are.
class QOR_MODULE_API QorAfrCustomizePrivateServices {
 public:
  QorAfrCustomizePrivateServices() = delete;

  // --- Sections ---
  // The local section (the current workbench's copy, else the current workshop's) and the global section of
  // container's name. Only the container's name and representation type matter. Both outputs must be null
  // on entry, else nothing is done.
  static void GetSectionAndGlobalSection(QorCmdContainer* container, QorCmdContainer*& section,
                                         QorCmdContainer*& globalSection);
  // The global section of that name (under the action-bar root container when that layout is on), or null.
  static QorCmdContainer* GetSectionMergedInGlobalWorkshop(const QorString& name);
  // The first of those global sections, or null.
  static QorCmdContainer* GetSectionsMergedInGlobalWorkshop();
  // The sibling before section among the global sections, the current workshop's or the current
  // workbench's, whichever holds it (null when it is first). previous must be null on entry.
  static void GetPreviousSection(QorCmdContainer* section, QorCmdContainer*& previous);
  // 1 for an old-style toolbar: a container with a palette whose representation type is "" or
  // "AfrDialogRepType". Its commands sit directly in it, without groups.
  static unsigned char IsAnOldToolbar(QorCmdContainer* container);

  // --- Commands ---
  // The first starter below start (its whole subtree; with a non-zero depth start's next siblings too) that
  // is shown with customisation and whose header has identifier id, and its parent. starter must be null on
  // entry. Callers pass depth 0.
  static void GetCorrespondingStructure(QorString id, QorCmdAccess* start, QorCmdContainer*& container,
                                        QorCmdStarter*& starter, int depth);
  // Appends the commands of the starters below section that are shown with customisation (placeholders
  // "NoCmd" included, ghost starters left out). With onlyDisplayed and the tool-line presentation active,
  // only what the current context displays: nothing for a section not displayed, and no group that is not.
  static void GetAllComandsOfSection(QorCmdContainer* section, QorListValQorString& commands,
                                     int onlyDisplayed);

  // --- Saved customisation ---
  // Records access (its persistence becomes 0) into the preference tree along its branch: a skeleton of
  // copies of the path holders with a clone of access at the end, merged into the preference workshop of
  // the same name.
  static void SaveCustomization(QorCmdAccess* access);
  // Takes access's saved copy out of the preference tree, with the path holders it leaves empty.
  static void DelSavedCustomization(QorCmdAccess* access);
  // Where access sits: 1 the workshop, 2 the workshop's menu, 3 the workbench, 4 the workbench's menu (null
  // where the access is not under it), then the containers down to the access's parent, then access. With
  // mode 2 and the tool-line presentation active, the top-level sections of the current workshop and of the
  // global workshop are placed under the current workbench. Empty when access has no place that can be
  // saved (fewer than four entries).
  static std::unique_ptr<QorRawCollPV> GetBranch(QorCmdAccess* access, int mode);

  // Writes the frame configuration: "Version", "FrameConfiguration" (the preference tree; deleted when it is
  // empty), "FrameCommands" (the user command headers, when there are some) and the forbidden workbenches,
  // into the repository QorFrmCfgSettings (obtained from saveFileBaseName when it is null), and saves it.
  // 0 when the settings were written, 1 otherwise.
  static int SaveFrameSettings();

 private:
  friend class QorAfrCustomizeTestAccess;

  static void GetComandsFromFirstGroup(QorCmdAccess* first, QorListValQorString& commands, int filter,
                                       const QorListValQorString& displayedNames);
  static void PrivateSaveCustomization(QorCmdAccess* access, QorRawCollPV* branch);
  static void PrivateDelSavedCustomization(QorCmdAccess* access, QorRawCollPV* branch);
};
