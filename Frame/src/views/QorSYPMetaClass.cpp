/*
 * Finds and makes, at run time, model-view classes that are looked up by name.
 * QorSYPMetaClass::Find derives a builder's name from the class name, runs the factory the
 * dictionary holds for it and keeps the result in a static map for later calls. A builder first
 * collects properties and events through its Set methods; CreateMetaClass then copies them into a
 * QorSYPMetaClass, after which nothing more can be added. The finished meta-class answers lookups
 * by name and makes instances through its own factory.
 */
#include <map>
#include <set>

#include "QorAfrModelView.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/views/QorSYPMetaClass.cpp"

QOR_IMPLEMENT_CLASS(QorSYPMetaClass, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorSYPMetaClassBuilder, QorBaseUnknown, "QorFrame")

namespace {

constexpr std::size_t MaxClassNameLength = 128;

// The meta-classes made so far, each with the dictionary entry that made it: an entry that changed (its
// library unloaded, perhaps loaded again) makes its meta-class stale, and it is made again.
struct MadeMetaClass {
  // Compared with the factory the dictionary gives now: the same pointer means the stored
  // meta-class still fits, another one or null means it is stale.
  QorFactory builderFactory;
  // Keeps the builder alive, and with it the meta-class whose plain pointer Find hands out.
  QorSmartPtr<QorSYPMetaClassBuilder> builder;
};

std::map<QorString, MadeMetaClass>& MadeMetaClasses() {
  // The class registry must outlive this one: the meta-classes leave it as they go.
  QorAfrModelView::MetaObject();
  // Function statics are destroyed in reverse order of their construction, so the call above has
  // to stay ahead of this line.
  static std::map<QorString, MadeMetaClass> made;
  return made;
}

// Classes whose builder is running: a builder asking for its own class gets nothing rather than a loop.
std::set<QorString>& ClassesBeingBuilt() {
  static std::set<QorString> building;
  return building;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// Returns null if the factory gives nothing or an object of another type. The name stays in
// ClassesBeingBuilt while the factory runs, so that a Find for it from inside the builder ends at
// once.
QorSmartPtr<QorSYPMetaClassBuilder> RunBuilder(const QorString& className, QorFactory factory) {
  ClassesBeingBuilt().insert(className);
  QorSmartPtr<QorBaseUnknown> made = QorAdopt(factory(nullptr));
  ClassesBeingBuilt().erase(className);
  // The cast of a null pointer is null too, so a factory that made nothing passes without a
  // report; the check below speaks up for an object of the wrong type.
  QorSmartPtr<QorSYPMetaClassBuilder> builder(dynamic_cast<QorSYPMetaClassBuilder*>(made.get()));
  if (made && !builder)
    QorSysCheckFailure(
        ("ExpressionCheck: the builder of " + className + " is no QorSYPMetaClassBuilder").c_str(),
        QOR_SOURCE_PATH, __LINE__);
  return builder;
}

}  // namespace

// Members are initialized in the order of their declaration, so the class must declare _name and
// _framework before _class, which is given pointers into both.
QorSYPMetaClass::QorSYPMetaClass(const QorString& name, const QorMetaObject* base, const QorString& framework,
                                 std::vector<QorSYPProperty> properties, std::vector<QorSYPEventEntry> events,
                                 QorSYPInstanceFactory factory)
    : _name(name),
      _framework(framework),
      _class(_name.c_str(), base, _framework.c_str()),
      _properties(std::move(properties)),
      _events(std::move(events)),
      _factory(factory) {}

QorSYPMetaClass::~QorSYPMetaClass() = default;

// The pointer leads into this meta-class's own list, so it must not be kept longer than the
// meta-class; null means there is no such property.
const QorSYPProperty* QorSYPMetaClass::FindProperty(const QorString& name) const {
  for (const QorSYPProperty& property : _properties)
    if (property.name == name) return &property;
  return nullptr;
}

const QorSYPEventEntry* QorSYPMetaClass::FindEvent(const QorString& name) const {
  for (const QorSYPEventEntry& event : _events)
    if (event.name == name) return &event;
  return nullptr;
}

// Hands the caller a reference of its own to release, or null if the factory made nothing or
// something of the wrong class.
QorAfrModelView* QorSYPMetaClass::CreateInstance() const {
  QorAfrModelView* instance = _factory();
  if (!instance) return nullptr;
  // A kind-of test rather than an exact one: the factory may return a class derived from this one.
  // Anything else is released here, as the caller never sees it.
  if (!instance->IsAKindOf(_name.c_str())) {
    QorSysCheckFailure(
        ("ExpressionCheck: the factory of " + _name + " made a " + QorString(instance->IsA())).c_str(),
        QOR_SOURCE_PATH, __LINE__);
    instance->Release();
    return nullptr;
  }
  return instance;
}

// Accepts 1 to 128 ASCII letters, digits and underscores, not starting with a digit: "_View2"
// passes, "2View" does not. The empty name is refused first because front() needs a character.
bool QorSYPMetaClass::IsValidClassName(const QorString& name) {
  if (name.IsEmpty() || name.view().size() > MaxClassNameLength) return false;
  if (!IsLetter(name.view().front())) return false;
  for (char c : name.view())
    if (!IsLetter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}

// The pointer returned is not the caller's to release: it belongs to the builder kept in the map
// and goes when a later call finds that entry stale.
QorSYPMetaClass* QorSYPMetaClass::Find(const QorString& className) {
  if (!IsValidClassName(className) || ClassesBeingBuilt().contains(className)) return nullptr;
  // For "ClockView" the dictionary is asked for "ClockViewSYPMetaClassBuilder". It is asked on
  // each call, even for a class already made, since that is how a changed entry is noticed.
  QorFactory factory = QorFillDictionary::Find(className + "SYPMetaClassBuilder");
  auto& made = MadeMetaClasses();
  if (auto found = made.find(className); found != made.end()) {
    if (factory && found->second.builderFactory == factory) return found->second.builder->GetMetaClass();
    // Stale: it goes before a new one of the same name is made.
    made.erase(found);
  }
  if (!factory) return nullptr;
  // A failure from here on stores nothing, so the builder goes with this call and the next Find
  // for the name runs the factory again.
  QorSmartPtr<QorSYPMetaClassBuilder> builder = RunBuilder(className, factory);
  QorSYPMetaClass* meta = builder ? builder->GetMetaClass() : nullptr;
  if (!meta) return nullptr;
  if (meta->GetName() != className || !meta->GetClass()->IsAKindOf("QorAfrModelView")) {
    QorSysCheckFailure(
        ("ExpressionCheck: the builder of " + className + " made no model-view class of that name").c_str(),
        QOR_SOURCE_PATH, __LINE__);
    return nullptr;
  }
  // The key is free at this point: a stale entry was erased above, and a nested Find for the same
  // name returned null while the builder ran.
  made.emplace(className, MadeMetaClass{factory, builder});
  return meta;
}

QorSYPMetaClassBuilder::QorSYPMetaClassBuilder(const QorString& className, const QorString& framework)
    : _className(className), _framework(framework) {}

// Guards the Set methods. Properties and events share one set of names, so a property "Click" bars
// an event "Click". Once the meta-class exists additions are refused, because it has its own
// copies of the lists and would not see them.
bool QorSYPMetaClassBuilder::CanAdd(const QorString& name, bool accessorsGiven) const {
  if (QOR_CHECK_FAILED(!_metaClass) || QOR_CHECK_FAILED(!name.IsEmpty()) || QOR_CHECK_FAILED(accessorsGiven))
    return false;
  for (const QorSYPProperty& property : _properties)
    if (QOR_CHECK_FAILED(property.name != name)) return false;
  for (const QorSYPEventEntry& event : _events)
    if (QOR_CHECK_FAILED(event.name != name)) return false;
  return true;
}

// Records the kind together with the matching pair of accessors; the pairs of the other kinds keep
// their defaults, so code that calls an accessor must look at the kind first.
void QorSYPMetaClassBuilder::SetProperties(const QorString& name, const QorString& typeName,
                                           QorBaseUnknown* (*getter)(const QorAfrModelView&),
                                           void (*setter)(QorAfrModelView&, QorBaseUnknown*)) {
  if (!CanAdd(name, getter && setter)) return;
  _properties.push_back({.name = name,
                         .typeName = typeName,
                         .kind = QorSYPProperty::Kind::Object,
                         .getObject = getter,
                         .setObject = setter});
}

void QorSYPMetaClassBuilder::SetProperties_int(const QorString& name, const QorString& typeName,
                                               int (*getter)(const QorAfrModelView&),
                                               void (*setter)(QorAfrModelView&, int)) {
  if (!CanAdd(name, getter && setter)) return;
  _properties.push_back({.name = name,
                         .typeName = typeName,
                         .kind = QorSYPProperty::Kind::Int,
                         .getInt = getter,
                         .setInt = setter});
}

void QorSYPMetaClassBuilder::SetProperties_QorUnicodeString(
    const QorString& name, QorUnicodeString (*getter)(const QorAfrModelView&),
    void (*setter)(QorAfrModelView&, const QorUnicodeString&)) {
  if (!CanAdd(name, getter && setter)) return;
  _properties.push_back({.name = name,
                         .typeName = "QorUnicodeString",
                         .kind = QorSYPProperty::Kind::UnicodeString,
                         .getString = getter,
                         .setString = setter});
}

void QorSYPMetaClassBuilder::SetEvents(const QorString& name, QorSYPEvent* (*accessor)(QorAfrModelView&)) {
  if (!CanAdd(name, accessor != nullptr)) return;
  _events.push_back({name, accessor});
}

// Can succeed once per builder. A null factory or a malformed class name gives E_INVALIDARG; a
// second call, an unknown or unsuitable base, or a name already taken gives E_FAIL.
HRESULT QorSYPMetaClassBuilder::CreateMetaClass(QorSYPInstanceFactory factory,
                                                const QorString& baseClassName) {
  if (QOR_CHECK_POINTER_FAILED(factory) || QOR_CHECK_FAILED(QorSYPMetaClass::IsValidClassName(_className)))
    return E_INVALIDARG;
  if (QOR_CHECK_FAILED(!_metaClass)) return E_FAIL;
  // The base class of every model view is registered once asked for.
  QorAfrModelView::MetaObject();
  const QorMetaObject* base = QorMetaObject::Find(baseClassName.c_str());
  if (QOR_CHECK_FAILED(base && base->IsAKindOf("QorAfrModelView"))) return E_FAIL;
  // Two registered classes may not share a name, which is why Find drops a stale entry before it
  // runs the new builder.
  if (QOR_CHECK_FAILED(QorMetaObject::Find(_className.c_str()) == nullptr)) return E_FAIL;
  _metaClass = QorAdopt(new QorSYPMetaClass(_className, base, _framework, _properties, _events, factory));
  return S_OK;
}
