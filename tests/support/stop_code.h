// The stop code a file, disk or printer operation fails with.
#pragma once

#include "io/stop_error.h"

using namespace billing;

namespace testsupport {

// Runs the action; the code of the io::StopError it throws, or 0 when it ends normally.
template <typename Action>
int stopCodeOf(Action&& action) {
  try {
    action();
  } catch (const io::StopError& error) {
    return error.code;
  }
  return 0;
}

}  // namespace testsupport
