// The error number mkfiles reports for a failed file creation: the same numbers billing stops
// with for the same failures, so one table in the user guide explains both programs.
#pragma once

#include "platform/file_store.h"

namespace mkfiles {

inline constexpr int kDiskFull = 61;
inline constexpr int kAccessRefused = 70;
inline constexpr int kPathNotFound = 76;
inline constexpr int kDeviceInputOutput = 57;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskDamaged = 72;

// The error number of a system error (errno) met while creating a data file.
inline int stopCodeFor(int error) { return platform::stopCodeForFileError(error, false); }

}  // namespace mkfiles
