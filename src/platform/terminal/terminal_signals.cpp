#include "platform/terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/files/write_all.h"
#include "platform/processes/interrupted.h"

namespace billing::platform {

namespace {

void onEndingSignal(int signalNumber);
void onResize(int);
void onFatalSignal(int signalNumber);
void onLateEnd(int);
void onStop(int);

struct Handler {
  int signalNumber;
  void (*handler)(int);  // null: ignored
  unsigned flags;        // SA_RESETHAND does not fit an int constant
};

// Ending signals interrupt blocked calls (no SA_RESTART): a write to a stalled printer or
// terminal gives up at once. Fatal signals run their handler once (SA_RESETHAND). The others let
// interrupted system calls carry on (SA_RESTART), since the waits learn of them through the pipe.
// SIGXFSZ is ignored: a file grown past the size limit then fails its write with EFBIG, which the
// save reports, instead of ending the program with the terminal still in screen mode.
constexpr std::array<Handler, 13> kHandlers = {{
    {SIGTERM, onEndingSignal, 0},
    {SIGHUP, onEndingSignal, 0},
    {SIGINT, onEndingSignal, 0},
    {SIGALRM, onLateEnd, 0},
    {SIGWINCH, onResize, SA_RESTART},
    {SIGTSTP, onStop, SA_RESTART},
    {SIGSEGV, onFatalSignal, SA_RESETHAND},
    {SIGBUS, onFatalSignal, SA_RESETHAND},
    {SIGFPE, onFatalSignal, SA_RESETHAND},
    {SIGILL, onFatalSignal, SA_RESETHAND},
    {SIGABRT, onFatalSignal, SA_RESETHAND},
    {SIGQUIT, onFatalSignal, SA_RESETHAND},
    {SIGXFSZ, nullptr, 0},  // ignored
}};

// How long the program has to end by itself after an ending signal before the handler ends it.
constexpr suseconds_t kLateEndMicroseconds = 600000;

// What the handlers use. A signal handler can reach nothing else, so this is the one place of
// the program with state outside any object; only the installed TerminalSignals changes it.
struct HandlerState {
  bool installed = false;
  int wakeRead = -1;
  int wakeWrite = -1;
  volatile sig_atomic_t endingSignal = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t emergencyDone = 0;
  int inputFd = -1;
  int outputFd = -1;
  termios saved{};
  std::array<char, 256> reset{};
  std::size_t resetLength = 0;
  std::array<char, 128> resume{};
  std::size_t resumeLength = 0;
  // The whole screen as the terminal should show it, in two buffers: the console fills the one
  // not in use, then makes it the one in use, so that the stop handler, which runs in the same
  // thread, always finds a whole image.
  std::array<std::array<char, kMostScreenImageBytes>, 2> image{};
  std::array<std::size_t, 2> imageLength{};
  volatile sig_atomic_t imageInUse = 0;
  std::array<struct sigaction, kHandlers.size()> previous{};
};

HandlerState state;

void wake() {
  int savedErrno = errno;
  char byte = 0;
  // A full pipe already wakes the waits; the byte may be dropped.
  [[maybe_unused]] ssize_t ignored = write(state.wakeWrite, &byte, 1);
  errno = savedErrno;
}

void setLateEndTimer(suseconds_t microseconds) {
  itimerval timer{};
  timer.it_value.tv_usec = microseconds;
  setitimer(ITIMER_REAL, &timer, nullptr);
}

void onEndingSignal(int signalNumber) {
  if (state.endingSignal == 0) {
    state.endingSignal = signalNumber;
    noteEndingSignal(signalNumber);
    setLateEndTimer(kLateEndMicroseconds);
  }
  wake();
}

void onResize(int) {
  state.resized = 1;
  wake();
}

// Only async-signal-safe calls: tcsetattr, write.
void putTerminalBack() {
  tcsetattr(state.inputFd, TCSANOW, &state.saved);
  writeAll(state.outputFd, std::string_view(state.reset.data(), state.resetLength));
}

void onFatalSignal(int signalNumber) {
  if (state.emergencyDone == 0) {
    state.emergencyDone = 1;
    putTerminalBack();
  }
  // SA_RESETHAND has put the default action back: the signal, blocked while this handler runs,
  // ends the program as soon as it returns (a fault also repeats at the faulting instruction).
  raise(signalNumber);
}

// The program did not end in time after an ending signal: it is stuck in a call that the signal
// could not interrupt, or in a loop without a wait. End it here, the terminal put back.
void onLateEnd(int) {
  if (state.endingSignal == 0) return;
  if (state.emergencyDone == 0) {
    state.emergencyDone = 1;
    putTerminalBack();
  }
  takeDefaultAction(state.endingSignal);
  _exit(128 + state.endingSignal);
}

// Stops the program with the terminal as the shell expects it; once continued, the program's own
// modes come back and the console redraws everything.
void onStop(int) {
  const int savedErrno = errno;
  termios programModes{};
  const bool haveModes = tcgetattr(state.inputFd, &programModes) == 0;
  putTerminalBack();
  takeDefaultAction(SIGTSTP);  // the process stops here until SIGCONT

  struct sigaction again {};
  again.sa_handler = onStop;
  sigemptyset(&again.sa_mask);
  again.sa_flags = SA_RESTART;
  sigaction(SIGTSTP, &again, nullptr);
  if (haveModes) tcsetattr(state.inputFd, TCSANOW, &programModes);
  writeAll(state.outputFd, std::string_view(state.resume.data(), state.resumeLength));
  // The screen back at once, even while the program waits elsewhere than on a key (a stalled
  // printer, a PDF being made); the next key wait redraws it whole as after a resize.
  const int inUse = state.imageInUse;
  writeAll(state.outputFd, std::string_view(state.image[inUse].data(), state.imageLength[inUse]));
  state.resized = 1;
  wake();
  errno = savedErrno;
}

}  // namespace

std::unique_ptr<TerminalSignals> TerminalSignals::install(int inputFd, int outputFd,
                                                          const termios& saved,
                                                          std::string_view resetBytes,
                                                          ConsoleFailure& whyNot,
                                                          std::string_view resumeBytes) {
  if (state.installed) {
    whyNot = {ConsoleFailure::Reason::AlreadyInUse, 0, {}};
    return nullptr;
  }
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    whyNot = {ConsoleFailure::Reason::NoWakeupPipe, errno, {}};
    return nullptr;
  }
  state.wakeRead = fds[0];
  state.wakeWrite = fds[1];
  state.endingSignal = 0;
  forgetEndingSignal();
  state.resized = 0;
  state.emergencyDone = 0;
  state.imageLength = {};
  state.inputFd = inputFd;
  state.outputFd = outputFd;
  state.saved = saved;
  state.resetLength = std::min(resetBytes.size(), state.reset.size());
  std::memcpy(state.reset.data(), resetBytes.data(), state.resetLength);
  state.resumeLength = std::min(resumeBytes.size(), state.resume.size());
  std::memcpy(state.resume.data(), resumeBytes.data(), state.resumeLength);

  for (std::size_t i = 0; i < kHandlers.size(); ++i) {
    struct sigaction action {};
    action.sa_handler = kHandlers[i].handler ? kHandlers[i].handler : SIG_IGN;
    sigemptyset(&action.sa_mask);
    action.sa_flags = static_cast<int>(kHandlers[i].flags);
    sigaction(kHandlers[i].signalNumber, &action, &state.previous[i]);
  }
  state.installed = true;
  return std::unique_ptr<TerminalSignals>(new TerminalSignals());
}

TerminalSignals::~TerminalSignals() {
  setLateEndTimer(0);  // the program is ending by itself
  for (std::size_t i = 0; i < kHandlers.size(); ++i)
    sigaction(kHandlers[i].signalNumber, &state.previous[i], nullptr);
  close(state.wakeRead);
  close(state.wakeWrite);
  state.wakeRead = state.wakeWrite = -1;
  state.installed = false;
  forgetEndingSignal();
}

int TerminalSignals::wakeFd() const { return state.wakeRead; }

void TerminalSignals::drainWakeups() const {
  char buffer[64];
  while (read(state.wakeRead, buffer, sizeof buffer) > 0) {
  }
}

int TerminalSignals::endingSignal() const { return state.endingSignal; }

void TerminalSignals::setScreenImage(std::string_view bytes) const {
  const int next = 1 - state.imageInUse;
  const bool fits = bytes.size() <= state.image[next].size();
  if (fits && !bytes.empty()) std::memcpy(state.image[next].data(), bytes.data(), bytes.size());
  state.imageLength[next] = fits ? bytes.size() : 0;
  state.imageInUse = next;
}

bool TerminalSignals::resizePending() const { return state.resized != 0; }

bool TerminalSignals::takeResize() const {
  if (state.resized == 0) return false;
  state.resized = 0;
  return true;
}

}  // namespace billing::platform
