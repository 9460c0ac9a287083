// What a receiver checks on a received invoice, each finding one French sentence: the problems
// (a rule of the European standard broken: the arithmetic BR-CO-10 to 17, the VAT categories'
// rules, the mandatory figures, the codes, the dates, a figure unreadable) and the remarks,
// which break no rule (a line whose amount is not its quantity times its price, an amount due
// that a profile without details cannot explain, an invoice addressed to someone else).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "received/received_invoice.h"

namespace billing::received {

struct Finding {
  std::string rule;      // "BR-CO-10", "BR-S-08"... ; "" for a remark or a reading problem
  std::string sentence;  // French, one sentence
};

struct CheckReport {
  std::vector<Finding> problems;
  std::vector<Finding> remarks;
};

// Who we are, from efacture.conf: the invoice's buyer should be us.
struct Recipient {
  std::string siren;
  std::string vatId;
};

CheckReport checkInvoice(const ReceivedInvoice& invoice, const std::optional<Recipient>& us);

}  // namespace billing::received
