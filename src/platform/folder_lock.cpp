#include "platform/folder_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>

#include "platform/write_all.h"

namespace billing::platform {

namespace {

// The process id written in the lock file, when the process still runs; 0 otherwise.
pid_t holderOf(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  pid_t holder = 0;
  std::from_chars(text, text + n, holder);
  return holder > 0 && (::kill(holder, 0) == 0 || errno == EPERM) ? holder : 0;
}

// Replaces the file's contents with our process id. It only helps the message of a second
// program: a failure (a full disk, a file size limit of 0) is no reason not to run.
void writeOwnId(int fd) {
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &previous);  // a size limit makes the write fail, not the program
  if (::ftruncate(fd, 0) == 0) (void)writeAll(fd, std::to_string(::getpid()) + "\n");
  ::sigaction(SIGXFSZ, &previous, nullptr);
}

}  // namespace

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

bool FolderLock::take(std::string& inUse) {
  const std::string name(kLockFileName);
  // Readable by all: another user of a shared folder must be able to take the lock too.
  int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    const pid_t holder = held ? holderOf(fd) : 0;
    ::close(fd);
    if (!held) return true;  // a file system without locks: as without a lock file
    inUse = "Ce dossier de travail est déjà utilisé par un autre programme";
    if (holder > 0) inUse += " (processus " + std::to_string(holder) + ")";
    inUse += " : attendez qu'il ait fini.";
    return false;
  }
  writeOwnId(fd);
  fd_ = fd;
  return true;
}

}  // namespace billing::platform
