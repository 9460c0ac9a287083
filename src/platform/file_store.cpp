#include "platform/file_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/stop_codes.h"
#include "platform/write_all.h"

namespace platform {

namespace {

// Permission bits given to a data file that does not exist yet: personal data, owner only.
constexpr mode_t kNewFileMode = 0600;

// Closes the descriptor if it is open; used where an error is already being reported.
void closeQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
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

// The new contents of `path` in a temporary file beside it, synced and closed, with the
// permission bits of the file it will replace. On failure the temporary file is gone.
FileWrite writeTemporary(const std::string& path, std::string_view bytes, std::string& tempPath) {
  // The replacement keeps the permission bits of the file it replaces; a file that may not be
  // written is not replaced behind its back just because the directory would allow it.
  mode_t mode = kNewFileMode;
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
      return {errno, ReplaceStep::Create};
  }

  int fd = createTemporary(path, tempPath);
  if (fd < 0) return {errno, ReplaceStep::Create};

  auto fail = [&](ReplaceStep step) {
    const int error = errno;
    closeQuietly(fd);
    ::unlink(tempPath.c_str());
    return FileWrite{error, step};
  };
  if (const int error = writeAll(fd, bytes); error != 0) {
    errno = error;
    return fail(ReplaceStep::Write);
  }
  if (::fchmod(fd, mode) != 0) return fail(ReplaceStep::Write);
  if (::fsync(fd) != 0) return fail(ReplaceStep::Sync);
  const int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return fail(ReplaceStep::Close);
  return {};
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
  const FileReplacement one[] = {{path, bytes}};
  return replaceFiles(one);
}

FileWrite replaceFiles(std::span<const FileReplacement> files) {
  std::vector<std::string> temporaries;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string tempPath;
    if (FileWrite result = writeTemporary(files[i].path, files[i].bytes, tempPath);
        result.error != 0) {
      for (const std::string& temp : temporaries) ::unlink(temp.c_str());
      result.file = i;
      return result;
    }
    temporaries.push_back(std::move(tempPath));
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
      const int error = errno;
      for (std::size_t j = i; j < files.size(); ++j) ::unlink(temporaries[j].c_str());
      return {error, ReplaceStep::Rename, i};
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string dir = directoryOf(files[i].path);
    if (i > 0 && dir == directoryOf(files[i - 1].path)) continue;
    if (const int error = syncDirectory(dir); error != 0)
      return {error, ReplaceStep::SyncDirectory, i};
  }
  return {};
}

int stopCodeForFileError(int error, bool reading) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kAccessDenied;
    case ENOENT:
      return reading ? kFileNotFound : kPathNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return kPathNotFound;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return kDiskNotReady;
    case EUCLEAN:
    case EBADMSG:
      return kDiskDamaged;
    default:
      return kDeviceIoError;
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
