/*
 * Checks the list of command headers, the attributes of a header, the starting of commands, and
 * the callback manager. A header enters the current list when it is made with an identifier and is
 * then found by identifier or by position. StartCommand looks its class up in the dictionary,
 * where the test fixture has registered factories, and passes the header's argument to the factory
 * found. The factories count live commands and note what they made, so the tests can tell who
 * still holds a command. The list and these counters are shared state, so the fixtures clear them
 * around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "QorCommand.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDictionary.h"
#include "QorFrameEnvironment.h"
#include "QorSettingRepository.h"
#include "QorTempDir.h"

namespace {

// Every test starts and ends with an empty header list and a settings folder of its own.
class QorHeaders : public testing::Test {
 protected:
  void SetUp() override {
    // Whatever an earlier frame left goes first.
    QorCommandHeaderList::ReleaseAllHeaders();
    // Each test gets a folder of its own, and the repositories are reset after the change, so
    // settings saved by another test do not reach its headers.
    QorFrameEnvironment::SetSettingsDirectory(QorString(_settings.str()));
    QorSettingRepository::ResetAll();
  }
  void TearDown() override {
    // Headers go while the settings folder is still set; the environment is put back last.
    QorCommandHeaderList::ReleaseAllHeaders();
    QorSettingRepository::ResetAll();
    QorFrameEnvironment::Reset();
  }
  // The frame's list takes over the reference.
  static QorCommandHeader* Make(const char* id, const char* className = "", int state = 1) {
    // A state of 0 makes the header unavailable from the start, and an empty class name leaves it
    // with nothing to start. The argument is made to differ from the identifier so that the two
    // cannot be confused.
    return new QorCommandHeader(id, "QorTestHeaders", className, QorString("arg of ") + id, state);
  }

  // A member, so the folder outlives TearDown, which gtest runs before it destroys the fixture.
  QorTempDir _settings;
};

TEST_F(QorHeaders, ListFindsHeadersByIdentifierAndPositionAndKeepsPositionsWhenOneGoes) {
  // There is no list at all until the first header is made.
  EXPECT_EQ(QorCommandHeaderList::GetCurrentList(), nullptr);
  QorCommandHeader* open = Make("Open");
  QorCommandHeader* save = Make("Save");
  QorCommandHeader* secondOpen = Make("Open");
  QorCommandHeader* close = Make("Close");

  // Mode 1 counts the positions given out, mode 0 only the headers still present. After the two
  // releases below they give 4 and 2.
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(1), 4);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Save", 1), save);
  // Two headers of one identifier: the one of lowest position answers.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 1), open);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Missing", 1), nullptr);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList(3), secondOpen);
  // Positions start at 1, so 0 and 5 lie just outside the four given out.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList(0), nullptr);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList(5), nullptr);

  open->Release();
  save->Release();
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(1), 4);
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(0), 2);
  // A released header leaves a gap: position 1 answers null and Close stays at 4, so positions
  // noted by callers stay valid.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList(1), nullptr);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList(4), close);
  // With the first Open gone, the next lowest position of that identifier takes over.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 1), secondOpen);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Save", 1), nullptr);

  QorCommandHeaderList* list = QorCommandHeaderList::GetCurrentList();
  ASSERT_NE(list, nullptr);
  // Neither result expected below, so both calls are seen to write the position.
  int position = -1;
  EXPECT_EQ(list->GetHeaderFromKey("Close", QorHashFrmString("Close"), position), close);
  EXPECT_EQ(position, 4);
  // The hash passed in has to match as well as the identifier; with a wrong one the look-up fails
  // and the position becomes 0.
  EXPECT_EQ(list->GetHeaderFromKey("Close", QorHashFrmString("Close") + 1, position), nullptr);
  EXPECT_EQ(position, 0);

  QorCommandHeaderList::ReleaseAllHeaders();
  EXPECT_EQ(QorCommandHeaderList::GetCurrentList(), nullptr);
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(1), 0);
}

// Compares the list with a simple model over many random steps, to reach states that a handful of
// hand-made headers would not, such as look-ups after many removals among headers of one
// identifier.
TEST_F(QorHeaders, LookUpsStayRightThroughGrowthRemovalsAndSharedIdentifiers) {
  // The model: the positions of the headers still present, by identifier.
  std::map<std::string, std::set<int>> expected;
  std::vector<std::pair<QorCommandHeader*, int>> present;
  // A fixed seed, so a failure comes back with the same steps.
  std::mt19937 random(7);
  for (int round = 0; round < 6000; ++round) {
    // About one round in three removes a header, so of 6000 rounds some 2000 headers remain,
    // spread over at most 500 identifiers.
    if (!present.empty() && random() % 3 == 0) {
      std::size_t victim = random() % present.size();
      auto [header, position] = present[victim];
      // The entry stays in the map even when its set becomes empty, so the final check also covers
      // identifiers whose headers are all gone.
      expected[header->GetID().str()].erase(position);
      present.erase(present.begin() + static_cast<long>(victim));
      header->Release();
    } else {
      // Few identifiers, so that many headers share one.
      std::string id = "Cmd" + std::to_string(random() % 500);
      QorCommandHeader* header = Make(id.c_str());
      // As positions are not reused, the count in mode 1 just after the creation is the new
      // header's position.
      present.emplace_back(header, QorCommandHeader::GetHeaderCount(1));
      expected[id].insert(present.back().second);
    }
  }
  for (const auto& [id, positions] : expected) {
    // The set is sorted, so its first element is the lowest position, the one that must answer for
    // the identifier.
    QorCommandHeader* lowest =
        positions.empty() ? nullptr : QorCommandHeader::GetHeaderFromList(*positions.begin());
    EXPECT_EQ(QorCommandHeader::GetHeaderFromList(QorString(id), 1), lowest) << id;
  }
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(0), static_cast<int>(present.size()));
}

TEST_F(QorHeaders, FormerIdentifiersReachTheirHeaderInMode1Only) {
  QorCommandHeader* header = Make("PrintSetup");
  QorCommandHeaderList* list = QorCommandHeaderList::GetCurrentList();
  // The former identifier comes first, the current one second.
  list->AddFormerIdentifier("PageSetup", "PrintSetup");

  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("PageSetup", 1), header);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("PageSetup", 0), nullptr);
  QorString origin = "unchanged";
  EXPECT_EQ(list->GetHeaderIdOrigin("PageSetup", origin), S_OK);
  EXPECT_EQ(origin, "PrintSetup");
  // Put back so that the failing call can be seen to leave the text alone. Only a former
  // identifier has an origin; the current one gives E_FAIL.
  origin = "unchanged";
  EXPECT_EQ(list->GetHeaderIdOrigin("PrintSetup", origin), E_FAIL);
  EXPECT_EQ(origin, "unchanged");
}

TEST_F(QorHeaders, HeaderWithoutIdentifierIsInNoListAndOneHeldElsewhereSurvivesTheReset) {
  // Not taken over by any list, so the test has to release it itself.
  QorCommandHeader* anonymous = new QorCommandHeader;
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(1), 0);
  anonymous->Release();

  // Constructed and not adopted: the first reference belongs to the list, and this pointer adds
  // one of its own, which keeps the header alive after the reset.
  QorSmartPtr<QorCommandHeader> held(Make("Held"));
  QorCommandHeaderList::ReleaseAllHeaders();
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Held", 1), nullptr);
  EXPECT_EQ(held->GetID(), "Held");
}

TEST_F(QorHeaders, AttributesStartFromTheIdentifierAndKeepTheirDefaults) {
  QorCommandHeader* header = Make("Open");
  EXPECT_EQ(header->GetTitle(), QorUnicodeString("Open"));
  EXPECT_EQ(header->GetDefaultTitle(), QorUnicodeString("Open"));
  EXPECT_EQ(header->GetName(), "Open");
  EXPECT_EQ(header->GetArgument(), "arg of Open");
  // Made with a string argument, so there is no pointer argument.
  EXPECT_EQ(header->GetPtrArgument(), nullptr);
  EXPECT_NE(header->GetVisibility(), 0);

  header->SetTitle(QorUnicodeString("Ouvrir"));
  header->SetIconName("I_Open");
  header->SetIconName("IP_Open", 2);
  header->SetDefaultIconName("I_OpenDefault", 0);
  EXPECT_EQ(header->GetDefaultTitle(), QorUnicodeString("Open"));
  EXPECT_EQ(header->GetIconName(0), "I_Open");
  EXPECT_EQ(header->GetIconName(2), "IP_Open");
  // A state without an icon reads as empty; it does not fall back on the icon of state 0.
  EXPECT_EQ(header->GetIconName(4), "");
  EXPECT_EQ(header->GetDefaultIconName(0), "I_OpenDefault");

  header->AddRep();
  header->AddRep();
  header->RemoveRep();
  header->RemoveRep();
  // One removal more than additions: the count stops at 0 and does not become negative.
  header->RemoveRep();
  EXPECT_EQ(header->NbRep(), 0);

  // The number climbs the class chain: 0 is the class itself, 1 its base, and past the top the
  // answer is empty.
  EXPECT_EQ(header->GetResourceFile(0), "QorCommandHeader");
  EXPECT_EQ(header->GetResourceFile(1), "QorBaseUnknown");
  EXPECT_EQ(header->GetResourceFile(2), "");
  EXPECT_EQ(header->GetFW(), "Frame");
}

// A header keeps a default apart only while it differs from the value: every order of changes, including a
// value given its own default back and a setter handed the header's own text, reads the same as two texts.
TEST_F(QorHeaders, ValuesAndDefaultsReadTheSameWhateverTheOrderOfChanges) {
  // One change and the two texts expected after it. The rows run on the same header, so each
  // starts from the state left by the one before. In row 4 the value comes to equal the default,
  // Abrir; row 5 then moves the default to Open, and the value must stay Abrir. The last row shows
  // that an empty title is a value of its own and does not fall back on the default.
  struct Step {
    bool setDefault;
    const char* text;  // null: the header's own default (setDefault false) or value (true)
    const char* title;
    const char* defaultTitle;
  } steps[] = {{false, "Ouvrir", "Ouvrir", "Open"},
               {false, nullptr, "Open", "Open"},
               {true, "Abrir", "Open", "Abrir"},
               {false, "Abrir", "Abrir", "Abrir"},
               {true, "Open", "Abrir", "Open"},
               {true, nullptr, "Abrir", "Abrir"},
               {false, "", "", "Abrir"}};
  QorCommandHeader* header = Make("Open");
  for (const Step& step : steps) {
    if (step.setDefault)
      header->SetDefaultTitle(step.text ? QorUnicodeString(step.text) : header->GetTitle());
    else
      header->SetTitle(step.text ? QorUnicodeString(step.text) : header->GetDefaultTitle());
    EXPECT_EQ(header->GetTitle(), QorUnicodeString(step.title)) << step.title;
    EXPECT_EQ(header->GetDefaultTitle(), QorUnicodeString(step.defaultTitle)) << step.defaultTitle;
  }
  header->SetDefaultAccelerator(QorUnicodeString("Ctrl+O"));
  // Value and default are now the same text; the next change must part them without moving the
  // default.
  header->SetAccelerator(header->GetDefaultAccelerator());
  header->SetAccelerator(QorUnicodeString("Ctrl+P"));
  EXPECT_EQ(header->GetDefaultAccelerator(), QorUnicodeString("Ctrl+O"));
  header->SetAccelerator(header->GetDefaultAccelerator());
  EXPECT_EQ(header->GetAccelerator(), QorUnicodeString("Ctrl+O"));

  header->SetName("Opener");
  EXPECT_EQ(header->GetName(), "Opener");
  header->SetName("Open");
  EXPECT_EQ(header->GetName(), "Open");
  // The argument equals the identifier here, and must still read as an argument.
  auto* same = new QorCommandHeader("Same", "QorTestHeaders", "", QorString("Same"), 1);
  EXPECT_EQ(same->GetArgument(), "Same");
}

// Commands made by the test factories count their lives.
int liveCommands = 0;
// Notes taken by the factories. The command pointers hold no reference, so they may be used only
// while the command is known to live.
std::vector<void*> factoryArguments;
std::vector<QorCommand*> madeCommands;

// Raises the counter when made and lowers it when destroyed, so a test sees a command's real end
// and not just its change of status.
class CountedCommand : public QorCommand {
 public:
  explicit CountedCommand(QorCommand* father = nullptr) : QorCommand(father) { ++liveCommands; }
  ~CountedCommand() override { --liveCommands; }
};

// The object is returned with the reference from new, which the header then holds until the
// command ends.
QorBaseUnknown* CreateRunning(void* argument) {
  factoryArguments.push_back(argument);
  madeCommands.push_back(new CountedCommand);
  return madeCommands.back();
}
// Ends before the header has ever seen it, so no end notice can come later; the header has to
// notice this on return.
QorBaseUnknown* CreateEnded(void*) {
  auto* command = new CountedCommand;
  command->RequestStatusChange(QorCmdRequestEnd);
  return command;
}
// A command whose factory gives it a father that does not own it.
QorCommand* someFather = nullptr;
QorBaseUnknown* CreateWithFather(void*) {
  madeCommands.push_back(new CountedCommand(someFather));
  return madeCommands.back();
}
// Not a command, so it has no status to follow. The counter goes up but never down, as a plain
// object does not report its destruction.
QorBaseUnknown* CreatePlain(void*) {
  ++liveCommands;
  return new QorBaseUnknown;
}

class QorStartCommand : public QorHeaders {
 protected:
  // The counters are globals and would carry over from the previous test. The base SetUp runs
  // first, as it may still release headers and their commands.
  void SetUp() override {
    QorHeaders::SetUp();
    liveCommands = 0;
    factoryArguments.clear();
    madeCommands.clear();
  }

  // The library name must match the one Make passes. As members, the entries are in place before
  // SetUp and stay until after TearDown.
  QorFillDictionary _running{"QorTestRunningCmd", "QorTestHeaders", &CreateRunning};
  QorFillDictionary _ended{"QorTestEndedCmd", "QorTestHeaders", &CreateEnded};
  QorFillDictionary _withFather{"QorTestFatheredCmd", "QorTestHeaders", &CreateWithFather};
  QorFillDictionary _plain{"QorTestPlainObject", "QorTestHeaders", &CreatePlain};
};

TEST_F(QorStartCommand, HeaderHoldsItsCommandUntilItEnds) {
  QorCommandHeader* header = Make("Run", "QorTestRunningCmd");
  EXPECT_EQ(header->GetCmdState(), 0);
  ASSERT_EQ(header->StartCommand(), S_OK);
  ASSERT_EQ(factoryArguments.size(), 1u);
  // The factory receives the header's own argument string.
  EXPECT_EQ(factoryArguments[0], &header->GetArgument());
  EXPECT_EQ(liveCommands, 1);
  EXPECT_EQ(header->GetCmdState(), 1);

  // The end of the command makes the header drop its reference, the last one, so the command is
  // destroyed during this call.
  madeCommands[0]->RequestStatusChange(QorCmdRequestEnd);
  EXPECT_EQ(header->GetCmdState(), 0);
  EXPECT_EQ(liveCommands, 0);
}

TEST_F(QorStartCommand, CommandThatDestroysItselfIsForgottenAndTheHeaderReleasesRunningOnesWhenItGoes) {
  QorCommandHeader* header = Make("Run", "QorTestRunningCmd");
  ASSERT_EQ(header->StartCommand(), S_OK);
  // A header can have several commands running at once; starting again does not replace the first.
  ASSERT_EQ(header->StartCommand(), S_OK);
  ASSERT_EQ(liveCommands, 2);
  // A dialog that asks for its delayed destruction gives up the reference its factory gave.
  madeCommands[0]->Release();
  EXPECT_EQ(liveCommands, 1);
  // Still 1, because the second command runs on. The header must have forgotten the first, or its
  // own release below would reach a destroyed object.
  EXPECT_EQ(header->GetCmdState(), 1);
  header->Release();
  EXPECT_EQ(liveCommands, 0);
}

TEST_F(QorStartCommand, WhatTheFactoryDoesDecidesWhoHoldsTheObject) {
  QorCommandHeader* ended = Make("Ended", "QorTestEndedCmd");
  // Counts as a successful start even though nothing is left running.
  EXPECT_EQ(ended->StartCommand(), S_OK);
  EXPECT_EQ(liveCommands, 0);
  EXPECT_EQ(ended->GetCmdState(), 0);

  QorCommandHeader* plain = Make("Plain", "QorTestPlainObject");
  EXPECT_EQ(plain->StartCommand(), S_OK);
  EXPECT_EQ(liveCommands, 1);  // counted at creation, released at once: LeakSanitizer watches it

  // On the stack and without ownership of its child, so the header has to keep the command alive
  // although it has a father.
  QorCommand father;
  someFather = &father;
  QorCommandHeader* fathered = Make("Fathered", "QorTestFatheredCmd");
  ASSERT_EQ(fathered->StartCommand(), S_OK);
  EXPECT_EQ(madeCommands[0]->GetFather(), &father);
  EXPECT_EQ(fathered->GetCmdState(), 1);
  madeCommands[0]->RequestStatusChange(QorCmdRequestEnd);
  EXPECT_EQ(fathered->GetCmdState(), 0);
  // The global must not keep pointing at father, which goes at the end of this test.
  someFather = nullptr;
}

TEST_F(QorStartCommand, PointerArgumentGoesToTheFactoryAsItIs) {
  int payload = 7;
  // Passing an address selects the constructor with a pointer argument; the string argument then
  // stays empty.
  auto* header = new QorCommandHeader("Ptr", "QorTestHeaders", "QorTestRunningCmd", &payload, 1);
  EXPECT_EQ(header->GetPtrArgument(), &payload);
  EXPECT_EQ(header->GetArgument(), "");
  ASSERT_EQ(header->StartCommand(), S_OK);
  EXPECT_EQ(factoryArguments.at(0), &payload);
}

TEST_F(QorStartCommand, NothingStartsFromAnUnavailableHeaderOrOneWithoutClass) {
  QorCommandHeader* header = Make("Run", "QorTestRunningCmd", 0);
  EXPECT_FALSE(header->IsAvailable());
  EXPECT_EQ(header->StartCommand(), E_FAIL);
  header->BecomeAvailable();
  EXPECT_EQ(header->StartCommand(), S_OK);
  header->BecomeUnavailable();
  EXPECT_EQ(header->StartCommand(), E_FAIL);
  // Of the three starts above only the middle one reached the factory; the refused ones made
  // nothing.
  EXPECT_EQ(factoryArguments.size(), 1u);

  EXPECT_EQ(Make("NoClass")->StartCommand(), E_FAIL);
  // Set up before the start, so that it catches the error reported for a class the dictionary does
  // not know. The header without a class, just above, is simply refused.
  QorDiagnosticsCapture capture;
  EXPECT_EQ(Make("Unknown", "QorTestNoSuchClass")->StartCommand(), E_FAIL);
  EXPECT_FALSE(capture.Errors().empty());
}

TEST_F(QorStartCommand, ToggleHeaderFlipsItsCheckStateAndStartsItsClassWhenItHasOne) {
  // Without a class the flip of the check state is all the command does, and it succeeds.
  auto* toggle = new QorCheckHeader("Trim", "QorTestHeaders", "", "", 1);
  EXPECT_EQ(toggle->GetCheckState(), 0);
  EXPECT_EQ(toggle->StartCommand(), S_OK);
  EXPECT_NE(toggle->GetCheckState(), 0);
  EXPECT_EQ(toggle->StartCommand(), S_OK);
  EXPECT_EQ(toggle->GetCheckState(), 0);
  EXPECT_TRUE(toggle->IsAKindOf("QorCommandHeader"));

  // With a class, one start both flips the state and makes the command.
  auto* withClass = new QorCheckHeader("Snap", "QorTestHeaders", "QorTestRunningCmd", "", 1);
  EXPECT_EQ(withClass->StartCommand(), S_OK);
  EXPECT_EQ(withClass->GetCheckState(), 1);
  EXPECT_EQ(liveCommands, 1);

  withClass->BecomeUnavailable();
  EXPECT_EQ(withClass->StartCommand(), E_FAIL);
  // The refused start left the state alone: availability is decided before the flip.
  EXPECT_EQ(withClass->GetCheckState(), 1);
}

TEST(QorCallbackManager, CallsSubscribersOfTheEventInOrderAndSkipsOnesRemovedMeanwhile) {
  QorSmartPtr<QorCallbackManager> manager = QorAdopt(new QorCallbackManager);
  std::vector<int> calls;
  int one = 1, two = 2, other = 3;
  // Declared ahead of the first subscriber, which captures it by reference and reads it only
  // during the dispatch, when it has been assigned.
  QorCallback second = 0;
  manager->AddCallback(
      "Evt",
      [&](QorCallbackManager* m, const QorString&, QorNotification*, void*, void* data) {
        // The last argument is the data given when subscribing, here the address of one, so 1 is
        // noted.
        calls.push_back(*static_cast<int*>(data));
        m->RemoveCallback(second);
      },
      &one);
  second = manager->AddCallback("Evt", [&](QorCallbackManager*, const QorString&, QorNotification*, void*,
                                           void*) { calls.push_back(two); });
  manager->AddCallback("Other", [&](QorCallbackManager*, const QorString&, QorNotification*, void*, void*) {
    calls.push_back(other);
  });
  // An empty event name is refused, and 0 is the value that stands for no callback.
  EXPECT_EQ(
      manager->AddCallback("", [](QorCallbackManager*, const QorString&, QorNotification*, void*, void*) {}),
      0u);

  int clientData = 0;
  // Returns how many subscribers were called. Two were registered for Evt, but the first removed
  // the second before its turn, so the answer is 1.
  EXPECT_EQ(manager->DispatchCallbacks("Evt", nullptr, &clientData), 1);
  EXPECT_EQ(calls, std::vector<int>{1});
  EXPECT_EQ(manager->DispatchCallbacks("Missing", nullptr, nullptr), 0);
}

}  // namespace
