/*
 * Holds a tree of setting values and, apart from it, a table of the classes whose objects can be
 * kept in settings. A tree node has one kind at a time, and reading it as a kind it cannot answer
 * fails without touching the caller's value. An empty node turns into a list or a map at its first
 * Append or Set. Map members stay sorted by name, which lookup, insertion, removal and comparison
 * all rely on. The class table is filled and emptied by entry objects as they are constructed and
 * destroyed, and is searched by class name.
 */
#include "QorSettingTree.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "QorDiagnostics.h"

namespace {

// One shared constant, so that Item can answer a reference even when there is no such item.
const QorSettingTree& NullTree() {
  static const QorSettingTree null;
  return null;
}

// A template so that constant and changeable member lists share one search. The answer is the
// first member whose name is not below the one sought, hence also the place where a new name
// belongs.
template <typename Members>
auto LowerBound(Members& members, std::string_view name) {
  return std::lower_bound(
      members.begin(), members.end(), name,
      [](const QorSettingTree::Member& m, std::string_view n) { return m.first.view() < n; });
}

}  // namespace

bool QorSettingTree::Get(long long& value) const {
  if (_kind != Int) return false;
  value = _int;
  return true;
}

bool QorSettingTree::Get(int& value) const {
  // A value outside int is refused rather than cut: 3000000000 answers false where int has 32
  // bits, and the long long overload still reads it.
  if (_kind != Int || _int < INT_MIN || _int > INT_MAX) return false;
  value = static_cast<int>(_int);
  return true;
}

// Integers are accepted too, but beyond 2^53 a double cannot hold each of them exactly.
bool QorSettingTree::Get(double& value) const {
  if (_kind == Int)
    value = static_cast<double>(_int);
  else if (_kind == Real)
    value = _real;
  else
    return false;
  return true;
}

bool QorSettingTree::Get(QorString& value) const {
  if (_kind != String) return false;
  value = _text;
  return true;
}

int QorSettingTree::Size() const {
  if (_kind == List) return static_cast<int>(_items.size());
  if (_kind == Map) return static_cast<int>(_members.size());
  return 0;
}

// Positions count from 1: position 1 is _items[0], while 0 and Size() + 1 both give the null tree.
const QorSettingTree& QorSettingTree::Item(int position) const {
  if (_kind != List || position < 1 || position > Size()) return NullTree();
  return _items[static_cast<std::size_t>(position - 1)];
}

QorSettingTree& QorSettingTree::Append(QorSettingTree value) {
  if (_kind == Null) _kind = List;
  if (_kind != List) {
    QorSysCheckFailure("ExpressionCheck: QorSettingTree::Append on a tree that is not a list", __FILE__,
                       __LINE__);
    *this = MakeList();
  }
  return _items.emplace_back(std::move(value));
}

const QorSettingTree* QorSettingTree::Find(std::string_view name) const {
  if (_kind != Map) return nullptr;
  auto found = LowerBound(_members, name);
  // The search may stop at a neighbour: looking for "b" among "a" and "c" lands on "c", so the
  // name is compared again.
  return found != _members.end() && found->first.view() == name ? &found->second : nullptr;
}

QorSettingTree& QorSettingTree::Set(const QorString& name, QorSettingTree value) {
  if (_kind == Null) _kind = Map;
  if (_kind != Map) {
    QorSysCheckFailure("ExpressionCheck: QorSettingTree::Set on a tree that is not a map", __FILE__,
                       __LINE__);
    *this = MakeMap();
  }
  auto found = LowerBound(_members, name.view());
  if (found != _members.end() && found->first == name) {
    found->second = std::move(value);
    return found->second;
  }
  // Inserting exactly at the found place keeps the members sorted without another sort.
  return _members.emplace(found, name, std::move(value))->second;
}

bool QorSettingTree::Remove(std::string_view name) {
  if (_kind != Map) return false;
  auto found = LowerBound(_members, name);
  if (found == _members.end() || found->first.view() != name) return false;
  _members.erase(found);
  return true;
}

QorSettingTree QorSettingTree::Take(std::string_view name) {
  if (_kind != Map) return QorSettingTree();
  auto found = LowerBound(_members, name);
  if (found == _members.end() || found->first.view() != name) return QorSettingTree();
  // Moved out before the erase, which destroys the member.
  QorSettingTree member = std::move(found->second);
  _members.erase(found);
  return member;
}

// A plain value counts 0, an empty list or map 1, and a map holding a list 2.
int QorSettingTree::Depth() const {
  int deepest = 0;
  for (const QorSettingTree& item : _items) deepest = std::max(deepest, item.Depth());
  for (const Member& member : _members) deepest = std::max(deepest, member.second.Depth());
  return _kind == List || _kind == Map ? deepest + 1 : 0;
}

bool operator==(const QorSettingTree& a, const QorSettingTree& b) {
  if (a._kind != b._kind) return false;
  switch (a._kind) {
    case QorSettingTree::Null:
      return true;
    case QorSettingTree::Int:
      return a._int == b._int;
    case QorSettingTree::Real:
      // NaN differs from itself in C++; without the second test a tree holding one would never
      // equal its own copy.
      return a._real == b._real || (std::isnan(a._real) && std::isnan(b._real));
    case QorSettingTree::String:
      return a._text == b._text;
    case QorSettingTree::List:
      return a._items == b._items;
    case QorSettingTree::Map:
      // Both sides are sorted by name, so the order in which members were set makes no difference.
      return a._members == b._members;
  }
  return false;
}

// ----- Classes that settings can keep -----

namespace {

struct ObjectClass {
  QorSettingObjectWriter writer;
  QorSettingObjectReader reader;
  QorSettingObjectEncoder encoder;
};

// Made at first use, so that entries constructed as statics in other source files can register in
// whatever order they are initialized.
std::unordered_map<std::string, ObjectClass>& ObjectClasses() {
  static std::unordered_map<std::string, ObjectClass> classes;
  return classes;
}

}  // namespace

QorSettingObjectEntry::QorSettingObjectEntry(const char* className, QorSettingObjectWriter writer,
                                             QorSettingObjectReader reader, QorSettingObjectEncoder encoder)
    : _className(className),
      _reader(reader),
      _registered(Register(_className, writer, reader, encoder) == S_OK) {}

// An entry whose registration was refused removes nothing, which leaves the class to the entry
// that registered it first.
QorSettingObjectEntry::~QorSettingObjectEntry() {
  if (_registered) Unregister(_className, _reader);
}

HRESULT QorSettingObjectEntry::Register(const QorString& className, QorSettingObjectWriter writer,
                                        QorSettingObjectReader reader, QorSettingObjectEncoder encoder) {
  // The encoder may be null; only the name, the writer and the reader are required.
  if (QOR_CHECK_FAILED(!className.IsEmpty() && writer && reader)) return E_INVALIDARG;
  if (!ObjectClasses().emplace(className.str(), ObjectClass{writer, reader, encoder}).second) {
    QorSysCheckFailure(("ExpressionCheck: settings class registered twice: " + className).c_str(), __FILE__,
                       __LINE__);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT QorSettingObjectEntry::Unregister(const QorString& className, QorSettingObjectReader reader) {
  auto found = ObjectClasses().find(className.str());
  // The reader must match too, so a caller cannot remove a class registered with another reader.
  if (found == ObjectClasses().end() || found->second.reader != reader) return S_FALSE;
  ObjectClasses().erase(found);
  return S_OK;
}

QorSettingObjectReader QorSettingObjectEntry::FindReader(const QorString& className) {
  auto found = ObjectClasses().find(className.str());
  return found == ObjectClasses().end() ? nullptr : found->second.reader;
}

// Walks from the object's own class towards its bases, and the nearest registered class wins.
// className receives that class, which may be a base of the object's, and is left alone when null
// is answered.
QorSettingObjectWriter QorSettingObjectEntry::FindWriter(const QorBaseUnknown* object, QorString& className) {
  if (!object) return nullptr;
  for (const QorMetaObject* meta = object->GetMetaObject(); meta; meta = meta->GetBase()) {
    auto found = ObjectClasses().find(meta->GetName());
    if (found == ObjectClasses().end()) continue;
    className = meta->GetName();
    return found->second.writer;
  }
  return nullptr;
}

QorSettingObjectEncoder QorSettingObjectEntry::FindEncoder(const QorString& className) {
  auto found = ObjectClasses().find(className.str());
  return found == ObjectClasses().end() ? nullptr : found->second.encoder;
}
