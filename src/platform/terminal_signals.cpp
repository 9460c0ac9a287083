#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

void onEndingSignal(int signalNumber);
void onResize(int);
void onFatalSignal(int signalNumber);

struct Handler {
  int signalNumber;
  void (*handler)(int);  // null: ignored
  unsigned flags;        // SA_RESETHAND does not fit an int constant
};

// Fatal signals run their handler once (SA_RESETHAND); the others let interrupted system calls
// carry on (SA_RESTART), since the waits learn of them through the pipe.
// SIGXFSZ is ignored: a file grown past the size limit then fails its write with EFBIG, which the
// save reports, instead of ending the program with the terminal still in screen mode.
constexpr std::array<Handler, 11> kHandlers = {{
    {SIGTERM, onEndingSignal, SA_RESTART},
    {SIGHUP, onEndingSignal, SA_RESTART},
    {SIGINT, onEndingSignal, SA_RESTART},
    {SIGWINCH, onResize, SA_RESTART},
    {SIGSEGV, onFatalSignal, SA_RESETHAND},
    {SIGBUS, onFatalSignal, SA_RESETHAND},
    {SIGFPE, onFatalSignal, SA_RESETHAND},
    {SIGILL, onFatalSignal, SA_RESETHAND},
    {SIGABRT, onFatalSignal, SA_RESETHAND},
    {SIGQUIT, onFatalSignal, SA_RESETHAND},
    {SIGXFSZ, nullptr, 0},  // ignored
}};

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

void onEndingSignal(int signalNumber) {
  if (state.endingSignal == 0) state.endingSignal = signalNumber;
  wake();
}

void onResize(int) {
  state.resized = 1;
  wake();
}

// Only async-signal-safe calls: tcsetattr, write, raise.
void onFatalSignal(int signalNumber) {
  if (state.emergencyDone == 0) {
    state.emergencyDone = 1;
    tcsetattr(state.inputFd, TCSANOW, &state.saved);
    const char* p = state.reset.data();
    std::size_t left = state.resetLength;
    while (left > 0) {
      ssize_t n = write(state.outputFd, p, left);
      if (n <= 0) break;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  // SA_RESETHAND has put the default action back: the signal, blocked while this handler runs,
  // ends the program as soon as it returns (a fault also repeats at the faulting instruction).
  raise(signalNumber);
}

}  // namespace

std::unique_ptr<TerminalSignals> TerminalSignals::install(int inputFd, int outputFd,
                                                          const termios& saved,
                                                          std::string_view resetBytes,
                                                          std::string& whyNot) {
  if (state.installed) {
    whyNot = "le terminal est déjà utilisé par ce programme";
    return nullptr;
  }
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    whyNot = std::string("impossible de préparer le clavier : ") + std::strerror(errno);
    return nullptr;
  }
  state.wakeRead = fds[0];
  state.wakeWrite = fds[1];
  state.endingSignal = 0;
  state.resized = 0;
  state.emergencyDone = 0;
  state.inputFd = inputFd;
  state.outputFd = outputFd;
  state.saved = saved;
  state.resetLength = std::min(resetBytes.size(), state.reset.size());
  std::memcpy(state.reset.data(), resetBytes.data(), state.resetLength);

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
  for (std::size_t i = 0; i < kHandlers.size(); ++i)
    sigaction(kHandlers[i].signalNumber, &state.previous[i], nullptr);
  close(state.wakeRead);
  close(state.wakeWrite);
  state.wakeRead = state.wakeWrite = -1;
  state.installed = false;
}

int TerminalSignals::wakeFd() const { return state.wakeRead; }

void TerminalSignals::drainWakeups() const {
  char buffer[64];
  while (read(state.wakeRead, buffer, sizeof buffer) > 0) {
  }
}

int TerminalSignals::endingSignal() const { return state.endingSignal; }

bool TerminalSignals::takeResize() const {
  if (state.resized == 0) return false;
  state.resized = 0;
  return true;
}

}  // namespace platform
