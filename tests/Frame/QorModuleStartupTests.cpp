#include "QorModuleStartup.h"

#include <gtest/gtest.h>

#include <string>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorTestFrame.h"

namespace {

// What a start function saw: the frame and its headers are there when it runs.
std::string seen;

void LookAtTheFrame() {
  seen += QorCommandHeader::GetHeaderFromList("Open", 1) ? "frame with Open;" : "no header;";
}

void Second() {
  seen += "second;";
}

constexpr const char* Definition = R"({"headers": [{"id": "Open"}]})";

}  // namespace

TEST(QorFrameStartFunctions, RunAtEachFrameBuiltAndAtOnceWhenAFrameExists) {
  seen.clear();
  {
    QorTestFrame test(Definition);
    ASSERT_TRUE(test.Ok()) << test.Error();
    // A host loads its modules once the frame is built: the function runs at once.
    EXPECT_EQ(QorAddFrameStartFunction(&LookAtTheFrame), S_OK);
    EXPECT_EQ(seen, "frame with Open;");
    EXPECT_EQ(QorAddFrameStartFunction(&LookAtTheFrame), S_FALSE) << "kept once, not run again";
    EXPECT_EQ(seen, "frame with Open;");
    QorFrameStartEntry entry(&Second);
    seen.clear();
    ASSERT_EQ(test.Restart(), S_OK);
    EXPECT_EQ(seen, "frame with Open;second;") << "in the order they were added";
  }
  EXPECT_EQ(QorRemoveFrameStartFunction(&Second), S_FALSE) << "the entry took it away";
  EXPECT_EQ(QorRemoveFrameStartFunction(&LookAtTheFrame), S_OK);
  seen.clear();
  QorTestFrame later(Definition);
  EXPECT_EQ(seen, "");
}
