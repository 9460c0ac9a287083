// The documents of the register factures/, never from the data files (which may have moved on
// since): one by its number, read back from its XML with the reader of received invoices, or
// all of them by the register's index and summaries, for the links between them (a credit
// note's invoice, a quote's deposits).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "einvoice/document_links.h"
#include "einvoice/einvoice.h"

namespace billing::facturx {

struct IssuedRead {
  std::optional<einvoice::EInvoice> document;
  bool missing = false;  // the register has no document of that number
  std::string failure;   // otherwise, why it could not be read: "factures/F-1.xml : ..."
};

// The document issued under `number` (factures/<name>.xml), as issued.
IssuedRead readIssued(std::string_view number);

struct RegisterRead {
  std::vector<einvoice::RegisterEntry> entries;  // by issue date
  std::string failure;  // a document that could not be read: its path and why
};

// Every document of the register; an absent register (or a file or a link in its place) is an
// empty one.
RegisterRead readRegister();

// The documents of the register that carry the quote reference `quote` (a quote's deposits and
// final invoices), or that refer to `number` (an invoice's credit notes), found through the
// register's index: what one issue needs, read without listing the register.
RegisterRead readDocumentsWithQuote(std::string_view quote);
RegisterRead readDocumentsReferringTo(std::string_view number);

}  // namespace billing::facturx
