// The line a save or a read of the payroll files shows before it starts (row 12, column 18, in
// the colours in force), followed by the wait animation: any key goes on.
#pragma once

#include <string_view>

#include "screen/terminal.h"

namespace payroll {

void showRequestLine(screen::Terminal& terminal, std::string_view text);

}  // namespace payroll
