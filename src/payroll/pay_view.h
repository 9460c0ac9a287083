// The on-screen view of the pay record as last read from pay.dat: the values in free form with
// their unit marks, laid out with 14-column print zones.
#pragma once

#include "payroll/pay_record.h"
#include "screen/terminal.h"

namespace billing::payroll {

// Draws the view (frame rows 3-24, columns 10-50) and waits for a key; changes nothing.
void viewPay(screen::Terminal& terminal, const PayRecord& record);

// Moves the cursor to the next 14-column zone start (15, 29, 43, 57) with blanks; a move that
// would reach the zone at column 71 goes to column 1 of the next row instead.
void moveToNextZone(screen::Screen& screen);

}  // namespace billing::payroll
