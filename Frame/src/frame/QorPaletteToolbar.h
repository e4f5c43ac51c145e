#pragma once

// Frame-internal: the toolbar widgets of palettes, in the application window.

#include <vector>

#include "QorCommand.h"
#include "QorLists.h"
#include "QorPalette.h"

// A new toolbar widget named name in window (null: the frame's application window); null without a window.
QorDlgToolBar* QorCreateToolbarWidget(QorDlgWindow* window, const QorString& name);
void QorDestroyToolbarWidget(QorDlgToolBar* toolbar);
void QorSetToolbarWidgetTitle(QorDlgToolBar* toolbar, const QorUnicodeString& title);
void QorShowToolbarWidget(QorDlgToolBar* toolbar, bool shown);
bool QorIsToolbarWidgetShown(const QorDlgToolBar* toolbar);
void QorSetToolbarWidgetPosition(QorDlgToolBar* toolbar, int position);
// Makes the widget show one button per entry.
void QorShowToolbarButtons(QorDlgToolBar* toolbar, const QorList<QorPaletteButton>& buttons);
// Redraws the application window now.
void QorRefreshToolbarWindow();

// Drag and drop on a palette's toolbar while the palette is in drag-and-drop mode (docs/command-model.md).
// Answers the subscriptions made on the toolbar, for QorDetachPaletteDragDrop.
std::vector<QorCallback> QorAttachPaletteDragDrop(QorPalette& palette, QorDlgToolBar* toolbar);
void QorDetachPaletteDragDrop(QorDlgToolBar* toolbar, const std::vector<QorCallback>& subscriptions);
