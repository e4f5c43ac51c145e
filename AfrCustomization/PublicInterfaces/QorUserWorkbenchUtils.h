#pragma once

#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorDialog;
class QorSettingRepository;

// The user workbench registry as the module reads it (docs/user-workbenches.md): the repository
// "AfrCustomizeUserWorkbenches", entries numbered from 1 ("nb_userWkb", "userWorkTitle" + i,
// "userWorkName" + i, "userWorkFather" + i). The frame adds and removes entries; the module reads them and
// rewrites only a title.
//
// Every read needs both the registry and the frame configuration repository "FrameConfig": while a
// recording is replayed, an attribute absent from the registry is read from "FrameConfig" instead (the count
// under "nb"), as recordings made before the registry had its own repository expect. A failed read answers
// false and leaves the value as it was.
class QOR_MODULE_API QorUserWorkbenchUtils {
 public:
  // Appends the title of every readable entry to titles; nothing without titles or a repository.
  static void ReadUserWorkbenchTitles(QorListValQorUnicodeString* titles);
  // The modal box "warnExisting": title is already the title of a user workbench.
  static void WarnExistingTitle(const QorUnicodeString& title);
  // The modal warning "warnNoName" of a workbench dialog, a child of owner, whose resources give its texts.
  static void WarnNoName(QorDialog* owner);

  // "AfrCustomizeUserWorkbenches", or null.
  static QorSettingRepository* GetRegistry();
  // The repository QorFrmCfgSettings designates, obtained as "FrameConfig" while it is null; or null.
  static QorSettingRepository* GetFrameConfig();
  // Both repositories exist.
  static bool HasRepositories();

  static bool ReadCount(int& count);
  static bool ReadTitle(int entry, QorUnicodeString& title);
  static bool ReadName(int entry, QorString& name);
  static bool ReadFather(int entry, QorString& father);
};
