// Components of the application window and the action pad's controller (docs/components.md).
#include "QorAfrComponent.h"

#include <algorithm>
#include <vector>

#include "QorApplicationFrame.h"
#include "QorApplicationFrameSettings.h"
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorInteractiveApplication.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/frame/QorAfrComponent.cpp"

QOR_IMPLEMENT_CLASS(QorCAfrComponentControllerArg, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorCAfrComponentController, QorBaseUnknown, "QorFrame")
QOR_IMPLEMENT_CLASS(QorCAfrComponent, QorBaseUnknown, "QorFrame")

// The action pad: it shows the frame's action pad section, group by group, and draws it again when the
// section's content changes.
class QorCAfrActionPadController : public QorCAfrComponentController {
  QOR_DECLARE_CLASS
 public:
  // S_FALSE means the event changed nothing. "FinalizeView" has to arrive before the other two
  // events, which are ignored until it has set _viewFinalized.
  HRESULT ProcessEvent(QorCAfrComponentControllerArg& arg) override {
    QorCAfrComponent* component = arg.GetComponent();
    if (QOR_CHECK_POINTER_FAILED(component)) return E_FAIL;
    if (arg.GetEvent() == "FinalizeView") {
      component->_viewFinalized = true;
      return S_OK;
    }
    if (arg.GetEvent() != "EnterNewApp" && arg.GetEvent() != "ContentChanged") return S_FALSE;
    // The application's content is drawn only once the view is set up.
    if (!component->_viewFinalized) return S_FALSE;
    // The list is rebuilt whole on each event; without a section it becomes empty.
    component->_shown = ShownCommands(QorAfrFindActionPadSection());
    QorApplication::MainApplication()->RefreshDisplay();
    return S_OK;
  }

  // An empty string separates two groups: groups {A, B} and {C} give A, B, "", C. A group without
  // children still counts, so {A}, {}, {C} give A, "", "", C. Groups that are not shown add no
  // separator.
  static QorListValQorString ShownCommands(const QorCmdContainer* section) {
    QorListValQorString shown;
    bool first = true;
    for (QorCmdAccess* group = section ? section->GetChild() : nullptr; group; group = group->GetNext()) {
      auto* container = dynamic_cast<QorCmdContainer*>(group);
      if (!container || !QorAfrIsActionPadGroupShown(*container)) continue;
      if (!first) shown.Append(QorString());
      first = false;
      // The static_cast below relies on QorAfrIsShownInActionPad, which accepts nothing but a
      // QorCmdStarter.
      for (QorCmdAccess* node = group->GetChild(); node; node = node->GetNext())
        if (QorAfrIsShownInActionPad(node)) shown.Append(static_cast<QorCmdStarter*>(node)->GetCommand());
    }
    return shown;
  }
};

QOR_IMPLEMENT_CLASS(QorCAfrActionPadController, QorCAfrComponentController, "QorFrame")

namespace {

// The frame's own templates: each component type with the controller class that drives it.
struct Template {
  const char* type;
  const char* controllerClass;
  // Returns a new controller whose reference passes to the component built with it.
  QorCAfrComponentController* (*makeController)();
};

const Template Templates[] = {
    {QorAfrActionPadComponent, QorAfrActionPadControllerClass,
     []() -> QorCAfrComponentController* { return new QorCAfrActionPadController; }},
};

// The list holds its own reference to each component, which keeps it alive after callers release
// theirs, until QorReleaseFrameComponents empties the list.
std::vector<QorSmartPtr<QorCAfrComponent>>& Components() {
  static std::vector<QorSmartPtr<QorCAfrComponent>> components;
  return components;
}

}  // namespace

QorCAfrComponentControllerArg::QorCAfrComponentControllerArg(QorCAfrComponent* component,
                                                             const QorString& event)
    : _component(component), _event(event) {
  // The argument keeps the component alive for as long as the argument itself lives; the
  // destructor gives this reference back.
  if (_component) _component->AddRef();
}

QorCAfrComponentControllerArg::~QorCAfrComponentControllerArg() {
  if (_component) _component->Release();
}

// Takes over the caller's reference to the controller without an AddRef; the destructor releases
// it.
QorCAfrComponent::QorCAfrComponent(const QorString& name, const QorString& type, const QorString& options,
                                   QorCAfrComponentController* controller)
    : _name(name), _type(type), _options(options), _controller(controller) {}

QorCAfrComponent::~QorCAfrComponent() {
  if (_controller) _controller->Release();
}

QorListValQorString QorCAfrComponent::GetShownCommands() const {
  return _shown;
}

// A component found comes back with a reference added, which the caller must release.
QorCAfrComponent* QorCAfrComponentServices::QorCAfrGetComponent(const QorString& name) {
  if (!l_QorApplicationFrame::GetFrame()) return nullptr;
  for (const QorSmartPtr<QorCAfrComponent>& component : Components())
    if (component->GetName() == name) {
      component->AddRef();
      return component.get();
    }
  return nullptr;
}

// On success the caller owns one reference to the component. On failure the pointer is null and
// the list is unchanged.
HRESULT QorAfrPathComponent(const QorString& templatesFile, const QorString& name, const QorString& type,
                            const QorString& controllerClass, const QorString& options,
                            QorCAfrComponent*& component) {
  component = nullptr;
  if (!l_QorApplicationFrame::GetFrame() || templatesFile != QorAfrTemplatesFile || name.IsEmpty())
    return E_FAIL;
  // Names are unique, so a second component of the same name is refused. The Release balances the
  // reference the lookup added.
  if (QorCAfrComponent* existing = QorCAfrComponentServices::QorCAfrGetComponent(name)) {
    existing->Release();
    return E_FAIL;
  }
  // Type and controller class must match in the same row; a known type with another controller
  // class is refused.
  const Template* found = std::find_if(std::begin(Templates), std::end(Templates), [&](const Template& t) {
    return type == t.type && controllerClass == t.controllerClass;
  });
  if (found == std::end(Templates)) return E_FAIL;
  // The new object's first reference is adopted, the list adds a second, and Detach hands the
  // first to the caller without releasing it.
  auto made = QorAdopt(new QorCAfrComponent(name, type, options, found->makeController()));
  Components().push_back(made);
  component = made.Detach();
  return S_OK;
}

// Does nothing without an action pad section. A second call while the component is still listed
// stops at the duplicate name, so the events are not sent again.
void QorOpenFrameComponents() {
  if (!QorAfrFindActionPadSection()) return;
  QorCAfrComponent* component = nullptr;
  if (FAILED(QorAfrPathComponent(QorAfrTemplatesFile, QorAfrActionPadComponent, QorAfrActionPadComponent,
                                 QorAfrActionPadControllerClass, "NoAutoDeletion", component)))
    return;
  // The order matters: "EnterNewApp" sent first would be ignored and the pad would stay empty.
  for (const char* event : {"FinalizeView", "EnterNewApp"}) {
    auto arg = QorAdopt(new QorCAfrComponentControllerArg(component, event));
    component->GetController()->ProcessEvent(*arg.get());
  }
  // Gives back only the reference received from QorAfrPathComponent; the list still holds the
  // component.
  component->Release();
}

void QorReleaseFrameComponents() {
  Components().clear();
}

// Looks at the frame's direct children only and returns the first match, or null when there is no
// frame.
QorCmdContainer* QorAfrFindActionPadSection() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  for (QorCmdAccess* node = frame ? frame->GetChild() : nullptr; node; node = node->GetNext()) {
    auto* container = dynamic_cast<QorCmdContainer*>(node);
    if (container && container->GetRepresentationType() == "AfrActionPadSection") return container;
  }
  return nullptr;
}

// A null node gives false, since dynamic_cast passes null through. Ghost starters are tested
// separately because they would otherwise pass as ordinary starters.
bool QorAfrIsShownInActionPad(const QorCmdAccess* node) {
  auto* starter = dynamic_cast<const QorCmdStarter*>(node);
  return starter && !dynamic_cast<const QorCmdGhostStarter*>(node) &&
         starter->IsDisplayedWithCustomization() && starter->GetCommand() != "DragDropCustomizeActionPad" &&
         starter->GetHeader(1);
}

// A group with no children at all is shown, while one whose children are all filtered out is not.
bool QorAfrIsActionPadGroupShown(const QorCmdContainer& group) {
  if (!group.GetChild()) return true;
  for (QorCmdAccess* node = group.GetChild(); node; node = node->GetNext())
    if (QorAfrIsShownInActionPad(node)) return true;
  return false;
}
