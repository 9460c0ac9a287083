// A seam in the test programs between the code and the system, linked with -Wl,--wrap so that
// the program's code is the one that ships and the programs themselves carry no hook: the steps
// of a save seen as they reach the system, each one made to fail or to end the process, and the
// writes to one descriptor answered by a test's own write call.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/files/system_error.h"

namespace testsupport {

// Called before each step of a save with the file it concerns (as the code named it): 0 lets the
// step run, an errno makes the step fail with it as if the system had said so. The steps, from
// the calls the code makes: a file created with O_EXCL (Create); the first write, or the
// permission change, of such a file (Write, once per file); its fsync (Sync); a directory's
// fsync (SyncDirectory); a rename, a no-replace rename or a link (Rename, the target's name);
// the removal of a commit record (Remove).
using SaveStepHook = int (*)(billing::platform::SystemStep step, const std::string& path);

// Sets the hook for every following save (null: none).
void setSaveStepHook(SaveStepHook hook);

// While set, told the path (as /proc names it) of every descriptor synced, whoever opened it,
// before the sync: 0 lets it run, an errno makes it fail with it (null: none).
using SyncWatcher = int (*)(const std::string& path);
void watchSyncs(SyncWatcher watcher);

// While set, renameat2 with RENAME_NOREPLACE fails with EINVAL and link with EPERM, as on a file
// system that has neither (exFAT, some network shares).
void refuseRenameWithoutReplaceAndLink(bool refuse);

// A write call standing for the system's: the bytes it takes (-1 with errno for a failure).
using FakeWrite = ssize_t (*)(const void* data, std::size_t size);

// While set, the code's writes to `fd` go to `write` instead of the system (null: none).
void fakeWritesTo(int fd, FakeWrite write);

}  // namespace testsupport
