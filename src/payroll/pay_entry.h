// The three entry screens of the pay record, and the notices of its save and read.
#pragma once

#include <string_view>

#include "payroll/pay_record.h"
#include "screen/terminal.h"

namespace billing::payroll {

// The notices shown (screen::showNotice) before a save and a read.
inline constexpr std::string_view kPaySaveNotice = "SAUVEGARDE DEMANDEE: une touche svp";
inline constexpr std::string_view kPayReadNotice = "LECTURE EN COURS une touche SVP";

// The three entry screens (the employee box stays visible below the first), each field replaced
// as soon as it is accepted; then the wait animation. Nothing is saved or computed.
void enterPay(screen::Terminal& terminal, PayRecord& record);

}  // namespace billing::payroll
