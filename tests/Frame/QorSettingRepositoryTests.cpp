/*
 * Takes typed values, arrays, texts and frame objects through the settings repository within one
 * process: WriteSetting changes memory, SaveRepository writes the JSON file, and ReadSetting after
 * Reopen shows what the disk kept. Folders and cached repositories are shared by the process, so
 * the fixture sets the folders and drops the cache for each test. Frame objects pass through a
 * QorSettingTree, with the writer and reader registered in kShapeEntry. Further tests plant
 * hand-written, damaged or linked files and check what is merged, restored, set aside or refused,
 * and what is reported.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <string>

#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"

namespace fs = std::filesystem;

namespace {

// Every test has its own settings and administrator folders, neither created yet, and nothing cached.
class QorSettingRepositoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QorFrameEnvironment::SetSettingsDirectory(settings.string());
    QorFrameEnvironment::SetAdminDirectory(admin.string());
    QorSettingRepository::ResetAll();
  }
  void TearDown() override {
    QorSettingRepository::ResetAll();
    QorFrameEnvironment::Reset();
  }
  static QorSettingRepository* Open(const char* name = "Test") {
    QorSettingRepository* repository = QorSettingRepository::GetRepository(name, 0, 1, nullptr);
    // This reports a null repository but does not stop the test; the caller still gets the null
    // pointer.
    EXPECT_NE(repository, nullptr) << name;
    return repository;
  }
  // What the next start of the frame sees.
  static QorSettingRepository* Reopen(const char* name = "Test") {
    // Repositories are cached by name, so without the reset Open would return the one in memory.
    // Pointers taken before this call belong to the dropped cache, and tests replace them with the
    // result.
    QorSettingRepository::ResetAll();
    return Open(name);
  }
  // The files of the settings folder whose names start with prefix.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    // The iterator throws if the folder does not exist, so a repository or the test itself must
    // have made it first. Directory order is unspecified, hence the sort below.
    for (const auto& entry : fs::directory_iterator(settings))
      if (entry.path().filename().string().starts_with(prefix))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Declared before settings and admin, which are built from it: members are initialised in order
  // of declaration.
  QorTempDir root;
  fs::path settings = root / "settings";
  fs::path admin = root / "admin";
};

// A small frame object that settings keep through its writer and reader; a circle has no entry of its own
// and is kept as a shape.
class QorSettingTestShape : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  QorString name;
  QorUnicodeString title;
  double weight = 1.0;
  std::vector<std::pair<int, int>> points;
  QorSettingTree extra;

  // The cast is unchecked and relies on being called for a shape or a class derived from it. For a
  // circle the same fields are written, so nothing in the tree tells the two apart.
  static HRESULT Write(QorBaseUnknown* object, QorSettingTree& tree) {
    auto* shape = static_cast<QorSettingTestShape*>(object);
    // A shape with this name lets a test see what WriteSetting does when a writer fails.
    if (shape->name == "unwritable") return E_FAIL;
    tree.Set("name", shape->name);
    tree.Set("title", shape->title.ConvertToUTF8());
    tree.Set("weight", shape->weight);
    // Set returns the member stored in the tree, so the list is filled in place. The points {1, 2}
    // and {-3, 4} become [[1, 2], [-3, 4]].
    QorSettingTree& points = tree.Set("points", QorSettingTree::MakeList());
    for (auto [x, y] : shape->points) {
      QorSettingTree& point = points.Append(QorSettingTree::MakeList());
      point.Append(x);
      point.Append(y);
    }
    tree.Set("extra", shape->extra);
    return S_OK;
  }
  static HRESULT Read(const QorSettingTree& tree, QorBaseUnknown*& object) {
    // The smart pointer owns the shape while it is being filled, so an early return frees it and
    // leaves object as the caller passed it. Detach hands the one reference over to the caller.
    auto shape = QorAdopt(new QorSettingTestShape);
    QorString title;
    // Name, title and weight are required. Points and extra may be absent, and the shape then
    // keeps its empty defaults.
    if (!tree.Get("name", shape->name) || !tree.Get("title", title) || !tree.Get("weight", shape->weight))
      return E_FAIL;
    shape->title = QorUnicodeString(title);
    const QorSettingTree* points = tree.Find("points");
    // Items count from 1, and the test for null comes first so that a tree without points skips
    // the loop.
    for (int i = 1; points && i <= points->Size(); ++i) {
      int x = 0, y = 0;
      if (!points->Item(i).Item(1).Get(x) || !points->Item(i).Item(2).Get(y)) return E_FAIL;
      shape->points.emplace_back(x, y);
    }
    if (const QorSettingTree* extra = tree.Find("extra")) shape->extra = *extra;
    object = shape.Detach();
    return S_OK;
  }
  // The class is not compared, so a circle equals the plain shape it comes back as. Weight is
  // compared exactly: a round trip that loses the last digit of a real fails.
  bool operator==(const QorSettingTestShape& o) const {
    return name == o.name && title == o.title && weight == o.weight && points == o.points && extra == o.extra;
  }
};
QOR_IMPLEMENT_CLASS(QorSettingTestShape, QorBaseUnknown, "QorFrameTests")

class QorSettingTestCircle : public QorSettingTestShape {
  QOR_DECLARE_CLASS
};
QOR_IMPLEMENT_CLASS(QorSettingTestCircle, QorSettingTestShape, "QorFrameTests")

// A class that no settings entry knows.
class QorSettingTestOpaque : public QorBaseUnknown {
  QOR_DECLARE_CLASS
};
QOR_IMPLEMENT_CLASS(QorSettingTestOpaque, QorBaseUnknown, "QorFrameTests")

const QorSettingObjectEntry kShapeEntry("QorSettingTestShape", &QorSettingTestShape::Write,
                                        &QorSettingTestShape::Read);

// The values are picked to break a careless round trip: 0.1 has no exact binary form, INT_MAX is
// the edge of int, 1LL << 40 needs more than 32 bits, and the title mixes scripts with a character
// outside the basic plane. The extra map holds a null member as well.
QorSmartPtr<QorSettingTestShape> MakeShape(const char* name, bool circle = false) {
  auto shape = QorAdopt(circle ? new QorSettingTestCircle : new QorSettingTestShape);
  shape->name = name;
  shape->title = QorUnicodeString("Forme ✓ 形 😀");
  shape->weight = 0.1;
  shape->points = {{1, 2}, {-3, INT_MAX}};
  shape->extra = QorSettingTree::MakeMap();
  shape->extra.Set("z", QorSettingTree());
  shape->extra.Set("a", QorSettingTree::MakeList()).Append(QorSettingTree(1LL << 40));
  return shape;
}

// Gives an empty pointer if the read fails or the object is no shape. ReadSetting hands over a
// reference, which adopted releases on return; the pointer that is returned holds its own, so the
// caller ends up with a count of 1.
QorSmartPtr<QorSettingTestShape> ReadShape(QorSettingRepository* repository, const char* key) {
  QorBaseUnknown* object = nullptr;
  if (FAILED(repository->ReadSetting(key, object)) || !object) return {};
  auto adopted = QorAdopt(object);
  return adopted->IsAKindOf("QorSettingTestShape") ? QorSmartPtr(static_cast<QorSettingTestShape*>(object))
                                                   : QorSmartPtr<QorSettingTestShape>();
}

// The corruption cases search this text for exact pieces such as "value": 3, so a change of
// spacing or values here has to be followed there.
const std::string kValidFile = R"({
  "format": "QorSettings",
  "version": 1,
  "attributes": {
    "Count": {"type": "int", "value": 3},
    "IconSize": {"type": "QorString", "value": "small"}
  }
})";

// Replaces the first occurrence alone. The text must contain what: if it does not, find gives npos
// and replace throws std::out_of_range.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  return text.replace(text.find(what), what.size(), with);
}

// A list of lists... of the given depth.
QorSettingTree NestedLists(int depth) {
  // The outermost list is level 1, so the loop adds depth - 1 more: depth 3 gives [[[]]]. The
  // pointer level moves to the list just appended, inside the tree being built.
  QorSettingTree tree = QorSettingTree::MakeList();
  QorSettingTree* level = &tree;
  for (int i = 1; i < depth; ++i) level = &level->Append(QorSettingTree::MakeList());
  return tree;
}

// Plain text rather than a tree, so it can nest deeper than a tree may: depth 2 gives [[]].
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace

TEST_F(QorSettingRepositoryTest, SameNameGivesTheSameRepositoryAndTheFolderIsMade) {
  QorSettingRepository* repository = Open("FrameGeneral");
  EXPECT_EQ(Open("FrameGeneral"), repository);
  EXPECT_NE(Open("AfrCommandsAccelerators"), repository);
  // Opening a repository makes the folder, before anything has been saved.
  EXPECT_TRUE(fs::is_directory(settings));
  EXPECT_EQ(repository->GetPath(), QorString((settings / "FrameGeneral.json").string()));
  EXPECT_TRUE(repository->IsAKindOf("QorSettingRepository"));
  EXPECT_FALSE(repository->HasUnsavedChanges());
}

TEST_F(QorSettingRepositoryTest, NamesThatCouldLeaveTheSettingsFolderAreRefused) {
  // Besides separators and dot names, the list holds an empty name, a backslash and a line break.
  // Each one must give a null repository and exactly one error.
  for (const char* name : {"../x", "a/b", "", "..", ".hidden", "a\\b", "x\n"}) {
    SCOPED_TRACE(name);
    QorDiagnosticsCapture capture;
    EXPECT_EQ(QorSettingRepository::GetRepository(name, 0, 1, nullptr), nullptr);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.HasError({"settings repository name", "is refused"})) << capture.Errors()[0].str();
  }
  QorDiagnosticsCapture capture;
  // A name can also be refused for its length alone; this one has 201 harmless letters.
  EXPECT_EQ(QorSettingRepository::GetRepository(std::string(201, 'n'), 0, 1, nullptr), nullptr);
  // This is where "../x" would have ended up, as the settings folder lies directly in root.
  EXPECT_FALSE(fs::exists(root / "x.json"));
}

TEST_F(QorSettingRepositoryTest, ReadsOfMissingKeysOrOtherTypesFailAndKeepTheCallersValue) {
  QorSettingRepository* repository = Open();
  ASSERT_EQ(repository->WriteSetting("Count", 3), S_OK);
  ASSERT_EQ(repository->WriteSetting("Name", "Part"), S_OK);
  ASSERT_EQ(repository->WriteSetting("Title", QorUnicodeString("Pièce")), S_OK);
  const int pair[] = {1, 2};
  ASSERT_EQ(repository->WriteSetting("Pair", pair, 2), S_OK);

  // The targets start with marked values, so the checks below can tell an untouched target from
  // one that was cleared or partly filled.
  int number = -1;
  QorString text("kept");
  QorUnicodeString title("kept");
  int three[] = {7, 7, 7};
  EXPECT_EQ(repository->ReadSetting("Absent", number), QOR_E_SETTING_MISSING);
  EXPECT_EQ(repository->ReadSetting("Name", number), QOR_E_SETTING_TYPE);
  EXPECT_EQ(repository->ReadSetting("Count", text), QOR_E_SETTING_TYPE);
  // The two text types are kept apart in both directions: a QorString is not converted for a
  // QorUnicodeString read, nor the other way round.
  EXPECT_EQ(repository->ReadSetting("Name", title), QOR_E_SETTING_TYPE);
  EXPECT_EQ(repository->ReadSetting("Title", text), QOR_E_SETTING_TYPE);
  // Three values are asked for and two are stored. The read fails as a whole, and three[0] stays 7
  // instead of taking the 1.
  EXPECT_EQ(repository->ReadSetting("Pair", three, 3), QOR_E_SETTING_COUNT);
  EXPECT_EQ(number, -1);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(title, QorUnicodeString("kept"));
  EXPECT_EQ(three[0], 7);
  QorBaseUnknown* object = nullptr;
  EXPECT_EQ(repository->ReadSetting("Count", object), QOR_E_SETTING_TYPE);
  EXPECT_EQ(object, nullptr);

  // A negative count or a null array is a mistake of the caller and raises a check failure. The
  // failed reads above are ordinary outcomes; they come before this capture and are not counted by
  // it.
  QorDiagnosticsCapture capture;
  EXPECT_EQ(repository->ReadSetting("Pair", three, -1), E_INVALIDARG);
  EXPECT_EQ(repository->ReadSetting("Pair", static_cast<int*>(nullptr), 2), E_INVALIDARG);
  EXPECT_EQ(capture.CheckFailures().size(), 2u);
}

TEST_F(QorSettingRepositoryTest, ValuesArraysAndUnicodeTextsComeBackAfterARestart) {
  QorSettingRepository* repository = Open();
  const int numbers[] = {INT_MIN, -1, 0, INT_MAX};
  // The length is given because the text holds a NUL: 3 + 1 + 4 = 8 bytes. Built from the bare
  // literal, the string would end after "nul".
  const QorString names[] = {QorString(std::string("nul\0byte", 8)), "", "\"quoted\" \\ / \t"};
  const QorUnicodeString titles[] = {QorUnicodeString("Größe"), QorUnicodeString("漢字 😀 \u2028"),
                                     QorUnicodeString("")};
  ASSERT_EQ(repository->WriteSetting("Numbers", numbers, 4), S_OK);
  ASSERT_EQ(repository->WriteSetting("Names", names, 3), S_OK);
  ASSERT_EQ(repository->WriteSetting("Titles", titles, 3), S_OK);
  // An array without values is still an attribute with a type, so it must be found again after the
  // restart.
  ASSERT_EQ(repository->WriteSetting("Empty", QorListValQorString()), S_OK);
  ASSERT_EQ(repository->WriteSetting("One", QorRawCollint{42}), S_OK);
  ASSERT_EQ(repository->WriteSetting("Title", titles[1]), S_OK);
  EXPECT_TRUE(repository->HasUnsavedChanges());
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  EXPECT_FALSE(repository->HasUnsavedChanges());

  repository = Reopen();
  int readNumbers[4] = {};
  ASSERT_EQ(repository->ReadSetting("Numbers", readNumbers, 4), S_OK);
  EXPECT_TRUE(std::equal(numbers, numbers + 4, readNumbers));
  QorListValQorString readNames;
  ASSERT_EQ(repository->ReadSetting("Names", readNames), S_OK);
  EXPECT_EQ(readNames, QorListValQorString({names[0], names[1], names[2]}));
  QorListValQorUnicodeString readTitles;
  ASSERT_EQ(repository->ReadSetting("Titles", readTitles), S_OK);
  EXPECT_EQ(readTitles, QorListValQorUnicodeString({titles[0], titles[1], titles[2]}));
  // The old item shows that a successful read replaces the list instead of adding to it.
  QorListValQorString empty{"stale"};
  ASSERT_EQ(repository->ReadSetting("Empty", empty), S_OK);
  EXPECT_TRUE(empty.IsEmpty());

  // A single value is an array of one, whichever form wrote it.
  int first = 0, one = 0;
  QorUnicodeString title;
  // Four numbers are stored and a single read takes the first, INT_MIN.
  EXPECT_EQ(repository->ReadSetting("Numbers", first), S_OK);
  EXPECT_EQ(first, INT_MIN);
  EXPECT_EQ(repository->ReadSetting("One", one), S_OK);
  EXPECT_EQ(one, 42);
  EXPECT_EQ(repository->ReadSetting("Title", &title, 1), S_OK);
  EXPECT_EQ(title, titles[1]);
  QorString none("kept");
  // The key exists with the right type but has no first value, so the result is a count error
  // rather than a missing key, and the target is left alone.
  EXPECT_EQ(repository->ReadSetting("Empty", none), QOR_E_SETTING_COUNT);
  EXPECT_EQ(none, "kept");

  EXPECT_TRUE(repository->IsPresent("Numbers", "int"));
  EXPECT_TRUE(repository->IsPresent("Names", "QorString"));
  EXPECT_TRUE(repository->IsPresent("Title", "QorUnicodeString"));
  EXPECT_TRUE(repository->IsPresent("Title"));
  EXPECT_FALSE(repository->IsPresent("Title", "QorString"));
  EXPECT_FALSE(repository->IsPresent("Absent"));
}

TEST_F(QorSettingRepositoryTest, FrameObjectsComeBackThroughTheReaderOfTheirClass) {
  QorSettingRepository* repository = Open();
  auto shape = MakeShape("square");
  auto circle = MakeShape("circle", true);
  ASSERT_EQ(repository->WriteSetting("Shape", shape.get()), S_OK);
  QorListPtrQorBaseUnknown both{shape.get(), circle.get()};
  ASSERT_EQ(repository->WriteSetting("Shapes", both), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  // The file names the class whose entry wrote the object; that name leads back to the reader on
  // the next start.
  EXPECT_NE(QorReadFile(settings / "Test.json").find("\"class\": \"QorSettingTestShape\""),
            std::string::npos);

  repository = Reopen();
  auto read = ReadShape(repository, "Shape");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, *shape);
  // One reference, the one read holds: neither the repository nor the helper has kept or leaked
  // another.
  EXPECT_EQ(read->GetReferenceCount(), 1u);

  QorListPtrQorBaseUnknown readBoth;
  ASSERT_EQ(repository->ReadSetting("Shapes", readBoth), S_OK);
  ASSERT_EQ(readBoth.Size(), 2);
  EXPECT_EQ(*static_cast<QorSettingTestShape*>(readBoth[2]), *circle);
  // The circle has no entry of its own: it is kept, and comes back, as a shape.
  EXPECT_STREQ(readBoth[2]->IsA(), "QorSettingTestShape");
  // The list holds plain pointers. The read gave a reference with each object, and the caller has
  // to release them.
  for (QorBaseUnknown* object : readBoth) object->Release();

  EXPECT_TRUE(repository->IsPresent("Shape", "QorBaseUnknown"));
  // For objects IsPresent takes either the general type QorBaseUnknown or the class kept in the
  // file. The circle was written as a shape, so its own class is not found.
  EXPECT_TRUE(repository->IsPresent("Shapes", "QorSettingTestShape"));
  EXPECT_FALSE(repository->IsPresent("Shapes", "QorSettingTestCircle"));
  EXPECT_FALSE(repository->IsPresent("Shape", "int"));
}

TEST_F(QorSettingRepositoryTest, ValuesAFileCannotHoldAreRefusedAndNothingIsStored) {
  QorSettingRepository* repository = Open();
  // The shape's own map holds extra: extra may be one level less deep than a tree may be.
  auto deep = MakeShape("deep");
  deep->extra = NestedLists(QorSettingTree::MaxDepth);
  auto badText = MakeShape("bad");
  // The byte ff cannot occur in UTF-8. It sits deep in the object's tree, so the check has to
  // cover the whole tree and not just its top level.
  badText->extra = QorSettingTree(QorString("\xff"));
  auto opaque = QorAdopt(new QorSettingTestOpaque);
  // The first name is good and the second is not: c3 must be followed by a continuation byte, and
  // 28 is none. One bad item refuses the whole array.
  const QorString badNames[] = {"ok", "\xc3\x28"};

  QorDiagnosticsCapture capture;
  EXPECT_EQ(repository->WriteSetting("Deep", deep.get()), E_INVALIDARG);
  EXPECT_EQ(repository->WriteSetting("Bad", badText.get()), E_INVALIDARG);
  EXPECT_EQ(repository->WriteSetting("Opaque", opaque.get()), QOR_E_SETTING_NO_CLASS);
  EXPECT_EQ(repository->WriteSetting("Unwritable", MakeShape("unwritable").get()), E_FAIL);
  EXPECT_EQ(repository->WriteSetting("Names", badNames, 2), E_INVALIDARG);
  EXPECT_EQ(repository->WriteSetting("", 1), E_INVALIDARG);
  // The key is a three-byte character cut after two bytes; keys have to be well-formed UTF-8 just
  // as values do.
  EXPECT_EQ(repository->WriteSetting("\xe2\x82", 1), E_INVALIDARG);
  EXPECT_EQ(repository->WriteSetting("Null", static_cast<QorBaseUnknown*>(nullptr)), E_INVALIDARG);
  // Eight writes are refused above but seven check failures are expected, so one refusal does not
  // raise any. A refused write added here may change the number.
  EXPECT_EQ(capture.CheckFailures().size(), 7u);
  EXPECT_FALSE(repository->HasUnsavedChanges());
  for (const char* key : {"Deep", "Bad", "Opaque", "Unwritable", "Names", "Null"})
    EXPECT_FALSE(repository->IsPresent(key)) << key;

  // With the shape's own map on top this makes exactly MaxDepth levels, which is still allowed.
  // Reading it back shows that the reader accepts the same limit as the writer.
  deep->extra = NestedLists(QorSettingTree::MaxDepth - 1);
  ASSERT_EQ(repository->WriteSetting("Deep", deep.get()), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  auto read = ReadShape(Reopen(), "Deep");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->extra.Depth(), QorSettingTree::MaxDepth - 1);
}

// Values are written on one line each, straight from the tree: every kind must come back as it was, a real
// as a real (1.0 is not the integer 1), a text with the characters JSON escapes as that text.
TEST_F(QorSettingRepositoryTest, EveryKindOfValueComesBackFromItsOneLineForm) {
  QorSettingTree extra = QorSettingTree::MakeMap();
  // The reals include the smallest positive double, 5e-324, and 0.1 + 0.2, which takes 17
  // significant digits to write exactly. LLONG_MAX does not fit a double, so integers must not
  // pass through one. The text with control characters is built with a length because it holds NUL
  // characters.
  const QorSettingTree values[] = {
      QorSettingTree(1.0),
      QorSettingTree(-0.5),
      QorSettingTree(1e300),
      QorSettingTree(5e-324),
      QorSettingTree(0.1 + 0.2),
      QorSettingTree(LLONG_MIN),
      QorSettingTree(LLONG_MAX),
      QorSettingTree(QorString(std::string("\x01\x1f\x7f\"\\/\b\f\n\r\t\0", 13))),
      QorSettingTree("\xe2\x80\xa8 \xf0\x9f\x98\x80"),
      QorSettingTree(),
      QorSettingTree::MakeList(),
      QorSettingTree::MakeMap()};
  // The quote in the key makes sure that member names are escaped as well as values.
  for (std::size_t i = 0; i < std::size(values); ++i)
    extra.Set(QorString("value \"") + QorString::FromInt(static_cast<int>(i)), values[i]);
  auto shape = MakeShape("kinds");
  shape->extra = extra;
  QorSettingRepository* repository = Open();
  ASSERT_EQ(repository->WriteSetting("Shape", shape.get()), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);

  auto read = ReadShape(Reopen(), "Shape");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->extra, extra);
  double real = 0;
  // Item 0 is 1.0, the value that would turn into an integer if the writer dropped its fraction.
  EXPECT_EQ(read->extra.Find("value \"0")->GetKind(), QorSettingTree::Real);
  EXPECT_TRUE(read->extra.Get("value \"0", real) && real == 1.0);
  const std::string file = QorReadFile(settings / "Test.json");
  // rfind with position 0 matches at the start of the file or not at all. This and the next check
  // pin the layout: attributes are indented over several lines, while a value stays on one line
  // however deep it is.
  EXPECT_EQ(file.rfind("{\n  \"attributes\": {\n    \"Shape\": {\n      \"type\": \"QorBaseUnknown\",\n", 0),
            0u);
  EXPECT_NE(file.find("\n      \"value\": {\"class\": \"QorSettingTestShape\", \"data\": {"),
            std::string::npos);
}

TEST(QorSettingTreeTake, MovesAMemberOutAndKeepsTheOthers) {
  QorSettingTree map = QorSettingTree::MakeMap();
  map.Set("a", QorSettingTree(1));
  // Set returns the list inside the map, so Append adds "x" to the stored member and not to a
  // copy.
  map.Set("b", QorSettingTree::MakeList()).Append(QorSettingTree("x"));
  map.Set("c", QorSettingTree(3));

  // The result is a tree of its own, so its contents remain after the member has left the map.
  QorSettingTree taken = map.Take("b");
  ASSERT_EQ(taken.GetKind(), QorSettingTree::List);
  EXPECT_EQ(taken.Item(1), QorSettingTree("x"));
  EXPECT_EQ(map.Size(), 2);
  EXPECT_EQ(map.Find("b"), nullptr);
  EXPECT_EQ(*map.Find("a"), QorSettingTree(1));
  EXPECT_EQ(*map.Find("c"), QorSettingTree(3));
  // Missing names and trees that are not maps give a null tree and change nothing.
  EXPECT_TRUE(map.Take("b").IsNull());
  EXPECT_EQ(map.Size(), 2);
  QorSettingTree list = QorSettingTree::MakeList();
  list.Append(QorSettingTree(1));
  EXPECT_TRUE(list.Take("a").IsNull());
  EXPECT_EQ(list.Size(), 1);
}

TEST_F(QorSettingRepositoryTest, AnObjectOfAClassWithoutAReaderIsNotRebuilt) {
  // No repository has been opened yet, so the test makes the folder itself before it writes the
  // file.
  fs::create_directories(settings);
  // Gone names a class without an entry. Broken names a known class, but its data lacks the name,
  // title and weight that the reader requires. Neither makes the file corrupt: it opens, and each
  // failure waits for the read of its own key.
  QorWriteFile(settings / "Test.json", R"({"format": "QorSettings", "version": 1, "attributes": {
    "Gone": {"type": "QorBaseUnknown", "value": {"class": "QorUnloadedClass", "data": {"x": 1}}},
    "Broken": {"type": "QorBaseUnknown", "value": {"class": "QorSettingTestShape", "data": {"x": 1}}}}})");
  QorSettingRepository* repository = Open();
  QorBaseUnknown* object = nullptr;
  EXPECT_EQ(repository->ReadSetting("Gone", object), QOR_E_SETTING_NO_CLASS);
  // This is the result of QorSettingTestShape::Read, passed on to the caller.
  EXPECT_EQ(repository->ReadSetting("Broken", object), E_FAIL);
  EXPECT_EQ(object, nullptr);
  // The answer comes from the class name in the file, so it needs no reader.
  EXPECT_TRUE(repository->IsPresent("Gone", "QorUnloadedClass"));
}

TEST_F(QorSettingRepositoryTest, DeletedAttributesStayDeletedAfterASave) {
  QorSettingRepository* repository = Open();
  ASSERT_EQ(repository->WriteSetting("Kept", 1), S_OK);
  ASSERT_EQ(repository->WriteSetting("Dropped", 2), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  EXPECT_EQ(repository->DelAttribute("Dropped"), S_OK);
  // S_FALSE counts as success: deleting a key that holds nothing is not an error.
  EXPECT_EQ(repository->DelAttribute("Never"), S_FALSE);
  EXPECT_FALSE(repository->IsPresent("Dropped"));
  ASSERT_EQ(repository->SaveRepository(), S_OK);

  repository = Reopen();
  EXPECT_TRUE(repository->IsPresent("Kept", "int"));
  EXPECT_FALSE(repository->IsPresent("Dropped"));
  // After a save the last good copy equals the file itself rather than the save before it, so a
  // restore from it would not bring Dropped back.
  EXPECT_EQ(QorReadFile(settings / "Test.json.bak"), QorReadFile(settings / "Test.json"));
}

// A write of the value a key holds already, or a deletion of a key without value, is no change: nothing
// waits for a save, and a later save does not put it over what another process saved of the key meanwhile.
TEST_F(QorSettingRepositoryTest, WritingTheValueAKeyHoldsOrDeletingNoneIsNoChange) {
  QorSettingRepository* repository = Open();
  ASSERT_EQ(repository->WriteSetting("Count", 2), S_OK);
  ASSERT_EQ(repository->WriteSetting("Shape", MakeShape("a").get()), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  ASSERT_EQ(repository->WriteSetting("Count", 2), S_OK);
  ASSERT_EQ(repository->WriteSetting("Shape", MakeShape("a").get()), S_OK);
  EXPECT_EQ(repository->DelAttribute("Absent"), S_FALSE);
  EXPECT_FALSE(repository->HasUnsavedChanges());

  // Stands in for a save by another process. The open repository does not see it yet: in memory
  // Count is still 2 and Absent has no value.
  QorWriteFile(settings / "Test.json", R"({"version": 1, "attributes": {
      "Count": {"type": "int", "value": 5}, "Absent": {"type": "int", "value": 7}}})");
  ASSERT_EQ(repository->WriteSetting("Count", 2), S_OK);
  EXPECT_EQ(repository->DelAttribute("Absent"), S_FALSE);
  // Other is the one real change, so the save has something to write and merges it into the file's
  // new contents.
  ASSERT_EQ(repository->WriteSetting("Other", 1), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  repository = Reopen();
  int count = 0, other = 0;
  EXPECT_EQ(repository->ReadSetting("Count", count), S_OK);
  EXPECT_EQ(repository->ReadSetting("Other", other), S_OK);
  EXPECT_EQ(count, 5) << "the other process's change stands";
  EXPECT_EQ(other, 1);
  EXPECT_TRUE(repository->IsPresent("Absent", "int")) << "and so does its new key";
}

// A save writes the spare file and the last good copy in place, and so never through a name that leads
// elsewhere: a link found under those names goes, and what it led to is left as it was.
TEST_F(QorSettingRepositoryTest, FilesWrittenInPlaceNeverWriteThroughALink) {
  fs::create_directories(settings);
  QorWriteFile(root / "elsewhere", "keep");
  QorWriteFile(root / "other", "keep too");
  // Two kinds of link are planted: a symbolic one under the spare file's name and a hard one under
  // the name of the last good copy. Opening such a name and writing into it would change the file
  // in root.
  fs::create_symlink(root / "elsewhere", settings / "Test.json.swap");
  fs::create_hard_link(root / "other", settings / "Test.json.bak");
  QorSettingRepository* repository = Open();
  // The first round meets the planted links, the later ones meet the files left by the round
  // before. Those are written again and must not lead back to the files in root either.
  for (int count : {1, 2, 3}) {
    SCOPED_TRACE(count);
    ASSERT_EQ(repository->WriteSetting("Count", count), S_OK);
    ASSERT_EQ(repository->SaveRepository(), S_OK);
    EXPECT_EQ(QorReadFile(root / "elsewhere"), "keep");
    EXPECT_EQ(QorReadFile(root / "other"), "keep too");
    EXPECT_FALSE(fs::is_symlink(settings / "Test.json.swap"));
    // A hard link looks like an ordinary file, so the link count is what shows that the copy no
    // longer shares its contents with root / "other".
    EXPECT_EQ(fs::hard_link_count(settings / "Test.json.bak"), 1u);
    EXPECT_EQ(QorReadFile(settings / "Test.json.bak"), QorReadFile(settings / "Test.json"));
    int read = 0;
    EXPECT_EQ(Reopen()->ReadSetting("Count", read), S_OK);
    EXPECT_EQ(read, count);
    // Reopen dropped the repository used so far, so the next round needs the current pointer.
    repository = Open();
  }
}

// A save skips reading the file only while it is the one this process last wrote: a file written over in
// place since (same inode, a size of its own or the same) is read again, merged into, or set aside.
TEST_F(QorSettingRepositoryTest, AFileWrittenOverInPlaceAfterASaveIsReadAgainByTheNextSave) {
  QorSettingRepository* repository = Open();
  ASSERT_EQ(repository->WriteSetting("Mine", 1), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  // The open repository has not read this text. Its save must notice the new contents, apply Mine
  // = 3 and keep Theirs = 2.
  QorWriteFile(settings / "Test.json", R"({"version": 1, "attributes": {
      "Mine": {"type": "int", "value": 1}, "Theirs": {"type": "int", "value": 2}}})");
  ASSERT_EQ(repository->WriteSetting("Mine", 3), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  repository = Reopen();
  int mine = 0, theirs = 0;
  EXPECT_EQ(repository->ReadSetting("Mine", mine), S_OK);
  EXPECT_EQ(repository->ReadSetting("Theirs", theirs), S_OK);
  EXPECT_EQ(mine, 3);
  EXPECT_EQ(theirs, 2);

  const std::string saved = QorReadFile(settings / "Test.json");
  // As many braces as the saved file has bytes, so the size alone does not give the change away.
  std::string damaged(saved.size(), '{');
  QorWriteFile(settings / "Test.json", damaged);
  ASSERT_EQ(repository->WriteSetting("Mine", 4), S_OK);
  QorDiagnosticsCapture capture;
  // The save succeeds although the file on disk is unusable: the damaged bytes are reported and
  // moved aside, and the values held in memory are written in their place.
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  EXPECT_TRUE(capture.HasError({"Test.json\"", "cannot be used"}));
  ASSERT_EQ(FilesStartingWith("Test.json.corrupt-").size(), 1u);
  EXPECT_EQ(QorReadFile(settings / FilesStartingWith("Test.json.corrupt-")[0]), damaged);
}

TEST_F(QorSettingRepositoryTest, CorruptFileIsSetAsideByteForByteAndReported) {
  struct Corruption {
    const char* name;
    std::string bytes;
    // A piece of text that the report must contain, so that each case fails for its own reason and
    // not for another.
    const char* problem;
  };
  // Apart from the cases with whole contents of their own, each entry spoils one spot of
  // kValidFile. 2147483648 is INT_MAX + 1, one more than an int holds, and renaming IconSize to
  // Count gives the map two members of the same name.
  const Corruption corruptions[] = {
      {"truncated", kValidFile.substr(0, kValidFile.size() / 2), "unexpected end of input"},
      {"zero bytes", "", "the file is empty"},
      {"NUL block", Replaced(kValidFile, "\"version\"", std::string(512, '\0')), "parse error"},
      {"bad UTF-8", Replaced(kValidFile, "small", "sm\xc3\x28ll"), "ill-formed UTF-8"},
      {"deep nesting",
       Replaced(kValidFile, "\"value\": 3", "\"value\": {\"class\": \"X\", \"data\": " + Nested(200) + "}"),
       "nested deeper than"},
      {"newer version", Replaced(kValidFile, "\"version\": 1", "\"version\": 2"),
       "newer than this frame reads"},
      {"wrong type", Replaced(kValidFile, "\"value\": 3", "\"value\": \"three\""), "is not an int"},
      {"int too large", Replaced(kValidFile, "\"value\": 3", "\"value\": 2147483648"), "is not an int"},
      {"repeated name", Replaced(kValidFile, "\"IconSize\"", "\"Count\""), "appears twice"},
      {"unknown type", Replaced(kValidFile, "\"int\"", "\"float\""), "unknown type"},
      {"not a settings file", "[1, 2, 3]", "does not hold a JSON object"},
  };
  // The copy holds 7 where the main file had 3, so the value read tells which of the two files it
  // came from.
  const std::string lastGood = Replaced(kValidFile, "\"value\": 3", "\"value\": 7");
  for (bool withLastGood : {true, false}) {
    for (const Corruption& corruption : corruptions) {
      SCOPED_TRACE(std::string(corruption.name) + (withLastGood ? " with a last good copy" : ""));
      // The cache goes first, so that Open reads the files again. The folder is emptied because a
      // copy set aside by the previous case would upset the count of one below.
      QorSettingRepository::ResetAll();
      fs::remove_all(settings);
      fs::create_directories(settings);
      QorWriteFile(settings / "Test.json", corruption.bytes);
      if (withLastGood) QorWriteFile(settings / "Test.json.bak", lastGood);

      QorDiagnosticsCapture capture;
      QorSettingRepository* repository = Open();
      // One message covers both the damage and the outcome; the checks below look for the problem,
      // the new name and the source of the settings in the same text.
      ASSERT_EQ(capture.Errors().size(), 1u);
      const std::string report = capture.Errors()[0].str();
      // The pointer from c_str belongs to a temporary path, which lives until the end of this full
      // expression, long enough for the call.
      EXPECT_TRUE(capture.HasError({(settings / "Test.json").c_str(), corruption.problem, "set aside as"}))
          << report;
      std::vector<std::string> aside = FilesStartingWith("Test.json.corrupt-");
      ASSERT_EQ(aside.size(), 1u);
      EXPECT_EQ(QorReadFile(settings / aside[0]), corruption.bytes);
      EXPECT_NE(report.find(aside[0]), std::string::npos) << report;

      int count = 0;
      if (withLastGood) {
        EXPECT_NE(report.find("last good copy"), std::string::npos) << report;
        EXPECT_EQ(repository->ReadSetting("Count", count), S_OK);
        EXPECT_EQ(count, 7);
        // The last good copy is put back as the settings file, not merely read into memory.
        // Without a copy the name stays free, as the other branch checks.
        EXPECT_EQ(QorReadFile(settings / "Test.json"), lastGood);
      } else {
        EXPECT_NE(report.find("start empty"), std::string::npos) << report;
        EXPECT_FALSE(repository->IsPresent("Count"));
        EXPECT_FALSE(fs::exists(settings / "Test.json"));
      }
      // The same bytes are refused when checked as plain text, so this function and the opening of
      // a repository agree on what is valid.
      EXPECT_EQ(QorSettingRepository::CheckFileText(corruption.bytes), E_FAIL);
    }
  }
  // The unchanged text passes, which shows that the failures above come from the replacements and
  // not from the text they started with.
  EXPECT_EQ(QorSettingRepository::CheckFileText(kValidFile), S_OK);
}

TEST_F(QorSettingRepositoryTest, SettingAsideNeverOverwritesAnEarlierCopy) {
  fs::create_directories(settings);
  QorDiagnosticsCapture capture;
  for (const char* bytes : {"first", "second", "third"}) {
    // Each round puts a new bad file under the same name, and Reopen sets it aside right away. The
    // names must differ even for copies made in quick succession.
    QorWriteFile(settings / "Test.json", bytes);
    Reopen();
  }
  std::vector<std::string> contents;
  for (const std::string& name : FilesStartingWith("Test.json.corrupt-"))
    contents.push_back(QorReadFile(settings / name));
  // The names need not sort in the order the copies were made, so the contents are compared after
  // a sort of their own.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(QorSettingRepositoryTest, ACorruptLastGoodCopyIsSetAsideToo) {
  fs::create_directories(settings);
  QorWriteFile(settings / "Test.json", "{");
  QorWriteFile(settings / "Test.json.bak", "}");
  QorDiagnosticsCapture capture;
  EXPECT_FALSE(Open()->IsPresent("Count"));
  // One report for the settings file and one for its copy. With neither usable the repository
  // starts without values.
  EXPECT_EQ(capture.Errors().size(), 2u);
  EXPECT_TRUE(capture.HasError({"Test.json.bak\"", "cannot be used"}));
  EXPECT_EQ(FilesStartingWith("Test.json.bak.corrupt-").size(), 1u);
  // The prefix does not match "Test.json.bak.corrupt-", so the two counts do not overlap.
  EXPECT_EQ(FilesStartingWith("Test.json.corrupt-").size(), 1u);
}

TEST_F(QorSettingRepositoryTest, AFailedSaveKeepsTheOldFileAndTheChanges) {
  QorSettingRepository* repository = Open();
  ASSERT_EQ(repository->WriteSetting("Count", 1), S_OK);
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  const std::string saved = QorReadFile(settings / "Test.json");

  // Writes past the limit fail with EFBIG, for root as for anyone.
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  // By default SIGXFSZ ends the process when a write passes the limit. Once it is ignored, the
  // write fails instead and the save has an error to handle.
  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = before;
  // Just the soft limit is lowered; the hard limit stays, so the process may raise the soft one
  // again afterwards. The text of 10000 characters written below cannot fit in 4096 bytes.
  limited.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  ASSERT_EQ(repository->WriteSetting("Count", 2), S_OK);
  ASSERT_EQ(repository->WriteSetting("Large", QorString(std::string(10000, 'x'))), S_OK);
  QorDiagnosticsCapture capture;
  HRESULT result = repository->SaveRepository();
  // The limit applies to the whole process, so it and the signal handler are restored before the
  // checks, whose own output may go to a file.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(result, E_FAIL);
  EXPECT_TRUE(capture.HasError({"\"Test\" was not saved", "Test.json", "File too large"}));
  EXPECT_EQ(QorReadFile(settings / "Test.json"), saved);
  EXPECT_TRUE(FilesStartingWith("Test.json.tmp-").empty());
  // The changes are still pending and Count reads as 2 in memory while the file holds 1. The
  // second save below therefore succeeds without the test writing the values again.
  EXPECT_TRUE(repository->HasUnsavedChanges());
  int count = 0;
  EXPECT_EQ(repository->ReadSetting("Count", count), S_OK);
  EXPECT_EQ(count, 2);

  ASSERT_EQ(repository->SaveRepository(), S_OK);
  EXPECT_EQ(Reopen()->ReadSetting("Count", count), S_OK);
  EXPECT_EQ(count, 2);
}

TEST_F(QorSettingRepositoryTest, TheAdministratorGivesDefaultsAndLocksAttributes) {
  fs::create_directories(admin);
  // IconSize has a value and a lock, Balloons is a default the user may change, and Hidden is a
  // lock without a value, which is valid and leaves the key absent.
  QorWriteFile(admin / "FrameGeneral.json", R"({"version": 1, "attributes": {
    "IconSize": {"type": "QorString", "value": "small", "locked": true},
    "Balloons": {"type": "QorString", "value": "TRUE"},
    "Hidden": {"locked": true}}})");
  fs::create_directories(settings);
  // The user's own value for a locked key. It is covered by the administrator's "small" when read,
  // but it is not removed.
  QorWriteFile(settings / "FrameGeneral.json",
               R"({"version": 1, "attributes": {"IconSize": {"type": "QorString", "value": "normal"}}})");
  QorSettingRepository* repository = Open("FrameGeneral");

  QorString value;
  EXPECT_TRUE(repository->IsLocked("IconSize"));
  EXPECT_EQ(repository->ReadSetting("IconSize", value), S_OK);
  EXPECT_EQ(value, "small");
  EXPECT_FALSE(repository->IsLocked("Balloons"));
  EXPECT_EQ(repository->ReadSetting("Balloons", value), S_OK);
  EXPECT_EQ(value, "TRUE");
  EXPECT_TRUE(repository->IsLocked("Hidden"));
  EXPECT_FALSE(repository->IsPresent("Hidden"));
  {
    QorDiagnosticsCapture capture;
    EXPECT_EQ(repository->WriteSetting("IconSize", "normal"), QOR_E_SETTING_LOCKED);
    EXPECT_EQ(repository->DelAttribute("IconSize"), QOR_E_SETTING_LOCKED);
    // Hidden has no value to protect, yet its lock refuses a write all the same.
    EXPECT_EQ(repository->WriteSetting("Hidden", 1), QOR_E_SETTING_LOCKED);
    // Each refused call reports once, the deletion included.
    EXPECT_EQ(capture.Errors().size(), 3u);
    EXPECT_TRUE(capture.HasError({"\"IconSize\"", "\"FrameGeneral\"", "locked by the administrator"}));
  }
  EXPECT_EQ(repository->ReadSetting("IconSize", value), S_OK);
  EXPECT_EQ(value, "small");

  // The user's own value wins over an unlocked default until it is deleted.
  ASSERT_EQ(repository->WriteSetting("Balloons", "FALSE"), S_OK);
  EXPECT_EQ(repository->ReadSetting("Balloons", value), S_OK);
  EXPECT_EQ(value, "FALSE");
  ASSERT_EQ(repository->SaveRepository(), S_OK);
  repository = Reopen("FrameGeneral");
  EXPECT_EQ(repository->ReadSetting("Balloons", value), S_OK);
  EXPECT_EQ(value, "FALSE");
  // The deletion removes the user's "FALSE" and uncovers the default, so the read after it
  // succeeds with "TRUE" instead of reporting a missing key.
  EXPECT_EQ(repository->DelAttribute("Balloons"), S_OK);
  EXPECT_EQ(repository->ReadSetting("Balloons", value), S_OK);
  EXPECT_EQ(value, "TRUE");
  ASSERT_EQ(repository->SaveRepository(), S_OK);

  // The administrator's values never reach the user's file; the user's locked value stays there.
  const std::string userFile = QorReadFile(settings / "FrameGeneral.json");
  EXPECT_EQ(userFile.find("small"), std::string::npos) << userFile;
  // Balloons was deleted before the last save, so the file must not hold the old "FALSE", nor the
  // administrator's "TRUE" in its place.
  EXPECT_EQ(userFile.find("Balloons"), std::string::npos) << userFile;
  EXPECT_NE(userFile.find("normal"), std::string::npos) << userFile;
}

TEST_F(QorSettingRepositoryTest, ABadAdministratorFileIsReportedAndIgnoredInPlace) {
  fs::create_directories(admin);
  // Count has a type but neither a value nor a lock, which makes the file invalid.
  QorWriteFile(admin / "Test.json", R"({"version": 1, "attributes": {"Count": {"type": "int"}}})");
  QorDiagnosticsCapture capture;
  QorSettingRepository* repository = Open();
  EXPECT_TRUE(capture.HasError({"Administrator settings file", (admin / "Test.json").c_str(), "is ignored"}));
  EXPECT_FALSE(repository->IsPresent("Count"));
  // An ignored file gives no defaults and sets no locks, so the user can write the key.
  EXPECT_EQ(repository->WriteSetting("Count", 1), S_OK);
  // The file keeps its name: unlike a damaged user file, it is not moved aside.
  EXPECT_EQ(fs::directory_iterator(admin)->path().filename(), "Test.json");
}
