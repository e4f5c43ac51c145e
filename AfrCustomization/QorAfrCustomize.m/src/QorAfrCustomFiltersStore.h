#pragma once

#include <vector>

#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorSettingRepository.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorCommandHeader;

// One custom selection filter as the filter list keeps it: its title (which identifies it), its accelerator
// and its icon name, the last two possibly empty.
struct QorAfrCustomFilter {
  QorUnicodeString title;
  QorUnicodeString accelerator;
  QorUnicodeString icon;
};

// The store of the custom selection filters: the settings repository "CustomFiltersConfig" (layout in
// docs/custom-filters.md). Every attribute is read and written whole. Reading never writes, so a stored
// value that does not fit the layout stays in the repository as it is until the user stores that filter
// again.
class QOR_MODULE_API QorAfrCustomFiltersStore {
 public:
  QorAfrCustomFiltersStore() = delete;

  // The repository "CustomFiltersConfig"; null when the settings service refuses it.
  static QorSettingRepository* GetRepository();

  // The attributes of one filter's commands: its title as UTF-8 followed by "_Count" or "_List".
  static QorString CountKey(const QorUnicodeString& title);
  static QorString ListKey(const QorUnicodeString& title);

  // The identifiers of the filter's command headers, in the user's order. S_OK with the first n identifiers
  // of "_List", n being "_Count" (0 needs no list). Otherwise ids is empty and the answer says why: the
  // failure of a read, QOR_E_SETTING_COUNT when "_Count" is negative or the list holds fewer than n.
  static HRESULT ReadCommands(const QorSettingRepository* repository, const QorUnicodeString& title,
                              QorListValQorUnicodeString& ids);
  // Writes "_Count" and "_List"; S_OK or the first write's failure.
  static HRESULT WriteCommands(QorSettingRepository* repository, const QorUnicodeString& title,
                               const QorListValQorUnicodeString& ids);
  // Removes "_Count" and "_List" (either may be missing).
  static void DeleteCommands(QorSettingRepository* repository, const QorUnicodeString& title);

  // The filters, in the order of the list. "FilterNamesList" decides which filters there are: "NbFilters"
  // is not trusted over it, and a shorter or missing accelerator or icon list gives empty values. S_OK when
  // everything agrees; S_FALSE when there is no list yet or something disagreed (the filters are then what
  // the names give); a failed read of "FilterNamesList" other than a missing one is answered as it stands,
  // with no filters: a caller must then not write the list back, so that nothing is lost.
  static HRESULT ReadFilters(const QorSettingRepository* repository,
                             std::vector<QorAfrCustomFilter>& filters);
  // Writes "NbFilters", "FilterNamesList", "FilterAccelList" and "FilterIconList" from filters; S_OK or the
  // first write's failure.
  static HRESULT WriteFilters(QorSettingRepository* repository,
                              const std::vector<QorAfrCustomFilter>& filters);

  // A filter's own command header: identifier and argument its title, the command QorAfrAcceleratorImplCmd
  // of this module, the filter's accelerator. The frame keeps it for the run; MakeHeaders makes it again at
  // each start from the store.
  //
  // The filter's header among the frame's headers of that identifier (an application command may carry
  // the same one, and is never taken for it); null when there is none.
  static QorCommandHeader* FindHeader(const QorUnicodeString& title);
  // True for a filter's own header, whatever its identifier: told apart by its command and library.
  static bool IsFilterHeader(const QorCommandHeader& header);
  // Makes the filter's header when there is none and gives it the accelerator (empty: none); answers it,
  // or null for an empty title.
  static QorCommandHeader* UpdateHeader(const QorUnicodeString& title, const QorUnicodeString& accelerator);
  // Takes the filter's header out of the frame, when there is one.
  static void ReleaseHeader(const QorUnicodeString& title);
  // Every stored filter gets its header, carrying the stored accelerator. The frame runs it at each start.
  static void MakeHeaders();
};
