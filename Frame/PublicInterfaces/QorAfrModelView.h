#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "QorBaseUnknown.h"
#include "QorCommand.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

// The declarative view layer: model-view objects made from templates (QorSYPTemplate.h) through the
// meta-classes their libraries build, with properties and events that the layer finds by name
// (docs/model-views.md).

class QorAfrModelView;
class QorSYPMetaClass;

// Values boxed into frame objects, so that lists of objects and object properties can carry them.
class QOR_FRAME_API QorBoxingOfQorUnicodeString : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  // A new box holding value, with one reference.
  static QorBaseUnknown* Box(const QorUnicodeString& value);
  // False, value unchanged, when boxed is no boxed Unicode string.
  static bool Unbox(const QorBaseUnknown* boxed, QorUnicodeString& value);

 private:
  explicit QorBoxingOfQorUnicodeString(const QorUnicodeString& value) : _value(value) {}
  QorUnicodeString _value;
};

class QOR_FRAME_API QorBoxingOfQorListOfQorUnicodeString : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  static QorBaseUnknown* Box(const QorListOfQorUnicodeString& value);
  static bool Unbox(const QorBaseUnknown* boxed, QorListOfQorUnicodeString& value);

 private:
  explicit QorBoxingOfQorListOfQorUnicodeString(const QorListOfQorUnicodeString& value) : _value(value) {}
  QorListOfQorUnicodeString _value;
};

// An event of a model-view class: its name, flags, the class of its arguments and the class that sends it.
class QOR_FRAME_API QorSYPEvent : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  QorSYPEvent(const QorString& name, int flags, const QorMetaObject* argumentsClass,
              const QorMetaObject* ownerClass);

  const QorString& GetName() const { return _name; }
  int GetFlags() const { return _flags; }
  const QorMetaObject* GetArgumentsClass() const { return _argumentsClass; }
  const QorMetaObject* GetOwnerClass() const { return _ownerClass; }

 private:
  QorString _name;
  int _flags;
  const QorMetaObject* _argumentsClass;
  const QorMetaObject* _ownerClass;
};

// Makes the events of model-view classes.
class QOR_FRAME_API QorSYPEventFactory {
 public:
  // The frame's factory, which every model view starts with.
  static QorSYPEventFactory* GetDefault();
  // A new event with one reference; null (check failure) for an empty name or a missing class.
  QorSYPEvent* NewEvent(const QorString& name, int flags, const QorMetaObject* argumentsClass,
                        const QorMetaObject* ownerClass) const;
};

// What an event carries: the event, and what the arguments class adds.
class QOR_FRAME_API QorSYPEventArgs : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  explicit QorSYPEventArgs(QorSYPEvent* event);
  QorSYPEvent* GetEvent() const { return _event.get(); }

 private:
  QorSmartPtr<QorSYPEvent> _event;
};

using QorSYPObjectList = std::vector<QorSmartPtr<QorBaseUnknown>>;

// Arguments of an event that reports a list of objects: the list, a name, an index, an object and a number.
class QOR_FRAME_API QorCAfrListSYPEventArgs : public QorSYPEventArgs {
  QOR_DECLARE_CLASS
 public:
  QorCAfrListSYPEventArgs(QorSYPEvent* event, QorSYPObjectList list, const QorString& name, int index,
                          QorBaseUnknown* object, int number);

  const QorSYPObjectList& GetList() const { return _list; }
  const QorString& GetName() const { return _name; }
  int GetIndex() const { return _index; }
  QorBaseUnknown* GetObject() const { return _object.get(); }
  int GetNumber() const { return _number; }

 private:
  QorSYPObjectList _list;
  QorString _name;
  int _index;
  QorSmartPtr<QorBaseUnknown> _object;
  int _number;
};

// A property of a model-view class, reached through its meta-class. Its kind says which accessors it has:
// an object property hands boxed values in and out (the getter answers a new reference), an int property
// ints (its type name may say "bool": 0 and 1), a Unicode-string property texts.
struct QOR_FRAME_API QorSYPProperty {
  enum class Kind { Object, Int, UnicodeString };
  QorString name;
  QorString typeName;
  Kind kind = Kind::Int;
  QorBaseUnknown* (*getObject)(const QorAfrModelView&) = nullptr;
  void (*setObject)(QorAfrModelView&, QorBaseUnknown*) = nullptr;
  int (*getInt)(const QorAfrModelView&) = nullptr;
  void (*setInt)(QorAfrModelView&, int) = nullptr;
  QorUnicodeString (*getString)(const QorAfrModelView&) = nullptr;
  void (*setString)(QorAfrModelView&, const QorUnicodeString&) = nullptr;
};

// An event of a class and its accessor, which answers the event object (the class keeps its reference).
struct QOR_FRAME_API QorSYPEventEntry {
  QorString name;
  QorSYPEvent* (*accessor)(QorAfrModelView&) = nullptr;
};

// Makes a new instance of a model-view class with one reference, or null.
using QorSYPInstanceFactory = QorAfrModelView* (*)();

// The meta-class of a model-view class: the class's description (name, base, framework), its properties in
// registration order, its events and the factory of its instances.
class QOR_FRAME_API QorSYPMetaClass : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  ~QorSYPMetaClass() override;

  const QorString& GetName() const { return _name; }
  // The class described; its instances answer it from GetMetaObject.
  const QorMetaObject* GetClass() const { return &_class; }
  const std::vector<QorSYPProperty>& GetProperties() const { return _properties; }
  const QorSYPProperty* FindProperty(const QorString& name) const;
  const std::vector<QorSYPEventEntry>& GetEvents() const { return _events; }
  const QorSYPEventEntry* FindEvent(const QorString& name) const;
  // A new instance with one reference; null when the factory gives none or an object of another class.
  QorAfrModelView* CreateInstance() const;

  // The meta-class of a model-view class, made once through the builder its library entered in the
  // class-name dictionary as "<class>SYPMetaClassBuilder", and kept while that entry stays. Null when the
  // name is no plain class name (letters, digits, '_'), no builder is entered for it, or the builder gives
  // no model-view meta-class of that name. Never loads a library.
  static QorSYPMetaClass* Find(const QorString& className);
  // True when name may name a model-view class: letters, digits and '_', not starting with a digit.
  static bool IsValidClassName(const QorString& name);

 private:
  friend class QorSYPMetaClassBuilder;
  QorSYPMetaClass(const QorString& name, const QorMetaObject* base, const QorString& framework,
                  std::vector<QorSYPProperty> properties, std::vector<QorSYPEventEntry> events,
                  QorSYPInstanceFactory factory);

  // Declared before _class, which keeps pointers to their texts.
  QorString _name;
  QorString _framework;
  QorMetaObject _class;
  std::vector<QorSYPProperty> _properties;
  std::vector<QorSYPEventEntry> _events;
  QorSYPInstanceFactory _factory;
};

// Builds the meta-class of one model-view class: its properties and events, then the meta-class itself.
class QOR_FRAME_API QorSYPMetaClassBuilder : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  QorSYPMetaClassBuilder(const QorString& className, const QorString& framework);

  // A property or event named twice, or without accessors, is refused (check failure).
  void SetProperties(const QorString& name, const QorString& typeName,
                     QorBaseUnknown* (*getter)(const QorAfrModelView&),
                     void (*setter)(QorAfrModelView&, QorBaseUnknown*));
  void SetProperties_int(const QorString& name, const QorString& typeName,
                         int (*getter)(const QorAfrModelView&), void (*setter)(QorAfrModelView&, int));
  void SetProperties_QorUnicodeString(const QorString& name,
                                      QorUnicodeString (*getter)(const QorAfrModelView&),
                                      void (*setter)(QorAfrModelView&, const QorUnicodeString&));
  void SetEvents(const QorString& name, QorSYPEvent* (*accessor)(QorAfrModelView&));

  // Makes the meta-class, derived from the registered class baseClassName, which must be a model-view class.
  // E_INVALIDARG for a null factory or an invalid class name, E_FAIL when the base is not such a class, a
  // class of that name is registered already or the meta-class is made already (check failures).
  HRESULT CreateMetaClass(QorSYPInstanceFactory factory, const QorString& baseClassName);
  QorSYPMetaClass* GetMetaClass() const { return _metaClass.get(); }

 private:
  bool CanAdd(const QorString& name, bool accessorsGiven) const;

  QorString _className;
  QorString _framework;
  std::vector<QorSYPProperty> _properties;
  std::vector<QorSYPEventEntry> _events;
  QorSmartPtr<QorSYPMetaClass> _metaClass;
};

// A property value as introspection hands it: an int, a text, or a boxed object.
using QorSYPValue = std::variant<int, QorUnicodeString, QorSmartPtr<QorBaseUnknown>>;

QOR_DEFINE_IID(QorISYPIntrospectable);

// The properties of a model view, by name.
class QOR_FRAME_API QorISYPIntrospectable : public QorBaseUnknown {
 public:
  // Null for an object whose class has no meta-class.
  virtual QorSYPMetaClass* GetMetaClass() const = 0;
  // E_INVALIDARG for an unknown property or a value of another kind.
  virtual HRESULT GetProperty(const QorString& name, QorSYPValue& value) const = 0;
  virtual HRESULT SetProperty(const QorString& name, const QorSYPValue& value) = 0;
};

// The frame's implementation of QorISYPIntrospectable, which every model view answers.
class QOR_FRAME_API QorSYPIntrospectableAdapter : public QorISYPIntrospectable {
  QOR_DECLARE_CLASS
 public:
  explicit QorSYPIntrospectableAdapter(QorAfrModelView* view);

  QorSYPMetaClass* GetMetaClass() const override;
  HRESULT GetProperty(const QorString& name, QorSYPValue& value) const override;
  HRESULT SetProperty(const QorString& name, const QorSYPValue& value) override;
  // Tells the view's property listeners that the property changed.
  void DispatchModifyProperty(const QorString& name);

 private:
  QorSmartPtr<QorAfrModelView> _view;
};

// Base of the model-view objects: a command (so that the dialogs it opens can make it their father) with
// an event factory, handlers of its events, listeners of its properties and one child, the visual it shows.
//
// Its virtual operations, after QorCommand's, in the order of their slots: SaveState, RestoreState,
// BuildDialog, ReleaseDialog.
class QOR_FRAME_API QorAfrModelView : public QorCommand {
  QOR_DECLARE_CLASS
 public:
  using EventHandler = std::function<void(QorAfrModelView& sender, QorSYPEventArgs& arguments)>;
  using PropertyListener = std::function<void(QorAfrModelView& view, const QorString& property)>;

  explicit QorAfrModelView(QorCommand* father = nullptr, const QorString& name = QorString());
  ~QorAfrModelView() override;

  // Answers IID_QorISYPIntrospectable with a new QorSYPIntrospectableAdapter.
  HRESULT QueryInterface(const QorIID& iid, void** out) override;

  // A model view that keeps state beyond its properties records it and puts it back; the base keeps none.
  virtual void SaveState();
  virtual void RestoreState();
  // Builds the visual the view shows when it has none; answers the view, or null when there was one.
  virtual QorAfrModelView* BuildDialog();
  // Lets the visual go.
  virtual void ReleaseDialog();

  // The meta-class of the object's class, or null when the class has none.
  QorSYPMetaClass* GetSYPMetaClass() const;

  QorSYPEventFactory* GetEventFactory() const { return _eventFactory; }
  void SetEventFactory(QorSYPEventFactory* factory) { _eventFactory = factory; }

  // Calls the handlers of arguments' event, in subscription order; answers how many were called. Handlers may
  // release the view: it is held until the dispatch is over.
  int Dispatch(QorSYPEventArgs* arguments);
  QorCallback AddEventHandler(const QorString& eventName, EventHandler handler);
  QorCallback AddPropertyListener(PropertyListener listener);
  // Answers 1 when the handler or listener was there, else 0.
  int RemoveHandler(QorCallback handle);

  void SetChild(QorBaseUnknown* child);
  QorBaseUnknown* GetChild() const { return _child.get(); }

 private:
  friend class QorSYPIntrospectableAdapter;
  void PropertyModified(const QorString& name);

  struct Handler {
    QorCallback handle;
    QorString eventName;
    EventHandler handler;
  };
  struct Listener {
    QorCallback handle;
    PropertyListener listener;
  };

  QorSYPEventFactory* _eventFactory;
  std::vector<Handler> _handlers;
  std::vector<Listener> _listeners;
  QorCallback _lastHandle = 0;
  QorSmartPtr<QorBaseUnknown> _child;
};
