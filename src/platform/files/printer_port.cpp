#include "platform/files/printer_port.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include "platform/files/write_all.h"

namespace billing::platform {

namespace {

// Writes all of `bytes` (0 or the errno of the failure). SIGPIPE is held back around the write,
// so a printer pipe without a reader is a write failure, not the end of the program.
int sendWhole(int fd, std::string_view bytes, int stallTimeoutMs) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  const int failure = writeAll(fd, bytes, stallTimeoutMs);
  if (failure == EPIPE && !sigismember(&previous, SIGPIPE)) {
    // Take the SIGPIPE that this write raised before letting the signal through again.
    timespec none{};
    sigtimedwait(&pipeSignal, nullptr, &none);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return failure;
}

}  // namespace

int printerTimeoutFromEnvironment() {
  const char* text = std::getenv("BILLING_PRINTER_TIMEOUT");
  if (text == nullptr || *text == '\0') return kPrinterStallSeconds * 1000;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  if (*end != '\0' || !(seconds > 0) || seconds > 24 * 3600) return kPrinterStallSeconds * 1000;
  return static_cast<int>(seconds * 1000);
}

SystemError FilePrinterPort::open() {
  close();
  // Non-blocking: a printer pipe with nobody reading it fails at once (ENXIO) instead of hanging,
  // and a printer that stops taking bytes is waited for with a time limit. Created for its owner
  // only: documents hold personal data.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK,
               0600);
  if (fd_ < 0) return {errno, SystemStep::Open};
  return {};
}

SystemError FilePrinterPort::send(std::string_view bytes) {
  if (fd_ < 0) return {EBADF, SystemStep::Write};
  if (const int failure = sendWhole(fd_, bytes, stallTimeoutMs_); failure != 0)
    return {failure, SystemStep::Write};
  return {};
}

void FilePrinterPort::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace billing::platform
