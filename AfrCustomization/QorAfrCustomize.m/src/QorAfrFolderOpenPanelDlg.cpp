/*
 * Offers the folder-open dialog as a view with the shared panel properties only: visibility,
 * directory, title and the event. The dialog itself, its callbacks and its release come from the
 * base class.
 */
#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrFolderOpenPanelDlg"

#include "QorAfrFolderOpenPanelDlg.h"

#include <new>

namespace {

constexpr const char* ClassName = "QorAfrFolderOpenPanelDlg";

QorAfrModelView* CreatePanel() {
  return new (std::nothrow) QorAfrFolderOpenPanelDlg();
}

}  // namespace

QorBaseUnknown* fctCreateQorAfrFolderOpenPanelDlgSYPMetaClassBuilder(void*) {
  auto* builder = new (std::nothrow) QorSYPMetaClassBuilder(ClassName, "AfrCustomization");
  if (!builder) return nullptr;
  QorAfrOpenPanelDlg::AddVisibility(*builder);
  QorAfrOpenPanelDlg::AddDirectory(*builder);
  QorAfrOpenPanelDlg::AddTitle(*builder);
  QorAfrOpenPanelDlg::AddHandleEvent(*builder);
  builder->CreateMetaClass(&CreatePanel, "QorAfrModelView");
  return builder;
}

QorAfrFolderOpenPanelDlg::QorAfrFolderOpenPanelDlg() : QorAfrOpenPanelDlg(ClassName, Style, QOR_SOURCE_PATH) {
  // Built here and not in the base constructor, so the panel object is complete down to this
  // class's bases.
  BuildDialog();
}
