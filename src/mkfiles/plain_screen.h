// The progress screen when the output is not a terminal (a pipe, a file, a log): the texts
// alone, one line each, converted to UTF-8; positions and colours are left out.
#pragma once

#include <string>

#include "mkfiles/progress_screen.h"

namespace billing::mkfiles {

class PlainScreen : public ProgressScreen {
 public:
  explicit PlainScreen(int fd) : fd_(fd) {}
  ~PlainScreen() override { flush(); }

  void clear(PcColour, PcColour) override {}
  void locate(int, int) override {}
  void setForeground(PcColour) override {}
  void write(std::string_view cp437) override;
  void newLine() override { pending_ += '\n'; }
  void flush() override;

 private:
  int fd_;
  std::string pending_;
};

}  // namespace billing::mkfiles
