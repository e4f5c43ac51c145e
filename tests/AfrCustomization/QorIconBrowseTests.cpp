/*
 * Drives the icon browser dialog with simulated clicks and typing and checks which icons it lists,
 * in which order and on which page. A test writes image files into a temporary folder that SetUp
 * has put on QorGraphicPath, calls Open, then reads the result back by widget name through Shown,
 * PageLabel and Greyed. Files and environment variables have to be in place before Open. A test
 * that ends the browser itself and opens no other has to clear the browser pointer if TearDown is
 * not to cancel it again.
 */
#include "QorIconBrowse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorDiagnostics.h"
#include "QorDlgControls.h"
#include "QorDlgEventLoop.h"
#include "QorInteractiveApplication.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"
#include "QorTestPng.h"
#include "QorTestFrame.h"
#include "QorUserSimulation.h"

namespace {

constexpr const char* Definition = R"({
  "frame": {"title": "Frame", "currentWorkshop": "Draw"},
  "workshops": [{"name": "Draw", "title": "Draw"}]
})";

using Names = std::vector<std::string>;

QorDialog* Widget(const std::string& name) {
  return QorDlgUser::Find(("IconBrowser/" + name).c_str());
}

// Row and column are joined without a separator, so row 0, column 1 is "iconButton01"; the names
// stay unambiguous while both are single digits. The result is null when there is no such widget
// or it is not a push button.
QorDlgPushButton* IconButton(int row, int column) {
  return dynamic_cast<QorDlgPushButton*>(Widget("iconButton" + std::to_string(row) + std::to_string(column)));
}

// The icons the page shows, in button order.
Names Shown() {
  Names names;
  // Goes row by row, left to right. Hidden buttons are skipped, so a partly filled page yields
  // fewer names than Rows times Columns.
  for (int row = 0; row < QorIconBrowse::Rows; ++row)
    for (int column = 0; column < QorIconBrowse::Columns; ++column)
      if (QorDlgPushButton* button = IconButton(row, column); button && button->GetVisibility() == QorDlgShow)
        names.push_back(button->GetIconName().str());
  return names;
}

bool Greyed(const char* button) {
  return Widget(button)->GetSensitivity() == QorDlgDisable;
}

std::string PageLabel() {
  return Widget("navLabel")->GetTitle().ConvertToUTF8().str();
}

class QorIconBrowseTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test.Ok()) << test.Error();
    test.Frame()->OpenApplicationWindow();
    unsetenv("QorPNGPRIORITY");
    // The doubled semicolon puts an empty entry between the first two folders, so the tests also
    // run past an empty path element. The folder "other" lacks "icons" in its name and serves as
    // the one to be ignored.
    SetGraphicPath((icons / "icons").string() + ";;" + (icons / "more_icons").string() + ";" +
                   (icons / "other").string());
  }
  void TearDown() override {
    // The pointer is null when the test has already ended the browser; a second Cancel must not
    // reach it.
    if (browser) browser->Cancel(nullptr, nullptr);
    QorDlgEventLoop::ProcessPending();
    unsetenv("QorGraphicPath");
    unsetenv("QorPNGPRIORITY");
  }

  static void SetGraphicPath(const std::string& path) { setenv("QorGraphicPath", path.c_str(), 1); }

  // An icon file below the temporary folder: "icons/large/I_Foo.png".
  void Icon(const std::string& path, std::uint32_t pixels) {
    std::filesystem::create_directories((icons / path).parent_path());
    QorWriteFile(icons / path, QorPngHeader(pixels, pixels));
  }

  void Open(const char* size) { browser = new QorIconBrowse(QorUnicodeString(size)); }

  // Replaces the search text; an empty text just clears the field. A failed ASSERT leaves this
  // helper, not the calling test.
  void Type(const char* text) {
    ASSERT_TRUE(QorDlgUser::ClearText(Widget("search")));
    if (*text) {
      ASSERT_TRUE(QorDlgUser::TypeText(Widget("search"), text));
    }
  }

  QorTestFrame test{Definition};
  QorTempDir icons;
  QorIconBrowse* browser = nullptr;
};

}  // namespace

TEST_F(QorIconBrowseTest, EachSizeShowsOnlyTheIconsOfItsPixelSize) {
  setenv("QorPNGPRIORITY", "1", 1);
  for (const char* size : {"large", "normal", "small"}) {
    // Every size folder gets the same four sizes, so the folder name alone cannot explain the
    // result: large must pick 32 pixels, normal 24 and small 16, while the 20 of I_Odd fits none.
    for (auto [name, pixels] : {std::pair{"I_Big", 32}, {"I_Mid", 24}, {"I_Odd", 20}, {"I_Tiny", 16}})
      Icon(std::string("icons/") + size + "/" + name + ".png", pixels);
    QorWriteFile(icons / "icons" / size / "I_Broken.png", "not an image");
  }
  const std::vector<std::pair<const char*, Names>> expected = {
      {"large", {"I_Big"}}, {"normal", {"I_Mid"}}, {"small", {"I_Tiny"}}};
  for (const auto& [size, names] : expected) {
    Open(size);
    EXPECT_EQ(Shown(), names) << size;
    EXPECT_EQ(PageLabel(), "Page 1 / 1  ") << size;
    browser->Cancel(nullptr, nullptr);
    browser = nullptr;
    QorDlgEventLoop::ProcessPending();
  }
}

TEST_F(QorIconBrowseTest, WithoutSizeTakesTheFrameIconSize) {
  setenv("QorPNGPRIORITY", "1", 1);
  Icon("icons/normal/I_Mid.png", 24);
  Icon("icons/small/I_Tiny.png", 16);
  Open("");
  EXPECT_EQ(Shown(), Names{"I_Mid"});
  browser->Cancel(nullptr, nullptr);
  QorDlgEventLoop::ProcessPending();
  // The first browser, opened without a size, showed the 24 pixel icon. The setting is changed
  // between the two, and the next browser to open picks it up.
  QorSettingRepository::GetRepository("FrameGeneral", 0, 1, nullptr)->WriteSetting("IconSize", "small");
  Open("");
  EXPECT_EQ(Shown(), Names{"I_Tiny"});
}

TEST_F(QorIconBrowseTest, NormalAndSmallIconsNeedPngPriority) {
  Icon("icons/normal/I_Mid.png", 24);
  Open("normal");
  // The same file is listed in the test above, where QorPNGPRIORITY is set; SetUp has unset it
  // here.
  EXPECT_EQ(Shown(), Names{});
  EXPECT_TRUE(Greyed("next"));
}

// Only plain icons of folders named for icons are listed, each name once.
TEST_F(QorIconBrowseTest, ListsPlainIconsOfIconFoldersOnceEach) {
  // The first six must be left out for their names: the IP_ and IF_ prefixes, the P2 ending, no
  // prefix, the gif extension, the second dot. They have the right 32 pixels, so size cannot be
  // the reason.
  for (const char* file : {"IP_Foo.png", "IF_Foo.png", "I_FooP2.png", "Foo.png", "I_Gif.gif", "I_Two.big.png",
                           "I_Foo.png", "I_Two.png"})
    Icon(std::string("icons/large/") + file, 32);
  // A folder with a perfectly good icon name must not be taken for an icon.
  std::filesystem::create_directories(icons / "icons/large/I_Folder.png");
  Icon("more_icons/large/I_Foo.png", 32);
  Icon("more_icons/large/I_Three.png", 32);
  Icon("other/large/I_Other.png", 32);
  Open("large");
  EXPECT_EQ(Shown(), (Names{"I_Foo", "I_Three", "I_Two"}));
}

// The entry of the first folder sorts first and is refused: the other folder's icon of that name is a
// double all the same.
TEST_F(QorIconBrowseTest, ADoubleIsDroppedEvenWhenTheFirstOfItsNameIsRefused) {
  // 24 pixels is wrong for large, while the second file would pass on its own. An empty list
  // therefore means doubles are dropped before the pixel size is checked.
  Icon("icons/large/I_Foo.png", 24);
  Icon("more_icons/large/I_Foo.png", 32);
  Open("large");
  EXPECT_EQ(Shown(), Names{});
}

TEST_F(QorIconBrowseTest, PagesThroughFortyNineIconsAtATime) {
  // Numbering from 100 keeps text order equal to number order. I_Icon100 to I_Icon148 fill the 49
  // places of page one, which leaves I_Icon149 for page two.
  for (int i = 0; i < 50; ++i) Icon("icons/large/I_Icon" + std::to_string(100 + i) + ".png", 32);
  Open("large");
  ASSERT_EQ(Shown().size(), 49u);
  EXPECT_EQ(Shown().front(), "I_Icon100");
  EXPECT_EQ(IconButton(0, 0)->GetShortHelp().ConvertToUTF8().str(), "I_Icon100");
  EXPECT_EQ(PageLabel(), "Page 1 / 2  ");
  EXPECT_TRUE(Greyed("prev"));
  EXPECT_FALSE(Greyed("next"));

  ASSERT_TRUE(QorDlgUser::Click(Widget("next")));
  EXPECT_EQ(Shown(), Names{"I_Icon149"});
  EXPECT_EQ(PageLabel(), "Page 2 / 2  ");
  EXPECT_FALSE(Greyed("prev"));
  EXPECT_TRUE(Greyed("next"));

  ASSERT_TRUE(QorDlgUser::Click(Widget("prev")));
  EXPECT_EQ(Shown().size(), 49u);
  EXPECT_TRUE(Greyed("prev"));
}

// Images past the page shown are not opened: the unreadable 50th still counts for a page until it is seen.
TEST_F(QorIconBrowseTest, OpensImagesOnlyForThePagesVisited) {
  for (int i = 0; i < 49; ++i) Icon("icons/large/I_Icon" + std::to_string(100 + i) + ".png", 32);
  // I_Zero sorts after the I_Icon names, so it is entry 50 and the only one on page two.
  QorWriteFile(icons / "icons/large/I_Zero.png", "");
  Open("large");
  EXPECT_EQ(PageLabel(), "Page 1 / 2  ");
  ASSERT_TRUE(QorDlgUser::Click(Widget("next")));
  EXPECT_EQ(Shown(), Names{});
  EXPECT_TRUE(Greyed("next"));
}

TEST_F(QorIconBrowseTest, SearchKeepsTheEntriesWhoseNameOrPathHoldTheText) {
  for (const char* file : {"I_Two.png", "I_Three.png", "I_Ten.png"})
    Icon(std::string("icons/large/") + file, 32);
  Icon("more_icons/large/I_More.png", 32);
  Open("large");
  // Case is ignored, as "i_T" finds I_Ten. I_More has no "t" in its name, so that match comes from
  // its path; "more_" likewise matches the folder, not the name.
  const std::vector<std::pair<const char*, Names>> searches = {
      {"icons", {"I_More", "I_Ten", "I_Three", "I_Two"}},
      {"t", {"I_More", "I_Ten", "I_Three", "I_Two"}},
      {"i_T", {"I_Ten", "I_Three", "I_Two"}},
      {"more_", {"I_More"}},
      {"none", {}},
      {"", {"I_More", "I_Ten", "I_Three", "I_Two"}},
  };
  for (const auto& [text, names] : searches) {
    Type(text);
    EXPECT_EQ(Shown(), names) << text;
  }
  Type("none");
  EXPECT_TRUE(Greyed("next"));
  EXPECT_TRUE(Greyed("prev"));
}

TEST_F(QorIconBrowseTest, PressingAnIconReportsItAndLeavesTheBrowserOpen) {
  Icon("icons/large/I_Foo.png", 32);
  Icon("icons/large/I_Bar.png", 32);
  Open("large");
  std::vector<std::string> events;
  QorCallbackManager::Function record = [&](QorCallbackManager*, const QorString& event, QorNotification*,
                                            void* client, void*) {
    EXPECT_EQ(client, browser);
    events.push_back(event.str());
  };
  browser->GetCallbackManager()->AddCallback(QorIconBrowse::ICON_SELECTED(), record);
  browser->GetCallbackManager()->AddCallback(QorIconBrowse::BROWSER_CLOSED(), record);

  // I_Bar sorts before I_Foo, which puts I_Foo on the second button.
  ASSERT_TRUE(QorDlgUser::Click(IconButton(0, 1)));
  QorString selected;
  browser->GetIconSelected(selected);
  EXPECT_EQ(selected.str(), "I_Foo");
  EXPECT_EQ(events, Names{"QorIconBrowseICON_SELECTEDEvt"});
  EXPECT_EQ(Widget("")->GetVisibility(), QorDlgShow);

  ASSERT_TRUE(QorDlgUser::CloseWindow(Widget("")));
  browser = nullptr;
  QorDlgEventLoop::ProcessPending();
  EXPECT_EQ(events, (Names{"QorIconBrowseICON_SELECTEDEvt", "QorIconBrowseBROWSER_CLOSEDEvt"}));
  EXPECT_EQ(QorDlgUser::Find("IconBrowser"), nullptr);
  EXPECT_NE(QorMetaObject::Find("QorIconBrowseICON_SELECTEDEvt"), nullptr);
}

// Without an icon folder the browser is not shown; cancelling it takes it away.
TEST_F(QorIconBrowseTest, WithoutIconFolderTheBrowserStaysHidden) {
  Icon("other/large/I_Foo.png", 32);
  for (const char* path : {"", "/nowhere/pictures"}) {
    SetGraphicPath((icons / "other").string() + ";" + path);
    Open("large");
    // The window can still be found by name; it is merely not shown.
    EXPECT_NE(Widget("")->GetVisibility(), QorDlgShow) << path;
    EXPECT_EQ(Shown(), Names{}) << path;
    browser->Cancel(nullptr, nullptr);
    browser = nullptr;
    QorDlgEventLoop::ProcessPending();
  }
}

TEST_F(QorIconBrowseTest, ASizeThatIsNoFolderNameScansNothing) {
  // Joined unchecked to the icon folder, "../icons" would lead back to that folder itself, where
  // this file lies ready to be found.
  Icon("icons/I_Foo.png", 32);
  Open("../icons");
  EXPECT_NE(Widget("")->GetVisibility(), QorDlgShow);
}
