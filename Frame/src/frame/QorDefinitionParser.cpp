#include "QorDefinitionParser.h"

namespace {

using Json = nlohmann::json;
using Events = nlohmann::json_sax<Json>;

// Builds a parsed document from the parser's events, as the library's own parser would: a member given
// twice keeps its last value.
class JsonBuilder final : public Events {
 public:
  explicit JsonBuilder(Json& root) : _root(root) {}

  bool null() override { return Add(nullptr); }
  bool boolean(bool value) override { return Add(value); }
  bool number_integer(number_integer_t value) override { return Add(value); }
  bool number_unsigned(number_unsigned_t value) override { return Add(value); }
  bool number_float(number_float_t value, const string_t&) override { return Add(value); }
  bool string(string_t& value) override { return Add(std::move(value)); }
  bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool key(string_t& value) override {
    _key = value;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  Json& Place(Json value) {
    if (_open.empty()) return _root = std::move(value);
    Json& parent = *_open.back();
    if (parent.is_array()) return parent.emplace_back(std::move(value));
    return parent[_key] = std::move(value);
  }
  bool Add(Json value) {
    Place(std::move(value));
    return true;
  }
  bool Open(Json value) {
    _open.push_back(&Place(std::move(value)));
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  Json& _root;
  std::vector<Json*> _open;  // the objects and arrays open, innermost last
  std::string _key;
};

// Builds a settings tree from the parser's events, as deep as settings can keep it: true and false become 1
// and 0, and values deeper than that are left out and remembered. The member "menuBar" of the objects of a
// list at the top is taken out and kept apart when menuBars is given.
class TreeBuilder final : public Events {
 public:
  TreeBuilder(QorDefinitionTree& tree, std::vector<QorParsedDefinition::MenuBar>* menuBars)
      : _tree(tree), _menuBars(menuBars) {}

  bool null() override { return Add(QorSettingTree()); }
  bool boolean(bool value) override {
    if (TakesMenuBar())
      return TakeMenuBar(value ? QorParsedDefinition::IsMenuBar : QorParsedDefinition::NotMenuBar);
    return Add(QorSettingTree(value ? 1 : 0));
  }
  bool number_integer(number_integer_t value) override {
    return Add(QorSettingTree(static_cast<long long>(value)));
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Add(QorSettingTree(static_cast<long long>(value)));
  }
  bool number_float(number_float_t value, const string_t&) override { return Add(QorSettingTree(value)); }
  bool string(string_t& value) override { return Add(QorSettingTree(QorString(std::move(value)))); }
  bool binary(binary_t&) override { return Add(QorSettingTree()); }
  bool start_object(std::size_t) override { return Open(QorSettingTree::MakeMap()); }
  bool key(string_t& value) override {
    _key = value;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(QorSettingTree::MakeList()); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // Where the next value goes; null when it is left out.
  QorSettingTree* Place(QorSettingTree value) {
    if (_skipped > 0) return nullptr;
    if (TakesMenuBar()) {
      TakeMenuBar(QorParsedDefinition::NotAFlag);
      return nullptr;
    }
    // The member's own value has depth 1, as a list of scalars has.
    if (static_cast<int>(_open.size()) + 1 > QorSettingTree::MaxDepth) {
      _tree.tooDeep = true;
      return nullptr;
    }
    if (_open.empty()) return &(_tree.value = std::move(value));
    QorSettingTree& parent = *_open.back();
    if (parent.GetKind() == QorSettingTree::Map) return &parent.Set(QorString(_key), std::move(value));
    if (_menuBars && _open.size() == 1) _menuBars->push_back(QorParsedDefinition::NotMenuBar);
    return &parent.Append(std::move(value));
  }
  bool TakesMenuBar() const {
    return _menuBars && _skipped == 0 && _open.size() == 2 &&
           _open.front()->GetKind() == QorSettingTree::List &&
           _open.back()->GetKind() == QorSettingTree::Map && _key == "menuBar";
  }
  bool TakeMenuBar(QorParsedDefinition::MenuBar value) {
    _menuBars->back() = value;
    return true;
  }
  bool Add(QorSettingTree value) {
    Place(std::move(value));
    return true;
  }
  bool Open(QorSettingTree value) {
    if (QorSettingTree* placed = Place(std::move(value)))
      _open.push_back(placed);
    else
      ++_skipped;
    return true;
  }
  bool Close() {
    if (_skipped > 0)
      --_skipped;
    else
      _open.pop_back();
    return true;
  }

  QorDefinitionTree& _tree;
  std::vector<QorParsedDefinition::MenuBar>* _menuBars;
  std::vector<QorSettingTree*> _open;  // the maps and lists open, innermost last
  int _skipped = 0;                    // the objects and arrays open inside a value left out
  std::string _key;
};

// "line 3, column 14" of a byte offset in text.
std::string PlaceOf(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Hands the value of each member of the file's object to the reader that keeps it; a file whose value is no
// object goes whole into the parsed document.
class DefinitionEvents final : public Events {
 public:
  DefinitionEvents(const std::string& text, QorHeaderDefinitionReader& headers, QorParsedDefinition& parsed)
      : _text(text), _headers(headers), _parsed(parsed) {}

  bool null() override {
    return Scalar([](Events& to) { return to.null(); });
  }
  bool boolean(bool value) override {
    return Scalar([value](Events& to) { return to.boolean(value); });
  }
  bool number_integer(number_integer_t value) override {
    return Scalar([value](Events& to) { return to.number_integer(value); });
  }
  bool number_unsigned(number_unsigned_t value) override {
    return Scalar([value](Events& to) { return to.number_unsigned(value); });
  }
  bool number_float(number_float_t value, const string_t& text) override {
    return Scalar([value, &text](Events& to) { return to.number_float(value, text); });
  }
  bool string(string_t& value) override {
    return Scalar([&value](Events& to) { return to.string(value); });
  }
  bool binary(binary_t& value) override {
    return Scalar([&value](Events& to) { return to.binary(value); });
  }
  bool start_object(std::size_t elements) override {
    if (!_to && !_inObject && !_rest) {
      _inObject = true;
      _parsed.rest = Json::object();
      return true;
    }
    return Open([elements](Events& to) { return to.start_object(elements); });
  }
  bool key(string_t& value) override {
    if (_to) return _to->key(value);
    _to = MemberReader(value);
    return true;
  }
  bool end_object() override {
    if (!_to) return true;
    return Close([](Events& to) { return to.end_object(); });
  }
  bool start_array(std::size_t elements) override {
    return Open([elements](Events& to) { return to.start_array(elements); });
  }
  bool end_array() override {
    return Close([](Events& to) { return to.end_array(); });
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override {
    if (const auto* syntax = dynamic_cast<const Json::parse_error*>(&failure)) {
      _error = "definition: not JSON at " + PlaceOf(_text, syntax->byte > 0 ? syntax->byte - 1 : 0);
    } else {
      // A number too large for any type, for instance. The library's own tag ("[json.exception...] ") goes.
      std::string what = failure.what();
      std::size_t tag = what.find("] ");
      _error = "definition: " + (tag == std::string::npos ? what : what.substr(tag + 2));
    }
    return false;
  }

  const std::string& Error() const { return _error; }

 private:
  Events* MemberReader(const std::string& name) {
    if (name == "headers") {
      _headers.Restart();
      return &_headers;
    }
    if (name == "sections" || name == "workshops") {
      const bool sections = name == "sections";
      std::optional<QorDefinitionTree>& tree = sections ? _parsed.sections : _parsed.workshops;
      tree.emplace();
      if (sections) _parsed.menuBars.clear();
      return &_tree.emplace(*tree, sections ? &_parsed.menuBars : nullptr);
    }
    return &_member.emplace(_parsed.rest[name]);
  }
  // A value outside the file's object: the file is no object, and its value is the parsed document.
  Events* Rest() {
    if (!_rest) _rest.emplace(_parsed.rest);
    return &*_rest;
  }

  template <typename Event>
  bool Scalar(Event event) {
    Events* to = _to ? _to : Rest();
    bool read = event(*to);
    if (_depth == 0) _to = nullptr;
    return read;
  }
  template <typename Event>
  bool Open(Event event) {
    if (!_to) _to = Rest();
    ++_depth;
    return event(*_to);
  }
  template <typename Event>
  bool Close(Event event) {
    bool read = event(*_to);
    if (--_depth == 0) _to = nullptr;
    return read;
  }

  const std::string& _text;
  QorHeaderDefinitionReader& _headers;
  QorParsedDefinition& _parsed;
  bool _inObject = false;
  Events* _to = nullptr;  // the reader of the value being read
  int _depth = 0;         // the objects and arrays open in that value
  std::optional<TreeBuilder> _tree;
  std::optional<JsonBuilder> _member, _rest;
  std::string _error;
};

}  // namespace

QorString QorParseDefinition(const std::string& text, QorHeaderDefinitionReader& headers,
                             QorParsedDefinition& parsed) {
  DefinitionEvents events(text, headers, parsed);
  if (Json::sax_parse(text, &events)) return QorString();
  return QorString(events.Error().empty() ? "definition: not JSON" : events.Error());
}
