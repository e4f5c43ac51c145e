#include "QorSettingStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "QorSettingFile.h"
#include "QorSystem.h"

namespace {

QorString Reason(const char* action, const QorString& path, int error) {
  return QorString("cannot ") + action + " \"" + path + "\": " + std::strerror(error);
}

QorString DirectoryOf(const QorString& path) {
  QorString directory, file;
  QorSplitPath(path, directory, file);
  return directory.IsEmpty() ? QorString(".") : directory;
}

QorString FileOf(const QorString& path) {
  QorString directory, file;
  QorSplitPath(path, directory, file);
  return file;
}

bool WriteAll(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// A rename is only durable once the folder that holds the name is on disk too.
bool SyncDirectory(const QorString& directory, QorString& problem) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    problem = Reason("flush the folder", directory, errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  ::close(fd);
  return true;
}

// Renames without ever replacing an existing file; answers false with errno set (EEXIST when taken).
bool RenameNoReplace(const QorString& from, const QorString& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the exclusive rename: a hard link fails on an existing name just as well.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  return ::unlink(from.c_str()) == 0;
}

QorString UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  return QorString(stamp);
}

// mkstemp's temporary names: the prefix and six letters or digits.
bool IsTemporaryOf(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

QorSettingFileStamp StampOf(const struct stat& info) {
  QorSettingFileStamp stamp;
  stamp.device = info.st_dev;
  stamp.inode = info.st_ino;
  stamp.size = info.st_size;
  stamp.modifiedSeconds = info.st_mtim.tv_sec;
  stamp.modifiedNanoseconds = info.st_mtim.tv_nsec;
  stamp.changedSeconds = info.st_ctim.tv_sec;
  stamp.changedNanoseconds = info.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace

bool QorStampSettingFile(const QorString& path, QorSettingFileStamp& stamp) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  stamp = StampOf(info);
  return true;
}

QorSettingLock::QorSettingLock(const QorString& lockPath) {
  _fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (_fd < 0) {
    _problem = Reason("open the lock file", lockPath, errno);
    return;
  }
  int result;
  do result = ::flock(_fd, LOCK_EX);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    _problem = Reason("lock", lockPath, errno);
    ::close(_fd);
    _fd = -1;
  }
}

QorSettingLock::~QorSettingLock() {
  if (_fd >= 0) ::close(_fd);
}

QorSettingRead QorReadSettingFile(const QorString& path, std::string& bytes, QorString& problem,
                                  QorSettingFileStamp* stamp) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return QorSettingRead::Missing;
    problem = Reason("open", path, errno);
    return QorSettingRead::Failed;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    problem = QorString("\"") + path + "\" is not a regular file";
    ::close(fd);
    return QorSettingRead::Failed;
  }
  std::string read;
  // Room for the whole file at once: a large file is not copied again at every block.
  read.reserve(static_cast<std::size_t>(
      std::clamp<off_t>(info.st_size + 1, 0, static_cast<off_t>(QorSettingsMaxFileSize) + 1)));
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      problem = Reason("read", path, errno);
      ::close(fd);
      return QorSettingRead::Failed;
    }
    if (got == 0) break;
    read.append(buffer, static_cast<std::size_t>(got));
    if (read.size() > QorSettingsMaxFileSize) {
      problem = QorString("\"") + path + "\" is larger than " +
                QorString::FromInt(QorSettingsMaxFileSize >> 20) + " MiB";
      ::close(fd);
      return QorSettingRead::Failed;
    }
  }
  ::close(fd);
  bytes = std::move(read);
  if (stamp) *stamp = StampOf(info);
  return QorSettingRead::Read;
}

namespace {

// A file of the repository's own to write over in place: a regular file with no other name. Whatever else is
// found under its name (a link, a file with a second name) goes, and a new file is made.
int OpenOwnFile(const QorString& path) {
  for (int flags : {0, O_EXCL}) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, 0600);
    if (fd < 0 && (errno != ELOOP || flags != 0 || ::unlink(path.c_str()) != 0)) return -1;
    if (fd < 0) continue;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1) return fd;
    ::close(fd);
    if (flags != 0 || ::unlink(path.c_str()) != 0) return -1;
  }
  return -1;
}

// Writes bytes over the file from its start and cuts it to their size, flushed to disk or not, and closes
// it; false with the system's error in error.
bool WriteOver(int fd, std::string_view bytes, bool flush, int& error) {
  bool written = WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
                 (!flush || ::fsync(fd) == 0);
  error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  return written;
}

bool ReplaceByTemporary(const QorString& path, std::string_view bytes, QorString& problem) {
  std::string temporary = path.str() + ".tmp-XXXXXX";
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    problem = Reason("create a temporary file beside", path, errno);
    return false;
  }
  int error = 0;
  const bool written = WriteOver(fd, bytes, true, error);
  if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
    if (written) error = errno;
    ::unlink(temporary.c_str());
    problem = Reason(written ? "rename the temporary file over" : "write the temporary file of", path, error);
    return false;
  }
  return SyncDirectory(DirectoryOf(path), problem);
}

}  // namespace

// The spare file is written and flushed, then exchanges names with the file: no file is made or removed,
// which costs the file system more than the writing itself, and the spare holds the former file until the
// next save. A file system without the exchange gets the spare renamed over the file.
bool QorReplaceSettingFile(const QorString& path, std::string_view bytes, QorString& problem) {
  const QorString spare = path + ".swap";
  int fd = OpenOwnFile(spare);
  if (fd < 0) return ReplaceByTemporary(path, bytes, problem);
  int error = 0;
  if (!WriteOver(fd, bytes, true, error)) {
    ::unlink(spare.c_str());
    problem = Reason("write the spare file of", path, error);
    return false;
  }
  if (::renameat2(AT_FDCWD, spare.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) != 0 &&
      ::rename(spare.c_str(), path.c_str()) != 0) {
    error = errno;
    ::unlink(spare.c_str());
    problem = Reason("rename the spare file over", path, error);
    return false;
  }
  return SyncDirectory(DirectoryOf(path), problem);
}

// Written over from the start and cut to its new size, never truncated to nothing first: some file systems
// (ext4) write a file truncated to nothing out to disk when it is closed.
bool QorOverwriteSettingFile(const QorString& path, std::string_view bytes, QorString& problem) {
  int fd = OpenOwnFile(path);
  if (fd < 0) {
    problem = Reason("open", path, errno);
    return false;
  }
  int error = 0;
  if (WriteOver(fd, bytes, false, error)) return true;
  problem = Reason("write", path, error);
  return false;
}

bool QorSetSettingFileAside(const QorString& path, QorString& aside, QorString& problem) {
  QorString base = path + ".corrupt-" + UtcStamp();
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    QorString candidate = attempt == 1 ? base : base + "-" + QorString::FromInt(attempt);
    if (RenameNoReplace(path, candidate)) {
      aside = candidate;
      return SyncDirectory(DirectoryOf(path), problem);
    }
    if (errno != EEXIST) {
      problem = Reason("set aside", path, errno);
      return false;
    }
  }
  problem = QorString("cannot set aside \"") + path + "\": every name for it is taken";
  return false;
}

void QorRemoveStaleTemporaries(const QorString& path) {
  std::string prefix = FileOf(path).str() + ".tmp-";
  std::error_code error;
  std::filesystem::directory_iterator entry(DirectoryOf(path).str(), error), end;
  for (; !error && entry != end; entry.increment(error))
    if (IsTemporaryOf(entry->path().filename().string(), prefix)) ::unlink(entry->path().c_str());
}

bool QorMakeSettingDirectory(const QorString& directory, QorString& problem) {
  std::error_code error;
  std::filesystem::create_directories(directory.str(), error);
  if (!error) return true;
  problem = QorString("cannot create the settings folder \"") + directory + "\": " + error.message();
  return false;
}
