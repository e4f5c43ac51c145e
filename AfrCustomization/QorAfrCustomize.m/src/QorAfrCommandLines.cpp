// The lines of the Customize dialog's command list: one entry per identifier, per signature and per shared
// title, sorted by title (docs/customize-dialog.md).
#include "QorAfrCommandLines.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "QorCommandHeader.h"

namespace {

constexpr std::uint32_t None = 0xffffffffu;

// A title of more bytes than the packed form holds, or with a value that is no code point, is compared as
// text.
constexpr std::uint8_t LongTitle = 33;

enum class State : std::uint8_t { Listed, Merged, Dropped };

// What the rules read of an entry's header, read once while the header is at hand, so that the later passes
// and the sort read these records alone. Two records a cache line: a large frame's entries do not all stay
// in the caches, and every pass reads them all in their order.
struct alignas(32) Entry {
  QorCommandHeader* header = nullptr;
  std::uint32_t idHash = 0, titleHash = 0, firstHash = 0, secondHash = 0;
  // Where its identifier and position are in the lists given, from 0.
  std::uint32_t index = 0;
  // The length of the title in UTF-8, LongTitle for more than its packed form holds.
  std::uint8_t titleBytes = 0;
  bool keepable : 1 = false;
  bool represented : 1 = false;
  // Its second signature is its title alone.
  bool withoutLongHelp : 1 = false;
  State state = State::Listed;
};
static_assert(sizeof(Entry) == 32);

// The first 32 bytes of a title in UTF-8, whose byte order is the order of the code points, big-endian in
// four numbers: with the title's length, two titles are ordered, or found equal, without reading them.
struct PackedTitle {
  std::uint64_t words[4] = {0, 0, 0, 0};
  friend bool operator==(const PackedTitle&, const PackedTitle&) = default;
};

const QorUnicodeString& TitleOf(const Entry& entry) {
  static const QorUnicodeString none;
  return entry.header ? entry.header->GetTitle() : none;
}

// The entries and, apart, their packed titles: only the comparisons of titles and the sort read those.
struct Entries {
  std::vector<Entry> records;
  std::vector<PackedTitle> titles;

  std::size_t size() const { return records.size(); }
  void clear() {
    records.clear();
    titles.clear();
  }
  void resize(std::size_t count) {
    records.resize(count);
    titles.resize(count);
  }
  Entry& operator[](std::size_t k) { return records[k]; }
  const Entry& operator[](std::size_t k) const { return records[k]; }
  auto begin() { return records.begin(); }
  auto end() { return records.end(); }
  bool SameTitle(std::uint32_t a, std::uint32_t b) const {
    const Entry &x = records[a], &y = records[b];
    if (x.titleBytes != LongTitle || y.titleBytes != LongTitle)
      return x.titleBytes == y.titleBytes && titles[a] == titles[b];
    return TitleOf(x) == TitleOf(y);
  }
};

// A hash of a sequence of code points, taken two at a time.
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
  std::uint32_t Value() const {
    Hash last = *this;
    if (last._half) last.Mix(last._pending << 32 | 0xffffffffull);
    return static_cast<std::uint32_t>(last._value ^ last._value >> 32);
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
std::uint32_t FirstKeyHash(const QorCommandHeader& header) {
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

std::uint32_t SecondKeyHash(const QorCommandHeader& header) {
  Hash hash;
  hash.Add(header.GetDialogLongHelp().chars());
  hash.Add(header.GetTitle().chars());
  return hash.Value();
}

// Whether a + b and c + d are the same text, without making them.
bool SameJoined(std::u32string_view a, std::u32string_view b, std::u32string_view c, std::u32string_view d) {
  if (a.size() + b.size() != c.size() + d.size()) return false;
  if (a.size() > c.size()) {
    std::swap(a, c);
    std::swap(b, d);
  }
  // a is the shorter head: c is a, then the beginning of b.
  const std::size_t split = c.size() - a.size();
  return c.substr(0, a.size()) == a && c.substr(a.size()) == b.substr(0, split) && b.substr(split) == d;
}

// A set of entries by a key: open addressing over the entries' indices, sized once for the entries. Two
// entries have the same key when their hashes are equal and the comparison given says so.
class EntryTable {
 public:
  explicit EntryTable(std::size_t entries) {
    // At most two thirds full: the tables of large frames stay small enough for the caches.
    std::size_t size = 16;
    while (2 * size < 3 * entries) size *= 2;
    _slots.assign(size, Slot());
    _mask = size - 1;
  }
  // The index of an entry of the same key, or None.
  template <typename Same>
  std::uint32_t Find(std::uint32_t hash, Same same) const {
    const std::uint64_t mixed = Mixed(hash);
    const auto tag = static_cast<std::uint32_t>(mixed >> 32);
    for (std::size_t slot = mixed & _mask;; slot = (slot + 1) & _mask) {
      const Slot& s = _slots[slot];
      if (s.index == None) return None;
      if (s.tag == tag && same(s.index)) return s.index;
    }
  }
  // The slot where a key of that hash is looked for: the tables of a large frame are not in the caches, and
  // the passes know the next entries' hashes.
  void Prefetch(std::uint32_t hash) const { __builtin_prefetch(&_slots[Mixed(hash) & _mask]); }
  void Insert(std::uint32_t hash, std::uint32_t index) {
    const std::uint64_t mixed = Mixed(hash);
    std::size_t slot = mixed & _mask;
    while (_slots[slot].index != None) slot = (slot + 1) & _mask;
    _slots[slot] = {static_cast<std::uint32_t>(mixed >> 32), index};
  }

 private:
  struct Slot {
    std::uint32_t tag = 0;
    std::uint32_t index = None;
  };
  // The low bits of a hash of text are poorly mixed: every bit of the hash is spread over them first.
  static std::uint64_t Mixed(std::uint64_t hash) {
    hash *= 0x9e3779b97f4a7c15ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 33);
  }
  std::vector<Slot> _slots;
  std::size_t _mask = 0;
};

// Answers the title's length in UTF-8, LongTitle for more than 32 bytes or a value that is no code point.
std::uint8_t PackTitle(PackedTitle& packed, const std::u32string& title) {
  std::size_t at = 0;
  auto put = [&packed, &at](std::uint32_t byte) {
    if (at < 32) packed.words[at / 8] |= std::uint64_t{byte} << (8 * (7 - at % 8));
    ++at;
  };
  for (char32_t c : title) {
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xc0 | c >> 6);
      put(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      put(0xe0 | c >> 12);
      put(0x80 | (c >> 6 & 0x3f));
      put(0x80 | (c & 0x3f));
    } else if (c < 0x110000) {
      put(0xf0 | c >> 18);
      put(0x80 | (c >> 12 & 0x3f));
      put(0x80 | (c >> 6 & 0x3f));
      put(0x80 | (c & 0x3f));
    } else {
      // No code point: above every one, as no UTF-8 byte reaches 0xff.
      while (at < 32) put(0xff);
      at = LongTitle;
    }
    if (at > 32) break;
  }
  return static_cast<std::uint8_t>(std::min<std::size_t>(at, LongTitle));
}

void ReadHeader(Entry& entry, PackedTitle& packed) {
  const QorCommandHeader& header = *entry.header;
  const std::u32string& title = header.GetTitle().chars();
  Hash hash;
  hash.Add(title);
  entry.titleHash = hash.Value();
  entry.firstHash = FirstKeyHash(header);
  entry.secondHash = SecondKeyHash(header);
  entry.withoutLongHelp = header.GetDialogLongHelp().IsEmpty();
  entry.titleBytes = PackTitle(packed, title);
  entry.represented = QorAfrCommandLines::IsRepresented(header);
  entry.keepable = entry.represented || QorAfrCommandLines::HasRealAccelerator(header);
}

// The lists given, read through an entry.
struct Given {
  const QorListValQorString& ids;
  const QorRawCollint& positions;
  const QorString& Id(const Entry& entry) const { return ids[static_cast<int>(entry.index) + 1]; }
  int Position(const Entry& entry) const { return positions[static_cast<int>(entry.index) + 1]; }
};

// Entries of one identifier become one, at the place of the first; a later one whose header is keepable
// takes that place, the last such one winning. The others are left where they are, merged.
void MergeIdentifiers(Entries& entries, const Given& given) {
  EntryTable placeOf(entries.size());
  for (std::uint32_t k = 0; k < entries.size(); ++k) {
    if (k + QorAfrCommandLines::Lookahead < entries.size())
      placeOf.Prefetch(entries[k + QorAfrCommandLines::Lookahead].idHash);
    Entry& entry = entries[k];
    const std::uint32_t place =
        placeOf.Find(entry.idHash, [&](std::uint32_t j) { return given.Id(entries[j]) == given.Id(entry); });
    if (place == None) {
      placeOf.Insert(entry.idHash, k);
      continue;
    }
    Entry& kept = entries[place];
    if (kept.header && entry.header && entry.keepable) {
      kept = entry;
      entries.titles[place] = entries.titles[k];
    }
    entry.state = State::Merged;
  }
}

// The signatures one entry has and the entries seen so far may have: a set of each.
class Signatures {
 public:
  explicit Signatures(const Entries& entries)
      : _entries(entries), _first(entries.size()), _second(entries.size()), _shared(entries.size()) {}

  bool FirstKnown(std::uint32_t k) const {
    return _first.Find(_entries[k].firstHash, [&](std::uint32_t j) {
      return QorAfrCommandLines::FirstKey(*_entries[j].header) ==
             QorAfrCommandLines::FirstKey(*_entries[k].header);
    }) != None;
  }
  bool SecondKnown(std::uint32_t k) const {
    return _second.Find(_entries[k].secondHash, [&](std::uint32_t j) {
      if (_entries[j].withoutLongHelp && _entries[k].withoutLongHelp) return _entries.SameTitle(j, k);
      const QorCommandHeader &a = *_entries[j].header, &b = *_entries[k].header;
      return SameJoined(a.GetDialogLongHelp().chars(), a.GetTitle().chars(), b.GetDialogLongHelp().chars(),
                        b.GetTitle().chars());
    }) != None;
  }
  bool TitleShared(std::uint32_t k) const {
    return _shared.Find(_entries[k].titleHash, [&](std::uint32_t j) { return _entries.SameTitle(j, k); }) !=
           None;
  }
  void Prefetch(std::uint32_t k) const {
    _first.Prefetch(_entries[k].firstHash);
    _second.Prefetch(_entries[k].secondHash);
  }
  void AddFirst(std::uint32_t k) { _first.Insert(_entries[k].firstHash, k); }
  void AddSecond(std::uint32_t k) { _second.Insert(_entries[k].secondHash, k); }
  void Share(std::uint32_t k) {
    if (!TitleShared(k)) _shared.Insert(_entries[k].titleHash, k);
  }

 private:
  const Entries& _entries;
  EntryTable _first, _second, _shared;
};

std::uint32_t PositionHash(int position) {
  return static_cast<std::uint32_t>(position);
}

// Drops, besides, every entry of the identifier or position of a dropped one.
void DropAlike(Entries& entries, const std::vector<std::uint32_t>& dropped, const Given& given) {
  if (dropped.empty()) return;
  EntryTable ids(dropped.size()), positions(dropped.size());
  for (std::uint32_t d = 0; d < dropped.size(); ++d) {
    ids.Insert(entries[dropped[d]].idHash, d);
    positions.Insert(PositionHash(given.Position(entries[dropped[d]])), d);
  }
  for (Entry& entry : entries) {
    if (entry.state != State::Listed) continue;
    const int position = given.Position(entry);
    const bool alike = positions.Find(PositionHash(position), [&](std::uint32_t d) {
      return given.Position(entries[dropped[d]]) == position;
    }) != None || ids.Find(entry.idHash, [&](std::uint32_t d) {
      return given.Id(entries[dropped[d]]) == given.Id(entry);
    }) != None;
    if (alike) entry.state = State::Dropped;
  }
}

// An entry is shown when its signatures are new; when its second signature is known, it is represented and
// its title is not yet shared; or when it is keepable. The other entries are dropped, with every entry of
// their identifier or position. Answers the titles shared by several shown entries, in the order they were
// met (a title may come back), as the index of an entry of that title.
std::vector<std::uint32_t> ChooseShown(Entries& entries, const Given& given,
                                       const QorAfrCommandLines::Rules& rules) {
  std::vector<std::uint32_t> sharedTitles, dropped;
  Signatures known(entries);
  auto share = [&](std::uint32_t k) {
    sharedTitles.push_back(k);
    known.Share(k);
  };
  for (std::uint32_t k = 0; k < entries.size(); ++k) {
    if (k + QorAfrCommandLines::Lookahead < entries.size()) known.Prefetch(k + QorAfrCommandLines::Lookahead);
    Entry& entry = entries[k];
    if (entry.state != State::Listed || !entry.header) continue;
    const bool untitled = rules.dropUntitled && entry.titleBytes == 0;
    if (untitled && rules.printUntitled) QorAfrCommandLines::PrintUntitled(*entry.header);
    const bool secondKnown = !untitled && known.SecondKnown(k);
    if (untitled) {
      entry.state = State::Dropped;
    } else if (!secondKnown && !known.FirstKnown(k)) {
      known.AddFirst(k);
      known.AddSecond(k);
    } else if (secondKnown && entry.represented && !known.TitleShared(k)) {
      known.AddFirst(k);
      share(k);
    } else if (entry.keepable) {
      share(k);
    } else {
      entry.state = State::Dropped;
    }
    if (entry.state == State::Dropped) dropped.push_back(k);
  }
  DropAlike(entries, dropped, given);
  return sharedTitles;
}

// For each shared title, as often as it was shared: the first entry of that title goes when it is not
// keepable; when it is, the next entry of that title goes instead.
void ResolveSharedTitles(Entries& entries, const std::vector<std::uint32_t>& sharedTitles) {
  if (sharedTitles.empty()) return;
  EntryTable groupOf(sharedTitles.size());
  // One group per distinct shared title, found by an entry of that title.
  std::vector<std::uint32_t> representative;
  auto group = [&](std::uint32_t k) {
    return groupOf.Find(entries[k].titleHash,
                        [&](std::uint32_t g) { return entries.SameTitle(representative[g], k); });
  };
  for (std::uint32_t k : sharedTitles) {
    if (group(k) != None) continue;
    groupOf.Insert(entries[k].titleHash, static_cast<std::uint32_t>(representative.size()));
    representative.push_back(k);
  }
  // The entries of each group still shown, from its first one on.
  struct Group {
    std::vector<std::uint32_t> entries;
    std::size_t first = 0;
  };
  std::vector<Group> groups(representative.size());
  for (std::uint32_t k = 0; k < entries.size(); ++k) {
    if (entries[k].state != State::Listed || !entries[k].header) continue;
    if (std::uint32_t g = group(k); g != None) groups[g].entries.push_back(k);
  }
  for (std::uint32_t k : sharedTitles) {
    Group& remaining = groups[group(k)];
    const std::size_t left = remaining.entries.size() - remaining.first;
    if (left == 0) continue;
    const std::uint32_t first = remaining.entries[remaining.first];
    if (!entries[first].keepable) {
      entries[first].state = State::Dropped;
      ++remaining.first;
    } else if (left > 1) {
      // The next one goes: the first takes its place.
      entries[remaining.entries[remaining.first + 1]].state = State::Dropped;
      remaining.entries[++remaining.first] = first;
    }
  }
}

// A shown entry to sort: the first 16 bytes of its title, which tell nearly every two titles apart.
struct SortKey {
  std::uint64_t head[2];
  std::uint32_t entry;
  std::uint32_t index;
  std::uint8_t bytes;
};

// The keys in ascending order of their heads, keys of equal heads in the order given: a radix sort, a byte
// at a time from the last, so that its cost grows as the number of keys, with no comparison to mispredict.
// A byte that every key has alike is passed over.
void SortByHead(std::vector<SortKey>& keys) {
  constexpr int Digits = 16;
  auto digit = [](const SortKey& key, int d) {
    return static_cast<std::size_t>(key.head[d < 8 ? 1 : 0] >> (8 * (d % 8)) & 0xff);
  };
  std::vector<std::array<std::uint32_t, 256>> counts(Digits);
  for (const SortKey& key : keys)
    for (int d = 0; d < Digits; ++d) ++counts[static_cast<std::size_t>(d)][digit(key, d)];
  std::vector<SortKey> sorted(keys.size());
  for (int d = 0; d < Digits && !keys.empty(); ++d) {
    std::array<std::uint32_t, 256>& count = counts[static_cast<std::size_t>(d)];
    if (count[digit(keys.front(), d)] == keys.size()) continue;
    std::uint32_t start = 0;
    for (std::uint32_t& c : count) start += std::exchange(c, start);
    for (const SortKey& key : keys) sorted[count[digit(key, d)]++] = key;
    keys.swap(sorted);
  }
}

// The shown entries by ascending title, as their indices among the entries; an entry whose header went sorts
// as an empty title, and equal titles keep their order. The keys are sorted by their heads, then each run of
// equal heads by the rest of the packed titles, or the titles themselves.
std::vector<std::uint32_t> ShownByTitle(const Entries& entries) {
  std::vector<SortKey> keys;
  keys.reserve(entries.size());
  for (std::uint32_t k = 0; k < entries.size(); ++k) {
    const Entry& e = entries[k];
    const PackedTitle& title = entries.titles[k];
    if (e.state == State::Listed)
      keys.push_back({{title.words[0], title.words[1]}, k, e.index, e.titleBytes});
  }
  SortByHead(keys);
  auto tail = [&entries](const SortKey& a, const SortKey& b) {
    // Titles of 16 bytes or less have nothing more in their packed form.
    if (a.bytes > 16 || b.bytes > 16) {
      const PackedTitle &x = entries.titles[a.entry], &y = entries.titles[b.entry];
      for (int w = 2; w < 4; ++w)
        if (x.words[w] != y.words[w]) return x.words[w] < y.words[w];
    }
    if (a.bytes != LongTitle && b.bytes != LongTitle) {
      // A shorter title the packed bytes do not tell apart is the longer one's beginning.
      if (a.bytes != b.bytes) return a.bytes < b.bytes;
    } else if (int order = TitleOf(entries[a.entry]).Compare(TitleOf(entries[b.entry]))) {
      return order < 0;
    }
    return a.entry < b.entry;
  };
  auto sameHead = [](const SortKey& a, const SortKey& b) {
    return a.head[0] == b.head[0] && a.head[1] == b.head[1];
  };
  for (auto run = keys.begin(); run != keys.end();) {
    auto end = std::find_if_not(run + 1, keys.end(), [&](const SortKey& key) { return sameHead(key, *run); });
    if (end - run > 1) std::sort(run, end, tail);
    run = end;
  }
  std::vector<std::uint32_t> shown(keys.size());
  for (std::size_t k = 0; k < keys.size(); ++k) shown[k] = keys[k].entry;
  return shown;
}

// The entries shown, given by their places, take the first places of the lists given, in their order, and
// the others go. The strings are moved, not copied, and keep their storage for the next rebuild's gathering.
void Arrange(QorListValQorString& ids, QorRawCollint& positions, const std::vector<std::uint32_t>& shown) {
  constexpr std::size_t Ahead = QorAfrCommandLines::Lookahead;
  auto at = [](std::uint32_t place) { return static_cast<int>(place) + 1; };
  std::vector<QorString> shownIds(shown.size());
  std::vector<int> shownPositions(shown.size());
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (k + Ahead < shown.size()) __builtin_prefetch(&ids[at(shown[k + Ahead])]);
    std::swap(shownIds[k], ids[at(shown[k])]);
    shownPositions[k] = positions[at(shown[k])];
  }
  for (std::size_t k = 0; k < shown.size(); ++k) {
    std::swap(ids[at(static_cast<std::uint32_t>(k))], shownIds[k]);
    positions[at(static_cast<std::uint32_t>(k))] = shownPositions[k];
  }
  const auto count = static_cast<int>(shown.size());
  while (ids.Size() > count) ids.RemovePosition(ids.Size());
  while (positions.Size() > count) positions.RemovePosition(positions.Size());
}

}  // namespace

struct QorAfrCommandLines::Records {
  Entries entries;
};

QorAfrCommandLines::QorAfrCommandLines() : _records(std::make_unique<Records>()) {}

QorAfrCommandLines::~QorAfrCommandLines() = default;

void QorAfrCommandLines::Start(const Rules& rules) {
  _rules = rules;
  _records->entries.clear();
}

void QorAfrCommandLines::Add(const QorString& id, QorCommandHeader* header) {
  Entries& entries = _records->entries;
  Entry& entry = entries.records.emplace_back();
  PackedTitle& packed = entries.titles.emplace_back();
  entry.index = static_cast<std::uint32_t>(entries.size() - 1);
  entry.idHash = QorHashFrmString(id);
  entry.header = header;
  if (header) ReadHeader(entry, packed);
}

void QorAfrCommandLines::Finish(QorListValQorString& ids, QorRawCollint& positions,
                                std::vector<const QorUnicodeString*>* titles) {
  Entries& entries = _records->entries;
  const auto given = static_cast<std::size_t>(std::min(ids.Size(), positions.Size()));
  if (entries.size() > given) entries.resize(given);
  const Given lists{ids, positions};
  MergeIdentifiers(entries, lists);
  ResolveSharedTitles(entries, ChooseShown(entries, lists, _rules));
  const std::vector<std::uint32_t> shown = ShownByTitle(entries);
  std::vector<std::uint32_t> places(shown.size());
  if (titles) titles->resize(shown.size());
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const Entry& entry = entries[shown[k]];
    places[k] = entry.index;
    if (titles) (*titles)[k] = &TitleOf(entry);
  }
  Arrange(ids, positions, places);
  entries.clear();
}

void QorAfrCommandLines::Build(QorListValQorString& ids, QorRawCollint& positions, const Rules& rules) {
  QorAfrCommandLines lines;
  lines.Start(rules);
  const int count = std::min(ids.Size(), positions.Size());
  lines._records->entries.records.reserve(static_cast<std::size_t>(count));
  lines._records->entries.titles.reserve(static_cast<std::size_t>(count));
  for (int k = 1; k <= count; ++k) {
    Prefetch(positions, k, Reads::Signatures);
    if (k + Lookahead <= count) __builtin_prefetch(ids[k + Lookahead].str().data());
    lines.Add(ids[k], HeaderOf(ids[k], positions[k]));
  }
  lines.Finish(ids, positions);
}

QorCommandHeader* QorAfrCommandLines::HeaderOf(const QorString& id, int position) {
  QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
  return header ? header : QorCommandHeader::GetHeaderFromList(id, 1);
}

void QorAfrCommandLines::Prefetch(int fieldsPosition, int textsPosition, Reads reads) {
  // Taking a member's address reads nothing: the fields a pass reads are asked for without waiting. A
  // header declares what the passes read together, from its identifier to its title (the category, class,
  // visibility, long help and accelerator are reached through the members between), some 100 bytes that
  // lie on two or three cache lines: the lines of the identifier, the one after, and those of the title's
  // address and length. Getters that answer through a pointer (category, class, argument, accelerator,
  // long help) would read the header to give their address, so they are left to the second look-ahead.
  auto ask = [](std::initializer_list<const void*> addresses) {
    for (const void* address : addresses) __builtin_prefetch(address);
  };
  if (const QorCommandHeader* h = QorCommandHeader::GetHeaderFromList(fieldsPosition)) {
    const auto* id = reinterpret_cast<const char*>(&h->GetID());
    const auto* title = reinterpret_cast<const char*>(&h->GetTitle());
    ask({id, id + 64, title, title + 15});
  }
  if (const QorCommandHeader* h = QorCommandHeader::GetHeaderFromList(textsPosition)) {
    if (reads != Reads::Signatures) ask({h->GetID().str().data()});
    if (reads != Reads::Walk)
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
