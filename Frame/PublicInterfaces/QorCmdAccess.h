#pragma once

#include <cstdint>
#include <memory>

#include "QorBaseUnknown.h"
#include "QorCmdContainerView.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorCallbackManager;
class QorCmdContainer;
class QorCmdStarter;
class QorCmdWorkbench;
class QorCommandHeader;
class QorDlgWindow;
class QorNotification;

// The command-access tree: workshops, workbenches, sections, groups, toolbars, menus and starters.
//
// Links. Every node has a name, a parent, a next sibling and (containers) a first child; siblings form a
// singly linked list in display order. `SetChild` and `SetNext` link a whole chain and give each of its nodes
// its new parent; `SetParent` only sets the pointer. Workbenches and menus hang off a workshop or a workbench
// (`GetWorkbench`, `GetMenu`) and have no parent.
//
// Ownership. A node starts with one reference, held by its creator. Linking it into a container's child chain
// hands that reference to the container; a container being destroyed releases the nodes of its chain (and its
// menu, and a workshop its workbenches). Unlinking a node by hand (`SetNext` on its predecessor, `SetChild`
// on its parent) hands the reference back to the one who unlinked it, who releases the node or links it
// elsewhere; `RemoveChild` unlinks and releases in one call. Only detached nodes are released: a node still
// in a chain belongs to the tree. Releasing a node never touches the node after it, which may still be in the
// tree: the nodes of a detached chain (a `Clone(0, null)` copy not linked anywhere) are released one by one.
class QOR_FRAME_API QorCmdAccess : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  // 0: the node belongs to the user's customisation and is saved; non-zero: defined by the application.
  using Persistence = int;
  // Local marks: mode 0 local to the current workshop, mode 1 to the current workbench.
  enum LocalMode : int { LocalToWorkshop = 0, LocalToWorkbench = 1 };

  explicit QorCmdAccess(const QorString& name = QorString(), Persistence persistence = 1);
  // The copy keeps name, kind, title, representation type, persistence, weight, local marks and flags; it
  // has no parent, no sibling, no children and no menu. The frame uses copies as path holders (a node that
  // only locates saved content), which is why a copy remembers that it is one (IsPathHolder).
  QorCmdAccess(const QorCmdAccess& other);
  QorCmdAccess& operator=(const QorCmdAccess&) = delete;
  ~QorCmdAccess() override;

  // Navigation.
  const QorString& GetName() const { return _name; }
  void SetName(const QorString& name) {
    _name = name;
    Touch();
  }
  QorCmdAccess* GetParent() const { return _parent; }
  QorCmdAccess* GetNext() const { return _next; }
  // The next sibling the user sees: hidden starters, ghost starters, inactive nodes and the standard copy
  // kept behind a user's copy of the same name are skipped.
  QorCmdAccess* GetNextVisible() const;
  // The first child; null for a leaf.
  virtual QorCmdAccess* GetChild() const { return nullptr; }
  int GetNumberOfChildren() const;
  QorCmdContainer* GetMenu() const { return _menu; }

  // Editing.
  // Makes node (and the nodes after it) the first children. Leaves have no children: refused.
  virtual HRESULT SetChild(QorCmdAccess* node);
  // Makes node (and the nodes after it) follow this node; they take this node's parent.
  void SetNext(QorCmdAccess* node);
  void SetParent(QorCmdAccess* parent) {
    Touch();
    _parent = parent;
    Touch();
  }
  // Inserts a detached node before `before` (one of the children), or at the end when before is null.
  virtual HRESULT AddChild(QorCmdAccess* node, QorCmdAccess* before = nullptr);
  // Unlinks a direct child (the first of that name); with `removed` given the caller receives it with its
  // reference, else it is released. E_FAIL when there is no such child.
  HRESULT RemoveChild(QorCmdAccess* node, QorCmdAccess** removed = nullptr);
  HRESULT RemoveChild(const QorString& name, QorCmdAccess** removed = nullptr);
  HRESULT RemoveChild(const char* name, QorCmdAccess** removed = nullptr) {
    return RemoveChild(QorString(name), removed);
  }
  // Gives the node a menu (the node takes the caller's reference; a former menu is released).
  void SetMenu(QorCmdContainer* menu);
  // mode 1: a copy of this node with its whole subtree; mode 0: a copy of this node and of the nodes that
  // follow it, each with its subtree, chained in the same order. The copy gets parent (null: detached).
  // Answers the new node with one reference held by the caller.
  QorCmdAccess* Clone(int mode, QorCmdAccess* parent) const;

  // Attributes.
  Persistence GetPersistence() const { return _persistence; }
  void SetPersistence(Persistence persistence) {
    _persistence = persistence;
    Touch();
  }
  // The title, or the name when no title was given.
  QorUnicodeString GetTitle() const;
  const QorUnicodeString& GetOwnTitle() const { return _title ? *_title : NoText(); }
  // mode 0 changes the node only; mode 1 also retitles the node's toolbar on screen.
  virtual void SetTitle(const QorUnicodeString& title, int mode = 0);
  // The name the node's texts are looked up by in message catalogues; its name unless given.
  const QorString& GetCustomerName() const { return _customerName ? *_customerName : _name; }
  void SetCustomerName(const QorString& name);
  const QorString& GetRepresentationType() const { return *_representationType; }
  void SetRepresentationType(const QorString& type);
  float GetWeight() const { return _weight; }
  void SetWeight(float weight) {
    _weight = weight;
    Touch();
  }
  // A local mark says the node belongs to the current workshop (mode 0) or workbench (mode 1) only. flag 1
  // marks the node as the context's own content (a starter, a ghost, a group made there); flag 0 marks a
  // container that holds such content. IsLocal answers for both.
  unsigned char IsLocal(int mode) const;
  void MakeLocal(int mode, int flag);
  // The flag given with the mark, or -1 when the node is not local in that mode.
  int GetLocalFlag(int mode) const;
  void SetActive(int active) {
    _active = active != 0;
    Touch();
  }
  bool IsActive() const { return _active; }
  bool IsPathHolder() const { return _pathHolder; }

  // Changes whenever the node or a node of its subtree linked to it by parent changes (attributes,
  // children, menu): a writer that kept the written form of a subtree knows by it whether the form still
  // holds. Revisions only grow; once they are spent every change gives LastRevision, which proves nothing.
  std::uint32_t GetRevision() const { return _revision; }
  static constexpr std::uint32_t LastRevision = 0xFFFFFFFFu;
  void SetPathHolder(bool holder) {
    _pathHolder = holder;
    Touch();
  }

  // Views of a container on screen; leaves have none. GetView answers the view, or null.
  virtual QorCmdContainerView* GetView() const { return nullptr; }
  virtual bool IsDisplayed() const { return false; }

  // Events announced about a node: DeleteEvent when it leaves the tree for good (client data: the node).
  static const char* DeleteEvent();
  // DestroyEvent when the node is being destroyed, whatever path released it (client data: the node, to be
  // compared, never used: its kind is gone already).
  static const char* DestroyEvent();
  // The node's callback manager, made on first use.
  QorCallbackManager* GetCallbackManager();
  // Dispatches event on the node's callback manager; answers the number of functions called.
  int DispatchCallbacks(const char* event, QorNotification* notification, void* data);

  // A readable dump of the node (and, with mode bit 1, of its subtree; with mode bit 2, of the attributes)
  // written to standard error; GetFlatDump answers the same text. depth indents the first line.
  void FlatDump(int mode, int depth) const;
  QorString GetFlatDump(int mode, int depth = 0) const;

 protected:
  // A new node of the same kind as this one, copied by the copy constructor.
  virtual QorCmdAccess* Copy() const = 0;
  // Copies the children, menu and whatever else below this node into copy (a Copy of this node).
  virtual void CloneContentInto(QorCmdAccess& copy) const;
  // One line of FlatDump for this node, without indentation.
  virtual QorString DumpLine(int mode) const;
  virtual void DumpContent(QorString& out, int mode, int depth) const;
  // Gives every node of the chain starting at node the parent given.
  static void AdoptChain(QorCmdAccess* node, QorCmdAccess* parent);
  // Releases the nodes of a chain whose parent is owner (null: every node of a chain of parentless nodes).
  static void ReleaseChain(QorCmdAccess* first, const QorCmdAccess* owner);
  // Sets node's next sibling and nothing else.
  static void LinkNext(QorCmdAccess* node, QorCmdAccess* next) {
    node->_next = next;
    node->Touch();
  }
  // Records a change of the node: it and the nodes above it take a new revision.
  void Touch();

 private:
  QorCmdAccess* CloneOne(QorCmdAccess* parent) const;
  static const QorUnicodeString& NoText();

  QorString _name;
  // Null while the node has no customer name of its own.
  std::unique_ptr<QorString> _customerName;
  // Null while the node has no title of its own (most starters).
  std::unique_ptr<QorUnicodeString> _title;
  // One of a few types, kept once per process.
  const QorString* _representationType;
  QorCmdAccess* _parent = nullptr;
  QorCmdAccess* _next = nullptr;
  QorCmdContainer* _menu = nullptr;
  Persistence _persistence;
  float _weight = 1.0f;
  signed char _localFlags[2] = {-1, -1};
  bool _active = true;
  bool _pathHolder = false;
  std::uint32_t _revision;
  QorCallbackManager* _callbacks = nullptr;
};

// A node with children: sections, groups, toolbars, menus; workbenches and workshops are containers too.
class QOR_FRAME_API QorCmdContainer : public QorCmdAccess {
  QOR_DECLARE_CLASS
 public:
  explicit QorCmdContainer(const QorString& name = QorString(), Persistence persistence = 1);
  QorCmdContainer(const QorCmdContainer& other);
  ~QorCmdContainer() override;

  QorCmdAccess* GetChild() const override { return _firstChild; }
  // The first child of that name, or of that title; null when there is none.
  QorCmdAccess* GetChild(const QorString& name) const;
  QorCmdAccess* GetChild(const char* name) const { return GetChild(QorString(name)); }
  QorCmdAccess* GetChild(const QorUnicodeString& title) const;
  HRESULT SetChild(QorCmdAccess* node) override;
  HRESULT AddChild(QorCmdAccess* node, QorCmdAccess* before = nullptr) override;

  // The container refuses every customisation.
  unsigned char IsNoCusto() const { return _noCusto ? 1 : 0; }
  void SetNoCusto(int noCusto) {
    _noCusto = noCusto != 0;
    Touch();
  }
  // A section of a workbench or workshop that the user put in front of a frame-level section: the name of
  // that section, so that its copy goes back there each time the context is entered (empty: none).
  const QorString& GetPlaceBefore() const { return _placeBefore; }
  void SetPlaceBefore(const QorString& name) {
    _placeBefore = name;
    Touch();
  }
  // The module whose own section this is, or a copy of (empty: the application's or the user's). A user's
  // copy of a module's section is shown only beside the module's section, so only while the module is loaded.
  const QorString& GetModule() const { return _module; }
  void SetModule(const QorString& module) {
    _module = module;
    Touch();
  }
  // The names the container had in earlier definitions, so that what the user saved under one of them still
  // finds it (the definition's "formerNames"; never saved).
  const QorListValQorString& GetFormerNames() const { return _formerNames; }
  void SetFormerNames(const QorListValQorString& names) { _formerNames = names; }

  // A series of edits: views are rebuilt once, when the outermost transaction ends.
  void BeginTransaction() { ++_transactions; }
  void EndTransaction();
  bool IsInTransaction() const { return _transactions > 0; }

  void SetTitle(const QorUnicodeString& title, int mode = 0) override;

  // Views. A displayed container has a view (QorCmdContainerView: its toolbar's buttons), which the frame
  // makes; the frame answers its palette and representation (QorGetPalette, QorGetRep in QorPalette.h).
  // See docs/command-model.md for the rules.
  QorCmdContainerView* GetView() const override { return _view; }
  bool IsDisplayed() const override;
  // Puts the container on screen in window (its toolbar is created when it has none) and shows it.
  void Show(QorDlgWindow* window);
  // Hides the toolbar; with mode 1 the container also stays hidden when its parent's views are rebuilt.
  void Hide(int mode);
  // Takes the views of the container (and of the containers below it) off the screen. mode 1 also hides the
  // container: a later FillViews of its parent leaves it out until it is shown again.
  void ClearViews(int mode);
  // Builds the views again in window: the container's toolbar with buttons following its starters. On the
  // frame, every section the current context shows.
  virtual void FillViews(QorDlgWindow* window);
  // Takes the container's view (and only its own) off it and releases it.
  void DropViews();
  // Who makes and frames the containers' views: the frame, which the tree does not know. Answers the maker
  // installed before.
  static QorCmdViewMaker SetViewMaker(const QorCmdViewMaker& maker);
  // Gives the container a palette of its own, without showing it: mode 1 keeps any palette it has already;
  // position is the palette's position (4 undocked).
  void AddView(int mode, int position);
  // Whether the container is wanted on screen (its toolbar is shown or would be when its views are built).
  bool IsShownOnScreen() const { return _shown; }
  void SetShownOnScreen(bool shown) {
    _shown = shown;
    Touch();
  }

 protected:
  QorCmdAccess* Copy() const override { return new QorCmdContainer(*this); }
  void CloneContentInto(QorCmdAccess& copy) const override;
  QorString DumpLine(int mode) const override;
  void DumpContent(QorString& out, int mode, int depth) const override;

 private:
  QorCmdAccess* _firstChild = nullptr;
  QorCmdContainerView* _view = nullptr;
  QorString _placeBefore;
  QorString _module;
  QorListValQorString _formerNames;
  int _transactions = 0;
  bool _noCusto = false;
  bool _shown = true;
};

// A leaf that starts the command named by its command identifier.
class QOR_FRAME_API QorCmdStarter : public QorCmdAccess {
  QOR_DECLARE_CLASS
 public:
  explicit QorCmdStarter(const QorString& name = QorString(), Persistence persistence = 1);
  QorCmdStarter(const QorCmdStarter& other) = default;

  const QorString& GetCommand() const { return _command; }
  // mode 0 sets the identifier only; mode 1 also takes the header's title as the starter's title.
  void SetCommand(const QorString& command, int mode = 0);
  // mode 1: the header of the command in the frame's header list, or null.
  QorCommandHeader* GetHeader(int mode) const;
  // A hidden starter stays in the tree but is neither shown nor listed.
  unsigned char IsDisplayedWithCustomization() const { return _displayed ? 1 : 0; }
  void SetDisplayWithCustomizationFlag(int displayed) {
    _displayed = displayed != 0;
    Touch();
  }

 protected:
  QorCmdAccess* Copy() const override { return new QorCmdStarter(*this); }
  QorString DumpLine(int mode) const override;

 private:
  QorString _command;
  bool _displayed = true;
};

// What is left of a standard starter removed in one workbench or workshop: it takes the starter's place,
// records its command and persistence, and hides the command in its own context (docs/command-model.md).
class QOR_FRAME_API QorCmdGhostStarter : public QorCmdStarter {
  QOR_DECLARE_CLASS
 public:
  explicit QorCmdGhostStarter(const QorString& name = QorString(), Persistence persistence = 0);
  QorCmdGhostStarter(const QorCmdGhostStarter& other) = default;

  const QorString& GetStarterCommandHeaderName() const { return _starterCommand; }
  void SetStarterCommandHeaderName(const QorString& command) {
    _starterCommand = command;
    Touch();
  }
  Persistence GetStarterPersistence() const { return _starterPersistence; }
  void SetStarterPersistence(Persistence persistence) {
    _starterPersistence = persistence;
    Touch();
  }

 protected:
  QorCmdAccess* Copy() const override { return new QorCmdGhostStarter(*this); }
  QorString DumpLine(int mode) const override;

 private:
  QorString _starterCommand;
  Persistence _starterPersistence = 1;
};

// A workbench of a workshop: a container of local sections with a menu of its own.
class QOR_FRAME_API QorCmdWorkbench : public QorCmdContainer {
  QOR_DECLARE_CLASS
 public:
  explicit QorCmdWorkbench(const QorString& name = QorString(), Persistence persistence = 1);
  QorCmdWorkbench(const QorCmdWorkbench& other) = default;

 protected:
  QorCmdAccess* Copy() const override { return new QorCmdWorkbench(*this); }
};

// A workshop: its local sections (children), its menu, and its workbenches, chained by GetNext from
// GetWorkbench. The workshops of the frame follow the frame in its sibling chain.
class QOR_FRAME_API QorCmdWorkshop : public QorCmdContainer {
  QOR_DECLARE_CLASS
 public:
  explicit QorCmdWorkshop(const QorString& name = QorString(), Persistence persistence = 1);
  // The copy has no workbenches and no current workbench.
  QorCmdWorkshop(const QorCmdWorkshop& other);
  ~QorCmdWorkshop() override;

  // Who hears of every change of a workshop's current workbench: the frame, which the tree does not know.
  using WorkbenchChangeObserver = void (*)(QorCmdWorkshop* workshop, QorCmdWorkbench* left,
                                           QorCmdWorkbench* entered);
  static void SetWorkbenchChangeObserver(WorkbenchChangeObserver observer);

  // A workbench given here becomes the head of the workbench chain, as with SetWorkbench.
  HRESULT SetChild(QorCmdAccess* node) override;

  QorCmdWorkbench* GetWorkbench() const { return _firstWorkbench; }
  // Makes workbench (and the workbenches after it) this workshop's chain; the workshop owns them. The former
  // chain is not released: whoever unlinks a workbench holds it.
  void SetWorkbench(QorCmdWorkbench* workbench);
  // The workbench of that name in the chain, or null.
  QorCmdWorkbench* GetWorkbench(const QorString& name) const;
  QorCmdWorkbench* GetCurrentWorkbench() const { return _currentWorkbench; }
  // Makes workbench current (null: none). When this is the frame's current workshop, the frame merges the
  // new context into its sections and rebuilds its views (docs/command-model.md).
  void SetCurrentWorkbench(QorCmdWorkbench* workbench);
  // Makes the initial workbench current: the one the definition names, else the first of the chain.
  void SetInitialWorkbench();
  const QorString& GetInitialWorkbenchName() const { return _initialWorkbench; }
  void SetInitialWorkbenchName(const QorString& name) {
    _initialWorkbench = name;
    Touch();
  }
  // Makes every workbench of the workshop ready for use (they are all built with the frame).
  HRESULT LoadWorkbenches();

  // The first container of that name in the workshop: its sections and their groups, its menu, then its
  // current workbench and the workbench's menu.
  QorCmdContainer* GetContainer(const QorString& name) const;

  // Adds the content of other, a workshop of the preference tree, to this one (docs/command-model.md):
  // path holders are followed, saved nodes are added, and with mode 1 a saved node replaces the node of the
  // same name saved before.
  HRESULT Merge(const QorCmdWorkshop* other, int mode);

 protected:
  QorCmdAccess* Copy() const override { return new QorCmdWorkshop(*this); }
  void CloneContentInto(QorCmdAccess& copy) const override;
  void DumpContent(QorString& out, int mode, int depth) const override;

 private:
  QorCmdWorkbench* _firstWorkbench = nullptr;
  QorCmdWorkbench* _currentWorkbench = nullptr;
  QorString _initialWorkbench;
};
