// The Customize dialog: adding commands to the toolbar of the Toolbars page through the frame's command
// picker, and removing them through the toolbar's commands list (docs/customize-dialog.md).
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorDnDCustomize"

#include "QorAfrAccessServices.h"
#include "QorAfrCustomizePrivateServices.h"
#include "QorAfrCustomizeServices.h"
#include "QorAfrToolLine.h"
#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorCommandsList.h"
#include "QorDlgNotify.h"
#include "QorDnDCustomize.h"
#include "QorMsgCatalog.h"
#include "QorToolbarCommandsList.h"

namespace {

QorDlgWindow* ApplicationDocument() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetApplicationDocument() : nullptr;
}

// The action bar rebuilds itself once its edit ends; other toolbars are rebuilt here.
void RefreshViews(QorCmdContainer* toolbar) {
  if (toolbar && !QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated())
    toolbar->FillViews(ApplicationDocument());
}

// A classic toolbar holds its starters directly: the frame's own say so by an empty type, the user's copies
// of them and the toolbars the user makes by "AfrDialogRepType".
bool IsClassicToolbar(const QorCmdContainer* toolbar) {
  const QorString& type = toolbar->GetRepresentationType();
  return type.IsEmpty() || type == "AfrDialogRepType";
}

// The user's commands, macros and process commands go on any toolbar.
bool GoesAnywhere(const QorCommandHeader& header) {
  const QorUnicodeString& category = header.GetCategory2();
  if (category == QorUnicodeString("User")) return true;
  QorMsgCatalog catalog;
  if (FAILED(catalog.LoadMsgCatalog("QorDnDCustomize"))) return false;
  for (const char* key : {"Macros.Category.Title", "PRMCommand.Category.Title"})
    if (category == catalog.GetCatalogMsg(key).BuildMessage()) return true;
  return false;
}

// A toolbar made of the frame's own commands takes no command of a workbench.
bool IsRefused(const QorString& id, const QorString& firstCommand) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(id, 1);
  if (!header || GoesAnywhere(*header) || firstCommand.IsEmpty()) return false;
  return QorFrmHeaderList->GetHeader(firstCommand, 1) && !QorFrmHeaderList->GetHeader(id, 1);
}

// The starter of a classic toolbar's command kept out of sight: the commands list offers it (a ghost holds
// no command of its own), the search of shown starters never finds it.
QorCmdStarter* HiddenStarter(QorCmdContainer* toolbar, const QorString& id) {
  if (!IsClassicToolbar(toolbar)) return nullptr;
  for (QorCmdAccess* child = toolbar->GetChild(); child; child = child->GetNext()) {
    auto* starter = dynamic_cast<QorCmdStarter*>(child);
    if (starter && !starter->IsDisplayedWithCustomization() && !child->IsAKindOf("QorCmdGhostStarter") &&
        starter->GetCommand() == id)
      return starter;
  }
  return nullptr;
}

QorCmdStarter* FirstStarter(QorCmdContainer* toolbar) {
  return dynamic_cast<QorCmdStarter*>(toolbar->GetChild());
}

// A standard toolbar the user changes keeps a copy of its standard state right behind it, which restoring
// gives back; the toolbar itself becomes the user's.
void KeepStandardState(QorCmdContainer* toolbar) {
  QorCmdAccess* parent = toolbar->GetParent();
  if (toolbar->GetPersistence() == 0 || !parent) return;
  QorCmdAccess* standard = toolbar->Clone(1, nullptr);
  if (FAILED(parent->AddChild(standard, toolbar->GetNext()))) {
    standard->Release();
    return;
  }
  toolbar->SetPersistence(0);
}

QorUnicodeString TitleOf(const QorString& id) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(id, 1);
  if (header && !header->GetDefaultTitle().IsEmpty()) return header->GetDefaultTitle();
  return QorUnicodeString(id);
}

template <typename Dialog>
bool IsOpen(const QorSmartPtr<Dialog>& dialog) {
  return dialog && !dialog->IsDestructionRequested();
}

template <typename Dialog>
void Close(QorSmartPtr<Dialog>& dialog) {
  if (IsOpen(dialog)) {
    dialog->SetVisibility(QorDlgHide);
    dialog->RequestDelayedDestruction();
  }
  dialog.Reset();
}

}  // namespace

void QorDnDCustomize::AddCmdCB(QorCommand*, QorNotification*, QorCallbackData) {
  Close(_commandsList);
  _commandsList = QorSmartPtr<QorCommandsList>(new QorCommandsList(1));
  _commandsList->SetFather(this);
  AddAnalyseNotificationCB(_commandsList.get(), _commandsList->GetDiaOKNotification(),
                           &QorDnDCustomize::CommandsListCB, nullptr);
  AddAnalyseNotificationCB(_commandsList.get(), _commandsList->GetWindCloseNotification(),
                           &QorDnDCustomize::CommandsListCancelCB, nullptr);
  AddAnalyseNotificationCB(_commandsList.get(), _commandsList->GetDiaCANCELNotification(),
                           &QorDnDCustomize::CommandsListCancelCB, nullptr);
}

void QorDnDCustomize::CommandsListCB(QorCommand*, QorNotification*, QorCallbackData data) {
  std::unique_ptr<QorListValQorString> identifiers;
  if (data)
    identifiers = std::make_unique<QorListValQorString>(*static_cast<QorListValQorString*>(data));
  else if (IsOpen(_commandsList))
    identifiers = _commandsList->ReturnSelectedNames();
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  QorAfrCustomizePrivateServices::GetSectionAndGlobalSection(GetSelectedBar(), section, globalSection);
  if (identifiers && !identifiers->IsEmpty()) {
    if (globalSection)
      AddToSection(globalSection, *identifiers);
    else if (!IsToolLineActive())
      DeprecatedVersionnedAddCommand(section, identifiers.get());
  }
  Close(_commandsList);
  UpdatePages();
}

// Every identifier goes in through the services; those the section may not take are told in one warning.
void QorDnDCustomize::AddToSection(QorCmdContainer* globalSection, const QorListValQorString& identifiers) {
  QorListValQorString refused;
  for (const QorString& id : identifiers)
    if (QorAfrCustomizeServices::AddCommand(globalSection, id, nullptr, nullptr, 1.0f, QorString()) == 2)
      refused.Append(id);
  RefreshViews(globalSection);
  if (!refused.IsEmpty()) ShowRefusedCommands(refused);
}

void QorDnDCustomize::ShowRefusedCommands(const QorListValQorString& refused) {
  auto* box = new QorDlgNotify(this, "ntfWarning", WarningStyle);
  QorUnicodeString text = box->GetResourceText(
      "Message", QorUnicodeString("Impossible to add local commands on global toolbar : \n"));
  for (const QorString& id : refused) text = text + TitleOf(id) + "\n";
  if (box->DisplayBlocked(text, box->GetResourceText("Title", QorUnicodeString("Warning"))) == QorDlgOKButton)
    box->SetVisibility(QorDlgHide);
  // Whatever the answer, nothing holds the box after it was read.
  box->RequestDelayedDestruction();
}

void QorDnDCustomize::CommandsListCancelCB(QorCommand*, QorNotification*, QorCallbackData) {
  Close(_commandsList);
}

void QorDnDCustomize::DeprecatedVersionnedAddCommand(QorCmdContainer* toolbar,
                                                     QorListValQorString* identifiers) {
  if (!toolbar || !identifiers) return;
  KeepStandardState(toolbar);
  toolbar->BeginTransaction();
  // An empty toolbar shows a placeholder: it gives way to the first commands, which nothing then refuses.
  QorCmdStarter* first = FirstStarter(toolbar);
  bool wasEmpty = !identifiers->IsEmpty() && first && first->GetCommand() == QorString("NoCmd");
  QorString firstCommand;
  if (wasEmpty)
    toolbar->RemoveChild(first);
  else if (first && first->GetHeader(1))
    firstCommand = first->GetHeader(1)->GetID();
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* workshop = frame ? frame->GetCurrentWorkshop() : nullptr;
  for (const QorString& id : *identifiers) {
    if (!wasEmpty && IsRefused(id, firstCommand)) continue;
    auto* starter = new QorCmdStarter(id, 0);
    if (workshop)
      starter->MakeLocal(
          workshop->GetCurrentWorkbench() ? QorCmdAccess::LocalToWorkbench : QorCmdAccess::LocalToWorkshop,
          1);
    starter->SetParent(toolbar);
    starter->SetCommand(id, 0);
    toolbar->AddChild(starter);
  }
  QorAfrCustomizePrivateServices::SaveCustomization(toolbar);
  toolbar->EndTransaction();
  RefreshViews(toolbar);
}

void QorDnDCustomize::RemCmdCB(QorCommand*, QorNotification*, QorCallbackData) {
  QorCmdContainer* toolbar = GetSelectedBar();
  if (!toolbar) return;
  Close(_toolbarCommandsList);
  _toolbarCommandsList = QorSmartPtr<QorToolbarCommandsList>(new QorToolbarCommandsList(toolbar));
  _toolbarCommandsList->SetFather(this);
  AddAnalyseNotificationCB(_toolbarCommandsList.get(), _toolbarCommandsList->GetDiaOKNotification(),
                           &QorDnDCustomize::ToolbarCommandsListCB, nullptr);
}

void QorDnDCustomize::ToolbarCommandsListCB(QorCommand*, QorNotification*, QorCallbackData data) {
  std::unique_ptr<QorListValQorString> identifiers;
  if (data)
    identifiers = std::make_unique<QorListValQorString>(*static_cast<QorListValQorString*>(data));
  else if (IsOpen(_toolbarCommandsList))
    identifiers = _toolbarCommandsList->GetSelectedCommands();
  QorCmdContainer* toolbar = GetSelectedBar();
  if (!toolbar || !identifiers) return;
  // A toolbar the frame shows has its global copy, which the services change together with the context's
  // copy and save; only a toolbar without one is edited here.
  QorCmdContainer *section = nullptr, *globalSection = nullptr;
  QorAfrCustomizePrivateServices::GetSectionAndGlobalSection(toolbar, section, globalSection);
  if (globalSection)
    RemoveFromSection(globalSection, *identifiers);
  else if (IsClassicToolbar(toolbar))
    RemoveFromClassicToolbar(toolbar, *identifiers);
  Close(_toolbarCommandsList);
  UpdatePages();
}

// The last command of a classic toolbar becomes its placeholder: the toolbar stays, empty.
void QorDnDCustomize::RemoveFromClassicToolbar(QorCmdContainer* toolbar,
                                               const QorListValQorString& identifiers) {
  toolbar->BeginTransaction();
  KeepStandardState(toolbar);
  for (const QorString& id : identifiers) {
    QorCmdStarter* starter = nullptr;
    for (QorCmdAccess* child = toolbar->GetChild(); child && !starter; child = child->GetNext()) {
      auto* candidate = dynamic_cast<QorCmdStarter*>(child);
      QorCommandHeader* header = candidate ? candidate->GetHeader(1) : nullptr;
      if (header && header->GetID() == id) starter = candidate;
    }
    if (!starter) continue;
    if (toolbar->GetNumberOfChildren() == 1)
      starter->SetCommand(QorString("NoCmd"), 0);
    else
      toolbar->RemoveChild(starter);
  }
  QorAfrCustomizePrivateServices::SaveCustomization(toolbar);
  toolbar->EndTransaction();
  toolbar->ClearViews(0);
  toolbar->FillViews(ApplicationDocument());
}

void QorDnDCustomize::RemoveFromSection(QorCmdContainer* globalSection,
                                        const QorListValQorString& identifiers) {
  for (const QorString& id : identifiers) {
    QorCmdContainer* container = nullptr;
    QorCmdStarter* starter = nullptr;
    QorAfrCustomizePrivateServices::GetCorrespondingStructure(id, globalSection, container, starter, 0);
    if (!starter) starter = HiddenStarter(globalSection, id);
    if (starter) QorAfrCustomizeServices::RemoveCommand(globalSection, starter);
  }
  RefreshViews(globalSection);
}

void QorDnDCustomize::CloseCommandDialogs() {
  Close(_commandsList);
  Close(_toolbarCommandsList);
}
