#pragma once

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorTypes.h"

class QorCAfrComponent;
class QorCmdAccess;
class QorCmdContainer;

// What a component's controller is told: the component and the event ("ContentChanged", "FinalizeView",
// "EnterNewApp"...).
class QOR_FRAME_API QorCAfrComponentControllerArg : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  QorCAfrComponentControllerArg(QorCAfrComponent* component, const QorString& event);
  ~QorCAfrComponentControllerArg() override;
  QorCAfrComponent* GetComponent() const { return _component; }
  const QorString& GetEvent() const { return _event; }

 private:
  QorCAfrComponent* _component;
  QorString _event;
};

// The code behind a component: it sets the component up and keeps its view up to date.
class QOR_FRAME_API QorCAfrComponentController : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  // S_OK when the event was handled, S_FALSE for an event the controller has nothing to do for.
  virtual HRESULT ProcessEvent(QorCAfrComponentControllerArg& arg) = 0;
};

// A panel of the frame's application window made from one of the frame's templates (docs/components.md):
// its name, its type, its options and its controller.
class QOR_FRAME_API QorCAfrComponent : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  QorCAfrComponent(const QorString& name, const QorString& type, const QorString& options,
                   QorCAfrComponentController* controller);
  ~QorCAfrComponent() override;

  const QorString& GetName() const { return _name; }
  const QorString& GetType() const { return _type; }
  const QorString& GetOptions() const { return _options; }
  QorCAfrComponentController* GetController() const { return _controller; }

  // The command identifiers the component shows, in order; "" stands between two groups.
  QorListValQorString GetShownCommands() const;

 private:
  friend class QorCAfrActionPadController;
  QorString _name;
  QorString _type;
  QorString _options;
  QorCAfrComponentController* _controller;
  QorListValQorString _shown;
  bool _viewFinalized = false;
};

class QOR_FRAME_API QorCAfrComponentServices {
 public:
  // The component of that name with a new reference (the caller releases it), or null.
  static QorCAfrComponent* QorCAfrGetComponent(const QorString& name);
};

// Makes a component from a template of the templates file: component receives it with a reference of the
// caller's, and the frame keeps it until the frame goes. E_FAIL (component null) for a templates file, type
// or controller class the frame has no template of, an empty name, a name in use, or without a frame.
QOR_FRAME_API HRESULT QorAfrPathComponent(const QorString& templatesFile, const QorString& name,
                                          const QorString& type, const QorString& controllerClass,
                                          const QorString& options, QorCAfrComponent*& component);

// The name and type of the frame's action pad component, its controller class and the frame's templates.
inline constexpr const char* QorAfrActionPadComponent = "AfrActionPad";
inline constexpr const char* QorAfrActionPadControllerClass = "QorCAfrActionPadController";
inline constexpr const char* QorAfrTemplatesFile = "QorAfrTemplates.xml";

// The action pad section: the first frame-level container of representation type "AfrActionPadSection"
// (a context's own copy comes before the frame's), or null.
QOR_FRAME_API QorCmdContainer* QorAfrFindActionPadSection();
// True for a child of an action pad group that the user sees as a command: a starter that is no ghost, is
// displayed, has a header in the frame's list and is not the hidden drop target "DragDropCustomizeActionPad".
QOR_FRAME_API bool QorAfrIsShownInActionPad(const QorCmdAccess* node);
// True for a group of the action pad that the user sees: an empty one (a separator stands for it), or one
// holding a command shown. A group left with only what the user never sees (ghosts of removed commands,
// hidden starters) is not shown, so that no separator stands for nothing.
QOR_FRAME_API bool QorAfrIsActionPadGroupShown(const QorCmdContainer& group);
