// The signals that matter while the terminal is in screen mode. Ending signals (SIGTERM, SIGHUP,
// SIGINT) and resizes set a flag and wake the console's waits through a pipe; ending signals also
// interrupt blocked calls, and should the program not have ended 600 ms later (a wait that never
// comes), the terminal is put back from the handler and the signal ends it there. Fatal signals
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT) put the terminal back as far as a signal
// handler can, then let the signal end the program. A stop from outside (SIGTSTP) puts the
// terminal back before stopping; once continued the program's modes come back and the console
// redraws the whole screen, as after a resize. SIGXFSZ is ignored meanwhile.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/terminal/console_failure.h"

namespace billing::platform {

class TerminalSignals {
 public:
  // Installs the handlers. On a fatal signal the handler sets `saved` back on `inputFd` and writes
  // `resetBytes` (leave the alternate screen, show the cursor, plain attributes) to `outputFd`;
  // after a stop it writes `resumeBytes` (enter the alternate screen and keypad mode again).
  // Only one set can be installed at a time; null and the reason otherwise.
  static std::unique_ptr<TerminalSignals> install(int inputFd, int outputFd, const termios& saved,
                                                  std::string_view resetBytes,
                                                  ConsoleFailure& whyNot,
                                                  std::string_view resumeBytes = {});
  // Puts the previous handlers back.
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable whenever a signal has arrived since the last drainWakeups.
  int wakeFd() const;
  void drainWakeups() const;
  // The first ending signal received, or 0.
  int endingSignal() const;
  // True once after each change of the terminal's size, and after a stop and continue.
  bool takeResize() const;

 private:
  TerminalSignals() = default;
};

}  // namespace billing::platform
