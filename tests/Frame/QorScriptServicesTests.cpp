/*
 * Points the script services at a folder of files, asks for the current container, and compares
 * the programs it lists with what the test wrote there. The folder is state of the process, set
 * through QOR_MACRO_DIR or QorSetScriptContainerDirectory, so the fixture clears both around a
 * test. A container is a snapshot, so a test that adds files asks for a new one.
 */
#include "QorScriptServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "QorDiagnostics.h"
#include "QorTempDir.h"

namespace {

class QorScriptServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("QOR_MACRO_DIR");
    QorIScriptServices* raw = nullptr;
    ASSERT_EQ(GetScriptServices(raw), S_OK);
    services = QorAdopt(raw);
  }
  void TearDown() override {
    QorSetScriptContainerDirectory("");
    unsetenv("QOR_MACRO_DIR");
  }

  // No container comes back as an empty pointer. The result check does not stop the test.
  QorSmartPtr<QorIScriptContainer> Current(HRESULT expected = S_OK) {
    QorIScriptContainer* raw = nullptr;
    EXPECT_EQ(services->GetCurrentContainer(raw), expected);
    return QorAdopt(raw);
  }

  static std::vector<std::string> Names(QorIScriptContainer& container) {
    // Should the call leave -1 here, the loop does not run and the list is empty.
    int count = -1;
    EXPECT_EQ(container.GetNbPrograms(count), S_OK);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      QorUnicodeString name;
      EXPECT_EQ(container.GetProgramName(i, name), S_OK);
      names.push_back(name.ConvertToUTF8().str());
    }
    return names;
  }

  QorSmartPtr<QorIScriptServices> services;
  QorTempDir folder;
};

TEST_F(QorScriptServicesTest, NoContainerUntilAFolderIsNamed) {
  // S_FALSE passes SUCCEEDED, so a caller has to look at the pointer too.
  EXPECT_FALSE(Current(S_FALSE));

  setenv("QOR_MACRO_DIR", folder.str().c_str(), 1);
  EXPECT_EQ(QorGetScriptContainerDirectory(), folder.str());
  QorTempDir told;
  QorSetScriptContainerDirectory(QorString(told.str()));
  EXPECT_EQ(QorGetScriptContainerDirectory(), told.str()) << "what the frame was told comes first";
}

TEST_F(QorScriptServicesTest, ProgramsAreTheMacroFilesInNameOrder) {
  // b is written before a, so creation order cannot pass for name order.
  for (const char* file : {"b.macro", "a.macro", "notes.txt", ".hidden.macro", "macro", "a.macro.bak"})
    QorWriteFile(folder / file, "");
  std::filesystem::create_directory(folder / "folder.macro");
  // Written with a trailing separator and a "." step: the path names the folder plainly.
  QorSetScriptContainerDirectory(QorString(folder.str() + "/./"));

  auto container = Current();
  ASSERT_TRUE(container);
  QorUnicodeString path;
  EXPECT_EQ(container->GetPath(path), S_OK);
  EXPECT_EQ(path.ConvertToUTF8(), folder.str());
  EXPECT_EQ(Names(*container), (std::vector<std::string>{"a", "b"}));

  QorUnicodeString untouched("x");
  // With two programs the valid indices are 0 and 1; a refused index leaves the name alone.
  EXPECT_EQ(container->GetProgramName(2, untouched), E_INVALIDARG);
  EXPECT_EQ(container->GetProgramName(-1, untouched), E_INVALIDARG);
  EXPECT_EQ(untouched, QorUnicodeString("x"));
}

TEST_F(QorScriptServicesTest, AContainerKeepsTheProgramsItWasMadeWith) {
  QorWriteFile(folder / "a.macro", "");
  QorSetScriptContainerDirectory(QorString(folder.str()));
  auto before = Current();
  QorWriteFile(folder / "b.macro", "");

  EXPECT_EQ(Names(*before), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Names(*Current()), (std::vector<std::string>{"a", "b"}));
}

TEST_F(QorScriptServicesTest, ReferenceTextOfAProgramIsItsFile) {
  QorWriteFile(folder / "Réglage.macro", "");
  QorSetScriptContainerDirectory(QorString(folder.str()));
  auto container = Current();

  QorIScriptProgram* rawProgram = nullptr;
  ASSERT_EQ(container->GetProgram(0, rawProgram), S_OK);
  auto program = QorAdopt(rawProgram);
  QorBaseUnknown* rawObject = nullptr;
  ASSERT_EQ(program->GetUnderlyingObject(rawObject), S_OK);
  auto object = QorAdopt(rawObject);
  QorUnicodeString reference;
  EXPECT_EQ(services->GetReferenceText(object.get(), reference), S_OK);
  EXPECT_EQ(reference.ConvertToUTF8(), (folder / "Réglage.macro").string());

  // The program is not its own underlying object, so it is refused like null.
  EXPECT_EQ(services->GetReferenceText(program.get(), reference), E_INVALIDARG);
  EXPECT_EQ(services->GetReferenceText(nullptr, reference), E_INVALIDARG);
  // rawProgram still points to the first program here; a refused index must clear it.
  EXPECT_EQ(container->GetProgram(1, rawProgram), E_INVALIDARG);
  EXPECT_EQ(rawProgram, nullptr);
}

TEST_F(QorScriptServicesTest, AMissingFolderHasNoProgramsToCount) {
  // A missing folder still gives a container; the failure shows when programs are counted, with
  // the count set to 0.
  QorSetScriptContainerDirectory(QorString((folder / "gone").string()));
  auto container = Current();
  ASSERT_TRUE(container);
  int count = -1;
  EXPECT_EQ(container->GetNbPrograms(count), E_FAIL);
  EXPECT_EQ(count, 0);
}

TEST_F(QorScriptServicesTest, AFolderWhosePathHoldsABackslashIsRefused) {
  // The literal holds one backslash, an ordinary character in a POSIX name, so this makes a single
  // folder.
  std::filesystem::create_directory(folder / "a\\b");
  QorWriteFile(folder / "a\\b" / "m.macro", "");
  QorSetScriptContainerDirectory(QorString((folder / "a\\b").string()));
  QorDiagnosticsCapture capture;

  EXPECT_FALSE(Current(E_INVALIDARG));
  EXPECT_TRUE(capture.HasError({"macro folder", "backslash"}));
}

}  // namespace
