// A system call that failed, as the platform reports it: the step that was under way and the
// system's error number. What it means to the user (a stop code, a French text) is decided above
// the platform (messages/system_failure.h).
#pragma once

namespace billing::platform {

// The step of a file, printer or child-process operation. The save's steps (a temporary file or
// the commit record created, written, synced, closed; a rename; the directory's sync; the removal
// of the finished record) come first; a step helps tell a missing folder from a missing file.
enum class SystemStep {
  None,
  Create,
  Write,
  Sync,
  Close,
  Rename,
  SyncDirectory,
  Remove,
  Open,        // a file or the printer opened for reading or writing
  Read,        // a file read
  FindFolder,  // the file's folder is gone (removed under the program)
  StartChild,  // a program could not be started
};

struct SystemError {
  int error = 0;  // errno; 0: no failure
  SystemStep step = SystemStep::None;
  bool failed() const { return error != 0; }
};

}  // namespace billing::platform
