/*
 * Turns JSON text into a QorSettingTree and a tree back into indented JSON text. Parse checks the
 * size, then lets nlohmann's event parser call TreeBuilder, whose methods place each value as it
 * arrives; a method that returns false ends the parse and leaves its reason in Problem. Encode
 * goes the other way, through a json value that JsonOf builds recursively. Parse changes the
 * caller's tree only on success, and Encode answers nothing when the tree cannot be written.
 */
#include "QorJsonTree.h"

#include <climits>
#include <exception>
#include <nlohmann/json.hpp>
#include <vector>

#include "QorSettingFile.h"

namespace {

using json = nlohmann::json;

// Builds the tree as the parser reads it, refusing at once what the tree cannot hold or a text from outside
// must not do: nesting past the limit (walking it would exhaust the stack) and a repeated name (the parser
// would silently keep the last one).
class TreeBuilder {
 public:
  TreeBuilder(QorSettingTree& root, int maxNesting) : _root(root), _maxNesting(maxNesting) {}
  const std::string& Problem() const { return _problem; }

  bool null() { return Put(QorSettingTree()); }
  bool boolean(bool) { return Fail("true and false are not values of this file"); }
  bool number_integer(json::number_integer_t value) {
    return Put(QorSettingTree(static_cast<long long>(value)));
  }
  bool number_unsigned(json::number_unsigned_t value) {
    // The tree holds signed numbers: 9223372036854775807 passes, and one more is refused rather
    // than wrapped to a negative.
    if (value > static_cast<json::number_unsigned_t>(LLONG_MAX)) return Fail("a number is too large");
    return Put(QorSettingTree(static_cast<long long>(value)));
  }
  bool number_float(json::number_float_t value, const json::string_t&) { return Put(QorSettingTree(value)); }
  bool string(json::string_t& value) { return Put(QorSettingTree(QorString(value))); }
  bool binary(json::binary_t&) { return Fail("binary data"); }
  bool start_object(std::size_t) { return Open(QorSettingTree::MakeMap()); }
  bool start_array(std::size_t) { return Open(QorSettingTree::MakeList()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(json::string_t& name) {
    // Caught before the second value is read: in {"a":1,"a":2} the first a is already in the open
    // map.
    if (_open.back()->Find(name)) return Fail("the name \"" + name + "\" appears twice in one object");
    _key = QorString(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the library's tag.
    std::string what = error.what();
    std::size_t tagEnd = what.find("] ");
    return Fail(tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
  }

 private:
  bool Fail(std::string problem) {
    if (_problem.empty()) _problem = std::move(problem);
    return false;
  }
  // Stores the value as the root, at the end of the innermost list, or under _key in the innermost
  // map, and answers where it now lives so that Open can push it. A nested object may overwrite
  // _key, since its own container was placed under the old one first.
  QorSettingTree* Place(QorSettingTree value) {
    if (_open.empty()) {
      _root = std::move(value);
      return &_root;
    }
    QorSettingTree& container = *_open.back();
    if (container.GetKind() == QorSettingTree::List) return &container.Append(std::move(value));
    return &container.Set(_key, std::move(value));
  }
  bool Put(QorSettingTree value) {
    Place(std::move(value));
    return true;
  }
  bool Open(QorSettingTree container) {
    // Counts open containers, not values: with a limit of 2, [[1]] passes and [[[1]]] fails at the
    // third bracket.
    if (_open.size() >= static_cast<std::size_t>(_maxNesting))
      return Fail("values nested deeper than " + std::to_string(_maxNesting) + " levels");
    _open.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  QorSettingTree& _root;
  int _maxNesting;
  // Pointers into the tree stay valid: a container only grows while it is the innermost one open.
  std::vector<QorSettingTree*> _open;
  QorString _key;
  std::string _problem;
};

json JsonOf(const QorSettingTree& tree) {
  switch (tree.GetKind()) {
    case QorSettingTree::Null:
      return nullptr;
    case QorSettingTree::Int: {
      long long value = 0;
      tree.Get(value);
      return value;
    }
    case QorSettingTree::Real: {
      double value = 0;
      tree.Get(value);
      return value;
    }
    case QorSettingTree::String: {
      QorString text;
      tree.Get(text);
      return text.str();
    }
    case QorSettingTree::List: {
      json list = json::array();
      for (const QorSettingTree& item : tree.Items()) list.push_back(JsonOf(item));
      return list;
    }
    case QorSettingTree::Map: {
      json map = json::object();
      // A json object keeps its names sorted, so the text lists members by name, whatever their
      // order in the tree.
      for (const auto& [name, member] : tree.Members()) map[name.str()] = JsonOf(member);
      return map;
    }
  }
  return nullptr;
}

}  // namespace

bool QorJsonTree::Parse(std::string_view text, QorSettingTree& tree, QorString& problem, std::size_t maxSize,
                        int maxNesting) {
  if (text.empty()) {
    problem = "the file is empty";
    return false;
  }
  if (text.size() > maxSize) {
    problem = "the file is larger than " + QorString::FromInt(static_cast<long long>(maxSize)) + " bytes";
    return false;
  }
  try {
    // Built apart so that a text failing halfway leaves the caller's tree as it was.
    QorSettingTree read;
    TreeBuilder builder(read, maxNesting);
    if (!json::sax_parse(text.begin(), text.end(), &builder)) {
      // The reason may quote a name from the file, hence the pass through QorPrintableText.
      problem = QorPrintableText(builder.Problem());
      return false;
    }
    tree = std::move(read);
    return true;
  } catch (const std::exception& error) {
    problem = QorPrintableText(std::string("it cannot be read: ") + error.what());
  }
  return false;
}

std::optional<std::string> QorJsonTree::Encode(const QorSettingTree& tree) {
  if (!QorSettingTreeProblem(tree).IsEmpty()) return std::nullopt;
  try {
    // dump throws on a string that is not valid UTF-8, which becomes an empty answer here.
    return JsonOf(tree).dump(2) + "\n";
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
