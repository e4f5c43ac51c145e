#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "QorMsgCatalog.h"
#include "QorString.h"

// The files behind message catalogues and widget texts: where they are looked for, reading them once and
// keeping them. Shared by QorMsgCatalog and QorResourceTexts.
enum class QorMsgFileKind { Catalog, Resource };

// The messages of "<root>/<language>/<name>.<ext of kind>" from the first root that has the file, read once
// and kept; null when no root has it, when it cannot be read or is too large (reported), or when name is not
// a safe file name (reported once per name).
std::shared_ptr<const QorMsgTable> QorFindMsgFile(QorMsgFileKind kind, const QorString& name,
                                                  const QorString& language);

// The language whose files are read first; "en" when the frame's language cannot name a folder.
QorString QorMsgLanguage();
inline constexpr const char* QorMsgFallbackLanguage = "en";

// The message of key in the first table that has a non-empty one; an empty message when none has.
QorMsg QorFindMsg(const QorString& key, std::initializer_list<const QorMsgTable*> tables);

// When text[at] starts a placeholder "{n}" (n from 1 to 999, no leading zero), answers its length and sets
// number; otherwise answers 0.
std::size_t QorMatchPlaceholder(std::u32string_view text, std::size_t at, int& number);
