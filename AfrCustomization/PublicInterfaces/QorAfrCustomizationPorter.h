#pragma once

#include <string>
#include <vector>

#include "QorFrameExport.h"
#include "QorString.h"
#include "QorTypes.h"

// What an import would do: the changes, context by context ("options: IconSize \"small\" (now \"normal\")"),
// and the conflicts that the user must accept before it is applied.
struct QorAfrImportPreview {
  std::vector<QorString> changes;
  std::vector<QorString> conflicts;
};

// Carrying a customisation to another frame: everything the user changed (saved toolbars and sections with
// their ghosts, user commands, the titles, aliases, icons and accelerators given to commands, the start
// menu, user workbenches, custom filters and options) into one versioned JSON file, and back
// (docs/customization-files.md). Nothing the definition gives is written.
//
// An import is applied all or nothing: a file that cannot be read, whose conflicts are not accepted, or
// whose saving fails, leaves the frame and its settings as they were. Static operations on the frame's
// user-interface thread.
class QOR_MODULE_API QorAfrCustomizationPorter {
 public:
  QorAfrCustomizationPorter() = delete;

  enum ImportMode { Merge = 0, Replace = 1 };

  // The text of the file: S_OK, or E_FAIL with the reason in problem.
  static HRESULT ExportText(std::string& text, QorString& problem);
  // Writes the file at path (replacing it at once, never leaving half a file): S_OK or E_FAIL.
  static HRESULT Export(const QorString& path, QorString& problem);

  // What importing text (named name in problems) would do; E_FAIL when it cannot be read, with problem
  // naming the file and the place.
  static HRESULT PreviewText(const std::string& text, const QorString& name, int mode,
                             QorAfrImportPreview& preview, QorString& problem);
  // Applies text: S_OK done; S_FALSE refused because of conflicts not accepted (nothing changed); E_FAIL
  // the text cannot be read or the result could not be saved (nothing changed either).
  static HRESULT ImportText(const std::string& text, const QorString& name, int mode, bool acceptConflicts,
                            QorAfrImportPreview& preview, QorString& problem);
  // The same for the file at path.
  static HRESULT Preview(const QorString& path, int mode, QorAfrImportPreview& preview, QorString& problem);
  static HRESULT Import(const QorString& path, int mode, bool acceptConflicts, QorAfrImportPreview& preview,
                        QorString& problem);
  // Import while the Customize dialog is open, which the others refuse: only for that dialog, which lets go
  // of the nodes the import replaces first and ends its undo history after (QorDnDCustomize).
  static HRESULT ImportFromCustomizeDialog(const QorString& path, int mode, bool acceptConflicts,
                                           QorAfrImportPreview& preview, QorString& problem);

 private:
  static HRESULT ImportText(const std::string& text, const QorString& name, int mode, bool acceptConflicts,
                            bool fromCustomizeDialog, QorAfrImportPreview& preview, QorString& problem);
};
