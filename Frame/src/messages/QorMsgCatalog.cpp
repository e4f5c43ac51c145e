/*
 * Looks a key up in the current language's catalogue first and then in the fallback language's, so
 * that a text without a translation still appears.
 */
#include "QorMsgCatalog.h"

#include "QorMsgFiles.h"

HRESULT QorMsgCatalog::LoadMsgCatalog(const QorString& name) {
  const QorString language = QorMsgLanguage();
  _language = QorFindMsgFile(QorMsgFileKind::Catalog, name, language);
  // With the fallback language current, a second lookup would only give the same table again.
  _english = language == QorMsgFallbackLanguage
                 ? nullptr
                 : QorFindMsgFile(QorMsgFileKind::Catalog, name, QorMsgFallbackLanguage);
  return _language || _english ? S_OK : E_FAIL;
}

QorMsg QorMsgCatalog::GetCatalogMsg(const QorString& key) const {
  return QorFindMsg(key, {_language.get(), _english.get()});
}

QorUnicodeString QorMsgCatalog::BuildMessage(const QorString& catalog, const QorString& key,
                                             const QorUnicodeString* parameters, int count,
                                             const QorUnicodeString& defaultText) {
  QorMsgCatalog messages;
  QorMsg message;
  // A missing catalogue, an unknown key and an empty text all leave message empty, so one test
  // brings in defaultText.
  if (SUCCEEDED(messages.LoadMsgCatalog(catalog))) message = messages.GetCatalogMsg(key);
  if (message.IsEmpty()) message = QorMsg(defaultText);
  return message.BuildMessage(parameters, count);
}
