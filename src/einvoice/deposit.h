// Deposits on a quote: the deposit invoice (type 386, one line « Acompte sur devis … ») and the
// final invoice that deducts the deposits of its quote (framework B4/S4/M4, the deposits as
// preceding invoices, their total as the prepaid amount). Pure: the register is read elsewhere.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "einvoice/einvoice.h"

namespace billing::einvoice {

struct DepositRequest {
  std::string number;  // the deposit invoice's number, in the invoice series
  Date issueDate;
  std::string quote;  // the quote's reference, « D-2026-17 »
  // Either the amount including VAT, or a percentage of the quote's total including VAT.
  std::optional<Amount> inclVat;
  std::optional<Decimal> percent;
  std::optional<Amount> quoteTotal;
  std::optional<Decimal> rate;  // by default the labour rate of the saved invoice
};

struct DepositResult {
  std::optional<EInvoice> deposit;
  std::string refusal;  // one French sentence when there is no deposit invoice
  // When no amount excluding VAT gives the amount including VAT asked for (or its percentage of
  // the quote) to the cent: the sentence that says the deposit is the cent below.
  std::string remark;
};

// The amount excluding VAT whose total with its VAT at `rate` is `inclVat`, or the nearest
// below when no amount of cents gives it exactly.
Amount exclVatOf(const Amount& inclVat, const Decimal& rate);

// The deposit invoice for the client and seller of `saved` (the saved invoice as built for
// issue: its parties, settings, mentions and payment means).
DepositResult depositInvoice(const EInvoice& saved, const DepositRequest& request);

// Turns `invoice` into the final invoice after `deposits` (each with its date and the amount
// including VAT it deducts): framework 4 of the same letter, the deposits referenced, the
// amount due lowered by their total. A refusal (one sentence) when they exceed the invoice.
std::optional<std::string> deductDeposits(EInvoice& invoice,
                                          std::span<const PrecedingInvoice> deposits);

}  // namespace billing::einvoice
