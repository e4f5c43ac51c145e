// Reading the user workbench registry, and the warning about a title already taken
// (docs/user-workbenches.md).
#include "QorUserWorkbenchUtils.h"

#include "QorApplicationFrame.h"
#include "QorDlgNotify.h"
#include "QorMsgCatalog.h"
#include "QorRecord.h"
#include "QorSettingRepository.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorUserWorkbenchUtils"

namespace {

const char* const RegistryName = "AfrCustomizeUserWorkbenches";

// Without a main record the session does not count as a replay.
bool IsReplay() {
  QorRecord* record = QorRecord::GetMain();
  return record && record->IsReplay();
}

// The repository an attribute is read from: the registry, except during a replay for an attribute the
// registry does not hold, which older recordings kept in "FrameConfig" under configKey.
template <typename Value>
bool ReadAttribute(const QorString& key, const QorString& configKey, const char* type, Value& value) {
  QorSettingRepository* registry = QorUserWorkbenchUtils::GetRegistry();
  QorSettingRepository* config = QorUserWorkbenchUtils::GetFrameConfig();
  // Both repositories are required even though only one of them is read, the same condition as
  // HasRepositories.
  if (!registry || !config) return false;
  // For the count, a replay whose registry has no "nb_userWkb" of type "int" reads "nb" from
  // "FrameConfig". Outside a replay a missing attribute is simply a failed read.
  if (IsReplay() && !registry->IsPresent(key, type)) return SUCCEEDED(config->ReadSetting(configKey, value));
  return SUCCEEDED(registry->ReadSetting(key, value));
}

template <typename Value>
bool ReadEntry(const char* prefix, int entry, const char* type, Value& value) {
  // Prefix "userWorkTitle" and entry 3 give the key "userWorkTitle3", used for both repositories.
  // Entries are numbered from 1.
  QorString key = QorString(prefix) + QorString::FromInt(entry);
  return ReadAttribute(key, key, type, value);
}

}  // namespace

QorSettingRepository* QorUserWorkbenchUtils::GetRegistry() {
  return QorSettingRepository::GetRepository(RegistryName, 0, 1, nullptr);
}

QorSettingRepository* QorUserWorkbenchUtils::GetFrameConfig() {
  // The pointer is kept in QorFrmCfgSettings and fetched again only while it is null.
  if (!QorFrmCfgSettings)
    QorFrmCfgSettings = QorSettingRepository::GetRepository("FrameConfig", 0, 1, nullptr);
  return QorFrmCfgSettings;
}

bool QorUserWorkbenchUtils::HasRepositories() {
  return GetFrameConfig() && GetRegistry();
}

// The count is the one attribute whose key differs between the two repositories. Callers set count
// to 0 beforehand, so that a failed read can be treated as no entries.
bool QorUserWorkbenchUtils::ReadCount(int& count) {
  return ReadAttribute("nb_userWkb", "nb", "int", count);
}

bool QorUserWorkbenchUtils::ReadTitle(int entry, QorUnicodeString& title) {
  return ReadEntry("userWorkTitle", entry, "QorUnicodeString", title);
}

bool QorUserWorkbenchUtils::ReadName(int entry, QorString& name) {
  return ReadEntry("userWorkName", entry, "QorString", name);
}

bool QorUserWorkbenchUtils::ReadFather(int entry, QorString& father) {
  return ReadEntry("userWorkFather", entry, "QorString", father);
}

// Appends to titles without clearing it. Unlike the list of the Customize page, an unreadable
// title is skipped here: if entry 2 of 3 fails, two titles are added, so a position in the list
// does not give the registry entry.
void QorUserWorkbenchUtils::ReadUserWorkbenchTitles(QorListValQorUnicodeString* titles) {
  if (!titles || !HasRepositories()) return;
  int count = 0;
  // A failed read and a count below 1 both leave the list as it was.
  if (!ReadCount(count) || count < 1) return;
  for (int entry = 1; entry <= count; ++entry) {
    QorUnicodeString title;
    if (ReadTitle(entry, title)) titles->Append(title);
  }
}

void QorUserWorkbenchUtils::WarnExistingTitle(const QorUnicodeString& title) {
  // The defaults are set first and the catalogue then replaces each one separately, so a missing
  // catalogue or a single missing message still leaves a text to show. Only the catalogue message
  // receives the title as a parameter; the default does not quote it.
  QorUnicodeString text("This user workbench name already exist");
  QorUnicodeString boxTitle("Warning");
  QorMsgCatalog catalog;
  if (SUCCEEDED(catalog.LoadMsgCatalog("QorUserWorkbenchUtils"))) {
    QorMsg message = catalog.GetCatalogMsg("UserWorkbench.WarnExistingMsg");
    if (!message.IsEmpty()) text = message.BuildMessage(&title, 1);
    QorMsg titleMessage = catalog.GetCatalogMsg("UserWorkbench.WarnExistingTitle");
    if (!titleMessage.IsEmpty()) boxTitle = titleMessage.BuildMessage();
  }
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  auto* box = new QorDlgNotify(frame ? frame->GetMainWindow() : nullptr, "warnExisting", 0);
  box->DisplayBlocked(text, boxTitle);
  box->Release();
}

void QorUserWorkbenchUtils::WarnNoName(QorDialog* owner) {
  // The box is made before its texts are known, because they are looked up in its own resources,
  // with the English defaults as second argument.
  auto* box = new QorDlgNotify(owner, "warnNoName", QorDlgNfyWarning);
  box->DisplayBlocked(box->GetResourceText("Text", "You must enter a workbench name"),
                      box->GetResourceText("Title", "Warning"));
  box->Release();
}
