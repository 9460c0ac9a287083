/*
 * Reads the monotonic clock and probes for a process without signalling it.
 */
#include "platform/processes/process_clock.h"

#include <signal.h>
#include <time.h>

#include <cerrno>

namespace billing::platform {

long long monotonicMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1000000;
}

// kill takes 0 and negative ids as process groups, hence the first test.
bool processRuns(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

}  // namespace billing::platform
