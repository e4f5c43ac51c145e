#include "QorPreferenceMerge.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using Conflicts = std::vector<QorString>;

// The members that hold other nodes; every other member is a plain attribute of the node.
bool IsNodeList(const QorString& member) {
  return member == "children" || member == "workbenches";
}

bool HoldsNodes(const QorSettingTree& node) {
  return node.Find("children") || node.Find("workbenches") || node.Find("menu");
}

// A path holder only leads to saved nodes: it goes with the last of them, and comes with the first.
bool IsPathHolder(const QorSettingTree& node) {
  int holder = 0;
  return node.Get("holder", holder) && holder != 0;
}

// The node without what it leads to.
QorSettingTree Shell(const QorSettingTree& node) {
  QorSettingTree shell = node;
  for (const char* member : {"children", "workbenches", "menu"}) shell.Remove(member);
  return shell;
}

bool Same(const QorSettingTree* a, const QorSettingTree* b) {
  return a == b || (a && b && *a == *b);
}

QorString ChildPath(const QorString& path, const QorSettingTree& node) {
  QorString name;
  node.Get("name", name);
  return path.IsEmpty() ? name : path + "/" + name;
}

// Siblings are told apart by kind and name; siblings alike in both are told apart by their rank.
struct Entry {
  std::string key;
  const QorSettingTree* node;
};

std::vector<Entry> Entries(const QorSettingTree* list) {
  std::vector<Entry> entries;
  if (!list) return entries;
  std::map<std::string, int> seen;
  for (const QorSettingTree& node : list->Items()) {
    QorString kind, name;
    node.Get("kind", kind);
    node.Get("name", name);
    std::string identity = kind.str() + '\x1f' + name.str();
    entries.push_back({identity + '\x1f' + std::to_string(seen[identity]++), &node});
  }
  return entries;
}

const QorSettingTree* Lookup(const std::vector<Entry>& entries, const std::string& key) {
  for (const Entry& entry : entries)
    if (entry.key == key) return entry.node;
  return nullptr;
}

QorPreferenceValue MergeNode(const QorSettingTree* base, const QorSettingTree* theirs,
                             const QorSettingTree* mine, const QorString& path, Conflicts& conflicts);

// The order of the merged list: mine, with the other session's nodes that mine lacks (those it added, and
// those this session took away, which the merge of each node then settles) after the node that preceded them
// in its list.
std::vector<std::string> MergedOrder(const std::vector<Entry>& theirs, const std::vector<Entry>& mine) {
  std::vector<std::string> order;
  for (const Entry& entry : mine) order.push_back(entry.key);
  std::string previous;
  for (const Entry& entry : theirs) {
    if (!Lookup(mine, entry.key)) {
      auto at = previous.empty() ? order.begin() : std::find(order.begin(), order.end(), previous) + 1;
      previous = *order.insert(at, entry.key);
    } else if (std::find(order.begin(), order.end(), entry.key) != order.end()) {
      previous = entry.key;
    }
  }
  return order;
}

QorSettingTree MergeList(const QorSettingTree* base, const QorSettingTree* theirs, const QorSettingTree* mine,
                         const QorString& path, Conflicts& conflicts) {
  std::vector<Entry> baseEntries = Entries(base), theirEntries = Entries(theirs), myEntries = Entries(mine);
  QorSettingTree merged = QorSettingTree::MakeList();
  for (const std::string& key : MergedOrder(theirEntries, myEntries)) {
    const QorSettingTree* any = Lookup(myEntries, key);
    if (!any) any = Lookup(theirEntries, key);
    QorPreferenceValue node = MergeNode(Lookup(baseEntries, key), Lookup(theirEntries, key),
                                        Lookup(myEntries, key), ChildPath(path, *any), conflicts);
    if (node) merged.Append(std::move(*node));
  }
  return merged;
}

// Both sessions changed the node: its nodes merge one by one, its attributes one by one, mine winning where
// both changed the same.
QorSettingTree MergeBothChanged(const QorSettingTree& base, const QorSettingTree& theirs,
                                const QorSettingTree& mine, const QorString& path, Conflicts& conflicts) {
  std::vector<QorString> members;
  for (const QorSettingTree* tree : {&base, &theirs, &mine})
    for (const QorSettingTree::Member& member : tree->Members())
      if (std::find(members.begin(), members.end(), member.first) == members.end())
        members.push_back(member.first);
  QorSettingTree merged = QorSettingTree::MakeMap();
  bool clash = false;
  for (const QorString& name : members) {
    const QorSettingTree *b = base.Find(name.view()), *t = theirs.Find(name.view()),
                         *m = mine.Find(name.view());
    if (IsNodeList(name)) {
      QorSettingTree list = MergeList(b, t, m, path, conflicts);
      if (list.Size() > 0) merged.Set(name, std::move(list));
    } else if (name == "menu") {
      if (QorPreferenceValue menu = MergeNode(b, t, m, path + "/menu", conflicts)) merged.Set(name, *menu);
    } else {
      const QorSettingTree* kept = Same(t, b) ? m : Same(m, b) ? t : m;
      clash = clash || !(Same(t, b) || Same(m, b) || Same(t, m));
      if (kept) merged.Set(name, *kept);
    }
  }
  if (clash) conflicts.push_back(path);
  return merged;
}

QorPreferenceValue MergeNode(const QorSettingTree* base, const QorSettingTree* theirs,
                             const QorSettingTree* mine, const QorString& path, Conflicts& conflicts) {
  auto value = [](const QorSettingTree* node) { return node ? QorPreferenceValue(*node) : std::nullopt; };
  if (Same(theirs, base)) return value(mine);
  if (Same(mine, base) || Same(mine, theirs)) return value(theirs);
  if ((!theirs || !mine) && base && IsPathHolder(*base)) {
    // One side's last saved node below it went, the other changed what is below: only that is merged.
    QorSettingTree merged = MergeBothChanged(*base, theirs ? *theirs : Shell(*base),
                                             mine ? *mine : Shell(*base), path, conflicts);
    return HoldsNodes(merged) ? QorPreferenceValue(std::move(merged)) : std::nullopt;
  }
  if (!theirs || !mine) {
    // Taken away on one side and changed on the other: the later save's stands.
    conflicts.push_back(path);
    return value(mine);
  }
  // A node both sessions made (the path to what each changed) merges as though it had been there empty.
  static const QorSettingTree empty = QorSettingTree::MakeMap();
  return MergeBothChanged(base ? *base : empty, *theirs, *mine, path, conflicts);
}

// The chain of preference workshops as one list: the head, then those it carries under "next".
QorSettingTree Chain(const QorPreferenceValue& value) {
  QorSettingTree chain = QorSettingTree::MakeList();
  if (!value || value->GetKind() != QorSettingTree::Map) return chain;
  QorSettingTree head = *value;
  head.Remove("next");
  chain.Append(std::move(head));
  if (const QorSettingTree* next = value->Find("next"))
    for (const QorSettingTree& workshop : next->Items()) chain.Append(workshop);
  return chain;
}

QorPreferenceValue Unchain(const QorSettingTree& chain) {
  if (chain.Size() == 0) return std::nullopt;
  QorSettingTree head = chain.Item(1);
  if (chain.Size() > 1) {
    QorSettingTree next = QorSettingTree::MakeList();
    for (int position = 2; position <= chain.Size(); ++position) next.Append(chain.Item(position));
    head.Set("next", std::move(next));
  }
  return head;
}

}  // namespace

QorPreferenceValue QorMergePreferences(const QorPreferenceValue& base, const QorPreferenceValue& theirs,
                                       const QorPreferenceValue& mine, std::vector<QorString>& conflicts) {
  if (theirs == base) return mine;
  QorSettingTree baseChain = Chain(base), theirChain = Chain(theirs), myChain = Chain(mine);
  return Unchain(MergeList(&baseChain, &theirChain, &myChain, QorString(), conflicts));
}
