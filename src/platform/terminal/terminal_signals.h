// The signals that matter while the terminal is in screen mode. Ending signals (SIGTERM, SIGHUP,
// SIGINT) and resizes set a flag and wake the console's waits through a pipe; ending signals also
// interrupt blocked calls, and should the program not have ended 600 ms later (a wait that never
// comes), the terminal is put back from the handler and the signal ends it there. Fatal signals
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT) put the terminal back as far as a signal
// handler can, then let the signal end the program. A stop from outside (SIGTSTP) puts the
// terminal back before stopping; once continued the program's modes come back, the last screen
// image is written at once (whatever the program is waiting on), and the console redraws the
// whole screen at its next wait, as after a resize. SIGXFSZ is ignored meanwhile.
#pragma once

#include <termios.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/terminal/console_failure.h"

namespace billing::platform {

// Room for the image of a whole screen: 2000 cells, each its character and, at worst, its
// colours.
inline constexpr std::size_t kMostScreenImageBytes = 65536;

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
  // Whether such a change has come and not been taken yet.
  bool resizePending() const;
  // The bytes that draw the whole screen as it now is, written once the program is continued
  // after a stop. Longer than kMostScreenImageBytes: nothing is written.
  void setScreenImage(std::string_view bytes) const;

 private:
  TerminalSignals() = default;
};

}  // namespace billing::platform
