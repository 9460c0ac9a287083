#include "platform/files/file_store.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/save_commit.h"
#include "platform/files/unique_fd.h"
#include "platform/files/write_all.h"

namespace billing::platform {

namespace {

// Permission bits given to a data file that does not exist yet: personal data, owner only.
constexpr mode_t kNewFileMode = 0600;

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// `name` in the directory of `path`.
std::string besides(const std::string& path, std::string_view name) {
  return (path.find('/') == std::string::npos ? "" : directoryOf(path) + "/") + std::string(name);
}

std::string baseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// 0, or the errno of the call that failed.
template <typename Call>
int errorOf(Call call) {
  return call() == 0 ? 0 : errno;
}

int syncDirectory(const std::string& dir) {
  const UniqueFd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return errno;
  const int error = errorOf([&] { return ::fsync(fd.get()); });
  // Some file systems cannot sync a directory; the rename itself has then done what it can.
  return error == EINVAL ? 0 : error;
}

// The permission bits the new contents of `path` get, or the errno that refuses the save.
int modeForReplacement(const std::string& path, mode_t& mode) {
  mode = kNewFileMode;
  struct stat old {};
  if (::lstat(path.c_str(), &old) != 0) return errno == ENOENT ? 0 : errno;
  if (S_ISDIR(old.st_mode)) return EISDIR;
  if (!S_ISREG(old.st_mode)) return 0;  // a link or a special file: replaced by a regular file
  // A file that may not be written is not replaced behind its back just because the directory
  // would allow it: neither when the system refuses it nor, for root, when no write bit is set.
  if ((old.st_mode & 0222) == 0) return EACCES;
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  mode = old.st_mode & 07777;
  return 0;
}

ContentWriter bytesWriter(std::string_view bytes) {
  return [bytes](int fd) { return writeAll(fd, bytes); };
}

ContentWriter contentOf(const FileReplacement& file) {
  return file.write ? file.write : bytesWriter(file.bytes);
}

// Writes the content to a new file `path` (O_EXCL) with `mode`, synced and closed. On failure the
// file is gone; `failedStep` tells where it failed.
int writeNewFile(const std::string& path, const ContentWriter& content, mode_t mode,
                 SystemStep& failedStep) {
  failedStep = SystemStep::Create;
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
  if (!fd.valid()) return errno;
  int error = errorOf([&] {
    errno = content(fd.get());
    return errno == 0 ? ::fchmod(fd.get(), mode) : -1;
  });
  if (error == 0) {
    failedStep = SystemStep::Sync;
    error = errorOf([&] { return ::fsync(fd.get()); });
  }
  const int closeError = fd.close();
  if (error == 0 && closeError != 0) {
    failedStep = SystemStep::Close;
    error = closeError;
  }
  if (error == 0) failedStep = SystemStep::None;
  if (error != 0) ::unlink(path.c_str());
  return error;
}

// Creates the temporary file of `path` under a name no one else has, into `temporary`.
int writeTemporary(const std::string& path, const ContentWriter& content, mode_t mode,
                   std::string& temporary, SystemStep& failedStep) {
  const std::string stem = besides(path, std::string(kTemporaryPrefix) + baseNameOf(path));
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = stem + "-" + nextSaveSuffix();
    const int error = writeNewFile(temporary, content, mode, failedStep);
    if (error != EEXIST || failedStep != SystemStep::Create) return error;
  }
  return EEXIST;
}

// Gives `temporary` the name `target` only while no file has it (EEXIST then): 0, or -1 and errno.
int renameNoReplace(const std::string& temporary, const std::string& target) {
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without that rename: a hard link is refused as atomically when the name is
  // taken, and the temporary name then goes.
  if (::link(temporary.c_str(), target.c_str()) != 0) return -1;
  ::unlink(temporary.c_str());
  return 0;
}

// The errors of a link on a file system that has no hard links (exFAT, some network shares).
bool noHardLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

void removeAll(const std::vector<CommitEntry>& entries) {
  for (const CommitEntry& entry : entries) ::unlink(entry.temporary.c_str());
}

// The temporary files, synced, with the permission bits of the files they replace; on failure
// none is left.
FileWrite writeTemporaries(std::span<const FileReplacement> files,
                           std::vector<CommitEntry>& entries) {
  std::vector<mode_t> modes(files.size());
  for (std::size_t i = 0; i < files.size(); ++i)
    if (const int error = modeForReplacement(files[i].path, modes[i]); error != 0)
      return {{error, SystemStep::Create}, i};
  for (std::size_t i = 0; i < files.size(); ++i) {
    CommitEntry entry{{}, files[i].path};
    SystemStep failed = SystemStep::None;
    if (const int error =
            writeTemporary(files[i].path, contentOf(files[i]), modes[i], entry.temporary, failed);
        error != 0) {
      removeAll(entries);
      return {{error, failed}, i};
    }
    entries.push_back(std::move(entry));
  }
  return {};
}

}  // namespace

FileRead readWholeFile(const std::string& path) {
  FileRead result;
  // Never blocks: a pipe or a device in place of a data file is refused below, not waited on.
  const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    result.error = errno;
    struct stat folder {};
    const bool folderGone = errno == ENOENT && (::stat(directoryOf(path).c_str(), &folder) != 0 ||
                                                folder.st_nlink == 0);
    result.step = folderGone ? SystemStep::FindFolder : SystemStep::Open;
    return result;
  }
  result.step = SystemStep::Read;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    result.error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    result.error = EPERM;
  } else if (static_cast<std::size_t>(info.st_size) > kMaxDataFileBytes) {
    result.error = EFBIG;
  } else {
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
      if (n == 0) break;
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || result.bytes.size() + static_cast<std::size_t>(n) > kMaxDataFileBytes) {
        result.error = n < 0 ? errno : EFBIG;  // a file that grows while it is read
        break;
      }
      result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
  }
  if (result.error != 0) {
    std::string().swap(result.bytes);
  } else {
    result.step = SystemStep::None;
  }
  return result;
}

FileWrite replaceFile(const std::string& path, std::string_view bytes) {
  const FileReplacement one[] = {{path, bytes}};
  return replaceFiles(one);
}

FileWrite replaceFiles(std::span<const FileReplacement> files) {
  if (files.empty()) return {};
  std::vector<CommitEntry> entries;
  if (FileWrite result = writeTemporaries(files, entries); result.error != 0) return result;

  const std::string dir = directoryOf(files[0].path);
  const std::string record = besides(files[0].path, std::string(kCommitPrefix) + nextSaveSuffix());
  SystemStep failed = SystemStep::None;
  // The record names the files as they stand beside it: bare names, all in its own folder.
  std::vector<CommitEntry> named;
  for (const CommitEntry& entry : entries)
    named.push_back({baseNameOf(entry.temporary), baseNameOf(entry.target)});
  int error = writeNewFile(record, bytesWriter(commitRecordText(named)), kNewFileMode, failed);
  if (error == 0) {
    failed = SystemStep::SyncDirectory;
    error = syncDirectory(dir);
  }
  if (error != 0) {
    // Not committed: the files stay as they were. A record on disk but not known to be kept
    // is removed first, so that its temporary files are never half of a roll forward.
    ::unlink(record.c_str());
    removeAll(entries);
    return {{error, failed}, 0};
  }
  // Committed: from here on a crash or a failure is finished by the next start.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const CommitEntry& entry = entries[i];
    if (const int renameError =
            errorOf([&] { return ::rename(entry.temporary.c_str(), entry.target.c_str()); });
        renameError != 0)
      return {{renameError, SystemStep::Rename}, i};
  }
  if (const int syncError = syncDirectory(dir); syncError != 0)
    return {{syncError, SystemStep::SyncDirectory}, 0};
  errorOf([&] { return ::unlink(record.c_str()); });
  return {};
}

FileWrite createFile(const std::string& path, std::string_view bytes) {
  std::string temporary;
  SystemStep failed = SystemStep::None;
  if (const int error = writeTemporary(path, bytesWriter(bytes), kNewFileMode, temporary, failed);
      error != 0)
    return {{error, failed}, 0};
  int error = errorOf([&] { return renameNoReplace(temporary, path); });
  ::unlink(temporary.c_str());  // already gone once renamed
  if (noHardLinks(error)) {
    // Neither a rename that keeps a taken name nor a hard link: the name is taken by creating
    // the file under it exclusively, still never over another file. Only here can a crash
    // leave a file cut short under its name.
    error = writeNewFile(path, bytesWriter(bytes), kNewFileMode, failed);
    if (error != 0) return {{error, failed == SystemStep::Create ? SystemStep::Rename : failed}, 0};
  } else if (error != 0) {
    return {{error, SystemStep::Rename}, 0};
  }
  if (const int syncError = syncDirectory(directoryOf(path)); syncError != 0)
    return {{syncError, SystemStep::SyncDirectory}, 0};
  return {};
}

FileWrite replaceFileWith(const std::string& path, ContentWriter write) {
  const FileReplacement one[] = {{path, {}, std::move(write)}};
  return replaceFiles(one);
}

int probeNewFile(const std::string& path) {
  const std::string temporary =
      besides(path, std::string(kTemporaryPrefix) + baseNameOf(path) + "-" + nextSaveSuffix());
  const UniqueFd fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
  if (!fd.valid()) return errno;
  ::unlink(temporary.c_str());
  return 0;
}

}  // namespace billing::platform
