/*
 * Checks the base object class: counting references, asking for interfaces, class information at
 * run time and extensions that add an interface to a class from outside. Three small classes in
 * one line of descent serve the tests that climb from a class to its bases. Expected misuse is
 * caught by a diagnostics capture, which has to exist before the faulty step so that the reports
 * can be counted.
 */
#include <gtest/gtest.h>

#include "QorBaseUnknown.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"

namespace {

class QorTestBase : public QorBaseUnknown {
  QOR_DECLARE_CLASS
};
class QorTestMiddle : public QorTestBase {
  QOR_DECLARE_CLASS
};
class QorTestLeaf : public QorTestMiddle {
  QOR_DECLARE_CLASS
};

}  // namespace

QOR_IMPLEMENT_CLASS(QorTestBase, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorTestMiddle, QorTestBase, "QorFrame")
QOR_IMPLEMENT_CLASS(QorTestLeaf, QorTestMiddle, "QorFrame")

namespace {

// Counts its destructions; its destructor can hold itself for a moment, or release once too often.
class QorCountedObject : public QorBaseUnknown {
 public:
  enum class InDestructor { Nothing, HoldAndRelease, StrayRelease };
  // The counter belongs to the test and is held by reference, so it can still be read once the
  // object is gone.
  QorCountedObject(int& destroyed, InDestructor act) : _destroyed(destroyed), _act(act) {}
  ~QorCountedObject() override {
    ++_destroyed;
    // Takes and drops a reference while the destructor runs. The drop brings the count down again
    // and must not start a second destruction.
    if (_act == InDestructor::HoldAndRelease) QorSmartPtr<QorBaseUnknown> hold(this);
    // One release too many: it has to be reported as a failed check, with the destructor still run
    // just once.
    if (_act == InDestructor::StrayRelease) Release();
  }

 private:
  int& _destroyed;
  InDestructor _act;
};

TEST(QorBaseUnknown, ReleaseFreesExactlyOnce) {
  using Act = QorCountedObject::InDestructor;
  struct Case {
    Act act;
    size_t checkFailures;
  } cases[] = {{Act::Nothing, 0}, {Act::HoldAndRelease, 0}, {Act::StrayRelease, 1}};
  for (const Case& c : cases) {
    QorDiagnosticsCapture capture;
    int destroyed = 0;
    auto* object = new QorCountedObject(destroyed, c.act);
    // A new object already carries one reference, that of its maker, so the first AddRef answers
    // 2.
    EXPECT_EQ(object->AddRef(), 2u);
    EXPECT_EQ(object->Release(), 1u);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(capture.CheckFailures().size(), c.checkFailures);
  }
}

TEST(QorBaseUnknown, QueryInterfaceAddsAReferenceOrAnswersNoInterface) {
  auto object = QorAdopt(new QorTestLeaf);
  void* out = nullptr;
  ASSERT_EQ(object->QueryInterface(IID_QorBaseUnknown, &out), S_OK);
  EXPECT_EQ(out, object.get());
  // QorAdopt took over the first reference without adding one; the second came from the query and
  // has to be released by the caller.
  EXPECT_EQ(object->GetReferenceCount(), 2u);
  object->Release();

  // Filled with a valid pointer beforehand, so that the null afterwards must come from the failed
  // query.
  out = object.get();
  EXPECT_EQ(object->QueryInterface(QorIID{"QorINothing"}, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(object->QueryInterface(IID_QorBaseUnknown, nullptr), E_INVALIDARG);
  EXPECT_EQ(object->GetReferenceCount(), 1u);
}

TEST(QorBaseUnknown, ClassesKnowTheirBasesThroughEveryLevel) {
  QorTestLeaf leaf;
  QorTestMiddle middle;
  EXPECT_STREQ(leaf.IsA(), "QorTestLeaf");
  for (const char* name : {"QorTestLeaf", "QorTestMiddle", "QorTestBase", "QorBaseUnknown"})
    EXPECT_TRUE(leaf.IsAKindOf(name)) << name;
  EXPECT_FALSE(leaf.IsAKindOf("QorTestOther"));
  EXPECT_FALSE(leaf.IsAKindOf(nullptr));
  EXPECT_FALSE(middle.IsAKindOf("QorTestLeaf"));
  // The argument counts levels upwards: 0 is the class itself, 2 is QorTestBase, and 4 lies beyond
  // QorBaseUnknown and gives an empty text.
  EXPECT_EQ(leaf.GetResourceFilename(0), "QorTestLeaf");
  EXPECT_EQ(leaf.GetResourceFilename(2), "QorTestBase");
  EXPECT_EQ(leaf.GetResourceFilename(4), "");
}

TEST(QorMetaObject, IsRegisteredOnceAndADuplicateIsReported) {
  const QorMetaObject* meta = QorTestLeaf::MetaObject();
  EXPECT_EQ(QorTestLeaf::MetaObject(), meta);
  EXPECT_EQ(QorMetaObject::Find("QorTestLeaf"), meta);
  EXPECT_STREQ(meta->GetFramework(), "QorFrame");
  {
    QorDiagnosticsCapture capture;
    QorMetaObject duplicate("QorTestLeaf", QorTestBase::MetaObject(), "QorFrame");
    ASSERT_EQ(capture.CheckFailures().size(), 1u);
    EXPECT_NE(capture.CheckFailures()[0].text.SearchSubString("QorTestLeaf"), -1);
  }
  // The duplicate has been destroyed by now. Neither its making nor its end may disturb the entry
  // of the first registration.
  EXPECT_EQ(QorMetaObject::Find("QorTestLeaf"), meta);
}

QOR_DEFINE_IID(QorITestExtension);

// Implements QorITestExtension for the object it extends.
class QorTestExtension : public QorBaseUnknown {
 public:
  explicit QorTestExtension(QorBaseUnknown* object) : extended(object) {}
  QorBaseUnknown* extended;
};

QorBaseUnknown* CreateTestExtension(QorBaseUnknown* extended) {
  return new QorTestExtension(extended);
}

TEST(QorBaseUnknown, ExtensionsServeTheExtendedClassAndItsDescendants) {
  QorTestLeaf leaf;
  QorTestBase base;
  {
    // The extension is entered for the middle class: the leaf below it is served, the base above
    // it is not. The entry counts as long as it lives, so after the block the leaf has lost the
    // interface too.
    QorExtensionEntry entry("QorTestMiddle", IID_QorITestExtension, &CreateTestExtension);
    auto extension = QorQuery<QorTestExtension>(&leaf, IID_QorITestExtension);
    ASSERT_TRUE(extension);
    EXPECT_EQ(extension->extended, &leaf);
    EXPECT_FALSE(QorQuery<QorTestExtension>(&base, IID_QorITestExtension));
  }
  EXPECT_FALSE(QorQuery<QorTestExtension>(&leaf, IID_QorITestExtension));
}

}  // namespace
