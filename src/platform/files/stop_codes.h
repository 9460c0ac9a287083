// The stop codes of failed file, disk and printer operations, shared by billing and mkfiles:
// billing stops with them, mkfiles reports them, and the user guide explains each one.
#pragma once

namespace billing::platform {

inline constexpr int kOutOfMemory = 7;
inline constexpr int kDeviceTimeout = 24;
inline constexpr int kDeviceFault = 25;
inline constexpr int kOutOfPaper = 27;
inline constexpr int kFileNotFound = 53;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kAccessDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kDiskDamaged = 72;
inline constexpr int kPathNotFound = 76;

}  // namespace billing::platform
