#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "QorFrameExport.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

// One message of a catalogue: literal text and the positions "{1}", "{2}", ... where parameters go. The
// placeholders are found once, when the text is read; building a message only copies pieces, so neither the
// text nor a parameter is ever read as a format.
class QOR_FRAME_API QorMsg {
 public:
  QorMsg() = default;
  // A message from a text written in code (a default): "{n}" with n from 1 is a placeholder, everything else
  // stands as written.
  explicit QorMsg(const QorUnicodeString& text);

  // True when there is no text at all: a missing key, or a key whose value is empty.
  bool IsEmpty() const { return _pieces.empty(); }

  // The text with parameter n (1-based) in place of each "{n}". A placeholder without a parameter (n above
  // count) stays visible as "{n}", so that a missing value shows instead of vanishing.
  QorUnicodeString BuildMessage(const QorUnicodeString* parameters = nullptr, int count = 0) const;

  // The pieces of a message, in order: literal text, or the number of a parameter (literal empty then).
  struct Piece {
    std::u32string literal;
    int parameter = 0;
  };
  void AppendLiteral(std::u32string_view text);
  void AppendParameter(int parameter);
  const std::vector<Piece>& GetPieces() const { return _pieces; }

 private:
  std::vector<Piece> _pieces;
};

// The messages of one file, by key.
using QorMsgTable = std::unordered_map<QorString, QorMsg>;

// The frame's message catalogues: UTF-8 files "<root>/<language>/<Name>.msg", one per catalogue, looked up in
// the user's language with English as the fallback (docs/messages.md gives the format and the lookup).
//
//   QorMsgCatalog catalog;
//   if (SUCCEEDED(catalog.LoadMsgCatalog("QorIconBrowse"))) pageLabel = catalog.GetCatalogMsg("PageLabel");
class QOR_FRAME_API QorMsgCatalog {
 public:
  // Loads the catalogue in the current language and in English. Answers S_OK when either file was found,
  // E_FAIL when neither exists or the name is not a safe file name (reported once).
  HRESULT LoadMsgCatalog(const QorString& name);

  // The message of the key: from the language's file, else from the English file, else an empty message.
  QorMsg GetCatalogMsg(const QorString& key) const;

  // The message of the key in the catalogue with the parameters inserted; the default text (with the same
  // parameters inserted) when the catalogue or the key is missing or the message is empty.
  static QorUnicodeString BuildMessage(const QorString& catalog, const QorString& key,
                                       const QorUnicodeString* parameters, int count,
                                       const QorUnicodeString& defaultText);

  // Roots searched after QorFrameEnvironment::GetResourceDirectory(), in the order they were added (a module
  // adds its own resources folder). Adding the same folder again changes nothing.
  static void AddSearchDirectory(const QorString& directory);
  // Forgets the added roots (tests, a host that reconfigures itself).
  static void ClearSearchDirectories();
  // The roots in search order.
  static std::vector<QorString> GetSearchDirectories();

  // Drops every file read so far (catalogues and widget texts); the next lookup reads the files again.
  static void ResetCache();

  // Reads the text of one file into messages: what the loader does with every file it reads. Each malformed
  // entry is reported with source and line and skipped; answers the number of entries skipped.
  static int ParseCatalogText(std::string_view bytes, const QorString& source, QorMsgTable& messages);

  // Files larger than this are refused.
  static constexpr std::size_t MaximumFileSize = 4u << 20;

 private:
  std::shared_ptr<const QorMsgTable> _language;
  std::shared_ptr<const QorMsgTable> _english;
};
