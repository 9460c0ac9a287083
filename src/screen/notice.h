// The notice an operation shows before it goes on: one line at row 12, column 18, in the colours
// in force, then the wait animation until any key.
#pragma once

#include <string_view>

#include "screen/terminal.h"

namespace billing::screen {

void showNotice(Terminal& terminal, std::string_view text);

}  // namespace billing::screen
