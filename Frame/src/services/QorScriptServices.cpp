#include "QorScriptServices.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "QorDiagnostics.h"
#include "QorSystem.h"

namespace {

constexpr std::string_view MacroExtension = ".macro";

std::optional<QorString>& ToldDirectory() {
  static std::optional<QorString> directory;
  return directory;
}

// The file a macro is made of: what a script names when it refers to the macro.
class QorScriptMacroFile : public QorBaseUnknown {
  QOR_DECLARE_CLASS
 public:
  explicit QorScriptMacroFile(QorString path) : _path(std::move(path)) {}
  const QorString& GetPath() const { return _path; }

 private:
  QorString _path;
};

QOR_IMPLEMENT_CLASS(QorScriptMacroFile, QorBaseUnknown, "QorFrame")

class QorScriptMacro : public QorIScriptProgram {
 public:
  explicit QorScriptMacro(QorString filePath) : _filePath(std::move(filePath)) {}

  HRESULT GetUnderlyingObject(QorBaseUnknown*& object) override {
    object = new (std::nothrow) QorScriptMacroFile(_filePath);
    return object ? S_OK : E_OUTOFMEMORY;
  }

 private:
  QorString _filePath;
};

struct MacroEntry {
  QorString fileName;
  QorUnicodeString name;
};

// The program name of a macro file, or nothing for a file that is not one: hidden files and names a path
// could not hold safely are left out.
std::optional<QorUnicodeString> MacroName(const QorDirEntry& entry) {
  const QorString& file = entry.name;
  if (entry.isDirectory || !QorIsSafeFileName(file) || !file.EndsWith(QorString(MacroExtension))) return {};
  int stem = file.GetLengthInByte() - static_cast<int>(MacroExtension.size());
  if (stem == 0) return {};
  return QorUnicodeString(file.SubString(0, stem));
}

// A folder of macro files, read once when it is made: the programs stay those it held then.
class QorScriptFolder : public QorIScriptContainer {
 public:
  explicit QorScriptFolder(QorString path) : _path(std::move(path)) { ReadPrograms(); }

  HRESULT GetPath(QorUnicodeString& path) override {
    path = QorUnicodeString(_path);
    return S_OK;
  }

  HRESULT GetNbPrograms(int& count) override {
    count = _readable ? static_cast<int>(_macros.size()) : 0;
    return _readable ? S_OK : E_FAIL;
  }

  HRESULT GetProgramName(int index, QorUnicodeString& name) override {
    if (!IsIndex(index)) return E_INVALIDARG;
    name = _macros[static_cast<std::size_t>(index)].name;
    return S_OK;
  }

  HRESULT GetProgram(int index, QorIScriptProgram*& program) override {
    program = nullptr;
    if (!IsIndex(index)) return E_INVALIDARG;
    program = new (std::nothrow)
        QorScriptMacro(QorMakePath(_path, _macros[static_cast<std::size_t>(index)].fileName));
    return program ? S_OK : E_OUTOFMEMORY;
  }

 private:
  bool IsIndex(int index) const { return index >= 0 && static_cast<std::size_t>(index) < _macros.size(); }

  void ReadPrograms() {
    QorDirectory* directory = QorOpenDirectory(_path.c_str());
    _readable = directory != nullptr;
    QorDirEntry entry;
    while (QorReadDirectory(directory, entry))
      if (auto name = MacroName(entry)) _macros.push_back({entry.name, *name});
    QorCloseDirectory(directory);
    // The system lists a folder in no particular order; the names give one that stays between runs.
    std::sort(_macros.begin(), _macros.end(),
              [](const MacroEntry& a, const MacroEntry& b) { return a.name < b.name; });
  }

  QorString _path;
  bool _readable = false;
  std::vector<MacroEntry> _macros;
};

// The folder as the container's path: absolute, without "." or ".." and without a trailing separator, so
// that the macro identifiers made from it stay the same however the folder was written.
QorString ContainerPath(const QorString& directory) {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(directory.str(), error).lexically_normal();
  std::string text = path.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return QorString(std::move(text));
}

class QorScriptFolderServices : public QorIScriptServices {
 public:
  HRESULT GetCurrentContainer(QorIScriptContainer*& container) override {
    container = nullptr;
    QorString directory = QorGetScriptContainerDirectory();
    if (directory.IsEmpty()) return S_FALSE;
    QorString path = ContainerPath(directory);
    // A macro identifier is the path, a backslash and the program name: the first backslash must end the
    // path.
    if (path.SearchSubString("\\") >= 0) {
      QorReportError("The macro folder \"" + path +
                     "\" is refused: a macro folder's path may not contain a backslash");
      return E_INVALIDARG;
    }
    container = new (std::nothrow) QorScriptFolder(path);
    return container ? S_OK : E_OUTOFMEMORY;
  }

  HRESULT GetReferenceText(QorBaseUnknown* object, QorUnicodeString& reference) override {
    if (!object || !object->IsAKindOf("QorScriptMacroFile")) return E_INVALIDARG;
    reference = QorUnicodeString(static_cast<QorScriptMacroFile*>(object)->GetPath());
    return S_OK;
  }
};

}  // namespace

HRESULT GetScriptServices(QorIScriptServices*& services) {
  services = new (std::nothrow) QorScriptFolderServices;
  return services ? S_OK : E_OUTOFMEMORY;
}

QorString QorGetScriptContainerDirectory() {
  if (ToldDirectory()) return *ToldDirectory();
  const char* variable = QorGetEnv("QOR_MACRO_DIR");
  return variable ? QorString(variable) : QorString();
}

void QorSetScriptContainerDirectory(const QorString& directory) {
  if (directory.IsEmpty())
    ToldDirectory().reset();
  else
    ToldDirectory() = directory;
}
