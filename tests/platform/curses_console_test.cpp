// The real console, driven through a pseudo-terminal: what it refuses to start on, how keys and
// signals reach the program, the resize message, and the terminal put back after a crash.
#include "platform/terminal/curses_console.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/processes/interrupted.h"

using namespace billing;

// Two allocations of ncurses are never freed: its search tree of parameterised capabilities
// (not freed by delscreen) and the screen it prepares for a newterm that fails. LeakSanitizer,
// when the tests are built with it, is told to ignore these two only.
extern "C" const char* __lsan_default_suppressions() { return "leak:tsearch\nleak:new_prescr\n"; }

namespace {

using billing::platform::CursesConsole;
using billing::platform::KeyKind;
using Reason = billing::platform::ConsoleFailure::Reason;

// The message the console shows alone while the terminal is too small.
constexpr std::string_view kResizeMessage = "Agrandissez le terminal à 80 colonnes sur 25 lignes";

constexpr int kWaitMs = 3000;

// A pseudo-terminal of 80 x 25 whose far side the test reads and types into.
class CursesConsoleOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    resize(25, 80);
    const char* term = std::getenv("TERM");
    if (term) savedTerm_ = term;
    hadTerm_ = term != nullptr;
    setenv("TERM", "xterm", 1);
  }
  void TearDown() override {
    if (hadTerm_)
      setenv("TERM", savedTerm_.c_str(), 1);
    else
      unsetenv("TERM");
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }

  void resize(unsigned short rows, unsigned short columns) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = columns;
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads what the console sent until `text` has appeared in it (or the time is up).
  bool waitForOutput(std::string_view text) {
    for (int waited = 0; waited < kWaitMs; waited += 10) {
      char buffer[4096];
      ssize_t n;
      while ((n = read(master_, buffer, sizeof buffer)) > 0) output_.append(buffer, n);
      if (output_.find(text) != std::string::npos) return true;
      pollfd fd{master_, POLLIN, 0};
      poll(&fd, 1, 10);
    }
    return false;
  }
  std::unique_ptr<CursesConsole> openConsole() {
    platform::ConsoleFailure whyNot;
    auto console = CursesConsole::open(kResizeMessage, whyNot, slave_, slave_);
    EXPECT_TRUE(console) << static_cast<int>(whyNot.reason);
    return console;
  }

  int master_ = -1;
  int slave_ = -1;
  std::string output_;
  std::string savedTerm_;
  bool hadTerm_ = false;
};

TEST(CursesConsoleOpen, RefusesWhenNotATerminal) {
  int devNull = ::open("/dev/null", O_RDWR);
  ASSERT_GE(devNull, 0);
  platform::ConsoleFailure whyNot;
  EXPECT_EQ(CursesConsole::open(kResizeMessage, whyNot, devNull, devNull), nullptr);
  EXPECT_EQ(whyNot.reason, Reason::NotATerminal);
  ::close(devNull);
}

TEST_F(CursesConsoleOnPty, RefusesTerminalTypesItCannotUse) {
  struct TermCase {
    const char* term;  // null: unset
    Reason reason;
    const char* named;  // the terminal named in the failure
  };
  const TermCase cases[] = {
      {nullptr, Reason::NoTerminalType, ""},
      {"", Reason::NoTerminalType, ""},
      {"no-such-terminal-type", Reason::UnknownType, "no-such-terminal-type"},
      {"dumb", Reason::NoCursorAddressing, "dumb"},
  };
  for (const TermCase& c : cases) {
    if (c.term)
      setenv("TERM", c.term, 1);
    else
      unsetenv("TERM");
    platform::ConsoleFailure whyNot;
    EXPECT_EQ(CursesConsole::open(kResizeMessage, whyNot, slave_, slave_), nullptr);
    EXPECT_EQ(whyNot.reason, c.reason);
    EXPECT_EQ(whyNot.terminal, c.named);
  }
}

TEST_F(CursesConsoleOnPty, ShowsCellsAsUnicodeAndReadsTypedKeys) {
  auto console = openConsole();
  ASSERT_TRUE(console);
  platform::Grid grid;
  grid.at(2, 3) = platform::Cell{0xC9, 14, 1};  // ╔
  grid.at(2, 4) = platform::Cell{0x82, 14, 1};  // é
  console->present(grid);
  EXPECT_TRUE(waitForOutput("╔é"));

  // UTF-8 from the terminal arrives as code page 437; a key sequence from the terminal's own
  // description arrives as its key; a character the code page lacks is refused with a bell.
  output_.clear();
  const char* up = tigetstr("kcuu1");
  ASSERT_TRUE(up && up != reinterpret_cast<const char*>(-1));
  type(std::string("é") + up + "€\x01" + "\r");
  platform::Key key = console->readKey();
  EXPECT_EQ(key.kind, KeyKind::Character);
  EXPECT_EQ(key.ch, 0x82);
  EXPECT_EQ(console->readKey().kind, KeyKind::Up);
  EXPECT_EQ(console->readKey().kind, KeyKind::Enter);
  EXPECT_TRUE(waitForOutput("\a\a"));
}

// What terminal emulators send for the editing keys when it differs from the description of
// TERM (here xterm, which describes Home as ESC O H and Up as ESC O A).
TEST_F(CursesConsoleOnPty, ReadsTheCommonVariantsOfTheEditingKeys) {
  auto console = openConsole();
  ASSERT_TRUE(console);
  const std::pair<const char*, KeyKind> variants[] = {
      {"\x1b[1~", KeyKind::Home}, {"\x1b[4~", KeyKind::End},    {"\x1b[H", KeyKind::Home},
      {"\x1b[F", KeyKind::End},   {"\x1b[3~", KeyKind::Delete}, {"\x1b[A", KeyKind::Up},
      {"\x1b[D", KeyKind::Left},
  };
  for (auto [sequence, kind] : variants) {
    type(sequence);
    EXPECT_EQ(console->readKey().kind, kind) << sequence + 1;
  }
}

TEST_F(CursesConsoleOnPty, KeyWaitingDoesNotConsumeTheKey) {
  auto console = openConsole();
  ASSERT_TRUE(console);
  EXPECT_FALSE(console->keyWaiting());
  type("k");
  bool waiting = false;
  for (int waited = 0; waited < kWaitMs && !waiting; waited += 5) {
    waiting = console->keyWaiting();
    if (!waiting) console->delay(5);
  }
  ASSERT_TRUE(waiting);
  EXPECT_TRUE(console->keyWaiting());
  platform::Key key = console->readKey();
  EXPECT_EQ(key.kind, KeyKind::Character);
  EXPECT_EQ(key.ch, 'k');
  EXPECT_FALSE(console->keyWaiting());
}

TEST_F(CursesConsoleOnPty, EndingSignalsInterruptTheWaits) {
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
    auto console = openConsole();
    ASSERT_TRUE(console);
    raise(signalNumber);
    try {
      console->readKey();
      ADD_FAILURE() << "readKey returned after signal " << signalNumber;
    } catch (const platform::Interrupted& e) {
      EXPECT_EQ(e.signal, signalNumber);
    }
    EXPECT_THROW(console->delay(10000), platform::Interrupted);
  }
}

TEST_F(CursesConsoleOnPty, ALostTerminalEndsTheKeyWaitsAsAHangUp) {
  auto console = openConsole();
  ASSERT_TRUE(console);
  ::close(master_);
  master_ = -1;
  EXPECT_THROW(console->keyWaiting(), platform::Interrupted);
  try {
    console->readKey();
    ADD_FAILURE() << "readKey returned from a closed terminal";
  } catch (const platform::Interrupted& e) {
    EXPECT_EQ(e.signal, SIGHUP);
  }
}

TEST_F(CursesConsoleOnPty, ASmallTerminalShowsTheResizeMessageUntilItIsLargeEnough) {
  resize(20, 60);
  auto console = openConsole();
  ASSERT_TRUE(console);
  platform::Grid grid;
  grid.at(25, 80) = platform::Cell{0xDB, 7, 0};  // █ in the last cell
  console->present(grid);
  EXPECT_TRUE(waitForOutput(std::string(kResizeMessage)));
  EXPECT_EQ(output_.find("█"), std::string::npos);

  resize(25, 80);
  raise(SIGWINCH);  // the pseudo-terminal is not this process's own, so no signal comes by itself
  EXPECT_FALSE(console->keyWaiting());
  EXPECT_TRUE(waitForOutput("█"));
}

// After a crash the terminal is back in its own modes and off the alternate screen, and the
// program still dies of the signal.
TEST_F(CursesConsoleOnPty, AFatalSignalRestoresTheTerminal) {
  termios before{};
  ASSERT_EQ(tcgetattr(slave_, &before), 0);
  ASSERT_TRUE(before.c_lflag & ICANON);
  for (int signalNumber : {SIGABRT, SIGSEGV, SIGQUIT}) {
    output_.clear();
    EXPECT_EXIT(
        {
          platform::ConsoleFailure whyNot;
          auto console = CursesConsole::open(kResizeMessage, whyNot, slave_, slave_);
          if (!console) std::_Exit(3);
          console->present(platform::Grid{});
          raise(signalNumber);
          std::_Exit(4);
        },
        ::testing::KilledBySignal(signalNumber), "")
        << signalNumber;
    termios after{};
    ASSERT_EQ(tcgetattr(slave_, &after), 0);
    EXPECT_TRUE(after.c_lflag & ICANON) << signalNumber;
    EXPECT_TRUE(after.c_lflag & ECHO) << signalNumber;
    EXPECT_TRUE(waitForOutput("\x1b[?1049l")) << signalNumber;  // xterm's leave-alternate-screen
    // ...and nothing enters it again afterwards.
    EXPECT_EQ(output_.rfind("\x1b[?1049l"), output_.rfind("\x1b[?1049")) << signalNumber;
  }
}

// A program busy where no wait comes (a long computation, a call the signal does not interrupt)
// is still ended by SIGTERM within the second, the terminal put back first.
TEST_F(CursesConsoleOnPty, AnEndingSignalEndsAProgramThatNeverWaitsWithinASecond) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EXIT(
      {
        platform::ConsoleFailure whyNot;
        auto console = CursesConsole::open(kResizeMessage, whyNot, slave_, slave_);
        if (!console) std::_Exit(3);
        console->present(platform::Grid{});
        raise(SIGTERM);
        const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < busyUntil) {
        }
        std::_Exit(4);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  termios after{};
  ASSERT_EQ(tcgetattr(slave_, &after), 0);
  EXPECT_TRUE(after.c_lflag & ICANON);
  EXPECT_TRUE(waitForOutput("\x1b[?1049l"));
}

}  // namespace
