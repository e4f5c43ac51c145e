/*
 * Checks command headers made from a JSON definition, and what of them survives from one run to
 * the next. QorTestFrame takes the definition text and makes the headers, or reports an error and
 * leaves none. Changes made through a header's setters go to setting repositories, one for
 * accelerators and one for titles, aliases and icons. A test saves the repository, calls Restart,
 * and looks the headers up again to compare value and default. Commands made by the user travel
 * another way, as a chain of records saved with the frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorSettingRepository.h"
#include "QorTestFrame.h"

namespace {

// Open fills in nearly every member, Pad leaves out its title to show the default, and the last
// three each ask for another kind of header.
const char* const definition = R"({"headers": [
  {"id": "Open", "title": "Open...", "category": "File", "accelerator": "Ctrl+O", "alias": "op",
   "icon": "I_Open", "icons": {"2": "IP_Open", "4": "IF_Open"}, "help": "Opens a document",
   "longHelp": "Opens a document from a file", "library": "QorFileCmds", "class": "QorOpenCmd",
   "argument": "read-only", "name": "OpenCommand", "formerIds": ["FileOpen"]},
  {"id": "Pad", "origin": "PartShapes", "visible": false, "available": false},
  {"id": "TrimFilterHead", "kind": "toggle", "checked": true},
  {"id": "PointType", "kind": "selectionType"},
  {"id": "InsideMode", "kind": "selectionMode"}
]})";

TEST(QorHeaderDefinition, GivesEveryAttributeItsValueAndItsDefault) {
  QorTestFrame test(definition);
  ASSERT_TRUE(test.Ok()) << test.Error();

  QorCommandHeader* open = QorCommandHeader::GetHeaderFromList("Open", 1);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->GetTitle(), QorUnicodeString("Open..."));
  EXPECT_EQ(open->GetDefaultTitle(), QorUnicodeString("Open..."));
  EXPECT_EQ(open->GetCategory2(), QorUnicodeString("File"));
  EXPECT_EQ(open->GetAccelerator(), QorUnicodeString("Ctrl+O"));
  EXPECT_EQ(open->GetDefaultAccelerator(), QorUnicodeString("Ctrl+O"));
  EXPECT_EQ(open->GetUserAlias(), QorUnicodeString("op"));
  EXPECT_EQ(open->GetDefaultUserAlias(), QorUnicodeString("op"));
  // State 0 comes from "icon"; the other states come from "icons", whose keys are the state
  // numbers written as strings.
  EXPECT_EQ(open->GetIconName(0), "I_Open");
  EXPECT_EQ(open->GetIconName(2), "IP_Open");
  EXPECT_EQ(open->GetDefaultIconName(4), "IF_Open");
  EXPECT_EQ(open->GetHelp(), QorUnicodeString("Opens a document"));
  EXPECT_EQ(open->GetDialogLongHelp(), QorUnicodeString("Opens a document from a file"));
  EXPECT_EQ(open->GetLibrary(), "QorFileCmds");
  EXPECT_EQ(open->GetClass(), "QorOpenCmd");
  EXPECT_EQ(open->GetArgument(), "read-only");
  EXPECT_EQ(open->GetName(), "OpenCommand");
  // A former identifier leads to the very same header object, through the global lookup and
  // through the frame's list alike.
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("FileOpen", 1), open);
  EXPECT_EQ(QorFrmHeaderList->GetHeader("FileOpen", 1), open);

  QorCommandHeader* pad = QorCommandHeader::GetHeaderFromList("Pad", 1);
  ASSERT_NE(pad, nullptr);
  // With no title in the definition, the identifier serves as the title.
  EXPECT_EQ(pad->GetTitle(), QorUnicodeString("Pad"));
  EXPECT_EQ(pad->GetVisibility(), 0);
  EXPECT_FALSE(pad->IsAvailable());
  EXPECT_EQ(pad->GetOrigin(), "PartShapes");
  // The frame's own headers are those without origin.
  EXPECT_EQ(QorFrmHeaderList->GetHeader("Pad", 1), nullptr);
  EXPECT_EQ(QorFrmHeaderList->GetHeader("Open", 1), open);

  auto* trim = dynamic_cast<QorCheckHeader*>(QorCommandHeader::GetHeaderFromList("TrimFilterHead", 1));
  ASSERT_NE(trim, nullptr);
  EXPECT_EQ(trim->GetCheckState(), 1);
  EXPECT_TRUE(QorCommandHeader::GetHeaderFromList("PointType", 1)->IsAKindOf("QorAfrSelectionTypeHeader"));
  EXPECT_TRUE(QorCommandHeader::GetHeaderFromList("InsideMode", 1)->IsAKindOf("QorAfrSelectionModeHeader"));
  // One for each entry of the definition: the former identifier FileOpen answers look-ups but adds
  // no header.
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(1), 5);
}

// One refused definition. The first text is pasted in as the value of "headers", the second is a
// piece of the message expected for it.
struct Malformed {
  const char* headers;
  const char* error;
};

class QorMalformedHeaders : public testing::TestWithParam<Malformed> {};

TEST_P(QorMalformedHeaders, AreRefusedNamingThePlaceAndLeaveNoHeader) {
  // The row's text is not checked before it is pasted in, so it may close the value and go on: the
  // row ending in "headers": 5 yields an object with two "headers" members.
  QorTestFrame test(std::string(R"({"headers": )") + GetParam().headers + "}");
  EXPECT_FALSE(test.Ok());
  // A search for a part of the message, so a row may give only the place, such as
  // headers[0].icons.0, and leave the wording open.
  EXPECT_NE(test.Error().find(GetParam().error), std::string::npos) << test.Error();
  // All or nothing: in many rows a good entry "a" comes before the bad one, and it must not stay
  // behind as a header.
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(1), 0);
}

// The rows go from the outer value inwards: the array, its entries, then their members. Positions
// in messages count from 0. The row with both "icon" and "icons" key "0" is refused because both
// name the icon of state 0. The last two rows show that identifiers and former identifiers share
// one set of names: a former identifier may not be the identifier of another entry.
INSTANTIATE_TEST_SUITE_P(
    Definitions, QorMalformedHeaders,
    testing::Values(Malformed{R"({"id": "a"})", "headers: not an array"},
                    Malformed{R"([{"id": "a"}, 3])", "headers[1]: not an object"},
                    Malformed{R"([{"id": "a"}, [{"id": "b"}]])", "headers[1]: not an object"},
                    // A member given twice: the last one counts.
                    Malformed{R"([{"id": "a"}], "headers": 5)", "headers: not an array"},
                    Malformed{R"([{"id": "a"}, {"title": "b"}])", "headers[1].id: missing or empty"},
                    Malformed{R"([{"id": ""}])", "headers[0].id: missing or empty"},
                    Malformed{R"([{"id": "a", "accelerator": 5}])", "headers[0].accelerator: not a string"},
                    Malformed{R"([{"id": "a", "titel": "A"}])", "headers[0].titel: unknown member"},
                    Malformed{R"([{"id": "a", "kind": "button"}])",
                              "headers[0].kind: unknown kind \"button\""},
                    Malformed{R"([{"id": "a", "visible": 1}])", "headers[0].visible: not true or false"},
                    Malformed{R"([{"id": "a", "checked": true}])", "headers[0].checked: only a toggle"},
                    Malformed{R"([{"id": "a", "icons": {"normal": "I_A"}}])",
                              "headers[0].icons: \"normal\" is not an icon state"},
                    Malformed{R"([{"id": "a", "icon": "I_A", "icons": {"0": "I_B"}}])", "headers[0].icons.0"},
                    Malformed{R"([{"id": "a", "formerIds": "b"}])", "headers[0].formerIds: not an array"},
                    Malformed{R"([{"id": "a", "formerIds": [""]}])", "headers[0].formerIds[0]"},
                    Malformed{R"([{"id": "a"}, {"id": "a"}])",
                              "headers[1].id: \"a\" is the identifier of headers[0] already"},
                    Malformed{R"([{"id": "a"}, {"id": "b", "formerIds": ["a"]}])",
                              "headers[1].formerIds[0]: \"a\" names headers[0]"}));

// Nested values, members given twice (the last one counts) and which problem is named first.
INSTANTIATE_TEST_SUITE_P(
    NestedAndRepeated, QorMalformedHeaders,
    testing::Values(
        Malformed{R"([{"id": "a", "title": {"x": [1]}}])", "headers[0].title: not a string"},
        Malformed{R"([{"id": "a", "zz": 1, "title": 5, "title": "A", "help": [{"b": 2}], "b": 2}])",
                  "headers[0].b: unknown member"},
        Malformed{R"([{"id": "a", "kind": 1}, {"id": 2}])", "headers[0].kind: not a string"},
        Malformed{R"([{"id": "a", "visible": true, "visible": null}])",
                  "headers[0].visible: not true or false"},
        Malformed{R"([{"id": "a", "icons": {"4": "I_B", "2": 3}}])", "headers[0].icons.2: not a string"},
        Malformed{R"([{"id": "a", "icons": ["I_A"]}])", "headers[0].icons: not an object"},
        Malformed{R"([{"id": "a", "icons": {"2": 3, "2": "I_B"}, "formerIds": ["b", ["c"]]}])",
                  "headers[0].formerIds[1]: not a non-empty string"}));

// The accelerator repository holds only departures from the definition, under the bare command
// identifier.
TEST(QorHeaderDefinition, AcceleratorChangedInOneRunIsTheHeadersInTheNext) {
  QorTestFrame test(definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorCommandHeader::GetHeaderFromList("Open", 1)->SetAccelerator(QorUnicodeString("Ctrl+Shift+O"));
  // Pad has no accelerator in the definition. This text is stored and read back like any other
  // value.
  QorCommandHeader::GetHeaderFromList("Pad", 1)->SetAccelerator(QorUnicodeString("QorAfrNull"));
  // Saved before the restart, so that the next run has the change to read.
  ASSERT_EQ(QorSettingRepository::GetRepository("AfrCommandsAccelerators")->SaveRepository(), S_OK);

  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  // Looked up again after each restart, since the pointers of the previous run belong to headers
  // of that run.
  QorCommandHeader* open = QorCommandHeader::GetHeaderFromList("Open", 1);
  EXPECT_EQ(open->GetAccelerator(), QorUnicodeString("Ctrl+Shift+O"));
  // The default still comes from the definition; the saved value lies over it and does not
  // overwrite it.
  EXPECT_EQ(open->GetDefaultAccelerator(), QorUnicodeString("Ctrl+O"));
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Pad", 1)->GetAccelerator(), QorUnicodeString("QorAfrNull"));

  // Given its default back, the command follows the definition again.
  open->SetAccelerator(open->GetDefaultAccelerator());
  ASSERT_EQ(QorSettingRepository::GetRepository("AfrCommandsAccelerators")->SaveRepository(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  // Setting the default removed the entry instead of storing Ctrl+O, so a later change of the
  // definition would reach this command.
  EXPECT_FALSE(QorSettingRepository::GetRepository("AfrCommandsAccelerators")->IsPresent("Open"));
}

// Same round trip for what is kept in the presentation repository, where one command can have
// several entries, each attribute and each icon state being kept on its own.
TEST(QorHeaderDefinition, TitleAliasAndIconsChangedInOneRunAreTheHeadersInTheNext) {
  QorTestFrame test(definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  QorCommandHeader* open = QorCommandHeader::GetHeaderFromList("Open", 1);
  open->SetTitle(QorUnicodeString("Ouvrir..."));
  open->SetUserAlias(QorUnicodeString("o"));
  open->SetIconName("I_Folder", 0);
  open->SetIconName("IP_Folder", 2);
  // State 4 set to its default value: nothing to keep.
  open->SetIconName("IF_Open", 4);
  // Keys here join the attribute and the identifier, with the state number for icons: Title:Open,
  // Alias:Open, Icon2:Open.
  QorSettingRepository* presentation = QorSettingRepository::GetRepository("AfrCommandsPresentation");
  EXPECT_FALSE(presentation->IsPresent("Icon4:Open"));
  ASSERT_EQ(presentation->SaveRepository(), S_OK);

  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  open = QorCommandHeader::GetHeaderFromList("Open", 1);
  EXPECT_EQ(open->GetTitle(), QorUnicodeString("Ouvrir..."));
  EXPECT_EQ(open->GetDefaultTitle(), QorUnicodeString("Open..."));
  EXPECT_EQ(open->GetUserAlias(), QorUnicodeString("o"));
  EXPECT_EQ(open->GetDefaultUserAlias(), QorUnicodeString("op"));
  EXPECT_EQ(open->GetIconName(0), "I_Folder");
  EXPECT_EQ(open->GetIconName(2), "IP_Folder");
  // State 4 had no entry saved, so its icon comes straight from the definition.
  EXPECT_EQ(open->GetIconName(4), "IF_Open");
  EXPECT_EQ(open->GetDefaultIconName(0), "I_Open");

  // Given its defaults back, the command follows the definition again.
  open->SetTitle(open->GetDefaultTitle());
  open->SetUserAlias(open->GetDefaultUserAlias());
  // Each state has to be given back by itself, as each has an entry of its own.
  for (int state : {0, 2, 4}) open->SetIconName(open->GetDefaultIconName(state), state);
  ASSERT_EQ(QorSettingRepository::GetRepository("AfrCommandsPresentation")->SaveRepository(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  // Fetched again because the restart stands between this look-up and the one above.
  presentation = QorSettingRepository::GetRepository("AfrCommandsPresentation");
  for (const char* key : {"Title:Open", "Alias:Open", "Icon0:Open", "Icon2:Open"})
    EXPECT_FALSE(presentation->IsPresent(key)) << key;
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("Open", 1)->GetTitle(), QorUnicodeString("Open..."));
}

// The user command maker's way: a runtime header, its record at the end of the frame's chain.
void MakeUserCommand(const char* name) {
  // The identifier differs from the name, so the tests look up UserCommand002ID while the title
  // reads UserCommand002.
  QorString id = QorString(name) + "ID";
  // The pointer is not handed on: the header enters the list as it is made, and is found there by
  // its identifier.
  auto* header = new QorRuntimeHeader(id, "QorUserLib", "QorUserCmd", QorString("arg"), 1);
  header->SetTitle(QorUnicodeString(name));
  header->SetCategory2(QorUnicodeString("User"));
  // Repeats what the header was given, because the record is what the frame saves and what the
  // header is made from again. An attribute changed on one side only would differ after a restart.
  auto* record = new QorHeaderAttributes(id, "QorUserLib", "QorUserCmd", "arg", QorUnicodeString("User"),
                                         QorUnicodeString(name));
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorHeaderAttributes* last = frame->GetUserHeaders();
  // The first record becomes the head; later ones go behind the last, so the chain keeps the order
  // of creation. With two calls, UserCommand001 is the head and UserCommand002 its next.
  if (!last) {
    frame->SetUserHeaders(record);
    return;
  }
  while (last->GetNext()) last = last->GetNext();
  last->SetNext(record);
}

TEST(QorHeaderDefinition, UserCommandsSavedWithTheFrameAreMadeAgainInTheNextRun) {
  QorTestFrame test(definition);
  ASSERT_TRUE(test.Ok()) << test.Error();
  MakeUserCommand("UserCommand001");
  MakeUserCommand("UserCommand002");
  // Set on the header and not in the record, so this change travels through the accelerator
  // repository.
  QorCommandHeader::GetHeaderFromList("UserCommand002ID", 1)->SetAccelerator(QorUnicodeString("Alt+U"));
  // Two separate saves are needed: this one keeps the records, the next one the accelerator.
  ASSERT_EQ(test.Frame()->SaveFrameConfiguration(), S_OK);
  ASSERT_EQ(QorSettingRepository::GetRepository("AfrCommandsAccelerators")->SaveRepository(), S_OK);

  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  QorHeaderAttributes* chain = test.Frame()->GetUserHeaders();
  ASSERT_NE(chain, nullptr);
  ASSERT_NE(chain->GetNext(), nullptr);
  EXPECT_EQ(chain->GetNext()->GetID(), "UserCommand002ID");
  QorCommandHeader* second = QorCommandHeader::GetHeaderFromList("UserCommand002ID", 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetTitle(), QorUnicodeString("UserCommand002"));
  // The category comes back from the record, since nothing else saved here holds it.
  EXPECT_EQ(second->GetCategory2(), QorUnicodeString("User"));
  EXPECT_EQ(second->GetAccelerator(), QorUnicodeString("Alt+U"));
  // Five headers from the definition and two made again from the records.
  EXPECT_EQ(QorCommandHeader::GetHeaderCount(0), 7);

  // The record's title is the command's default; a title the user gave it later comes back over it.
  second->SetTitle(QorUnicodeString("My second"));
  ASSERT_EQ(QorSettingRepository::GetRepository("AfrCommandsPresentation")->SaveRepository(), S_OK);
  ASSERT_EQ(test.Restart(), S_OK) << test.Error();
  // The header is made from its record first and the saved title is laid over it, which is why
  // value and default differ below.
  second = QorCommandHeader::GetHeaderFromList("UserCommand002ID", 1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetTitle(), QorUnicodeString("My second"));
  EXPECT_EQ(second->GetDefaultTitle(), QorUnicodeString("UserCommand002"));
}

// Stale records are dropped the way the Commands page drops the records of deleted macros: the previous
// record (or the head) takes the stale one's next, the stale one is cut off and released, and the frame is
// given the resulting head.
TEST(QorHeaderDefinition, StaleRecordsAreDroppedFromTheFramesChainHeadIncluded) {
  // An empty object is a valid definition with no headers, so the three user commands are the only
  // ones around.
  QorTestFrame test("{}");
  ASSERT_TRUE(test.Ok()) << test.Error();
  for (const char* name : {"A", "B", "C"}) MakeUserCommand(name);
  l_QorApplicationFrame* frame = test.Frame();
  // The last record kept so far; null as long as none has been kept, which means the head itself
  // is to be moved.
  QorHeaderAttributes* previous = nullptr;
  QorHeaderAttributes* head = frame->GetUserHeaders();
  for (QorHeaderAttributes* record = head; record;) {
    // Read before the record is cut off, since afterwards its next is null and the walk would end
    // there.
    QorHeaderAttributes* next = record->GetNext();
    // A is the head and C the tail, so both ends of the chain are covered. At A, previous is null
    // and head moves to B. B is kept and becomes previous. At C, B's next becomes null, which
    // leaves B alone.
    if (record->GetID() == "AID" || record->GetID() == "CID") {
      // The header and its record are separate objects, so each is released on its own; the header
      // may already be gone.
      if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(record->GetID(), 1))
        header->Release();
      if (previous)
        previous->SetNext(next);
      else
        head = next;
      // Cut off after its neighbours were joined, so that what is released is this record alone
      // and not a chain.
      record->SetNext(nullptr);
      record->Release();
    } else {
      // Moves on only over kept records, so several stale ones in a row are all unhooked from the
      // same kept one.
      previous = record;
    }
    record = next;
  }
  // Given once, after the walk, as the head may have moved more than once. It would be null if
  // every record had been stale.
  frame->SetUserHeaders(head);
  ASSERT_NE(frame->GetUserHeaders(), nullptr);
  EXPECT_EQ(frame->GetUserHeaders()->GetID(), "BID");
  EXPECT_EQ(frame->GetUserHeaders()->GetNext(), nullptr);
  EXPECT_EQ(QorCommandHeader::GetHeaderFromList("AID", 1), nullptr);
  EXPECT_NE(QorCommandHeader::GetHeaderFromList("BID", 1), nullptr);
}


}  // namespace
