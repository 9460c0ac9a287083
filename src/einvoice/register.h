// The register of issued invoices: the folder factures/ of the working folder, one invoice under
// its number (made safe for a file name), as <name>.xml and, beside it, the other forms of the
// same invoice (<name>.pdf). One number, one invoice: a file is never replaced.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace billing::einvoice {

inline constexpr const char* kRegisterFolder = "factures";

// One file of an issue: its extension without the dot ("xml", "pdf") and its bytes.
struct IssuedFile {
  std::string extension;
  std::string_view bytes;
};

enum class IssueStatus {
  Issued,         // the files were written
  AlreadyIssued,  // the same invoice was there: nothing changed (a missing companion added)
  NumberTaken,    // another invoice holds the number: nothing written
  Failed,         // a file could not be written (errorNumber): nothing left half written
};

struct IssueOutcome {
  IssueStatus status = IssueStatus::Failed;
  std::string path;     // the first file's path, "factures/F-2026-001.xml"
  int errorNumber = 0;  // errno when Failed
};

// The base name of an invoice number in the register: "F/2026/01" gives "F-2026-01".
std::string registerName(std::string_view number);

// Issues the files of one invoice into `folder` (created 0700 when absent). The first file
// (the XML) decides: when <name>.<first extension> exists with the same bytes the invoice is
// already issued and only the companions that are missing are added; with other bytes the
// number is taken. Each file is written to a temporary file, synced, and given its name only
// while the name is free; the first file is written first, so an interrupted issue leaves
// either nothing or the first file whole, never a half file under a register name.
IssueOutcome issueInvoice(std::string_view number, std::span<const IssuedFile> files,
                          const std::string& folder = kRegisterFolder);

}  // namespace billing::einvoice
