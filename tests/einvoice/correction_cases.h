// Credit notes, deposit invoices and final invoices made from the sample invoices, for the
// tests of their figures and for the published rules' run over every produced document.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "einvoice/credit_note.h"
#include "einvoice/deposit.h"
#include "einvoice/invoice_cases.h"

namespace einvoicesamples {

struct NamedDocument {
  std::string name;
  einvoice::EInvoice document;
};

// The ordinary invoice as issued: supplies at 20 %, labour and travel at 10 %.
inline einvoice::EInvoice issuedOrdinary() {
  invoicing::Invoice i = ordinary();
  i.invoiceRef = "F-0042";
  i.quoteRef = "D-2026-17";
  return builtFrom(i);
}

inline einvoice::CreditPart part(std::int64_t cents, std::int64_t rateUnits, int rateScale = 0) {
  return {einvoice::Amount{cents}, einvoice::Decimal{rateUnits, rateScale}};
}

inline einvoice::CreditRequest creditRequest(const std::string& number,
                                             std::vector<einvoice::CreditPart> parts = {},
                                             const std::string& reason = "") {
  return {number, einvoice::Date{2026, 3, 20}, reason, std::move(parts)};
}

// A credit note the test expects to be made; a refusal fails it.
inline einvoice::EInvoice madeCredit(const einvoice::EInvoice& invoice,
                                     std::span<const einvoice::DocumentAmounts> earlier,
                                     const einvoice::CreditRequest& request) {
  einvoice::CreditResult r = einvoice::creditNoteFor(invoice, earlier, request);
  EXPECT_TRUE(r.creditNote) << r.refusal;
  return r.creditNote.value_or(einvoice::EInvoice{});
}

inline einvoice::DepositRequest depositRequest(const std::string& number, std::int64_t inclVat,
                                               einvoice::Decimal rate = {10, 0}) {
  einvoice::DepositRequest r;
  r.number = number;
  r.issueDate = {2026, 2, 1};
  r.quote = "D-2026-17";
  r.inclVat = einvoice::Amount{inclVat};
  r.rate = rate;
  return r;
}

inline einvoice::EInvoice madeDeposit(const einvoice::EInvoice& saved,
                                      const einvoice::DepositRequest& request) {
  einvoice::DepositResult r = einvoice::depositInvoice(saved, request);
  EXPECT_TRUE(r.deposit) << r.refusal;
  return r.deposit.value_or(einvoice::EInvoice{});
}

inline einvoice::PrecedingInvoice deducted(const einvoice::EInvoice& deposit) {
  return {deposit.number, deposit.issueDate, deposit.totals.grandTotal};
}

// One of each kind, as the program makes them: whole, partial and remaining credit notes, two
// deposits on a quote and the final invoice that deducts them.
inline std::vector<NamedDocument> correctionDocuments() {
  using einvoice::DocumentAmounts;
  std::vector<NamedDocument> documents;
  const einvoice::EInvoice invoice = issuedOrdinary();
  documents.push_back(
      {"credit-whole", madeCredit(invoice, {}, creditRequest("A-0001", {}, "Erreur de client"))});
  const einvoice::EInvoice partial =
      madeCredit(invoice, {}, creditRequest("A-0002", {part(5000, 20), part(1000, 10)}, "Remise"));
  documents.push_back({"credit-partial", partial});
  const std::vector<DocumentAmounts> earlier = {einvoice::amountsOf(partial)};
  documents.push_back(
      {"credit-remainder", madeCredit(invoice, earlier, creditRequest("A-0003", {}, "Annulation"))});

  // The credit notes of a franchise invoice and of an EU client's: their categories, exemption
  // reasons and mentions are the invoice's.
  for (const InvoiceCase& c : frenchCases()) {
    if (c.name != "franchise" && c.name != "eu-client") continue;
    const einvoice::EInvoice issued = builtFrom(c);
    documents.push_back({c.name + "-credit-whole", madeCredit(issued, {}, creditRequest("A-0010"))});
    if (c.name != "franchise") continue;
    const einvoice::Decimal rate = issued.vat.front().rate;
    documents.push_back(
        {"franchise-credit-partial",
         madeCredit(issued, {}, creditRequest("A-0011", {{einvoice::Amount{5000}, rate}}, "Remise"))});
    documents.push_back({"franchise-deposit", madeDeposit(issued, depositRequest("F-0050", 20000,
                                                                                 rate))});
  }

  einvoice::EInvoice saved = invoice;
  saved.number = "F-0045";
  const einvoice::EInvoice first = madeDeposit(saved, depositRequest("F-0043", 30000));
  einvoice::DepositRequest byPercent = depositRequest("F-0044", 0, {20, 0});
  byPercent.inclVat.reset();
  byPercent.percent = einvoice::Decimal{15, 0};
  byPercent.quoteTotal = einvoice::Amount{123456};
  const einvoice::EInvoice second = madeDeposit(saved, byPercent);
  documents.push_back({"deposit-amount", first});
  documents.push_back({"deposit-percent", second});
  einvoice::EInvoice final = saved;
  const std::vector<einvoice::PrecedingInvoice> deposits = {deducted(first), deducted(second)};
  EXPECT_FALSE(einvoice::deductDeposits(final, deposits));
  documents.push_back({"final-after-deposits", final});
  return documents;
}

}  // namespace einvoicesamples
