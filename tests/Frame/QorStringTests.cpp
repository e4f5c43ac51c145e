/*
 * Checks the string and list classes of the frame. QorUnicodeString counts and searches in whole
 * code points, and QorString holds the UTF-8 text it converts from and to. String positions start
 * at 0 with -1 for not found, whereas list positions start at 1 with 0 for not found, so an index
 * of one kind must not be used for the other.
 */
#include <gtest/gtest.h>

#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

TEST(QorUnicodeString, RoundTripsUtf8WithoutLoss) {
  const char* samples[] = {"", "plain", "Größe", "日本語のツールバー", "emoji 😀 and 𝄞", "mixed\tblanks\n"};
  for (const char* sample : samples) {
    QorUnicodeString text(sample);
    EXPECT_EQ(text.ConvertToUTF8(), QorString(sample)) << sample;
  }
  // Two characters outside the Basic Multilingual Plane and one letter give 3, where UTF-16 units
  // would give 5.
  EXPECT_EQ(QorUnicodeString("😀𝄞a").GetLengthInChar(), 3);
}

TEST(QorUnicodeString, InvalidUtf8BecomesReplacementCharacters) {
  // The literal is split because \xFFb would be read as one hex escape.
  QorUnicodeString text(QorString(std::string("a\xFF" "b", 3)));
  EXPECT_EQ(text.GetLengthInChar(), 3);
  EXPECT_EQ(text.chars()[1], U'\uFFFD');
}

TEST(QorUnicodeString, CaseMappingFollowsUnicode) {
  EXPECT_EQ(QorUnicodeString("straße Ölmühle").ToUpper(), QorUnicodeString("STRASSE ÖLMÜHLE"));
  EXPECT_EQ(QorUnicodeString("ΣΟΦΙΑ Ctrl+A").ToLower(), QorUnicodeString("σοφια ctrl+a"));
}

TEST(QorUnicodeString, SearchReplaceAndStrip) {
  QorUnicodeString text("ab—ab—ab");
  EXPECT_EQ(text.SearchSubString("—"), 2);
  EXPECT_EQ(text.SearchSubString("ab", 1), 3);
  EXPECT_EQ(text.SearchSubString("zz"), -1);
  // The new text contains the old one, so the search has to go on behind the inserted text or it
  // would find it again.
  EXPECT_EQ(text.ReplaceAll("ab", "abab"), 3);
  EXPECT_EQ(text, QorUnicodeString("abab—abab—abab"));

  struct Case {
    int mode;
    const char* expected;
  } cases[] = {{QorUnicodeString::StripBothEnds, "in side"},
               {QorUnicodeString::StripLeading, "in side \u00A0\t"},
               {QorUnicodeString::StripTrailing, " \u3000in side"}};
  for (const Case& c : cases) {
    QorUnicodeString padded(" \u3000in side \u00A0\t");
    EXPECT_EQ(padded.StripBlanks(c.mode), QorUnicodeString(c.expected)) << c.mode;
  }
}

TEST(QorString, SearchAndSubStrings) {
  QorString path("Workshop/Section/Group");
  EXPECT_EQ(path.SearchSubString("/"), 8);
  EXPECT_EQ(path.SearchLastSubString("/"), 16);
  EXPECT_EQ(path.SubString(9, 7), QorString("Section"));
  EXPECT_EQ(path.SubString(100), QorString());
  EXPECT_EQ(path.SearchSubString("/", 100), -1);
  EXPECT_EQ(QorString("a") + "b" + QorString("c"), QorString("abc"));
}

namespace {
int CompareByLength(QorString* a, QorString* b) { return a->GetLengthInChar() - b->GetLengthInChar(); }
}  // namespace

TEST(QorList, PositionsStartAtOne) {
  QorListValQorString list{"b", "d"};
  EXPECT_EQ(list.InsertAt(1, "a"), 1);
  EXPECT_EQ(list.InsertAt(3, "c"), 3);
  // A position past the end appends: the list holds four entries, so 99 lands at 5.
  EXPECT_EQ(list.InsertAt(99, "e"), 5);
  EXPECT_EQ(list, (QorListValQorString{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(list.Locate("c"), 3);
  EXPECT_EQ(list.Locate("zz"), 0);
  EXPECT_EQ(list.RemoveValue("a"), 1);
  // Four entries are left, so 0 and 5 both lie outside and remove nothing.
  EXPECT_EQ(list.RemovePosition(0), 0);
  EXPECT_EQ(list.RemovePosition(5), 0);
  EXPECT_EQ(list.RemovePosition(4), 1);
  EXPECT_EQ(list, (QorListValQorString{"b", "c", "d"}));
}

TEST(QorList, RemoveDuplicatesKeepsFirstOccurrences) {
  QorRawCollint numbers{3, 1, 3, 2, 1};
  EXPECT_EQ(numbers.RemoveDuplicates(), 2);
  EXPECT_EQ(numbers, (QorRawCollint{3, 1, 2}));
  int a = 0, b = 0;
  QorRawCollPV pointers{&a, &b, &a};
  // Both ints are 0, yet only the repeated address goes: the pointers are compared, not their
  // targets.
  EXPECT_EQ(pointers.RemoveDuplicates(), 1);
}

TEST(QorList, QuickSortIsStableUnderTheComparison) {
  QorListValQorString words{"ccc", "b", "aa", "a", "bb"};
  words.QuickSort(CompareByLength);
  EXPECT_EQ(words, (QorListValQorString{"b", "a", "aa", "bb", "ccc"}));
}
