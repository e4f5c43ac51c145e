/*
 * Turns the bytes of a settings file into attribute values and locks, and back again. Reading has
 * two stages: the JSON parser feeds BoundedBuilder, which limits the shape of the document, and
 * ReadDocument then checks that document member by member while filling a QorSettingContents. A
 * check that fails in either stage ends as an Invalid exception, which QorParseSettingsText turns
 * into a printable report. Writing goes the other way through SettingsWriter, which walks the
 * sorted values and locks side by side. Object values may be held as trees or as already written
 * text, so comparing, decoding and writing them each handle both forms.
 */
#include "QorSettingFile.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include "QorJsonTree.h"
#include "QorSettingJsonWriter.h"

namespace {

using json = nlohmann::json;

const char* const kFormatName = "QorSettings";

// Builds the document of a file as the parser reads it, refusing what a settings file never holds: nesting
// past the limit (a deep file would otherwise exhaust the stack of whoever walks it) and a name repeated in
// one object (the parser would silently keep the last one).
class BoundedBuilder {
 public:
  // root must outlive the builder, which fills it in place. Problem() has a text only after a
  // callback has returned false.
  explicit BoundedBuilder(json& root) : _root(root) {}
  const std::string& Problem() const { return _problem; }

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(json::number_integer_t value) { return Put(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
  bool string(json::string_t& value) { return Put(std::move(value)); }
  // Required by the interface sax_parse calls; JSON text has no binary values, so a settings file
  // does not lead here.
  bool binary(json::binary_t&) { return Fail("binary data"); }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  // The parser reports a name only inside an object, so _open is not empty and its last entry is
  // that object. The name becomes a member only when its value arrives, which is why contains()
  // sees just the earlier ones.
  bool key(json::string_t& name) {
    if (_open.back()->contains(name)) return Fail("the name \"" + name + "\" appears twice in one object");
    _key = std::move(name);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the library's tag.
    std::string what = error.what();
    std::size_t tagEnd = what.find("] ");
    return Fail(tagEnd == std::string::npos ? what : what.substr(tagEnd + 2));
  }

 private:
  // Returns false so that a callback can return it directly: false tells the parser to stop, and
  // the first problem is the one kept.
  bool Fail(std::string problem) {
    _problem = std::move(problem);
    return false;
  }
  // Puts a value where the parser stands: as the root when no container is open, at the end of an
  // open array, or under the pending name of an open object. The pointer returned lets Open
  // descend into the stored container rather than into the argument, which has been moved from.
  json* Place(json value) {
    if (_open.empty()) {
      _root = std::move(value);
      return &_root;
    }
    json& container = *_open.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    json& member = container[_key];
    member = std::move(value);
    return &member;
  }
  bool Put(json value) {
    Place(std::move(value));
    return true;
  }
  // The limit counts the containers already open, so exactly QorSettingsMaxNesting levels are
  // accepted and the next one is refused before it is stored.
  bool Open(json container) {
    if (_open.size() >= static_cast<std::size_t>(QorSettingsMaxNesting))
      return Fail("values nested deeper than " + std::to_string(QorSettingsMaxNesting) + " levels");
    _open.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    _open.pop_back();
    return true;
  }

  json& _root;
  // The path of open containers, outermost first, pointing into _root. The pointers stay valid
  // because only the innermost container receives values: an array cannot reallocate its items
  // while one of them is still open.
  std::vector<json*> _open;
  // One name is enough for all levels: Place uses it as soon as the member's value or container
  // starts, before a nested object can overwrite it.
  std::string _key;
  std::string _problem;
};

// A text from the file, quoted and shortened for a report (Printable makes the whole report safe to show).
std::string Quoted(std::string_view text) {
  // The cut steps back over UTF-8 continuation bytes so that no character is split. With a
  // three-byte character starting at byte 79, byte 80 is a continuation and the cut moves to 79.
  // Half a character would make the report invalid UTF-8, and Printable would then escape every
  // byte past ASCII in it.
  std::size_t cut = std::min<std::size_t>(text.size(), 80);
  while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + std::string(text.substr(0, cut)) + (cut < text.size() ? "...\"" : "\"");
}

// A report that a terminal and a message box show as it is: control characters, and every byte past ASCII
// when the text is not valid UTF-8, become \xNN.
std::string Printable(std::string_view text) {
  // Validity is judged for the whole text: the bytes C3 A9 stay as they are in a valid text, but
  // one stray FF anywhere turns them into \xC3\xA9 as well.
  bool valid = QorIsValidUTF8(text);
  std::string printable;
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && !valid)) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      printable += escaped;
    } else {
      printable += static_cast<char>(c);
    }
  }
  return printable;
}

// Thrown inside this file only, to give up on a document at the first thing wrong with it.
struct Invalid {
  std::string problem;
};

// Being noreturn, it can end a function that must return a value, as in TypeOf and Member.
[[noreturn]] void Refuse(std::string problem) {
  throw Invalid{std::move(problem)};
}

// Declared ahead because ListOf and MapOf call it and it calls them. The recursion is bounded,
// since the document came through BoundedBuilder.
QorSettingTree TreeOf(const json& value, const std::string& where);

QorSettingTree ListOf(const json& value, const std::string& where) {
  QorSettingTree list = QorSettingTree::MakeList();
  for (const json& item : value) list.Append(TreeOf(item, where));
  return list;
}

// Each name comes up once, as BoundedBuilder has refused repeated ones.
QorSettingTree MapOf(const json& value, const std::string& where) {
  QorSettingTree map = QorSettingTree::MakeMap();
  for (const auto& [name, member] : value.items()) map.Set(QorString(name), TreeOf(member, where));
  return map;
}

// where is passed down unchanged, so a report names the attribute and not the place inside its
// tree.
QorSettingTree TreeOf(const json& value, const std::string& where) {
  switch (value.type()) {
    case json::value_t::null:
      return QorSettingTree();
    case json::value_t::number_integer:
      return QorSettingTree(static_cast<long long>(value.get<std::int64_t>()));
    // The parser gives non-negative integers as unsigned, while a tree holds a long long.
    // 9223372036854775807 still fits; one more is refused here instead of wrapping to a negative
    // number.
    case json::value_t::number_unsigned:
      if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(LLONG_MAX))
        Refuse(where + ": the number " + value.dump() + " is too large");
      return QorSettingTree(static_cast<long long>(value.get<std::uint64_t>()));
    case json::value_t::number_float:
      return QorSettingTree(value.get<double>());
    case json::value_t::string:
      return QorSettingTree(QorString(value.get_ref<const std::string&>()));
    case json::value_t::array:
      return ListOf(value, where);
    case json::value_t::object:
      return MapOf(value, where);
    default:
      Refuse(where + ": " + value.dump() + " is not a settings value");
  }
}

// The reference points into object and is valid only as long as the document is.
const json& Member(const json& object, const char* name, const std::string& where) {
  auto found = object.find(name);
  if (found == object.end()) Refuse(where + ": \"" + name + "\" is missing");
  return *found;
}

// An extra member is an error rather than ignored, so a misspelt "lokced" is reported instead of
// silently leaving the attribute unlocked.
void RefuseUnknownMembers(const json& object, std::initializer_list<const char*> known,
                          const std::string& where) {
  for (const auto& member : object.items()) {
    const std::string& name = member.key();
    if (std::none_of(known.begin(), known.end(), [&name](const char* k) { return name == k; }))
      Refuse(where + ": unexpected member " + Quoted(name));
  }
}

// The inverse of QorSettingTypeName, found by trying each type's name. A type added to the enum
// must be added to this list too, or files that use it are refused.
QorSettingValues::Type TypeOf(const json& type, const std::string& where) {
  for (auto candidate : {QorSettingValues::Int, QorSettingValues::String, QorSettingValues::UnicodeString,
                         QorSettingValues::Object})
    if (type.is_string() && type.get_ref<const std::string&>() == QorSettingTypeName(candidate))
      return candidate;
  Refuse(where + ": unknown type " +
         (type.is_string() ? Quoted(type.get_ref<const std::string&>()) : type.dump()));
}

// Appends one value, checked against values.type, which must be set before the call.
void AddValue(QorSettingValues& values, const json& value, const std::string& where) {
  switch (values.type) {
    // The unsigned test has to come before the signed ones: 18446744073709551615 read as a signed
    // 64-bit number would be -1 and pass as an int. A number with a fraction, even 2.0, is a float
    // to the parser and is refused.
    case QorSettingValues::Int:
      if (!value.is_number_integer() ||
          (value.is_number_unsigned() && value.get<std::uint64_t>() > INT_MAX) ||
          value.get<std::int64_t>() < INT_MIN || value.get<std::int64_t>() > INT_MAX)
        Refuse(where + ": " + value.dump() + " is not an int");
      values.values.emplace_back(value.get<int>());
      return;
    case QorSettingValues::String:
    case QorSettingValues::UnicodeString:
      if (!value.is_string()) Refuse(where + ": " + value.dump().substr(0, 40) + " is not a string");
      values.values.emplace_back(QorString(value.get_ref<const std::string&>()));
      return;
    case QorSettingValues::Object: {
      if (!value.is_object()) Refuse(where + ": an object value must be {\"class\": ..., \"data\": ...}");
      RefuseUnknownMembers(value, {"class", "data"}, where);
      const json& className = Member(value, "class", where);
      if (!className.is_string() || className.get_ref<const std::string&>().empty())
        Refuse(where + ": the class must be a name");
      // classes and values grow together, so that classes[i] is the class of values[i].
      values.classes.emplace_back(className.get_ref<const std::string&>());
      // "data" may be left out, which gives a default tree. The contains() test is needed because
      // [] on a const json must not be used with a missing name.
      values.values.push_back(value.contains("data") ? TreeOf(value["data"], where) : QorSettingTree());
      // The parser's limit does not cover this case. It allows for five levels around the tree:
      // document, attributes, attribute, "values" array and object value. With the single "value"
      // form there are only four, so a tree one level too deep gets as far as here.
      if (values.values.back().Depth() > QorSettingTree::MaxDepth)
        Refuse(where + ": data nested deeper than " + std::to_string(QorSettingTree::MaxDepth) + " levels");
      return;
    }
  }
}

// Reads one attribute into contents.locked, contents.values or both. It may throw after the lock
// has been added, which does no harm because the caller fills a scratch object.
void ReadAttribute(const std::string& key, const json& entry, QorSettingContents& contents) {
  std::string where = "attribute " + Quoted(key);
  if (key.empty()) Refuse("an attribute has an empty name");
  if (!entry.is_object()) Refuse(where + ": not an object");
  RefuseUnknownMembers(entry, {"type", "value", "values", "locked"}, where);
  bool locked = false;
  // "locked": false counts the same as no "locked" at all, so an entry with nothing else is then
  // refused for its missing type.
  if (entry.contains("locked")) {
    if (!entry["locked"].is_boolean()) Refuse(where + ": \"locked\" must be true or false");
    locked = entry["locked"].get<bool>();
  }
  if (locked) contents.locked.emplace(key);
  // A lock alone keeps the attribute empty for everyone.
  if (locked && !entry.contains("type") && !entry.contains("value") && !entry.contains("values")) return;

  QorSettingValues values;
  values.type = TypeOf(Member(entry, "type", where), where);
  // Equal answers mean that both forms are present or neither is; exactly one is required.
  if (entry.contains("value") == entry.contains("values"))
    Refuse(where + ": needs either \"value\" or \"values\"");
  if (entry.contains("value")) {
    AddValue(values, entry["value"], where);
  } else {
    const json& array = entry["values"];
    if (!array.is_array()) Refuse(where + ": \"values\" must be an array");
    // Kept even for one item, so that "values": [5] is written back as an array and not as
    // "value": 5.
    values.array = true;
    for (const json& value : array) AddValue(values, value, where);
  }
  contents.values.emplace(QorString(key), std::move(values));
}

void ReadDocument(const json& document, QorSettingContents& contents) {
  if (!document.is_object()) Refuse("the file does not hold a JSON object");
  RefuseUnknownMembers(document, {"format", "version", "attributes"}, "the file");
  // "format" may be absent, but when present it must match.
  if (document.contains("format") && document["format"] != kFormatName)
    Refuse("the format is " + document["format"].dump().substr(0, 40) + ", not \"" + kFormatName + "\"");
  const json& version = Member(document, "version", "the file");
  // The parser keeps a non-negative integer as unsigned, a negative one as signed.
  if (!version.is_number_unsigned() || version.get<std::uint64_t>() < 1)
    Refuse("the format version " + version.dump().substr(0, 40) + " is not a positive integer");
  // Compared as 64-bit unsigned numbers, so a huge version is not narrowed into an acceptable one.
  // With a format version of 1, a file saying 2 is refused.
  if (version.get<std::uint64_t>() > static_cast<std::uint64_t>(QorSettingsFormatVersion))
    Refuse("the format version " + version.dump() + " is newer than this frame reads (" +
           std::to_string(QorSettingsFormatVersion) + ")");
  const json& attributes = Member(document, "attributes", "the file");
  if (!attributes.is_object()) Refuse("\"attributes\" is not an object");
  for (const auto& [key, entry] : attributes.items()) ReadAttribute(key, entry, contents);
}

// Writes a file's JSON straight from the values, with no document built in between. The frame of the file
// (the document and each attribute) is indented for a reader; the values are written on one line each, since
// a saved customisation is a tree of thousands of nodes that nobody reads by hand and most of whose bytes
// would otherwise be indentation.
class SettingsWriter {
 public:
  // False when a text cannot be written as JSON (it is not valid UTF-8).
  bool Write(const std::map<QorString, QorSettingValues>& values, const std::set<QorString>& locked) {
    // Room for the values kept in their written form, which make most of a large file.
    std::size_t encodedSize = 0;
    for (const auto& [key, value] : values)
      for (const std::string& encoded : value.encoded) encodedSize += encoded.size();
    // Only a starting size: the 4096 bytes are for the frame and small values, and the writer
    // grows further when needed.
    _json.Reserve(encodedSize + 4096);
    _json.Raw("{\n  \"attributes\": {");
    bool first = true;
    // Writes the separator before an attribute instead of after it, so the last one has no
    // trailing comma.
    auto next = [&] {
      _json.Raw(first ? "\n    " : ",\n    ");
      first = false;
    };
    auto byValue = values.begin();
    auto byLock = locked.begin();
    // Both are in byte order of the keys: the attributes come out sorted, as a file read back holds them.
    while (byValue != values.end() || byLock != locked.end()) {
      // Merges two sorted sequences, taking the lock alone when its key comes first. With values a
      // and c and locks b and c, this gives a, then b as a bare lock, then c with its lock.
      if (byLock != locked.end() && (byValue == values.end() || *byLock < byValue->first)) {
        next();
        if (!Text(byLock->view())) return false;
        _json.Raw(": {\n      \"locked\": true\n    }");
        ++byLock;
        continue;
      }
      // The next lock, if there is one, is not before this value's key, so it either belongs to
      // this attribute or waits for a later one.
      const bool isLocked = byLock != locked.end() && *byLock == byValue->first;
      next();
      if (!Attribute(byValue->first, byValue->second, isLocked)) return false;
      ++byValue;
      if (isLocked) ++byLock;
    }
    // With no attributes at all the braces close on the same line, as {}.
    _json.Raw(first ? "},\n" : "\n  },\n");
    _json.Raw("  \"format\": \"" + std::string(kFormatName) +
              "\",\n  \"version\": " + std::to_string(QorSettingsFormatVersion) + "\n}\n");
    return true;
  }
  // Finish must come before the move, because the string is longer than the text while the writer
  // is working. The writer's destructor runs Finish again on the moved-from string, which it can
  // only shorten. Call this once, after Write has returned true.
  std::string Take() {
    _json.Finish();
    return std::move(_out);
  }

 private:
  // On false the output is left half written and must be dropped, as QorEncodeSettings does.
  bool Attribute(const QorString& key, const QorSettingValues& values, bool locked) {
    if (!Text(key.view())) return false;
    _json.Raw(": {\n");
    if (locked) _json.Raw("      \"locked\": true,\n");
    _json.Raw("      \"type\": \"");
    _json.Raw(QorSettingTypeName(values.type));
    // An attribute with no values also takes the array form, "values": [], since "value" needs
    // exactly one.
    const bool array = values.array || values.Count() != 1;
    _json.Raw(array ? "\",\n      \"values\": [" : "\",\n      \"value\": ");
    for (std::size_t i = 0; i < values.Count(); ++i) {
      if (i > 0) _json.Raw(", ");
      if (!Value(values, i)) return false;
    }
    _json.Raw(array ? "]\n    }" : "\n    }");
    return true;
  }

  // Each object value needs an entry in classes, and its data comes from encoded or from values,
  // whichever is filled.
  bool Value(const QorSettingValues& values, std::size_t index) {
    if (values.type != QorSettingValues::Object) return _json.Tree(values.values[index]);
    _json.Raw("{\"class\": ");
    if (!Text(values.classes[index].view())) return false;
    _json.Raw(", \"data\": ");
    // A value kept in its written form was checked when its object was written.
    if (!values.encoded.empty())
      _json.Raw(values.encoded[index]);
    else if (!_json.Tree(values.values[index]))
      return false;
    _json.Raw('}');
    return true;
  }

  bool Text(std::string_view text) { return _json.Text(text); }

  // Must stay declared before _json, whose constructor already reads the string's size.
  std::string _out;
  QorSettingJsonWriter _json{_out};
};

// depth: the containers around tree.
QorString TreeProblem(const QorSettingTree& tree, int depth) {
  // Only containers add a level: at depth MaxDepth a number or text is still accepted, but a list
  // or map is not, even an empty one.
  bool container = tree.GetKind() == QorSettingTree::List || tree.GetKind() == QorSettingTree::Map;
  if (depth + (container ? 1 : 0) > QorSettingTree::MaxDepth)
    return QorString("it is nested deeper than ") + QorString::FromInt(QorSettingTree::MaxDepth) + " levels";
  // The writer would put null in its place, so the tree read back would differ from the one saved.
  double real = 0;
  if (tree.GetKind() == QorSettingTree::Real && tree.Get(real) && !std::isfinite(real))
    return "it holds a real that is not finite";
  // One such text makes QorEncodeSettings give nothing for the whole file, not just for this
  // attribute.
  if (tree.GetKind() == QorSettingTree::String && !QorIsValidUTF8(tree.Text()))
    return "it holds a text that is not valid UTF-8";
  for (const QorSettingTree& item : tree.Items())
    if (QorString problem = TreeProblem(item, depth + 1); !problem.IsEmpty()) return problem;
  for (const auto& [name, member] : tree.Members()) {
    if (!QorIsValidUTF8(name.view())) return "it holds a name that is not valid UTF-8";
    if (QorString problem = TreeProblem(member, depth + 1); !problem.IsEmpty()) return problem;
  }
  return QorString();
}

}  // namespace

// These strings are part of the file format: TypeOf matches against them, so changing one makes
// existing files unreadable.
const char* QorSettingTypeName(QorSettingValues::Type type) {
  switch (type) {
    case QorSettingValues::Int:
      return "int";
    case QorSettingValues::String:
      return "QorString";
    case QorSettingValues::UnicodeString:
      return "QorUnicodeString";
    case QorSettingValues::Object:
      return "QorBaseUnknown";
  }
  return "";
}

namespace {

// The written form of value index: a tree's form is canonical (sorted names, one spelling of each number and
// text), so two values are the same exactly when their written forms are.
std::string WrittenForm(const QorSettingValues& values, std::size_t index) {
  if (!values.encoded.empty()) return values.encoded[index];
  std::string written;
  // The temporary writer ends with this statement, and its destructor cuts written to its real
  // length before it is returned.
  QorSettingJsonWriter(written).Tree(values.values[index]);
  return written;
}

}  // namespace

bool operator==(const QorSettingValues& a, const QorSettingValues& b) {
  if (a.type != b.type || a.array != b.array || a.classes != b.classes || a.Count() != b.Count())
    return false;
  // When both sides have the same form it is compared directly; only a tree against a written text
  // needs the slower loop below, which writes the tree out first.
  if (a.encoded.empty() && b.encoded.empty()) return a.values == b.values;
  if (a.values.empty() && b.values.empty()) return a.encoded == b.encoded;
  for (std::size_t i = 0; i < a.Count(); ++i)
    if (WrittenForm(a, i) != WrittenForm(b, i)) return false;
  return true;
}

// index must be below encoded.size(); it is not checked. The reason for a failure is dropped, and
// the caller learns only that it failed.
bool QorDecodeSettingValue(const QorSettingValues& values, std::size_t index, QorSettingTree& tree) {
  QorString problem;
  return QorJsonTree::Parse(values.encoded[index], tree, problem, QorSettingsMaxFileSize);
}

bool QorDecodeSettingValues(QorSettingValues& values) {
  if (values.encoded.empty()) return true;
  // The trees are built aside, so a failure partway leaves values as it was.
  std::vector<QorSettingTree> trees(values.encoded.size());
  for (std::size_t i = 0; i < trees.size(); ++i)
    if (!QorDecodeSettingValue(values, i, trees[i])) return false;
  values.values = std::move(trees);
  // Count() adds the sizes of both vectors, so leaving the texts here would count each value
  // twice.
  values.encoded.clear();
  return true;
}

// On failure contents is left untouched and problem is set; on success problem keeps whatever it
// held.
bool QorParseSettingsText(std::string_view text, QorSettingContents& contents, QorString& problem) {
  if (text.empty()) {
    problem = "the file is empty";
    return false;
  }
  if (text.size() > QorSettingsMaxFileSize) {
    problem = "the file is larger than " + QorString::FromInt(QorSettingsMaxFileSize >> 20) + " MiB";
    return false;
  }
  try {
    json document;
    BoundedBuilder builder(document);
    if (!json::sax_parse(text.begin(), text.end(), &builder)) Refuse(builder.Problem());
    // Filled apart from contents and moved over only once the whole document has passed.
    QorSettingContents read;
    ReadDocument(document, read);
    contents = std::move(read);
    return true;
  } catch (const Invalid& invalid) {
    problem = QorString(Printable(invalid.problem));
  } catch (const std::exception& error) {
    problem = QorString(Printable(std::string("it cannot be read: ") + error.what()));
  }
  return false;
}

std::optional<std::string> QorEncodeSettings(const QorSettingContents& contents) {
  return QorEncodeSettings(contents.values, contents.locked);
}

std::optional<std::string> QorEncodeSettings(const std::map<QorString, QorSettingValues>& values,
                                             const std::set<QorString>& locked) {
  SettingsWriter writer;
  if (!writer.Write(values, locked)) return std::nullopt;
  return writer.Take();
}

// Decodes each character to its code point, since the lead and continuation bits alone do not
// reveal overlong forms or surrogates.
bool QorIsValidUTF8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    unsigned char lead = byte(i);
    // Most texts are ASCII: a byte below 0x80 stands alone.
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // Length 0 is a byte that cannot start a character, such as a stray continuation byte; the
    // second test catches a character cut off by the end of the text.
    if (length == 0 || i + length > text.size()) return false;
    // The mask keeps the payload bits of the lead byte: 1F, 0F or 07 for two, three or four bytes.
    // For C3 A9 this leaves 3, and the loop makes it 3 * 64 + 29 hex, which is E9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return false;
      code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each length, indexed by length. C0 AF decodes to 2F,
    // below 80 hex, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

QorString QorSettingTreeProblem(const QorSettingTree& tree) {
  return TreeProblem(tree, 0);
}

QorString QorPrintableText(std::string_view text) {
  return QorString(Printable(text));
}
