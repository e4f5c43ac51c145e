#include "QorApplicationFrame.h"

#include <unordered_set>
#include <vector>

#include "QorAfrAccessServices.h"
#include "QorApplicationFrameSettings.h"
#include "QorApplicationFrameWindow.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorFrmContext.h"
#include "QorSettingRepository.h"
#include "QorTreeSerialization.h"
#include "QorWorkbench.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/frame/QorApplicationFrame.cpp"

QOR_IMPLEMENT_CLASS(l_QorApplicationFrame, QorCmdContainer, "QorFrame")

QorDlgDialog* CustomizeCommand = nullptr;
int QorFrmCustomizeMode = 0;
unsigned char _usingCustomize = 0;
unsigned char _staticCurrentLoader = 1;
unsigned char CustomizeWasUsed = 0;
QorSettingRepository* QorFrmCfgSettings = nullptr;
QorString saveFileBaseName = "FrameConfig";
int maximalVersion = 1;

namespace {

l_QorApplicationFrame*& TheFrame() {
  static l_QorApplicationFrame* frame = nullptr;
  return frame;
}

bool ContainsActionBar(const QorString& representationType) {
  return representationType.SearchSubString("ActionBar") >= 0;
}

// The container whose children are the frame-level sections of that representation type.
QorCmdContainer* FrameLevelFor(l_QorApplicationFrame& frame, const QorCmdAccess& section) {
  if (QorAfrAccessServices::IsActionBarProtoOneRootCtnActivated() &&
      ContainsActionBar(section.GetRepresentationType()))
    if (QorCmdContainer* root = QorAfrAccessServices::GetActionBarRootContainer()) return root;
  return &frame;
}

// The frame-level section a context's section was put in front of, when it is there.
QorCmdAccess* PlaceBefore(const QorCmdContainer& level, const QorCmdContainer& section) {
  const QorString& name = section.GetPlaceBefore();
  if (name.IsEmpty() || name == section.GetName()) return nullptr;
  for (QorCmdAccess* child = level.GetChild(); child; child = child->GetNext())
    if (child->GetName() == name && dynamic_cast<QorCmdContainer*>(child)) return child;
  return nullptr;
}

}  // namespace

l_QorApplicationFrame* l_QorApplicationFrame::GetFrame() {
  return TheFrame();
}

namespace {

// A change of workbench in any workshop reaches the frame installed at the time, if any.
void NotifyInstalledFrame(QorCmdWorkshop* workshop, QorCmdWorkbench* left, QorCmdWorkbench* entered) {
  if (l_QorApplicationFrame* frame = TheFrame()) frame->CurrentWorkbenchChanged(workshop, left, entered);
}

}  // namespace

void l_QorApplicationFrame::Install(l_QorApplicationFrame* frame) {
  TheFrame() = frame;
  QorCmdWorkshop::SetWorkbenchChangeObserver(&NotifyInstalledFrame);
}

void l_QorApplicationFrame::FillViews(QorDlgWindow* window) {
  if (IsInTransaction()) return;
  if (!window) window = GetApplicationDocument();
  for (QorCmdAccess* child = GetChild(); child; child = child->GetNext())
    if (auto* section = dynamic_cast<QorCmdContainer*>(child)) section->FillViews(window);
}

void l_QorApplicationFrame::RefreshViews() {
  if (!IsApplicationWindowOpen()) return;
  ClearViews(0);
  FillViews(GetApplicationDocument());
}

l_QorApplicationFrame::l_QorApplicationFrame()
    : QorCmdContainer("QorApplicationFrame"),
      _context(std::make_unique<QorFrmContext>()),
      _window(std::make_unique<Window>()) {}

l_QorApplicationFrame::~l_QorApplicationFrame() {
  if (TheFrame() == this) TheFrame() = nullptr;
  SetFrameMenu(nullptr);
  // Every node goes before the application window, whose toolbars their palettes hold.
  _currentWorkshop = nullptr;
  QorReleaseCmdChain(std::exchange(_preferences, nullptr));
  if (_userHeaders) std::exchange(_userHeaders, nullptr)->Release();
  QorCmdAccess* workshops = GetNext();
  SetNext(nullptr);
  QorReleaseCmdChain(workshops);
  QorCmdAccess* sections = GetChild();
  SetChild(nullptr);
  ReleaseChain(sections, this);
  _window.reset();
}

void l_QorApplicationFrame::SetFrameMenu(QorCmdContainer* menu) {
  if (_frameMenu && _frameMenuGone) _frameMenu->GetCallbackManager()->RemoveCallback(_frameMenuGone);
  _frameMenu = menu;
  _frameMenuGone = 0;
  if (!menu) return;
  _frameMenuGone = menu->GetCallbackManager()->AddCallback(
      QorCmdAccess::DestroyEvent(), [this, name = menu->GetName()](QorCallbackManager*, const QorString&,
                                                                   QorNotification*, void* node, void*) {
        if (node != static_cast<QorCmdAccess*>(_frameMenu)) return;
        // The subscription goes with the node's own manager.
        _frameMenu = nullptr;
        _frameMenuGone = 0;
        for (QorCmdAccess* section = GetChild(); section; section = section->GetNext())
          if (section != node && section->GetName() == name)
            if (auto* container = dynamic_cast<QorCmdContainer*>(section)) return SetFrameMenu(container);
      });
}

QorCmdAccess* l_QorApplicationFrame::Copy() const {
  // A copy of the frame is an ordinary container: there is one frame.
  auto* copy = new QorCmdContainer(GetName(), GetPersistence());
  copy->SetTitle(GetOwnTitle());
  return copy;
}

void l_QorApplicationFrame::DestroyFrame() {
  l_QorApplicationFrame* frame = TheFrame();
  TheFrame() = nullptr;
  if (frame) {
    frame->Release();
    QorResetFrameState();
    QorForgetGeneralSettings();
    QorReleaseFrameComponents();
  }
  CustomizeCommand = nullptr;
  QorFrmCustomizeMode = 0;
  _usingCustomize = 0;
  _staticCurrentLoader = 1;
  CustomizeWasUsed = 0;
  QorFrmCfgSettings = nullptr;
  saveFileBaseName = "FrameConfig";
}

QorCmdWorkshop* l_QorApplicationFrame::GetWorkshop(const QorString& name) const {
  for (QorCmdAccess* node = GetNext(); node; node = node->GetNext())
    if (node->GetName() == name) return dynamic_cast<QorCmdWorkshop*>(node);
  return nullptr;
}

QorCmdWorkshop* l_QorApplicationFrame::GetGlobalWorkshop() const {
  return GetWorkshop("Global");
}

HRESULT l_QorApplicationFrame::SetCurrentWorkshop(QorCmdWorkshop* workshop) {
  if (workshop == _currentWorkshop) return S_OK;
  if (workshop && GetWorkshop(workshop->GetName()) != workshop) return E_FAIL;
  if (_currentWorkshop) {
    LeaveContext(_currentWorkshop->GetCurrentWorkbench(), QorCmdAccess::LocalToWorkbench);
    LeaveContext(_currentWorkshop, QorCmdAccess::LocalToWorkshop);
  }
  _currentWorkshop = workshop;
  if (workshop) {
    EnterContext(workshop, QorCmdAccess::LocalToWorkshop);
    EnterContext(workshop->GetCurrentWorkbench(), QorCmdAccess::LocalToWorkbench);
  }
  RefreshViews();
  return S_OK;
}

void l_QorApplicationFrame::CurrentWorkbenchChanged(QorCmdWorkshop* workshop, QorCmdWorkbench* left,
                                                    QorCmdWorkbench* entered) {
  if (workshop != _currentWorkshop) return;
  LeaveContext(left, QorCmdAccess::LocalToWorkbench);
  EnterContext(entered, QorCmdAccess::LocalToWorkbench);
  RefreshViews();
}

// The frame-level copies of a context's sections leave with it: a section local to the context (mode) goes
// when the context has a section of that name, from which it comes back when the context is entered again.
// A local section the context has no copy of stays, so that no change of the user's is lost.
void l_QorApplicationFrame::LeaveContext(QorCmdContainer* context, int mode) {
  if (!context) return;
  std::unordered_set<QorString> names;
  for (QorCmdAccess* section = context->GetChild(); section; section = section->GetNext())
    names.insert(section->GetName());
  auto leave = [&](QorCmdContainer& level) {
    QorCmdAccess* node = level.GetChild();
    while (node) {
      QorCmdAccess* next = node->GetNext();
      auto* section = dynamic_cast<QorCmdContainer*>(node);
      if (section && section->IsLocal(mode) && names.contains(section->GetName())) {
        section->ClearViews(0);
        QorCmdAccess* removed = nullptr;
        level.RemoveChild(section, &removed);
        removed->DispatchCallbacks(DeleteEvent(), nullptr, removed);
        removed->Release();
      }
      node = next;
    }
  };
  if (QorCmdContainer* root = QorAfrAccessServices::GetActionBarRootContainer()) leave(*root);
  leave(*this);
}

// A context's sections join the frame level: a user's section goes in front of the frame's copy of that name
// (the standard copy stays behind it); a section the frame has no copy of goes in front of the section it was
// put before (GetPlaceBefore), else, like a standard one the frame has no standard copy of, at the end. The
// copies are marked local to the context so that they leave with it.
void l_QorApplicationFrame::EnterContext(QorCmdContainer* context, int mode, const QorString* only) {
  if (!context) return;
  std::unordered_set<QorString> names;
  for (QorCmdAccess* node = context->GetChild(); node; node = node->GetNext()) names.insert(node->GetName());
  // A section put in front of another section of the context waits until that one is in place.
  struct Waiting {
    QorCmdContainer* level;
    QorCmdAccess* copy;
    QorString before;
    bool placed;
  };
  std::vector<Waiting> waiting;
  auto place = [&waiting](auto& self, QorCmdContainer* level, QorCmdAccess* copy,
                          QorCmdAccess* before) -> void {
    level->AddChild(copy, before);
    for (std::size_t i = 0; i < waiting.size(); ++i)
      if (!waiting[i].placed && waiting[i].level == level && waiting[i].before == copy->GetName()) {
        waiting[i].placed = true;
        self(self, level, waiting[i].copy, copy);
      }
  };
  for (QorCmdAccess* node = context->GetChild(); node; node = node->GetNext()) {
    auto* section = dynamic_cast<QorCmdContainer*>(node);
    if (!section || (only && section->GetName() != *only)) continue;
    QorCmdContainer* level = FrameLevelFor(*this, *section);
    QorCmdAccess* first = nullptr;
    bool hasStandard = false;
    for (QorCmdAccess* child = level->GetChild(); child; child = child->GetNext()) {
      if (child->GetName() != section->GetName() || !dynamic_cast<QorCmdContainer*>(child)) continue;
      if (!first) first = child;
      hasStandard = hasStandard || child->GetPersistence() != 0;
    }
    bool users = section->GetPersistence() == 0;
    if (!users && (hasStandard || mode < 0)) continue;
    // The user's copy of a module's section waits for the module's own: without the module it stays saved,
    // unseen, and comes back with it.
    if (users && !section->GetModule().IsEmpty() && !hasStandard) continue;
    QorCmdAccess* copy = section->Clone(1, nullptr);
    if (mode >= 0 && !copy->IsLocal(mode)) copy->MakeLocal(mode, 0);
    QorCmdAccess* before = users ? first : nullptr;
    if (!before) before = PlaceBefore(*level, *section);
    const QorString& wanted = section->GetPlaceBefore();
    if (!before && !wanted.IsEmpty() && wanted != section->GetName() && names.contains(wanted))
      waiting.push_back({level, copy, wanted, false});
    else
      place(place, level, copy, before);
  }
  // Whatever still waits was put before a section that did not come: it goes to the end.
  for (std::size_t i = 0; i < waiting.size(); ++i)
    if (!waiting[i].placed) {
      waiting[i].placed = true;
      place(place, waiting[i].level, waiting[i].copy, nullptr);
    }
}

void l_QorApplicationFrame::EnterGlobalSections() {
  QorCmdWorkshop* global = GetGlobalWorkshop();
  if (global && global != _currentWorkshop) EnterContext(global, -1);
}

HRESULT l_QorApplicationFrame::AddModuleSection(QorCmdContainer* section, const QorString& module,
                                                const QorCmdContainer* reference) {
  if (!section || section->GetParent() || section->GetNext() || section->GetPersistence() == 0 ||
      section->GetName().IsEmpty() || module.IsEmpty())
    return E_INVALIDARG;
  QorCmdContainer* level = FrameLevelFor(*this, *section);
  for (QorCmdAccess* child = level->GetChild(); child; child = child->GetNext())
    if (child->GetName() == section->GetName()) {
      auto* container = dynamic_cast<QorCmdContainer*>(child);
      if (!container || container->GetPersistence() != 0 || container->GetModule() != module) return E_FAIL;
    }
  section->SetModule(module);
  QorCmdAccess* before = nullptr;
  if (reference && reference->GetName() != section->GetName()) before = level->GetChild(reference->GetName());
  if (FAILED(level->AddChild(section, before))) return E_FAIL;
  // The user's copies kept by the contexts the frame is in come in front of it now, as they would have had
  // the section been there when the contexts were entered.
  const QorString& name = section->GetName();
  if (_currentWorkshop) {
    EnterContext(_currentWorkshop, QorCmdAccess::LocalToWorkshop, &name);
    EnterContext(_currentWorkshop->GetCurrentWorkbench(), QorCmdAccess::LocalToWorkbench, &name);
  }
  QorCmdWorkshop* global = GetGlobalWorkshop();
  if (global && global != _currentWorkshop) EnterContext(global, -1, &name);
  RefreshViews();
  return S_OK;
}

void l_QorApplicationFrame::SetPreferences(QorCmdWorkshop* head) {
  if (head == _preferences) return;
  QorCmdWorkshop* former = std::exchange(_preferences, head);
  for (QorCmdAccess* node = head; node; node = node->GetNext())
    if (node == former) return;
  QorReleaseCmdChain(former);
}

void l_QorApplicationFrame::SetUserHeaders(QorHeaderAttributes* head) {
  _userHeaders = head;
}

void l_QorApplicationFrame::AddUserHeaderArg(QorString* argument) {
  if (argument) _userHeaderArgs.emplace_back(argument);
}

const char* l_QorApplicationFrame::LockTlbEvent() {
  return "QorApplicationFrameLockTlbEvent";
}

const char* l_QorApplicationFrame::UnlockTlbEvent() {
  return "QorApplicationFrameUnlockTlbEvent";
}

namespace {

QorSettingRepository* FrameConfigurationRepository() {
  if (!QorFrmCfgSettings)
    QorFrmCfgSettings = QorSettingRepository::GetRepository(saveFileBaseName, 0, 1, nullptr);
  return QorFrmCfgSettings;
}

// The preference tree as a settings repository stores it, so that two trees compare by what would be saved.
QorSettingTree SavedForm(QorCmdAccess* head) {
  return head ? QorWriteCmdTree(*head) : QorSettingTree();
}

// True when the preference tree differs from the one the repository holds (or none holds).
bool StoredTreeDiffers(QorSettingRepository& repository, QorCmdWorkshop* preferences) {
  QorBaseUnknown* stored = nullptr;
  if (FAILED(repository.ReadSetting("FrameConfiguration", stored))) return preferences != nullptr;
  auto* storedTree = dynamic_cast<QorCmdAccess*>(stored);
  bool differs = !storedTree || !(SavedForm(storedTree) == SavedForm(preferences));
  QorReleaseCmdChain(storedTree);
  if (!storedTree && stored) stored->Release();
  return differs;
}

}  // namespace

QorString l_QorApplicationFrame::GetCustomizationLock() const {
  QorSettingRepository* repository = FrameConfigurationRepository();
  if (!repository) return {};
  for (const char* key : {"Version", "FrameConfiguration"})
    if (repository->IsLocked(key))
      return "the administrator locked \"" + QorString(key) + "\" of the settings repository \"" +
             repository->GetName() + "\", so changes to toolbars and menus cannot be saved";
  return {};
}

HRESULT l_QorApplicationFrame::SaveFrameConfiguration() {
  _unsavedSettings = QorListValQorString();
  QorSettingRepository* repository = FrameConfigurationRepository();
  if (!repository) {
    _unsavedSettings.Append(saveFileBaseName);
    return E_FAIL;
  }
  auto write = [&](const char* key, auto&& writeIt) {
    if (FAILED(writeIt())) _unsavedSettings.Append(QorString(key));
  };
  // A locked key is only a loss when the save would change it: "Version" tags the tree, so it matters only
  // when the tree is written.
  const bool versionLocked = repository->IsLocked("Version");
  const bool treeLocked = repository->IsLocked("FrameConfiguration");
  const bool treeChanged = (versionLocked || treeLocked) && StoredTreeDiffers(*repository, _preferences);
  int version = 0;
  if (!versionLocked ||
      (treeChanged && (FAILED(repository->ReadSetting("Version", version)) || version != maximalVersion)))
    write("Version", [&] { return repository->WriteSetting("Version", maximalVersion); });
  if (!treeLocked || treeChanged)
    write("FrameConfiguration", [&] {
      return _preferences ? repository->WriteSetting("FrameConfiguration", _preferences)
                          : repository->DelAttribute("FrameConfiguration");
    });
  if (_userHeaders) {
    QorRegisterHeaderAttributesSerializer();
    write("FrameCommands", [&] { return repository->WriteSetting("FrameCommands", _userHeaders); });
  }
  write("AfrCustomizeStartMenu", [] { return QorWorkbench::WriteForbiddenWkbsInSettings(); });
  if (FAILED(repository->SaveRepository())) _unsavedSettings.Append(repository->GetName());
  return _unsavedSettings.IsEmpty() ? S_OK : E_FAIL;
}

QorFrmContext* QorFrmContext::GetContext() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetContext() : nullptr;
}

QorCmdWorkshop* QorFrmContext::GetWorkshop() const {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetCurrentWorkshop() : nullptr;
}

QorCmdWorkbench* QorFrmContext::GetWorkbench() const {
  QorCmdWorkshop* workshop = GetWorkshop();
  return workshop ? workshop->GetCurrentWorkbench() : nullptr;
}

QorString QorFrmContext::GetWorkshopName() const {
  QorCmdWorkshop* workshop = GetWorkshop();
  return workshop ? workshop->GetName() : QorString();
}

QorFrmLayout* QorFrmLayout::GetCurrentLayout() {
  static QorFrmLayout layout;
  return l_QorApplicationFrame::GetFrame() ? &layout : nullptr;
}

QorCallbackManager* QorFrmLayout::GetCallbackManager() const {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetCallbackManager() : nullptr;
}

QorUnicodeString QorApplicationFrame::GetReleaseName() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetReleaseName() : QorUnicodeString();
}

QorCmdWorkshop* QorApplicationFrame::GetGlobalWorkshop() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetGlobalWorkshop() : nullptr;
}

int QorApplicationFrame::CreateUserWorkbench(const QorString& name, const QorUnicodeString& title) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  QorCmdWorkshop* workshop = frame ? frame->GetCurrentWorkshop() : nullptr;
  return workshop ? QorWorkbench::CreateUserWorkbench(name, title, workshop->GetName()) : 1;
}
