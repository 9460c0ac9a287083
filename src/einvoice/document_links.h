// The links between the documents of the register, as the documents state them: a credit note
// names the invoice it cancels (BT-25), a deposit invoice its quote (BT-10), a final invoice the
// deposits it deducts (BT-25). Pure: the entries come from the register.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "einvoice/credit_note.h"
#include "einvoice/document_summary.h"
#include "einvoice/einvoice.h"

namespace billing::einvoice {

// What the links need of one issued document.
struct RegisterEntry {
  std::string number;
  std::string typeCode;
  Date issueDate;
  std::string quoteReference;
  std::vector<std::string> preceding;  // the numbers of BT-25
  DocumentAmounts amounts;
};

RegisterEntry entryOf(const EInvoice& document);
// From the register's summary of the document: its VAT parts of goods and services summed per
// category and rate, as the document's breakdown has them.
RegisterEntry entryOf(const DocumentSummary& summary);

// The credit notes that name `invoice`, in register order.
std::vector<const RegisterEntry*> creditNotesOf(std::span<const RegisterEntry> entries,
                                                std::string_view invoice);

// What `document` amounts to, including VAT, less its credit notes.
Amount uncredited(std::span<const RegisterEntry> entries, const RegisterEntry& document);

// The final invoice other than `besides` that deducts the deposit `deposit`; null when none.
const RegisterEntry* deductedBy(std::span<const RegisterEntry> entries, std::string_view deposit,
                                std::string_view besides = {});

// The deposit invoices of `quote` that no final invoice other than `finalInvoice` deducts yet
// and that credit notes have not wholly cancelled, in register order: what the final invoice
// `finalInvoice` deducts (each for what its credit notes leave of it). A deposit is deducted
// once.
std::vector<const RegisterEntry*> depositsToDeduct(std::span<const RegisterEntry> entries,
                                                   std::string_view quote,
                                                   std::string_view finalInvoice);

}  // namespace billing::einvoice
