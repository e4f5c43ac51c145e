#pragma once

#include "QorFrameExport.h"
#include "QorLists.h"
#include "QorString.h"
#include "QorUnicodeString.h"

// The user-interface languages of the frame (docs/messages.md). A language is offered when one of the
// message roots has a folder of that language code holding catalogues or widget texts. Its identifier, the
// value the "UserInterfaceLanguage" setting stores, is the code's letters as bytes: "en" is 0x656E, "fr"
// 0x6672; 0 stands for no choice (the locale's language, else English).

// Fills identifiers (replaced) with the languages offered, in the order of their codes.
QOR_FRAME_API void GetToolsOptionsUILanguageSettingsIdentifierList(QorRawCollint& identifiers);
// The name of the language of identifier in that language itself ("English", "Français"); the code when
// the platform has no name for it, empty for an identifier that names no language.
QOR_FRAME_API QorUnicodeString GetToolsOptionsUILanguageDialogIdentifier(int identifier);

// The code of identifier ("fr"), empty when it names no language; the identifier of a code, 0 for a text
// that is no language code (two or three lower-case ASCII letters).
QOR_FRAME_API QorString QorLanguageCodeOfIdentifier(int identifier);
QOR_FRAME_API int QorLanguageIdentifierOfCode(const QorString& code);
