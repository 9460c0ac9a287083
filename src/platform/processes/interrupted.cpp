/*
 * Keeps the first ending signal in one flag, written by a handler and polled by ordinary code, and
 * ends the process through a signal's default action.
 */
#include "platform/processes/interrupted.h"

#include <signal.h>
#include <unistd.h>

namespace billing::platform {

namespace {
volatile sig_atomic_t endingSignalNoted = 0;
}  // namespace

int endingSignalArrived() { return endingSignalNoted; }

void noteEndingSignal(int signalNumber) {
  if (endingSignalNoted == 0) endingSignalNoted = signalNumber;
}

void forgetEndingSignal() { endingSignalNoted = 0; }

void noteEndingSignals() {
  struct sigaction note {};
  note.sa_handler = noteEndingSignal;
  sigemptyset(&note.sa_mask);
  // The flags stay zero, without SA_RESTART, so a blocked poll or read returns with EINTR and its
  // caller can look at the flag.
  for (const int signalNumber : {SIGHUP, SIGINT, SIGTERM}) sigaction(signalNumber, &note, nullptr);
}

void takeDefaultAction(int signalNumber) {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signalNumber);
  // Inside the signal's own handler it is blocked: raise leaves it pending and the unblocking
  // below delivers it.
  raise(signalNumber);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

void endBySignal(int signalNumber) {
  takeDefaultAction(signalNumber);
  _exit(128 + signalNumber);
}

}  // namespace billing::platform
