// Ending the program on a signal from outside (SIGTERM, SIGHUP, SIGINT): the console's waits
// throw Interrupted, main restores the terminal and then ends by the same signal.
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

}  // namespace billing::platform
