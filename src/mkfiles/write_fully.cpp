/*
 * Feeds the bytes to write(2), dropping what each call accepted, until none remain; empty input
 * returns 0 without a call.
 */
#include "mkfiles/write_fully.h"

#include <unistd.h>

#include <cerrno>

namespace mkfiles {

int writeFully(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      // A signal came before any byte was taken, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace mkfiles
