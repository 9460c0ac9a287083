#include "platform/files/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/processes/interrupted.h"
#include "platform/processes/process_clock.h"

namespace billing::platform {

namespace {

// Waits until `fd` takes bytes again: 0, ETIMEDOUT past `deadline` (ms, monotonic; negative: no
// deadline), EINTR on an ending signal, or the errno of poll.
int waitWritable(int fd, long long deadline) {
  for (;;) {
    int timeout = -1;
    if (deadline >= 0) {
      const long long left = deadline - monotonicMs();
      if (left <= 0) return ETIMEDOUT;
      timeout = static_cast<int>(left);
    }
    pollfd ready = {fd, POLLOUT, 0};
    const int n = ::poll(&ready, 1, timeout);
    if (n > 0) return 0;   // writable, or an error that the next write reports
    if (n == 0) continue;  // the deadline check above ends the wait
    if (errno != EINTR) return errno;
    if (endingSignalArrived() != 0) return EINTR;
  }
}

}  // namespace

int writeAll(int fd, std::string_view bytes, int stallTimeoutMs) {
  long long deadline = stallTimeoutMs < 0 ? -1 : monotonicMs() + stallTimeoutMs;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      if (stallTimeoutMs >= 0) deadline = monotonicMs() + stallTimeoutMs;
      continue;
    }
    if (n == 0) return EIO;
    if (errno == EINTR) {
      if (endingSignalArrived() != 0) return EINTR;
      continue;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (const int error = waitWritable(fd, deadline); error != 0) return error;
  }
  return 0;
}

}  // namespace billing::platform
