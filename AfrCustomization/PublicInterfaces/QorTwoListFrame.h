#pragma once

#include <memory>
#include <vector>

#include "QorDlgContainer.h"
#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorNotification.h"
#include "QorString.h"
#include "QorUnicodeString.h"

class QorDlgContextualMenu;
class QorDlgLabel;
class QorDlgLock;
class QorDlgMultiList;
class QorDlgPushButton;
class QorDlgPushItem;
class QorDlgSelectorList;
class QorInteractiveApplication;

// Sent by a two-list frame after the user changed its right list (add, remove, reorder, drag out).
class QOR_MODULE_API RightListModifyNotification : public QorNotification {
  QOR_DECLARE_CLASS
};

// Sent by a two-list frame whenever the selection of its right list changes.
class QOR_MODULE_API RightListSelectNotification : public QorNotification {
  QOR_DECLARE_CLASS
};

// Sent by a two-list frame after the user locked or unlocked left lines.
class QOR_MODULE_API LeftListLockNotification : public QorNotification {
  QOR_DECLARE_CLASS
};

// The message of key in the catalogue "QorAfrCustomFiltersDialog", or defaultText when it is empty or
// missing.
QOR_MODULE_API QorUnicodeString GetCustomFiltersText(const QorString& key,
                                                     const QorUnicodeString& defaultText);

// Picks an ordered subset of texts: the available entries on the left, the chosen ones on the right in the
// user's order, add and remove buttons between, a contextual menu on each list and drag and drop inside the
// right list to reorder it (docs/two-list-frame.md).
//
// The frame name chooses the mode: "FilterVariantsTwoList" shows the left entries in the given order with an
// icon each (the fourth constructor argument then holds the icon names, and the right list starts empty);
// any other name is the workbench mode, where the left entries are sorted and can be locked (forbidden),
// which keeps them out of the right list.
//
// Owners construct it, then call SetLeftList and SetRightList to display the content, and subscribe on the
// frame's father (sender: the frame) to GetRightListModifyNotification and GetRightListSelectNotification,
// and after a lock or unlock of the contextual menu to GetLeftListLockNotification.
class QOR_MODULE_API QorTwoListFrame : public QorDlgFrame {
  QOR_DECLARE_CLASS
 public:
  QorTwoListFrame(QorDialog* parent, const QorString& frameName,
                  const QorListValQorUnicodeString& leftEntries,
                  const QorListValQorUnicodeString& rightEntries, int dropEffectFlags, int trackingOff);
  ~QorTwoListFrame() override;
  QorString GetResourceFilename(int level) const override;

  void SetLeftList(const QorListValQorUnicodeString& entries);
  void SetRightList(const QorListValQorUnicodeString& entries);
  // The chosen entries in display order.
  const QorListValQorUnicodeString& GetRightList() const { return _rightContent; }
  // The texts of the selected right lines, their count in *count; null (nothing written) when count is null,
  // null with a count of 0 when nothing is selected.
  std::unique_ptr<QorUnicodeString[]> GetSelectedRightItems(int* count) const;
  // Replaces items by the texts of the forbidden left lines, in the order they were marked. S_OK, or E_FAIL
  // when the left list is missing.
  HRESULT GetForbiddenItems(QorListValQorUnicodeString& items) const;

  QorNotification* GetRightListModifyNotification() const { return _modifyNotification; }
  QorNotification* GetRightListSelectNotification() const { return _selectNotification; }
  QorNotification* GetLeftListLockNotification() const { return _lockNotification; }

  // Whether the frame works on filter commands ("FilterVariantsTwoList") rather than on workbenches.
  bool IsFilterVariant() const { return _filterVariant; }

 private:
  friend class QorTwoListFrameTestAccess;

  // Module-wide: the record flag "QorAfrRemoveCtxMenuInCustomize", read at the first construction (-1 until
  // then), and whether the restart information is still to be shown in this run.
  static int& RemoveCtxMenuFlag();
  static bool& RestartInfoPending();
  static bool RemovesCtxMenu();

  void BuildWidgets();
  void BuildLeftSide();
  void BuildRightSide();
  void Subscribe(QorCommand* sender, QorNotification* kind,
                 void (QorTwoListFrame::*method)(QorCommand*, QorNotification*, QorCallbackData));

  void AddCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void RemoveCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void LockUnlockCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void MenuShowCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void RightSelectCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void DragStartCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void DragEnterCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void DragOverCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void DragLeaveCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void DropCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);
  void EndDropCB(QorCommand* sender, QorNotification* notification, QorCallbackData data);

  bool LeftListMissing() const;
  bool RightListMissing() const;
  void AddLeftLines(const QorListValQorUnicodeString& entries);
  void MarkForbiddenLines();
  void MarkForbidden(int line);
  bool IsForbiddenLine(int line) const { return _forbiddenLines.Locate(line) != 0; }
  bool InRightContent(const QorUnicodeString& text) const { return _rightContent.Locate(text) != 0; }
  void SelectRightTexts(const std::vector<QorUnicodeString>& texts);
  void NotifyIfRightSelectionChanged(const std::vector<QorUnicodeString>& before);
  void WarnAboutAdd(bool forbiddenMet);
  // A modal message box, released once answered.
  void ShowBox(const QorString& windowName, QorDlgStyle style, const QorUnicodeString& title,
               const QorUnicodeString& text);
  int LineUnderPointer(int x, int y) const;
  int DropEffectFromOutside() const;
  void ClearDragRecord();
  void RemoveDraggedLines();
  void MoveDroppedLines();
  void NotifyOwner(QorNotification* notification);

  int _internalDrop = 0;
  int _dropLine = 0;
  int _dropEffectFlags;
  int _trackingOff;
  std::vector<QorUnicodeString> _dragTexts;
  std::vector<int> _dragLines;
  int _dragCount = 0;
  QorInteractiveApplication* _application;
  QorDlgLock* _lock = nullptr;
  QorDlgLabel* _leftLabel = nullptr;
  QorDlgLabel* _rightLabel = nullptr;
  QorDlgMultiList* _leftList = nullptr;
  QorDlgSelectorList* _rightList = nullptr;
  QorDlgPushButton* _addButton = nullptr;
  QorDlgPushButton* _removeButton = nullptr;
  QorDlgContextualMenu* _leftMenu = nullptr;
  QorDlgPushItem* _lockUnlockItem = nullptr;
  QorDlgPushItem* _addItem = nullptr;
  QorDlgContextualMenu* _rightMenu = nullptr;
  QorDlgPushItem* _removeItem = nullptr;
  QorListValQorUnicodeString _leftContent;
  QorRawCollint _forbiddenLines;
  QorListValQorUnicodeString _rightContent;
  RightListModifyNotification* _modifyNotification;
  RightListSelectNotification* _selectNotification;
  LeftListLockNotification* _lockNotification;
  int _savedDragAvailability;
  std::vector<int> _savedRightSelection;
  QorString _frameName;
  QorListValQorUnicodeString _iconNames;
  bool _filterVariant;
};
