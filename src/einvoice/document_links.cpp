#include "einvoice/document_links.h"

#include <algorithm>

namespace billing::einvoice {
namespace {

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
  entry.client = document.buyer.name;
  entry.quoteReference = document.quoteReference;
  for (const PrecedingInvoice& p : document.precedingInvoices) entry.preceding.push_back(p.number);
  entry.amounts = amountsOf(document);
  entry.prepaid = document.totals.prepaid;
  entry.duePayable = document.totals.duePayable;
  return entry;
}

std::vector<const RegisterEntry*> creditNotesOf(std::span<const RegisterEntry> entries,
                                                std::string_view invoice) {
  std::vector<const RegisterEntry*> notes;
  for (const RegisterEntry& e : entries)
    if (e.typeCode == kCreditNoteType && names(e, invoice)) notes.push_back(&e);
  return notes;
}

const RegisterEntry* deductedBy(std::span<const RegisterEntry> entries, std::string_view deposit,
                                std::string_view besides) {
  for (const RegisterEntry& e : entries)
    if (e.typeCode == kInvoiceType && e.number != besides && names(e, deposit)) return &e;
  return nullptr;
}

std::vector<const RegisterEntry*> depositsToDeduct(std::span<const RegisterEntry> entries,
                                                   std::string_view quote,
                                                   std::string_view finalInvoice) {
  std::vector<const RegisterEntry*> deposits;
  if (quote.empty()) return deposits;
  for (const RegisterEntry& e : entries)
    if (e.typeCode == kDepositType && e.quoteReference == quote &&
        !deductedBy(entries, e.number, finalInvoice))
      deposits.push_back(&e);
  return deposits;
}

std::vector<const RegisterEntry*> depositsOf(std::span<const RegisterEntry> entries,
                                             const RegisterEntry& invoice) {
  std::vector<const RegisterEntry*> deposits;
  for (const std::string& number : invoice.preceding)
    if (const RegisterEntry* e = entryNamed(entries, number); e && e->typeCode == kDepositType)
      deposits.push_back(e);
  return deposits;
}

const RegisterEntry* entryNamed(std::span<const RegisterEntry> entries, std::string_view number) {
  for (const RegisterEntry& e : entries)
    if (e.number == number) return &e;
  return nullptr;
}

DocumentState stateOf(std::span<const RegisterEntry> entries, const RegisterEntry& document) {
  DocumentState state;
  state.document = &document;
  state.remaining = document.duePayable;
  if (document.typeCode == kCreditNoteType) return state;
  state.creditNotes = creditNotesOf(entries, document.number);
  for (const RegisterEntry* note : state.creditNotes)
    state.remaining.cents -= note->amounts.grandTotal.cents;
  state.deposits = depositsOf(entries, document);
  if (document.typeCode == kDepositType) state.deductedBy = deductedBy(entries, document.number);
  return state;
}

}  // namespace billing::einvoice
