#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_set>

#include "QorAfrCustomizationFile.h"
#include "QorAfrCustomizationPorter.h"
#include "QorBaseUnknown.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorLists.h"

// One import of a customisation file: read and checked whole first, then previewed, then applied all or
// nothing. Whatever the apply changed is put back when a step or a save fails.
class QorAfrCustomizationImport {
 public:
  explicit QorAfrCustomizationImport(int mode) : _replace(mode == QorAfrCustomizationPorter::Replace) {}

  // false with problem naming the file (name) and the place of the first problem.
  bool Read(const std::string& text, const QorString& name, QorString& problem);
  QorAfrImportPreview Preview() const;
  // S_OK, or E_FAIL with problem and everything as it was. Refused while the Customize dialog is open,
  // unless that dialog started the import (it first let go of every node the import replaces).
  HRESULT Apply(QorString& problem);
  void AllowOpenCustomizeDialog() { _fromCustomizeDialog = true; }

 private:
  bool _fromCustomizeDialog = false;
  using Attribute = QorAfrCustomizationFile::Attribute;
  using Presentation = QorAfrCustomizationFile::Presentation;
  // What a command's presentation was before the import, to put it back.
  struct HeaderBefore {
    QorCommandHeader* header;
    QorUnicodeString accelerator, title, alias;
    QorString icons[3];
  };

  void PreviewToolbars(QorAfrImportPreview& preview) const;
  void PreviewCommands(QorAfrImportPreview& preview) const;
  void PreviewAccelerators(QorAfrImportPreview& preview) const;
  void PreviewSettings(QorAfrImportPreview& preview) const;
  bool IsCommandKnown(const QorString& id) const;
  // The presentation the command has once the import is done.
  Presentation PresentationAfter(const QorString& id) const;

  HRESULT WriteSettings();
  void WritePresentation(const QorString& id, const Presentation& presentation);
  void WriteToolbars();
  void AppendUserCommands();
  HRESULT SaveAll(QorString& problem);
  void Restore();
  // Keeps the value an attribute has before it is first written.
  void Remember(const QorString& repository, const QorString& key);

  bool _replace;
  QorAfrCustomizationFile _file;
  QorSmartPtr<QorCmdWorkshop> _toolbars;
  QorSmartPtr<QorHeaderAttributes> _records;
  // The ids of the file's user commands and of this frame's, as Read found them.
  std::unordered_set<QorString> _recordIds;

  // Before the apply.
  // The preference tree the frame had: held, not copied, since the import only ever gives the frame a new
  // one.
  QorSmartPtr<QorCmdWorkshop> _preferencesBefore;
  QorHeaderAttributes* _lastRecordBefore = nullptr;
  bool _recordsAppended = false;
  QorListOfQorUnicodeString _forbiddenBefore;
  std::map<std::pair<QorString, QorString>, std::optional<Attribute>> _attributesBefore;
  std::vector<HeaderBefore> _headersBefore;
};
