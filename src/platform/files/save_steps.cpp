/*
 * Keeps one hook for the whole process; faultBefore passes its answer on unchanged, or 0 without
 * one.
 */
#include "platform/files/save_steps.h"

namespace billing::platform {

namespace {

SaveStepHook hook = nullptr;

}  // namespace

void setSaveStepHook(SaveStepHook newHook) { hook = newHook; }

int faultBefore(ReplaceStep step, const std::string& path) {
  return hook != nullptr ? hook(step, path) : 0;
}

}  // namespace billing::platform
