/*
 * Finds the text of a widget's attribute in the resource files its owner names level by level, the
 * current language before English, and lets Get return the caller's default when no level has it.
 */
#include "QorResourceTexts.h"

#include "QorMsgFiles.h"

QorString QorResourceTexts::MakeKey(const QorString& widgetName, const QorString& attribute) {
  return widgetName.IsEmpty() ? attribute : widgetName + "." + attribute;
}

bool QorResourceTexts::Find(const QorBaseUnknown& owner, const QorString& widgetName,
                            const QorString& attribute, QorUnicodeString& text) {
  const QorString key = MakeKey(widgetName, attribute);
  const QorString language = QorMsgLanguage();
  for (int level = 0; level < MaximumLevels; ++level) {
    const QorString name = owner.GetResourceFilename(level);
    if (name.IsEmpty()) break;
    auto own = QorFindMsgFile(QorMsgFileKind::Resource, name, language);
    auto english = language == QorMsgFallbackLanguage
                       ? nullptr
                       : QorFindMsgFile(QorMsgFileKind::Resource, name, QorMsgFallbackLanguage);
    // Both languages are tried before the next level, so an English text at level 0 hides a
    // translated one at level 1.
    QorMsg message = QorFindMsg(key, {own.get(), english.get()});
    if (!message.IsEmpty()) {
      text = message.BuildMessage();
      return true;
    }
  }
  return false;
}

QorUnicodeString QorResourceTexts::Get(const QorBaseUnknown& owner, const QorString& widgetName,
                                       const QorString& attribute, const QorUnicodeString& defaultText) {
  // Find writes text only on success, so the default survives a miss.
  QorUnicodeString text = defaultText;
  Find(owner, widgetName, attribute, text);
  return text;
}
