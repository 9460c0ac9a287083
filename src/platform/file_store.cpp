#include "platform/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// Permission bits given to a data file that does not exist yet: personal data, owner only.
constexpr mode_t kNewFileMode = 0600;

// Closes the descriptor if it is open; used where an error is already being reported.
void closeQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates a temporary file beside `path` that no one else has; its name goes to `tempPath`.
int createTemporary(const std::string& path, std::string& tempPath) {
  const std::string stem = (path.find('/') == std::string::npos ? "" : directoryOf(path) + "/") +
                           std::string(kTemporaryPrefix) + baseNameOf(path) + "-" +
                           std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(attempt);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

int syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  // Some file systems cannot sync a directory; the rename itself has then done what it can.
  if (::fsync(fd) != 0 && errno != EINVAL) error = errno;
  ::close(fd);
  return error;
}

}  // namespace

FileRead readWholeFile(const std::string& path) {
  FileRead result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = errno;
    return result;
  }
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      result.error = errno;
      result.bytes.clear();
      break;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return result;
}

FileWrite replaceFile(const std::string& path, std::string_view bytes) {
  // The replacement keeps the permission bits of the file it replaces.
  mode_t mode = kNewFileMode;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) mode = old.st_mode & 07777;

  std::string tempPath;
  int fd = createTemporary(path, tempPath);
  if (fd < 0) return {errno, ReplaceStep::Create};

  auto fail = [&](ReplaceStep step) {
    const int error = errno;
    closeQuietly(fd);
    ::unlink(tempPath.c_str());
    return FileWrite{error, step};
  };
  if (!writeAll(fd, bytes)) return fail(ReplaceStep::Write);
  if (::fchmod(fd, mode) != 0) return fail(ReplaceStep::Write);
  if (::fsync(fd) != 0) return fail(ReplaceStep::Sync);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(ReplaceStep::Close);
  if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail(ReplaceStep::Rename);

  if (const int error = syncDirectory(directoryOf(path)); error != 0)
    return {error, ReplaceStep::SyncDirectory};
  return {};
}

int stopCodeForFileError(int error, bool reading) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return 61;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return 70;
    case ENOENT:
      return reading ? 53 : 76;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return 76;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return 71;
    case EUCLEAN:
    case EBADMSG:
      return 72;
    default:
      return 57;
  }
}

void removeStaleTemporaries() {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(kTemporaryPrefix)) continue;
    struct stat info {};
    if (::lstat(entry->d_name, &info) == 0 && S_ISREG(info.st_mode)) ::unlink(entry->d_name);
  }
  ::closedir(dir);
}

}  // namespace platform
