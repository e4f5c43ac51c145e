#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "QorAfrModelView.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

// A value as a template writes it: "text", true or false, a whole number, or a list of texts ["a", "b"].
struct QOR_FRAME_API QorSYPTemplateValue {
  enum class Kind { Text, Boolean, Number, List };
  Kind kind = Kind::Text;
  QorUnicodeString text;
  // Number, or 0 and 1 for Boolean.
  int number = 0;
  QorListOfQorUnicodeString list;
};

// One "PROPERTY = VALUE" line of an object.
struct QOR_FRAME_API QorSYPTemplateSetting {
  QorString property;
  QorSYPTemplateValue value;
  int line = 0;
};

// One "on EVENT" line of an object.
struct QOR_FRAME_API QorSYPTemplateEvent {
  QorString name;
  int line = 0;
};

// One "object NAME CLASS" ... "end" block.
struct QOR_FRAME_API QorSYPTemplateObject {
  QorString name;
  QorString className;
  int line = 0;
  std::vector<QorSYPTemplateSetting> settings;
  std::vector<QorSYPTemplateEvent> events;
};

// A view template (docs/model-views.md): the model-view objects a view is made of, in order, the values of
// their properties and the events the view hears. Templates come from outside: parsing is strict, and every
// problem is told as "SOURCE:LINE: what is wrong".
class QOR_FRAME_API QorSYPTemplate {
 public:
  static constexpr std::size_t MaxBytes = 256 * 1024;
  static constexpr std::size_t MaxLineBytes = 4096;
  static constexpr std::size_t MaxObjects = 64;
  static constexpr std::size_t MaxSettings = 64;
  static constexpr std::size_t MaxListEntries = 256;
  static constexpr std::size_t MaxNameBytes = 128;
  static constexpr int FormatVersion = 1;

  // source names the text in problems (a file's path).
  static bool Parse(std::string_view text, const QorString& source, QorSYPTemplate& result, QorString& error);
  static bool Load(const QorString& path, QorSYPTemplate& result, QorString& error);
  // One value, as written after "=".
  static bool ParseValue(std::string_view text, QorSYPTemplateValue& value, QorString& error);

  const QorString& GetSource() const { return _source; }
  const std::vector<QorSYPTemplateObject>& GetObjects() const { return _objects; }

 private:
  QorString _source;
  std::vector<QorSYPTemplateObject> _objects;
};

// What a property takes from a written value; false with the problem when the value is of another kind.
QOR_FRAME_API bool QorSYPConvertValue(const QorSYPMetaClass& meta, const QorSYPProperty& property,
                                      const QorSYPTemplateValue& written, QorSYPValue& value,
                                      QorString& problem);
// A property's value as a template writes it.
QOR_FRAME_API QorString QorSYPFormatValue(const QorSYPProperty& property, const QorSYPValue& value);

// A view made from a template: its objects made through their classes' meta-classes, in the template's order,
// the template's values set and its events heard. Destroying the view removes its handlers and releases its
// objects.
class QOR_FRAME_API QorSYPView {
 public:
  using EventSink =
      std::function<void(const QorString& object, QorAfrModelView& sender, QorSYPEventArgs& arguments)>;
  using PropertySink =
      std::function<void(const QorString& object, QorAfrModelView& view, const QorString& property)>;

  struct Object {
    QorString name;
    QorSmartPtr<QorAfrModelView> view;
    std::vector<QorCallback> handles;
  };

  // Null with "SOURCE:LINE: problem" in error, and nothing made, when a class is no model-view class a module
  // offers, a property unknown or given a value of another kind, or an event unknown. Property changes after
  // the template's own values go to properties.
  static std::unique_ptr<QorSYPView> Create(const QorSYPTemplate& source, EventSink events,
                                            PropertySink properties, QorString& error);
  ~QorSYPView();
  QorSYPView(const QorSYPView&) = delete;
  QorSYPView& operator=(const QorSYPView&) = delete;

  const QorString& GetSource() const { return _source; }
  const std::vector<Object>& GetObjects() const { return _objects; }
  QorAfrModelView* Find(const QorString& name) const;

 private:
  QorSYPView() = default;

  QorString _source;
  std::vector<Object> _objects;
};
