#pragma once

#include <string>

class QorUnicodeString;

// Small text helpers of the shell.
std::string QorUtf8(const QorUnicodeString& text);
// Every line of text preceded by prefix; the answer ends with a line break unless text is empty.
std::string QorIndent(const std::string& text, const std::string& prefix);
// Lower case, in any script.
std::string QorLower(const std::string& text);
// True when text holds needle, whatever the case.
bool QorContainsNoCase(const std::string& text, const std::string& needle);
// A whole decimal number (an optional minus sign, digits); false for anything else.
bool QorParseInt(const std::string& text, int& value);
bool QorParseFloat(const std::string& text, float& value);
// "workshop Drafting "Drafting", workbench Sketching "Sketching"", or what is missing.
std::string QorDescribeContext();
// The name of a window button, as message boxes answer them: "OK", "Cancel", "closed"...
std::string QorButtonName(int button);
