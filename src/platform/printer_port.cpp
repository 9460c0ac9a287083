#include "platform/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace platform {

namespace {

// Writes all of `bytes`, going on after short writes; 0 or the errno of the failure. SIGPIPE is
// held back around the write, so a printer pipe without a reader is a write failure, not the end
// of the program.
int writeAll(int fd, std::string_view bytes) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  int failure = 0;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : EIO;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (failure == EPIPE && !sigismember(&previous, SIGPIPE)) {
    // Take the SIGPIPE that this write raised before letting the signal through again.
    timespec none{};
    sigtimedwait(&pipeSignal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return failure;
}

}  // namespace

int FilePrinterPort::open() {
  close();
  // O_NONBLOCK only for the open itself: a printer pipe with nobody reading it fails at once
  // (ENXIO) instead of hanging. Created for its owner only: documents hold personal data.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
               0600);
  if (fd_ < 0) {
    error_ = path_ + " : " + std::strerror(errno);
    return kDeviceTimeout;
  }
  int flags = fcntl(fd_, F_GETFL);
  if (flags != -1) fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
  return 0;
}

int FilePrinterPort::send(std::string_view bytes) {
  if (fd_ < 0) {
    error_ = path_ + " : port fermé";
    return kDeviceFault;
  }
  int failure = writeAll(fd_, bytes);
  if (failure == 0) return 0;
  error_ = path_ + " : " + std::strerror(failure);
  return failure == ENOSPC ? kOutOfPaper : kDeviceFault;
}

void FilePrinterPort::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
