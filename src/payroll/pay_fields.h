// The 33 fields of the pay record (the month's pay data, then the employer rates) in the one order
// used by the entry screens, by pay.dat and by every read, with each field's prompt and the form
// in which it is saved.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "payroll/pay_record.h"

namespace payroll {

// A field of either record.
using PayMember = std::variant<std::string PayPeriod::*, double PayPeriod::*,
                               std::string EmployerRates::*, double EmployerRates::*>;

// The text or the number a member names; nothing when it is of the other kind.
std::string* textField(const PayMember& member, PayPeriod& pay, EmployerRates& rates);
double* numberField(const PayMember& member, PayPeriod& pay, EmployerRates& rates);
const std::string* textField(const PayMember& member, const PayPeriod& pay,
                             const EmployerRates& rates);
const double* numberField(const PayMember& member, const PayPeriod& pay,
                          const EmployerRates& rates);

struct PayField {
  PayMember member;
  std::string prompt;           // code page 437, without the "? " that entry adds
  std::string_view saveFormat;  // a "#" pattern; empty for the free form (numbers only)
  int entryRow;                 // where the entry screen asks it
  int entryForeground;          // fixed colour number
};

inline constexpr std::size_t kPayFieldCount = 33;
extern const std::array<PayField, kPayFieldCount> kPayFields;

}  // namespace payroll
