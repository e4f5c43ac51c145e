/*
 * Stores the commands a user defined as a chain of records in a setting repository and turns them
 * back into headers. A serializer registered under the class name writes the chain as a list of
 * maps and reads it back. QorRestoreUserHeaders ties this together: it registers the serializer,
 * reads the stored value, checks its class and has a header made for each record whose identifier
 * is not yet taken. The chain is handed to the caller beside the headers.
 */
#include <utility>

#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorSettingRepository.h"
#include "QorSettingTree.h"

QOR_IMPLEMENT_CLASS(QorHeaderAttributes, QorBaseUnknown, "Frame")

namespace {

const char* const attributesClass = "QorHeaderAttributes";
const char* const userHeadersKey = "FrameCommands";

// The keys must match those RecordFromTree reads, which drops a record when one is missing.
// Category and title are stored as UTF-8.
QorSettingTree RecordTree(const QorHeaderAttributes& record) {
  QorSettingTree tree = QorSettingTree::MakeMap();
  tree.Set("id", record.GetID());
  tree.Set("library", record.GetLibrary());
  tree.Set("class", record.GetClass());
  tree.Set("argument", record.GetArgument());
  tree.Set("category", record.GetCategory().ConvertToUTF8());
  tree.Set("title", record.GetTitle().ConvertToUTF8());
  return tree;
}

HRESULT WriteChain(QorBaseUnknown* object, QorSettingTree& tree) {
  auto* head = dynamic_cast<QorHeaderAttributes*>(object);
  if (!head) return E_INVALIDARG;
  QorSettingTree& records = tree.Set("records", QorSettingTree::MakeList());
  for (const QorHeaderAttributes* record = head; record; record = record->GetNext())
    records.Append(RecordTree(*record));
  return S_OK;
}

// A record read back, or null (reported) when the item cannot make one.
QorHeaderAttributes* RecordFromTree(const QorSettingTree& item, int position) {
  QorString id, library, className, argument, category, title;
  bool complete = item.Get("id", id) && item.Get("library", library) && item.Get("class", className) &&
                  item.Get("argument", argument) && item.Get("category", category) &&
                  item.Get("title", title);
  // A text may be empty but must be present; only the identifier must also hold something.
  if (!complete || id.IsEmpty()) {
    QorReportError("User command headers: record " + QorString::FromInt(position) +
                   " is left out: it lacks an identifier or a text of the record");
    return nullptr;
  }
  return new QorHeaderAttributes(id, library, className, argument, QorUnicodeString(category),
                                 QorUnicodeString(title));
}

HRESULT ReadChain(const QorSettingTree& tree, QorBaseUnknown*& object) {
  const QorSettingTree* records = tree.Find("records");
  if (!records || records->GetKind() != QorSettingTree::List) {
    QorReportError("User command headers: the stored value holds no list of records");
    return E_FAIL;
  }
  QorHeaderAttributes* head = nullptr;
  QorHeaderAttributes* last = nullptr;
  for (int position = 1; position <= records->Size(); ++position) {
    QorHeaderAttributes* record = RecordFromTree(records->Item(position), position);
    // A record that cannot be read is skipped and its neighbours are joined: with the second of
    // three left out, the first links to the third.
    if (!record) continue;
    if (last)
      last->SetNext(record);
    else
      head = record;
    last = record;
  }
  // An empty chain is a chain all the same: object stays null.
  object = head;
  return S_OK;
}

}  // namespace

QorHeaderAttributes::QorHeaderAttributes(const QorString& id, const QorString& library,
                                         const QorString& className, const QorString& argument,
                                         const QorUnicodeString& category, const QorUnicodeString& title)
    : _id(id),
      _library(library),
      _className(className),
      _argument(argument),
      _category(category),
      _title(title) {}

QorHeaderAttributes::~QorHeaderAttributes() {
  // Released one after the other rather than each by its predecessor's destructor, so that a long chain
  // does not nest as deep as it is long.
  QorHeaderAttributes* next = std::exchange(_next, nullptr);
  while (next) {
    // Someone else still holds this record, so only this chain's reference is dropped and the rest
    // stays linked behind it.
    if (next->GetReferenceCount() > 1) {
      next->Release();
      break;
    }
    // Detached before the release, so the record's destructor finds no next. For a chain A, B, C,
    // destroying A releases B alone and then C.
    QorHeaderAttributes* after = std::exchange(next->_next, nullptr);
    next->Release();
    next = after;
  }
}

int QorCreateUserHeaders(const QorHeaderAttributes* chain) {
  int made = 0;
  for (const QorHeaderAttributes* record = chain; record; record = record->GetNext()) {
    // The header constructor registers at once, so of two records with one identifier the first
    // wins, and a second call on the same chain makes nothing new while those headers exist.
    if (record->GetID().IsEmpty() || QorCommandHeader::GetHeaderFromList(record->GetID(), 0)) continue;
    // The frame's list takes over the creator's reference.
    auto* header = new QorRuntimeHeader(record->GetID(), record->GetLibrary(), record->GetClass(),
                                        record->GetArgument(), 1);
    header->SetTitle(record->GetTitle());
    // Title and default are equal and set before keeping starts, so nothing is recorded here and a
    // title the user changed earlier is read over the stored one.
    header->SetDefaultTitle(record->GetTitle());
    header->SetCategory2(record->GetCategory());
    header->KeepPresentationInSettings();
    ++made;
  }
  return made;
}

HRESULT QorRegisterHeaderAttributesSerializer() {
  if (QorSettingObjectEntry::FindReader(attributesClass) == &ReadChain) return S_FALSE;
  return QorSettingObjectEntry::Register(attributesClass, &WriteChain, &ReadChain);
}

HRESULT QorRestoreUserHeaders(QorSettingRepository* repository, QorHeaderAttributes*& chain) {
  chain = nullptr;
  if (QOR_CHECK_POINTER_FAILED(repository)) return E_INVALIDARG;
  QorRegisterHeaderAttributesSerializer();
  if (!repository->IsPresent(userHeadersKey)) return S_FALSE;
  QorBaseUnknown* object = nullptr;
  HRESULT result = repository->ReadSetting(userHeadersKey, object);
  if (FAILED(result)) {
    QorReportError("User command headers: \"" + QorString(userHeadersKey) + "\" of " + repository->GetName() +
                   " cannot be read; the stored value is kept as it is");
    return result;
  }
  // The static_cast below relies on this check; a null object, from an empty chain, passes.
  if (object && !object->IsAKindOf(attributesClass)) {
    QorReportError("User command headers: \"" + QorString(userHeadersKey) + "\" of " + repository->GetName() +
                   " holds an object of class " + object->IsA());
    object->Release();
    return E_FAIL;
  }
  chain = static_cast<QorHeaderAttributes*>(object);
  QorCreateUserHeaders(chain);
  // S_FALSE means there was nothing to restore, whether the key is absent or the stored list gave
  // no record.
  return chain ? S_OK : S_FALSE;
}
