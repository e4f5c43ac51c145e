#pragma once

#include <vector>

#include "QorDlgWindow.h"
#include "QorFrameExport.h"

// Styles of file dialogs.
inline constexpr QorDlgStyle QorDlgFileMultiSelect = 0x40000;  // several files may be chosen
inline constexpr QorDlgStyle QorDlgFileFolder = 0x10000000;    // folders are chosen, not files

// A dialog in which the user chooses files (or folders) in a directory, with filters: a label and a pattern
// each ("Text files", "*.txt"; several patterns separated by ';'). It always has OK and Cancel. The selection
// is what the user chose at OK: full paths.
class QOR_FRAME_API QorDlgFile : public QorDlgWindow {
  QOR_DECLARE_CLASS
 public:
  QorDlgFile(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);

  void SetDirectory(const QorUnicodeString& directory);
  const QorUnicodeString& GetDirectory() const { return _directory; }
  void SetFileName(const QorUnicodeString& name);
  const QorUnicodeString& GetFileName() const { return _fileName; }

  // Replaces the filters; a negative count or null arrays with a count are refused (check failure).
  void SetFilterStrings(const QorUnicodeString* labels, const QorString* patterns, int count);
  int GetFilterCount() const { return static_cast<int>(_filters.size()); }
  QorUnicodeString GetFilterLabel(int index) const;
  QorString GetFilterPattern(int index) const;
  // True when a file name passes the filters (always without filters).
  bool AcceptsFileName(const QorUnicodeString& fileName) const;

  int GetSelectionCount() const { return static_cast<int>(_selection.size()); }
  // Copies up to count selected paths; answers how many were copied.
  int GetSelection(QorUnicodeString* paths, int count) const;
  // The first selected path; empty without selection.
  QorUnicodeString GetSelection() const;
  void SetSelection(const std::vector<QorUnicodeString>& paths);

 private:
  struct Filter {
    QorUnicodeString label;
    QorString pattern;
  };
  QorUnicodeString _directory;
  QorUnicodeString _fileName;
  std::vector<Filter> _filters;
  std::vector<QorUnicodeString> _selection;
};

// The frame's standard file dialog.
class QOR_FRAME_API QorDlgStdFile : public QorDlgFile {
  QOR_DECLARE_CLASS
 public:
  QorDlgStdFile(QorDialog* parent, const QorString& name, QorDlgStyle style = 0);
};
