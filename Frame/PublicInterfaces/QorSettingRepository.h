#pragma once

#include <memory>
#include <string_view>

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorSettingTree.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

// Answers of the settings repositories besides S_OK, S_FALSE, E_INVALIDARG and E_FAIL.
// The attribute is not there (neither the user's nor the administrator's).
inline constexpr HRESULT QOR_E_SETTING_MISSING = static_cast<HRESULT>(0x80040301u);
// The attribute holds values of another type.
inline constexpr HRESULT QOR_E_SETTING_TYPE = static_cast<HRESULT>(0x80040302u);
// The attribute holds fewer values than the read asked for.
inline constexpr HRESULT QOR_E_SETTING_COUNT = static_cast<HRESULT>(0x80040303u);
// The administrator locked the attribute: writing or deleting it is refused.
inline constexpr HRESULT QOR_E_SETTING_LOCKED = static_cast<HRESULT>(0x80040304u);
// No class of the frame can write that object, or none can rebuild the class recorded for it.
inline constexpr HRESULT QOR_E_SETTING_NO_CLASS = static_cast<HRESULT>(0x80040305u);

struct QorSettingRepositoryState;
struct QorSettingValues;

// A named store of settings: attributes (keys) holding integers, 8-bit strings, Unicode strings, arrays of
// them, or frame objects, kept in one file of the user's settings folder, with the defaults and locks an
// administrator gives in a file of the same name in the administrator folder. See docs/settings.md.
//
// Reads and writes work in memory; SaveRepository makes the changes persistent. Reads answer S_OK, or a
// failure that leaves the caller's value unchanged: QOR_E_SETTING_MISSING, QOR_E_SETTING_TYPE,
// QOR_E_SETTING_COUNT, E_INVALIDARG (a negative count or a null array, reported as a check failure). Writes
// answer S_OK, QOR_E_SETTING_LOCKED (reported) or E_INVALIDARG (reported as a check failure: an empty key,
// a key or text that is not valid UTF-8, a negative count, a null array with a positive count).
//
// A single value is an array of one: a scalar read takes the first value of an array, and an array read of
// count 1 reads a value written alone. An attribute keeps the type it was written with: a read of another
// type (an int read of a QorString, a QorString read of a QorUnicodeString) fails.
//
// Repositories live on the frame's user-interface thread; one process holds one repository per name.
class QOR_FRAME_API QorSettingRepository : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  // The repository of that name, read from its file when it is first asked for and kept for the process:
  // the same object for the same name. The pointer is the cache's: callers do not release it. A name that
  // cannot be a file name of the settings folder ("", "../x", "a/b", ".x") is refused with an error report
  // and answers null. The level, access and controller arguments are accepted as the frame's callers pass
  // them (0, 1, null) and change nothing: every repository can be read and written.
  static QorSettingRepository* GetRepository(const QorString& name, int level = 0, int access = 1,
                                             QorBaseUnknown* controller = nullptr);
  // Drops every cached repository, with its unsaved changes, so that the next GetRepository reads the files
  // again from the settings folder of that moment. For tests, which change folders between cases.
  static void ResetAll();
  // True when GetRepository accepts the name: a safe file name of the settings folder of at most
  // MaxNameLength bytes, which leaves room for the suffixes of the repository's other files.
  static bool IsValidName(const QorString& name);
  static constexpr int MaxNameLength = 200;

  const QorString& GetName() const;
  // The user's file of this repository.
  const QorString& GetPath() const;

  HRESULT ReadSetting(const QorString& key, int& value) const;
  HRESULT ReadSetting(const QorString& key, QorString& value) const;
  HRESULT ReadSetting(const QorString& key, QorUnicodeString& value) const;
  // The first count values of an array; QOR_E_SETTING_COUNT when it holds fewer.
  HRESULT ReadSetting(const QorString& key, int* values, int count) const;
  HRESULT ReadSetting(const QorString& key, QorString* values, int count) const;
  HRESULT ReadSetting(const QorString& key, QorUnicodeString* values, int count) const;
  // All values of an array: the list is replaced on success.
  HRESULT ReadSetting(const QorString& key, QorRawCollint& values) const;
  HRESULT ReadSetting(const QorString& key, QorListValQorString& values) const;
  HRESULT ReadSetting(const QorString& key, QorListValQorUnicodeString& values) const;
  // A new object (one reference, the caller's) rebuilt by the reader of its recorded class; the previous
  // pointer is overwritten, not released. QOR_E_SETTING_NO_CLASS when no reader is registered for the class;
  // a failure of the reader is answered as it stands.
  HRESULT ReadSetting(const QorString& key, QorBaseUnknown*& object) const;
  // All objects of an array, appended to objects as new references; nothing is appended on failure.
  HRESULT ReadSetting(const QorString& key, QorListPtrQorBaseUnknown& objects) const;

  HRESULT WriteSetting(const QorString& key, int value);
  HRESULT WriteSetting(const QorString& key, const QorString& value);
  HRESULT WriteSetting(const QorString& key, const char* value) {
    return WriteSetting(key, QorString(value));
  }
  HRESULT WriteSetting(const QorString& key, const QorUnicodeString& value);
  HRESULT WriteSetting(const QorString& key, const int* values, int count);
  HRESULT WriteSetting(const QorString& key, const QorString* values, int count);
  HRESULT WriteSetting(const QorString& key, const QorUnicodeString* values, int count);
  HRESULT WriteSetting(const QorString& key, const QorRawCollint& values);
  HRESULT WriteSetting(const QorString& key, const QorListValQorString& values);
  HRESULT WriteSetting(const QorString& key, const QorListValQorUnicodeString& values);
  // Stores the object's class and the tree its writer makes (QorSettingObjectEntry); QOR_E_SETTING_NO_CLASS
  // when no class of its line has a writer; the writer's failure, or E_INVALIDARG for a tree deeper than
  // QorSettingTree::MaxDepth or holding a text that is not valid UTF-8, refuses the write.
  HRESULT WriteSetting(const QorString& key, QorBaseUnknown* object);
  HRESULT WriteSetting(const QorString& key, const QorListPtrQorBaseUnknown& objects);

  // True when a read of that type would find the attribute. Types: "int", "QorString", "QorUnicodeString"
  // (single values and arrays alike), "QorBaseUnknown" (any object) or a class name (an object recorded
  // with that class or one derived from it); a null or empty type accepts any attribute.
  bool IsPresent(const QorString& key, const char* type = nullptr) const;
  // True when the administrator locked the attribute: it reads the administrator's value (or nothing) and
  // refuses writes. The toolkit's lock controls ask this.
  bool IsLocked(const QorString& key) const;
  // Removes the user's value: S_OK, S_FALSE when there was none, QOR_E_SETTING_LOCKED (reported). An
  // unlocked administrator's value of the same key then shows again.
  HRESULT DelAttribute(const QorString& key);
  // Writes the changes made since the last save into the file, atomically and under the repository's lock,
  // keeping what other processes saved meanwhile in the keys this one did not change. S_OK, or E_FAIL
  // (reported) with the file as it was and the changes still unsaved in memory.
  HRESULT SaveRepository();
  // True while changes wait for SaveRepository.
  bool HasUnsavedChanges() const;

  // Checks bytes the way the file of a repository is checked when it is read: S_OK for a valid settings
  // file, E_FAIL with the problem (and where it is) in problem otherwise.
  static HRESULT CheckFileText(std::string_view text, QorString* problem = nullptr);

 private:
  QorSettingRepository(const QorString& name, const QorString& directory);
  ~QorSettingRepository() override;

  void LoadUserValues();
  void RecoverFromBackup(const QorString& problem);
  void LoadAdministratorValues();
  HRESULT SaveFailed(const QorString& problem) const;

  friend const QorSettingValues* QorFindSettingValues(const QorSettingRepository& repository,
                                                      const QorString& key);
  std::unique_ptr<QorSettingRepositoryState> _state;
};
