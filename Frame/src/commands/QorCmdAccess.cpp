/*
 * Implements the node that command trees are built from: its links to parent, sibling and menu,
 * its revision, callbacks, cloning and dump. A tree takes over the reference of a node put into it
 * and gives it up on removal or teardown. Setters end in Touch, which stamps a fresh revision on
 * the node and its ancestors. The node itself is a leaf that refuses children; QorCmdContainer
 * overrides that.
 */
#include "QorCmdAccess.h"

#include <algorithm>
#include <iostream>

#include "QorCommandHeader.h"
#include "QorDiagnostics.h"
#include "QorTextPool.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/commands/QorCmdAccess.cpp"

QOR_IMPLEMENT_CLASS(QorCmdAccess, QorBaseUnknown, "QorFrame")

namespace {

// The revision a change gives: one more than the last, until they are spent.
std::uint32_t NextRevision() {
  static std::uint32_t last = 0;
  // The counter stops at LastRevision rather than wrapping round to values already given out, so
  // later changes share that last number.
  if (last < QorCmdAccess::LastRevision) ++last;
  return last;
}

}  // namespace

QorCmdAccess::QorCmdAccess(const QorString& name, Persistence persistence)
    : _name(name),
      _representationType(QorInternText(QorString())),
      _persistence(persistence),
      _revision(NextRevision()) {}

// Copies what the node is but not where it stands: parent, sibling, menu and callbacks stay
// behind, and the revision is new. CloneOne adds the menu afterwards.
QorCmdAccess::QorCmdAccess(const QorCmdAccess& other)
    : QorBaseUnknown(other),
      _name(other._name),
      _customerName(other._customerName ? std::make_unique<QorString>(*other._customerName) : nullptr),
      _title(other._title ? std::make_unique<QorUnicodeString>(*other._title) : nullptr),
      _representationType(other._representationType),
      _persistence(other._persistence),
      _weight(other._weight),
      _active(other._active),
      _pathHolder(true),
      _revision(NextRevision()) {
  std::copy(std::begin(other._localFlags), std::end(other._localFlags), std::begin(_localFlags));
}

void QorCmdAccess::SetCustomerName(const QorString& name) {
  if (name.IsEmpty())
    _customerName.reset();
  else
    _customerName = std::make_unique<QorString>(name);
  Touch();
}

void QorCmdAccess::SetRepresentationType(const QorString& type) {
  _representationType = QorInternText(type);
  Touch();
}

// The nodes above take the revision too: a form kept of any of them no longer holds.
void QorCmdAccess::Touch() {
  const std::uint32_t revision = NextRevision();
  for (QorCmdAccess* node = this; node; node = node->_parent) node->_revision = revision;
}

QorCmdAccess::~QorCmdAccess() {
  // The manager is called directly because DispatchCallbacks of this class would take a new
  // reference on a node already being destroyed.
  if (_callbacks) {
    // Whoever still names the node lets go of it now; the manager is held by the dispatch.
    _callbacks->DispatchCallbacks(DestroyEvent(), nullptr, this);
    std::exchange(_callbacks, nullptr)->Release();
  }
  if (_menu) {
    QorCmdAccess* menu = std::exchange(_menu, nullptr);
    menu->Release();
  }
}

QorCmdAccess* QorCmdAccess::GetNextVisible() const {
  for (QorCmdAccess* node = _next; node; node = node->_next) {
    if (!node->_active || node->IsAKindOf("QorCmdGhostStarter")) continue;
    // Skips the standard copy that stands behind a user's copy of the same name. From the first A
    // in A, A, B the answer is B; nodes without a name are not compared.
    if (node->_name == _name && !_name.IsEmpty()) continue;
    const auto* starter = dynamic_cast<const QorCmdStarter*>(node);
    if (starter && !starter->IsDisplayedWithCustomization()) continue;
    return node;
  }
  return nullptr;
}

int QorCmdAccess::GetNumberOfChildren() const {
  int count = 0;
  for (QorCmdAccess* child = GetChild(); child; child = child->_next) ++count;
  return count;
}

namespace {

HRESULT RefuseChildren() {
  QorSysCheckFailure("ExpressionCheck: a leaf has no children", QOR_SOURCE_PATH, __LINE__);
  return E_FAIL;
}

}  // namespace

HRESULT QorCmdAccess::SetChild(QorCmdAccess*) {
  return RefuseChildren();
}

HRESULT QorCmdAccess::AddChild(QorCmdAccess*, QorCmdAccess*) {
  return RefuseChildren();
}

void QorCmdAccess::SetNext(QorCmdAccess* node) {
  if (QOR_CHECK_FAILED(node != this)) return;
  // The former follower is not released and keeps its parent, so the caller must have relinked it
  // or must look after it.
  _next = node;
  AdoptChain(node, _parent);
  Touch();
}

// A node leaving a parent is a change of that parent's subtree as well.
void QorCmdAccess::AdoptChain(QorCmdAccess* node, QorCmdAccess* parent) {
  for (; node; node = node->_next) {
    if (node->_parent == parent) continue;
    // Touch climbs through _parent, so it has to run before the parent changes for the old
    // ancestors to get the revision.
    node->Touch();
    node->_parent = parent;
  }
}

void QorCmdAccess::ReleaseChain(QorCmdAccess* first, const QorCmdAccess* owner) {
  while (first) {
    QorCmdAccess* node = first;
    // The next node is read before Release can destroy this one. Nodes with another parent are
    // passed over, since they belong to that parent.
    first = node->_next;
    if (node->_parent != owner) continue;
    node->_next = nullptr;
    node->_parent = nullptr;
    node->Release();
  }
}

HRESULT QorCmdAccess::RemoveChild(QorCmdAccess* node, QorCmdAccess** removed) {
  if (removed) *removed = nullptr;
  QorCmdAccess* previous = nullptr;
  QorCmdAccess* child = GetChild();
  while (child && child != node) {
    previous = child;
    child = child->_next;
  }
  if (!child || !node) return E_FAIL;
  Touch();
  if (previous) {
    previous->_next = child->_next;
  } else {
    QorCmdAccess* rest = child->_next;
    child->_next = nullptr;
    // The head of the chain is held by the container class, so a first child is taken out by
    // handing the rest to SetChild.
    SetChild(rest);
  }
  child->_next = nullptr;
  child->_parent = nullptr;
  // With removed given, the tree's reference passes to the caller, who must release it; otherwise
  // it is dropped here.
  if (removed)
    *removed = child;
  else
    child->Release();
  return S_OK;
}

HRESULT QorCmdAccess::RemoveChild(const QorString& name, QorCmdAccess** removed) {
  QorCmdAccess* child = GetChild();
  while (child && child->_name != name) child = child->_next;
  if (!child) {
    if (removed) *removed = nullptr;
    return E_FAIL;
  }
  return RemoveChild(child, removed);
}

void QorCmdAccess::SetMenu(QorCmdContainer* menu) {
  // The node takes over the caller's reference. Setting the same menu again must stop here, or the
  // release below would drop the menu just stored.
  if (menu == _menu) return;
  QorCmdAccess* former = _menu;
  _menu = menu;
  Touch();
  if (former) former->Release();
}

QorCmdAccess* QorCmdAccess::Clone(int mode, QorCmdAccess* parent) const {
  QorCmdAccess* head = CloneOne(parent);
  // Mode 0 copies the node with the siblings after it, other modes the node alone: in A, B, C a
  // mode 0 clone of B gives copies of B and C.
  if (mode != 0) return head;
  QorCmdAccess* tail = head;
  for (const QorCmdAccess* node = _next; node; node = node->_next) {
    tail->_next = node->CloneOne(parent);
    tail = tail->_next;
  }
  return head;
}

QorCmdAccess* QorCmdAccess::CloneOne(QorCmdAccess* parent) const {
  QorCmdAccess* copy = Copy();
  // The copy constructor sets this flag to true, so it has to be put back to the source's value.
  copy->_pathHolder = _pathHolder;
  CloneContentInto(*copy);
  copy->_parent = parent;
  return copy;
}

void QorCmdAccess::CloneContentInto(QorCmdAccess& copy) const {
  if (_menu) copy.SetMenu(static_cast<QorCmdContainer*>(_menu->Clone(1, nullptr)));
}

QorUnicodeString QorCmdAccess::GetTitle() const {
  return _title ? *_title : QorUnicodeString(_name);
}

void QorCmdAccess::SetTitle(const QorUnicodeString& title, int) {
  if (title.IsEmpty())
    _title.reset();
  else
    _title = std::make_unique<QorUnicodeString>(title);
  Touch();
}

const QorUnicodeString& QorCmdAccess::NoText() {
  static const QorUnicodeString none;
  return none;
}

unsigned char QorCmdAccess::IsLocal(int mode) const {
  // A stored 0 counts as well: after MakeLocal(LocalToWorkshop, 0) this returns 1 while
  // GetLocalFlag returns 0.
  return GetLocalFlag(mode) >= 0 ? 1 : 0;
}

void QorCmdAccess::MakeLocal(int mode, int flag) {
  if (QOR_CHECK_FAILED(mode == LocalToWorkshop || mode == LocalToWorkbench)) return;
  _localFlags[mode] = flag ? 1 : 0;
  Touch();
}

int QorCmdAccess::GetLocalFlag(int mode) const {
  if (mode != LocalToWorkshop && mode != LocalToWorkbench) return -1;
  return _localFlags[mode];
}

const char* QorCmdAccess::DeleteEvent() {
  return "QorCmdAccessDeleteEvent";
}

const char* QorCmdAccess::DestroyEvent() {
  return "QorCmdAccessDestroyEvent";
}

QorCallbackManager* QorCmdAccess::GetCallbackManager() {
  if (!_callbacks) _callbacks = new QorCallbackManager;
  return _callbacks;
}

int QorCmdAccess::DispatchCallbacks(const char* event, QorNotification* notification, void* data) {
  if (!_callbacks || !event) return 0;
  // Functions called often let go of the node: hold it for the dispatch.
  QorSmartPtr<QorCmdAccess> hold(this);
  return _callbacks->DispatchCallbacks(event, notification, data);
}

void QorCmdAccess::FlatDump(int mode, int depth) const {
  std::cerr << GetFlatDump(mode, depth).str();
}

// The value 1 in mode adds the menu and children, the value 2 the details in DumpLine, so mode 3
// gives both. A negative depth counts as 0.
QorString QorCmdAccess::GetFlatDump(int mode, int depth) const {
  QorString out(std::string(static_cast<std::size_t>(2 * std::max(depth, 0)), ' '));
  out += DumpLine(mode);
  out += "\n";
  if (mode & 1) DumpContent(out, mode, depth + 1);
  return out;
}

QorString QorCmdAccess::DumpLine(int mode) const {
  QorString line = QorString(IsA()) + " " + _name;
  if (_title) line += " \"" + _title->ConvertToUTF8() + "\"";
  if (!(mode & 2)) return line;
  line += " persistence=" + QorString::FromInt(_persistence);
  if (!_representationType->IsEmpty()) line += " rep=" + *_representationType;
  if (_weight != 1.0f) line += " weight=" + QorString(std::to_string(_weight));
  for (int m = 0; m < 2; ++m)
    if (_localFlags[m] >= 0)
      line += " local" + QorString::FromInt(m) + "=" + QorString::FromInt(_localFlags[m]);
  if (!_active) line += " inactive";
  if (_pathHolder) line += " holder";
  return line;
}

void QorCmdAccess::DumpContent(QorString& out, int mode, int depth) const {
  if (!_menu) return;
  out += QorString(std::string(static_cast<std::size_t>(2 * depth), ' ')) + "menu:\n";
  out += _menu->GetFlatDump(mode, depth + 1);
}
