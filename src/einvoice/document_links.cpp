/*
 * Finds which documents of the register refer to one another by scanning their entries. The two
 * entryOf functions bring a full document or its summary to the same form, and the queries rely on
 * the type, the quote reference and the numbers an entry names. depositsToDeduct combines the
 * others: a deposit must be free of other final invoices and have something left after its credit
 * notes. The pointers returned lead into the caller's entries and last no longer than they do.
 */
#include "einvoice/document_links.h"

#include <algorithm>

namespace billing::einvoice {
namespace {

// The number must match exactly, as the document states it.
bool names(const RegisterEntry& entry, std::string_view number) {
  return std::find(entry.preceding.begin(), entry.preceding.end(), number) !=
         entry.preceding.end();
}

}  // namespace

RegisterEntry entryOf(const EInvoice& document) {
  RegisterEntry entry;
  entry.number = document.number;
  entry.typeCode = document.typeCode;
  entry.issueDate = document.issueDate;
  entry.quoteReference = document.quoteReference;
  for (const PrecedingInvoice& p : document.precedingInvoices) entry.preceding.push_back(p.number);
  entry.amounts = amountsOf(document);
  return entry;
}

RegisterEntry entryOf(const DocumentSummary& summary) {
  RegisterEntry entry;
  entry.number = summary.number;
  entry.typeCode = summary.typeCode;
  entry.issueDate = summary.issueDate;
  entry.quoteReference = summary.quoteReference;
  for (const PrecedingDocument& p : summary.preceding) entry.preceding.push_back(p.number);
  // A summary may hold goods and services apart at one rate, whereas remainingByRate subtracts by
  // whole groups. Goods of 100.00 with 20.00 of VAT and services of 50.00 with 10.00 become one
  // group of 150.00 and 30.00.
  for (const VatPart& part : summary.vat) {
    const auto same = [&](const VatBreakdown& v) {
      return v.category == part.category && decimalText(v.rate) == decimalText(part.rate);
    };
    auto group = std::find_if(entry.amounts.vat.begin(), entry.amounts.vat.end(), same);
    // Inserting may move the vector's storage, so `group` takes the position that insert returns.
    if (group == entry.amounts.vat.end())
      group = entry.amounts.vat.insert(entry.amounts.vat.end(), {part.category, part.rate, {}, {}});
    group->basis.cents += part.basis.cents;
    group->tax.cents += part.tax.cents;
  }
  entry.amounts.grandTotal = summary.grandTotal;
  return entry;
}

std::vector<const RegisterEntry*> creditNotesOf(std::span<const RegisterEntry> entries,
                                                std::string_view invoice) {
  std::vector<const RegisterEntry*> notes;
  for (const RegisterEntry& e : entries)
    if (e.typeCode == kCreditNoteType && names(e, invoice)) notes.push_back(&e);
  return notes;
}

Amount uncredited(std::span<const RegisterEntry> entries, const RegisterEntry& document) {
  Amount left = document.amounts.grandTotal;
  for (const RegisterEntry* note : creditNotesOf(entries, document.number))
    left.cents -= note->amounts.grandTotal.cents;
  return left;
}

const RegisterEntry* deductedBy(std::span<const RegisterEntry> entries, std::string_view deposit,
                                std::string_view besides) {
  // The type is tested because a credit note of the deposit names it too, without deducting it.
  for (const RegisterEntry& e : entries)
    if (e.typeCode == kInvoiceType && e.number != besides && names(e, deposit)) return &e;
  return nullptr;
}

std::vector<const RegisterEntry*> depositsToDeduct(std::span<const RegisterEntry> entries,
                                                   std::string_view quote,
                                                   std::string_view finalInvoice) {
  std::vector<const RegisterEntry*> deposits;
  // Otherwise an empty reference would match the deposits that state no quote.
  if (quote.empty()) return deposits;
  // `finalInvoice` is left out of the search so that, when it is already in the register, it still
  // finds its own deposits. A deposit partly credited stays in the list; the caller gets what is
  // left of it from uncredited.
  for (const RegisterEntry& e : entries)
    if (e.typeCode == kDepositType && e.quoteReference == quote &&
        !deductedBy(entries, e.number, finalInvoice) && uncredited(entries, e).cents > 0)
      deposits.push_back(&e);
  return deposits;
}


}  // namespace billing::einvoice
