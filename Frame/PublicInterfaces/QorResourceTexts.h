#pragma once

#include "QorBaseUnknown.h"
#include "QorFrameExport.h"
#include "QorString.h"
#include "QorUnicodeString.h"

// Widget texts of a class: files "<root>/<language>/<Name>.rsc" in the format of the message catalogues
// (docs/messages.md), where Name is what the owner's GetResourceFilename(level) answers. Level 0 is the
// owner's own class; the levels below are its bases, so a dialog inherits the texts its base class defines.
//
// Keys are "<widget>.<attribute>" ("warnNoName.Title", "barList.ShortHelp"); the owner's own texts (a
// dialog's title) have the attribute alone ("Title"), asked for with an empty widget name.
class QOR_FRAME_API QorResourceTexts {
 public:
  // The text of the widget's attribute ("Title", "ShortHelp", "Help", "LongHelp", "Text" or any other key):
  // for each level from 0 until the file name is empty, the language's file and then the English one; the
  // default when no file has it.
  static QorUnicodeString Get(const QorBaseUnknown& owner, const QorString& widgetName,
                              const QorString& attribute,
                              const QorUnicodeString& defaultText = QorUnicodeString());

  // As Get, but answers whether a file has the text; text is left unchanged when none has.
  static bool Find(const QorBaseUnknown& owner, const QorString& widgetName, const QorString& attribute,
                   QorUnicodeString& text);

  // The key under which a widget's attribute is written in a resource file.
  static QorString MakeKey(const QorString& widgetName, const QorString& attribute);

  // Levels searched at most, in case a class answers names without end.
  static constexpr int MaximumLevels = 64;
};
