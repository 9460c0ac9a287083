// The control strings of the terminal that curses has been started on, from its terminfo entry,
// for the grid painter.
#pragma once

#include <array>
#include <string>

#include "platform/terminal/grid_painter.h"

namespace billing::platform {

class TerminfoControls : public TerminalControls {
 public:
  // Reads the entry of the terminal in use: call after curses has set it up.
  TerminfoControls();

  std::string moveTo(int row, int column) const override;
  std::string toColumn(int column) const override;
  std::string right(int count) const override;
  std::string eraseCharacters(int count) const override;
  std::string normal() const override;
  std::string bold() const override;
  std::string reverse() const override;
  std::string foreground(int colour) const override;
  std::string background(int colour) const override;
  std::string hideCursor() const override;
  std::string showCursor() const override;

  // Writing the bottom-right cell makes this terminal scroll.
  bool lastCellScrolls() const { return lastCellScrolls_; }

 private:
  // The strings of one parameterised capability, each built the first time it is asked for:
  // the terminfo interpreter costs far more than the copy, and a screen asks for the same few
  // counts and colours again and again. An empty string is not built yet.
  using Built = std::array<std::string, kColumns + 1>;
  static std::string withCached(Built& built, const char* capability, int parameter);

  const char* cursorAddress_;
  const char* columnAddress_;
  const char* rightOne_;
  const char* rightMany_;
  const char* eraseCharacters_;  // null unless erased cells take the background in force
  const char* normal_;
  const char* bold_;
  const char* reverse_;
  const char* foreground_;
  const char* background_;
  const char* hideCursor_;
  const char* showCursor_;
  bool lastCellScrolls_;
  mutable Built toColumnBuilt_{}, rightBuilt_{}, eraseBuilt_{}, foregroundBuilt_{},
      backgroundBuilt_{};
};

}  // namespace billing::platform
