// The toolbars and their commands kept for the Customize dialog's undo history.
#include "QorCustomizeTreeSnapshot.h"

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"

namespace {

QorCmdAccess* CopyChain(const QorCmdAccess* first) {
  return first ? first->Clone(0, nullptr) : nullptr;
}

// A detached chain holds one reference per node; releasing a node never touches the one after it.
void ReleaseChain(QorCmdAccess* first) {
  while (first) {
    QorCmdAccess* next = first->GetNext();
    first->Release();
    first = next;
  }
}

template <typename Visit>
void ForEachWorkshop(l_QorApplicationFrame& frame, Visit visit) {
  for (QorCmdAccess* node = frame.GetNext(); node; node = node->GetNext())
    if (auto* workshop = dynamic_cast<QorCmdWorkshop*>(node)) visit(*workshop);
}

template <typename Visit>
void ForEachWorkbench(QorCmdWorkshop& workshop, Visit visit) {
  for (QorCmdAccess* node = workshop.GetWorkbench(); node; node = node->GetNext())
    if (auto* workbench = dynamic_cast<QorCmdWorkbench*>(node)) visit(*workbench);
}

// The rank-th section of that name among the frame's (0: the first), else the first.
QorCmdContainer* SectionOfRank(l_QorApplicationFrame& frame, const QorString& name, int rank) {
  QorCmdAccess* first = nullptr;
  for (QorCmdAccess* node = frame.GetChild(); node; node = node->GetNext()) {
    if (node->GetName() != name) continue;
    if (!first) first = node;
    if (rank-- == 0) return dynamic_cast<QorCmdContainer*>(node);
  }
  return dynamic_cast<QorCmdContainer*>(first);
}

QorString DumpOfChain(const QorCmdAccess* first) {
  QorString dump;
  for (const QorCmdAccess* node = first; node; node = node->GetNext()) dump += node->GetFlatDump(3);
  return dump;
}

}  // namespace

QorCustomizeTreeSnapshot::QorCustomizeTreeSnapshot() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) return;
  _frameSections = CopyChain(frame->GetChild());
  _preferences = CopyChain(frame->GetPreferences());
  ForEachWorkshop(*frame, [this](QorCmdWorkshop& workshop) {
    _contexts.push_back({workshop.GetName(), QorString(), CopyChain(workshop.GetChild())});
    ForEachWorkbench(workshop, [this, &workshop](QorCmdWorkbench& workbench) {
      _contexts.push_back({workshop.GetName(), workbench.GetName(), CopyChain(workbench.GetChild())});
    });
  });
}

QorCustomizeTreeSnapshot::~QorCustomizeTreeSnapshot() {
  ReleaseChain(_frameSections);
  ReleaseChain(_preferences);
  for (Context& context : _contexts) ReleaseChain(context.sections);
}

const QorCustomizeTreeSnapshot::Context* QorCustomizeTreeSnapshot::FindContext(
    const QorString& workshop, const QorString& workbench) const {
  for (const Context& context : _contexts)
    if (context.workshop == workshop && context.workbench == workbench) return &context;
  return nullptr;
}

QorString QorCustomizeTreeSnapshot::PresentFingerprint() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame) return QorString();
  QorString dump = DumpOfChain(frame->GetChild());
  ForEachWorkshop(*frame, [&dump](QorCmdWorkshop& workshop) { dump += workshop.GetFlatDump(3); });
  dump += "preferences:\n";
  dump += DumpOfChain(frame->GetPreferences());
  return dump;
}

bool QorCustomizeTreeSnapshot::CanPutBack() const {
  return l_QorApplicationFrame::GetFrame() != nullptr;
}

// The sections that go leave the tree for good: they are announced, as when a context is left, so that
// nothing keeps them.
void QorCustomizeTreeSnapshot::ReplaceSections(QorCmdContainer& level, const QorCmdAccess* kept) {
  QorCmdAccess* former = level.GetChild();
  level.SetChild(nullptr);
  for (QorCmdAccess* node = former; node; node = node->GetNext())
    node->DispatchCallbacks(QorCmdAccess::DeleteEvent(), nullptr, node);
  ReleaseChain(former);
  if (QorCmdAccess* copy = CopyChain(kept)) level.SetChild(copy);
}

// The menu bar is one of the frame's sections: the copy that stands where it stood takes its place. The
// pointer is only compared, never followed: an edit may have released the section it designated.
void QorCustomizeTreeSnapshot::PutBack() const {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  if (!frame || !CanPutBack()) return;
  QorString menuName;
  int menuRank = 0;
  for (QorCmdAccess* node = frame->GetChild(); node && menuName.IsEmpty(); node = node->GetNext())
    if (node == frame->GetFrameMenu()) menuName = node->GetName();
  for (QorCmdAccess* node = frame->GetChild(); node && node != frame->GetFrameMenu(); node = node->GetNext())
    if (node->GetName() == menuName) ++menuRank;
  // Palettes and toolbar widgets hold their containers: they go first, and are made again for the copies.
  frame->ClearViews(0);
  if (!menuName.IsEmpty()) frame->SetFrameMenu(nullptr);
  ReplaceSections(*frame, _frameSections);
  ForEachWorkshop(*frame, [this](QorCmdWorkshop& workshop) {
    if (const Context* kept = FindContext(workshop.GetName(), QorString()))
      ReplaceSections(workshop, kept->sections);
    ForEachWorkbench(workshop, [this, &workshop](QorCmdWorkbench& workbench) {
      if (const Context* kept = FindContext(workshop.GetName(), workbench.GetName()))
        ReplaceSections(workbench, kept->sections);
    });
  });
  frame->SetPreferences(dynamic_cast<QorCmdWorkshop*>(CopyChain(_preferences)));
  if (!menuName.IsEmpty()) frame->SetFrameMenu(SectionOfRank(*frame, menuName, menuRank));
  if (frame->IsApplicationWindowOpen()) frame->FillViews(nullptr);
}
