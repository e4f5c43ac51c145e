/*
 * Splits a message text once, at construction, into literal pieces and numbered placeholders, so
 * that it can be filled with parameters repeatedly. The constructor scans with QorMatchPlaceholder
 * and appends pieces in text order; BuildMessage joins them again. A piece with parameter 0 is
 * literal, so placeholder numbers start at 1.
 */
#include "QorMsgFiles.h"

std::size_t QorMatchPlaceholder(std::u32string_view text, std::size_t at, int& number) {
  constexpr std::size_t maximumDigits = 3;
  if (at >= text.size() || text[at] != U'{') return 0;
  std::size_t end = at + 1;
  int value = 0;
  while (end < text.size() && end - at - 1 < maximumDigits && text[end] >= U'0' && text[end] <= U'9') {
    value = value * 10 + static_cast<int>(text[end] - U'0');
    ++end;
  }
  const std::size_t digits = end - at - 1;
  // "{0}", "{01}" and "{1234}" stay literal: in the last, the loop stops after three digits and
  // text[end] is '4', not the brace. Without leading zeros, BuildMessage can give back an unfilled
  // placeholder exactly as written.
  if (digits == 0 || text[at + 1] == U'0' || end >= text.size() || text[end] != U'}') return 0;
  number = value;
  return digits + 2;
}

QorMsg::QorMsg(const QorUnicodeString& text) {
  const std::u32string_view chars = text.chars();
  std::size_t literalStart = 0;
  for (std::size_t at = 0; at < chars.size(); ++at) {
    int number = 0;
    const std::size_t length = QorMatchPlaceholder(chars, at, number);
    if (length == 0) continue;
    AppendLiteral(chars.substr(literalStart, at - literalStart));
    AppendParameter(number);
    // The loop's own ++at supplies the last step past the placeholder.
    at += length - 1;
    literalStart = at + 1;
  }
  AppendLiteral(chars.substr(literalStart));
}

void QorMsg::AppendLiteral(std::u32string_view text) {
  if (text.empty()) return;
  if (!_pieces.empty() && _pieces.back().parameter == 0)
    _pieces.back().literal += text;
  else
    _pieces.push_back(Piece{std::u32string(text), 0});
}

void QorMsg::AppendParameter(int parameter) {
  if (parameter >= 1) _pieces.push_back(Piece{std::u32string(), parameter});
}

QorUnicodeString QorMsg::BuildMessage(const QorUnicodeString* parameters, int count) const {
  if (!parameters) count = 0;
  std::u32string text;
  for (const Piece& piece : _pieces) {
    if (piece.parameter == 0)
      text += piece.literal;
    else if (piece.parameter <= count)
      text += parameters[piece.parameter - 1].chars();
    else
      text += U"{" + QorUnicodeString::FromInt(piece.parameter).chars() + U"}";
  }
  return QorUnicodeString(std::move(text));
}
