/*
 * Turns a parsed template into live model views and ties them to the caller's sinks. Create first
 * checks each object against its meta-class and converts its values, so a mistake in the template
 * is reported before any instance is made. It then makes the instances in template order, sets
 * their properties and attaches the handlers, and the finished view holds both until its
 * destructor takes them apart. QorSYPConvertValue and QorSYPFormatValue carry single values from
 * the written form to the property's form and back to text.
 */
#include "QorDiagnostics.h"
#include "QorSYPTemplate.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/views/QorSYPView.cpp"

namespace {

constexpr const char* ListOfTextsType = "QorListOfQorUnicodeString";

// Booleans have no kind of their own: they travel as an int of 0 or 1, and the type name alone
// tells them from numbers.
bool IsBoolean(const QorSYPProperty& property) {
  return property.kind == QorSYPProperty::Kind::Int && property.typeName == "bool";
}

// Writes the escapes that ReadQuoted understands, so a newline inside the text does not break the
// template line: a"b becomes "a\"b".
QorString Quoted(const QorUnicodeString& text) {
  std::string quoted = "\"";
  const QorString bytes = text.ConvertToUTF8();
  for (char c : bytes.view()) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else {
      quoted += c;
    }
  }
  return QorString(quoted + "\"");
}

QorString PropertyNames(const QorSYPMetaClass& meta) {
  QorString names;
  for (const QorSYPProperty& property : meta.GetProperties())
    names += (names.IsEmpty() ? "" : ", ") + property.name;
  return names.IsEmpty() ? QorString("none") : names;
}

QorString EventNames(const QorSYPMetaClass& meta) {
  QorString names;
  for (const QorSYPEventEntry& event : meta.GetEvents()) names += (names.IsEmpty() ? "" : ", ") + event.name;
  return names.IsEmpty() ? QorString("none") : names;
}

// The values of one object, checked against its class before anything is made.
struct CheckedObject {
  // Points into the template, which must therefore stay unchanged while Create runs.
  const QorSYPTemplateObject* written;
  // Borrowed from the builder that QorSYPMetaClass::Find keeps; not to be released here.
  QorSYPMetaClass* meta;
  std::vector<std::pair<QorString, QorSYPValue>> values;
};

QorString At(const QorSYPTemplate& source, int line, const QorString& problem) {
  return source.GetSource() + ":" + QorString::FromInt(line) + ": " + problem;
}

// Stops at the first problem and reports it at the line of the setting or event concerned. For an
// unknown name the message lists the names the class does have.
bool Check(const QorSYPTemplate& source, const QorSYPTemplateObject& object, CheckedObject& checked,
           QorString& error) {
  checked.written = &object;
  checked.meta = QorSYPMetaClass::Find(object.className);
  if (!checked.meta) {
    error = At(source, object.line, "no module offers the model-view class " + object.className);
    return false;
  }
  for (const QorSYPTemplateSetting& setting : object.settings) {
    const QorSYPProperty* property = checked.meta->FindProperty(setting.property);
    if (!property) {
      error = At(source, setting.line,
                 object.className + " has no property " + setting.property +
                     " (its properties: " + PropertyNames(*checked.meta) + ")");
      return false;
    }
    QorSYPValue value;
    QorString problem;
    if (!QorSYPConvertValue(*checked.meta, *property, setting.value, value, problem)) {
      error = At(source, setting.line, problem);
      return false;
    }
    // Kept in the order written, which is the order in which Create sets them.
    checked.values.emplace_back(setting.property, std::move(value));
  }
  for (const QorSYPTemplateEvent& event : object.events) {
    if (checked.meta->FindEvent(event.name)) continue;
    error = At(source, event.line,
               object.className + " has no event " + event.name +
                   " (its events: " + EventNames(*checked.meta) + ")");
    return false;
  }
  return true;
}

}  // namespace

bool QorSYPConvertValue(const QorSYPMetaClass& meta, const QorSYPProperty& property,
                        const QorSYPTemplateValue& written, QorSYPValue& value, QorString& problem) {
  using Kind = QorSYPTemplateValue::Kind;
  const QorString what = "the property " + property.name + " of " + meta.GetName();
  // A break means that the written kind does not suit the property and leads to the "takes ..."
  // message below; an object type that no template can express returns with its own message.
  switch (property.kind) {
    case QorSYPProperty::Kind::UnicodeString:
      if (written.kind != Kind::Text) break;
      value = written.text;
      return true;
    case QorSYPProperty::Kind::Int:
      // Strict both ways: a bool property refuses 1, and a plain int property refuses true.
      if (written.kind != (IsBoolean(property) ? Kind::Boolean : Kind::Number)) break;
      value = written.number;
      return true;
    case QorSYPProperty::Kind::Object:
      if (property.typeName != ListOfTextsType) {
        problem = what + " takes a " + property.typeName + ", which a template cannot write";
        return false;
      }
      if (written.kind != Kind::List) break;
      // Boxed because an Object property carries its value as a QorBaseUnknown pointer; the smart
      // pointer takes over the reference to the new box.
      value = QorAdopt(QorBoxingOfQorListOfQorUnicodeString::Box(written.list));
      return true;
  }
  const char* takes = property.kind == QorSYPProperty::Kind::UnicodeString ? "a quoted text"
                      : IsBoolean(property)                                ? "true or false"
                      : property.kind == QorSYPProperty::Kind::Int         ? "a whole number"
                                                                           : "a list of quoted texts";
  problem = what + " takes " + takes;
  return false;
}

QorString QorSYPFormatValue(const QorSYPProperty& property, const QorSYPValue& value) {
  if (auto* text = std::get_if<QorUnicodeString>(&value)) return Quoted(*text);
  if (auto* number = std::get_if<int>(&value))
    return IsBoolean(property) ? QorString(*number ? "true" : "false") : QorString::FromInt(*number);
  QorListOfQorUnicodeString list;
  // An object that is no list of texts is shown as its type name in parentheses, a form that
  // ParseValue does not read back.
  if (!QorBoxingOfQorListOfQorUnicodeString::Unbox(std::get<QorSmartPtr<QorBaseUnknown>>(value).get(), list))
    return "(" + property.typeName + ")";
  QorString written = "[";
  // This list counts from 1, so the loop runs up to and including Size().
  for (int i = 1; i <= list.Size(); ++i) written += (i > 1 ? ", " : "") + Quoted(list[i]);
  return written + "]";
}

// Returns null and sets error if a check fails or a class makes no instance. In the second case
// the views made so far go with the local view, whose destructor detaches their handlers.
std::unique_ptr<QorSYPView> QorSYPView::Create(const QorSYPTemplate& source, EventSink events,
                                               PropertySink properties, QorString& error) {
  std::vector<CheckedObject> checked(source.GetObjects().size());
  for (std::size_t i = 0; i < checked.size(); ++i)
    if (!Check(source, source.GetObjects()[i], checked[i], error)) return nullptr;
  std::unique_ptr<QorSYPView> view(new QorSYPView());
  view->_source = source.GetSource();
  for (const CheckedObject& object : checked) {
    QorSmartPtr<QorAfrModelView> instance = QorAdopt(object.meta->CreateInstance());
    auto introspectable = QorQuery<QorISYPIntrospectable>(instance.get(), IID_QorISYPIntrospectable);
    if (!instance || !introspectable) {
      error = At(source, object.written->line, "the class " + object.written->className + " made no object");
      return nullptr;
    }
    // Done before the handlers are attached, so the sinks are not told of the values that come
    // from the template.
    for (const auto& [name, value] : object.values) introspectable->SetProperty(name, value);
    Object made{object.written->name, instance, {}};
    for (const QorSYPTemplateEvent& event : object.written->events)
      made.handles.push_back(instance->AddEventHandler(
          event.name, [events, name = made.name](QorAfrModelView& sender, QorSYPEventArgs& arguments) {
            if (events) events(name, sender, arguments);
          }));
    // Unlike the event handlers, the listener is attached only if there is a sink to tell.
    if (properties)
      made.handles.push_back(instance->AddPropertyListener(
          [properties, name = made.name](QorAfrModelView& changed, const QorString& property) {
            properties(name, changed, property);
          }));
    view->_objects.push_back(std::move(made));
  }
  return view;
}

QorSYPView::~QorSYPView() {
  for (Object& object : _objects) {
    // The instances are reference-counted, so one that is still held elsewhere outlives the view;
    // with its handlers left in place it would go on calling the sinks.
    for (QorCallback handle : object.handles) object.view->RemoveHandler(handle);
    object.view.Reset();
  }
}

// The pointer is borrowed: the view keeps the reference, so a caller who needs the object for
// longer must take one of its own. An unknown name gives null.
QorAfrModelView* QorSYPView::Find(const QorString& name) const {
  for (const Object& object : _objects)
    if (object.name == name) return object.view.get();
  return nullptr;
}
