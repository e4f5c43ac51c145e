// The command class of the sample application's headers: it tells that it ran, and that is all.

#include <iostream>

#include "QorBaseUnknown.h"
#include "QorDictionary.h"

namespace {

// What the frame creates when a sample command starts. It is no command: its work is done in the factory,
// and the frame releases it at once.
class QorSampleCommandRun : public QorBaseUnknown {};

QorBaseUnknown* CreateSampleCommand(void* argument) {
  const auto* name = static_cast<const QorString*>(argument);
  std::cout << "ran the sample command \"" << (name ? name->str() : std::string()) << "\"\n";
  return new QorSampleCommandRun;
}

const QorFillDictionary registration("QorSampleCommand", "qorframe", CreateSampleCommand);

}  // namespace
