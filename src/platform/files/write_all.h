// Writing a whole byte string to a file descriptor, however the system splits it. The one write
// loop of the programs: data files, the lock file, the printer, the terminal, the emergency
// restore, mkfiles' screen and prn2pdf's output.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string_view>

namespace billing::platform {

// No limit on how long a write may make no progress.
inline constexpr int kWaitForever = -1;

// Writes all of `bytes`, going on after short and interrupted writes. A descriptor that cannot
// take more (non-blocking, EAGAIN) is waited for, for at most `stallTimeoutMs` without progress
// (ETIMEDOUT after that). A write that takes nothing is EIO: it would otherwise repeat for ever.
// An interrupted write gives up with EINTR once an ending signal has arrived, so that the
// program can end. Returns 0 or the errno of the failure. Async-signal-safe.
int writeAll(int fd, std::string_view bytes, int stallTimeoutMs = kWaitForever);

}  // namespace billing::platform
