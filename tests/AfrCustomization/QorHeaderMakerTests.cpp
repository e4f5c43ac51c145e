// The user command maker, opened as the Commands page opens it, driven the way the user does.
#include <gtest/gtest.h>

#include <string>

#include "QorAfrCustomizePrivateServices.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDlgControls.h"
#include "QorDlgNotify.h"
#include "QorHeaderMaker.h"
#include "QorInteractiveApplication.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

// The frame knows a single command, Open, so each test starts without user commands and the first
// proposal is UserCommand001.
constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Part"},
  "headers": [{"id": "Open", "title": "Open"}],
  "sections": [{"name": "Standard", "title": "Standard", "children": [{"name": "Open", "command": "Open"}]}],
  "workshops": [{"name": "Part", "title": "Part"}]
})";

std::string Utf8(const QorUnicodeString& text) {
  return text.ConvertToUTF8().str();
}

QorDialog* Window(const char* name) {
  return QorDlgUser::Find(name);
}

// A missing window or editor gives a readable marker instead of a crash, since dynamic_cast of a
// null pointer is null; the comparison in the test then fails with that text.
std::string Name() {
  auto* editor = dynamic_cast<QorDlgEditor*>(Window("HeaderMaker/ed1"));
  return editor ? Utf8(editor->GetText()) : "(no editor)";
}

// Clearing comes first because the name editor opens with a proposal in it. An empty text just
// leaves the editor cleared. A failed ASSERT returns from this function only; the calling test
// goes on.
void Type(const char* editor, const char* text) {
  QorDialog* widget = Window((std::string("HeaderMaker/") + editor).c_str());
  ASSERT_NE(widget, nullptr) << editor;
  ASSERT_TRUE(QorDlgUser::ClearText(widget));
  if (*text) {
    ASSERT_TRUE(QorDlgUser::TypeText(widget, text));
  }
}

// The identifiers of the frame's chain of user headers, separated by blanks.
std::string Records(l_QorApplicationFrame* frame) {
  std::string ids;
  // A frame without user headers has a null head and yields an empty string. The blank goes before
  // each identifier but the first.
  for (QorHeaderAttributes* record = frame->GetUserHeaders(); record; record = record->GetNext())
    ids += (ids.empty() ? "" : " ") + record->GetID().str();
  return ids;
}

class QorHeaderMakerTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, yet TearDown still runs.
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    QorApplication::MainApplication()->ResetState();
    QorDlgBoxLog::Clear();
  }
  void TearDown() override {
    // Windows a test left open, also after a failure halfway, are closed here so that the next
    // test finds none by these names.
    if (QorDialog* customize = QorDlgUser::Find("DragDropCustomize")) QorDlgUser::PressOK(customize);
    if (QorDialog* maker = Window("HeaderMaker")) QorDlgUser::PressCancel(maker);
  }

  // Opens the maker, fills it in and presses OK; answers what the ViewToolBars channel wrote meanwhile.
  static std::string Make(const char* library = "Lib", const char* className = "Cls",
                          const char* argument = "x", const char* name = nullptr) {
    std::string trace;
    // The pointer is not kept: from here on the maker is reached by its window name, which finds
    // nothing once OK or Cancel has closed it.
    new QorHeaderMaker;
    // Null and empty differ: null keeps the proposed name, while "" clears the editor and so asks
    // for a command with an empty name.
    if (name) Type("ed1", name);
    Type("ed2", library);
    Type("ed3", className);
    Type("ed4", argument);
    // Tracing starts after the typing, so the answer holds only what pressing OK writes.
    QorTrace::SwitchOn("ViewToolBars");
    QorTrace::SetCapture(&trace);
    // EXPECT rather than ASSERT: this function returns a value, and the capture must be taken off
    // even when the press fails.
    EXPECT_TRUE(QorDlgUser::PressOK(Window("HeaderMaker")));
    // The capture points at a local string, so it has to be detached before the function returns.
    QorTrace::SetCapture(nullptr);
    QorTrace::SwitchOff("ViewToolBars");
    return trace;
  }

  QorTestFrame test{Definition};
};

}  // namespace

TEST_F(QorHeaderMakerTest, TheFirstCommandBecomesTheHeadOfTheChainWithEverythingTyped) {
  // Opened only to read the proposal. Make below still gets UserCommand001, so a cancelled maker
  // uses up no number.
  new QorHeaderMaker;
  ASSERT_NE(Window("HeaderMaker"), nullptr);
  EXPECT_EQ(Name(), "UserCommand001");
  ASSERT_TRUE(QorDlgUser::PressCancel(Window("HeaderMaker")));

  // The trace tells that the chain was still empty when the record was made. The ü checks that the
  // argument survives as UTF-8.
  EXPECT_EQ(Make("MyLib", "MyCommand", "a b ü"), "HdrMkr : UserHdr NULL\n");
  EXPECT_EQ(Window("HeaderMaker"), nullptr) << "OK closes the maker";
  // The identifier is the name with ID appended: UserCommand001 gives UserCommand001ID.
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList("UserCommand001ID", 1);
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->IsAKindOf("QorRuntimeHeader"));
  EXPECT_EQ(Utf8(header->GetTitle()), "UserCommand001");
  EXPECT_EQ(Utf8(header->GetCategory2()), "User");
  EXPECT_EQ(header->GetIconName(0).str(), "I_UserCmd");
  EXPECT_EQ(header->GetLibrary().str(), "MyLib");
  EXPECT_EQ(header->GetClass().str(), "MyCommand");
  EXPECT_EQ(header->GetArgument().str(), "a b ü");

  // The frame's record must repeat what the header got, as it is kept separately from the header.
  QorHeaderAttributes* record = test.Frame()->GetUserHeaders();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetNext(), nullptr);
  EXPECT_EQ(record->GetID().str(), "UserCommand001ID");
  EXPECT_EQ(record->GetLibrary().str(), "MyLib");
  EXPECT_EQ(record->GetClass().str(), "MyCommand");
  EXPECT_EQ(record->GetArgument().str(), "a b ü");
  EXPECT_EQ(Utf8(record->GetCategory()), "User");
  EXPECT_EQ(Utf8(record->GetTitle()), "UserCommand001");
}

TEST_F(QorHeaderMakerTest, LaterCommandsAreNumberedOnAndLinkedAtTheEnd) {
  EXPECT_EQ(Make(), "HdrMkr : UserHdr NULL\n");
  // The second command meets a chain that has a head already, hence the other trace text.
  EXPECT_EQ(Make(), "HdrMkr : UserHdr non NULL\n");
  new QorHeaderMaker;
  EXPECT_EQ(Name(), "UserCommand003");
  ASSERT_TRUE(QorDlgUser::PressCancel(Window("HeaderMaker")));
  EXPECT_EQ(Make(), "HdrMkr : UserHdr non NULL\n");
  // New records go to the tail, so the chain lists the commands in the order they were made.
  EXPECT_EQ(Records(test.Frame()), "UserCommand001ID UserCommand002ID UserCommand003ID");
  QorCommandHeader* third = QorCommandHeader::GetHeaderFromList("UserCommand003ID", 1);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(Utf8(third->GetTitle()), "UserCommand003");
}

TEST_F(QorHeaderMakerTest, AnEmptyNameAndEmptyStringsAreAcceptedAsTyped) {
  Make("", "", "", "");
  // An empty name leaves just the suffix, so the identifier is ID.
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList("ID", 1);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(Utf8(header->GetTitle()), "");
  EXPECT_EQ(header->GetClass().str(), "");
  EXPECT_EQ(Records(test.Frame()), "ID");
}

TEST_F(QorHeaderMakerTest, ATakenNameIsRefusedAndGoesBackToTheProposal) {
  Make("Lib", "Cls", "x", "Mine");
  // Counted after Mine was made, so any header added by the refused attempt would show.
  const int headers = QorCommandHeader::GetHeaderCount(1);
  new QorHeaderMaker;
  Type("ed1", "Mine");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("HeaderMaker")));
  ASSERT_NE(Window("HeaderMaker/NoUCmd"), nullptr);
  EXPECT_EQ(Utf8(dynamic_cast<QorDlgNotify*>(Window("HeaderMaker/NoUCmd"))->GetText()),
            "A command of that name exists already. Choose another name.");
  ASSERT_NE(Window("HeaderMaker"), nullptr) << "the user may choose another name";
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(1), headers);
  EXPECT_EQ(Records(test.Frame()), "MineID");

  ASSERT_TRUE(QorDlgUser::PressOK(Window("HeaderMaker/NoUCmd")));
  EXPECT_EQ(Window("HeaderMaker/NoUCmd"), nullptr);
  // The refused text is replaced by a fresh proposal. It is 002 although no UserCommand001 exists,
  // as MineID is already in the chain.
  EXPECT_EQ(Name(), "UserCommand002");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("HeaderMaker")));
  EXPECT_EQ(Records(test.Frame()), "MineID UserCommand002ID");
}

TEST_F(QorHeaderMakerTest, TheIdentifierOfAnyHeaderCountsAsTaken) {
  // This header is not in the frame's chain, but its identifier is what the name Open would
  // produce. The definition's own command has the identifier Open, without the suffix, and is no
  // clash.
  auto* header = new QorCommandHeader("OpenID", "", "", nullptr, 1);
  header->SetTitle(QorUnicodeString("Open"));
  new QorHeaderMaker;
  Type("ed1", "Open");
  ASSERT_TRUE(QorDlgUser::PressOK(Window("HeaderMaker")));
  EXPECT_NE(Window("HeaderMaker/NoUCmd"), nullptr);
  EXPECT_EQ(test.Frame()->GetUserHeaders(), nullptr);
}

TEST_F(QorHeaderMakerTest, CancelAndClosingTheWindowMakeNothing) {
  // Both ways out run through the same steps; the name tells in a failure message which one it
  // was.
  const struct {
    const char* name;
    QorDlgActResult (*close)(QorDialog*);
  } cases[] = {{"Cancel", &QorDlgUser::PressCancel}, {"close", &QorDlgUser::CloseWindow}};
  const int headers = QorCommandHeader::GetHeaderCount(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    new QorHeaderMaker;
    // Something is typed first, so that the test covers a maker with input to throw away.
    Type("ed2", "Lib");
    ASSERT_TRUE(c.close(Window("HeaderMaker")));
    EXPECT_EQ(Window("HeaderMaker"), nullptr);
    EXPECT_EQ(QorCommandHeader::GetHeaderCount(1), headers);
    EXPECT_EQ(test.Frame()->GetUserHeaders(), nullptr);
  }
}

TEST_F(QorHeaderMakerTest, ClosingTheMakerRefreshesTheOpenCustomizeDialog) {
  // Static because the command gets its address and the dialog stays open until TearDown, after
  // the locals of this body are gone.
  static int commandsPage = 0;
  auto* customize =
      new QorCommandHeader("CustomizeTest", "QorAfrCustomize", "QorDnDCustomize", &commandsPage, 1);
  ASSERT_EQ(customize->StartCommand(), S_OK);
  ASSERT_NE(CustomizeCommand, nullptr);
  // The record is made first, then the maker goes and the pages are rebuilt.
  EXPECT_EQ(Make().rfind("HdrMkr : UserHdr NULL\nQorDnDCustomize::UpdatePages\n", 0), 0u);
}

TEST_F(QorHeaderMakerTest, AUserCommandIsFoundAgainAfterARestart) {
  Make("MyLib", "MyCommand", "arg");
  // The settings are saved explicitly before the restart; the checks below look the header up anew
  // instead of using a pointer from before.
  ASSERT_EQ(QorAfrCustomizePrivateServices::SaveFrameSettings(), 0);
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();

  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList("UserCommand001ID", 1);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(Utf8(header->GetTitle()), "UserCommand001");
  EXPECT_EQ(Utf8(header->GetCategory2()), "User");
  EXPECT_EQ(header->GetLibrary().str(), "MyLib");
  EXPECT_EQ(header->GetClass().str(), "MyCommand");
  EXPECT_EQ(header->GetArgument().str(), "arg");
  EXPECT_EQ(Records(test.Frame()), "UserCommand001ID");
  // Numbering takes the reloaded record into account and goes on at 002.
  new QorHeaderMaker;
  EXPECT_EQ(Name(), "UserCommand002");
}
