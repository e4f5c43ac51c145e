#pragma once

#include <vector>

#include "QorDialog.h"
#include "QorFrameExport.h"
#include "QorLists.h"

class QorSettingRepository;

// The lock control of settings: bound to attributes of a settings repository, it shows whether the
// administrator locked one of them and, while one is locked, holds its associated widgets greyed (their
// GetSensitivity answers 16 whatever code sets). Without a repository nothing is locked.
class QOR_FRAME_API QorDlgLock : public QorDialog {
  QOR_DECLARE_CLASS
 public:
  QorDlgLock(QorDialog* parent, const QorString& name, QorSettingRepository* repository,
             const QorListValQorString& attributes, QorDlgStyle style = 0);
  QorDlgLock(QorDialog* parent, const QorString& name, QorSettingRepository* repository,
             const QorString& attribute, QorDlgStyle style = 0);
  ~QorDlgLock() override;

  // A widget the lock governs; adding one twice changes nothing.
  void AddAssociatedDialog(QorDialog* dialog);
  void RemoveAssociatedDialog(QorDialog* dialog);
  const std::vector<QorDialog*>& GetAssociatedDialogs() const { return _associated; }

  QorSettingRepository* GetRepository() const { return _repository; }
  const QorListValQorString& GetAttributes() const { return _attributes; }
  // True while the administrator locks one of the attributes, as last read.
  bool IsLocked() const { return _locked; }
  // Reads the administrator's locks again (they are read when the lock is made).
  void Refresh();

 private:
  friend class QorDialog;
  void WidgetDestroyed(QorDialog* dialog) { std::erase(_associated, dialog); }

  QorSettingRepository* _repository;
  QorListValQorString _attributes;
  std::vector<QorDialog*> _associated;
  bool _locked = false;
};
