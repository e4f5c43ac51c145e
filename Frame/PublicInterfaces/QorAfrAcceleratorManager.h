#pragma once

#include "QorFrameExport.h"
#include "QorString.h"
#include "QorTypes.h"
#include "QorUnicodeString.h"

class QorCommandHeader;

// The frame's keyboard accelerators. An accelerator is a text of key names joined by "+", modifiers first
// ("Ctrl+Shift+F5"). Two accelerators are the same keys when they name the same set of keys: case, order,
// blanks and repetition do not matter, and a few key names have synonyms ("Control" is "Ctrl", "Escape" is
// "Esc"). An empty text and "QorAfrNull" (an accelerator taken away) name no key and clash with nothing. The
// full rule is in docs/headers.md.
class QOR_FRAME_API QorAfrAcceleratorManager {
 public:
  // The frame's manager (never null in this frame; callers still allow for none).
  static QorAfrAcceleratorManager* GetAcceleratorManager();

  QorAfrAcceleratorManager(const QorAfrAcceleratorManager&) = delete;
  QorAfrAcceleratorManager& operator=(const QorAfrAcceleratorManager&) = delete;

  // 0 when a and b are the same keys (they clash), 1 when they are not.
  int CheckAccelCompatibility(const QorUnicodeString& a, const QorUnicodeString& b) const;

  // The keys of an accelerator in one spelling: lower case, synonyms replaced, modifiers first in the order
  // ctrl, shift, alt, then the other keys in ascending order, each once, joined by "+". Empty for no key.
  static QorUnicodeString GetCanonicalForm(const QorUnicodeString& accelerator);

  // The set of keys of an accelerator in a form compared byte for byte: two accelerators clash when their
  // key sets are equal and not empty. Empty for no key. Computed once per accelerator, so that a search
  // through every header neither maps case nor splits texts again.
  static QorString GetKeySet(const QorUnicodeString& accelerator);

  // The visible header of lowest position whose accelerator clashes with accelerator, or null.
  QorCommandHeader* FindHeader(const QorUnicodeString& accelerator) const;
  // Starts the command of that header (StartCommand). Answers S_FALSE when no header has the accelerator,
  // else what StartCommand answers.
  HRESULT ProcessAccelerator(const QorUnicodeString& accelerator) const;

 private:
  QorAfrAcceleratorManager() = default;
};
