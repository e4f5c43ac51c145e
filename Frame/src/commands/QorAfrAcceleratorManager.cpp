/*
 * Reduces accelerator texts to sorted sets of key names, so that case, key order and alternative
 * spellings make no difference when two are compared. Keys does the parsing for the other methods:
 * GetCanonicalForm joins its result into a readable text, and GetKeySet into a search key.
 * ProcessAccelerator uses that key to find a visible header in the current command list and starts
 * its command.
 */
#include "QorAfrAcceleratorManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "QorCommandHeader.h"

namespace {

// Modifiers come first in the canonical form, in this order.
const std::vector<std::u32string>& Modifiers() {
  static const std::vector<std::u32string> modifiers{U"ctrl", U"shift", U"alt"};
  return modifiers;
}

// Other spellings of a key, in lower case, and the name they stand for.
std::u32string Synonym(const std::u32string& name) {
  static const std::vector<std::pair<std::u32string, std::u32string>> synonyms{
      {U"control", U"ctrl"},  {U"escape", U"esc"},    {U"return", U"enter"},      {U"delete", U"del"},
      {U"ins", U"insert"},    {U"pgup", U"pageup"},   {U"prior", U"pageup"},      {U"page_up", U"pageup"},
      {U"pgdn", U"pagedown"}, {U"next", U"pagedown"}, {U"page_down", U"pagedown"}};
  for (const auto& [other, key] : synonyms)
    if (name == other) return key;
  return name;
}

std::u32string Trimmed(const std::u32string& text) {
  auto blank = [](char32_t c) { return c == U' ' || c == U'\t'; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  // base() points just past the last character that is not blank. In a text of blanks only, first
  // is the end and last the beginning, so the test below gives an empty string.
  auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::u32string(first, last) : std::u32string();
}

// The key names of an accelerator, lower case, each once. A "+" that stands where a key name is expected
// (the text "+", or "Ctrl++") is the plus key itself.
std::vector<std::u32string> Keys(const QorUnicodeString& accelerator) {
  if (accelerator.IsEmpty()) return {};
  std::u32string text = Trimmed(accelerator.ToLower().chars());
  std::vector<std::u32string> keys;
  // The comparison comes after lowering the case, so this word means no accelerator in whatever
  // case it is written.
  if (text.empty() || text == U"qorafrnull") return keys;
  std::u32string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // In "ctrl++" the first "+" follows a name and separates; the second finds current empty and
    // the text at its end, so it is the key. In "+a" the "+" is followed by a name, so it
    // separates, and the empty name before it is erased below.
    bool plusKey = c == U'+' && Trimmed(current).empty() && (i + 1 == text.size() || text[i + 1] == U'+');
    if (c == U'+' && !plusKey) {
      keys.push_back(Trimmed(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  keys.push_back(Trimmed(current));
  std::erase(keys, std::u32string());
  // Synonyms are replaced before sorting and removing duplicates, so "Ctrl+Control" ends up as a
  // single key.
  for (std::u32string& key : keys) key = Synonym(key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace

QorAfrAcceleratorManager* QorAfrAcceleratorManager::GetAcceleratorManager() {
  static QorAfrAcceleratorManager manager;
  return &manager;
}

QorUnicodeString QorAfrAcceleratorManager::GetCanonicalForm(const QorUnicodeString& accelerator) {
  std::vector<std::u32string> keys = Keys(accelerator);
  std::vector<std::u32string> ordered;
  // Keys gives alphabetical order, so the modifiers are taken out and put in front: "S+Shift+Ctrl"
  // becomes "ctrl+shift+s".
  for (const std::u32string& modifier : Modifiers())
    if (std::erase(keys, modifier) > 0) ordered.push_back(modifier);
  ordered.insert(ordered.end(), keys.begin(), keys.end());
  std::u32string form;
  for (const std::u32string& key : ordered) form += (form.empty() ? U"" : U"+") + key;
  return QorUnicodeString(form);
}

// Each key is written with its length first: no key name can then run into the next one, whatever
// characters it holds.
QorString QorAfrAcceleratorManager::GetKeySet(const QorUnicodeString& accelerator) {
  std::string set;
  for (const std::u32string& key : Keys(accelerator)) {
    const QorString bytes = QorUnicodeString(key).ConvertToUTF8();
    // "Ctrl+S" gives "4:ctrl1:s"; the length counts UTF-8 bytes.
    set += std::to_string(bytes.GetLengthInByte()) + ':' + bytes.str();
  }
  return QorString(set);
}

int QorAfrAcceleratorManager::CheckAccelCompatibility(const QorUnicodeString& a,
                                                      const QorUnicodeString& b) const {
  std::vector<std::u32string> keysA = Keys(a);
  // 0 means the same keys and 1 means different ones. Two empty accelerators give 1, since having
  // no keys is not a match.
  return !keysA.empty() && keysA == Keys(b) ? 0 : 1;
}

QorCommandHeader* QorAfrAcceleratorManager::FindHeader(const QorUnicodeString& accelerator) const {
  const QorString wanted = GetKeySet(accelerator);
  if (wanted.IsEmpty()) return nullptr;
  const QorCommandHeaderList* list = QorCommandHeaderList::GetCurrentList();
  if (!list) return nullptr;
  // Positions start at 1, and a result of 0 or less ends the search. It goes on past hidden
  // headers, so one of them does not block a visible header with the same keys.
  for (int position = list->FindAcceleratorKeys(wanted, 1); position > 0;
       position = list->FindAcceleratorKeys(wanted, position + 1)) {
    QorCommandHeader* header = list->GetHeader(position);
    if (header->GetVisibility()) return header;
  }
  return nullptr;
}

HRESULT QorAfrAcceleratorManager::ProcessAccelerator(const QorUnicodeString& accelerator) const {
  QorCommandHeader* header = FindHeader(accelerator);
  // S_FALSE tells the caller that no visible command has these keys; otherwise the result is that
  // of StartCommand.
  return header ? header->StartCommand() : S_FALSE;
}
