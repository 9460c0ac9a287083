// The folder recues/ of the working folder: every received invoice kept byte for byte as it
// came, under its seller's identifier and its number ("123456789_F-2026-001.pdf"); one seller
// and number, one file: a file is never replaced.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "received/received_invoice.h"

namespace billing::received {

inline constexpr const char* kReceivedFolder = "recues";

// The seller's part of the name: its SIREN, else its VAT number, else its first other
// identifier, else its name, made safe for a file name.
std::string sellerKey(const Party& seller);
// "<seller>_<number>" (both made safe), without the extension.
std::string keptName(const ReceivedInvoice& invoice);

enum class KeepStatus {
  Kept,         // written
  AlreadyKept,  // the same bytes were there: nothing changed
  NumberTaken,  // another file holds this seller and number: nothing written
  Failed,       // could not be written (errorNumber): nothing left half written
};

struct KeepOutcome {
  KeepStatus status = KeepStatus::Failed;
  std::string path;  // the kept file (or the one holding the name)
  int errorNumber = 0;
};

// Files `bytes` (the received file as it came; `extension` "pdf" or "xml") into `folder`
// (created 0700 when absent), written whole or not at all.
KeepOutcome keepReceived(const ReceivedInvoice& invoice, std::string_view bytes,
                         std::string_view extension, const std::string& folder = kReceivedFolder);

// One kept file: its name and what it says (or why it cannot be read).
struct KeptInvoice {
  std::string path;
  std::string failure;  // empty when read
  ReceivedInvoice invoice;
};

// The kept files, read, in the order of their issue dates (then their names); errorNumber is
// set when the folder cannot be listed (ENOENT when there is none).
struct KeptList {
  std::vector<KeptInvoice> invoices;
  int errorNumber = 0;
};
KeptList keptInvoices(const std::string& folder = kReceivedFolder);

}  // namespace billing::received
