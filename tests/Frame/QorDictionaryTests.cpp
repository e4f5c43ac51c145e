/*
 * Checks how a class name leads to a factory function, and how an object is created from a library
 * loaded on demand. Registration is tested in process first, with two local factories told apart
 * by address. The fixture then points the frame at a plug-in folder, where the tests load, use and
 * unload a real shared library. Loaded modules and the module directory outlive a single test, so
 * the fixture undoes both.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "QorBaseUnknown.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorFrameEnvironment.h"

namespace {

QorBaseUnknown* CreatePlainObject(void*) {
  return new QorBaseUnknown;
}
// Serves as the address the duplicate registration offers, so that a lookup shows which of the two
// entries won.
QorBaseUnknown* CreateNothing(void*) {
  return nullptr;
}

TEST(QorFillDictionary, EntryLivesAsLongAsItsObjectAndDuplicatesAreRefused) {
  {
    QorFillDictionary entry("QorTestDictionaryClass", "QorTestLibrary", &CreatePlainObject);
    QorString library;
    EXPECT_EQ(QorFillDictionary::Find("QorTestDictionaryClass", &library), &CreatePlainObject);
    EXPECT_EQ(library, "QorTestLibrary");

    QorDiagnosticsCapture capture;
    QorFillDictionary duplicate("QorTestDictionaryClass", "QorOtherLibrary", &CreateNothing);
    ASSERT_EQ(capture.CheckFailures().size(), 1u);
    EXPECT_NE(capture.CheckFailures()[0].text.SearchSubString("QorTestDictionaryClass"), -1);
    // Unregistering compares the factory as well as the name: a factory that does not hold the
    // entry gets S_FALSE, and the first registration stays.
    EXPECT_EQ(QorFillDictionary::Unregister("QorTestDictionaryClass", &CreateNothing), S_FALSE);
    EXPECT_EQ(QorFillDictionary::Find("QorTestDictionaryClass"), &CreatePlainObject);
  }
  EXPECT_EQ(QorFillDictionary::Find("QorTestDictionaryClass"), nullptr);

  QorDiagnosticsCapture capture;
  EXPECT_EQ(QorFillDictionary::Register("", "QorTestLibrary", &CreatePlainObject), E_INVALIDARG);
  EXPECT_EQ(QorFillDictionary::Register("QorTestNoFactory", "QorTestLibrary", nullptr), E_INVALIDARG);
  EXPECT_EQ(capture.CheckFailures().size(), 2u);
}

// The test plug-in lives in its own folder; the frame is told to look for modules there.
class QorExternalObjects : public testing::Test {
 protected:
  void SetUp() override { QorFrameEnvironment::SetModuleDirectory(QOR_TEST_PLUGIN_DIR); }
  void TearDown() override {
    // Needed when a test stops halfway with the plug-in loaded; if it is already gone, the call
    // just returns S_FALSE.
    QorUnloadModule("QorTestPlugin");
    QorFrameEnvironment::SetModuleDirectory("");
  }
  static bool PluginInMemory() {
    // With RTLD_NOLOAD, dlopen returns a handle only for a library that is already resident. The
    // handle counts as a reference, so it is closed at once; otherwise the probe itself would keep
    // the library in memory.
    void* handle = dlopen(QOR_TEST_PLUGIN_DIR "/libQorTestPlugin.so", RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
  }
};

TEST_F(QorExternalObjects, LoadsTheLibraryOnDemandAndUnloadsIt) {
  ASSERT_FALSE(QorIsModuleLoaded("QorTestPlugin"));
  ASSERT_EQ(QorFillDictionary::Find("QorTestPluginObject"), nullptr);

  int made = 0;
  // The count is kept in the test's own variable, so it goes on to 2 after the library has been
  // unloaded and loaded again.
  QorBaseUnknown* object = QorCreateExternalObject("QorTestPluginObject", "QorTestPlugin", &made);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_STREQ(object->IsA(), "QorTestPluginObject");
  EXPECT_TRUE(object->IsAKindOf("QorBaseUnknown"));
  EXPECT_STREQ(object->GetMetaObject()->GetFramework(), "QorTestPlugin");
  EXPECT_TRUE(QorIsModuleLoaded("QorTestPlugin"));
  EXPECT_EQ(QorLoadModule("QorTestPlugin"), S_FALSE);
  // The object's code lives in the plug-in, so it must be released before the library is unloaded.
  object->Release();

  {
    QorDiagnosticsCapture capture;
    // With a null argument no object comes back, yet no error is recorded, unlike for a missing
    // library or class.
    EXPECT_EQ(QorCreateExternalObject("QorTestPluginObject", "QorTestPlugin", nullptr), nullptr);
    EXPECT_TRUE(capture.Errors().empty());
  }

  EXPECT_EQ(QorUnloadModule("QorTestPlugin"), S_OK);
  EXPECT_FALSE(QorIsModuleLoaded("QorTestPlugin"));
  EXPECT_FALSE(PluginInMemory());
  // The library's static destructors ran: its class and its meta-class are gone with it.
  EXPECT_EQ(QorFillDictionary::Find("QorTestPluginObject"), nullptr);
  EXPECT_EQ(QorMetaObject::Find("QorTestPluginObject"), nullptr);
  EXPECT_EQ(QorUnloadModule("QorTestPlugin"), S_FALSE);

  QorBaseUnknown* again = QorCreateExternalObject("QorTestPluginObject", "QorTestPlugin", &made);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(made, 2);
  again->Release();
}

TEST_F(QorExternalObjects, MissingLibrariesAndClassesAreReported) {
  struct Case {
    const char* className;
    const char* library;
    const char* reported;
  } cases[] = {
      {"QorTestPluginObject", "QorNoSuchModule", "Cannot load the module \"QorNoSuchModule\""},
      {"QorNoSuchClass", "QorTestPlugin", "offers no class \"QorNoSuchClass\""},
      {"QorTestPluginObject", "QorTestOtherName", "belongs to the library \"QorTestPlugin\""},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so that an earlier error cannot satisfy a later expectation.
    QorDiagnosticsCapture capture;
    EXPECT_EQ(QorCreateExternalObject(c.className, c.library, nullptr), nullptr) << c.library;
    EXPECT_TRUE(capture.HasError({c.reported})) << c.reported;
  }
}

TEST_F(QorExternalObjects, LibraryNamesThatCouldLeaveTheModuleFolderAreRefused) {
  for (const char* name : {"../x", "/abs", "a/b", "a\\b", "..", ".hidden", "", "a b", "x;rm", "lib\nname"}) {
    QorDiagnosticsCapture capture;
    EXPECT_EQ(QorCreateExternalObject("QorTestPluginObject", name, nullptr), nullptr) << name;
    EXPECT_TRUE(capture.HasError({"is refused"})) << name;
    EXPECT_EQ(QorLoadModule(name), E_INVALIDARG) << name;
  }
  EXPECT_FALSE(PluginInMemory());
  EXPECT_TRUE(QorIsValidModuleName("QorAfrCustomize"));
  // A dot is refused at the start of a name but accepted inside it.
  EXPECT_TRUE(QorIsValidModuleName("Qor-Test_2.1"));
}

}  // namespace
