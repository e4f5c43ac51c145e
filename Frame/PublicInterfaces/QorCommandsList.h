#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

#include "QorDlgWindow.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorDlgEditor;
class QorDlgLabel;
class QorDlgSelectorList;

// The frame's command picker "CommandsList" (docs/commands-list.md): the commands the user is offered (the
// visible headers, one per identifier), sorted by title, narrowed by a category and by a text searched in
// titles and identifiers. The user picks commands and confirms; the picker changes nothing itself. OK, and a
// double click on a command, reach the picker's father as the picker's OK notification: the father reads
// ReturnSelectedNames and ends the picker. Cancel and the close box end the picker and are passed on to the
// father, so that it forgets the picker.
class QOR_FRAME_API QorCommandsList : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  // mode 1: several commands may be picked; any other value: one at a time. The commands are those of the
  // frame when the picker opens; the picker shows itself.
  explicit QorCommandsList(int mode);
  ~QorCommandsList() override;

  // The identifiers of the commands picked, in the order of the list (by title), whatever the category and
  // search now shown; owned by the caller.
  std::unique_ptr<QorListValQorString> ReturnSelectedNames() const;

  // "QorCommandsList" at level 0, then the files of the classes it derives from.
  QorString GetResourceFilename(int level) const override;

  // OK (the default button), Cancel, independent, resizable.
  static constexpr QorDlgStyle Style = 0x1001E00;

 private:
  struct Entry {
    QorString id;
    QorUnicodeString title;
    QorUnicodeString category;
    QorUnicodeString help;
    // The title and the identifier in lower case, as the search compares them.
    QorUnicodeString searchedTitle;
    QorUnicodeString searchedId;
  };

  void CollectCommands();
  void BuildWidgets();
  void FillCategories();
  void FillCommands();
  bool IsShown(const Entry& entry, const QorUnicodeString& category, const QorUnicodeString& search) const;
  void UpdateHelpAndOK();

  void CategoryCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void SearchCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void SelectCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void ActivateCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  int _mode;
  QorDlgSelectorList* _categoryList = nullptr;
  QorDlgEditor* _searchEditor = nullptr;
  QorDlgSelectorList* _commandList = nullptr;
  QorDlgLabel* _helpText = nullptr;
  // Every command offered, sorted by title; _shown holds the entries of the list's lines, in order.
  std::vector<Entry> _entries;
  std::vector<std::size_t> _shown;
  // The entries picked, kept while the category or the search hides them.
  std::unordered_set<std::size_t> _picked;
  QorUnicodeString _allCategories;
};
