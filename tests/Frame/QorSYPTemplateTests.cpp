/*
 * Checks the text form of view templates and the classes that templates can name. Parse turns text
 * into objects with settings and events, or gives one error that names file and line;
 * QorSYPView::Create then builds the views through the meta-classes, and QorSYPFormatValue writes
 * values back in the form Parse reads. Meta-classes are found through builders entered in the
 * class-name dictionary, and a class is on offer just as long as its entry exists. The last test
 * covers weak references, which do not depend on templates.
 */
#include "QorSYPTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorTempDir.h"

namespace {

// Gives "ok" or the whole error text, so one comparison checks both the outcome and the wording.
std::string Parsed(const std::string& text) {
  QorSYPTemplate parsed;
  QorString error;
  return QorSYPTemplate::Parse(text, "v.qview", parsed, error) ? std::string("ok") : error.str();
}

TEST(QorSYPTemplateTest, ReadsObjectsTheirValuesAndEventsWithTheirLines) {
  QorSYPTemplate parsed;
  QorString error;
  ASSERT_TRUE(
      QorSYPTemplate::Parse("# a panel\r\nqorview 1\n\nobject Panel Some_Class2\n"
                            "  Title = \"Say \\\"hi\\\"\\n\"\n\tCount = -12\n  Shown = false\n"
                            "  Filter = [ \"a\" , \"b\\\\\" ]\n  Empty = []\n  on Done\nend\n",
                            "v.qview", parsed, error))
      << error.str();
  ASSERT_EQ(parsed.GetObjects().size(), 1u);
  const QorSYPTemplateObject& object = parsed.GetObjects()[0];
  EXPECT_EQ(object.name, "Panel");
  EXPECT_EQ(object.className, "Some_Class2");
  EXPECT_EQ(object.line, 4);
  ASSERT_EQ(object.settings.size(), 5u);
  EXPECT_EQ(object.settings[0].value.text.ConvertToUTF8(), "Say \"hi\"\n");
  EXPECT_EQ(object.settings[1].value.kind, QorSYPTemplateValue::Kind::Number);
  EXPECT_EQ(object.settings[1].value.number, -12);
  EXPECT_EQ(object.settings[1].line, 6);
  EXPECT_EQ(object.settings[2].value.kind, QorSYPTemplateValue::Kind::Boolean);
  // A boolean is kept in the number field, false as 0.
  EXPECT_EQ(object.settings[2].value.number, 0);
  EXPECT_EQ(object.settings[3].value.list, (QorListOfQorUnicodeString{"a", "b\\"}));
  EXPECT_TRUE(object.settings[4].value.list.IsEmpty());
  ASSERT_EQ(object.events.size(), 1u);
  EXPECT_EQ(object.events[0].name, "Done");
  EXPECT_EQ(object.events[0].line, 10);
}

TEST(QorSYPTemplateTest, RefusesWhatIsNotATemplateNamingTheLine) {
  const std::string head = "qorview 1\nobject A B\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "v.qview:1: the template is empty: it begins with \"qorview 1\""},
      {"object A B\nend\n", "v.qview:1: a template begins with \"qorview 1\""},
      {"qorview 2\n", "v.qview:1: format version \"2\" is not read by this frame (it reads 1)"},
      {"qorview 1\n", "v.qview:1: the template holds no object"},
      {"qorview 1\nend\n", "v.qview:2: expected \"object NAME CLASS\", found \"end\""},
      {"qorview 1\nobject ../etc B\nend\n",
       "v.qview:2: the object name \"../etc\" is not a name (letters, digits, _)"},
      {"qorview 1\nobject A lib/x.so\nend\n",
       "v.qview:2: the class name \"lib/x.so\" is not a class name (letters, digits, _)"},
      {"qorview 1\nobject A B C\nend\n", "v.qview:2: expected \"object NAME CLASS\""},
      {head, "v.qview:2: object A (line 2) is not ended by \"end\""},
      {head + "object C D\n", "v.qview:3: object A (line 2) is not ended: \"end\" comes first"},
      {head + "end\nobject A B\nend\n", "v.qview:4: an object A is defined already, line 2"},
      {head + "Title\nend\n", "v.qview:3: expected \"PROPERTY = VALUE\", \"on EVENT\" or \"end\""},
      {head + "Title =\nend\n", "v.qview:3: a value is missing after \"=\""},
      {head + "Title = \"open\nend\n", "v.qview:3: a quote is not closed"},
      {head + "Title = \"a\\q\"\nend\n",
       "v.qview:3: unknown escape \\q in a quoted text (use \\\", \\\\, \\n or \\t)"},
      {head + "Title = \"a\" b\nend\n", "v.qview:3: nothing may follow a quoted text"},
      {head + "Title = \"a\x01\"\nend\n",
       "v.qview:3: a control character inside a quoted text (write \\n or \\t)"},
      {head + "Title = yes\nend\n",
       "v.qview:3: a value is a quoted text, true, false, a whole number or a list [\"a\", \"b\"]; found "
       "yes"},
      {head + "Count = 99999999999\nend\n", "v.qview:3: the number 99999999999 is out of range"},
      {head + "Count = +1\nend\n",
       "v.qview:3: a value is a quoted text, true, false, a whole number or a list [\"a\", \"b\"]; found +1"},
      {head + "Filter = [\"a\",]\nend\n",
       "v.qview:3: a list holds quoted texts separated by commas: [\"Text files\", \"*.txt\"]"},
      {head + "Filter = [\"a\"] x\nend\n", "v.qview:3: a list ends with ] and nothing after it"},
      {head + "Filter = [\"a\"\nend\n", "v.qview:3: a list ends with ] and nothing after it"},
      {head + "Title = \"a\"\nTitle = \"b\"\nend\n", "v.qview:4: the property Title is set already, line 3"},
      {head + "on Done\non Done\nend\n", "v.qview:4: the event Done is heard already, line 3"},
      {head + "on\nend\n", "v.qview:3: expected \"on EVENT\""},
      {head + "on=1\nend\n", "v.qview:3: \"on\" is a keyword, not a property name"},
      {head + "object= 2\nend\n", "v.qview:3: \"object\" is a keyword, not a property name"},
      {head + "end x\n", "v.qview:3: \"end\" stands alone on its line"},
      {head + "Title = \"\xff\"\nend\n", "v.qview:3: the line is no valid UTF-8 text"},
      {head + "Title = \"" + std::string(5000, 'a') + "\"\nend\n",
       "v.qview:3: the line is longer than 4096 bytes"},
      {std::string(QorSYPTemplate::MaxBytes + 1, '#'), "v.qview: the template is larger than 262144 bytes"},
  };
  // The failure message shows the first 80 characters at most, since one of the texts is larger
  // than 262144 bytes.
  for (const auto& [text, expected] : cases) EXPECT_EQ(Parsed(text), expected) << text.substr(0, 80);
}

TEST(QorSYPTemplateTest, KeepsToItsLimits) {
  std::string objects = "qorview 1\n";
  for (std::size_t i = 0; i <= QorSYPTemplate::MaxObjects; ++i)
    objects += "object O" + std::to_string(i) + " C\nend\n";
  EXPECT_EQ(Parsed(objects), "v.qview:130: a template holds at most 64 objects");
  std::string list = "qorview 1\nobject A B\nL = [";
  // One past the limit again: 257 entries, with a comma before each but the first.
  for (std::size_t i = 0; i <= QorSYPTemplate::MaxListEntries; ++i)
    list += (i ? ", " : "") + std::string("\"x\"");
  EXPECT_EQ(Parsed(list + "]\nend\n"), "v.qview:3: a list holds at most 256 texts");
}

// Parse is told a name for its errors, while Load uses the path itself. A file that cannot be read
// has no line to name, so its error has another form.
TEST(QorSYPTemplateTest, LoadNamesTheFileInItsProblems) {
  QorTempDir folder;
  QorSYPTemplate parsed;
  QorString error;
  const QorString missing((folder / "missing.qview").string());
  EXPECT_FALSE(QorSYPTemplate::Load(missing, parsed, error));
  EXPECT_EQ(error, "cannot read the template \"" + missing + "\"");
  const QorString bad((folder / "bad.qview").string());
  QorWriteFile(bad.str(), "qorview 1\nobject A\n");
  EXPECT_FALSE(QorSYPTemplate::Load(bad, parsed, error));
  EXPECT_EQ(error, bad + ":2: expected \"object NAME CLASS\"");
}

// A model view of the tests, offered through a builder entered in the class-name dictionary as a module
// does.
class QorTestModelView : public QorAfrModelView {
 public:
  // Looks the meta-class up at each call and keeps no pointer, since the class may be withdrawn
  // with its builder. Without one, the object counts as a plain QorAfrModelView.
  const QorMetaObject* GetMetaObject() const override {
    const QorSYPMetaClass* meta = QorSYPMetaClass::Find("QorTestModelView");
    return meta ? meta->GetClass() : QorAfrModelView::MetaObject();
  }
  int count = 0;
};

QorBaseUnknown* CreateTestBuilder(void*) {
  auto* builder = new QorSYPMetaClassBuilder("QorTestModelView", "QorFrameTests");
  // The casts are unchecked: getter and setter may be handed views of this class and no others,
  // which holds because the factory below makes exactly those.
  builder->SetProperties_int(
      "Count", "int",
      [](const QorAfrModelView& view) { return static_cast<const QorTestModelView&>(view).count; },
      [](QorAfrModelView& view, int value) { static_cast<QorTestModelView&>(view).count = value; });
  builder->CreateMetaClass([]() -> QorAfrModelView* { return new QorTestModelView(); }, "QorAfrModelView");
  return builder;
}

// Describes QorSomethingElse but is entered below under the name for QorOtherView, so that the
// class found does not match the class asked for.
QorBaseUnknown* CreateWrongBuilder(void*) {
  auto* builder = new QorSYPMetaClassBuilder("QorSomethingElse", "QorFrameTests");
  builder->CreateMetaClass([]() -> QorAfrModelView* { return nullptr; }, "QorAfrModelView");
  return builder;
}

TEST(QorSYPMetaClassTest, AClassIsOfferedWhileItsBuilderIsEnteredAndNoLonger) {
  EXPECT_EQ(QorSYPMetaClass::Find("QorTestModelView"), nullptr);
  {
    // The entry's name is the class name followed by "SYPMetaClassBuilder", which is how Find
    // reaches the builder from "QorTestModelView". The entry lasts until the end of this block.
    QorFillDictionary entry("QorTestModelViewSYPMetaClassBuilder", "QorFrameTests", &CreateTestBuilder);
    QorSYPMetaClass* meta = QorSYPMetaClass::Find("QorTestModelView");
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(QorMetaObject::Find("QorTestModelView"), meta->GetClass());
    QorSYPTemplate parsed;
    QorString error;
    ASSERT_TRUE(
        QorSYPTemplate::Parse("qorview 1\nobject T QorTestModelView\n Count = 7\nend\n", "t", parsed, error));
    // Declared after the entry, so it is destroyed before it: the view goes while its class is
    // still on offer.
    std::unique_ptr<QorSYPView> view = QorSYPView::Create(parsed, nullptr, nullptr, error);
    ASSERT_TRUE(view) << error.str();
    auto* made = dynamic_cast<QorTestModelView*>(view->Find("T"));
    ASSERT_NE(made, nullptr);
    // The 7 went from the template's text through the setter registered in CreateTestBuilder; a
    // new view starts at 0.
    EXPECT_EQ(made->count, 7);
    EXPECT_EQ(made->GetSYPMetaClass(), meta);
  }
  EXPECT_EQ(QorSYPMetaClass::Find("QorTestModelView"), nullptr);
  EXPECT_EQ(QorMetaObject::Find("QorTestModelView"), nullptr) << "the stale meta-class went";

  QorDiagnosticsCapture capture;
  QorFillDictionary wrong("QorOtherViewSYPMetaClassBuilder", "QorFrameTests", &CreateWrongBuilder);
  EXPECT_EQ(QorSYPMetaClass::Find("QorOtherView"), nullptr) << "a builder of another class is refused";
  // The mismatch is also reported as a failed check, not just answered with null.
  EXPECT_FALSE(capture.CheckFailures().empty());
  // None of these is a class name: empty, starting with a digit, or holding a slash, a dot or a
  // blank.
  for (const char* name : {"", "9Lives", "a/b", "a.b", "x y"})
    EXPECT_EQ(QorSYPMetaClass::Find(name), nullptr);
}

TEST(QorSYPTemplateTest, WritesValuesBackAsATemplateReadsThem) {
  QorSYPProperty text{"Title", "QorUnicodeString", QorSYPProperty::Kind::UnicodeString};
  // Flag and number share the kind Int, so the type name decides the form: "bool" turns 1 into
  // true, while "int" writes the digits.
  QorSYPProperty flag{"Shown", "bool", QorSYPProperty::Kind::Int};
  QorSYPProperty number{"Count", "int", QorSYPProperty::Kind::Int};
  QorSYPProperty list{"Filter", "QorListOfQorUnicodeString", QorSYPProperty::Kind::Object};
  const std::string longText = "a folder with a \"long\" name\tand a tab, longer than any short string";
  // The quotes and the tab must come out as escapes, because Parse refuses a raw control character
  // inside a quoted text.
  EXPECT_EQ(QorSYPFormatValue(text, QorUnicodeString(longText.c_str())).str(),
            "\"a folder with a \\\"long\\\" name\\tand a tab, longer than any short string\"");
  EXPECT_EQ(QorSYPFormatValue(flag, 1), "true");
  EXPECT_EQ(QorSYPFormatValue(number, -3), "-3");
  QorSYPValue boxed = QorAdopt(QorBoxingOfQorListOfQorUnicodeString::Box({"Text files", "*.txt"}));
  EXPECT_EQ(QorSYPFormatValue(list, boxed), "[\"Text files\", \"*.txt\"]");
}

TEST(QorSysWeakRefTest, ReachesTheObjectUntilItGoesAndKeepsNothingAlive) {
  auto* object = new QorBaseUnknown();
  // Each call hands out a reference of its own to the same weak reference, so both results are
  // adopted and compare equal.
  QorSmartPtr<QorSysWeakRef> weak = QorAdopt(object->GetComponentWeakRef());
  QorSmartPtr<QorSysWeakRef> again = QorAdopt(object->GetComponentWeakRef());
  EXPECT_EQ(weak, again);
  EXPECT_EQ(weak->Get(), object);
  // The two weak references add nothing to the object's count, so the single Release below is
  // enough to destroy it.
  EXPECT_EQ(object->GetReferenceCount(), 1u);
  object->Release();
  EXPECT_EQ(weak->Get(), nullptr);
}

}  // namespace
