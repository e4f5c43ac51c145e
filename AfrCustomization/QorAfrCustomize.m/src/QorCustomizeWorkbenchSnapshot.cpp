// The user workbenches kept for the Customize dialog's undo history.
#include "QorCustomizeWorkbenchSnapshot.h"

#include <algorithm>

#include "QorApplicationFrame.h"
#include "QorCmdAccess.h"
#include "QorWorkbench.h"

namespace {

const char* const RegistryName = "AfrCustomizeUserWorkbenches";

template <typename Visit>
void ForEachWorkshop(Visit visit) {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  for (QorCmdAccess* node = frame ? frame->GetNext() : nullptr; node; node = node->GetNext())
    if (auto* workshop = dynamic_cast<QorCmdWorkshop*>(node)) visit(*workshop);
}

std::vector<QorCmdAccess*> ChainOf(const QorCmdWorkshop& workshop) {
  std::vector<QorCmdAccess*> chain;
  for (QorCmdAccess* node = workshop.GetWorkbench(); node; node = node->GetNext()) chain.push_back(node);
  return chain;
}

bool IsUser(const QorCmdAccess& workbench) {
  return workbench.GetPersistence() == 0;
}

QorString NameOf(const QorCmdAccess* node) {
  return node ? node->GetName() : QorString();
}

// Links the workbenches in that order as the workshop's chain; every link is set again, so nothing of the
// former order is left.
void Link(QorCmdWorkshop& workshop, const std::vector<QorCmdAccess*>& chain) {
  for (QorCmdAccess* node : chain) node->SetNext(nullptr);
  for (std::size_t i = 1; i < chain.size(); ++i) chain[i - 1]->SetNext(chain[i]);
  workshop.SetWorkbench(chain.empty() ? nullptr : dynamic_cast<QorCmdWorkbench*>(chain.front()));
}

// As the Delete workbench box does: its toolbars leave the screen, then it leaves the chain and is released.
void Remove(QorCmdWorkshop& workshop, QorCmdAccess* workbench) {
  std::vector<QorCmdAccess*> chain = ChainOf(workshop);
  std::erase(chain, workbench);
  for (QorCmdAccess* node = workbench->GetChild(); node; node = node->GetNextVisible())
    if (auto* container = dynamic_cast<QorCmdContainer*>(node)) container->ClearViews(0);
  Link(workshop, chain);
  workbench->Release();
}

}  // namespace

QorCustomizeWorkbenchSnapshot::QorCustomizeWorkbenchSnapshot()
    : _entries(EntriesNow()), _registry(RegistryName), _workshopNames(WorkshopNames()) {
  ForEachWorkshop([this](QorCmdWorkshop& workshop) {
    Chain chain{workshop.GetName(), workshop.GetPersistence(), {}, NameOf(workshop.GetCurrentWorkbench())};
    for (QorCmdAccess* node : ChainOf(workshop))
      chain.workbenches.push_back(
          {node->GetName(),
           IsUser(*node) ? dynamic_cast<QorCmdWorkbench*>(node->Clone(1, nullptr)) : nullptr});
    _chains.push_back(std::move(chain));
  });
}

QorCustomizeWorkbenchSnapshot::~QorCustomizeWorkbenchSnapshot() {
  for (Chain& chain : _chains)
    for (Workbench& workbench : chain.workbenches)
      if (workbench.copy) workbench.copy->Release();
}

QorString QorCustomizeWorkbenchSnapshot::WorkshopNames() {
  QorString names;
  ForEachWorkshop([&names](QorCmdWorkshop& workshop) { names += workshop.GetName() + "\n"; });
  return names;
}

std::vector<QorCustomizeWorkbenchSnapshot::Entry> QorCustomizeWorkbenchSnapshot::EntriesNow() {
  std::vector<Entry> entries;
  for (QorWorkbench* workbench : QorWorkbench::GetWorkbenches())
    if (workbench && workbench->IsUserWorkbench())
      entries.push_back({workbench->GetName(), workbench->GetTitle(), workbench->GetFatherName()});
  return entries;
}

QorString QorCustomizeWorkbenchSnapshot::PresentFingerprint() {
  QorString fingerprint;
  ForEachWorkshop([&fingerprint](QorCmdWorkshop& workshop) {
    fingerprint += workshop.GetName() + " " + QorString::FromInt(workshop.GetPersistence()) + ":";
    for (QorCmdAccess* node : ChainOf(workshop))
      fingerprint += " " + node->GetName() + (IsUser(*node) ? "*" + node->GetOwnTitle().ConvertToUTF8() : "");
    fingerprint += " current=" + NameOf(workshop.GetCurrentWorkbench()) + "\n";
  });
  for (const Entry& entry : EntriesNow())
    fingerprint += "user " + entry.name + "\t" + entry.title.ConvertToUTF8() + "\t" + entry.father + "\n";
  return fingerprint + QorCustomizeRepositorySnapshot::PresentFingerprint(RegistryName);
}

bool QorCustomizeWorkbenchSnapshot::CanPutBack() const {
  return l_QorApplicationFrame::GetFrame() && WorkshopNames() == _workshopNames;
}

void QorCustomizeWorkbenchSnapshot::PutBack() const {
  if (!CanPutBack()) return;
  std::size_t index = 0;
  ForEachWorkshop([this, &index](QorCmdWorkshop& workshop) { PutChainBack(workshop, _chains[index++]); });
  PutEntriesBack(_entries);
  _registry.PutBack();
}

// The kept current workbench is entered before the workbenches made since go, so that none goes while it
// is current; the chain is put in its kept order last.
void QorCustomizeWorkbenchSnapshot::PutChainBack(QorCmdWorkshop& workshop, const Chain& kept) {
  workshop.SetPersistence(kept.persistence);
  MakeAgain(workshop, kept);
  QorCmdWorkbench* current = kept.current.IsEmpty() ? nullptr : workshop.GetWorkbench(kept.current);
  if (workshop.GetCurrentWorkbench() != current) workshop.SetCurrentWorkbench(current);
  TakeAwayMadeSince(workshop, kept);
  PutInOrder(workshop, kept);
}

// The user workbenches deleted since come back from their copies, at the end of the chain until it is put in
// order; those still there get their title back.
void QorCustomizeWorkbenchSnapshot::MakeAgain(QorCmdWorkshop& workshop, const Chain& kept) {
  std::vector<QorCmdAccess*> chain = ChainOf(workshop);
  for (const Workbench& workbench : kept.workbenches) {
    if (!workbench.copy) continue;
    if (QorCmdWorkbench* present = workshop.GetWorkbench(workbench.name)) {
      if (present->GetOwnTitle() != workbench.copy->GetOwnTitle())
        present->SetTitle(workbench.copy->GetOwnTitle(), 0);
    } else {
      chain.push_back(workbench.copy->Clone(1, nullptr));
      Link(workshop, chain);
    }
  }
}

// The classic algorithms rather than std::ranges': the ranges' function objects are unique symbols, which
// would keep the module in memory once the frame unloads it.
void QorCustomizeWorkbenchSnapshot::TakeAwayMadeSince(QorCmdWorkshop& workshop, const Chain& kept) {
  auto isKept = [&kept](const QorCmdAccess* node) {
    return std::any_of(kept.workbenches.begin(), kept.workbenches.end(),
                       [node](const Workbench& workbench) { return workbench.name == node->GetName(); });
  };
  for (QorCmdAccess* node : ChainOf(workshop))
    if (IsUser(*node) && !isKept(node)) Remove(workshop, node);
}

// The kept order, then whatever else the chain holds (a workbench of the definition), as it stands.
void QorCustomizeWorkbenchSnapshot::PutInOrder(QorCmdWorkshop& workshop, const Chain& kept) {
  std::vector<QorCmdAccess*> ordered;
  for (const Workbench& workbench : kept.workbenches)
    if (QorCmdWorkbench* present = workshop.GetWorkbench(workbench.name)) ordered.push_back(present);
  for (QorCmdAccess* node : ChainOf(workshop))
    if (std::find(ordered.begin(), ordered.end(), node) == ordered.end()) ordered.push_back(node);
  if (ordered != ChainOf(workshop)) Link(workshop, ordered);
}

// The registry appends a user workbench it is given: from the first entry that differs on, the entries go
// and are made again in the kept order, as the next run registers them. The start menu's snapshot, put back
// after this one, gives them their favourites, apps and accelerators.
void QorCustomizeWorkbenchSnapshot::PutEntriesBack(const std::vector<Entry>& kept) {
  const std::vector<Entry> present = EntriesNow();
  std::size_t same = 0;
  while (same < present.size() && same < kept.size() && present[same].name == kept[same].name &&
         present[same].father == kept[same].father)
    ++same;
  for (std::size_t i = same; i < present.size(); ++i) QorWorkbench::DestroyUserWorkbench(present[i].name);
  for (std::size_t i = same; i < kept.size(); ++i)
    QorWorkbench::CreateUserWorkbench(kept[i].name, kept[i].title, kept[i].father);
  for (std::size_t i = 0; i < same; ++i)
    if (QorWorkbench* entry = QorWorkbench::GetWorkbench(kept[i].name);
        entry && entry->GetTitle() != kept[i].title)
      entry->SetTitle(kept[i].title);
}
