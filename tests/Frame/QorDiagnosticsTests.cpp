/*
 * Exercises the check macros and the trace by what they leave behind: failed checks are read from
 * a capture object, trace output from a string handed over with SetCapture.
 */
#include <gtest/gtest.h>

#include "QorDiagnostics.h"

namespace {
int StopsOnNullSection(const void* section) {
  if (QOR_CHECK_POINTER_FAILED(section)) return 1;
  if (QOR_CHECK_FAILED(section != reinterpret_cast<const void*>(1))) return 2;
  return 0;
}
}  // namespace

TEST(QorSysCheckFailure, ReportsTheExpressionOrPointerAndTheSource) {
  QorDiagnosticsCapture capture;
  EXPECT_EQ(StopsOnNullSection(nullptr), 1);
  // Address 1 is only compared, so it passes the pointer check and fails the second one, whose
  // record quotes the expression.
  EXPECT_EQ(StopsOnNullSection(reinterpret_cast<const void*>(1)), 2);
  int section = 0;
  EXPECT_EQ(StopsOnNullSection(&section), 0);
  ASSERT_EQ(capture.CheckFailures().size(), 2u);
  EXPECT_EQ(capture.CheckFailures()[0].text, QorString("section"));
  EXPECT_EQ(capture.CheckFailures()[1].text, QorString("ExpressionCheck: section != reinterpret_cast<const void*>(1)"));
  EXPECT_GE(capture.CheckFailures()[1].source.SearchSubString("QorDiagnosticsTests.cpp"), 0);
}

TEST(QorTrace, SilentUnlessSwitchedOnAndWritesWholeLinesAsTheyStand) {
  std::string captured;
  QorTrace::SetCapture(&captured);
  QorTrace trace("FRAMECUSTO", "STDERR", 1024);
  trace.TraPutLN("not shown");
  QorTrace::SwitchOn("FRAMECUSTO");
  // The percent signs must come out unchanged, and nothing reaches the capture until TraPutLN ends
  // the line.
  trace.TraPut("QorDnDCustomize::UpdatePages %s %n ");
  EXPECT_EQ(captured, "");
  trace.TraPutLN(QorUnicodeString("é"));
  trace.TraPut(42);
  trace.TraPutLN();
  QorTrace::SwitchOff("FRAMECUSTO");
  QorTrace::SetCapture(nullptr);
  EXPECT_EQ(captured, "QorDnDCustomize::UpdatePages %s %n é\n42\n");
}
