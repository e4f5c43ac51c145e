// A module for the frame's tests: it offers one class by name, registered by its static constructors and
// taken out by its static destructors when the frame unloads it.
#include "QorBaseUnknown.h"
#include "QorDictionary.h"

namespace {

class QorTestPluginObject : public QorBaseUnknown {
  QOR_DECLARE_CLASS
};

QOR_IMPLEMENT_CLASS(QorTestPluginObject, QorBaseUnknown, "QorTestPlugin")

// The argument counts the objects made; without it the factory makes none, as a factory that cannot
// allocate would.
QorBaseUnknown* fctCreateQorTestPluginObject(void* argument) {
  if (!argument) return nullptr;
  ++*static_cast<int*>(argument);
  return new QorTestPluginObject;
}

const QorFillDictionary entry("QorTestPluginObject", "QorTestPlugin", &fctCreateQorTestPluginObject);

}  // namespace
