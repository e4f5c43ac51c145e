// A module for the frame's tests: it offers one class by name, registered by its static constructors and
// taken out by its static destructors when the frame unloads it; loaded while a frame exists, it also gives
// the frame one command header of its own, as a module with commands does.
#include "QorApplicationFrame.h"
#include "QorBaseUnknown.h"
#include "QorCommandHeader.h"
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

// The frame owns the header from its construction; one left by an earlier load is kept.
struct QorTestPluginCommand {
  QorTestPluginCommand() {
    if (!l_QorApplicationFrame::GetFrame() || QorCommandHeader::GetHeaderFromList("QorTestPluginCommand", 0))
      return;
    auto* header =
        new QorCommandHeader("QorTestPluginCommand", "QorTestPlugin", "QorTestPluginObject", "Run", 1);
    header->SetDefaultTitle(QorUnicodeString("Plug-in Command"));
    header->SetTitle(QorUnicodeString("Plug-in Command"));
  }
};
const QorTestPluginCommand command;

}  // namespace
