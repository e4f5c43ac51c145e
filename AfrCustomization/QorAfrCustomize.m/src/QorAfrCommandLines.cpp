// The lines of the Customize dialog's command list: one entry per identifier, per signature and per shared
// title, sorted by title (docs/customize-dialog.md).
#include "QorAfrCommandLines.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "QorCommandHeader.h"

namespace {

struct Entry {
  QorString id;
  int position = 0;
  QorCommandHeader* header = nullptr;
  bool dropped = false;
};

std::vector<Entry> Gathered(const QorListValQorString& ids, const QorRawCollint& positions) {
  std::vector<Entry> entries;
  entries.reserve(static_cast<std::size_t>(ids.Size()));
  for (int k = 1; k <= ids.Size() && k <= positions.Size(); ++k)
    entries.push_back({ids[k], positions[k], QorAfrCommandLines::HeaderOf(ids[k], positions[k])});
  return entries;
}

// Entries of one identifier become one, at the place of the first; a later one whose header is keepable
// takes that place, the last such one winning.
std::vector<Entry> MergeIdentifiers(std::vector<Entry> entries) {
  std::vector<Entry> merged;
  merged.reserve(entries.size());
  std::unordered_map<QorString, std::size_t> placeOf;
  for (Entry& entry : entries) {
    auto [place, first] = placeOf.try_emplace(entry.id, merged.size());
    if (first) {
      merged.push_back(std::move(entry));
      continue;
    }
    Entry& kept = merged[place->second];
    if (kept.header && entry.header && QorAfrCommandLines::IsKeepable(*entry.header)) kept = std::move(entry);
  }
  return merged;
}

// What the choice of the shown entries leaves: the titles shared by several shown entries, in the order
// they were met (a title may come back), and what was dropped.
struct Choice {
  std::vector<QorUnicodeString> sharedTitles;
  std::unordered_set<QorString> droppedIds;
  std::unordered_set<int> droppedPositions;
};

// An entry is shown when its signatures are new; when its second signature is known, it is represented and
// its title is not yet shared; or when it is keepable. The other entries are dropped.
Choice ChooseShown(std::vector<Entry>& entries, const QorAfrCommandLines::Rules& rules) {
  Choice choice;
  std::unordered_set<QorUnicodeString> firstKeys, secondKeys, shared;
  auto drop = [&choice](Entry& entry) {
    choice.droppedIds.insert(entry.id);
    choice.droppedPositions.insert(entry.position);
  };
  auto share = [&](const QorUnicodeString& title) {
    choice.sharedTitles.push_back(title);
    shared.insert(title);
  };
  for (Entry& entry : entries) {
    if (!entry.header) continue;
    const QorCommandHeader& header = *entry.header;
    const QorUnicodeString& title = header.GetTitle();
    if (rules.dropUntitled && title.IsEmpty()) {
      if (rules.printUntitled) QorAfrCommandLines::PrintUntitled(header);
      drop(entry);
      continue;
    }
    QorUnicodeString first = QorAfrCommandLines::FirstKey(header);
    QorUnicodeString second = QorAfrCommandLines::SecondKey(header);
    const bool secondKnown = secondKeys.contains(second);
    if (!secondKnown && !firstKeys.contains(first)) {
      firstKeys.insert(std::move(first));
      secondKeys.insert(std::move(second));
    } else if (secondKnown && QorAfrCommandLines::IsRepresented(header) && !shared.contains(title)) {
      firstKeys.insert(std::move(first));
      share(title);
    } else if (QorAfrCommandLines::IsKeepable(header)) {
      share(title);
    } else {
      drop(entry);
    }
  }
  for (Entry& entry : entries)
    entry.dropped = choice.droppedIds.contains(entry.id) || choice.droppedPositions.contains(entry.position);
  return choice;
}

// For each shared title, as often as it was shared: the first entry of that title goes when it is not
// keepable; when it is, the next entry of that title goes instead.
void ResolveSharedTitles(std::vector<Entry>& entries, const std::vector<QorUnicodeString>& sharedTitles) {
  std::unordered_map<QorUnicodeString, std::deque<std::size_t>> ofTitle;
  for (const QorUnicodeString& title : sharedTitles) ofTitle.try_emplace(title);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (entries[k].dropped || !entries[k].header) continue;
    auto titled = ofTitle.find(entries[k].header->GetTitle());
    if (titled != ofTitle.end()) titled->second.push_back(k);
  }
  for (const QorUnicodeString& title : sharedTitles) {
    std::deque<std::size_t>& remaining = ofTitle[title];
    if (remaining.empty()) continue;
    if (!QorAfrCommandLines::IsKeepable(*entries[remaining.front()].header)) {
      entries[remaining.front()].dropped = true;
      remaining.pop_front();
    } else if (remaining.size() > 1) {
      entries[remaining[1]].dropped = true;
      remaining.erase(remaining.begin() + 1);
    }
  }
}

// Ascending titles; an entry whose header went sorts as an empty title. Equal titles keep their order.
void SortByTitle(std::vector<Entry>& entries) {
  static const QorUnicodeString none;
  auto titleOf = [](const Entry& entry) -> const QorUnicodeString& {
    return entry.header ? entry.header->GetTitle() : none;
  };
  std::stable_sort(entries.begin(), entries.end(),
                   [&titleOf](const Entry& a, const Entry& b) { return titleOf(a).Compare(titleOf(b)) < 0; });
}

}  // namespace

void QorAfrCommandLines::Build(QorListValQorString& ids, QorRawCollint& positions, const Rules& rules) {
  std::vector<Entry> entries = MergeIdentifiers(Gathered(ids, positions));
  Choice choice = ChooseShown(entries, rules);
  ResolveSharedTitles(entries, choice.sharedTitles);
  std::erase_if(entries, [](const Entry& entry) { return entry.dropped; });
  SortByTitle(entries);
  ids.RemoveAll();
  positions.RemoveAll();
  for (const Entry& entry : entries) {
    ids.Append(entry.id);
    positions.Append(entry.position);
  }
}

QorCommandHeader* QorAfrCommandLines::HeaderOf(const QorString& id, int position) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
  return header ? header : QorCommandHeader::GetHeaderFromList(id, 1);
}

bool QorAfrCommandLines::HasRealAccelerator(const QorCommandHeader& header) {
  const QorUnicodeString& accelerator = header.GetAccelerator();
  return !accelerator.IsEmpty() && accelerator != QorUnicodeString("QorAfrNull");
}

bool QorAfrCommandLines::IsRepresented(const QorCommandHeader& header) {
  return header.NbRep() > 0;
}

bool QorAfrCommandLines::IsKeepable(const QorCommandHeader& header) {
  return HasRealAccelerator(header) || IsRepresented(header);
}

QorUnicodeString QorAfrCommandLines::FirstKey(const QorCommandHeader& header) {
  QorString argument = header.GetArgument();
  if (void* pointer = header.GetPtrArgument()) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    argument = QorString(text);
  }
  return QorUnicodeString(argument + header.GetName() + header.GetClass()) + header.GetTitle();
}

QorUnicodeString QorAfrCommandLines::SecondKey(const QorCommandHeader& header) {
  return header.GetDialogLongHelp() + header.GetTitle();
}

void QorAfrCommandLines::PrintUntitled(const QorCommandHeader& header) {
  std::printf("Command Without title  [%s] \t %s\n", header.GetClass().str().c_str(),
              header.GetName().str().c_str());
}
