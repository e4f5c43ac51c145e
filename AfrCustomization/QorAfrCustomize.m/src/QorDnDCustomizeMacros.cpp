// The macros and the PRM user commands of the Commands page: commands that exist as records outside the
// frame's header list until the page lists them (docs/customize-dialog.md, "Macros and PRM commands").
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDnDCustomize"

#include <memory>
#include <unordered_set>

#include "QorAfrCommandLines.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorDnDCustomize.h"
#include "QorIAfrCustomize.h"
#include "QorScriptServices.h"
#include "QorSettingRepository.h"

namespace {

// Makes macros of the current script container and PRM user commands known to the Commands page.
// UpdateComListWithNewMacros reads the container's programs, prunes the frame's chain of user
// records, creates headers and records for new programs, then lists them.
// UpdateComListWithPRMCommands does the same from settings, without pruning. Identifiers tie the
// steps together: path "tools" and program "Main" give "tools\MainID", while a PRM command
// "Report" gives "ReportID". Both entry points add to the caller's count and share the record
// chain, which UserHeaderAppender extends.
QorString MacroIdentifier(const QorString& path, const QorUnicodeString& program) {
  return path + "\\" + program.ConvertToUTF8() + "ID";
}

QorSmartPtr<QorIScriptServices> ScriptServices() {
  QorIScriptServices* services = nullptr;
  if (FAILED(GetScriptServices(services))) return {};
  return QorAdopt(services);
}

QorSmartPtr<QorIScriptContainer> CurrentContainer(QorIScriptServices& services) {
  QorIScriptContainer* container = nullptr;
  // A failing call may still have handed out a container; nothing adopts it on this path, so it is
  // released by hand.
  if (FAILED(services.GetCurrentContainer(container))) {
    if (container) container->Release();
    return {};
  }
  return QorAdopt(container);
}

// Appends records at the end of the frame's chain of user headers, found once.
class UserHeaderAppender {
 public:
  // The walk to the tail happens once, so appending costs the same however long the chain is. The
  // chain must not be changed by other means while an appender lives, or _last no longer is its
  // end.
  explicit UserHeaderAppender(l_QorApplicationFrame& frame) : _frame(frame), _last(frame.GetUserHeaders()) {
    while (_last && _last->GetNext()) _last = _last->GetNext();
  }
  // Takes over the caller's reference to record.
  void Append(QorHeaderAttributes* record) {
    // With an empty chain there is no tail to link from, so the first record becomes the frame's
    // head and later ones hang from it.
    if (_last)
      _last->SetNext(record);
    else
      _frame.SetUserHeaders(record);
    _last = record;
  }

 private:
  l_QorApplicationFrame& _frame;
  QorHeaderAttributes* _last;
};

// The header of id in the frame's list, by its hash; the identifier id leads to when it is a former one.
QorCommandHeader* ListedHeader(const QorString& id, int& position) {
  QorCommandHeaderList* list = QorCommandHeaderList::GetCurrentList();
  // Callers get position 0 when there is no list to search.
  position = 0;
  if (!list) return nullptr;
  if (QorCommandHeader* header = list->GetHeaderFromKey(id, QorHashFrmString(id), position)) return header;
  QorString origin;
  if (FAILED(list->GetHeaderIdOrigin(id, origin))) return nullptr;
  // The position now belongs to the header found under the origin identifier, not to the id the
  // caller passed.
  return list->GetHeaderFromKey(origin, QorHashFrmString(origin), position);
}

}  // namespace

// --- Macros ---

void QorDnDCustomize::UpdateComListWithNewMacros(int& count) {
  QorSmartPtr<QorIScriptServices> services = ScriptServices();
  QorSmartPtr<QorIScriptContainer> container =
      services ? CurrentContainer(*services) : QorSmartPtr<QorIScriptContainer>();
  if (!container) return;
  auto customize = QorQuery<QorIAfrCustomize>(_frame, IID_QorIAfrCustomize);
  QorListValQorUnicodeString programs;
  // Leaving here when the names can't be read matters: an empty list passed on to
  // RemoveStaleMacroRecords would make the container's existing macros look deleted.
  if (!customize || FAILED(customize->GetProgramNames(container.get(), programs))) return;
  QorUnicodeString unicodePath;
  container->GetPath(unicodePath);
  const QorString path = unicodePath.ConvertToUTF8();
  // Pruning comes before creation because CreateMacroHeaders looks for the chain's tail, and that
  // tail may be one of the records taken out here. Listing comes last, so it finds the new headers
  // as well as the old ones.
  RemoveStaleMacroRecords(path, programs);
  CreateMacroHeaders(container.get(), path, programs);
  ListMacros(path, programs, count);
}

// The records of this container's macros that are no program any more go, with their headers. Records of
// other containers, and records whose identifier names no container, stay.
void QorDnDCustomize::RemoveStaleMacroRecords(const QorString& path,
                                              const QorListValQorUnicodeString& programs) {
  if (!_frame) return;
  std::unordered_set<QorString> current;
  for (const QorUnicodeString& program : programs) current.insert(MacroIdentifier(path, program));
  QorHeaderAttributes* head = _frame->GetUserHeaders();
  QorHeaderAttributes* previous = nullptr;
  for (QorHeaderAttributes* record = head; record;) {
    // Read before the record can be released, since the loop goes on from it.
    QorHeaderAttributes* next = record->GetNext();
    const QorString& id = record->GetID();
    int backslash = id.SearchSubString("\\");
    if (backslash < 0 || id.SubString(0, backslash) != path || current.contains(id)) {
      previous = record;
      record = next;
      continue;
    }
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(id, 0)) header->Release();
    // previous stays where it is after a removal, so neighbours can go one after the other. In A,
    // X, Y, B with X and Y leaving, A is linked to Y and then to B; if the first record leaves,
    // head moves on instead.
    if (previous)
      previous->SetNext(next);
    else
      head = next;
    // Cut off first, so that the released record holds no link into the part of the chain that
    // stays.
    record->SetNext(nullptr);
    record->Release();
    record = next;
  }
  // Until this call the frame may still point at a head released in the loop, so the new head has
  // to be stored even if it is null.
  _frame->SetUserHeaders(head);
}

void QorDnDCustomize::CreateMacroHeaders(QorIScriptContainer* container, const QorString& path,
                                         const QorListValQorUnicodeString& programs) {
  if (!_frame) return;
  UserHeaderAppender chain(*_frame);
  for (int k = 1; k <= programs.Size(); ++k) {
    const QorString id = MacroIdentifier(path, programs[k]);
    QorUnicodeString reference;
    // A program that has its header already is left alone, which keeps repeated calls from adding
    // second records. One whose reference can't be read gets neither header nor record. Programs
    // count from 1 in the list but from 0 in the container, hence k - 1.
    if (QorCommandHeader::GetHeaderFromList(id, 1) || FAILED(GetProgramRef(container, reference, k - 1)))
      continue;
    const QorString argument = reference.ConvertToUTF8();
    // The frame's list takes over the creator's reference.
    auto* header = new QorRuntimeHeader(id, "QorAutoUI", "QorScriptReplayCmd2", argument, 1);
    header->SetTitle(programs[k]);
    header->SetDefaultTitle(programs[k]);
    header->SetCategory2(_macCmdsStr);
    header->SetIconName("I_VCRPlay", 0);
    header->KeepPresentationInSettings();
    // The record repeats the header's identifier, command and argument; it is through this chain
    // that RemoveStaleMacroRecords later finds the macro.
    chain.Append(
        new QorHeaderAttributes(id, "QorAutoUI", "QorScriptReplayCmd2", argument, _macCmdsStr, programs[k]));
  }
}

void QorDnDCustomize::ListMacros(const QorString& path, const QorListValQorUnicodeString& programs,
                                 int& count) {
  for (const QorUnicodeString& program : programs) {
    const QorString id = MacroIdentifier(path, program);
    int position = 0;
    // A macro that got no header in CreateMacroHeaders is passed over here and not counted.
    if (!ListedHeader(id, position)) continue;
    ListCommand(id, position, QorAfrCommandLines::HeaderOf(id, position));
    ++count;
  }
}

HRESULT QorDnDCustomize::GetProgramRef(QorIScriptContainer* container, QorUnicodeString& reference,
                                       int index) {
  if (!container) return E_FAIL;
  int programs = 0;
  HRESULT result = container->GetNbPrograms(programs);
  // With no programs the success code is returned and reference is left untouched, so success
  // alone does not promise a text.
  if (FAILED(result) || programs == 0) return result;
  QorIScriptProgram* rawProgram = nullptr;
  result = container->GetProgram(index, rawProgram);
  // Adopted before the result is tested, so a program handed out by a failing call is still
  // released.
  QorSmartPtr<QorIScriptProgram> program = QorAdopt(rawProgram);
  if (FAILED(result) || !program) return FAILED(result) ? result : E_FAIL;
  QorBaseUnknown* rawObject = nullptr;
  result = program->GetUnderlyingObject(rawObject);
  QorSmartPtr<QorBaseUnknown> object = QorAdopt(rawObject);
  if (SUCCEEDED(result) && object) {
    QorSmartPtr<QorIScriptServices> services = ScriptServices();
    result = services ? services->GetReferenceText(object.get(), reference) : E_FAIL;
  }
  return result;
}

// --- PRM user commands ---

HRESULT QorDnDCustomize::ReadAllPRMCommands(QorListValQorUnicodeString*& paths,
                                            QorListValQorUnicodeString*& names) {
  if (!paths && QorSysCheckFailure("ExpressionCheck:listPath", QOR_SOURCE_PATH, __LINE__)) return E_FAIL;
  if (!names && QorSysCheckFailure("ExpressionCheck:listOfAlias", QOR_SOURCE_PATH, __LINE__)) return E_FAIL;
  // The checks above leave the method only when QorSysCheckFailure answers true; this line stops a
  // null list in the other case, before it is dereferenced.
  if (!paths || !names) return E_FAIL;
  QorSettingRepository* settings =
      QorSettingRepository::GetRepository("SettingsPRMUserCommand", 0, 1, nullptr);
  if (!settings) return E_FAIL;
  int commands = 0;
  // No readable count means no commands: the lists stay empty and the result is S_OK.
  if (FAILED(settings->ReadSetting("PRMNumberOfCommands", commands))) commands = 0;
  HRESULT result = S_OK;
  for (int i = 1; i <= commands; ++i) {
    QorUnicodeString path, name;
    if (FAILED(settings->ReadSetting("PRMUserCommand" + QorString::FromInt(i), path))) {
      result = E_FAIL;
      break;
    }
    // Path and name are matched by their place in the two lists, so both must grow together. If
    // the name of command 2 can't be read, there are two paths and one name, and the result is
    // E_FAIL.
    paths->Append(path);
    if (FAILED(settings->ReadSetting("PRMUserCommandName" + QorString::FromInt(i), name))) {
      result = E_FAIL;
      break;
    }
    names->Append(name);
  }
  return paths->Size() != names->Size() ? E_FAIL : result;
}

// A PRM command whose header exists already is listed by its category like any other header.
void QorDnDCustomize::UpdateComListWithPRMCommands(int& count) {
  auto paths = std::make_unique<QorListValQorUnicodeString>();
  auto names = std::make_unique<QorListValQorUnicodeString>();
  QorListValQorUnicodeString* pathList = paths.get();
  QorListValQorUnicodeString* nameList = names.get();
  // A partly read pair of lists is dropped whole; past this line each path has its name at the
  // same index.
  if (FAILED(ReadAllPRMCommands(pathList, nameList)) || paths->IsEmpty() || !_frame) return;
  UserHeaderAppender chain(*_frame);
  for (int i = 1; i <= paths->Size(); ++i) {
    const QorUnicodeString& name = (*names)[i];
    const QorString id = name.ConvertToUTF8() + "ID";
    if (QorCommandHeader::GetHeaderFromList(id, 1)) continue;
    const QorString path = (*paths)[i].ConvertToUTF8();
    auto* header = new QorRuntimeHeader(id, "QorKweARMUI", "QorPRMGenericCmd", path, 1);
    header->SetTitle(name);
    header->SetDefaultTitle(name);
    header->SetDialogLongHelp((*paths)[i]);
    header->SetCategory2(_prmCmdsStr);
    header->SetIconName("I_ToolsOptions", 0);
    int position = 0;
    // Counted only when looking up the identifier leads to the header just made. The record below
    // is appended in either case.
    if (ListedHeader(id, position) == header) {
      ListCommand(id, position, QorAfrCommandLines::HeaderOf(id, position));
      ++count;
    }
    chain.Append(new QorHeaderAttributes(id, "QorKweARMUI", "QorPRMGenericCmd", path, _prmCmdsStr, name));
  }
}
