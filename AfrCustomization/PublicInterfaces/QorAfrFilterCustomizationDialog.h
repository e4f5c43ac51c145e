#pragma once

#include <vector>

#include "QorBaseUnknown.h"
#include "QorDlgWindow.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorSettingRepository.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorAcceleratorFrame;
class QorAfrCustomFiltersDialog;
class QorCommandHeader;
class QorHeaderResources;
class QorTwoListFrame;
struct QorAfrCustomFilter;

// The dialog "Filter Customization" where the user defines one custom selection filter
// (docs/custom-filters.md): its title and accelerator in the command properties panel, and the selection
// type and mode commands it switches on, in order, in a two-list frame. The custom filters dialog makes it
// once, hidden, and shows it to create a filter (mode 0) or to edit the stored filter at an index (mode 1).
// OK checks the input, stores the filter, refreshes the owner's list and gives the filter its command
// header with its accelerator; a refusal shows a box, stores nothing and keeps the input for correction.
class QOR_MODULE_API QorAfrFilterCustomizationDialog : public QorDlgDialog {
  QOR_DECLARE_CLASS
 public:
  // owner may be null (nothing is refreshed); repository is held.
  QorAfrFilterCustomizationDialog(QorAfrCustomFiltersDialog* owner, QorSettingRepository* repository);
  ~QorAfrFilterCustomizationDialog() override;

  // Hides the dialog (and the panel's icon browser, when one is open); answers 0.
  int Cancel(QorCommand* fromClient, QorNotification* notification) override;
  // "QorAfrFilterCustomizationDialog" at level 0, then the files of a QorDlgDialog.
  QorString GetResourceFilename(int level) const override;

  // Titles the dialog, collects the offered commands and makes the two-list frame and the panel. Once.
  void Build();
  // 0: the next OK creates a filter; 1: it replaces the stored filter at index (0-based).
  void SetMode(int mode, int index);
  int GetMode() const { return _mode; }
  int GetIndex() const { return _index; }
  // Shows a stored filter: its title, accelerator and commands (an identifier no longer offered shows as
  // "HeaderIDNotFound!").
  void LoadFilter(QorUnicodeString title, QorUnicodeString accelerator, QorUnicodeString icon);
  // Empties the title, the accelerator and the chosen commands.
  void Reset();
  // The owner goes first: nothing is refreshed from then on.
  void ForgetOwner() { _owner = nullptr; }

  void OKCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void CancelCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  static constexpr QorDlgStyle Style = 0x2000201;

 private:
  void CollectOfferedCommands();
  void Offer(const QorCommandHeader* header);
  QorAcceleratorFrame* GetAcceleratorFrame() const;
  // The accelerator to store: what the user typed, once the editor took it. False, with a box that names
  // what holds the typed text, when the editor went back to an earlier text or has not taken the text yet.
  bool TakeAccelerator(QorUnicodeString& accelerator);
  void WarnAcceleratorNotTaken(const QorUnicodeString& typed);
  // The first stored filter other than the edited one that clashes with the title, accelerator or icon:
  // its box is shown and the answer is false.
  bool CheckUnique(const std::vector<QorAfrCustomFilter>& filters, const QorUnicodeString& title,
                   const QorUnicodeString& accelerator, const QorUnicodeString& icon, int edited);
  QorListValQorUnicodeString ChosenIdentifiers() const;
  // Writes the filter's commands and the list of filters; false, with nothing changed, when refused.
  bool Write(const std::vector<QorAfrCustomFilter>& filters, const QorUnicodeString& title,
             const QorListValQorUnicodeString& ids);
  void ShowError(const QorUnicodeString& title, const QorUnicodeString& text);
  // The position of the edited filter in filters: by the title loaded, else by the index; -1 when gone.
  int EditedFilter(const std::vector<QorAfrCustomFilter>& filters) const;

  QorTwoListFrame* _twoList = nullptr;
  QorHeaderResources* _panel = nullptr;
  QorSmartPtr<QorSettingRepository> _repository;
  QorAfrCustomFiltersDialog* _owner = nullptr;
  int _mode = 0;
  int _index = 0;
  QorListValQorUnicodeString _ids;
  QorListValQorUnicodeString _titles;
  QorListValQorUnicodeString _icons;
  // The title of the filter loaded for editing; empty in creation mode.
  QorUnicodeString _editedTitle;
};
