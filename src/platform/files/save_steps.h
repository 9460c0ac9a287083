// The steps of a save (each write, sync, rename and folder sync), one by one, through a seam the
// tests use to fail a save, or end the process, at any chosen step. The program sets no hook.
#pragma once

#include <string>

namespace billing::platform {

// Which step of a replacement failed: a temporary file or the commit record (create, write,
// sync, close), a rename, the directory's sync, or the removal of the finished commit record.
// The step helps tell a missing directory from a missing file.
enum class ReplaceStep { None, Create, Write, Sync, Close, Rename, SyncDirectory, Remove };

// Called before each step with the file it concerns; 0 lets the step run, an errno makes the
// step fail with it as if the system had said so.
using SaveStepHook = int (*)(ReplaceStep step, const std::string& path);

// Sets the hook for every following save (null: none). For tests only.
void setSaveStepHook(SaveStepHook hook);

// What the hook says of the step: 0 when there is no hook.
int faultBefore(ReplaceStep step, const std::string& path);

}  // namespace billing::platform
