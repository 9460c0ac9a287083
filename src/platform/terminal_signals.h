// The signals that matter while the terminal is in screen mode. Ending signals (SIGTERM, SIGHUP,
// SIGINT) and resizes only set a flag and wake the console's waits through a pipe; fatal signals
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT) put the terminal back as far as a signal
// handler can, then let the signal end the program. SIGXFSZ is ignored meanwhile.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TerminalSignals {
 public:
  // Installs the handlers. On a fatal signal the handler sets `saved` back on `inputFd` and writes
  // `resetBytes` (leave the alternate screen, show the cursor, plain attributes) to `outputFd`.
  // Only one set can be installed at a time; null and a reason (UTF-8) otherwise.
  static std::unique_ptr<TerminalSignals> install(int inputFd, int outputFd, const termios& saved,
                                                  std::string_view resetBytes, std::string& whyNot);
  // Puts the previous handlers back.
  ~TerminalSignals();
  TerminalSignals(const TerminalSignals&) = delete;
  TerminalSignals& operator=(const TerminalSignals&) = delete;

  // Readable whenever a signal has arrived since the last drainWakeups.
  int wakeFd() const;
  void drainWakeups() const;
  // The first ending signal received, or 0.
  int endingSignal() const;
  // True once after each change of the terminal's size.
  bool takeResize() const;

 private:
  TerminalSignals() = default;
};

}  // namespace platform
