#pragma once

// The lines of the Customize dialog's command list computed the plain way, each rule a scan of lists: the
// reference that QorAfrCommandLines::Build must agree with, line for line (the tests), and must outrun (the
// benchmark). It costs the square of the entries.

#include <algorithm>
#include <numeric>
#include <vector>

#include "QorAfrCommandLines.h"
#include "QorCommandHeader.h"
#include "QorLists.h"

inline void QorQuadraticCommandLines(QorListValQorString& ids, QorRawCollint& positions,
                                     const QorAfrCommandLines::Rules& rules) {
  using Lines = QorAfrCommandLines;
  auto header = [&](int k) { return Lines::HeaderOf(ids[k], positions[k]); };
  auto remove = [&](int k) {
    ids.RemovePosition(k);
    positions.RemovePosition(k);
  };
  // Equal identifiers: entry i takes a later keepable one's place; the later one goes in every case.
  for (int i = 1; i <= ids.Size(); ++i)
    for (int j = i + 1; j <= ids.Size();) {
      if (ids[i] != ids[j]) {
        ++j;
        continue;
      }
      if (header(i) && header(j) && Lines::IsKeepable(*header(j))) {
        ids[i] = ids[j];
        positions[i] = positions[j];
      }
      remove(j);
    }
  // The entries shown, with the lists of known signatures and of shared titles.
  QorListValQorUnicodeString firstKeys, secondKeys, shared;
  QorListValQorString droppedIds;
  QorRawCollint droppedPositions;
  for (int k = 1; k <= ids.Size(); ++k) {
    QorCommandHeader* h = header(k);
    if (!h) continue;
    const QorUnicodeString title = h->GetTitle();
    const QorUnicodeString first = Lines::FirstKey(*h), second = Lines::SecondKey(*h);
    const bool drop = rules.dropUntitled && title.IsEmpty();
    if (!drop && !firstKeys.Locate(first) && !secondKeys.Locate(second)) {
      firstKeys.Append(first);
      secondKeys.Append(second);
    } else if (!drop && secondKeys.Locate(second) && Lines::IsRepresented(*h) && !shared.Locate(title)) {
      firstKeys.Append(first);
      secondKeys.Append(second);
      shared.Append(title);
    } else if (!drop && Lines::IsKeepable(*h)) {
      shared.Append(title);
    } else {
      droppedIds.Append(ids[k]);
      droppedPositions.Append(positions[k]);
    }
  }
  for (int k = ids.Size(); k >= 1; --k)
    if (droppedIds.Locate(ids[k]) || droppedPositions.Locate(positions[k])) remove(k);
  // Each shared title: its first entry goes unless keepable, else the next one of that title.
  for (const QorUnicodeString& title : shared) {
    int first = 0;
    for (int k = 1; k <= ids.Size(); ++k) {
      QorCommandHeader* h = header(k);
      if (!h || h->GetTitle() != title) continue;
      if (!first) {
        first = k;
        if (Lines::IsKeepable(*h)) continue;
      }
      remove(k);
      break;
    }
  }
  // By title, equal titles in their order.
  std::vector<int> order(static_cast<std::size_t>(ids.Size()));
  std::iota(order.begin(), order.end(), 1);
  auto title = [&](int k) {
    QorCommandHeader* h = header(k);
    return h ? h->GetTitle() : QorUnicodeString();
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return title(a).Compare(title(b)) < 0; });
  QorListValQorString sortedIds;
  QorRawCollint sortedPositions;
  for (int k : order) {
    sortedIds.Append(ids[k]);
    sortedPositions.Append(positions[k]);
  }
  ids = sortedIds;
  positions = sortedPositions;
}
