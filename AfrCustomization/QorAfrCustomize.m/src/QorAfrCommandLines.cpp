// The lines of the Customize dialog's command list: one entry per identifier, per signature and per shared
// title, sorted by title (docs/customize-dialog.md).
#include "QorAfrCommandLines.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <unordered_set>
#include <utility>
#include <vector>

#include "QorCommandHeader.h"

namespace {

constexpr std::size_t None = static_cast<std::size_t>(-1);

struct Entry {
  const QorString* id = nullptr;
  int position = 0;
  QorCommandHeader* header = nullptr;
  const QorUnicodeString* title = nullptr;
  // Read from the header in one pass: the hashes of the title and of the two signatures, and the first 32
  // bytes of the title in UTF-8, whose byte order is the order of the code points, with its length.
  std::uint64_t titleHash = 0, firstHash = 0, secondHash = 0;
  std::uint64_t packedTitle[4] = {0, 0, 0, 0};
  std::size_t titleBytes = 0;
  bool dropped = false;
};

// A 64-bit hash of a sequence of code points, taken two at a time.
class Hash {
 public:
  void Add(char32_t c) {
    if (_half) {
      Mix(_pending << 32 | c);
      _half = false;
    } else {
      _pending = c;
      _half = true;
    }
  }
  void Add(const std::u32string& text) {
    for (char32_t c : text) Add(c);
  }
  std::uint64_t Value() const {
    Hash last = *this;
    if (last._half) last.Mix(last._pending << 32 | 0xffffffffull);
    return last._value;
  }

 private:
  void Mix(std::uint64_t word) {
    _value = (_value ^ word) * 0x9e3779b97f4a7c15ull;
    _value ^= _value >> 29;
  }
  std::uint64_t _value = 0xcbf29ce484222325ull;
  std::uint64_t _pending = 0;
  bool _half = false;
};

QorString ArgumentText(const QorCommandHeader& header) {
  if (void* pointer = header.GetPtrArgument()) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return QorString(text);
  }
  return header.GetArgument();
}

// Adds ASCII text, its bytes being its code points; false, with the hash left half done, at the first byte
// that is not ASCII.
bool AddAscii(Hash& hash, const QorString& text) {
  for (char c : text.str()) {
    if (c & 0x80) return false;
    hash.Add(static_cast<char32_t>(c));
  }
  return true;
}

// The hashes of the signatures, as the hashes of their Unicode texts, without making the texts: the 8-bit
// part is ASCII nearly always.
std::uint64_t FirstKeyHash(const QorCommandHeader& header) {
  Hash hash;
  const bool pointer = header.GetPtrArgument() != nullptr;
  const QorString pointerText = pointer ? ArgumentText(header) : QorString();
  const QorString& argument = pointer ? pointerText : header.GetArgument();
  if (!AddAscii(hash, argument) || !AddAscii(hash, header.GetName()) || !AddAscii(hash, header.GetClass())) {
    hash = Hash();
    hash.Add(QorUnicodeString(argument + header.GetName() + header.GetClass()).chars());
  }
  hash.Add(header.GetTitle().chars());
  return hash.Value();
}

std::uint64_t SecondKeyHash(const QorCommandHeader& header) {
  Hash hash;
  hash.Add(header.GetDialogLongHelp().chars());
  hash.Add(header.GetTitle().chars());
  return hash.Value();
}

// A set of entries by a key: open addressing over the entries' indices, sized once for the entries. Two
// entries have the same key when their hashes are equal and the comparison given says so.
class EntryTable {
 public:
  explicit EntryTable(std::size_t entries) {
    std::size_t size = 16;
    while (size < 2 * entries) size *= 2;
    _slots.assign(size, Slot());
    _mask = size - 1;
  }
  // The index of an entry of the same key, or None.
  template <typename Same>
  std::size_t Find(std::uint64_t hash, Same same) const {
    const std::uint64_t mixed = Mixed(hash);
    const auto tag = static_cast<std::uint32_t>(mixed >> 32);
    for (std::size_t slot = mixed & _mask;; slot = (slot + 1) & _mask) {
      const Slot& s = _slots[slot];
      if (s.index == Free) return None;
      if (s.tag == tag && same(s.index)) return s.index;
    }
  }
  void Insert(std::uint64_t hash, std::size_t index) {
    const std::uint64_t mixed = Mixed(hash);
    std::size_t slot = mixed & _mask;
    while (_slots[slot].index != Free) slot = (slot + 1) & _mask;
    _slots[slot] = {static_cast<std::uint32_t>(mixed >> 32), static_cast<std::uint32_t>(index)};
  }

 private:
  // Eight bytes a slot, so that the tables of large frames stay in the caches.
  static constexpr std::uint32_t Free = 0xffffffffu;
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t index = Free;
  };
  // The low bits of a hash of text are poorly mixed: every bit of the hash is spread over them first.
  static std::uint64_t Mixed(std::uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 33);
  }
  std::vector<Slot> _slots;
  std::size_t _mask = 0;
};

// The first 32 bytes of the title in UTF-8, big-endian in four numbers, and how many bytes it has (33 for
// more than 32): two titles of 32 bytes or less are then ordered, or found equal, without reading them.
void PackTitle(Entry& entry) {
  std::size_t at = 0;
  auto put = [&entry, &at](std::uint64_t byte) {
    if (at < 32) entry.packedTitle[at / 8] |= byte << (8 * (7 - at % 8));
    ++at;
  };
  for (char32_t c : entry.title->chars()) {
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xc0 | c >> 6);
      put(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      put(0xe0 | c >> 12);
      put(0x80 | (c >> 6 & 0x3f));
      put(0x80 | (c & 0x3f));
    } else {
      put(0xf0 | c >> 18);
      put(0x80 | (c >> 12 & 0x3f));
      put(0x80 | (c >> 6 & 0x3f));
      put(0x80 | (c & 0x3f));
    }
    if (at > 32) break;
  }
  entry.titleBytes = at;
}

void ReadHeader(Entry& entry) {
  entry.title = &entry.header->GetTitle();
  Hash hash;
  hash.Add(entry.title->chars());
  entry.titleHash = hash.Value();
  entry.firstHash = FirstKeyHash(*entry.header);
  entry.secondHash = SecondKeyHash(*entry.header);
  PackTitle(entry);
}

std::vector<Entry> Gathered(const QorListValQorString& ids, const QorRawCollint& positions) {
  std::vector<Entry> entries;
  const int count = std::min(ids.Size(), positions.Size());
  entries.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    QorAfrCommandLines::Prefetch(positions, k, QorAfrCommandLines::Reads::Signatures);
    Entry entry{&ids[k], positions[k], QorAfrCommandLines::HeaderOf(ids[k], positions[k])};
    if (entry.header) ReadHeader(entry);
    entries.push_back(entry);
  }
  return entries;
}

// Entries of one identifier become one, at the place of the first; a later one whose header is keepable
// takes that place, the last such one winning.
std::vector<Entry> MergeIdentifiers(const std::vector<Entry>& entries) {
  std::vector<Entry> merged;
  merged.reserve(entries.size());
  EntryTable placeOf(entries.size());
  for (const Entry& entry : entries) {
    const std::uint64_t hash = QorHashFrmString(*entry.id);
    std::size_t place = placeOf.Find(hash, [&](std::size_t k) { return *merged[k].id == *entry.id; });
    if (place == None) {
      placeOf.Insert(hash, merged.size());
      merged.push_back(entry);
      continue;
    }
    Entry& kept = merged[place];
    if (kept.header && entry.header && QorAfrCommandLines::IsKeepable(*entry.header)) kept = entry;
  }
  return merged;
}

// What the choice of the shown entries leaves: the titles shared by several shown entries, in the order
// they were met (a title may come back), as the index of an entry of that title.
struct Choice {
  std::vector<std::size_t> sharedTitles;
};

// The signatures one entry has and the entries seen so far may have: a set of each.
class Signatures {
 public:
  Signatures(const std::vector<Entry>& entries)
      : _entries(entries), _first(entries.size()), _second(entries.size()), _shared(entries.size()) {}

  bool FirstKnown(std::size_t k, std::uint64_t hash) const {
    return _first.Find(hash, [&](std::size_t j) { return Key(j, 1) == Key(k, 1); }) != None;
  }
  bool SecondKnown(std::size_t k, std::uint64_t hash) const {
    return _second.Find(hash, [&](std::size_t j) { return Key(j, 2) == Key(k, 2); }) != None;
  }
  bool TitleShared(std::size_t k) const {
    return _shared.Find(_entries[k].titleHash,
                        [&](std::size_t j) { return *_entries[j].title == *_entries[k].title; }) != None;
  }
  void AddFirst(std::size_t k, std::uint64_t hash) { _first.Insert(hash, k); }
  void AddSecond(std::size_t k, std::uint64_t hash) { _second.Insert(hash, k); }
  void Share(std::size_t k) {
    if (!TitleShared(k)) _shared.Insert(_entries[k].titleHash, k);
  }

 private:
  // The texts are made only to tell apart entries whose hashes are equal.
  QorUnicodeString Key(std::size_t k, int which) const {
    const QorCommandHeader& header = *_entries[k].header;
    return which == 1 ? QorAfrCommandLines::FirstKey(header) : QorAfrCommandLines::SecondKey(header);
  }
  const std::vector<Entry>& _entries;
  EntryTable _first, _second, _shared;
};

// Drops, besides, every entry of a dropped identifier or position.
void DropAlike(std::vector<Entry>& entries, const std::vector<const QorString*>& ids,
               const std::vector<int>& positions) {
  if (ids.empty()) return;
  EntryTable droppedIds(ids.size());
  for (std::size_t d = 0; d < ids.size(); ++d) droppedIds.Insert(QorHashFrmString(*ids[d]), d);
  std::unordered_set<int> droppedPositions(positions.begin(), positions.end());
  for (Entry& entry : entries) {
    if (entry.dropped) continue;
    entry.dropped = droppedPositions.contains(entry.position) ||
                    droppedIds.Find(QorHashFrmString(*entry.id),
                                    [&](std::size_t d) { return *ids[d] == *entry.id; }) != None;
  }
}

// An entry is shown when its signatures are new; when its second signature is known, it is represented and
// its title is not yet shared; or when it is keepable. The other entries are dropped, with every entry of
// their identifier or position.
Choice ChooseShown(std::vector<Entry>& entries, const QorAfrCommandLines::Rules& rules) {
  Choice choice;
  Signatures known(entries);
  std::vector<const QorString*> droppedIds;
  std::vector<int> droppedPositions;
  auto share = [&](std::size_t k) {
    choice.sharedTitles.push_back(k);
    known.Share(k);
  };
  for (std::size_t k = 0; k < entries.size(); ++k) {
    Entry& entry = entries[k];
    if (!entry.header) continue;
    const QorCommandHeader& header = *entry.header;
    const bool untitled = rules.dropUntitled && entry.title->IsEmpty();
    if (untitled && rules.printUntitled) QorAfrCommandLines::PrintUntitled(header);
    const std::uint64_t first = entry.firstHash, second = entry.secondHash;
    const bool secondKnown = !untitled && known.SecondKnown(k, second);
    if (untitled) {
      entry.dropped = true;
    } else if (!secondKnown && !known.FirstKnown(k, first)) {
      known.AddFirst(k, first);
      known.AddSecond(k, second);
    } else if (secondKnown && QorAfrCommandLines::IsRepresented(header) && !known.TitleShared(k)) {
      known.AddFirst(k, first);
      share(k);
    } else if (QorAfrCommandLines::IsKeepable(header)) {
      share(k);
    } else {
      entry.dropped = true;
    }
    if (entry.dropped) {
      droppedIds.push_back(entry.id);
      droppedPositions.push_back(entry.position);
    }
  }
  DropAlike(entries, droppedIds, droppedPositions);
  return choice;
}

// For each shared title, as often as it was shared: the first entry of that title goes when it is not
// keepable; when it is, the next entry of that title goes instead.
void ResolveSharedTitles(std::vector<Entry>& entries, const std::vector<std::size_t>& sharedTitles) {
  if (sharedTitles.empty()) return;
  EntryTable groupOf(sharedTitles.size());
  // One group per distinct shared title, found by an entry of that title.
  std::vector<std::size_t> representative;
  auto group = [&](std::size_t k) {
    return groupOf.Find(entries[k].titleHash, [&](std::size_t g) {
      return *entries[representative[g]].title == *entries[k].title;
    });
  };
  for (std::size_t k : sharedTitles) {
    if (group(k) != None) continue;
    groupOf.Insert(entries[k].titleHash, representative.size());
    representative.push_back(k);
  }
  std::vector<std::deque<std::size_t>> groups(representative.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (entries[k].dropped || !entries[k].header) continue;
    if (std::size_t g = group(k); g != None) groups[g].push_back(k);
  }
  for (std::size_t k : sharedTitles) {
    std::deque<std::size_t>& remaining = groups[group(k)];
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

// Ascending titles; an entry whose header went sorts as an empty title. Equal titles keep their order. The
// packed first characters settle most comparisons without reading the titles themselves; small records are
// sorted, then the entries follow them.
void SortByTitle(std::vector<Entry>& entries) {
  static const QorUnicodeString none;
  struct Key {
    std::uint64_t packed[4];
    std::size_t bytes;
    const QorUnicodeString* title;
    std::size_t entry;
  };
  std::vector<Key> keys(entries.size());
  for (std::size_t k = 0; k < entries.size(); ++k) {
    std::copy(std::begin(entries[k].packedTitle), std::end(entries[k].packedTitle), keys[k].packed);
    keys[k].bytes = entries[k].titleBytes;
    keys[k].title = entries[k].title ? entries[k].title : &none;
    keys[k].entry = k;
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    for (int w = 0; w < 4; ++w)
      if (a.packed[w] != b.packed[w]) return a.packed[w] < b.packed[w];
    // A shorter title the packed bytes do not tell apart is the longer one's beginning.
    if (a.bytes <= 32 && b.bytes <= 32 && a.bytes != b.bytes) return a.bytes < b.bytes;
    if (a.bytes > 32 || b.bytes > 32)
      if (int order = a.title->Compare(*b.title)) return order < 0;
    return a.entry < b.entry;
  });
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  for (const Key& key : keys) sorted.push_back(entries[key.entry]);
  entries = std::move(sorted);
}

}  // namespace

void QorAfrCommandLines::Build(QorListValQorString& ids, QorRawCollint& positions, const Rules& rules) {
  std::vector<Entry> entries = MergeIdentifiers(Gathered(ids, positions));
  Choice choice = ChooseShown(entries, rules);
  ResolveSharedTitles(entries, choice.sharedTitles);
  std::erase_if(entries, [](const Entry& entry) { return entry.dropped; });
  SortByTitle(entries);
  // The entries point into the list given, one string each: the strings move to the new list.
  QorListValQorString shownIds;
  QorRawCollint shownPositions;
  for (const Entry& entry : entries) {
    shownIds.Append(QorString());
    std::swap(shownIds[shownIds.Size()], const_cast<QorString&>(*entry.id));
    shownPositions.Append(entry.position);
  }
  ids = std::move(shownIds);
  positions = std::move(shownPositions);
}

QorCommandHeader* QorAfrCommandLines::HeaderOf(const QorString& id, int position) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
  return header ? header : QorCommandHeader::GetHeaderFromList(id, 1);
}

void QorAfrCommandLines::Prefetch(int fieldsPosition, int textsPosition, Reads reads) {
  // Taking a member's address reads nothing: the fields a pass reads are asked for without waiting. A
  // header declares what the passes read together, from its identifier to its title (the category, class,
  // visibility, long help and accelerator are reached through the members between); getters that answer
  // through a pointer (category, class, argument, accelerator, long help) would read the header to give
  // their address, so they are left to the second look-ahead.
  auto ask = [](std::initializer_list<const void*> addresses) {
    for (const void* address : addresses) __builtin_prefetch(address);
  };
  if (const QorCommandHeader* h = QorCommandHeader::GetHeaderFromList(fieldsPosition)) {
    if (reads == Reads::Title)
      ask({&h->GetTitle()});
    else
      ask({&h->GetID(), &h->GetTitle()});
  }
  if (const QorCommandHeader* h = QorCommandHeader::GetHeaderFromList(textsPosition)) {
    if (reads == Reads::Walk)
      ask({h->GetID().str().data()});
    else if (reads == Reads::Title)
      ask({h->GetTitle().chars().data()});
    else
      ask({h->GetTitle().chars().data(), h->GetName().str().data(), h->GetClass().str().data(),
           h->GetArgument().str().data(), &h->GetAccelerator(), &h->GetDialogLongHelp()});
  }
}

void QorAfrCommandLines::Prefetch(const QorRawCollint& positions, int k, Reads reads) {
  const int far = k + 2 * Lookahead, near = k + Lookahead;
  Prefetch(far <= positions.Size() ? positions[far] : 0, near <= positions.Size() ? positions[near] : 0,
           reads);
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
  return QorUnicodeString(ArgumentText(header) + header.GetName() + header.GetClass()) + header.GetTitle();
}

QorUnicodeString QorAfrCommandLines::SecondKey(const QorCommandHeader& header) {
  return header.GetDialogLongHelp() + header.GetTitle();
}

void QorAfrCommandLines::PrintUntitled(const QorCommandHeader& header) {
  std::printf("Command Without title  [%s] \t %s\n", header.GetClass().str().c_str(),
              header.GetName().str().c_str());
}
