#pragma once

#include "QorFrameExport.h"
#include "QorString.h"

// Where the frame finds and keeps its files. Each folder is, in order of precedence: what the frame was told
// (a command-line option, a test), an environment variable, a default.
class QOR_FRAME_API QorFrameEnvironment {
 public:
  // The user's settings: QOR_SETTINGS_DIR, else $XDG_CONFIG_HOME/qorframe/settings, else
  // $HOME/.config/qorframe/settings.
  static QorString GetSettingsDirectory();
  static void SetSettingsDirectory(const QorString& directory);

  // The administrator's read-only settings: QOR_ADMIN_DIR, else none (empty).
  static QorString GetAdminDirectory();
  static void SetAdminDirectory(const QorString& directory);

  // The modules the frame loads by name: QOR_MODULE_DIR, else the folder of the frame library itself.
  static QorString GetModuleDirectory();
  static void SetModuleDirectory(const QorString& directory);

  // Message catalogues and widget texts, one folder per language below it: QOR_RESOURCE_DIR, else the
  // "resources" folder beside the module folder.
  static QorString GetResourceDirectory();
  // The frame's own widget texts (the window buttons), beside its library in "frame-resources": looked up
  // after every other root, so that an application or a module can word them otherwise.
  static QorString GetFrameTextsDirectory();
  static void SetResourceDirectory(const QorString& directory);

  // The language of the user interface ("en", "fr"): what the frame was told (its "UserInterfaceLanguage"
  // setting), else the locale (LC_ALL, LC_MESSAGES, LANG), else "en".
  static QorString GetLanguage();
  static void SetLanguage(const QorString& language);
  // What the frame was told, empty when nothing: the locale then decides.
  static QorString GetToldLanguage();

  // Forgets everything the frame was told; the environment and the defaults apply again.
  static void Reset();
};
