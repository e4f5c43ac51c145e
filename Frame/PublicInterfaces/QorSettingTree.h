#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorString.h"
#include "QorTypes.h"

// A value that a frame object writes itself into so that a settings repository can keep it, and from which
// the object is rebuilt: null, an integer, a real, a UTF-8 text, a list of values or a map from UTF-8 names
// to values. Lists keep their order (positions from 1, as the frame's lists); maps keep their members in byte
// order of the names, so that a tree read back from a file equals the tree that was written.
class QOR_FRAME_API QorSettingTree {
 public:
  enum Kind { Null, Int, Real, String, List, Map };
  using Member = std::pair<QorString, QorSettingTree>;

  // A settings file can hold trees nested this deep (a scalar alone has depth 0, a list of scalars depth 1).
  static constexpr int MaxDepth = 100;

  QorSettingTree() = default;
  QorSettingTree(int value) : _kind(Int), _int(value) {}
  QorSettingTree(long long value) : _kind(Int), _int(value) {}
  QorSettingTree(double value) : _kind(Real), _real(value) {}
  QorSettingTree(const QorString& text) : _kind(String), _text(text) {}
  QorSettingTree(const char* text) : _kind(String), _text(text) {}
  static QorSettingTree MakeList() { return QorSettingTree(List); }
  static QorSettingTree MakeMap() { return QorSettingTree(Map); }

  Kind GetKind() const { return _kind; }
  bool IsNull() const { return _kind == Null; }

  // Scalar reads: false, with value unchanged, when the tree is not of that kind (an int read also fails when
  // the integer does not fit). A real read accepts an integer.
  bool Get(long long& value) const;
  bool Get(int& value) const;
  bool Get(double& value) const;
  bool Get(QorString& value) const;
  // The text of a text tree, read in place; empty for the other kinds.
  std::string_view Text() const { return _kind == String ? _text.view() : std::string_view(); }

  // Lists and maps: the number of items or members; 0 for scalars.
  int Size() const;
  // Lists and maps: makes room for count items or members, so that a writer that knows how many it adds
  // grows the tree once; nothing for scalars.
  void Reserve(std::size_t count) {
    if (_kind == List) _items.reserve(count);
    if (_kind == Map) _members.reserve(count);
  }

  // Lists. Item answers a null tree past the end or when this is not a list.
  const QorSettingTree& Item(int position) const;
  // Appends to a list (a null tree becomes an empty list first); answers the item appended.
  QorSettingTree& Append(QorSettingTree value);
  const std::vector<QorSettingTree>& Items() const { return _items; }

  // Maps. Find answers null when the member is missing or this is not a map.
  const QorSettingTree* Find(std::string_view name) const;
  // Sets a member, replacing one of the same name (a null tree becomes an empty map first); answers it.
  QorSettingTree& Set(const QorString& name, QorSettingTree value);
  // Answers true when the member was there.
  bool Remove(std::string_view name);
  // Moves a member out of the map, for a reader that keeps part of a tree it has done with: answers the
  // member (null when missing or this is not a map) and removes it.
  QorSettingTree Take(std::string_view name);
  const std::vector<Member>& Members() const { return _members; }

  // Shorthands for the members of a map: false, with value unchanged, when missing or of another kind.
  template <typename T>
  bool Get(std::string_view name, T& value) const {
    const QorSettingTree* member = Find(name);
    return member && member->Get(value);
  }

  // The deepest nesting of lists and maps (0 for a scalar).
  int Depth() const;

  friend QOR_FRAME_API bool operator==(const QorSettingTree& a, const QorSettingTree& b);

 private:
  explicit QorSettingTree(Kind kind) : _kind(kind) {}

  Kind _kind = Null;
  long long _int = 0;
  double _real = 0;
  QorString _text;
  std::vector<QorSettingTree> _items;
  std::vector<Member> _members;
};

// Writes object's state into tree (a null tree on entry); any failure refuses the write of the setting.
using QorSettingObjectWriter = HRESULT (*)(QorBaseUnknown* object, QorSettingTree& tree);
// Rebuilds an object from what the writer of its class wrote: answers S_OK with a new object (one reference,
// the caller's) in object, or a failure and leaves object as it was.
using QorSettingObjectReader = HRESULT (*)(const QorSettingTree& tree, QorBaseUnknown*& object);

// Optional, for classes whose trees are large: appends to json the text of the tree the class's writer would
// make of object, as a settings file writes it (one line, names sorted, each text and number in its one
// form), so that a repository keeps the text and never builds the tree. Answers S_OK; E_INVALIDARG with the
// reason in problem when the tree could not be kept in a file (a text that is not valid UTF-8, a real that
// is not finite, nesting past MaxDepth); any other failure refuses the write as the writer's would.
using QorSettingObjectEncoder = HRESULT (*)(QorBaseUnknown* object, std::string& json, QorString& problem);

// The classes whose objects settings repositories can keep: a writer and a reader by class name. An object
// is written by the entry of its own class, else by that of its nearest base that has one, and the file
// records the name of the class whose entry wrote it; reading rebuilds it through that class's reader. A
// library keeps one static QorSettingObjectEntry per class: its constructor registers the class, its
// destructor (when the library unloads) takes it out again.
class QOR_FRAME_API QorSettingObjectEntry {
 public:
  QorSettingObjectEntry(const char* className, QorSettingObjectWriter writer, QorSettingObjectReader reader,
                        QorSettingObjectEncoder encoder = nullptr);
  ~QorSettingObjectEntry();
  QorSettingObjectEntry(const QorSettingObjectEntry&) = delete;
  QorSettingObjectEntry& operator=(const QorSettingObjectEntry&) = delete;

  // A class registered already, an empty name or a missing function is refused with a check failure (E_FAIL
  // or E_INVALIDARG); the first registration stays.
  static HRESULT Register(const QorString& className, QorSettingObjectWriter writer,
                          QorSettingObjectReader reader, QorSettingObjectEncoder encoder = nullptr);
  // Takes out the class's entry when it has this reader; answers S_FALSE when there was none.
  static HRESULT Unregister(const QorString& className, QorSettingObjectReader reader);
  // The reader registered for exactly that class, or null.
  static QorSettingObjectReader FindReader(const QorString& className);
  // The writer for object (its class's, else its nearest base's) and the class it belongs to; null when no
  // class of object's line has an entry.
  static QorSettingObjectWriter FindWriter(const QorBaseUnknown* object, QorString& className);
  // The encoder registered for exactly that class, or null.
  static QorSettingObjectEncoder FindEncoder(const QorString& className);

 private:
  QorString _className;
  QorSettingObjectReader _reader;
  bool _registered;
};
