/*
 * Checks that a chain of user command records survives being written to the settings, saved and
 * read back, and that restoring it makes the runtime headers that do not exist yet. The path is
 * write, save, Restart, restore: Restart drops the headers and repositories held in memory, so
 * what comes back was read from the saved settings. Header list, repositories and settings
 * directory are shared by the whole process, so the fixture clears them around each test. Other
 * tests hand damaged trees straight to the registered reader, release chains of records, and
 * follow accelerators into a repository of their own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorSettingTree.h"
#include "QorTempDir.h"

namespace {

class QorUserHeaders : public testing::Test {
 protected:
  // Runs before each test, so headers or repositories left by other tests in the process cannot be
  // taken for results of this one. The serializer is registered here because the tests write
  // QorHeaderAttributes and look up their reader by class name.
  void SetUp() override {
    QorCommandHeaderList::ReleaseAllHeaders();
    QorFrameEnvironment::SetSettingsDirectory(QorString(_settings.str()));
    QorSettingRepository::ResetAll();
    QorRegisterHeaderAttributesSerializer();
  }
  // The _settings member is destroyed only after TearDown, so its directory object is still alive
  // while the repositories are dropped.
  void TearDown() override {
    QorCommandHeaderList::ReleaseAllHeaders();
    QorSettingRepository::ResetAll();
    QorFrameEnvironment::Reset();
  }

  // A new run of the frame: what was not saved is gone, headers too.
  static void Restart() {
    // The settings directory stays set, so a repository asked for afterwards starts from the saved
    // files. Tests call GetRepository again after this rather than keep a pointer from before.
    QorCommandHeaderList::ReleaseAllHeaders();
    QorSettingRepository::ResetAll();
  }

  // The argument is derived from the identifier, "b" giving "ref:b", so a test can tell whose
  // argument it got back. The caller owns the new record until it is linked into a chain, which is
  // then released through its head.
  static QorHeaderAttributes* Record(const char* id, const char* title) {
    return new QorHeaderAttributes(id, "QorAutoUI", "QorScriptReplayCmd2", QorString("ref:") + id,
                                   QorUnicodeString("User"), QorUnicodeString(title));
  }

  // The identifiers of a chain, in order.
  static std::vector<QorString> Identifiers(const QorHeaderAttributes* chain) {
    // A null chain gives an empty vector.
    std::vector<QorString> ids;
    for (; chain; chain = chain->GetNext()) ids.push_back(chain->GetID());
    return ids;
  }

  QorTempDir _settings;
};

TEST_F(QorUserHeaders, ChainWrittenUnderFrameCommandsComesBackWithItsRuntimeHeaders) {
  QorHeaderAttributes* head = Record("UserCommand001ID", "UserCommand001");
  head->SetNext(Record("UserCommand002ID", "Deux Ü"));
  QorSettingRepository* settings = QorSettingRepository::GetRepository("FrameConfig");
  // Only the head is passed; the second record is stored because it follows in the chain.
  ASSERT_EQ(settings->WriteSetting("FrameCommands", head), S_OK);
  // Without this save, Restart would discard the chain and the restore would have nothing to read.
  ASSERT_EQ(settings->SaveRepository(), S_OK);
  head->Release();
  Restart();

  // A header of the frame's own with a recorded identifier is not made twice.
  auto* existing = new QorCommandHeader("UserCommand001ID", "Lib", "Cls", "", 1);
  QorHeaderAttributes* chain = nullptr;
  // The returned chain holds both records, although only the second still needs a header.
  ASSERT_EQ(QorRestoreUserHeaders(QorSettingRepository::GetRepository("FrameConfig"), chain), S_OK);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(Identifiers(chain), (std::vector<QorString>{"UserCommand001ID", "UserCommand002ID"}));
  const QorHeaderAttributes* second = chain->GetNext();
  EXPECT_EQ(second->GetLibrary(), "QorAutoUI");
  EXPECT_EQ(second->GetClass(), "QorScriptReplayCmd2");
  EXPECT_EQ(second->GetArgument(), "ref:UserCommand002ID");
  EXPECT_EQ(second->GetCategory(), QorUnicodeString("User"));
  // The non-ASCII letter shows that the title keeps its characters through the saved settings.
  EXPECT_EQ(second->GetTitle(), QorUnicodeString("Deux Ü"));

  // Comparing pointers proves that the header made above is still the listed one, not an equal
  // copy.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("UserCommand001ID", 1), existing);
  QorCommandHeader* made = QorCommandHeader::GetHeaderFromList("UserCommand002ID", 1);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsAKindOf("QorRuntimeHeader"));
  EXPECT_EQ(made->GetTitle(), QorUnicodeString("Deux Ü"));
  EXPECT_EQ(made->GetCategory2(), QorUnicodeString("User"));
  EXPECT_EQ(made->GetArgument(), "ref:UserCommand002ID");
  EXPECT_EQ(made->GetClass(), "QorScriptReplayCmd2");
  // One header existed and one was made; a second header for UserCommand001ID would give 3.
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(0), 2);
  chain->Release();
}

TEST_F(QorUserHeaders, NothingStoredGivesNoChainAndUnusableRecordsAreLeftOutAndReported) {
  // The chain starts out non-null, so the null found after the call shows that the call itself
  // cleared it. The sentinel keeps ownership of the record.
  QorSmartPtr<QorHeaderAttributes> sentinel = QorAdopt(Record("x", "x"));
  QorHeaderAttributes* chain = sentinel.get();
  // S_FALSE is a success code: having nothing stored is not an error.
  EXPECT_EQ(QorRestoreUserHeaders(QorSettingRepository::GetRepository("FrameConfig"), chain), S_FALSE);
  EXPECT_EQ(chain, nullptr);

  QorSettingObjectReader reader = QorSettingObjectEntry::FindReader("QorHeaderAttributes");
  ASSERT_NE(reader, nullptr);
  // Builds a usable record with "t" as the text of each other field, so that a case below spoils
  // just one thing.
  auto record = [](const char* id) {
    QorSettingTree item = QorSettingTree::MakeMap();
    for (const char* key : {"library", "class", "argument", "category", "title"}) item.Set(key, "t");
    item.Set("id", id);
    return item;
  };
  QorSettingTree tree = QorSettingTree::MakeMap();
  // Set gives back a reference to the stored list, so the appends below go into the tree itself.
  QorSettingTree& records = tree.Set("records", QorSettingTree::MakeList());
  records.Append(record("Good1"));
  records.Append(record(""));
  QorSettingTree wrongType = record("Bad");
  wrongType.Set("title", 12);
  records.Append(wrongType);
  // This entry is a number where a map is expected.
  records.Append(QorSettingTree(3));
  records.Append(record("Good2"));

  QorDiagnosticsCapture capture;
  QorBaseUnknown* object = nullptr;
  // Three of the five entries are unusable: an empty identifier, a number as title and a bare
  // number. The reader still succeeds with the other two and reports one error for each it leaves
  // out.
  ASSERT_EQ(reader(tree, object), S_OK);
  auto* read = dynamic_cast<QorHeaderAttributes*>(object);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Identifiers(read), (std::vector<QorString>{"Good1", "Good2"}));
  EXPECT_EQ(capture.Errors().size(), 3u);
  EXPECT_TRUE(capture.HasError({"record 2"}));
  read->Release();

  object = nullptr;
  // A tree without "records" is a failure as a whole, unlike a list with some bad entries.
  EXPECT_EQ(reader(QorSettingTree::MakeMap(), object), E_FAIL);
  EXPECT_EQ(object, nullptr);
}

// Another class kept in settings, stored where the frame expects its user headers.
class QorTestOtherObject : public QorBaseUnknown {
  QOR_DECLARE_CLASS
};
QOR_IMPLEMENT_CLASS(QorTestOtherObject, QorBaseUnknown, "QorTests")

HRESULT WriteNothing(QorBaseUnknown*, QorSettingTree& tree) {
  // An empty map is enough, because ReadPlain ignores the tree and makes a new object.
  tree = QorSettingTree::MakeMap();
  return S_OK;
}
HRESULT ReadPlain(const QorSettingTree&, QorBaseUnknown*& object) {
  object = new QorTestOtherObject;
  return S_OK;
}

TEST_F(QorUserHeaders, ObjectOfAnotherClassUnderFrameCommandsIsRefusedAndKept) {
  // The entry is set up before the object is written, so that its class has a writer and a reader
  // by then.
  QorSettingObjectEntry entry("QorTestOtherObject", &WriteNothing, &ReadPlain);
  QorSettingRepository* settings = QorSettingRepository::GetRepository("FrameConfig");
  QorSmartPtr<QorBaseUnknown> other = QorAdopt<QorBaseUnknown>(new QorTestOtherObject);
  ASSERT_EQ(settings->WriteSetting("FrameCommands", other.get()), S_OK);

  QorDiagnosticsCapture capture;
  QorHeaderAttributes* chain = nullptr;
  EXPECT_EQ(QorRestoreUserHeaders(settings, chain), E_FAIL);
  EXPECT_EQ(chain, nullptr);
  EXPECT_TRUE(capture.HasError({"FrameCommands", "QorTestOtherObject"}));
  // Refusing the object must not erase it: the setting is still there after the failed restore.
  EXPECT_TRUE(settings->IsPresent("FrameCommands"));
}

TEST_F(QorUserHeaders, UnlinkingARecordReleasesItAloneAndALongChainIsReleasedWithoutDeepNesting) {
  // The chain a, b, c with b taken out, the way stale macro records are.
  QorHeaderAttributes* head = Record("a", "a");
  head->SetNext(Record("b", "b"));
  head->GetNext()->SetNext(Record("c", "c"));
  QorHeaderAttributes* b = head->GetNext();
  // The order matters: the head is linked past b first, then b is cut off from c, and only then
  // released. Releasing a record also releases what follows it, so without the cut c would go with
  // b.
  head->SetNext(b->GetNext());
  b->SetNext(nullptr);
  b->Release();
  EXPECT_EQ(Identifiers(head), (std::vector<QorString>{"a", "c"}));
  head->Release();

  QorHeaderAttributes* longHead = Record("0", "0");
  QorHeaderAttributes* last = longHead;
  // Together with the head this makes 200000 records. A release calling itself once per record
  // would nest that deep and could exhaust the stack. Keeping the last record at hand avoids
  // walking the chain for each link.
  for (int i = 1; i < 200000; ++i) {
    last->SetNext(Record("n", "n"));
    last = last->GetNext();
  }
  // A record still held elsewhere survives the release of its chain with what follows it.
  QorSmartPtr<QorHeaderAttributes> kept(last);
  longHead->Release();
  // The last record had two references, the chain's and this pointer's; releasing the chain takes
  // away just its own.
  EXPECT_EQ(kept->GetReferenceCount(), 1u);
}

TEST_F(QorUserHeaders, AcceleratorsOfRuntimeHeadersAreKeptInAfrCommandsAccelerators) {
  // The cast gives the null argument a type, as the class can also be built from a QorString,
  // which is done further down.
  auto* user =
      new QorRuntimeHeader("UserCommand001ID", "Lib", "Cls", static_cast<const QorString*>(nullptr), 1);
  auto* plain = new QorCommandHeader("Plain", "Lib", "Cls", "", 1);
  user->SetAccelerator(QorUnicodeString("Ctrl+U"));
  plain->SetAccelerator(QorUnicodeString("Ctrl+P"));
  QorSettingRepository* accelerators = QorSettingRepository::GetRepository("AfrCommandsAccelerators");
  // Just the runtime header's accelerator goes into this repository; the plain header's does not.
  EXPECT_TRUE(accelerators->IsPresent("UserCommand001ID"));
  EXPECT_FALSE(accelerators->IsPresent("Plain"));
  ASSERT_EQ(accelerators->SaveRepository(), S_OK);
  Restart();

  // A new header with the same identifier finds its saved accelerator again without any call to
  // SetAccelerator.
  user = new QorRuntimeHeader("UserCommand001ID", "Lib", "Cls", QorString("argument"), 1);
  EXPECT_EQ(user->GetAccelerator(), QorUnicodeString("Ctrl+U"));
  EXPECT_EQ(user->GetArgument(), "argument");
  // Back to its default, the accelerator is no longer recorded.
  user->SetAccelerator(user->GetDefaultAccelerator());
  EXPECT_FALSE(QorSettingRepository::GetRepository("AfrCommandsAccelerators")->IsPresent("UserCommand001ID"));
}

}  // namespace
