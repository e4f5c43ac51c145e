// The user's general preferences of the frame, kept in the settings repository "FrameGeneral".

#include <optional>

#include "QorApplicationFrame.h"
#include "QorApplicationFrameSettings.h"
#include "QorDlgContainer.h"
#include "QorFrameEnvironment.h"
#include "QorFrameLanguages.h"
#include "QorSettingRepository.h"

namespace {

// The language the process had before a frame took the user's, given back with the frame.
std::optional<QorString>& LanguageBeforeFrame() {
  static std::optional<QorString> language;
  return language;
}

QorSettingRepository* GeneralSettings() {
  return QorSettingRepository::GetRepository("FrameGeneral", 0, 1, nullptr);
}

// "TRUE" and "FALSE" in any case, or a number (an administrator may write one); other values and missing
// ones keep the default.
bool ReadFlag(const QorSettingRepository& settings, const char* key, bool byDefault) {
  QorString value;
  int number = 0;
  if (FAILED(settings.ReadSetting(key, value)))
    return SUCCEEDED(settings.ReadSetting(key, number)) ? number != 0 : byDefault;
  QorString upper = QorString(QorUnicodeString(value).ToUpper().ConvertToUTF8());
  return upper == "TRUE" ? true : upper == "FALSE" ? false : byDefault;
}

// A language chosen in an earlier run is taken when its texts are there; otherwise the locale's applies.
void ApplyLanguage(const QorSettingRepository& settings) {
  int identifier = 0;
  if (FAILED(settings.ReadSetting("UserInterfaceLanguage", identifier)) || identifier == 0) return;
  QorRawCollint offered;
  GetToolsOptionsUILanguageSettingsIdentifierList(offered);
  if (offered.Locate(identifier) == 0) return;
  if (!LanguageBeforeFrame()) LanguageBeforeFrame() = QorFrameEnvironment::GetToldLanguage();
  QorFrameEnvironment::SetLanguage(QorLanguageCodeOfIdentifier(identifier));
}

}  // namespace

void QorApplyGeneralSettings(l_QorApplicationFrame& frame) {
  QorSettingRepository* settings = GeneralSettings();
  if (!settings) return;
  ApplyLanguage(*settings);
  frame._balloons = ReadFlag(*settings, "Balloons", frame._balloons != 0) ? 1 : 0;
  frame._longHelpShownAutomatically = ReadFlag(*settings, "LongHelpIsDisplayedAutomatically", true);
  QorString iconSize;
  frame._smallIcons = SUCCEEDED(settings->ReadSetting("IconSize", iconSize)) && iconSize == "small";
  QorDlgToolBar::SetSmallIcons(frame._smallIcons ? 1 : 0);
  QorDlgToolBar::ShowTooltips(frame._balloons, frame._longHelpShownAutomatically ? 1 : 0);
  QorDlgToolBar::LockToolBars(ReadFlag(*settings, "ToolBarsAreLocked", false) ? 1 : 0);
}

void QorForgetGeneralSettings() {
  // Without a frame the toolbars look as the toolkit draws them by default.
  QorDlgToolBar::LockToolBars(0);
  QorDlgToolBar::SetSmallIcons(0);
  QorDlgToolBar::ShowTooltips(1, 1);
  if (!LanguageBeforeFrame()) return;
  QorFrameEnvironment::SetLanguage(*LanguageBeforeFrame());
  LanguageBeforeFrame().reset();
}

void l_QorApplicationFrame::SetBalloons(int balloons) {
  _balloons = balloons ? 1 : 0;
  QorDlgToolBar::ShowTooltips(_balloons, _longHelpShownAutomatically ? 1 : 0);
  QorSettingRepository* settings = GeneralSettings();
  if (settings && !settings->IsLocked("Balloons"))
    settings->WriteSetting("Balloons", _balloons ? "TRUE" : "FALSE");
}
