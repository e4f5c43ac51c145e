/*
 * Gives the tree node an ordered chain of children, and defines the starters, leaves that name a
 * command. A container releases the children that name it as parent when it is destroyed.
 * Insertion and cloning go through SetChild or SetNext, which set the parent along the chain and
 * renew the revision.
 */
#include "QorCmdAccess.h"
#include "QorCommandHeader.h"
#include "QorDiagnostics.h"

#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "Frame/src/commands/QorCmdContainer.cpp"

QOR_IMPLEMENT_CLASS(QorCmdContainer, QorCmdAccess, "QorFrame")
QOR_IMPLEMENT_CLASS(QorCmdStarter, QorCmdAccess, "QorFrame")
QOR_IMPLEMENT_CLASS(QorCmdGhostStarter, QorCmdStarter, "QorFrame")

QorCmdContainer::QorCmdContainer(const QorString& name, Persistence persistence)
    : QorCmdAccess(name, persistence) {}

QorCmdContainer::QorCmdContainer(const QorCmdContainer& other)
    : QorCmdAccess(other),
      _placeBefore(other._placeBefore),
      _module(other._module),
      _formerNames(other._formerNames),
      _noCusto(other._noCusto),
      _shown(other._shown) {}

QorCmdContainer::~QorCmdContainer() {
  DropViews();
  ReleaseChain(std::exchange(_firstChild, nullptr), this);
}

QorCmdAccess* QorCmdContainer::GetChild(const QorString& name) const {
  for (QorCmdAccess* child = _firstChild; child; child = child->GetNext())
    if (child->GetName() == name) return child;
  return nullptr;
}

QorCmdAccess* QorCmdContainer::GetChild(const QorUnicodeString& title) const {
  for (QorCmdAccess* child = _firstChild; child; child = child->GetNext())
    if (child->GetTitle() == title) return child;
  return nullptr;
}

HRESULT QorCmdContainer::SetChild(QorCmdAccess* node) {
  if (QOR_CHECK_FAILED(node != this)) return E_FAIL;
  // The former chain is not released: AddChild and RemoveChild pass a head that still leads to the
  // children they keep.
  _firstChild = node;
  AdoptChain(node, this);
  Touch();
  return S_OK;
}

HRESULT QorCmdContainer::AddChild(QorCmdAccess* node, QorCmdAccess* before) {
  if (QOR_CHECK_POINTER_FAILED(node) || QOR_CHECK_FAILED(node != this)) return E_FAIL;
  // A node in another container's chain belongs to that container.
  if (node->GetParent() && node->GetParent() != this) return E_FAIL;
  QorCmdAccess* last = node;
  while (last->GetNext()) last = last->GetNext();
  QorCmdAccess* previous = nullptr;
  QorCmdAccess* child = _firstChild;
  // Without before, the walk ends on the last child and node is appended; a before that is no
  // child here fails with the chain unchanged.
  for (; child && child != before; child = child->GetNext()) previous = child;
  if (before && !child) return E_FAIL;
  // A node cut out of the chain may still name this container as parent, so the chain itself is
  // searched; linking a member again could close a loop.
  if (node->GetParent() == this)
    for (QorCmdAccess* member = _firstChild; member; member = member->GetNext())
      if (member == node) return E_FAIL;
  // The tail is joined to before first, so the followers stay reachable: putting B before C in A,
  // C makes B, C and then A, B, C.
  LinkNext(last, before);
  if (previous)
    previous->SetNext(node);
  else
    SetChild(node);
  return S_OK;
}

void QorCmdContainer::EndTransaction() {
  if (QOR_CHECK_FAILED(_transactions > 0)) return;
  // FillViews does nothing while a transaction is open, so the count has to drop first; of nested
  // transactions, the last to end refills.
  if (--_transactions == 0 && GetView()) FillViews(nullptr);
}

void QorCmdContainer::CloneContentInto(QorCmdAccess& copy) const {
  QorCmdAccess::CloneContentInto(copy);
  // Mode 0 takes the whole chain of children along, each cloned with its own content.
  if (_firstChild) copy.SetChild(_firstChild->Clone(0, &copy));
}

QorString QorCmdContainer::DumpLine(int mode) const {
  QorString line = QorCmdAccess::DumpLine(mode);
  if (!(mode & 2)) return line;
  if (_noCusto) line += " nocusto";
  if (!_shown) line += " hidden";
  return line;
}

void QorCmdContainer::DumpContent(QorString& out, int mode, int depth) const {
  QorCmdAccess::DumpContent(out, mode, depth);
  for (QorCmdAccess* child = _firstChild; child; child = child->GetNext())
    out += child->GetFlatDump(mode, depth);
}

QorCmdStarter::QorCmdStarter(const QorString& name, Persistence persistence)
    : QorCmdAccess(name, persistence) {}

void QorCmdStarter::SetCommand(const QorString& command, int mode) {
  _command = command;
  Touch();
  if (mode != 1) return;
  // Mode 1 also takes over the header's title; without a header the title stays as it was.
  if (QorCommandHeader* header = GetHeader(1)) SetTitle(header->GetTitle());
}

QorCommandHeader* QorCmdStarter::GetHeader(int mode) const {
  if (_command.IsEmpty()) return nullptr;
  return QorCommandHeader::GetHeaderFromList(_command, mode);
}

QorString QorCmdStarter::DumpLine(int mode) const {
  QorString line = QorCmdAccess::DumpLine(mode) + " command=" + _command;
  if (!_displayed) line += " hidden";
  return line;
}

QorCmdGhostStarter::QorCmdGhostStarter(const QorString& name, Persistence persistence)
    : QorCmdStarter(name, persistence) {}

QorString QorCmdGhostStarter::DumpLine(int mode) const {
  QorString line = QorCmdStarter::DumpLine(mode) + " hides=" + _starterCommand;
  if (mode & 2) line += " starterPersistence=" + QorString::FromInt(_starterPersistence);
  return line;
}
