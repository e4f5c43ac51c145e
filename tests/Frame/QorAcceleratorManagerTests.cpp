/*
 * Checks how accelerator texts are compared and how they start commands. The rule test puts one
 * question in two ways, through CheckAccelCompatibility in both orders and through the key sets,
 * so that the two answers cannot drift apart. The dispatch tests create headers that enter a list
 * shared by the whole process, and so they release all headers first and last. Otherwise a header
 * left by another test could answer a search.
 */
#include <gtest/gtest.h>

#include "QorAfrAcceleratorManager.h"
#include "QorCommandHeader.h"
#include "QorDictionary.h"

namespace {

struct AcceleratorPair {
  const char* a;
  const char* b;
  int expected;  // 0: the same keys, they clash
};

class QorAcceleratorClash : public testing::TestWithParam<AcceleratorPair> {};

TEST_P(QorAcceleratorClash, AnswersZeroExactlyForTheSameKeys) {
  const AcceleratorPair& pair = GetParam();
  QorAfrAcceleratorManager* manager = QorAfrAcceleratorManager::GetAcceleratorManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->CheckAccelCompatibility(QorUnicodeString(pair.a), QorUnicodeString(pair.b)),
            pair.expected)
      << pair.a << " / " << pair.b;
  EXPECT_EQ(manager->CheckAccelCompatibility(QorUnicodeString(pair.b), QorUnicodeString(pair.a)),
            pair.expected)
      << "the rule is symmetric";
  // An empty key set means no key. Two empty sets are equal and yet must count as 1, so emptiness
  // is tested before equality; without that test the pair "" / "" would come out as 0.
  const QorString keysA = QorAfrAcceleratorManager::GetKeySet(QorUnicodeString(pair.a));
  const QorString keysB = QorAfrAcceleratorManager::GetKeySet(QorUnicodeString(pair.b));
  EXPECT_EQ(!keysA.IsEmpty() && keysA == keysB ? 0 : 1, pair.expected)
      << "the key sets give the same verdict";
}

// The pairs cover case, order, blanks, a repeated modifier and the long names Control and Escape.
// In "Ctrl++" the last plus is itself the key, which sets it apart from plain "Ctrl". F5 against
// F15 catches a comparison that accepts a shared part of the text.
INSTANTIATE_TEST_SUITE_P(
    Rule, QorAcceleratorClash,
    testing::Values(AcceleratorPair{"Ctrl+Shift+A", "shift+ctrl+a", 0},
                    AcceleratorPair{"Ctrl+A", "Ctrl+Shift+A", 1}, AcceleratorPair{"Ctrl+A", "ctrl+a", 0},
                    AcceleratorPair{"Ctrl+A", "Ctrl+B", 1}, AcceleratorPair{"Ctrl+A", "Alt+A", 1},
                    AcceleratorPair{"A+Ctrl", "Ctrl+A", 0}, AcceleratorPair{"Ctrl + A", "Ctrl+A", 0},
                    AcceleratorPair{"Ctrl+Ctrl+A", "Ctrl+A", 0},
                    AcceleratorPair{"Control+Escape", "Ctrl+Esc", 0}, AcceleratorPair{"F5", "f5", 0},
                    AcceleratorPair{"F5", "F15", 1}, AcceleratorPair{"Ctrl++", "ctrl++", 0},
                    AcceleratorPair{"Ctrl++", "Ctrl", 1}, AcceleratorPair{"Ctrl+Ä", "ctrl+ä", 0},
                    // No key: an accelerator taken away or never given clashes with nothing.
                    AcceleratorPair{"", "", 1}, AcceleratorPair{"QorAfrNull", "qorafrnull", 1},
                    AcceleratorPair{"QorAfrNull", "", 1}));

// The form is lower case with one spelling for each modifier and the other keys sorted:
// "alt+B+a+Control" gives ctrl, alt, then a before b. Texts without a key give an empty form.
TEST(QorAcceleratorCanonicalForm, ListsModifiersFirstThenTheOtherKeys) {
  struct Case {
    const char* text;
    const char* form;
  } cases[] = {{"Shift+Ctrl+F5", "ctrl+shift+f5"},
               {"alt+B+a+Control", "ctrl+alt+a+b"},
               {"Ctrl++", "ctrl++"},
               {"+", "+"},
               {"QorAfrNull", ""},
               {"  ", ""}};
  for (const Case& c : cases)
    EXPECT_EQ(QorAfrAcceleratorManager::GetCanonicalForm(QorUnicodeString(c.text)).ConvertToUTF8(), c.form)
        << c.text;
}

int started = 0;
QorBaseUnknown* CountStart(void*) {
  ++started;
  return new QorBaseUnknown;
}

TEST(QorAcceleratorDispatch, StartsTheVisibleHeaderThatHasTheKeys) {
  QorCommandHeaderList::ReleaseAllHeaders();
  // Makes the command class named by both headers resolve to CountStart, so a start of either one
  // would raise the counter.
  QorFillDictionary entry("QorTestAccelCmd", "QorTestHeaders", &CountStart);
  started = 0;
  // Made first, the hidden header comes earlier in the list. The search has to pass over it
  // although its keys match.
  auto* hidden = new QorCommandHeader("Hidden", "QorTestHeaders", "QorTestAccelCmd", "", 1);
  hidden->SetAccelerator(QorUnicodeString("Ctrl+K"));
  hidden->SetVisibility(0);
  auto* shown = new QorCommandHeader("Shown", "QorTestHeaders", "QorTestAccelCmd", "", 1);
  shown->SetAccelerator(QorUnicodeString("Ctrl+K"));

  QorAfrAcceleratorManager* manager = QorAfrAcceleratorManager::GetAcceleratorManager();
  EXPECT_EQ(manager->FindHeader(QorUnicodeString("k+ctrl")), shown);
  EXPECT_EQ(manager->ProcessAccelerator(QorUnicodeString("CTRL+K")), S_OK);
  EXPECT_EQ(started, 1);
  // S_FALSE is still a success code, so a caller must compare with S_OK to tell a started command
  // from keys that no header has.
  EXPECT_EQ(manager->ProcessAccelerator(QorUnicodeString("Ctrl+J")), S_FALSE);
  EXPECT_EQ(manager->FindHeader(QorUnicodeString("")), nullptr);
  QorCommandHeaderList::ReleaseAllHeaders();
}

// The list keeps every header's keys for the searches: a changed, taken away or removed accelerator is
// found no more, a new one at once.
TEST(QorAcceleratorDispatch, FollowsTheAcceleratorsAsTheyChange) {
  QorCommandHeaderList::ReleaseAllHeaders();
  auto* first = new QorCommandHeader("First", "QorTestHeaders", "QorTestAccelCmd", "", 1);
  auto* second = new QorCommandHeader("Second", "QorTestHeaders", "QorTestAccelCmd", "", 1);
  first->SetAccelerator(QorUnicodeString("Ctrl+K"));
  QorAfrAcceleratorManager* manager = QorAfrAcceleratorManager::GetAcceleratorManager();
  const QorUnicodeString ctrlK("ctrl+k");
  EXPECT_EQ(manager->FindHeader(ctrlK), first);
  // Both headers hold Ctrl+K for a moment. Taking it from the first must uncover the second.
  second->SetAccelerator(QorUnicodeString("K+Control"));
  first->SetAccelerator(QorUnicodeString("QorAfrNull"));
  EXPECT_EQ(manager->FindHeader(ctrlK), second);
  first->SetAccelerator(QorUnicodeString("Ctrl+K"));
  EXPECT_EQ(manager->FindHeader(ctrlK), first) << "the lowest position wins";
  first->Release();
  EXPECT_EQ(manager->FindHeader(ctrlK), second);
  QorCommandHeaderList* list = QorCommandHeaderList::GetCurrentList();
  ASSERT_NE(list, nullptr);
  const QorString keys = QorAfrAcceleratorManager::GetKeySet(ctrlK);
  // The second argument is where the search starts and 0 means no match: from 1 the second header
  // is found at 2, from 3 on there is nothing. An empty key set matches no header, even one
  // without an accelerator.
  EXPECT_EQ(list->FindAcceleratorKeys(keys, 1), 2);
  EXPECT_EQ(list->FindAcceleratorKeys(keys, 3), 0);
  EXPECT_EQ(list->FindAcceleratorKeys(QorString(), 1), 0);
  QorCommandHeaderList::ReleaseAllHeaders();
}

}  // namespace
