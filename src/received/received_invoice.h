// A received e-invoice (CII or UBL, bare or inside a PDF) as plain data: what the file states,
// in the terms of the European model of an invoice, texts in UTF-8 as written. Nothing is
// computed here; a figure or a date the file leaves out stays absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "received/decimal.h"

namespace billing::received {

// A date as the file writes it, and the calendar day when it is one.
struct FileDate {
  std::string text;  // empty when the file has none
  bool valid = false;
  int year = 0;
  int month = 0;
  int day = 0;
  bool present() const { return !text.empty(); }
};

// An amount, a quantity, a price or a rate: the text written, and its value when the text is
// a decimal number.
struct FileNumber {
  std::string text;  // empty when the file has none
  std::optional<Decimal> value;
  bool present() const { return !text.empty(); }
};

// An identifier and the scheme that issues it (ISO 6523 ICD "0002" for a SIREN, "0009" for a
// SIRET, "0088" for a GLN...; "EM" for an e-mail address); the scheme may be empty.
struct Identifier {
  std::string value;
  std::string scheme;
};

struct Address {
  std::vector<std::string> lines;
  std::string postcode;
  std::string city;
  std::string subdivision;
  std::string countryCode;
};

struct Party {
  std::string name;         // BT-27 / BT-44
  std::string tradingName;  // BT-28 / BT-45
  std::vector<Identifier> identifiers;  // BT-29 / BT-46
  Identifier legalId;                   // BT-30 / BT-47 (a SIREN under scheme 0002)
  std::string vatId;                    // BT-31 / BT-48
  std::string taxRegistration;          // BT-32 (the seller's local tax number)
  Identifier electronicAddress;         // BT-34 / BT-49
  Address address;
  std::string contactName;
  std::string phone;
  std::string email;
  std::string legalForm;  // BT-33, UBL's company legal form
};

// A document or line allowance (isCharge false) or charge.
struct AllowanceCharge {
  bool isCharge = false;
  FileNumber amount;       // BT-92 / BT-99 (BT-136 / BT-141 on a line)
  FileNumber baseAmount;   // BT-93 / BT-100
  FileNumber percent;      // BT-94 / BT-101
  std::string reason;      // BT-97 / BT-104
  std::string reasonCode;  // BT-98 / BT-105
  std::string vatCategory; // BT-95 / BT-102 (document level)
  FileNumber vatRate;      // BT-96 / BT-103
};

struct Line {
  std::string id;           // BT-126
  std::string note;         // BT-127
  std::string name;         // BT-153
  std::string description;  // BT-154
  std::string sellerItemId; // BT-155
  FileNumber quantity;      // BT-129
  std::string unitCode;     // BT-130
  FileNumber netPrice;      // BT-146
  FileNumber grossPrice;    // BT-148
  FileNumber priceBaseQuantity;  // BT-149
  FileNumber amount;        // BT-131
  std::string vatCategory;  // BT-151
  FileNumber vatRate;       // BT-152
  std::vector<AllowanceCharge> allowancesCharges;
  FileDate periodStart;     // BT-134
  FileDate periodEnd;       // BT-135
};

struct VatBreakdown {
  std::string category;         // BT-118
  FileNumber rate;              // BT-119
  FileNumber basis;             // BT-116
  FileNumber tax;               // BT-117
  std::string exemptionReason;  // BT-120
  std::string exemptionCode;    // BT-121
};

struct Totals {
  FileNumber lineTotal;        // BT-106
  FileNumber allowanceTotal;   // BT-107
  FileNumber chargeTotal;      // BT-108
  FileNumber taxBasis;         // BT-109
  FileNumber taxTotal;         // BT-110, in the invoice's currency
  FileNumber taxTotalInVatCurrency;  // BT-111
  FileNumber grandTotal;       // BT-112
  FileNumber prepaid;          // BT-113
  FileNumber rounding;         // BT-114
  FileNumber duePayable;       // BT-115
};

struct Note {
  std::string subjectCode;  // UNTDID 4451: "AAI", "PMT"...
  std::string text;
};

struct PaymentMeans {
  std::string typeCode;     // UNTDID 4461: "58" SEPA transfer, "30" transfer, "59" direct debit
  std::string information;  // BT-82
  std::string account;      // BT-84: the IBAN (or another account number)
  std::string accountName;  // BT-85
  std::string bic;          // BT-86
};

struct PrecedingInvoice {
  std::string number;  // BT-25
  FileDate date;       // BT-26
};

enum class Syntax { Cii, Ubl };

struct ReceivedInvoice {
  Syntax syntax = Syntax::Cii;
  bool ublCreditNote = false;  // a UBL CreditNote document (its amounts are positive)
  std::string profile;         // BT-24, the profile identifier
  std::string processCode;     // BT-23
  std::string number;          // BT-1
  std::string typeCode;        // BT-3
  FileDate issueDate;          // BT-2
  FileDate dueDate;            // BT-9
  FileDate deliveryDate;       // BT-72
  FileDate periodStart;        // BT-73
  FileDate periodEnd;          // BT-74
  std::string currency;        // BT-5
  std::string vatCurrency;     // BT-6
  std::string buyerReference;  // BT-10
  std::string orderReference;  // BT-13
  std::string contractReference;  // BT-12
  Party seller;
  Party buyer;
  std::string payeeName;  // BT-59, when someone else is paid
  std::vector<Line> lines;
  std::vector<AllowanceCharge> allowancesCharges;
  std::vector<VatBreakdown> vat;
  Totals totals;
  std::vector<Note> notes;
  std::vector<PaymentMeans> payments;
  std::string paymentReference;  // BT-83
  std::string paymentTerms;      // BT-20
  std::string mandateReference;  // BT-89
  std::vector<PrecedingInvoice> precedingInvoices;
  // What the file holds that could not be read as written (a number that is not one...): one
  // French sentence each. They break the rules as a wrong figure does.
  std::vector<std::string> readingProblems;
};

// The profile, from its identifier (BT-24): "MINIMUM", "BASIC WL", "BASIC", "EN 16931",
// "EXTENDED", "XRECHNUNG", or empty when unknown.
std::string profileName(const std::string& identifier);
// Whether the profile carries no lines (MINIMUM, BASIC WL).
bool profileWithoutLines(const std::string& identifier);

}  // namespace billing::received
