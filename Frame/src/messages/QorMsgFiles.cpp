/*
 * Finds the text file for a kind, name and language under an ordered list of root directories,
 * parses it and keeps the table for later lookups. QorFindMsgFile checks the name, compares the
 * roots with those the kept tables came from, and reads from disk only when its key is not kept.
 * The state is shared by the whole process behind one mutex, which the public functions that use
 * it lock; the helpers that are handed this state expect the lock to be held already.
 */
#include "QorMsgFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "QorDiagnostics.h"
#include "QorFrameEnvironment.h"
#include "QorSystem.h"

namespace {

using FileKey = std::tuple<QorMsgFileKind, QorString, QorString>;

struct MsgFiles {
  std::mutex mutex;
  std::vector<QorString> addedRoots;
  // The roots the kept files were found under: when the roots change, the kept files no longer answer.
  std::vector<QorString> rootsOfKeptFiles;
  // Null is kept as well, so a missing or refused file is neither searched for nor reported again
  // until the roots change or ResetCache runs.
  std::map<FileKey, std::shared_ptr<const QorMsgTable>> kept;
  std::set<QorString> refusedNames;
};

MsgFiles& Files() {
  static MsgFiles files;
  return files;
}

const char* Extension(QorMsgFileKind kind) {
  return kind == QorMsgFileKind::Catalog ? ".msg" : ".rsc";
}

// The main resource directory comes first when there is one, then the added roots in the order
// they were added; an added root equal to the main one is not searched twice.
std::vector<QorString> RootsInOrder(const std::vector<QorString>& addedRoots) {
  std::vector<QorString> roots;
  if (QorString main = QorFrameEnvironment::GetResourceDirectory(); !main.IsEmpty()) roots.push_back(main);
  for (const QorString& root : addedRoots)
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  return roots;
}

// Reports a refused name the first time it is met; answers false for such a name.
bool CheckName(MsgFiles& files, const QorString& name, const char* what) {
  if (QorIsSafeFileName(name)) return true;
  if (files.refusedNames.insert(name).second)
    QorReportError(QorString("The ") + what + " name \"" + name +
                   "\" cannot name a file; its texts are not read");
  return false;
}

enum class ReadResult { Missing, Read, Refused };

ReadResult ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(path, error);
  // Tested before error, because status may set error for a missing path too, and a missing file
  // is an ordinary case that goes unreported.
  if (status.type() == std::filesystem::file_type::not_found) return ReadResult::Missing;
  const QorString name(path.string());
  if (error) {
    QorReportError(name + ": cannot be read (" + error.message() + "); its texts are not read");
    return ReadResult::Refused;
  }
  if (status.type() != std::filesystem::file_type::regular) {
    QorReportError(name + ": not a regular file; its texts are not read");
    return ReadResult::Refused;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  std::ifstream in(path, std::ios::binary);
  if (error || !in) {
    QorReportError(name + ": cannot be read; its texts are not read");
    return ReadResult::Refused;
  }
  // Reading at most one byte past the limit keeps a file that grows meanwhile from being read without end.
  bytes.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(size, QorMsgCatalog::MaximumFileSize)) + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The buffer is one byte longer than the file, so it is cut to what was read: a 10-byte file
  // asks for 11 and keeps 10.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // The first test catches a file already too large, the second one that grew after its size was
  // taken.
  if (size > QorMsgCatalog::MaximumFileSize || bytes.size() > QorMsgCatalog::MaximumFileSize) {
    QorReportError(name + ": larger than " + QorString::FromInt(QorMsgCatalog::MaximumFileSize) +
                   " bytes; refused");
    return ReadResult::Refused;
  }
  // Reaching the end sets the eof and fail bits on a normal read, so only bad tells a real
  // failure.
  if (in.bad()) {
    QorReportError(name + ": cannot be read; its texts are not read");
    return ReadResult::Refused;
  }
  return ReadResult::Read;
}

std::shared_ptr<const QorMsgTable> ReadFromRoots(const std::vector<QorString>& roots,
                                                 const QorString& relative) {
  for (const QorString& root : roots) {
    const QorString path = QorMakePath(root, relative);
    std::string bytes;
    switch (ReadWholeFile(path.str(), bytes)) {
      case ReadResult::Missing:
        continue;
      case ReadResult::Refused:
        // A refused file ends the search, while a missing one lets the next root answer.
        return nullptr;
      case ReadResult::Read: {
        auto table = std::make_shared<QorMsgTable>();
        QorMsgCatalog::ParseCatalogText(bytes, path, *table);
        return table;
      }
    }
  }
  return nullptr;
}

}  // namespace

std::shared_ptr<const QorMsgTable> QorFindMsgFile(QorMsgFileKind kind, const QorString& name,
                                                  const QorString& language) {
  MsgFiles& files = Files();
  std::lock_guard lock(files.mutex);
  if (!CheckName(files, name, kind == QorMsgFileKind::Catalog ? "catalogue" : "resource file"))
    return nullptr;
  std::vector<QorString> roots = RootsInOrder(files.addedRoots);
  // Searched last, so that a file under another root takes precedence over the frame's own texts.
  roots.push_back(QorFrameEnvironment::GetFrameTextsDirectory());
  // Compared on every call, since the main directory comes from the environment and can differ
  // without AddSearchDirectory being called.
  if (roots != files.rootsOfKeptFiles) {
    files.kept.clear();
    files.rootsOfKeptFiles = roots;
  }
  FileKey key{kind, name, language};
  if (auto found = files.kept.find(key); found != files.kept.end()) return found->second;
  auto table = ReadFromRoots(roots, QorMakePath(language, name + Extension(kind)));
  files.kept.emplace(std::move(key), table);
  return table;
}

QorString QorMsgLanguage() {
  const QorString language = QorFrameEnvironment::GetLanguage();
  MsgFiles& files = Files();
  std::lock_guard lock(files.mutex);
  // The language becomes a folder in the path, so it must pass the same check as a file name.
  return CheckName(files, language, "language") ? language : QorString(QorMsgFallbackLanguage);
}

// The first table with a non-empty text wins; null tables are skipped, so callers can pass a
// language that was not found.
QorMsg QorFindMsg(const QorString& key, std::initializer_list<const QorMsgTable*> tables) {
  for (const QorMsgTable* table : tables) {
    if (!table) continue;
    auto found = table->find(key);
    if (found != table->end() && !found->second.IsEmpty()) return found->second;
  }
  return QorMsg();
}

void QorMsgCatalog::AddSearchDirectory(const QorString& directory) {
  if (directory.IsEmpty()) return;
  MsgFiles& files = Files();
  std::lock_guard lock(files.mutex);
  if (std::find(files.addedRoots.begin(), files.addedRoots.end(), directory) == files.addedRoots.end())
    files.addedRoots.push_back(directory);
}

void QorMsgCatalog::ClearSearchDirectories() {
  MsgFiles& files = Files();
  std::lock_guard lock(files.mutex);
  // The kept tables can stay: the next QorFindMsgFile sees different roots and drops them.
  files.addedRoots.clear();
}

std::vector<QorString> QorMsgCatalog::GetSearchDirectories() {
  MsgFiles& files = Files();
  std::lock_guard lock(files.mutex);
  return RootsInOrder(files.addedRoots);
}

void QorMsgCatalog::ResetCache() {
  MsgFiles& files = Files();
  std::lock_guard lock(files.mutex);
  // Files are read again at their next lookup, and refused names are reported anew. Tables already
  // handed out live on through their shared pointers.
  files.kept.clear();
  files.refusedNames.clear();
}
