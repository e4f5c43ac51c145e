/*
 * Keeps the custom selection filters in a settings repository and gives stored filters a command
 * header in the frame. The filter list is stored as a count and parallel columns matched by
 * position, with the names deciding how many filters there are. A filter's command identifiers sit
 * under two further keys built from its title. At start, MakeHeaders reads the list and hands
 * title and accelerator to UpdateHeader, which reuses the header FindHeader recognises or makes a
 * new one. The class holds no state of its own: what lasts is in the repository and in the frame's
 * header list.
 */
#include "QorAfrCustomFiltersStore.h"

#include "QorAfrCustomizeModule.h"
#include "QorCommandHeader.h"

namespace {

const QorString FiltersRepository("CustomFiltersConfig");
const QorString NbFiltersKey("NbFilters");
const QorString NamesKey("FilterNamesList");
const QorString AcceleratorsKey("FilterAccelList");
const QorString IconsKey("FilterIconList");
const QorString FilterCommandClass("QorAfrAcceleratorImplCmd");

// The list under key, or an empty one; false when it is missing, unreadable or not size long.
bool ReadColumn(const QorSettingRepository* repository, const QorString& key, int size,
                QorListValQorUnicodeString& values) {
  values.RemoveAll();
  if (FAILED(repository->ReadSetting(key, values))) return false;
  // A list of another length stays in values, so the caller can still use the positions it has:
  // with 3 names and 2 accelerators the answer is false, but both accelerators remain readable.
  return values.Size() == size;
}

// The member pointer picks the field, so one function builds the columns. Empty values are
// appended too, which keeps position n of each column on filter n.
QorListValQorUnicodeString Column(const std::vector<QorAfrCustomFilter>& filters,
                                  QorUnicodeString QorAfrCustomFilter::*member) {
  QorListValQorUnicodeString values;
  for (const QorAfrCustomFilter& filter : filters) values.Append(filter.*member);
  return values;
}

}  // namespace

QorSettingRepository* QorAfrCustomFiltersStore::GetRepository() {
  return QorSettingRepository::GetRepository(FiltersRepository, 0, 1, nullptr);
}

// For the title "Faces" the key is "Faces_Count". The title is part of the key, so commands stored
// under an old title are not found under a new one.
QorString QorAfrCustomFiltersStore::CountKey(const QorUnicodeString& title) {
  return title.ConvertToChar() + "_Count";
}

QorString QorAfrCustomFiltersStore::ListKey(const QorUnicodeString& title) {
  return title.ConvertToChar() + "_List";
}

HRESULT QorAfrCustomFiltersStore::ReadCommands(const QorSettingRepository* repository,
                                               const QorUnicodeString& title,
                                               QorListValQorUnicodeString& ids) {
  ids.RemoveAll();
  if (!repository) return E_FAIL;
  int count = 0;
  HRESULT result = repository->ReadSetting(CountKey(title), count);
  if (FAILED(result)) return result;
  if (count < 0) return QOR_E_SETTING_COUNT;
  if (count == 0) return S_OK;
  // The list is read whole rather than by the stored count, which could ask for any amount of memory.
  QorListValQorUnicodeString stored;
  result = repository->ReadSetting(ListKey(title), stored);
  if (FAILED(result)) return result;
  // A longer list is accepted and cut: a count of 2 over A, B, C answers A, B, while a count of 4
  // is refused before anything is put in ids.
  if (stored.Size() < count) return QOR_E_SETTING_COUNT;
  for (int position = 1; position <= count; ++position) ids.Append(stored[position]);
  return S_OK;
}

HRESULT QorAfrCustomFiltersStore::WriteCommands(QorSettingRepository* repository,
                                                const QorUnicodeString& title,
                                                const QorListValQorUnicodeString& ids) {
  if (!repository) return E_FAIL;
  HRESULT result = repository->WriteSetting(CountKey(title), ids.Size());
  if (FAILED(result)) return result;
  return repository->WriteSetting(ListKey(title), ids);
}

void QorAfrCustomFiltersStore::DeleteCommands(QorSettingRepository* repository,
                                              const QorUnicodeString& title) {
  if (!repository) return;
  repository->DelAttribute(CountKey(title));
  repository->DelAttribute(ListKey(title));
}

HRESULT QorAfrCustomFiltersStore::ReadFilters(const QorSettingRepository* repository,
                                              std::vector<QorAfrCustomFilter>& filters) {
  filters.clear();
  if (!repository) return E_FAIL;
  int count = 0;
  const bool counted = SUCCEEDED(repository->ReadSetting(NbFiltersKey, count));
  QorListValQorUnicodeString names;
  HRESULT result = repository->ReadSetting(NamesKey, names);
  // S_FALSE passes SUCCEEDED, so a caller has to compare with S_OK to learn that something
  // disagreed.
  if (result == QOR_E_SETTING_MISSING) return S_FALSE;
  if (FAILED(result)) return result;

  QorListValQorUnicodeString accelerators;
  QorListValQorUnicodeString icons;
  bool agrees = counted && count == names.Size();
  // ReadColumn stands left of && so that the column is read even when agrees is already false. The
  // other way round, a wrong count would cost every filter its accelerator and icon.
  agrees = ReadColumn(repository, AcceleratorsKey, names.Size(), accelerators) && agrees;
  agrees = ReadColumn(repository, IconsKey, names.Size(), icons) && agrees;
  for (int position = 1; position <= names.Size(); ++position) {
    QorAfrCustomFilter filter{names[position], {}, {}};
    if (position <= accelerators.Size()) filter.accelerator = accelerators[position];
    if (position <= icons.Size()) filter.icon = icons[position];
    filters.push_back(std::move(filter));
  }
  return agrees ? S_OK : S_FALSE;
}

HRESULT QorAfrCustomFiltersStore::WriteFilters(QorSettingRepository* repository,
                                               const std::vector<QorAfrCustomFilter>& filters) {
  if (!repository) return E_FAIL;
  // An empty vector writes a count of 0 and empty lists; the attributes are not removed.
  HRESULT result = repository->WriteSetting(NbFiltersKey, static_cast<int>(filters.size()));
  if (SUCCEEDED(result))
    result = repository->WriteSetting(NamesKey, Column(filters, &QorAfrCustomFilter::title));
  if (SUCCEEDED(result))
    result = repository->WriteSetting(AcceleratorsKey, Column(filters, &QorAfrCustomFilter::accelerator));
  if (SUCCEEDED(result))
    result = repository->WriteSetting(IconsKey, Column(filters, &QorAfrCustomFilter::icon));
  return result;
}

QorCommandHeader* QorAfrCustomFiltersStore::FindHeader(const QorUnicodeString& title) {
  const QorString id = title.ConvertToChar();
  const int count = QorCommandHeader::GetHeaderCount(1);
  // The whole list is searched, because a command with the same identifier but another class or
  // library may come first.
  for (int position = 1; position <= count; ++position) {
    QorCommandHeader* header = QorCommandHeader::GetHeaderFromList(position);
    if (header && header->GetID() == id && IsFilterHeader(*header)) return header;
  }
  return nullptr;
}

bool QorAfrCustomFiltersStore::IsFilterHeader(const QorCommandHeader& header) {
  return header.GetClass() == FilterCommandClass && header.GetLibrary() == QorAfrCustomizeLibrary;
}

QorCommandHeader* QorAfrCustomFiltersStore::UpdateHeader(const QorUnicodeString& title,
                                                         const QorUnicodeString& accelerator) {
  // A header without identifier would be in no list, and nothing would ever release it.
  if (title.IsEmpty()) return nullptr;
  // An existing header is reused, so a second call for the same title changes the accelerator and
  // makes no second header.
  QorCommandHeader* header = FindHeader(title);
  if (!header) {
    const QorString id = title.ConvertToChar();
    // The frame takes the creator's reference: the header lives in its list until released.
    header = new QorCommandHeader(id, QorAfrCustomizeLibrary, FilterCommandClass, id, 1);
  }
  header->SetAccelerator(accelerator);
  return header;
}

void QorAfrCustomFiltersStore::ReleaseHeader(const QorUnicodeString& title) {
  if (QorCommandHeader* header = FindHeader(title)) header->Release();
}

void QorAfrCustomFiltersStore::MakeHeaders() {
  QorSettingRepository* repository = GetRepository();
  if (!repository) return;
  std::vector<QorAfrCustomFilter> filters;
  // The result can be ignored: a failed read leaves filters empty, and after a disagreement the
  // names still give the filters to make.
  ReadFilters(repository, filters);
  for (const QorAfrCustomFilter& filter : filters) UpdateHeader(filter.title, filter.accelerator);
}
