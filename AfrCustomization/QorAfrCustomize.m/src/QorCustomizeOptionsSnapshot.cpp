// The options kept for the Customize dialog's undo history.
#include "QorCustomizeOptionsSnapshot.h"

#include "QorAfrCustomizationState.h"
#include "QorApplicationFrame.h"
#include "QorCommandHeader.h"
#include "QorDlgContainer.h"
#include "QorSettingRepository.h"

namespace {

constexpr const char* Keys[] = {"IconSize", "LongHelpIsDisplayedAutomatically", "UserInterfaceLanguage",
                                "ToolBarsAreLocked", "Balloons"};

QorSettingRepository* General() {
  return QorAfrCustomizationState::Repository("FrameGeneral");
}

// A locked attribute is the administrator's: it is neither kept nor written.
std::optional<QorAfrCustomizationFile::Attribute> AttributeNow(const QorSettingRepository& settings,
                                                               const QorString& key) {
  return QorAfrCustomizationState::ReadAttribute(settings, key);
}

// Without a frame the answer is 0, for the fingerprint and the snapshot alike.
int BalloonsNow() {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  return frame ? frame->GetBalloons() : 0;
}

}  // namespace

QorString QorCustomizeOptionsSnapshot::PresentFingerprint() {
  // The live state comes first, so that a switch of tooltips or lock shows in the text even when
  // the repository cannot be reached.
  QorString fingerprint = "balloons=" + QorString::FromInt(BalloonsNow()) +
                          " locked=" + QorString::FromInt(QorDlgToolBar::ToolBarsAreLocked()) + "\n";
  QorSettingRepository* settings = General();
  if (!settings) return fingerprint;
  for (const char* key : Keys) {
    std::optional<QorAfrCustomizationFile::Attribute> attribute = AttributeNow(*settings, key);
    // A key without a value is written as "-", for example "IconSize=-", so that setting or
    // removing a value changes the text as much as editing it.
    fingerprint += QorString(key) + "=" +
                   (attribute ? attribute->type + ":" + QorAfrCustomizationState::Shown(*attribute)
                              : QorString("-")) +
                   "\n";
  }
  return fingerprint;
}

QorCustomizeOptionsSnapshot::QorCustomizeOptionsSnapshot()
    : _balloons(BalloonsNow()), _toolbarsLocked(QorDlgToolBar::ToolBarsAreLocked()) {
  // Each key gets an entry, even without a value: PutBack walks this map and deletes the attribute
  // where the entry is empty. With no repository the map stays empty, and PutBack then touches no
  // attribute.
  if (QorSettingRepository* settings = General())
    for (const char* key : Keys) _attributes[key] = AttributeNow(*settings, key);
}

void QorCustomizeOptionsSnapshot::PutBack() const {
  l_QorApplicationFrame* frame = l_QorApplicationFrame::GetFrame();
  // The tooltips as the page switches them; the value the frame writes is put back below.
  if (frame && frame->GetBalloons() != _balloons) frame->SetBalloons(_balloons);
  // The callbacks go out only when the lock really changes, and after the new lock is set, so that
  // listeners who ask find the new state. Without a layout or its callback manager the lock is
  // still set, but nobody is told.
  if (QorDlgToolBar::ToolBarsAreLocked() != _toolbarsLocked) {
    QorDlgToolBar::LockToolBars(_toolbarsLocked);
    QorFrmLayout* layout = QorFrmLayout::GetCurrentLayout();
    if (QorCallbackManager* callbacks = layout ? layout->GetCallbackManager() : nullptr)
      callbacks->DispatchCallbacks(
          _toolbarsLocked ? l_QorApplicationFrame::LockTlbEvent() : l_QorApplicationFrame::UnlockTlbEvent(),
          nullptr, CustomizeCommand);
  }
  QorSettingRepository* settings = General();
  if (!settings) return;
  for (const auto& [key, kept] : _attributes) {
    // The present value is read here, after the live setters above, so whatever they wrote is
    // compared with the kept value. If IconSize had no value when kept and has one now, it is
    // deleted; if both are equal, nothing is written.
    if (settings->IsLocked(key) || AttributeNow(*settings, key) == kept) continue;
    if (kept)
      QorAfrCustomizationState::WriteAttribute(*settings, key, *kept);
    else
      settings->DelAttribute(key);
  }
}
