// The custom filters kept for the Customize dialog's undo history.
#include "QorCustomizeFilterSnapshot.h"

#include <vector>

#include "QorAfrCustomFiltersStore.h"
#include "QorCommandHeader.h"

namespace {

const char* const StoreName = "CustomFiltersConfig";

std::vector<QorCommandHeader*> FilterHeadersNow() {
  // The headers are gathered before any is used, so that PutBack can release some of them without
  // walking the frame's list while it changes. Positions in that list start at 1, and a position
  // without a header is skipped.
  std::vector<QorCommandHeader*> headers;
  const int count = QorCommandHeader::GetHeaderCount(1);
  for (int position = 1; position <= count; ++position)
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
        header && QorAfrCustomFiltersStore::IsFilterHeader(*header))
      headers.push_back(header);
  return headers;
}

}  // namespace

QorCustomizeFilterSnapshot::QorCustomizeFilterSnapshot() : _store(StoreName) {
  for (QorCommandHeader* header : FilterHeadersNow())
    _headers.emplace(header->GetID(), QorCustomizeHeaderSnapshot::Current(*header));
}

QorString QorCustomizeFilterSnapshot::PresentFingerprint() {
  QorString fingerprint = QorCustomizeRepositorySnapshot::PresentFingerprint(StoreName);
  // Every filter header adds a line, changed from its defaults or not, so a filter that appears or
  // goes alters the text too.
  for (QorCommandHeader* header : FilterHeadersNow())
    QorCustomizeHeaderSnapshot::AddLine(fingerprint, header->GetID(),
                                        QorCustomizeHeaderSnapshot::Current(*header));
  return fingerprint;
}

// The headers of filters that were not there go first, so that an accelerator a filter kept gets back is
// free again.
void QorCustomizeFilterSnapshot::PutBack() const {
  _store.PutBack();
  // With A and B kept and B and C present, C is released here, then the loop below updates A and
  // B.
  for (QorCommandHeader* header : FilterHeadersNow())
    if (!_headers.contains(header->GetID()))
      QorAfrCustomFiltersStore::ReleaseHeader(QorUnicodeString(header->GetID()));
  // Give runs after UpdateHeader and sets only what still differs; an identifier that yields no
  // header is skipped.
  for (const auto& [id, presentation] : _headers)
    if (QorCommandHeader* header =
            QorAfrCustomFiltersStore::UpdateHeader(QorUnicodeString(id), presentation.accelerator))
      QorCustomizeHeaderSnapshot::Give(*header, presentation);
}
