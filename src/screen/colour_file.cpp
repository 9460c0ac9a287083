#include "screen/colour_file.h"

#include <cmath>

#include "io/data_file.h"
#include "io/number_format.h"

namespace billing::screen {

void initScreen(Terminal& terminal) {
  // The screen always has its 25 rows; what is left to set is the text window.
  terminal.screen().setWholeWindow();
  loadSchemeNumber(terminal);
}

void loadSchemeNumber(Terminal& terminal) {
  io::InputFile file{std::string(kColourFileName)};
  const double number = file.readNumber();
  // Only a hand-edited file can hold something odd; keep the conversion within int.
  const double bounded = std::isfinite(number) ? std::fmax(-1e9, std::fmin(number, 1e9)) : 0;
  terminal.currentScheme = static_cast<int>(std::lround(bounded));
}

void saveSchemeNumber(const Terminal& terminal) {
  io::OutputFile file{std::string(kColourFileName)};
  file.writeLine(io::formatFree(terminal.currentScheme));
  file.close();
}

}  // namespace billing::screen
