// The console on a real terminal, through ncursesw: the grid shown with Unicode characters and
// curses colours at the top-left of the terminal, keys read from its UTF-8 input, the bell, the
// local clock and sleeping delays. The terminal is put back on every way out.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/console.h"
#include "platform/terminal/console_failure.h"
#include "platform/terminal/grid_painter.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/terminfo_controls.h"

struct screen;  // curses' SCREEN

namespace billing::platform {

class CursesConsole : public Console {
 public:
  // Puts the terminal on `inputFd` / `outputFd` in screen mode; `resizeMessage` (UTF-8) is shown
  // alone while the terminal is smaller than the grid. Null, with the reason, when they are not
  // a terminal, TERM is missing or unknown or names a terminal that cannot place its cursor, or
  // no UTF-8 locale is available. The waits then throw Interrupted once SIGTERM, SIGHUP or
  // SIGINT came.
  static std::unique_ptr<CursesConsole> open(std::string_view resizeMessage, ConsoleFailure& whyNot,
                                             int inputFd = STDIN_FILENO,
                                             int outputFd = STDOUT_FILENO);
  // The first checks of open, made without touching the terminal: no reason when they hold,
  // else the one open would give.
  static ConsoleFailure whyNotUsable(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);
  ~CursesConsole() override;
  CursesConsole(const CursesConsole&) = delete;
  CursesConsole& operator=(const CursesConsole&) = delete;

  void present(const Grid& grid) override;
  bool keyWaiting() override;
  Key readKey() override;
  void beep() override;
  TimeOfDay timeOfDay() override;
  void delay(int milliseconds) override;

  // Leaves screen mode and gives the terminal back as it was. Safe to call more than once; the
  // console shows and reads nothing afterwards.
  void restore();

 private:
  CursesConsole() = default;
  void findColourCount();
  void checkSignals();
  std::optional<Key> nextReadyKey();
  void waitForInput();
  void onResize();
  LookTable looks() const;
  void drawGrid();
  // Writes the bytes whole to the terminal.
  void sendToTerminal(std::string_view bytes);
  void showResizeMessage();

  std::string resizeMessage_;
  ::screen* screen_ = nullptr;
  std::FILE* in_ = nullptr;
  std::FILE* out_ = nullptr;
  int outputFd_ = -1;
  int inputFd_ = -1;
  std::unique_ptr<TerminalSignals> signals_;
  bool active_ = false;
  int colourCount_ = 0;  // 0: no colours; 8; 16
  bool tooSmall_ = false;
  Grid wanted_{};
  bool haveGrid_ = false;
  // The grid is sent by the painter, not by curses, which would reset the colours after every
  // update and set each colour with its own sequence.
  std::unique_ptr<TerminfoControls> controls_;
  std::unique_ptr<GridPainter> painter_;
  std::unique_ptr<GridPainter> imagePainter_;  // the whole screen each time, for after a stop
  std::optional<Key> pending_;                 // seen by keyWaiting, not yet read
  bool hungUp_ = false;                        // the terminal's input has reported a hang-up
};

}  // namespace billing::platform
