/*
 * Tells where settings, admin files, modules and resources lie and which language is in use. A
 * value given through a setter comes first, then the environment, then a default; the admin
 * directory has no default and may be empty. The environment is read again at each call, so only
 * the values told are kept, and Reset drops them. An empty string counts as not told, which lets a
 * setter withdraw its own value.
 */
#include "QorFrameEnvironment.h"

#include <dlfcn.h>

#include <cctype>
#include <cstdlib>

#include "QorSystem.h"

namespace {

struct Told {
  QorString settings, admin, modules, resources, language;
};

Told& Overrides() {
  static Told told;
  return told;
}

QorString FromEnv(const char* name) {
  const char* value = QorGetEnv(name);
  return value ? QorString(value) : QorString();
}

// Asks the loader which file holds the code of GetModuleDirectory, and takes that file's folder.
// The answer is "." when the loader gives no name or the name has no folder part.
QorString FrameLibraryDirectory() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&QorFrameEnvironment::GetModuleDirectory), &info) == 0 || !info.dli_fname)
    return QorString(".");
  QorString directory, file;
  QorSplitPath(QorString(info.dli_fname), directory, file);
  return directory.IsEmpty() ? QorString(".") : directory;
}

// "fr_FR.UTF-8" gives "fr"; "C" and "POSIX" give nothing.
QorString LanguageOfLocale(const QorString& locale) {
  // The prefix test catches forms such as "C.UTF-8", which name an encoding but no language.
  if (locale.IsEmpty() || locale == "C" || locale == "POSIX" || locale.StartsWith("C.")) return QorString();
  int end = 0;
  while (end < locale.GetLengthInByte() && std::isalpha(static_cast<unsigned char>(locale.str()[end]))) ++end;
  return locale.SubString(0, end);
}

}  // namespace

// With XDG_CONFIG_HOME set to /cfg the answer is /cfg/qorframe/settings; without it, a HOME of /h
// gives /h/.config/qorframe/settings.
QorString QorFrameEnvironment::GetSettingsDirectory() {
  if (!Overrides().settings.IsEmpty()) return Overrides().settings;
  if (QorString dir = FromEnv("QOR_SETTINGS_DIR"); !dir.IsEmpty()) return dir;
  if (QorString xdg = FromEnv("XDG_CONFIG_HOME"); !xdg.IsEmpty()) return QorMakePath(xdg, "qorframe/settings");
  QorString home = FromEnv("HOME");
  return QorMakePath(home.IsEmpty() ? QorString(".") : home, ".config/qorframe/settings");
}

QorString QorFrameEnvironment::GetAdminDirectory() {
  if (!Overrides().admin.IsEmpty()) return Overrides().admin;
  return FromEnv("QOR_ADMIN_DIR");
}

QorString QorFrameEnvironment::GetModuleDirectory() {
  if (!Overrides().modules.IsEmpty()) return Overrides().modules;
  if (QorString dir = FromEnv("QOR_MODULE_DIR"); !dir.IsEmpty()) return dir;
  return FrameLibraryDirectory();
}

QorString QorFrameEnvironment::GetResourceDirectory() {
  if (!Overrides().resources.IsEmpty()) return Overrides().resources;
  if (QorString dir = FromEnv("QOR_RESOURCE_DIR"); !dir.IsEmpty()) return dir;
  // The default follows the module directory, so SetModuleDirectory moves the resources too unless
  // they were set on their own.
  return QorMakePath(GetModuleDirectory(), "resources");
}

// Starts from the folder of the frame library itself, so neither the setters nor the environment
// variables for modules and resources change it.
QorString QorFrameEnvironment::GetFrameTextsDirectory() {
  return QorMakePath(FrameLibraryDirectory(), "frame-resources");
}

QorString QorFrameEnvironment::GetLanguage() {
  if (!Overrides().language.IsEmpty()) return Overrides().language;
  // The first variable that is not empty decides, even if it names no language: LC_ALL=C with
  // LANG=fr_FR gives "en", not "fr".
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    QorString value = FromEnv(name);
    if (value.IsEmpty()) continue;
    QorString language = LanguageOfLocale(value);
    return language.IsEmpty() ? QorString("en") : language;
  }
  return QorString("en");
}

void QorFrameEnvironment::SetSettingsDirectory(const QorString& directory) { Overrides().settings = directory; }
void QorFrameEnvironment::SetAdminDirectory(const QorString& directory) { Overrides().admin = directory; }
void QorFrameEnvironment::SetModuleDirectory(const QorString& directory) { Overrides().modules = directory; }
void QorFrameEnvironment::SetResourceDirectory(const QorString& directory) { Overrides().resources = directory; }
void QorFrameEnvironment::SetLanguage(const QorString& language) { Overrides().language = language; }
// Empty when no language was told, even though GetLanguage would still find one.
QorString QorFrameEnvironment::GetToldLanguage() { return Overrides().language; }
void QorFrameEnvironment::Reset() { Overrides() = Told{}; }
