// The error number mkfiles reports for a failed file creation: the same numbers billing stops
// with for the same failures, so one table in the user guide explains both programs.
#pragma once

#include "messages/system_failure.h"

namespace billing::mkfiles {

// The error number of a system error (errno) met while creating a data file.
inline int stopCodeFor(int error) {
  return messages::fileStopCode({error, platform::SystemStep::Create}, messages::Access::Writing);
}

}  // namespace billing::mkfiles
