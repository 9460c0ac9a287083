// The register of issued documents: the folder factures/ of the working folder, one document
// under its number (made safe for a file name) as <name>.xml, beside it the other forms of the
// same document (<name>.pdf) and its summary for the books (<name>.fiche, document_summary.h),
// the three given their names together or not at all. One number, one document: a file is never
// replaced. Numbers follow their series: chronological and continuous.
//
// The lookups (a number, a series' last, a client's documents, all in date order) go through
// the register's index (platform/files/record_folder.h), rebuilt from the summaries whenever it
// is missing or older than the folder: their cost does not grow with the register.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "einvoice/document_summary.h"
#include "platform/files/record_folder.h"

namespace billing::einvoice {

inline constexpr const char* kRegisterFolder = "factures";
inline constexpr std::string_view kSummaryExtension = "fiche";

// One file of an issue: its extension without the dot ("xml", "pdf") and its bytes.
struct IssuedFile {
  std::string extension;
  std::string_view bytes;
};

enum class IssueStatus {
  Issued,         // the files were written
  AlreadyIssued,  // the same document was there: nothing changed but the missing companions
  NumberTaken,    // another document holds the number: nothing written
  OutOfSeries,    // not the next of its series, dated before its last, or an issued number in
                  // other case: nothing written (`sentence` says why, naming the expected one)
  Failed,         // nothing issued: errorNumber, or `sentence` when no errno says it
};

struct IssueOutcome {
  IssueStatus status = IssueStatus::Failed;
  std::string path;       // the first file's path, "factures/F-2026-001.xml"
  int errorNumber = 0;    // errno when Failed
  std::string sentence;   // OutOfSeries, or Failed without an errno (French, no final stop)
  std::vector<std::string> added;  // AlreadyIssued: the companions this issue gave (paths)
};

// The base name of a number in the register: "F/2026/01" gives "F-2026-01".
std::string registerName(std::string_view number);

// The series of a number: the number without its last run of digits ("F-0042" is in "F-",
// "F-2027-0001" in "F-2027-"). A number without a digit is a series of its own.
std::string seriesOf(std::string_view number);
// The number after `number` in its series, its digits kept as wide: "F-0042" gives "F-0043",
// "F-0999" "F-1000", "F-9" "F-10"; empty for a number without a digit.
std::string nextInSeries(std::string_view number);

// One document as the register's index knows it.
struct RegisteredDocument {
  std::string number;
  std::string name;  // its base name in the register
  std::string typeCode;
  std::optional<Date> issueDate;  // unknown for a document issued without its summary
  friend bool operator==(const RegisteredDocument&, const RegisteredDocument&) = default;
};

class Register {
 public:
  // Reading writes nothing; Writing (under the working folder's lock) makes the folder,
  // finishes an issue cut short and may issue.
  using Mode = platform::RecordFolder::Mode;
  explicit Register(Mode mode, std::string folder = kRegisterFolder);

  // 0, or why the register could not be opened (a file or a link in place of the folder is
  // ENOTDIR).
  int error() const { return records_->error(); }
  // The paths that an issue cut short received when this opening finished it.
  std::vector<std::string> finished() const;

  // The document issued under `number` (exactly), by its summary; nothing when there is none
  // (or it was issued without a summary).
  std::optional<DocumentSummary> find(std::string_view number) const;
  // The summary of the document named `name` in the register.
  std::optional<DocumentSummary> summaryNamed(std::string_view name) const;
  // The last document issued in `series` (seriesOf), or nothing for a series never seen.
  std::optional<RegisteredDocument> lastOfSeries(std::string_view series) const;
  // The documents of a clients.conf section (without regard to case), in the order issued.
  std::vector<DocumentSummary> documentsOf(std::string_view clientSection) const;
  // The names of the documents whose quote reference (BT-10) is `quote`, in the order issued.
  std::vector<std::string> namesWithQuote(std::string_view quote) const;
  // The names of the documents that refer to `number` (BT-25: the credit notes of an invoice,
  // the final invoices that deduct a deposit), in the order issued.
  std::vector<std::string> namesReferringTo(std::string_view number) const;
  // Every document, by issue date (the order of issue within a day); those without a known
  // date first.
  std::vector<RegisteredDocument> inDateOrder() const;

  // Why a document numbered `number` and dated `date` may not be issued now, in one French
  // sentence naming the number expected; nothing when it may (a number already issued is the
  // issue's own answer, not this one).
  std::optional<std::string> refusal(std::string_view number, const Date& date) const;

  // Issues the files of one document and its summary: when <name>.<first extension> holds the
  // same bytes the document is already issued and only the missing companions are added; with
  // other bytes the number is taken; otherwise the series rules decide (refusal), then the
  // files and the summary take their names as one unit. The files are then read back: "issued"
  // only when each is a regular file with the bytes given.
  IssueOutcome issue(const DocumentSummary& summary, std::span<const IssuedFile> files);

 private:
  std::optional<std::string> seriesRefusal(std::string_view number, const Date& date) const;
  void indexNew(const DocumentSummary& summary, const std::string& name);

  std::string folder_;
  std::unique_ptr<platform::RecordFolder> records_;
};

}  // namespace billing::einvoice
