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

// The values of key, or null; a saved customisation is a large tree, compared in place rather than copied.
const QorSettingValues* Find(const std::map<QorString, QorSettingValues>& values, const QorString& key) {
  auto found = values.find(key);
  return found == values.end() ? nullptr : &found->second;
}

bool SameValues(const QorSettingValues* a, const QorSettingValues* b) {
  return a == b || (a && b && *a == *b);
}

std::optional<QorSettingValues> Copy(const QorSettingValues* values) {
  return values ? std::optional<QorSettingValues>(*values) : std::nullopt;
}

// A merge reads trees: a value kept in its written form is read back for it.
std::optional<QorSettingValues> Decoded(const QorSettingValues* values) {
  std::optional<QorSettingValues> copy = Copy(values);
  // One that cannot be read back stays as it is: the merge then keeps this process's value.
  if (copy && !QorDecodeSettingValues(*copy))
    QorSysCheckFailure("ExpressionCheck: a setting kept in its written form cannot be read back", __FILE__,
                       __LINE__);
  return copy;
}

// The keys whose saved value is not this process's change: where another process saved the key since this
// one read it, the change is merged into theirs (theirs(key): the file's values of key now).
template <typename Theirs>
std::map<QorString, std::optional<QorSettingValues>> MergeChanges(const QorSettingRepositoryState& s,
                                                                  Theirs theirs) {
  std::map<QorString, std::optional<QorSettingValues>> merges;
  if (!Merge()) return merges;
  for (const QorString& key : s.pending) {
    const QorSettingValues* onDisk = theirs(key);
    const QorSettingValues* base = s.BaseOf(key);
    if (SameValues(onDisk, base)) continue;
    const QorSettingValues* mine = Find(s.values, key);
    std::optional<QorSettingValues> value =
        Merge()(s.name, key, Decoded(base), Decoded(onDisk), Decoded(mine));
    if (!SameValues(value ? &*value : nullptr, mine)) merges.emplace(key, std::move(value));
  }
  return merges;
}

// After a save: the saved values (merged, or values where they are) become this process's view, and its base
// what it saved of each key. A base that was the value itself takes the value before it goes.
void Settle(QorSettingRepositoryState& s, std::optional<std::map<QorString, QorSettingValues>>& merged,
            const std::map<QorString, std::optional<QorSettingValues>>& merges) {
  for (const QorString& key : s.pending) {
    s.base.erase(key);
    s.baseIsValue.erase(key);
    auto value = s.values.find(key);
    if (value == s.values.end()) continue;
    if (merges.contains(key))
      s.base.emplace(key, std::move(value->second));
    else
      s.baseIsValue.insert(key);
  }
  if (merged) {
    // A key another process saved meanwhile keeps the base this process had of it.
    for (auto key = s.baseIsValue.begin(); key != s.baseIsValue.end();) {
      auto value = s.values.find(*key);
      if (s.pending.contains(*key) || value == s.values.end() ||
          SameValues(Find(*merged, *key), &value->second)) {
        ++key;
        continue;
      }
      s.base.emplace(*key, std::move(value->second));
      key = s.baseIsValue.erase(key);
    }
    s.values = std::move(*merged);
  }
  s.pending.clear();
  s.replaced.clear();
  s.rewriteNeeded = false;
}

// Reads and checks one file of the repository name; false with problem when it is missing (problem empty)
// or cannot be used. The administrator's files (name empty) are not given to the content check: they are
// never set aside.
bool ReadContents(const QorString& path, std::string& bytes, QorSettingContents& contents, QorString& problem,
                  const QorString& name = QorString(), QorSettingFileStamp* stamp = nullptr) {
  problem = QorString();
  switch (QorReadSettingFile(path, bytes, problem, stamp)) {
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

// Keeps the file's bytes (fileBytes, just read or written whole) as the last good copy unless it holds them
// already. The copy this process last wrote or found, untouched since (its stamp), holds what fileBytes held
// then: held, when known. Another copy is read and compared. The copy is not flushed to disk: the file itself
// is, and the copy only serves when the file was damaged later.
void KeepBackup(QorSettingRepositoryState& s, const std::string* held) {
  const std::string& bytes = s.fileBytes;
  QorSettingFileStamp stamp;
  const bool stamped = QorStampSettingFile(s.backupPath, stamp);
  const bool known = stamped && held && s.backupStamp == stamp;
  if (known && *held == bytes) return;
  std::string current;
  QorString problem;
  const bool holdsThem = stamped && !known &&
                         QorReadSettingFile(s.backupPath, current, problem, &stamp) == QorSettingRead::Read &&
                         current == bytes;
  if (!holdsThem) {
    if (!QorOverwriteSettingFile(s.backupPath, bytes, problem)) {
      s.backupStamp.reset();
      QorReportError("The last good copy of the settings could not be kept: " + problem + ".");
      return;
    }
    if (!QorStampSettingFile(s.backupPath, stamp)) {
      s.backupStamp.reset();
      return;
    }
  }
  s.backupStamp = stamp;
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

const QorSettingValues* QorSettingRepositoryState::BaseOf(const QorString& key) const {
  if (!baseIsValue.contains(key)) return ::Find(base, key);
  return pending.contains(key) ? FileValueOf(key) : ::Find(values, key);
}

const QorSettingValues* QorSettingRepositoryState::FileValueOf(const QorString& key) const {
  if (!pending.contains(key)) return ::Find(values, key);
  auto found = replaced.find(key);
  return found == replaced.end() || !found->second ? nullptr : &*found->second;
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
  for (const auto& [key, values] : repository->_state->values) repository->_state->baseIsValue.insert(key);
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
  QorSettingFileStamp stamp;
  if (ReadContents(s.path, bytes, contents, problem, s.name, &stamp)) {
    s.values = std::move(contents.values);
    s.fileStamp = stamp;
    s.fileBytes = std::move(bytes);
    KeepBackup(s, nullptr);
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
  // While the file is the one this process last read or wrote, that is its own view: nothing to read.
  QorSettingFileStamp stamp;
  std::string bytes;
  const bool known = s.fileStamp && QorStampSettingFile(s.path, stamp) && stamp == *s.fileStamp &&
                     QorReadSettingFile(s.path, bytes, problem) == QorSettingRead::Read &&
                     bytes == s.fileBytes;
  problem = QorString();
  QorSettingContents onDisk;
  const bool read = !known && ReadContents(s.path, bytes, onDisk, problem, s.name);
  if (!known && !read && !problem.IsEmpty()) {
    QorString report;
    bool setAside = SetAside(s.path, problem, report);
    QorReportError(report);
    if (!setAside) return SaveFailed("its file cannot be replaced while it stays in place");
  }
  std::map<QorString, std::optional<QorSettingValues>> merges;
  if (known)
    merges = MergeChanges(s, [&s](const QorString& key) { return s.FileValueOf(key); });
  else if (read)
    merges = MergeChanges(s, [&onDisk](const QorString& key) { return Find(onDisk.values, key); });

  // The values are written where they are unless the file was read (it may hold what another process saved)
  // or a merge changed some: then the file's values with the changes applied.
  std::optional<std::map<QorString, QorSettingValues>> merged;
  if (read || !merges.empty()) merged = read ? std::move(onDisk.values) : s.values;
  if (merged)
    for (const QorString& key : s.pending) {
      auto mergedValue = merges.find(key);
      const QorSettingValues* mine = Find(s.values, key);
      std::optional<QorSettingValues> value = mergedValue != merges.end() ? mergedValue->second : Copy(mine);
      if (value)
        (*merged)[key] = std::move(*value);
      else
        merged->erase(key);
    }

  std::optional<std::string> encoded = QorEncodeSettings(merged ? *merged : s.values, {});
  if (!encoded) return SaveFailed("its values cannot be written as JSON");
  if (!QorReplaceSettingFile(s.path, *encoded, problem)) return SaveFailed(problem);
  Settle(s, merged, merges);
  if (QorStampSettingFile(s.path, stamp))
    s.fileStamp = stamp;
  else
    s.fileStamp.reset();
  // What the last good copy holds while it keeps its stamp.
  const std::string held = std::exchange(s.fileBytes, std::move(*encoded));
  KeepBackup(s, s.backupStamp ? &held : nullptr);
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
