/*
 * Moves a customisation between the running program and a file, in both directions. An export
 * gathers and encodes the whole state in memory before it touches the disk. An import loads the
 * file under a size limit, and the entry points that take a path hand the text on to those that
 * take text, with the path as the name shown in problems. Each preview or import builds its own
 * QorAfrCustomizationImport and calls Read, then Preview, then for an import Apply, so no state is
 * kept here between calls.
 */
#include "QorAfrCustomizationPorter.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "QorAfrCustomizationFile.h"
#include "QorAfrCustomizationImport.h"
#include "QorAfrCustomizationState.h"

namespace {

using File = QorAfrCustomizationFile;

QorString Quote(const QorString& text) {
  return "\"" + text + "\"";
}

HRESULT WriteFileAtomically(const QorString& path, const std::string& text, QorString& problem) {
  std::error_code error;
  std::filesystem::path target(path.str());
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  {
    // Binary mode keeps the line ends exactly as they are in text. The inner block closes the
    // stream before the rename, which Windows can refuse for an open file.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    // Catches a failed open as well as a failed write; the flush before it brings out errors on
    // bytes still in the buffer.
    if (!out) {
      problem = QorAfrCustomizationState::Message("Problem.CannotWrite", "cannot write {1}",
                                                  {Quote(QorString(temporary.string()))});
      std::filesystem::remove(temporary, error);
      return E_FAIL;
    }
  }
  std::filesystem::rename(temporary, target, error);
  if (error) {
    // The message is put together before the remove, which overwrites error.
    problem = QorAfrCustomizationState::Message("Problem.CannotWrite", "cannot write {1}", {Quote(path)}) +
              ": " + QorString(error.message());
    std::filesystem::remove(temporary, error);
    return E_FAIL;
  }
  return S_OK;
}

HRESULT ReadFileText(const QorString& path, std::string& text, QorString& problem) {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(path.str(), error);
  if (error) {
    problem = path + ": " + QorString(error.message());
    return E_FAIL;
  }
  // Checked before reading, so an oversized file is never loaded. A file of exactly MaxFileSize
  // bytes still passes.
  if (size > File::MaxFileSize) {
    problem = path + ": " +
              QorAfrCustomizationState::Message("Problem.TooLarge", "the file is larger than {1} bytes",
                                                {QorString::FromInt(File::MaxFileSize)});
    return E_FAIL;
  }
  std::ifstream in(path.str(), std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  // True when the file could not be opened. An empty file sets the fail bit on read, not on in, so
  // it gets through as an empty text and is left for Read to judge.
  if (!in) {
    problem =
        path + ": " + QorAfrCustomizationState::Message("Problem.CannotRead", "the file cannot be read");
    return E_FAIL;
  }
  text = read.str();
  return S_OK;
}

}  // namespace

HRESULT QorAfrCustomizationPorter::ExportText(std::string& text, QorString& problem) {
  std::optional<std::string> written = QorAfrCustomizationState::Gather().Write();
  if (!written) {
    problem = QorAfrCustomizationState::Message("Problem.CannotEncode",
                                                "the customisation holds a text that cannot be written");
    return E_FAIL;
  }
  text = std::move(*written);
  return S_OK;
}

HRESULT QorAfrCustomizationPorter::Export(const QorString& path, QorString& problem) {
  std::string text;
  if (FAILED(ExportText(text, problem))) return E_FAIL;
  return WriteFileAtomically(path, text, problem);
}

HRESULT QorAfrCustomizationPorter::PreviewText(const std::string& text, const QorString& name, int mode,
                                               QorAfrImportPreview& preview, QorString& problem) {
  QorAfrCustomizationState::MessageScope messages;
  QorAfrCustomizationImport import(mode);
  if (!import.Read(text, name, problem)) return E_FAIL;
  preview = import.Preview();
  return S_OK;
}

HRESULT QorAfrCustomizationPorter::ImportText(const std::string& text, const QorString& name, int mode,
                                              bool acceptConflicts, QorAfrImportPreview& preview,
                                              QorString& problem) {
  return ImportText(text, name, mode, acceptConflicts, false, preview, problem);
}

// S_OK means applied and E_FAIL means refused or failed. S_FALSE means stopped at unaccepted
// conflicts; since SUCCEEDED is true for it, a caller must compare with S_OK to know that the
// import took place.
HRESULT QorAfrCustomizationPorter::ImportText(const std::string& text, const QorString& name, int mode,
                                              bool acceptConflicts, bool fromCustomizeDialog,
                                              QorAfrImportPreview& preview, QorString& problem) {
  QorAfrCustomizationState::MessageScope messages;
  QorAfrCustomizationImport import(mode);
  if (!import.Read(text, name, problem)) return E_FAIL;
  // Filled before the conflicts are tested, so a caller that gets S_FALSE can show them and call
  // again with acceptConflicts set.
  preview = import.Preview();
  if (!preview.conflicts.empty() && !acceptConflicts) {
    problem =
        name + ": " +
        QorAfrCustomizationState::Message(
            "Problem.NotAccepted", "not imported, its conflicts were not accepted: nothing was changed");
    return S_FALSE;
  }
  // Must come before Apply, which refuses to run under an open Customize dialog unless told that
  // the dialog started the import.
  if (fromCustomizeDialog) import.AllowOpenCustomizeDialog();
  return import.Apply(problem);
}

HRESULT QorAfrCustomizationPorter::Preview(const QorString& path, int mode, QorAfrImportPreview& preview,
                                           QorString& problem) {
  std::string text;
  if (FAILED(ReadFileText(path, text, problem))) return E_FAIL;
  return PreviewText(text, path, mode, preview, problem);
}

HRESULT QorAfrCustomizationPorter::Import(const QorString& path, int mode, bool acceptConflicts,
                                          QorAfrImportPreview& preview, QorString& problem) {
  std::string text;
  if (FAILED(ReadFileText(path, text, problem))) return E_FAIL;
  return ImportText(text, path, mode, acceptConflicts, preview, problem);
}

HRESULT QorAfrCustomizationPorter::ImportFromCustomizeDialog(const QorString& path, int mode,
                                                             bool acceptConflicts,
                                                             QorAfrImportPreview& preview,
                                                             QorString& problem) {
  std::string text;
  if (FAILED(ReadFileText(path, text, problem))) return E_FAIL;
  return ImportText(text, path, mode, acceptConflicts, true, preview, problem);
}
