/*
 * Keeps command headers in lists that find them by identifier, by position counted from 1, or by
 * pointer. Add and Remove change the slots, the hash index and the pointer map together; a removal
 * empties its slot instead of closing the gap, so the other positions stay valid until RemoveAll.
 * Adding takes no reference and removing gives none back. ReleaseAllHeaders does the releasing,
 * working through the list of all headers and keeping the frame's list in step.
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

// Built on first use, so code that runs during the static initialisation of another file already
// finds the list.
QorCommandHeaderList& QorAllHeaders() {
  static QorCommandHeaderList* const all = new QorCommandHeaderList;
  return *all;
}

std::uint32_t QorHashFrmString(const QorString& text) {
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : text.view()) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// Null as long as no header is present, even when emptied slots or former identifiers remain in
// the list.
QorCommandHeaderList* QorCommandHeaderList::GetCurrentList() {
  QorCommandHeaderList& all = QorAllHeaders();
  return all._present > 0 ? &all : nullptr;
}

// The hash must be QorHashFrmString(id), as the buckets are keyed by it. Different identifiers can
// share a hash, hence the comparison of the identifier itself; position is 0 when nothing matches.
QorCommandHeader* QorCommandHeaderList::GetHeaderFromKey(const QorString& id, std::uint32_t hash,
                                                         int& position) const {
  position = 0;
  auto bucket = _byHash.find(hash);
  if (bucket == _byHash.end()) return nullptr;
  for (int candidate : bucket->second) {
    QorCommandHeader* header = _headers[static_cast<std::size_t>(candidate - 1)];
    if (header && header->GetID() == id) {
      position = candidate;
      return header;
    }
  }
  return nullptr;
}

// With mode 1 an unknown identifier is tried once more as a former one. Just one step is followed:
// with A renamed to B and B to C, asking for A looks for B and not for C.
QorCommandHeader* QorCommandHeaderList::GetHeader(const QorString& id, int mode) const {
  int position = 0;
  if (QorCommandHeader* header = GetHeaderFromKey(id, QorHashFrmString(id), position)) return header;
  QorString origin;
  if (mode != 1 || FAILED(GetHeaderIdOrigin(id, origin))) return nullptr;
  return GetHeaderFromKey(origin, QorHashFrmString(origin), position);
}

QorCommandHeader* QorCommandHeaderList::GetHeader(int position) const {
  if (position < 1 || position > static_cast<int>(_headers.size())) return nullptr;
  return _headers[static_cast<std::size_t>(position - 1)];
}

// Mode 1 counts slots, emptied ones included, and so is the upper bound for a walk by position;
// other modes count the headers present. After three additions and one removal the answers are 3
// and 2.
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
  _headers.push_back(header);
  int position = static_cast<int>(_headers.size());
  // Positions only grow, so every bucket stays sorted and the first match is the lowest position.
  _byHash[QorHashFrmString(header->GetID())].push_back(position);
  _positions.emplace(header, position);
  ++_present;
  return position;
}

int QorCommandHeaderList::Remove(QorCommandHeader* header) {
  auto found = _positions.find(header);
  if (found == _positions.end()) return 0;
  int position = found->second;
  _positions.erase(found);
  _headers[static_cast<std::size_t>(position - 1)] = nullptr;
  // The bucket is found through the header's present identifier, which therefore has to be the one
  // it was added with.
  auto bucket = _byHash.find(QorHashFrmString(header->GetID()));
  if (bucket != _byHash.end()) {
    std::erase(bucket->second, position);
    if (bucket->second.empty()) _byHash.erase(bucket);
  }
  --_present;
  return 1;
}

bool QorCommandHeaderList::Contains(const QorCommandHeader* header) const {
  return _positions.contains(header);
}

void QorCommandHeaderList::AddFormerIdentifier(const QorString& former, const QorString& id) {
  _formerIdentifiers[former] = id;
}

void QorCommandHeaderList::RemoveAll() {
  _headers.clear();
  _byHash.clear();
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
    // Both lists must let go before Release: Remove still reads the header's identifier, and
    // Release may delete the header.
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
