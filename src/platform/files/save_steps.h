// The steps of a save (each write, sync, rename and folder sync), one by one, through a seam the
// tests use to fail a save, or end the process, at any chosen step. The program sets no hook.
#pragma once

#include <string>

#include "platform/files/system_error.h"

namespace billing::platform {

// Called before each step with the file it concerns; 0 lets the step run, an errno makes the
// step fail with it as if the system had said so.
using SaveStepHook = int (*)(SystemStep step, const std::string& path);

// Sets the hook for every following save (null: none). For tests only.
void setSaveStepHook(SaveStepHook hook);

// What the hook says of the step: 0 when there is no hook.
int faultBefore(SystemStep step, const std::string& path);

}  // namespace billing::platform
