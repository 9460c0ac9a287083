// The books of the working folder as the operations read them: every document of the register
// factures/ (its XML, read back as data), the payments of encaissements/ and the business's
// settings (efacture.conf). What cannot be read is one French sentence and an exit status;
// nothing is written.
#pragma once

#include <optional>
#include <string>

#include "books/ledger.h"
#include "einvoice/einvoice.h"
#include "einvoice/settings.h"
#include "facturx/operation.h"

namespace billing::facturx {

struct BooksFolder {
  std::optional<books::Ledger> ledger;  // set when everything could be read
  Outcome failure;                      // otherwise: why, and the status
  einvoice::BusinessSettings business;
  // The seller and the buyer of one document as issued (for the reminder letter).
  std::optional<std::pair<einvoice::Party, einvoice::Party>> parties;
};

// `partiesOf`: the number of the document whose parties are kept, or empty. The books hold
// only what they count, so that a register of thousands of documents stays small in memory.
BooksFolder readBooksFolder(const std::string& partiesOf = {});

}  // namespace billing::facturx
