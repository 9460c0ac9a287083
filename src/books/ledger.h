// The documents of the register and the payments recorded against them, as the books read them:
// plain data (amounts in cents, dates checked), and what follows for one document (issued,
// credited, paid, remaining) and whether a new payment or reversal may be recorded.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "einvoice/einvoice.h"

namespace billing::books {

using einvoice::Amount;
using einvoice::Date;
using einvoice::Decimal;

enum class DocumentKind {
  Invoice,       // 380
  CreditNote,    // 381: credits the documents it names
  Deposit,       // 386: a deposit invoice on a quote
  FinalInvoice,  // an invoice that deducts deposit invoices it names
};

// Supplies are goods; labour and travel are services. VAT falls due on the invoice date for
// goods, on the payment date for services unless the business opted for the debits.
enum class Nature { Goods, Services };

// One part of a document's VAT breakdown: a category and rate, goods or services.
struct VatPart {
  std::string category;  // "S", "E", "K", "G", "AE", "O", "Z"...
  Decimal rate;          // percent
  Nature nature = Nature::Services;
  Amount basis;  // excluding VAT
  Amount tax;
  std::string exemptionCode;  // "VATEX-FR-FRANCHISE"... for a zero-rated part; may be empty
};

// What the books need of one issued document.
struct Document {
  std::string number;
  DocumentKind kind = DocumentKind::Invoice;
  Date issueDate;
  std::optional<Date> dueDate;
  std::string client;           // the buyer's name, UTF-8
  bool privateClient = false;   // a private person: no recovery indemnity
  std::vector<VatPart> vat;     // positive amounts, for a credit note too
  Amount rounding;              // BT-114, added to what is due
  Amount prepaid;               // BT-113: the deposits a final invoice deducts
  Amount payable;               // BT-115: what the client is asked to pay on this document
  std::vector<std::string> preceding;  // the invoice a credit note credits; a final's deposits
  std::string quoteReference;          // BT-10, the quote a deposit is paid on; may be empty
  std::optional<Decimal> penaltyRate;  // annual percent in force at issue
  bool vatOnDebits = false;            // the option for debits, as it stood at issue
};

enum class PaymentMeans { Transfer, Cheque, Cash, Card };

// One recorded movement: a payment received, or the reversal of one (a bounced cheque, a
// mistake). Never changed once recorded.
struct PaymentRecord {
  enum class Kind { Payment, Reversal };
  Kind kind = Kind::Payment;
  std::string invoice;  // the document's number
  Date date;            // payment: the day received; reversal: the day it takes effect
  Amount amount;        // always positive
  PaymentMeans means = PaymentMeans::Transfer;  // a reversal: the cancelled payment's
  std::string reference;                        // may be empty
  Date paymentDate;   // reversal: the date of the payment it cancels
  Date recorded;      // the day it was written
  std::uint64_t sequence = 0;  // the order of recording
};

// Days since 1 January 1970 (negative before), for differences of dates.
long dayNumber(const Date& date);
Date dateOfDay(long day);

// The documents and payments, looked up by number. Built once, read by every book.
class Ledger {
 public:
  Ledger(std::vector<Document> documents, std::vector<PaymentRecord> records);

  const std::vector<Document>& documents() const { return documents_; }
  const std::vector<PaymentRecord>& records() const { return records_; }
  const Document* find(const std::string& number) const;
  // The credit notes that credit `number`, in date order.
  std::vector<const Document*> creditNotesOf(const std::string& number) const;
  // The payments and reversals of `number`, in the order recorded.
  std::vector<const PaymentRecord*> recordsOf(const std::string& number) const;

 private:
  std::vector<Document> documents_;
  std::vector<PaymentRecord> records_;
  std::map<std::string, std::size_t> byNumber_;
  std::multimap<std::string, std::size_t> credits_;
  std::multimap<std::string, std::size_t> payments_;
};

// What one payable document stands at.
struct DocumentState {
  Amount issued;    // what the document asks to pay
  Amount credited;  // the credit notes on it
  Amount paid;      // payments less reversals
  Amount remaining; // issued - credited - paid
};

// Counted to `asOf` (documents, credit notes and payments dated on it or before), or all.
DocumentState stateOf(const Ledger& ledger, const Document& document,
                      std::optional<Date> asOf = std::nullopt);

// A document that payments are recorded against (an invoice, a deposit, a final invoice).
bool isPayable(const Document& document);

// Whether `payment` may be recorded on `today`: nothing, or the one French sentence that refuses
// it (a payment not yet received, dated after `today`, included).
std::optional<std::string> paymentRefusal(const Ledger& ledger, const PaymentRecord& payment,
                                          const Date& today);
// Whether `reversal` names a payment of its invoice that stands (same date and amount, not yet
// cancelled) and takes effect on or after it: nothing, or the French sentence that refuses it.
// Completes its means from the payment it cancels.
std::optional<std::string> reversalRefusal(const Ledger& ledger, PaymentRecord& reversal);

// "virement", "chèque"... as the user reads them; the command line's words.
const char* meansName(PaymentMeans means);
const char* meansWord(PaymentMeans means);
std::optional<PaymentMeans> meansOfWord(std::string_view word);

// "1 234,50 €", "-12,00 €": an amount as the French read it.
std::string euros(const Amount& amount);

// A typed amount: digits, a decimal comma or point and at most two decimals, blanks between
// groups of digits allowed; positive, below a thousand billion. Nothing otherwise.
std::optional<Amount> parseMoney(std::string_view text);

}  // namespace billing::books
