/*
 * Restores a signal's default action, then raises it to end the process.
 */
#include "platform/interrupted.h"

#include <signal.h>
#include <unistd.h>

namespace platform {

void endBySignal(int signalNumber) {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  // Still blocked, the raised signal would stay pending and _exit would run.
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signalNumber);
  _exit(128 + signalNumber);
}

}  // namespace platform
