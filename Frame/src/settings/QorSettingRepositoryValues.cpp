// The typed reads and writes of settings repositories.

#include <algorithm>
#include <vector>

#include "QorDiagnostics.h"
#include "QorSettingRepository.h"
#include "QorSettingRepositoryState.h"

namespace {

using Type = QorSettingValues::Type;

// A type other than int and QorString falls through to UnicodeString here, so a new T needs its
// own branch before it is used with the templates below.
template <typename T>
constexpr Type kTypeOf = std::is_same_v<T, int>         ? Type::Int
                         : std::is_same_v<T, QorString> ? Type::String
                                                        : Type::UnicodeString;

bool FromTree(const QorSettingTree& tree, int& value) {
  return tree.Get(value);
}
bool FromTree(const QorSettingTree& tree, QorString& value) {
  return tree.Get(value);
}
// Unicode text is kept as UTF-8 and widened here, the reverse of the ToTree overload for it. The
// caller's value is assigned only once the tree has given its text.
bool FromTree(const QorSettingTree& tree, QorUnicodeString& value) {
  QorString utf8;
  if (!tree.Get(utf8)) return false;
  value = QorUnicodeString(utf8);
  return true;
}

// Values that a file cannot hold are refused here, before they could make a save fail.
bool ToTree(int value, QorSettingTree& tree) {
  tree = QorSettingTree(value);
  return true;
}
// A false result becomes E_INVALIDARG in WriteArray before Store is reached, so text that is not
// valid UTF-8 leaves the repository as it was.
bool ToTree(const QorString& value, QorSettingTree& tree) {
  if (QOR_CHECK_FAILED(QorIsValidUTF8(value.view()))) return false;
  tree = QorSettingTree(value);
  return true;
}
// Going through the QorString overload puts the converted text under the same UTF-8 check.
bool ToTree(const QorUnicodeString& value, QorSettingTree& tree) {
  return ToTree(value.ConvertToUTF8(), tree);
}

// A null pointer is accepted only with a count of 0, which is how WriteList and the object list
// write pass an empty list.
bool IsValidArray(const void* values, int count) {
  return !QOR_CHECK_FAILED(count >= 0 && (values || count == 0));
}

// Reads the first count values of key: with five stored and a count of 2, the first two are
// answered and the rest ignored. Fewer stored than count is refused by Lookup, so the loop does
// not run past them.
template <typename T>
HRESULT ReadArray(const QorSettingRepositoryState& state, const QorString& key, T* values, int count) {
  if (!IsValidArray(values, count)) return E_INVALIDARG;
  const QorSettingValues* found = nullptr;
  if (HRESULT result = state.Lookup(key, kTypeOf<T>, count, found); FAILED(result)) return result;
  std::vector<T> read(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < read.size(); ++i)
    if (!FromTree(found->values[i], read[i])) return QOR_E_SETTING_TYPE;
  // The values reach the caller's array only after every one was converted, so a failure midway
  // leaves the array untouched.
  std::copy(read.begin(), read.end(), values);
  return S_OK;
}

// Reads all values of key, however many there are: a count of 0 makes Lookup accept every size, an
// empty list included. The caller's list is replaced as a whole, and only on success.
template <typename T>
HRESULT ReadList(const QorSettingRepositoryState& state, const QorString& key, QorList<T>& values) {
  const QorSettingValues* found = nullptr;
  if (HRESULT result = state.Lookup(key, kTypeOf<T>, 0, found); FAILED(result)) return result;
  QorList<T> read;
  for (const QorSettingTree& tree : found->values) {
    T value{};
    if (!FromTree(tree, value)) return QOR_E_SETTING_TYPE;
    read.Append(value);
  }
  values = std::move(read);
  return S_OK;
}

// Builds the complete value first and hands it to Store in one go, so one bad element refuses the
// whole write. The array flag records whether the caller wrote a list or a single value; Lookup
// does not look at it, so a single value can be read as a list and a list as its first value.
template <typename T>
HRESULT WriteArray(QorSettingRepositoryState& state, const QorString& key, const T* values, int count,
                   bool array) {
  if (!IsValidArray(values, count)) return E_INVALIDARG;
  QorSettingValues written{kTypeOf<T>, array, {}, {}, {}};
  for (int i = 0; i < count; ++i)
    if (!ToTree(values[i], written.values.emplace_back())) return E_INVALIDARG;
  return state.Store(key, std::move(written));
}

// QorList counts from 1, so the address of element 1 serves as the start of a plain array; this
// relies on the elements lying one after another. An empty list has no element 1 to take the
// address of, hence the null.
template <typename T>
HRESULT WriteList(QorSettingRepositoryState& state, const QorString& key, const QorList<T>& values) {
  return WriteArray(state, key, values.IsEmpty() ? nullptr : &values[1], values.Size(), true);
}

// The object of value index rebuilt by its class's reader: a new reference in object.
HRESULT Rebuild(const QorSettingValues& found, std::size_t index, QorBaseUnknown*& object) {
  // The class name kept beside the value picks the reader. The name index runs in step with values
  // or encoded, whichever of the two holds the objects.
  QorSettingObjectReader reader = QorSettingObjectEntry::FindReader(found.classes[index]);
  if (!reader) return QOR_E_SETTING_NO_CLASS;
  QorBaseUnknown* made = nullptr;
  QorSettingTree decoded;
  // The written form is decoded into a local tree for this one read; the stored value stays
  // encoded. Whether encoded is empty decides for all objects of the key, which is why
  // WriteObjects never mixes the two forms.
  if (!found.encoded.empty() && QOR_CHECK_FAILED(QorDecodeSettingValue(found, index, decoded))) return E_FAIL;
  HRESULT result = reader(found.encoded.empty() ? found.values[index] : decoded, made);
  if (FAILED(result)) return result;
  if (QOR_CHECK_POINTER_FAILED(made)) return E_FAIL;
  object = made;
  return S_OK;
}

// Shared by both written forms, so that a tree that cannot be kept gives the same report and the
// same E_INVALIDARG either way.
HRESULT RefuseUnkept(const QorString& className, const QorString& problem) {
  QorSysCheckFailure(
      ("ExpressionCheck: the settings tree of a " + className + " cannot be kept: " + problem).c_str(),
      __FILE__, __LINE__);
  return E_INVALIDARG;
}

// The object's tree built by its class's writer and checked.
HRESULT WriteTree(QorBaseUnknown* object, QorSettingObjectWriter writer, const QorString& className,
                  QorSettingValues& written) {
  QorSettingTree tree;
  if (HRESULT result = writer(object, tree); FAILED(result)) return result;
  // The check runs before the tree joins written, so an unusable one is refused at the write and
  // not at a later save.
  if (QorString problem = QorSettingTreeProblem(tree); !problem.IsEmpty())
    return RefuseUnkept(className, problem);
  written.values.push_back(std::move(tree));
  return S_OK;
}

// The object's tree in its written form, which the encoder checks as it writes it.
HRESULT WriteEncoded(QorBaseUnknown* object, QorSettingObjectEncoder encoder, const QorString& className,
                     std::size_t sizeHint, QorSettingValues& written) {
  std::string json;
  // An eighth is added so that a slightly larger object still fits without growing again: a hint
  // of 8000 reserves 9000 bytes. A hint of 0 reserves nothing.
  json.reserve(sizeHint + sizeHint / 8);
  QorString problem;
  HRESULT result = encoder(object, json, problem);
  // Only E_INVALIDARG together with a problem text means that the tree was refused; other failures
  // of the encoder go back to the caller as they are.
  if (result == E_INVALIDARG && !problem.IsEmpty()) return RefuseUnkept(className, problem);
  if (FAILED(result)) return result;
  written.encoded.push_back(std::move(json));
  return S_OK;
}

// The objects are kept in their written form when every class has an encoder, else all as trees.
HRESULT WriteObjects(QorSettingRepositoryState& state, const QorString& key, QorBaseUnknown* const* objects,
                     int count, bool array) {
  if (!IsValidArray(objects, count)) return E_INVALIDARG;
  QorSettingValues written{Type::Object, array, {}, {}, {}};
  std::vector<QorSettingObjectWriter> writers;
  std::vector<QorSettingObjectEncoder> encoders;
  // Every object's class is resolved before the first one is written out, so a null object or a
  // class without a writer ends the call before any writer or encoder has run.
  for (int i = 0; i < count; ++i) {
    QorBaseUnknown* object = objects[i];
    if (QOR_CHECK_POINTER_FAILED(object)) return E_INVALIDARG;
    QorString className;
    QorSettingObjectWriter writer = QorSettingObjectEntry::FindWriter(object, className);
    if (!writer) {
      QorSysCheckFailure(
          (QorString("ExpressionCheck: no settings writer for the class ") + object->IsA()).c_str(), __FILE__,
          __LINE__);
      return QOR_E_SETTING_NO_CLASS;
    }
    writers.push_back(writer);
    encoders.push_back(QorSettingObjectEntry::FindEncoder(className));
    written.classes.push_back(className);
  }
  // One class without an encoder turns all objects of the key to trees, since Rebuild chooses the
  // form once for the whole value. For an empty list this is true and the key is stored with no
  // objects.
  const bool encode = std::all_of(encoders.begin(), encoders.end(), [](auto encoder) { return encoder; });
  // The written form of the value replaced tells how large the new one is likely to be: the text then grows
  // once.
  auto former = state.values.find(key);
  // Answers 0 when the key is new, had fewer objects, or was kept as trees. It must be used before
  // Store, which moves the former value away.
  auto sizeHint = [&](std::size_t i) -> std::size_t {
    if (former == state.values.end() || i >= former->second.encoded.size()) return 0;
    return former->second.encoded[i].size();
  };
  for (std::size_t i = 0; i < writers.size(); ++i) {
    HRESULT result = encode ? WriteEncoded(objects[i], encoders[i], written.classes[i], sizeHint(i), written)
                            : WriteTree(objects[i], writers[i], written.classes[i], written);
    if (FAILED(result)) return result;
  }
  return state.Store(key, std::move(written));
}

// Before the first change of key since the last save, its values move aside (never copied): a save compares
// them with what the file holds and merges from them.
void KeepReplaced(QorSettingRepositoryState& state, const QorString& key) {
  // Only the first change since a save is recorded. If the saved value is 1 and the key is set to
  // 2 and then 3, replaced still holds 1, which a save needs to see what this process changed.
  if (!state.pending.insert(key).second) return;
  // The entry remains in values with its content moved out, so the caller must overwrite or erase
  // it right away, as Store and Erase do. A key that had no value is recorded as none.
  auto found = state.values.find(key);
  state.replaced.emplace(key, found == state.values.end()
                                  ? std::nullopt
                                  : std::optional<QorSettingValues>(std::move(found->second)));
}

}  // namespace

// The count is a minimum: with three values stored, 2 passes and 4 gives QOR_E_SETTING_COUNT. The
// pointer answered leads into the repository's own maps, so it must not be kept across a change of
// the key.
HRESULT QorSettingRepositoryState::Lookup(const QorString& key, QorSettingValues::Type type, int count,
                                          const QorSettingValues*& found) const {
  const QorSettingValues* seen = Find(key);
  if (!seen) return QOR_E_SETTING_MISSING;
  if (seen->type != type) return QOR_E_SETTING_TYPE;
  if (seen->Count() < static_cast<std::size_t>(count)) return QOR_E_SETTING_COUNT;
  found = seen;
  return S_OK;
}

HRESULT QorSettingRepositoryState::Store(const QorString& key, QorSettingValues written) {
  if (QOR_CHECK_FAILED(!key.IsEmpty() && QorIsValidUTF8(key.view()))) return E_INVALIDARG;
  // The lock is tested before the comparison with the current value, so even writing back the same
  // value is refused for a locked key.
  if (admin.locked.contains(key)) return RefuseLocked(key, "change");
  // Writing the value the key holds already changes nothing: there is nothing to save, and a save does not
  // put it over what another process saved of the key meanwhile.
  auto current = values.find(key);
  // Only the user's values are compared: writing what the administrator's file already gives still
  // creates a user value. A key that is already pending is not skipped, so going from 1 to 2 and
  // back to 1 leaves it pending for the next save.
  if (!pending.contains(key) && current != values.end() && current->second == written) return S_OK;
  KeepReplaced(*this, key);
  values[key] = std::move(written);
  return S_OK;
}

// Deleting a key that has no value changes nothing, as writing the value it holds does not.
bool QorSettingRepositoryState::Erase(const QorString& key) {
  // Looks at the user's values alone, so a key that only the administrator's file holds answers
  // false. After a deletion, such an administrator's value is what a read sees again.
  if (!values.contains(key)) return false;
  KeepReplaced(*this, key);
  return values.erase(key) > 0;
}

HRESULT QorSettingRepositoryState::RefuseLocked(const QorString& key, const char* change) const {
  QorReportError("The attribute \"" + QorPrintableText(key.view()) + "\" of the settings repository \"" +
                 name + "\" is locked by the administrator: the " + change + " is refused.");
  return QOR_E_SETTING_LOCKED;
}

// A single value is read as an array of one, so a key holding several values answers its first.
HRESULT QorSettingRepository::ReadSetting(const QorString& key, int& value) const {
  return ReadArray(*_state, key, &value, 1);
}
HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorString& value) const {
  return ReadArray(*_state, key, &value, 1);
}
HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorUnicodeString& value) const {
  return ReadArray(*_state, key, &value, 1);
}
HRESULT QorSettingRepository::ReadSetting(const QorString& key, int* values, int count) const {
  return ReadArray(*_state, key, values, count);
}
HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorString* values, int count) const {
  return ReadArray(*_state, key, values, count);
}
HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorUnicodeString* values, int count) const {
  return ReadArray(*_state, key, values, count);
}
HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorRawCollint& values) const {
  return ReadList(*_state, key, values);
}
HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorListValQorString& values) const {
  return ReadList(*_state, key, values);
}
HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorListValQorUnicodeString& values) const {
  return ReadList(*_state, key, values);
}

const QorSettingValues* QorFindSettingValues(const QorSettingRepository& repository, const QorString& key) {
  return repository._state->Find(key);
}

// Answers the first object of the key, built anew on each call; the caller owns the reference. The
// object parameter is not set when the read fails.
HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorBaseUnknown*& object) const {
  const QorSettingValues* found = nullptr;
  if (HRESULT result = _state->Lookup(key, Type::Object, 1, found); FAILED(result)) return result;
  return Rebuild(*found, 0, object);
}

HRESULT QorSettingRepository::ReadSetting(const QorString& key, QorListPtrQorBaseUnknown& objects) const {
  const QorSettingValues* found = nullptr;
  if (HRESULT result = _state->Lookup(key, Type::Object, 0, found); FAILED(result)) return result;
  QorListPtrQorBaseUnknown made;
  for (std::size_t i = 0; i < found->Count(); ++i) {
    QorBaseUnknown* object = nullptr;
    if (HRESULT result = Rebuild(*found, i, object); FAILED(result)) {
      // The list holds plain pointers, so the objects already rebuilt are released by hand when a
      // later one fails; the caller's list has not been touched by then.
      for (QorBaseUnknown* done : made) done->Release();
      return result;
    }
    made.Append(object);
  }
  // The objects are added behind what the caller's list already holds, unlike the value lists,
  // which are replaced. Their references pass to the caller.
  objects.Append(made);
  return S_OK;
}

HRESULT QorSettingRepository::WriteSetting(const QorString& key, int value) {
  return WriteArray(*_state, key, &value, 1, false);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const QorString& value) {
  return WriteArray(*_state, key, &value, 1, false);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const QorUnicodeString& value) {
  return WriteArray(*_state, key, &value, 1, false);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const int* values, int count) {
  return WriteArray(*_state, key, values, count, true);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const QorString* values, int count) {
  return WriteArray(*_state, key, values, count, true);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const QorUnicodeString* values, int count) {
  return WriteArray(*_state, key, values, count, true);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const QorRawCollint& values) {
  return WriteList(*_state, key, values);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const QorListValQorString& values) {
  return WriteList(*_state, key, values);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const QorListValQorUnicodeString& values) {
  return WriteList(*_state, key, values);
}
// The address of the parameter serves as an array of one; a null object is refused by
// WriteObjects.
HRESULT QorSettingRepository::WriteSetting(const QorString& key, QorBaseUnknown* object) {
  return WriteObjects(*_state, key, &object, 1, false);
}
HRESULT QorSettingRepository::WriteSetting(const QorString& key, const QorListPtrQorBaseUnknown& objects) {
  return WriteObjects(*_state, key, objects.IsEmpty() ? nullptr : &objects[1], objects.Size(), true);
}

// A null or empty type asks only whether a read would see a value, from the user or the
// administrator. Otherwise the type is the name of a value type or, for objects, of a class.
bool QorSettingRepository::IsPresent(const QorString& key, const char* type) const {
  const QorSettingValues* found = _state->Find(key);
  if (!found) return false;
  if (!type || !*type || std::string_view(type) == QorSettingTypeName(found->type)) return true;
  if (found->type != Type::Object || found->classes.empty()) return false;
  // Every object must be of the class or derive from it; one that does not makes the answer false.
  // A class that QorMetaObject does not know can still match by its exact name. An empty object
  // list matches no class, as tested above.
  return std::all_of(found->classes.begin(), found->classes.end(), [type](const QorString& className) {
    const QorMetaObject* meta = QorMetaObject::Find(className.c_str());
    return className == type || (meta && meta->IsAKindOf(type));
  });
}

bool QorSettingRepository::IsLocked(const QorString& key) const {
  return _state->admin.locked.contains(key);
}

// A key without a user value gives S_FALSE, which still counts as success for FAILED and
// SUCCEEDED; compare with S_OK to learn whether something was removed. A locked key is refused
// even when there is nothing to delete.
HRESULT QorSettingRepository::DelAttribute(const QorString& key) {
  if (IsLocked(key)) return _state->RefuseLocked(key, "deletion");
  return _state->Erase(key) ? S_OK : S_FALSE;
}
