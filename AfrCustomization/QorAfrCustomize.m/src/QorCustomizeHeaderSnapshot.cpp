// The command properties kept for the Customize dialog's undo history.
#include "QorCustomizeHeaderSnapshot.h"

#include "QorAfrCustomFiltersStore.h"
#include "QorCommandHeader.h"

namespace {

// The icon states a command has: normal, pressed, focused.
constexpr int IconStates[] = {0, 2, 4};

// A filter's header comes and goes with its filter: the filters' snapshot keeps it, so that undoing an edit
// of the properties never takes a filter's accelerator away, nor undoing a filter a command's.
template <typename Visit>
void ForEachHeader(Visit visit) {
  const int count = QorCommandHeader::GetHeaderCount(1);
  for (int position = 1; position <= count; ++position)
    if (QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
        header && !QorAfrCustomFiltersStore::IsFilterHeader(*header))
      visit(*header);
}

}  // namespace

QorCustomizeHeaderSnapshot::Presentation QorCustomizeHeaderSnapshot::Current(const QorCommandHeader& header) {
  Presentation presentation{header.GetTitle(), header.GetUserAlias(), header.GetAccelerator(), {}};
  for (std::size_t i = 0; i < presentation.icons.size(); ++i)
    presentation.icons[i] = header.GetIconName(IconStates[i]);
  return presentation;
}

QorCustomizeHeaderSnapshot::Presentation QorCustomizeHeaderSnapshot::Defaults(
    const QorCommandHeader& header) {
  Presentation presentation{
      header.GetDefaultTitle(), header.GetDefaultUserAlias(), header.GetDefaultAccelerator(), {}};
  for (std::size_t i = 0; i < presentation.icons.size(); ++i)
    presentation.icons[i] = header.GetDefaultIconName(IconStates[i]);
  return presentation;
}

void QorCustomizeHeaderSnapshot::AddLine(QorString& fingerprint, const QorString& id,
                                         const Presentation& presentation) {
  fingerprint += id + "\t" + presentation.title.ConvertToUTF8() + "\t" + presentation.alias.ConvertToUTF8() +
                 "\t" + presentation.accelerator.ConvertToUTF8();
  for (const QorString& icon : presentation.icons) fingerprint += "\t" + icon;
  fingerprint += "\n";
}

namespace {

// Compared field by field, without copies: the frame may have tens of thousands of commands.
bool IsChanged(const QorCommandHeader& header) {
  if (header.GetTitle() != header.GetDefaultTitle() ||
      header.GetUserAlias() != header.GetDefaultUserAlias() ||
      header.GetAccelerator() != header.GetDefaultAccelerator())
    return true;
  for (int state : IconStates)
    if (header.GetIconName(state) != header.GetDefaultIconName(state)) return true;
  return false;
}

}  // namespace

// Only the commands the user changed count: a command made meanwhile (a macro listed, a user command)
// changes nothing that could be undone.
QorString QorCustomizeHeaderSnapshot::PresentFingerprint() {
  QorString fingerprint;
  ForEachHeader([&fingerprint](QorCommandHeader& header) {
    if (IsChanged(header)) AddLine(fingerprint, header.GetID(), Current(header));
  });
  return fingerprint;
}

QorCustomizeHeaderSnapshot::QorCustomizeHeaderSnapshot() {
  ForEachHeader([this](QorCommandHeader& header) {
    if (IsChanged(header)) _headers.emplace(header.GetID(), Current(header));
  });
}

void QorCustomizeHeaderSnapshot::Give(QorCommandHeader& header, const Presentation& kept) {
  if (header.GetTitle() != kept.title) header.SetTitle(kept.title);
  if (header.GetUserAlias() != kept.alias) header.SetUserAlias(kept.alias);
  if (header.GetAccelerator() != kept.accelerator) header.SetAccelerator(kept.accelerator);
  for (std::size_t i = 0; i < kept.icons.size(); ++i)
    if (header.GetIconName(IconStates[i]) != kept.icons[i]) header.SetIconName(kept.icons[i], IconStates[i]);
}

// A command kept gets its values back, any other its defaults.
void QorCustomizeHeaderSnapshot::PutBack() const {
  ForEachHeader([this](QorCommandHeader& header) {
    auto found = _headers.find(header.GetID());
    Give(header, found == _headers.end() ? Defaults(header) : found->second);
  });
}
