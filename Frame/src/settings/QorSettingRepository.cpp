#include "QorSettingRepository.h"

#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepositoryState.h"
#include "QorSettingStore.h"
#include "QorSystem.h"

QOR_IMPLEMENT_CLASS(QorSettingRepository, QorBaseUnknown, "QorFrame")

namespace {

std::map<QorString, QorSmartPtr<QorSettingRepository>>& Cache() {
  static std::map<QorString, QorSmartPtr<QorSettingRepository>> cache;
  return cache;
}

QorString Quote(const QorString& text) {
  return "\"" + QorPrintableText(text.view()) + "\"";
}

QorSettingContentCheck& ContentCheck() {
  static QorSettingContentCheck check = nullptr;
  return check;
}

QorSettingMerge& Merge() {
  static QorSettingMerge merge = nullptr;
  return merge;
}

std::optional<QorSettingValues> ValueOf(const std::map<QorString, QorSettingValues>& values,
                                        const QorString& key) {
  auto found = values.find(key);
  return found == values.end() ? std::nullopt : std::optional<QorSettingValues>(found->second);
}

// The values of key, or null; a saved customisation is a large tree, compared in place rather than copied.
const QorSettingValues* Find(const std::map<QorString, QorSettingValues>& values, const QorString& key) {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

bool SameValues(const QorSettingValues* a, const QorSettingValues* b) {
  return a && b ? *a == *b : a == b;
}

// The value key takes in the file: this process's change, merged into what another process saved of the
// key since this one read it (onDisk null: the file could not be read, there is nothing to merge).
std::optional<QorSettingValues> Reconcile(const QorSettingRepositoryState& s, const QorString& key,
                                          const std::map<QorString, QorSettingValues>* onDisk,
                                          const std::optional<QorSettingValues>& change) {
  if (!Merge() || !onDisk) return change;
  if (SameValues(Find(*onDisk, key), Find(s.base, key))) return change;
  return Merge()(s.name, key, ValueOf(s.base, key), ValueOf(*onDisk, key), change);
}

// Reads and checks one file of the repository name; false with problem when it is missing (problem empty)
// or cannot be used. The administrator's files (name empty) are not given to the content check: they are
// never set aside.
bool ReadContents(const QorString& path, std::string& bytes, QorSettingContents& contents, QorString& problem,
                  const QorString& name = QorString()) {
  problem = QorString();
  switch (QorReadSettingFile(path, bytes, problem)) {
    case QorSettingRead::Missing:
      return false;
    case QorSettingRead::Failed:
      return false;
    case QorSettingRead::Read:
      if (!QorParseSettingsText(bytes, contents, problem)) return false;
      if (!name.IsEmpty()) problem = QorCheckSettingContents(name, contents.values);
      return problem.IsEmpty();
  }
  return false;
}

// Sets a file aside and says so; false when it stays in place.
bool SetAside(const QorString& path, const QorString& problem, QorString& report) {
  QorString aside, asideProblem;
  report = "Settings file " + Quote(path) + " cannot be used: " + problem + ".";
  if (QorSetSettingFileAside(path, aside, asideProblem)) {
    report += " It was set aside as " + Quote(aside) + ".";
    return true;
  }
  report += " It could not be set aside (" + asideProblem + ") and stays in place.";
  return false;
}

// Keeps bytes, a file just read or written whole, as the last good copy unless it holds them already.
void KeepBackup(const QorString& backupPath, const std::string& bytes) {
  std::string current;
  QorString problem;
  if (QorReadSettingFile(backupPath, current, problem) == QorSettingRead::Read && current == bytes) return;
  if (!QorReplaceSettingFile(backupPath, bytes, problem))
    QorReportError("The last good copy of the settings could not be kept: " + problem + ".");
}

}  // namespace

void QorSetSettingContentCheck(QorSettingContentCheck check) {
  ContentCheck() = check;
}

void QorSetSettingMerge(QorSettingMerge merge) {
  Merge() = merge;
}

QorString QorCheckSettingContents(const QorString& name,
                                  const std::map<QorString, QorSettingValues>& values) {
  return ContentCheck() ? ContentCheck()(name, values) : QorString();
}

const QorSettingValues* QorSettingRepositoryState::Find(const QorString& key) const {
  auto adminValue = admin.values.find(key);
  const QorSettingValues* fromAdmin = adminValue == admin.values.end() ? nullptr : &adminValue->second;
  if (admin.locked.contains(key)) return fromAdmin;
  auto userValue = values.find(key);
  return userValue == values.end() ? fromAdmin : &userValue->second;
}

QorSettingRepository::QorSettingRepository(const QorString& name, const QorString& directory)
    : _state(std::make_unique<QorSettingRepositoryState>()) {
  _state->name = name;
  _state->directory = directory;
  _state->path = QorMakePath(directory, name + ".json");
  _state->backupPath = _state->path + ".bak";
  _state->lockPath = _state->path + ".lock";
}

QorSettingRepository::~QorSettingRepository() = default;

QorSettingRepository* QorSettingRepository::GetRepository(const QorString& name, int, int, QorBaseUnknown*) {
  if (!IsValidName(name)) {
    QorReportError("The settings repository name " + Quote(name) +
                   " is refused: it cannot name a file of the settings folder.");
    return nullptr;
  }
  auto& cache = Cache();
  if (auto found = cache.find(name); found != cache.end()) return found->second.get();
  auto repository = QorAdopt(new QorSettingRepository(name, QorFrameEnvironment::GetSettingsDirectory()));
  repository->LoadUserValues();
  repository->_state->base = repository->_state->values;
  repository->LoadAdministratorValues();
  return cache.emplace(name, repository).first->second.get();
}

// The limit leaves room in a file name for the suffixes of the repository's other files
// (".json.bak.corrupt-...").
bool QorSettingRepository::IsValidName(const QorString& name) {
  return QorIsSafeFileName(name) && name.GetLengthInByte() <= MaxNameLength;
}

void QorSettingRepository::ResetAll() {
  Cache().clear();
}

const QorString& QorSettingRepository::GetName() const {
  return _state->name;
}
const QorString& QorSettingRepository::GetPath() const {
  return _state->path;
}
bool QorSettingRepository::HasUnsavedChanges() const {
  return !_state->pending.empty() || _state->rewriteNeeded;
}

// Under the repository's lock, so that a save of another process is not half seen and a bad file is set
// aside once.
void QorSettingRepository::LoadUserValues() {
  QorSettingRepositoryState& s = *_state;
  QorString problem;
  if (!QorMakeSettingDirectory(s.directory, problem)) {
    QorReportError(problem + "; the settings of " + Quote(s.name) + " start empty.");
    return;
  }
  QorSettingLock lock(s.lockPath);
  if (!lock.IsHeld())
    QorReportError(lock.Problem() + "; the settings of " + Quote(s.name) + " are read unlocked.");
  QorRemoveStaleTemporaries(s.path);
  QorRemoveStaleTemporaries(s.backupPath);

  std::string bytes;
  QorSettingContents contents;
  if (ReadContents(s.path, bytes, contents, problem, s.name)) {
    s.values = std::move(contents.values);
    KeepBackup(s.backupPath, bytes);
  } else if (!problem.IsEmpty()) {
    RecoverFromBackup(problem);
  }
}

void QorSettingRepository::RecoverFromBackup(const QorString& problem) {
  QorSettingRepositoryState& s = *_state;
  QorString report;
  bool setAside = SetAside(s.path, problem, report);
  std::string bytes;
  QorSettingContents contents;
  QorString backupProblem;
  if (ReadContents(s.backupPath, bytes, contents, backupProblem, s.name)) {
    s.values = std::move(contents.values);
    QorReportError(report + " The settings start from the last good copy " + Quote(s.backupPath) + ".");
    // The file is written back at once, so that the next start does not begin empty; never over a bad file.
    QorString restoreProblem;
    s.rewriteNeeded = !setAside || !QorReplaceSettingFile(s.path, bytes, restoreProblem);
    return;
  }
  QorReportError(report + " The settings start empty.");
  if (backupProblem.IsEmpty()) return;
  QorString backupReport;
  SetAside(s.backupPath, backupProblem, backupReport);
  QorReportError(backupReport);
}

// The administrator's folder is read-only for the frame: a bad file there is reported and ignored.
void QorSettingRepository::LoadAdministratorValues() {
  QorString adminDirectory = QorFrameEnvironment::GetAdminDirectory();
  if (adminDirectory.IsEmpty()) return;
  QorString path = QorMakePath(adminDirectory, _state->name + ".json");
  std::string bytes;
  QorString problem;
  if (ReadContents(path, bytes, _state->admin, problem) || problem.IsEmpty()) return;
  _state->admin = QorSettingContents{};
  QorReportError("Administrator settings file " + Quote(path) + " cannot be used: " + problem +
                 ". It is ignored.");
}

HRESULT QorSettingRepository::SaveRepository() {
  QorSettingRepositoryState& s = *_state;
  if (!HasUnsavedChanges()) return S_OK;
  QorString problem;
  if (!QorMakeSettingDirectory(s.directory, problem)) return SaveFailed(problem);
  QorSettingLock lock(s.lockPath);
  if (!lock.IsHeld()) return SaveFailed(lock.Problem());
  QorRemoveStaleTemporaries(s.path);
  QorRemoveStaleTemporaries(s.backupPath);

  // What other processes saved meanwhile is kept: the file as it is now, with this process's changes only.
  std::string bytes;
  QorSettingContents onDisk;
  bool read = ReadContents(s.path, bytes, onDisk, problem, s.name);
  if (!read && !problem.IsEmpty()) {
    QorString report;
    bool setAside = SetAside(s.path, problem, report);
    QorReportError(report);
    if (!setAside) return SaveFailed("its file cannot be replaced while it stays in place");
  }
  // The process's own view is copied only when there is no file to start from.
  std::map<QorString, QorSettingValues> merged = read ? std::move(onDisk.values) : s.values;
  // Each key comes once: until it is set, merged holds the file's value of it.
  for (const auto& [key, change] : s.pending) {
    std::optional<QorSettingValues> value = Reconcile(s, key, read ? &merged : nullptr, change);
    if (value)
      merged[key] = std::move(*value);
    else
      merged.erase(key);
  }

  QorSettingContents contents{merged, {}};
  std::optional<std::string> encoded = QorEncodeSettings(contents);
  if (!encoded) return SaveFailed("its values cannot be written as JSON");
  if (!QorReplaceSettingFile(s.path, *encoded, problem)) return SaveFailed(problem);
  s.values = std::move(merged);
  for (const auto& [key, change] : s.pending) {
    if (change)
      s.base[key] = *change;
    else
      s.base.erase(key);
  }
  s.pending.clear();
  s.rewriteNeeded = false;
  KeepBackup(s.backupPath, *encoded);
  return S_OK;
}

HRESULT QorSettingRepository::SaveFailed(const QorString& problem) const {
  QorReportError("The settings repository " + Quote(_state->name) + " was not saved: " + problem +
                 ". Its changes are kept until the next save.");
  return E_FAIL;
}

HRESULT QorSettingRepository::CheckFileText(std::string_view text, QorString* problem) {
  QorSettingContents contents;
  QorString found;
  if (QorParseSettingsText(text, contents, found)) return S_OK;
  if (problem) *problem = found;
  return E_FAIL;
}
