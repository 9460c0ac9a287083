// A progress screen kept in memory as 25 x 80 cells, so that tests can look at what mkfiles
// showed where and in which colours.
#pragma once

#include <array>
#include <string>

#include "mkfiles/progress_screen.h"

using namespace billing;

namespace billing::mkfiles::testing {

// The defaults match the recorder's starting colours, so a cell that nothing has touched reads as
// a blank in light grey on black.
struct RecordedCell {
  char ch = ' ';
  PcColour foreground = PcColour::LightGrey;
  PcColour background = PcColour::Black;
};

class RecordingScreen : public ProgressScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  // The given colours also become the current ones, so text written after a clear takes them until
  // setForeground changes the foreground.
  void clear(PcColour foreground, PcColour background) override {
    foreground_ = foreground;
    background_ = background;
    for (auto& row : cells_) row.fill({' ', foreground, background});
    row_ = column_ = 1;
  }
  void locate(int row, int column) override {
    row_ = row;
    column_ = column;
  }
  void setForeground(PcColour colour) override { foreground_ = colour; }
  void write(std::string_view text) override {
    for (char ch : text) {
      // Text outside the 25 x 80 cells is dropped, not wrapped, yet the column still advances:
      // five characters from column 78 leave three on screen and the column at 83.
      if (row_ >= 1 && row_ <= kRows && column_ >= 1 && column_ <= kColumns)
        cells_[row_ - 1][column_ - 1] = {ch, foreground_, background_};
      ++column_;
    }
  }
  // Nothing scrolls: below row 25 the writes are lost until locate or clear brings the cursor
  // back.
  void newLine() override {
    ++row_;
    column_ = 1;
  }
  void flush() override {}

  // Rows and columns count from 1 and are not checked, so the caller must stay within the grid.
  const RecordedCell& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  std::string rowText(int row) const {
    std::string text;
    for (const auto& c : cells_[row - 1]) text += c.ch;
    return text;
  }
  int cursorRow() const { return row_; }

 private:
  std::array<std::array<RecordedCell, kColumns>, kRows> cells_{};
  int row_ = 1;
  int column_ = 1;
  PcColour foreground_ = PcColour::LightGrey;
  PcColour background_ = PcColour::Black;
};

}  // namespace billing::mkfiles::testing
