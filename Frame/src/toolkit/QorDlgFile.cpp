/*
 * Implements the file dialogs: a window with OK and Cancel that stores a directory, a file name,
 * filters and the chosen paths. AcceptsFileName tests a name against the wildcard patterns of the
 * filters; each pattern list is split at semicolons and its patterns are compared one by one. The
 * setters store names and paths without running that test.
 */
#include "QorDlgFile.h"

#include "QorDiagnostics.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorDlgFile.cpp"

QOR_IMPLEMENT_CLASS(QorDlgFile, QorDlgWindow, "QorFrame")
QOR_IMPLEMENT_CLASS(QorDlgStdFile, QorDlgFile, "QorFrame")

namespace {

char32_t Lower(char32_t c) {
  // Only ASCII letters are folded; other letters, such as accented ones, must match exactly.
  return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

// '*' any run of characters, '?' one character; letters match in either case.
bool Matches(std::u32string_view pattern, std::u32string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern.front() == U'*') {
    // Tries each length for the run, from nothing to the whole rest: "*.c" on "a.c" fails with
    // skip 0 and matches with skip 1.
    for (std::size_t skip = 0; skip <= name.size(); ++skip)
      if (Matches(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (pattern.front() != U'?' && Lower(pattern.front()) != Lower(name.front())) return false;
  return Matches(pattern.substr(1), name.substr(1));
}

bool MatchesAnyOf(const QorString& patterns, const QorUnicodeString& name) {
  // A copy, because the QorUnicodeString is a temporary that is gone after this statement.
  std::u32string all = QorUnicodeString(patterns).chars();
  std::size_t start = 0;
  // "*.a; *.b" has 8 characters: the first pattern ends at 3, the second at 8, and start becomes
  // 9, which ends the loop. An empty list yields one empty pattern, which is skipped, so it
  // matches no name.
  while (start <= all.size()) {
    std::size_t end = all.find(U';', start);
    if (end == std::u32string::npos) end = all.size();
    QorUnicodeString pattern(all.substr(start, end - start));
    pattern.StripBlanks();
    if (!pattern.IsEmpty() && Matches(pattern.chars(), name.chars())) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

QorDlgFile::QorDlgFile(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgWindow(parent, name, style, ButtonBit(QorDlgOKButton) | ButtonBit(QorDlgCancelButton)) {}

void QorDlgFile::SetDirectory(const QorUnicodeString& directory) {
  _directory = directory;
  Changed(QorDlgChange::Other);
}

void QorDlgFile::SetFileName(const QorUnicodeString& name) {
  _fileName = name;
  Changed(QorDlgChange::Text);
}

void QorDlgFile::SetFilterStrings(const QorUnicodeString* labels, const QorString* patterns, int count) {
  // Checked before the old filters are cleared, so a refused call keeps them.
  if (QOR_CHECK_FAILED(count >= 0 && (count == 0 || (labels && patterns)))) return;
  _filters.clear();
  for (int i = 0; i < count; ++i) _filters.push_back({labels[i], patterns[i]});
  Changed(QorDlgChange::Other);
}

QorUnicodeString QorDlgFile::GetFilterLabel(int index) const {
  return index >= 0 && index < GetFilterCount() ? _filters[static_cast<std::size_t>(index)].label
                                                : QorUnicodeString();
}

QorString QorDlgFile::GetFilterPattern(int index) const {
  return index >= 0 && index < GetFilterCount() ? _filters[static_cast<std::size_t>(index)].pattern
                                                : QorString();
}

bool QorDlgFile::AcceptsFileName(const QorUnicodeString& fileName) const {
  // Without filters any name passes; otherwise a match in one filter is enough.
  if (_filters.empty()) return true;
  for (const Filter& filter : _filters)
    if (MatchesAnyOf(filter.pattern, fileName)) return true;
  return false;
}

int QorDlgFile::GetSelection(QorUnicodeString* paths, int count) const {
  if (!paths || count <= 0) return 0;
  // Copies no more than the caller's array holds; the return value tells how many entries were
  // filled.
  int copied = std::min(count, GetSelectionCount());
  for (int i = 0; i < copied; ++i) paths[i] = _selection[static_cast<std::size_t>(i)];
  return copied;
}

QorUnicodeString QorDlgFile::GetSelection() const {
  return _selection.empty() ? QorUnicodeString() : _selection.front();
}

void QorDlgFile::SetSelection(const std::vector<QorUnicodeString>& paths) {
  _selection = paths;
  Changed(QorDlgChange::Selection);
}

QorDlgStdFile::QorDlgStdFile(QorDialog* parent, const QorString& name, QorDlgStyle style)
    : QorDlgFile(parent, name, style) {}
