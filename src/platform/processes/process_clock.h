// The two facts about time and processes that several parts of the platform ask: a clock that
// only goes forward, and whether a process still runs.
#pragma once

#include <sys/types.h>

namespace billing::platform {

// Milliseconds of the monotonic clock (CLOCK_MONOTONIC): for time limits and delays, never for
// the time of day. Async-signal-safe.
long long monotonicMs();

// The process exists (it may belong to another user): kill(pid, 0) succeeds or is refused.
// False for a process id of 0 or below.
bool processRuns(pid_t pid);

}  // namespace billing::platform
