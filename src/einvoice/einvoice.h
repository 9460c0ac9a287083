// The e-invoice of one saved invoice, as plain data: every figure and text the CII XML carries
// (and the invoice page drawn from it shows), already checked, texts in UTF-8, amounts as exact
// decimals. Built once by buildEInvoice; the XML writer and the page only read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace billing::einvoice {

// An exact decimal number: units x 10^-scale (scale 0 to 6). Quantities, unit prices and VAT
// rates, kept as the shortest decimal that the typed number reads back as (9.95 is 995 / 10^2,
// never the binary value just below it).
struct Decimal {
  std::int64_t units = 0;
  int scale = 0;
  friend bool operator==(const Decimal&, const Decimal&) = default;
};

// Money, in cents of the invoice's currency.
struct Amount {
  std::int64_t cents = 0;
  friend bool operator==(const Amount&, const Amount&) = default;
};

// A calendar date (checked: a real day, year 2000 to 2099 as the French rules want).
struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

// An electronic address for the platforms: its scheme ("0225" SIREN based, "EM" an e-mail
// address, "9930" a German VAT number...) and its value, for example "123456789".
struct ElectronicAddress {
  std::string scheme;
  std::string value;
};

struct Party {
  std::string name;
  std::vector<std::string> addressLines;  // street lines, may be empty
  std::string postcode;
  std::string town;
  std::string countryCode;  // ISO 3166-1 alpha-2, "FR"
  std::string siren;        // 9 digits, no blanks; empty for a foreign or private buyer
  std::string vatId;        // "FR" + 2-digit key + SIREN, or a foreign one; may be empty
  std::string taxRegistration;  // seller only, BT-32: the SIREN when it has no VAT number
  ElectronicAddress electronicAddress;
  std::string phone;          // may be empty
  std::string fax;            // may be empty (the page shows it; the XML has no place for it)
  std::string legalForm;      // seller only: "SARL au capital de 10 000 €"; may be empty
  std::string tradeRegister;  // seller only: the letterhead's registration line; may be empty
};

// Where a line comes from on the printed invoice.
enum class LineKind { Supply, Travel, Labour };

struct Line {
  std::string id;  // "1", "2"... in the order of the lines
  LineKind kind = LineKind::Supply;
  std::string description;  // the supply's nature, "Déplacement", "Main d'oeuvre"
  Decimal quantity;         // may be negative (a line taken back); at most 4 decimals
  std::string unitCode;     // "C62" (one) or "HUR" (hour)
  Decimal netPrice;         // never negative; at most 6 decimals
  Amount amount;            // the line's printed total, rounded to cents
  std::string vatCategory;  // "S", or an exemption: "E", "K", "AE", "G", "O"
  Decimal vatRate;          // percent, one of the French rates: 20, 10, 5.5...; 0 when exempt
};

// Why a VAT category carries no VAT (BT-120, BT-121), and the mention the page shows.
struct VatExemption {
  std::string code;  // "VATEX-FR-FRANCHISE", "VATEX-EU-IC"...; empty for VAT charged
  std::string text;  // « TVA non applicable, art. 293 B du CGI »
};

// Who the buyer is: it decides the VAT the invoice carries and whether a platform receives it.
enum class BuyerKind {
  FrenchBusiness,   // a SIREN; the invoice goes through the platform
  ForeignBusiness,  // a VAT number abroad; no SIREN
  PrivatePerson,    // a private person: the client's copy, reported rather than sent
};

// One per distinct VAT rate, in the order the rates first appear in the lines.
struct VatBreakdown {
  std::string category;  // "S", "E", "K", "AE", "G", "O"
  Decimal rate;          // percent (0 when exempt; not written for "O")
  Amount basis;          // the sum of the amounts of the lines at this rate
  Amount tax;            // the VAT of those lines, as the printed invoice states it
  VatExemption exemption{};  // (an initializer of its own: a breakdown listed without it has none)
};

struct DocumentTotals {
  Amount lineTotal;   // sum of the line amounts
  Amount taxBasis;    // excluding VAT: the line total (no allowance or charge)
  Amount tax;         // sum of the breakdowns' tax
  Amount grandTotal;  // including VAT: taxBasis + tax
  Amount duePayable;  // what remains to pay: the grand total less what was prepaid, plus the
                      // rounding (the printed TOTAL TTC less the deposits)
  Amount prepaid{};   // BT-113: the deposits deducted (a final invoice after deposits), else 0
  Amount rounding{};  // BT-114: the printed TOTAL TTC less the grand total
};

// The kinds of document the register holds (BT-3, UNTDID 1001).
inline constexpr const char* kInvoiceType = "380";
inline constexpr const char* kCreditNoteType = "381";
inline constexpr const char* kDepositType = "386";

// An earlier document this one refers to (BT-25, BT-26): the invoice a credit note cancels, or
// a deposit invoice a final invoice deducts (with the amount deducted, its total including VAT;
// 0 for a credit note's invoice).
struct PrecedingInvoice {
  std::string number;
  Date issueDate;
  Amount deducted;
  friend bool operator==(const PrecedingInvoice&, const PrecedingInvoice&) = default;
};

// Where the goods go or the work is done, when it is not the buyer's address (BG-13, BG-15).
struct DeliveryPlace {
  std::string name;                      // may be empty
  std::vector<std::string> addressLines;
  std::string postcode;
  std::string town;
  std::string countryCode;  // ISO 3166-1 alpha-2
};

// The operation the invoice is for: what its lines are (BT-23's letter).
enum class Operation { Goods, Services, Mixed };

// A note of the invoice: subject code (UNTDID 4451) and its text.
struct Note {
  std::string subjectCode;  // "PMD", "PMT", "AAB", "AAI", "BAR", "TXD"
  std::string text;
};

// The credit note typed on the invoice (« AVOIR HT »), which the printed invoice shows as an
// amount excluding VAT to deduct and counts in none of its totals. The e-invoice carries it the
// same way: an "AAI" note stating the amount, the totals untouched.
struct CreditNote {
  bool present = false;  // typed and not 0
  Amount amountExclVat;  // rounded to cents as printed
};

// The cash discount (« Escompte »): a percentage of the total including VAT offered for payment
// at once, never deducted from the totals. Carried in the AAB note and the payment terms.
struct CashDiscount {
  Decimal percent;  // 0 when none
  Amount amount;    // the printed « soit » amount
};

struct PaymentMeans {
  std::string typeCode;  // "58" SEPA credit transfer (with an IBAN), "20" cheque, or empty: none
                         // given (no payment means written)
  std::string iban;      // without blanks; empty without a transfer
  std::string bic;       // may be empty
};

struct EInvoice {
  std::string number;            // BT-1, the invoice reference as typed (checked)
  std::string typeCode = kInvoiceType;  // BT-3: invoice, credit note or deposit invoice
  Date issueDate;                // BT-2
  bool hasDueDate = false;       // the payment date may be left empty
  Date dueDate;                  // BT-9
  std::string processCode;       // BT-23: B1, S1 or M1 from the lines
  Operation operation = Operation::Mixed;
  std::string currency;          // BT-5: "EUR"
  Party seller;
  Party buyer;
  BuyerKind buyerKind = BuyerKind::FrenchBusiness;
  bool hasDeliveryPlace = false;  // BG-13/BG-15 written only when set
  DeliveryPlace deliveryPlace;
  std::string deliveryPlaceLabel;  // the page's heading: « Lieu d'intervention », « Livraison »
  Date deliveryDate;               // BT-72: the date of the work or the delivery
  bool vatOnDebits = false;        // BT-8 = 5: the VAT is due on the invoice date
  std::string quoteReference;  // BT-10 (the printed « Ref.client »); may be empty
  std::vector<PrecedingInvoice> precedingInvoices;  // BT-25/BT-26; empty for most invoices
  std::vector<Line> lines;     // at least one
  std::vector<VatBreakdown> vat;
  DocumentTotals totals;
  std::vector<Note> notes;  // PMD, PMT, AAB, BAR always; AAI for a credit note typed on the
                            // invoice, ACD for the reason of a credit note, TXD on debits
  PaymentMeans payment;
  std::string paymentTerms;  // BT-20: the due date, the means, the approved centre's sentence
  bool chequesAccepted = false;       // cheques too, beside a transfer
  std::string approvedCentreMention;  // the cheque sentence of a member of an approved
                                      // management centre; empty when it is not one
  CreditNote creditNote;
  CashDiscount cashDiscount;
  std::string advertLine;  // the letterhead's advertising line, for the page; not in the XML
};

// A private person's invoice: the client's copy, to be reported, not sent to a platform.
inline bool isForPrivatePerson(const EInvoice& e) { return e.buyerKind == BuyerKind::PrivatePerson; }

// "12.5" for {125, 1}, "-0.0625", "20": the shortest form, a point, no exponent, no trailing
// zero (the form the rules compare VAT rates in).
std::string decimalText(const Decimal& value);
// "1234.50", "-0.05": always two decimals, a point.
std::string amountText(const Amount& value);
// "20260115" (the CII date format 102).
std::string dateText(const Date& value);

}  // namespace billing::einvoice
