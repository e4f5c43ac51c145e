/*
 * Offers the file-open dialog as a view whose properties are registered under names. The metaclass
 * builder ties FilterExt and FileName to small accessor functions, which cast the view to the
 * panel and call its getters and setters. A setter hands the value to Mirror with the change to
 * make on the dialog, while ApplyOwnProperties puts the stored values on a newly built one.
 */
#undef QOR_SOURCE_PATH
#define QOR_SOURCE_PATH "AfrCustomization/QorAfrCustomize.m/src/QorAfrFileOpenPanelDlg"

#include "QorAfrFileOpenPanelDlg.h"

#include <new>
#include <vector>

namespace {

constexpr const char* ClassName = "QorAfrFileOpenPanelDlg";

// The cast is unchecked: these accessors are registered only in the metaclass whose CreatePanel
// makes this class.
const QorAfrFileOpenPanelDlg& Panel(const QorAfrModelView& view) {
  return static_cast<const QorAfrFileOpenPanelDlg&>(view);
}

QorAfrFileOpenPanelDlg& Panel(QorAfrModelView& view) {
  return static_cast<QorAfrFileOpenPanelDlg&>(view);
}

QorBaseUnknown* GetFilterExt(const QorAfrModelView& view) {
  return QorBoxingOfQorListOfQorUnicodeString::Box(Panel(view).GetFilterExt());
}

void SetFilterExt(QorAfrModelView& view, QorBaseUnknown* boxed) {
  // A boxed value that does not unbox to a string list leaves the filter as it was.
  QorListOfQorUnicodeString filter;
  if (QorBoxingOfQorListOfQorUnicodeString::Unbox(boxed, filter)) Panel(view).SetFilterExt(filter);
}

QorUnicodeString GetFileName(const QorAfrModelView& view) {
  return Panel(view).GetFileName();
}

void SetFileName(QorAfrModelView& view, const QorUnicodeString& value) {
  Panel(view).SetFileName(value);
}

QorAfrModelView* CreatePanel() {
  return new (std::nothrow) QorAfrFileOpenPanelDlg();
}

}  // namespace

QorBaseUnknown* fctCreateQorAfrFileOpenPanelDlgSYPMetaClassBuilder(void*) {
  auto* builder = new (std::nothrow) QorSYPMetaClassBuilder(ClassName, "AfrCustomization");
  if (!builder) return nullptr;
  builder->SetProperties("FilterExt", "QorListOfQorUnicodeString", &GetFilterExt, &SetFilterExt);
  QorAfrOpenPanelDlg::AddVisibility(*builder);
  QorAfrOpenPanelDlg::AddDirectory(*builder);
  builder->SetProperties_QorUnicodeString("FileName", &GetFileName, &SetFileName);
  QorAfrOpenPanelDlg::AddTitle(*builder);
  QorAfrOpenPanelDlg::AddHandleEvent(*builder);
  builder->CreateMetaClass(&CreatePanel, "QorAfrModelView");
  return builder;
}

QorAfrFileOpenPanelDlg::QorAfrFileOpenPanelDlg() : QorAfrOpenPanelDlg(ClassName, Style, QOR_SOURCE_PATH) {
  BuildDialog();
}

void QorAfrFileOpenPanelDlg::SetFileName(const QorUnicodeString& fileName) {
  // The lambda reads the member, not the argument, so it relies on Mirror having stored the value
  // first.
  Mirror(_fileName, fileName, "FileName", [this](QorDlgFile& dialog) { dialog.SetFileName(_fileName); });
}

void QorAfrFileOpenPanelDlg::SetFilterExt(const QorListOfQorUnicodeString& filter) {
  Mirror(_filter, filter, "FilterExt", [this](QorDlgFile& dialog) { ApplyFilter(dialog); });
}

void QorAfrFileOpenPanelDlg::ApplyOwnProperties(QorDlgFile& dialog) const {
  if (!_fileName.IsEmpty()) dialog.SetFileName(_fileName);
  if (!_filter.IsEmpty()) ApplyFilter(dialog);
}

// The 1-based list alternates label and pattern: with four entries, 1 and 3 become labels, 2 and 4
// patterns, and the count passed is 2. An odd length cannot be paired, so the dialog's filter is
// left alone.
void QorAfrFileOpenPanelDlg::ApplyFilter(QorDlgFile& dialog) const {
  if (_filter.Size() % 2 != 0) return;
  std::vector<QorUnicodeString> labels;
  std::vector<QorString> patterns;
  for (int i = 1; i < _filter.Size(); i += 2) {
    labels.push_back(_filter[i]);
    patterns.push_back(_filter[i + 1].ConvertToChar());
  }
  dialog.SetFilterStrings(labels.data(), patterns.data(), _filter.Size() / 2);
}
