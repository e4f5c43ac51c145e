#pragma once

#include "QorBaseUnknown.h"
#include "QorString.h"
#include "QorUnicodeString.h"

// The library, the catalogue and the command class of the example module.
inline constexpr const char* QorExampleLibrary = "QorExampleToolbar";
inline constexpr const char* QorExampleCatalog = "QorExampleToolbar";
inline constexpr const char* QorExampleCommandClass = "QorExampleCommand";

// A message of the module's catalogue with its parameters, or the default text where the catalogue or the
// key is missing.
QorUnicodeString QorExampleText(const QorString& key, const QorUnicodeString& defaultText,
                                const QorUnicodeString* parameters = nullptr, int count = 0);

// What a button of the example toolbar starts: its header's argument names the action ("Hello" or
// "Count"). The command does its work as it is made, showing its answer in a message box, and the frame
// releases it at once.
class QorExampleCommand : public QorBaseUnknown {
 public:
  explicit QorExampleCommand(const QorString& action);
};

// The factory the frame calls, by the class name, with a pointer to the header's argument.
QorBaseUnknown* QorCreateExampleCommand(void* argument);
