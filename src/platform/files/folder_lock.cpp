#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <utility>

#include "platform/files/file_store.h"
#include "platform/files/save_commit.h"
#include "platform/files/write_all.h"
#include "platform/processes/process_clock.h"

namespace billing::platform {

namespace {

// Readable by all: another user of a shared folder must be able to take the lock too.
constexpr mode_t kLockFileMode = 0644;
constexpr int kOpenFlags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

// How often the lock file is opened again when what stands under its name changes meanwhile.
constexpr int kOpenAttempts = 10;

// What may not serve as the lock: a symbolic link (planted to send the lock elsewhere, or to
// make it fail), a pipe, a device. A directory can be locked, and nothing can replace it.
bool replaceable(mode_t mode) { return !S_ISREG(mode) && !S_ISDIR(mode); }

// The lock file readable by every user of the folder whatever the umask of the one who made
// it: a second user who cannot open it would run without its lock.
void readableByAll(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
      (info.st_mode & 07777) != kLockFileMode)
    ::fchmod(fd, kLockFileMode);
}

// Puts a new empty regular file in place of what stands under `name`, in one rename, and only
// while that is still not a regular file (another program may have replaced it meanwhile).
// False when no file can be made here.
bool replaceWithRegularFile(const std::string& name) {
  const std::string temporary = std::string(kTemporaryPrefix) + name + "-" + nextSaveSuffix();
  const UniqueFd made(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, kLockFileMode));
  if (!made.valid()) return false;
  readableByAll(made.get());
  struct stat standing {};
  const bool stillThere = ::lstat(name.c_str(), &standing) == 0 && replaceable(standing.st_mode);
  if (!stillThere || ::rename(temporary.c_str(), name.c_str()) != 0) ::unlink(temporary.c_str());
  return true;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lock file opened, never through a link: made when absent, and put in place of anything
// that may not serve as the lock. None when there is none to be had (a read-only folder).
UniqueFd openLockFile(const std::string& name) {
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    UniqueFd fd(::open(name.c_str(), O_RDWR | O_CREAT | kOpenFlags, kLockFileMode));
    if (!fd.valid() && errno != ELOOP) fd = UniqueFd(::open(name.c_str(), O_RDONLY | kOpenFlags));
    if (!fd.valid() && errno != ELOOP) return {};
    struct stat opened {};
    if (fd.valid() && ::fstat(fd.get(), &opened) == 0 && !replaceable(opened.st_mode)) return fd;
    if (!replaceWithRegularFile(name)) return {};
  }
  return {};
}

// The locked file is still the one under the lock file's name: another program did not put a
// new one in its place between the open and the lock.
bool stillUnderItsName(int fd, const std::string& name) {
  struct stat locked {
  }, named{};
  return ::fstat(fd, &locked) == 0 && ::lstat(name.c_str(), &named) == 0 && sameFile(locked, named);
}

// The process id written in the lock file, when the process still runs; 0 otherwise.
pid_t holderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  pid_t holder = 0;
  std::from_chars(text, text + n, holder);
  return processRuns(holder) ? holder : 0;
}

// Replaces the file's contents with our process id. It only helps the message of a second
// program: a failure (a full disk, a file size limit of 0) is no reason not to run. The id is
// written over the old one and only a longer old content is cut: emptying the file first would
// make the file system free its block and take a new one, a large part of the start-up's time.
void writeOwnId(int fd) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &previous);  // a size limit makes the write fail, not the program
  const std::string id = std::to_string(::getpid()) + "\n";
  struct stat before {};
  const bool known = ::fstat(fd, &before) == 0;
  if (known && writeAll(fd, id) == 0 && before.st_size > static_cast<off_t>(id.size()))
    (void)::ftruncate(fd, static_cast<off_t>(id.size()));
  ::sigaction(SIGXFSZ, &previous, nullptr);
}

// The lock this process holds, for heldLockDescriptor.
const FolderLock* heldLock = nullptr;

}  // namespace

FolderLock::~FolderLock() {
  if (heldLock == this) heldLock = nullptr;
}

int heldLockDescriptor() { return heldLock != nullptr ? heldLock->descriptor() : -1; }

FolderLock::Outcome FolderLock::takeLockFile(pid_t& holder) {
  const std::string name(kLockFileName);
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    UniqueFd fd = openLockFile(name);
    if (!fd.valid()) return Outcome::None;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) return Outcome::None;  // a file system without locks
      holder = holderOf(fd.get());
      return Outcome::Held;
    }
    if (!stillUnderItsName(fd.get(), name)) continue;
    readableByAll(fd.get());
    writeOwnId(fd.get());
    file_ = std::move(fd);
    return Outcome::Taken;
  }
  return Outcome::None;
}

bool FolderLock::take(pid_t& holder) {
  holder = 0;
  // The folder itself first: no file put in place of the lock file, nor its removal, lets a
  // second program in while the first holds its folder.
  UniqueFd folder(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  bool held = false;
  if (folder.valid() && ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) {
    held = errno == EWOULDBLOCK;
    folder.close();  // held, or a file system that cannot lock a folder
  }
  if (held) {
    const UniqueFd file(::open(std::string(kLockFileName).c_str(), O_RDONLY | kOpenFlags));
    if (file.valid()) holder = holderOf(file.get());
  } else {
    folder_ = std::move(folder);
    // The lock file as well: it names the holder for a second program's message, and is the
    // lock where the folder cannot be locked.
    held = takeLockFile(holder) == Outcome::Held;
  }
  if (!held) {
    if (this->held()) heldLock = this;
    return true;
  }
  folder_.close();
  return false;
}

bool holdsFolderLock(int fd) {
  struct stat handed {}, folder{}, file{};
  if (::fstat(fd, &handed) != 0) return false;
  const bool isFolder = ::stat(".", &folder) == 0 && sameFile(handed, folder);
  const bool isFile = ::lstat(std::string(kLockFileName).c_str(), &file) == 0 &&
                      S_ISREG(file.st_mode) && sameFile(handed, file);
  // Locking again what this open file already holds is granted at once; an open file of its
  // own is refused while the holder keeps it. Never unlocked here: that would free the holder.
  return (isFolder || isFile) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

}  // namespace billing::platform
