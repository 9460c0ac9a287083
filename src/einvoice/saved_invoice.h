// The e-invoice of the working folder: the saved invoice (fac1.dat to fac4.dat, read as the
// print reads them), the letterhead (ent.dat) and the settings (efacture.conf, clients.conf,
// and facture.conf when it is for this invoice),
// read, checked and built into an EInvoice. What billing's print and facturx both call.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "einvoice/document_summary.h"
#include "einvoice/einvoice.h"
#include "einvoice/problems.h"

namespace billing::einvoice {

enum class PrepareStatus {
  Ready,        // invoice set
  Invalid,      // data missing or wrong: problems says what (facturx exits 1)
  FileFailure,  // a file could not be read (access refused, damaged...): problems says which (3)
};

struct Prepared {
  PrepareStatus status = PrepareStatus::Invalid;
  std::optional<EInvoice> invoice;
  // What the register's summary of the invoice takes from the settings (Ready only).
  SummaryContext summary;
  Problems problems;  // every one found, each said once
  Problems remarks;   // what was left aside without keeping the invoice from being issued
};

// Reads the files of the current folder; never writes.
Prepared prepareSavedInvoice();

}  // namespace billing::einvoice
