// The VAT of a period, as a return asks for it: the VAT collected per category and rate, with
// its basis (goods and services apart), what fell due in the period by the rules of the
// document events (goods on the invoice date, services and deposits when paid unless the
// option for debits, credit notes taken off in their period); the sales without VAT
// (exemption, intra-EU supply, export, reverse charge, outside scope) listed apart with their
// amounts; a business under the franchise has nothing to declare.
#pragma once

#include <string>
#include <vector>

#include "books/ledger.h"

namespace billing::books {

inline constexpr const char* kFranchiseCode = "VATEX-FR-FRANCHISE";

struct VatRow {
  std::string category;
  Decimal rate;
  std::string exemptionCode;  // rows without VAT: the reason, when the documents give one
  Amount goodsBasis, servicesBasis;
  Amount tax;
};

struct VatReturn {
  std::vector<VatRow> taxed;    // rate above 0: by rate, highest first
  std::vector<VatRow> untaxed;  // no VAT: by category
  Amount tax;                   // the VAT collected in the period
  bool franchise = false;       // under the franchise: nothing to declare
};

// `franchise`: the business's settings say it is under the franchise.
VatReturn vatReturn(const Ledger& ledger, const Date& from, const Date& to, bool franchise);

// What a row without VAT is, in French: « Livraisons intracommunautaires (K) »...
std::string untaxedLabel(const VatRow& row);

}  // namespace billing::books
