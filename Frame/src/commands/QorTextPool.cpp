#include "QorTextPool.h"

#include <mutex>
#include <unordered_set>

namespace {

template <typename Text>
const Text* InternIn(const Text& text) {
  static std::mutex lock;
  // Never destroyed: headers and nodes released at exit still read their texts.
  static auto* pool = new std::unordered_set<Text>;
  std::lock_guard<std::mutex> hold(lock);
  return &*pool->insert(text).first;
}

}  // namespace

const QorString* QorInternText(const QorString& text) {
  return InternIn(text);
}

const QorUnicodeString* QorInternText(const QorUnicodeString& text) {
  return InternIn(text);
}
