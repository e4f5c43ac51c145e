#pragma once

#include "QorAfrOpenPanelDlg.h"
#include "QorFrameExport.h"

// The folder-open panel of the declarative views (docs/model-views.md): the file-open panel's twin for
// folders. Its dialog "QorAfrFolderOpenPanelDlg" chooses folders; its properties are "Directory", "Title"
// and "Visibility"; "HandleEvent" reports "DiaOKNotification" with the chosen folder, or
// "DiaCANCELNotification".
class QOR_MODULE_API QorAfrFolderOpenPanelDlg : public QorAfrOpenPanelDlg {
 public:
  QorAfrFolderOpenPanelDlg();

  // Folders are chosen; OK and Cancel.
  static constexpr QorDlgStyle Style = 0x10000200;
};

// Entered in the class-name dictionary as "QorAfrFolderOpenPanelDlgSYPMetaClassBuilder".
extern "C" QOR_MODULE_API QorBaseUnknown* fctCreateQorAfrFolderOpenPanelDlgSYPMetaClassBuilder(
    void* argument);
