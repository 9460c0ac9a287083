// Ending the program on a signal from outside (SIGTERM, SIGHUP, SIGINT): the console's waits
// throw Interrupted; app::runProgram restores the terminal and then ends by the same signal. A
// program that has not ended 600 ms after the signal is ended by the terminal's signal handler,
// terminal restored (the backstop for a call that the signal could not interrupt).
#pragma once

#include <stdexcept>
#include <string>

namespace billing::platform {

// Thrown by a console wait (key, delay) once an ending signal has arrived.
struct Interrupted : std::runtime_error {
  explicit Interrupted(int signalNumber)
      : std::runtime_error("interrupted by signal " + std::to_string(signalNumber)),
        signal(signalNumber) {}
  int signal;
};

// Lets `signalNumber` take its default action now (safe inside a handler): the process ends, or
// stops until SIGCONT and then goes on.
void takeDefaultAction(int signalNumber);

// Ends the process by `signalNumber` with its default action, so the parent sees the signal
// (exit status 128 + n as a last resort). Restore the terminal first.
[[noreturn]] void endBySignal(int signalNumber);

// The ending signal noted since the terminal's handlers were installed, or 0: a blocked call
// that comes back interrupted should then give up. Async-signal-safe.
int endingSignalArrived();

// Notes an ending signal from a handler (the first one is kept), and forgets it when the
// handlers are installed or removed. Async-signal-safe.
void noteEndingSignal(int signalNumber);
void forgetEndingSignal();

// For a program without a terminal (billing-backup): SIGHUP, SIGINT and SIGTERM are noted
// (endingSignalArrived) instead of ending it at once, so that its work in progress can be put
// away before it ends by the signal (endBySignal).
void noteEndingSignals();

}  // namespace billing::platform
