#include "QorFrameLanguages.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <set>
#include <string>

#include "QorMsgCatalog.h"

namespace {

bool IsLanguageCode(const std::string& code) {
  if (code.size() < 2 || code.size() > 3) return false;
  for (char letter : code)
    if (letter < 'a' || letter > 'z') return false;
  return true;
}

// A language folder counts when a translator put texts in it: a folder left empty offers nothing.
bool HoldsTexts(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::filesystem::path& path = entry->path();
    if ((path.extension() == ".msg" || path.extension() == ".rsc") && entry->is_regular_file(error))
      return true;
  }
  return false;
}

std::set<std::string> OfferedCodes() {
  std::set<std::string> codes;
  for (const QorString& root : QorMsgCatalog::GetSearchDirectories()) {
    std::error_code error;
    for (std::filesystem::directory_iterator entry(root.str(), error), end; !error && entry != end;
         entry.increment(error)) {
      std::string name = entry->path().filename().string();
      if (IsLanguageCode(name) && entry->is_directory(error) && HoldsTexts(entry->path())) codes.insert(name);
    }
  }
  return codes;
}

}  // namespace

QorString QorLanguageCodeOfIdentifier(int identifier) {
  std::string code;
  for (int shift = 16; shift >= 0; shift -= 8)
    if (int letter = (identifier >> shift) & 0xFF; letter != 0 || !code.empty())
      code += static_cast<char>(letter);
  // Every letter the identifier holds must be one of a code, and nothing may stand above them.
  if ((identifier & ~0xFFFFFF) != 0 || !IsLanguageCode(code)) return QorString();
  return QorString(code);
}

int QorLanguageIdentifierOfCode(const QorString& code) {
  if (!IsLanguageCode(code.str())) return 0;
  int identifier = 0;
  for (char letter : code.str()) identifier = identifier << 8 | static_cast<unsigned char>(letter);
  return identifier;
}

void GetToolsOptionsUILanguageSettingsIdentifierList(QorRawCollint& identifiers) {
  identifiers = QorRawCollint();
  for (const std::string& code : OfferedCodes())
    identifiers.Append(QorLanguageIdentifierOfCode(QorString(code)));
}

QorUnicodeString GetToolsOptionsUILanguageDialogIdentifier(int identifier) {
  QorString code = QorLanguageCodeOfIdentifier(identifier);
  if (code.IsEmpty()) return QorUnicodeString();
  icu::Locale language(code.str().c_str());
  icu::UnicodeString name;
  language.getDisplayLanguage(language, name);
  // ICU answers the code itself for a language it has no name for; names begin with a capital in a list.
  std::string utf8;
  if (name.isEmpty()) return QorUnicodeString(code);
  UChar32 first = name.char32At(0);
  name.replace(0, U16_LENGTH(first), u_totitle(first));
  name.toUTF8String(utf8);
  return QorUnicodeString(utf8.c_str());
}
