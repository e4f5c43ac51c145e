#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "QorString.h"
#include "QorUnicodeString.h"

class QorBaseUnknown;

// An ordered list with positions from 1. Position 0 means "none" in answers (Locate, RemoveValue).
template <typename T>
class QorList {
 public:
  using Comparator = int (*)(T*, T*);

  QorList() = default;
  QorList(std::initializer_list<T> values) : _items(values) {}

  int Size() const { return static_cast<int>(_items.size()); }
  bool IsEmpty() const { return _items.empty(); }

  // Element at 1-based position; the caller keeps position within 1..Size().
  T& operator[](int position) { return _items[static_cast<std::size_t>(position - 1)]; }
  const T& operator[](int position) const { return _items[static_cast<std::size_t>(position - 1)]; }

  void Append(const T& value) { _items.push_back(value); }
  void Append(const QorList& other) { _items.insert(_items.end(), other._items.begin(), other._items.end()); }
  // Inserts value so that it ends at position; positions past the end append. Answers the position used.
  int InsertAt(int position, const T& value) {
    position = std::clamp(position, 1, Size() + 1);
    _items.insert(_items.begin() + (position - 1), value);
    return position;
  }
  // Position of the first element equal to value at or after from, or 0.
  int Locate(const T& value, int from = 1) const {
    for (int i = std::max(from, 1); i <= Size(); ++i)
      if ((*this)[i] == value) return i;
    return 0;
  }
  // Removes the element at position; answers 1 when there was one, 0 otherwise.
  int RemovePosition(int position) {
    if (position < 1 || position > Size()) return 0;
    _items.erase(_items.begin() + (position - 1));
    return 1;
  }
  // Removes the first element equal to value; answers the position it had, or 0.
  int RemoveValue(const T& value) {
    int position = Locate(value);
    RemovePosition(position);
    return position;
  }
  // Keeps the first occurrence of every value, in order; answers the number removed.
  int RemoveDuplicates() {
    std::vector<T> kept;
    kept.reserve(_items.size());
    if constexpr (requires(const T& v) { std::hash<T>()(v); }) {
      std::unordered_set<T> seen;
      for (const T& item : _items)
        if (seen.insert(item).second) kept.push_back(item);
    } else {
      for (const T& item : _items)
        if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(item);
    }
    int removed = Size() - static_cast<int>(kept.size());
    _items = std::move(kept);
    return removed;
  }
  void RemoveAll() { _items.clear(); }
  // Stable sort by a comparison answering negative, 0 or positive.
  void QuickSort(Comparator compare) {
    std::stable_sort(_items.begin(), _items.end(),
                     [compare](const T& a, const T& b) { return compare(const_cast<T*>(&a), const_cast<T*>(&b)) < 0; });
  }

  auto begin() { return _items.begin(); }
  auto end() { return _items.end(); }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }

  friend bool operator==(const QorList& a, const QorList& b) { return a._items == b._items; }

 private:
  std::vector<T> _items;
};

using QorListValQorString = QorList<QorString>;
using QorListValQorUnicodeString = QorList<QorUnicodeString>;
using QorListOfQorUnicodeString = QorList<QorUnicodeString>;
using QorRawCollint = QorList<int>;
using QorRawCollPV = QorList<void*>;
// Holds the pointers only: the list neither adds nor releases references.
using QorListPtrQorBaseUnknown = QorList<QorBaseUnknown*>;
