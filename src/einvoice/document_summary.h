// The summary of one issued document for the books: what payments, credit notes, reminders, the
// VAT return and the accounting file need of it, without reading its XML again. Written once
// with the document (factures/<name>.fiche, beside the XML and the PDF, the three taken
// together or not at all), in a line form of its own: "clé=valeur", UTF-8, one value a line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "einvoice/einvoice.h"

namespace billing::einvoice {

// The document kinds (UNTDID 1001, BT-3) the register knows: those of einvoice.h (invoice,
// credit note, deposit invoice) and these two.
inline constexpr const char* kCorrectedInvoiceType = "384";
inline constexpr const char* kSelfBilledInvoiceType = "389";
bool isKnownKind(std::string_view typeCode);

// The base and the VAT of one (VAT category, rate), goods or services apart (the VAT on goods is
// due at the invoice, on services at the payment unless VAT on debits was chosen).
struct VatPart {
  std::string category;  // "S", "E", "AE"...
  Decimal rate;          // percent
  bool services = false;
  Amount basis;
  Amount tax;
  friend bool operator==(const VatPart&, const VatPart&) = default;
};

// A document this one refers to (BT-25, BT-26): the invoice a credit note corrects, the
// deposits a final invoice deducts.
struct PrecedingDocument {
  std::string number;
  std::optional<Date> issueDate;
  friend bool operator==(const PrecedingDocument&, const PrecedingDocument&) = default;
};

struct DocumentSummary {
  std::string number;                               // BT-1, as issued
  std::string typeCode = kInvoiceType;              // BT-3
  Date issueDate;                                   // BT-2
  std::optional<Date> dueDate;                      // BT-9
  std::string currency = "EUR";                     // BT-5
  // The buyer: the clients.conf section that described it (empty without one), its name on the
  // document, its SIREN and VAT number (either may be empty).
  std::string clientSection;
  std::string buyerName;
  std::string buyerSiren;
  std::string buyerVatId;
  // A private client: marked in the register as not for the platform.
  bool privateClient = false;
  // The totals (BT-109, BT-110, BT-112, BT-113, BT-114, BT-115).
  Amount taxBasis;
  Amount tax;
  Amount grandTotal;
  Amount prepaid;
  Amount rounding;
  Amount duePayable;
  std::vector<VatPart> vat;  // in the order of the document's breakdown, goods before services
  std::vector<PrecedingDocument> preceding;
  std::string quoteReference;  // BT-10 as issued; may be empty
  // The late-payment penalty's annual rate in force at issue (percent), when the business gave
  // one.
  std::optional<Decimal> latePenaltyRate;
  bool vatOnDebits = false;  // the business chose VAT on debits when the document was issued
  friend bool operator==(const DocumentSummary&, const DocumentSummary&) = default;
};

// What the e-invoice model does not carry, from the settings of the issue.
struct SummaryContext {
  std::string clientSection;
  bool privateClient = false;
  std::optional<Decimal> latePenaltyRate;
  bool vatOnDebits = false;
};

// The summary of an e-invoice about to be issued.
DocumentSummary summaryOf(const EInvoice& invoice, const SummaryContext& context);

// The file's text, and back: nothing for a text that is not a whole summary of this form (a
// file cut short, a value that does not read back, a kind the register does not know).
std::string summaryText(const DocumentSummary& summary);
std::optional<DocumentSummary> parseSummary(std::string_view text);

}  // namespace billing::einvoice
