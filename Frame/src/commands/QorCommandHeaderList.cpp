/*
 * Finds command headers by identifier, by position and by accelerator keys. Positions start at 1
 * and are not reused until RemoveAll, so a hash table with linear probing can store them in its
 * slots while parallel arrays hold the headers and their key hashes. The lists hold plain
 * pointers, which is why a header must leave them before it dies and must report changed keys.
 * ReleaseAllHeaders is where the references themselves are given up.
 */
#include <algorithm>

#include "QorCommandHeader.h"
#include "QorDefinitionLoaders.h"
#include "QorHeaderRegistry.h"

namespace {

// Never destroyed: a header released late in the process must still find its lists.
QorCommandHeaderList* const frameHeaders = new QorCommandHeaderList;

}  // namespace

QorCommandHeaderList* const QorFrmHeaderList = frameHeaders;

QorCommandHeaderList& QorAllHeaders() {
  static QorCommandHeaderList* const all = new QorCommandHeaderList;
  return *all;
}

std::uint32_t QorHashFrmString(const QorString& text) {
  std::uint32_t hash = 2166136261u;
  // This is FNV-1a over the bytes; unsigned char keeps bytes above 127 from being sign-extended.
  // An empty text gives the starting value.
  for (unsigned char c : text.view()) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

QorCommandHeaderList* QorCommandHeaderList::GetCurrentList() {
  QorCommandHeaderList& all = QorAllHeaders();
  return all._present > 0 ? &all : nullptr;
}

QorCommandHeader* QorCommandHeaderList::GetHeaderFromKey(const QorString& id, std::uint32_t hash,
                                                         int& position) const {
  position = 0;
  if (_slots.empty()) return nullptr;
  // Headers of one identifier share a hash: the whole run of slots is seen, and the lowest position wins.
  for (std::size_t i = Home(hash); _slots[i].position != 0; i = (i + 1) & (_slots.size() - 1)) {
    const Slot& slot = _slots[i];
    // A slot of -1 belongs to a removed header: it is passed over but does not end the run. If
    // position 9 was found first and the run then shows 4, 4 replaces it.
    if (slot.hash != hash || slot.position < 0 || (position != 0 && slot.position > position)) continue;
    QorCommandHeader* header = _headers[static_cast<std::size_t>(slot.position - 1)];
    if (header && header->GetID() == id) position = slot.position;
  }
  return position ? _headers[static_cast<std::size_t>(position - 1)] : nullptr;
}

QorCommandHeader* QorCommandHeaderList::GetHeader(const QorString& id, int mode) const {
  int position = 0;
  if (QorCommandHeader* header = GetHeaderFromKey(id, QorHashFrmString(id), position)) return header;
  QorString origin;
  // A current identifier wins over a former one, and a former one is followed for one step only:
  // with A renamed to B and B to C, asking for A searches B.
  if (mode != 1 || FAILED(GetHeaderIdOrigin(id, origin))) return nullptr;
  return GetHeaderFromKey(origin, QorHashFrmString(origin), position);
}

QorCommandHeader* QorCommandHeaderList::GetHeader(int position) const {
  if (position < 1 || position > static_cast<int>(_headers.size())) return nullptr;
  return _headers[static_cast<std::size_t>(position - 1)];
}

int QorCommandHeaderList::GetCount(int mode) const {
  return mode == 1 ? static_cast<int>(_headers.size()) : _present;
}

HRESULT QorCommandHeaderList::GetHeaderIdOrigin(const QorString& id, QorString& origin) const {
  auto found = _formerIdentifiers.find(id);
  if (found == _formerIdentifiers.end()) return E_FAIL;
  origin = found->second;
  return S_OK;
}

int QorCommandHeaderList::Add(QorCommandHeader* header) {
  if (!header || _positions.contains(header)) return 0;
  // Keeps at least half the slots empty so that every probe ends at a 0; slots of removed headers
  // count as used. In a table of 64 with 32 used, 2 * 33 exceeds 64; with 32 headers present the
  // capacity asked for is 132 and the table grows to 256. This must precede push_back, or Rebuild
  // would enter the new header as well.
  if (2 * (_usedSlots + 1) > _slots.size()) Rebuild(4 * static_cast<std::size_t>(_present + 1));
  _headers.push_back(header);
  _acceleratorHashes.push_back(AcceleratorHash(header));
  int position = static_cast<int>(_headers.size());
  _positions.emplace(header, position);
  ++_present;
  Insert(QorHashFrmString(header->GetID()), position);
  return position;
}

void QorCommandHeaderList::Insert(std::uint32_t hash, int position) {
  std::size_t i = Home(hash);
  while (_slots[i].position != 0) i = (i + 1) & (_slots.size() - 1);
  _slots[i] = Slot{hash, position};
  ++_usedSlots;
}

// Sizes the table to a power of two of at least capacity slots and enters the headers present again; the
// slots of headers that went are dropped on the way.
void QorCommandHeaderList::Rebuild(std::size_t capacity) {
  std::size_t size = 64;
  while (size < capacity) size *= 2;
  _slots.assign(size, Slot{});
  _usedSlots = 0;
  for (std::size_t i = 0; i < _headers.size(); ++i)
    if (_headers[i]) Insert(QorHashFrmString(_headers[i]->GetID()), static_cast<int>(i + 1));
}

int QorCommandHeaderList::Remove(QorCommandHeader* header) {
  auto found = _positions.find(header);
  if (found == _positions.end()) return 0;
  int position = found->second;
  _positions.erase(found);
  _headers[static_cast<std::size_t>(position - 1)] = nullptr;
  // A hash of 0 never matches in FindAcceleratorKeys, which would otherwise reach the null header
  // left at this position.
  _acceleratorHashes[static_cast<std::size_t>(position - 1)] = 0;
  std::uint32_t hash = QorHashFrmString(header->GetID());
  for (std::size_t i = Home(hash); _slots[i].position != 0; i = (i + 1) & (_slots.size() - 1)) {
    if (_slots[i].position == position) {
      // Marking the slot 0 instead would cut the probe run and hide headers stored behind it.
      _slots[i].position = -1;
      break;
    }
  }
  --_present;
  return 1;
}

bool QorCommandHeaderList::Contains(const QorCommandHeader* header) const {
  return _positions.contains(header);
}

// A key set whose hash happens to be 0 still needs a mark of its own.
std::uint32_t QorCommandHeaderList::AcceleratorHash(const QorCommandHeader* header) {
  const QorString& keys = header->GetAcceleratorKeys();
  if (keys.IsEmpty()) return 0;
  return std::max<std::uint32_t>(QorHashFrmString(keys), 1);
}

// The start is a position counted from 1, with lower values taken as 1; passing the last result
// plus 1 gives the next header with the same keys. 0 means none.
int QorCommandHeaderList::FindAcceleratorKeys(const QorString& keys, int from) const {
  if (keys.IsEmpty()) return 0;
  const std::uint32_t hash = std::max<std::uint32_t>(QorHashFrmString(keys), 1);
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 1) - 1); i < _acceleratorHashes.size(); ++i)
    if (_acceleratorHashes[i] == hash && _headers[i]->GetAcceleratorKeys() == keys)
      return static_cast<int>(i + 1);
  return 0;
}

void QorCommandHeaderList::AcceleratorChanged(const QorCommandHeader* header) {
  auto found = _positions.find(header);
  if (found != _positions.end())
    _acceleratorHashes[static_cast<std::size_t>(found->second - 1)] = AcceleratorHash(header);
}

void QorCommandHeaderList::AddFormerIdentifier(const QorString& former, const QorString& id) {
  _formerIdentifiers[former] = id;
}

void QorCommandHeaderList::RemoveAll() {
  _headers.clear();
  _acceleratorHashes.clear();
  _slots.clear();
  _usedSlots = 0;
  _positions.clear();
  _formerIdentifiers.clear();
  _present = 0;
}

void QorCommandHeaderList::ReleaseAllHeaders() {
  QorCommandHeaderList& all = QorAllHeaders();
  // A header released here may take others with it; each slot is read again after every release.
  for (int position = 1; position <= all.GetCount(1); ++position) {
    QorCommandHeader* header = all.GetHeader(position);
    if (!header) continue;
    // Taken out of both lists before the release, so a header kept alive by another reference is
    // no longer found, and the Remove calls of its destructor do nothing.
    all.Remove(header);
    QorFrmHeaderList->Remove(header);
    header->Release();
  }
  all.RemoveAll();
  QorFrmHeaderList->RemoveAll();
}

void QorClearHeaderRegistry() {
  QorCommandHeaderList::ReleaseAllHeaders();
}
