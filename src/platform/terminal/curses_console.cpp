#include "platform/terminal/curses_console.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string_view>

#include "platform/files/write_all.h"
#include "platform/processes/interrupted.h"
#include "platform/processes/process_clock.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/curses_colours.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/terminfo_controls.h"

namespace billing::platform {

namespace {

constexpr int kEscapeDelayMs = 25;

bool charsetIsUtf8() { return std::string_view(nl_langinfo(CODESET)) == "UTF-8"; }

// The terminal always shows Unicode; the data stays code page 437 whatever the locale. Only the
// character set (for curses) is taken from the environment: numbers, dates and sorting never go
// through the locale, every message is the program's own French, and loading the other
// categories would only lengthen the start.
bool useUtf8Locale() {
  if (!std::setlocale(LC_CTYPE, "") || !charsetIsUtf8())
    return std::setlocale(LC_CTYPE, "C.UTF-8") && charsetIsUtf8();
  return true;
}

// The terminal's strings for the capabilities, one after the other; missing ones are skipped.
std::string capabilityBytes(std::initializer_list<const char*> capabilities) {
  std::string bytes;
  for (const char* capability : capabilities) {
    const char* s = tigetstr(capability);
    if (s && s != reinterpret_cast<const char*>(-1)) bytes += s;
  }
  return bytes;
}

// What puts the terminal back from screen mode, for the signal handlers; and what takes it back
// into screen mode after a stop (the redraw that follows does the rest).
std::string emergencyResetBytes() { return capabilityBytes({"rmcup", "sgr0", "cnorm", "rmkx"}); }
std::string resumeBytes() { return capabilityBytes({"smcup", "smkx"}); }

// Sequences that terminals send for the editing keys whatever their description says (a
// terminal emulator run under another TERM, keypad mode off); taught to curses where free.
struct KeySequence {
  const char* sequence;
  int code;
};
constexpr KeySequence kCommonKeySequences[] = {
    {"\x1b[A", KEY_UP},    {"\x1b[B", KEY_DOWN},  {"\x1b[C", KEY_RIGHT}, {"\x1b[D", KEY_LEFT},
    {"\x1bOA", KEY_UP},    {"\x1bOB", KEY_DOWN},  {"\x1bOC", KEY_RIGHT}, {"\x1bOD", KEY_LEFT},
    {"\x1b[H", KEY_HOME},  {"\x1b[F", KEY_END},   {"\x1bOH", KEY_HOME},  {"\x1bOF", KEY_END},
    {"\x1b[1~", KEY_HOME}, {"\x1b[4~", KEY_END},  {"\x1b[7~", KEY_HOME}, {"\x1b[8~", KEY_END},
    {"\x1b[3~", KEY_DC},   {"\x1bOM", KEY_ENTER},
};

void learnCommonKeySequences() {
  for (const KeySequence& k : kCommonKeySequences)
    if (key_defined(k.sequence) == 0) define_key(k.sequence, k.code);
}

using Reason = ConsoleFailure::Reason;

// What must hold before curses is started: both ends a terminal, a terminal type, a UTF-8
// locale, and the terminal's settings read (kept in `saved` for every way out). Reason None
// when all hold, else why not.
ConsoleFailure whyNoTerminal(int inputFd, int outputFd, termios& saved) {
  if (!isatty(inputFd) || !isatty(outputFd)) return {Reason::NotATerminal, 0, {}};
  const char* term = std::getenv("TERM");
  if (!term || !*term) return {Reason::NoTerminalType, 0, {}};
  if (!useUtf8Locale()) return {Reason::NoUtf8Locale, 0, {}};
  if (tcgetattr(inputFd, &saved) != 0) return {Reason::Unreadable, errno, {}};
  return {};
}

}  // namespace

ConsoleFailure CursesConsole::whyNotUsable(int inputFd, int outputFd) {
  termios saved{};
  return whyNoTerminal(inputFd, outputFd, saved);
}

std::unique_ptr<CursesConsole> CursesConsole::open(std::string_view resizeMessage,
                                                   ConsoleFailure& whyNot, int inputFd,
                                                   int outputFd) {
  termios saved{};
  whyNot = whyNoTerminal(inputFd, outputFd, saved);
  if (whyNot.reason != Reason::None) return nullptr;
  const char* term = std::getenv("TERM");

  std::unique_ptr<CursesConsole> console(new CursesConsole());
  console->resizeMessage_ = resizeMessage;
  console->inputFd_ = inputFd;
  console->outputFd_ = outputFd;
  int inCopy = dup(inputFd);
  int outCopy = dup(outputFd);
  console->in_ = inCopy >= 0 ? fdopen(inCopy, "r") : nullptr;
  console->out_ = outCopy >= 0 ? fdopen(outCopy, "w") : nullptr;
  if (!console->in_ || !console->out_) {
    if (!console->in_ && inCopy >= 0) ::close(inCopy);
    if (!console->out_ && outCopy >= 0) ::close(outCopy);
    whyNot = {Reason::Unreadable, errno, {}};
    return nullptr;
  }
  console->screen_ = newterm(nullptr, console->out_, console->in_);
  if (!console->screen_) {
    whyNot = {Reason::UnknownType, 0, term};
    return nullptr;
  }
  set_term(console->screen_);
  console->active_ = true;
  // A terminal that cannot place its cursor (TERM=dumb) would show the screen as a jumble.
  const char* cursorAddress = tigetstr("cup");
  if (!cursorAddress || cursorAddress == reinterpret_cast<const char*>(-1)) {
    whyNot = {Reason::NoCursorAddressing, 0, term};
    return nullptr;  // the destructor leaves screen mode
  }
  console->signals_ = TerminalSignals::install(inputFd, outputFd, saved, emergencyResetBytes(),
                                               whyNot, resumeBytes());
  if (!console->signals_) return nullptr;  // the destructor leaves screen mode

  set_escdelay(kEscapeDelayMs);
  // Raw input: every key, Ctrl-C and Ctrl-S included, reaches the program as a key.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  learnCommonKeySequences();
  nodelay(stdscr, TRUE);
  console->findColourCount();
  console->controls_ = std::make_unique<TerminfoControls>();
  console->painter_ = std::make_unique<GridPainter>(*console->controls_, console->looks(),
                                                    console->controls_->lastCellScrolls());
  console->imagePainter_ = std::make_unique<GridPainter>(*console->controls_, console->looks(),
                                                         console->controls_->lastCellScrolls());
  console->onResize();
  return console;
}

CursesConsole::~CursesConsole() { restore(); }

void CursesConsole::restore() {
  if (screen_) {
    if (active_) {
      // The grid was drawn behind curses' back: give the terminal its colours and its cursor
      // back before curses leaves screen mode (curses moves the cursor by absolute address).
      if (controls_) sendToTerminal(controls_->normal() + controls_->showCursor());
      endwin();
    }
    delscreen(screen_);
    screen_ = nullptr;
  }
  active_ = false;
  signals_.reset();
  if (out_) std::fclose(out_);
  if (in_) std::fclose(in_);
  out_ = in_ = nullptr;
}

void CursesConsole::findColourCount() {
  // The painter sends the colours itself; curses only tells what the terminal has. The pair
  // counts asked for (one pair for each of 8 backgrounds x 16 or 8 foregrounds) are kept so that
  // every terminal shows the colours it always has.
  if (!has_colors() || start_color() == ERR) return;
  const int count = COLORS >= 16 && COLOR_PAIRS >= 8 * 16 ? 16 : 8;
  if (COLORS < 8 || COLOR_PAIRS < 8 * count) return;
  colourCount_ = count;
}

LookTable CursesConsole::looks() const {
  LookTable looks{};
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      CellLook& look = looks[static_cast<std::size_t>(fg * 8 + bg)];
      if (colourCount_ > 0) {
        CursesColours c = cursesColoursFor(fg, bg, colourCount_);
        look = {c.foreground, c.background, c.bold, false};
      } else {
        look = {-1, -1, fg >= 8, bg != 0};
      }
    }
  }
  return looks;
}

void CursesConsole::present(const Grid& grid) {
  if (!active_) return;
  wanted_ = grid;
  haveGrid_ = true;
  if (!tooSmall_) drawGrid();
}

void CursesConsole::drawGrid() {
  // Continued after a stop, the terminal shows what the stop handler wrote: draw it all.
  if (signals_->resizePending()) painter_->forget();
  sendToTerminal(painter_->paint(wanted_));
  // The whole screen, for the stop handler to bring it back at once.
  imagePainter_->forget();
  signals_->setScreenImage(imagePainter_->paint(wanted_));
}

void CursesConsole::sendToTerminal(std::string_view bytes) {
  // A terminal that has gone away is reported by the key wait (the hang-up).
  (void)writeAll(outputFd_, bytes);
}

void CursesConsole::showResizeMessage() {
  erase();
  attrset(A_NORMAL);
  mvaddstr(0, 0, resizeMessage_.c_str());
  curs_set(0);
  refresh();
}

void CursesConsole::onResize() {
  tooSmall_ = LINES < kRows || COLS < kColumns;
  if (tooSmall_) {
    signals_->setScreenImage({});  // curses shows the message; a stop shows nothing more
    showResizeMessage();
    return;
  }
  // Whatever the terminal showed is gone: clear it whole and draw every cell again.
  clearok(curscr, TRUE);
  erase();
  refresh();
  painter_->forget();
  if (haveGrid_) drawGrid();
}

void CursesConsole::checkSignals() {
  if (!signals_) throw std::logic_error("the console has been restored");
  signals_->drainWakeups();
  if (int s = signals_->endingSignal()) throw Interrupted(s);
  if (signals_->takeResize()) {
    winsize size{};
    if (ioctl(outputFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resizeterm(size.ws_row, size.ws_col);
    onResize();
  }
}

std::optional<Key> CursesConsole::nextReadyKey() {
  if (pending_) {
    std::optional<Key> key = pending_;
    pending_.reset();
    return key;
  }
  for (;;) {
    checkSignals();
    wint_t value = 0;
    int status = get_wch(&value);
    if (status == ERR) return std::nullopt;
    if (status == KEY_CODE_YES && value == KEY_RESIZE) {
      onResize();
      continue;
    }
    if (auto key = decodeKey(status, value)) return key;
    beep();
  }
}

void CursesConsole::waitForInput() {
  pollfd fds[2] = {{inputFd_, POLLIN, 0}, {signals_->wakeFd(), POLLIN, 0}};
  // A signal ends the wait with EINTR or through the pipe; the caller looks at both.
  if (poll(fds, 2, -1) > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) hungUp_ = true;
}

Key CursesConsole::readKey() {
  for (;;) {
    if (auto key = nextReadyKey()) return *key;
    // A terminal that has gone away (its window closed) without a SIGHUP reaching us would make
    // every wait return at once: once what it sent before is read, end as on a hang-up.
    if (hungUp_) throw Interrupted(SIGHUP);
    waitForInput();
  }
}

bool CursesConsole::keyWaiting() {
  if (!pending_) pending_ = nextReadyKey();
  if (!pending_) {
    // The wait animation asks again and again: a terminal gone away ends it too.
    pollfd input = {inputFd_, POLLIN, 0};
    if (poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)))
      throw Interrupted(SIGHUP);
  }
  return pending_.has_value();
}

void CursesConsole::beep() {
  if (active_) ::beep();
}

TimeOfDay CursesConsole::timeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  time_t seconds = now.tv_sec + (now.tv_nsec >= 500000000 ? 1 : 0);
  tm local{};
  localtime_r(&seconds, &local);
  return TimeOfDay{local.tm_hour, local.tm_min, local.tm_sec};
}

void CursesConsole::delay(int milliseconds) {
  long long deadline = monotonicMs() + std::max(milliseconds, 0);
  for (;;) {
    checkSignals();
    long long left = deadline - monotonicMs();
    if (left <= 0) return;
    pollfd wake = {signals_->wakeFd(), POLLIN, 0};
    poll(&wake, 1, static_cast<int>(left));
  }
}

}  // namespace billing::platform
