// The progress screen on a terminal: plain ANSI escape sequences written to a file descriptor,
// texts converted from code page 437 to UTF-8. It never switches to the alternate screen, so
// the last screen stays visible once the program has ended.
#pragma once

#include <string>

#include "mkfiles/progress_screen.h"

namespace billing::mkfiles {

class AnsiScreen : public ProgressScreen {
 public:
  explicit AnsiScreen(int fd) : fd_(fd) {}
  // Leaves the terminal's colours as they were found, the screen as drawn.
  ~AnsiScreen() override;

  void clear(PcColour foreground, PcColour background) override;
  void locate(int row, int column) override;
  void setForeground(PcColour colour) override;
  void write(std::string_view cp437) override;
  void newLine() override;
  void flush() override;

 private:
  void applyColours();

  int fd_;
  PcColour foreground_ = PcColour::LightGrey;
  PcColour background_ = PcColour::Black;
  std::string pending_;
};

}  // namespace billing::mkfiles
