// One program at a time in a working folder: billing holds this lock for its whole run and
// mkfiles while it writes, so that two of them never overwrite each other's saves. The lock is an
// advisory lock (flock) on the folder itself, and on a small file in it holding the holder's
// process id (readable by all, for a second program's message; the lock where a folder cannot
// be locked). The system releases both when the process ends, however it ends.
#pragma once

#include <sys/types.h>

#include <string_view>

#include "platform/files/unique_fd.h"

namespace billing::platform {

inline constexpr std::string_view kLockFileName = ".billing.lock";

// The descriptor number at which a program holding the lock hands it to a child that works in
// the folder under it (billing to facturx): the child's proof that its parent holds the folder,
// which no file anyone can write could give.
inline constexpr int kHandedLockDescriptor = 3;

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock of the current folder. False when another process holds it: `holder` is then
  // that process's id (0 when it is not known) and nothing has been changed. A folder that can
  // be locked neither itself nor through a lock file (a file system without locks, and no lock
  // file to be had) is worked in without the lock. A symbolic link or a special file in place of
  // the lock file is replaced by a regular one, never opened or written through.
  bool take(pid_t& holder);

  // Whether this process holds the lock: no save of this folder can be running elsewhere.
  bool held() const { return folder_.valid() || file_.valid(); }

  // The descriptor that holds the lock (the folder's, else the lock file's), or -1: what a child
  // is handed at kHandedLockDescriptor.
  int descriptor() const { return folder_.valid() ? folder_.get() : file_.get(); }

 private:
  enum class Outcome { Taken, Held, None };
  Outcome takeLockFile(pid_t& holder);

  UniqueFd folder_;
  UniqueFd file_;
};

// The descriptor of the lock this process holds (the FolderLock taken last and still alive), or
// -1: what billing hands to the child that issues under its lock.
int heldLockDescriptor();

// Whether `fd` holds the lock of the current folder: it is the folder or its lock file, and the
// very open file that was locked, inherited from the holder (a lock on it is then granted to
// us too), not one opened anew, whose lock the holder's would refuse.
bool holdsFolderLock(int fd);

}  // namespace billing::platform
