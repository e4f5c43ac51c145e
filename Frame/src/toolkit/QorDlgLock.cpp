/*
 * Ties the sensitivity of associated dialogs to the lock state of attributes in a setting
 * repository. Refresh works out the state, once from the constructor and then whenever it is
 * called, and tells the dialogs if it changed. Each association is recorded on both sides, in
 * _associated and in the dialog's _locks, and the two must change together.
 */
#include "QorDlgLock.h"

#include <algorithm>

#include "QorDiagnostics.h"
#include "QorSettingRepository.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/toolkit/QorDlgLock.cpp"

QOR_IMPLEMENT_CLASS(QorDlgLock, QorDialog, "QorFrame")

QorDlgLock::QorDlgLock(QorDialog* parent, const QorString& name, QorSettingRepository* repository,
                       const QorListValQorString& attributes, QorDlgStyle style)
    : QorDialog(parent, name, style), _repository(repository), _attributes(attributes) {
  Refresh();
}

QorDlgLock::QorDlgLock(QorDialog* parent, const QorString& name, QorSettingRepository* repository,
                       const QorString& attribute, QorDlgStyle style)
    : QorDlgLock(parent, name, repository, QorListValQorString{attribute}, style) {}

QorDlgLock::~QorDlgLock() {
  // Without this the dialogs would keep pointers to a destroyed lock.
  for (QorDialog* dialog : _associated) std::erase(dialog->_locks, this);
}

void QorDlgLock::AddAssociatedDialog(QorDialog* dialog) {
  if (QOR_CHECK_POINTER_FAILED(dialog)) return;
  if (std::find(_associated.begin(), _associated.end(), dialog) != _associated.end()) return;
  _associated.push_back(dialog);
  dialog->_locks.push_back(this);
  // Joining or leaving an unlocked lock makes no difference to the dialog, so only a locked one
  // announces it.
  if (_locked) dialog->Changed(QorDlgChange::Sensitivity);
}

void QorDlgLock::RemoveAssociatedDialog(QorDialog* dialog) {
  auto found = std::find(_associated.begin(), _associated.end(), dialog);
  if (found == _associated.end()) return;
  _associated.erase(found);
  std::erase(dialog->_locks, this);
  if (_locked) dialog->Changed(QorDlgChange::Sensitivity);
}

void QorDlgLock::Refresh() {
  bool locked = false;
  // One locked attribute is enough; without a repository or attributes the result is unlocked.
  if (_repository)
    for (const QorString& attribute : _attributes) locked = locked || _repository->IsLocked(attribute);
  if (locked == _locked) return;
  // Stored before the announcements, so that whoever reacts to them finds the new state.
  _locked = locked;
  Changed(QorDlgChange::State);
  for (QorDialog* dialog : _associated) dialog->Changed(QorDlgChange::Sensitivity);
}
