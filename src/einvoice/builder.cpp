#include "einvoice/builder.h"

#include <array>
#include <string>

#include "einvoice/checks.h"
#include "einvoice/figures.h"
#include "einvoice/text.h"
#include "invoicing/invoice.h"
#include "io/number_format.h"
#include "io/settings_text.h"

namespace billing::einvoice {
namespace {

// The files the sentences name: where each field is kept.
using invoicing::kHeaderFile;
constexpr const char* kFac1 = "fac1.dat";
constexpr const char* kFac2 = "fac2.dat";
constexpr const char* kFac3 = "fac3.dat";
constexpr const char* kFac4 = "fac4.dat";

// The invoice number may hold only what the French rules accept in BT-1.
constexpr std::size_t kLongestNumber = 35;

std::string quoted(std::string_view value) { return "« " + std::string(value) + " »"; }

// A number of the invoice as the entry screen shows it: 12.5, not 12.50.
std::string typed(double value) { return std::string(io::trimmedText(io::formatFree(value))); }

// Collects the problems while the invoice is built, so that every one is reported at once.
struct Builder {
  std::vector<std::string> problems;

  void refuse(std::string_view file, const std::string& sentence) {
    problems.push_back(std::string(file) + " : " + sentence);
  }
};

bool isNumberCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '+' ||
         c == '-' || c == '_' || c == '/';
}

std::string checkedNumber(Builder& b, const std::string& cp437) {
  const std::string number = utf8Text(cp437);
  if (number.empty()) {
    b.refuse(kFac1, "le numéro de facture (Réf.facture) est vide");
    return number;
  }
  bool clean = number.size() <= kLongestNumber;
  for (char c : number) clean = clean && isNumberCharacter(c);
  if (!clean)
    b.refuse(kFac1, "le numéro de facture " + quoted(number) +
                        " ne convient pas : 35 caractères au plus, lettres sans accent, chiffres "
                        "et + - _ / seulement, sans espace");
  return number;
}

std::optional<Date> checkedDate(Builder& b, const std::string& cp437, std::string_view what) {
  const std::string text = utf8Text(cp437);
  const std::optional<Date> date = parseTypedDate(text);
  if (!date) {
    b.refuse(kFac2, "la " + std::string(what) + " " + quoted(text) +
                        " n'est pas une date (JJ/MM/AAAA, JJ/MM/AA, JJ.MM.AAAA, JJ-MM-AAAA ou "
                        "AAAA-MM-JJ)");
  } else if (date->year < 2000 || date->year > 2099) {
    b.refuse(kFac2, "la " + std::string(what) + " " + quoted(text) +
                        " n'est pas entre 2000 et 2099, comme les règles françaises le veulent");
    return std::nullopt;
  }
  return date;
}

bool before(const Date& a, const Date& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

// One line of the printed invoice's table, before it is checked; in the table's order
// (supplies, travel, labour).
struct SourceLine {
  LineKind kind;
  std::string description;
  double quantity;
  double price;
  double total;  // the printed line total
  std::string_view unitCode;
  std::string_view file;  // where its numbers are kept
  std::string label;      // how the sentences name it: "de la fourniture 1"
};

std::vector<SourceLine> sourceLines(const invoicing::Invoice& invoice,
                                    const invoicing::InvoiceTotals& totals) {
  std::vector<SourceLine> lines;
  for (std::size_t n = 0; n < invoice.supplies.size(); ++n) {
    const invoicing::SupplyLine& s = invoice.supplies[n];
    // Supplies 1 and 2 are kept in fac3.dat, 3 and 4 in fac4.dat (the nature of 3 in fac3.dat).
    const bool empty = utf8Text(s.nature).empty() && s.unitPrice == 0 && s.quantity == 0;
    if (empty) continue;
    std::string description = utf8Text(s.nature);
    if (description.empty()) description = "Fourniture " + std::to_string(n + 1);
    lines.push_back({LineKind::Supply, description, s.quantity, s.unitPrice,
                     totals.supplyLineTotal[n], "C62", n < 2 ? kFac3 : kFac4,
                     "de la fourniture " + std::to_string(n + 1)});
  }
  if (invoice.tripCount != 0 || invoice.tripRate != 0)
    lines.push_back({LineKind::Travel, "Déplacement", invoice.tripCount, invoice.tripRate,
                     totals.travelTotal, "C62", kFac4, "du déplacement"});
  const std::array<std::pair<double, double>, 2> labour = {
      std::pair{invoice.labourRate1, invoice.labourHours1},
      std::pair{invoice.labourRate2, invoice.labourHours2}};
  const std::array<double, 2> labourTotals = {totals.labourLineTotal1, totals.labourLineTotal2};
  for (std::size_t n = 0; n < labour.size(); ++n) {
    if (labour[n].first == 0 && labour[n].second == 0) continue;
    lines.push_back({LineKind::Labour, "Main d'oeuvre", labour[n].second, labour[n].first,
                     labourTotals[n], "HUR", kFac2,
                     "de la ligne de main d'oeuvre " + std::to_string(n + 1)});
  }
  return lines;
}

std::optional<Decimal> checkedRate(Builder& b, double percent, std::string_view file,
                                   std::string_view what) {
  const std::optional<Decimal> rate = decimalOf(percent);
  if (!rate || !isFrenchVatRate(*rate)) {
    b.refuse(file, "le taux de TVA " + std::string(what) + " " + typed(percent) +
                       " % n'est pas un taux que les règles françaises admettent (20, 10, 5.5, "
                       "2.1... ; 0 demande une exonération)");
    return std::nullopt;
  }
  return rate;
}

std::string discountSentence(const CashDiscount& discount) {
  if (isZero(discount.percent)) return "Pas d'escompte pour paiement anticipé.";
  return "Escompte pour règlement comptant : " + frenchDecimal(discount.percent) +
         " % du montant TTC, soit " + frenchAmount(discount.amount) +
         " €, à déduire par le client ; il n'est pas déduit des montants de la facture.";
}

Party seller(Builder& b, const invoicing::CompanyHeader& header, const BusinessSettings& business) {
  Party p;
  p.name = utf8Text(header.companyName);
  if (p.name.empty()) b.refuse(kHeaderFile, "le nom de l'entreprise (en-tête) est vide");
  if (std::string street = utf8Text(header.companyAddress); !street.empty())
    p.addressLines.push_back(street);
  p.postcode = utf8Text(header.companyPostcode);
  p.town = utf8Text(header.companyTown);
  p.countryCode = business.countryCode;
  p.siren = business.siren;
  p.vatId = business.vatId;
  p.electronicAddress = business.electronicAddress;
  p.phone = utf8Text(header.companyPhone);
  p.fax = utf8Text(header.companyFax);
  p.legalForm = business.legalForm;
  p.tradeRegister = utf8Text(header.registrationNumber);
  return p;
}

Party buyer(Builder& b, const invoicing::Invoice& invoice, const ClientSettings* client) {
  Party p;
  p.name = utf8Text(invoice.clientName);
  if (p.name.empty()) {
    b.refuse(kFac1, "le nom du client est vide");
  } else if (!client) {
    b.refuse(kClientsFile, "le client " + quoted(p.name) + " n'a pas de section [" + p.name + "]");
  } else if (client->siren.empty()) {
    b.refuse(kClientsFile, "le client " + quoted(p.name) + " n'a pas de SIREN");
  }
  if (std::string street = utf8Text(invoice.clientAddress); !street.empty())
    p.addressLines.push_back(street);
  p.postcode = utf8Text(invoice.clientPostcode);
  p.town = utf8Text(invoice.clientTown);
  if (client) {
    p.countryCode = client->countryCode;
    p.siren = client->siren;
    p.vatId = client->vatId;
    p.electronicAddress = client->electronicAddress;
  }
  return p;
}

}  // namespace

BuildResult buildEInvoice(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                          const invoicing::CompanyHeader& header, const BusinessSettings& business,
                          const ClientSettings* client) {
  Builder b;
  EInvoice e;
  e.number = checkedNumber(b, invoice.invoiceRef);
  if (const std::optional<Date> issued = checkedDate(b, invoice.invoiceDate, "date de facture"))
    e.issueDate = *issued;
  if (!utf8Text(invoice.paymentDate).empty()) {
    if (const std::optional<Date> due = checkedDate(b, invoice.paymentDate, "date de règlement")) {
      e.hasDueDate = true;
      e.dueDate = *due;
      if (e.issueDate.year != 0 && before(e.dueDate, e.issueDate))
        b.refuse(kFac2, "la date de règlement " + quoted(utf8Text(invoice.paymentDate)) +
                            " précède la date de facture");
    }
  }
  if (business.siren.empty()) {
    b.refuse(kBusinessFile, "le SIREN de l'entreprise (clé siren) manque");
  } else if (!isValidSiren(business.siren)) {
    b.refuse(kBusinessFile, "le SIREN " + quoted(business.siren) +
                                " n'est pas valide (9 chiffres dont le dernier est une clé)");
  }
  e.processCode = business.processCode;
  e.currency = business.currency;
  e.seller = seller(b, header, business);
  e.buyer = buyer(b, invoice, client);
  e.quoteReference = utf8Text(invoice.quoteRef);
  e.advertLine = utf8Text(header.advertLine);

  const std::vector<SourceLine> source = sourceLines(invoice, totals);
  if (source.empty())
    b.refuse(kFac3, "la facture n'a aucune ligne (fourniture, main d'oeuvre ou déplacement)");
  bool needsLabourRate = false;
  bool needsSuppliesRate = false;
  for (const SourceLine& line : source)
    (line.kind == LineKind::Supply ? needsSuppliesRate : needsLabourRate) = true;
  std::optional<Decimal> labourRate, suppliesRate;
  if (needsLabourRate)
    labourRate = checkedRate(b, invoice.labourVatPercent, kFac3,
                             "de la main d'oeuvre et du déplacement (tva M.O)");
  if (needsSuppliesRate)
    suppliesRate = checkedRate(b, invoice.suppliesVatPercent, kFac4, "des fournitures");

  bool figuresRefused = false;  // then the totals are not worth a sentence of their own
  for (const SourceLine& s : source) {
    Line line;
    line.id = std::to_string(e.lines.size() + 1);
    line.kind = s.kind;
    line.description = s.description;
    line.unitCode = std::string(s.unitCode);
    line.vatCategory = "S";
    const std::optional<Decimal> quantity = decimalOf(s.quantity);
    const std::optional<Decimal> price = decimalOf(s.price);
    const std::optional<Amount> amount = amountOf(s.total);
    if (!quantity || decimalPlaces(*quantity) > 4)
      b.refuse(s.file, "la quantité " + s.label + " " + quoted(typed(s.quantity)) +
                           " a plus de 4 décimales ou dépasse " +
                           "1000000000000, ce que les règles n'admettent pas");
    if (!price)
      b.refuse(s.file, "le prix unitaire " + s.label + " " + quoted(typed(s.price)) +
                           " a plus de 6 décimales ou dépasse 1000000000000, ce que les règles "
                           "n'admettent pas");
    if (quantity && price && !amount)
      b.refuse(s.file, "le montant " + s.label + " dépasse 1000000000000");
    if (!quantity || !price || !amount) {
      figuresRefused = true;
      continue;
    }
    // A negative unit price is not allowed: the same line is the quantity taken back at the
    // positive price, which gives the same amount.
    line.quantity = isNegative(*price) ? negated(*quantity) : *quantity;
    line.netPrice = isNegative(*price) ? negated(*price) : *price;
    line.amount = *amount;
    const std::optional<Decimal>& rate = s.kind == LineKind::Supply ? suppliesRate : labourRate;
    if (rate) line.vatRate = *rate;
    e.lines.push_back(line);
  }

  // One breakdown per distinct rate, in the order the rates first appear.
  for (const Line& line : e.lines) {
    VatBreakdown* group = nullptr;
    for (VatBreakdown& v : e.vat)
      if (decimalText(v.rate) == decimalText(line.vatRate)) group = &v;
    if (!group) {
      e.vat.push_back({"S", line.vatRate, {}, {}});
      group = &e.vat.back();
    }
    group->basis.cents += line.amount.cents;
  }
  for (VatBreakdown& v : e.vat) {
    v.tax = vatOf(v.basis, v.rate);
    e.totals.taxBasis.cents += v.basis.cents;
    e.totals.tax.cents += v.tax.cents;
  }
  e.totals.lineTotal = e.totals.taxBasis;
  e.totals.grandTotal.cents = e.totals.taxBasis.cents + e.totals.tax.cents;
  e.totals.duePayable = e.totals.grandTotal;
  // An invoice never asks the client for a negative amount: goods taken back or an amount
  // returned are a credit note on the invoice they correct.
  if (e.totals.grandTotal.cents < 0)
    b.problems.push_back("le total de la facture est négatif (" +
                         frenchAmount(e.totals.grandTotal) +
                         " TTC) : émettez plutôt un avoir sur la facture d'origine (facturx "
                         "--avoir)");

  // The credit note and the cash discount, as the printed invoice states them.
  if (const std::optional<Amount> credit = amountOf(invoice.creditNote); !credit) {
    b.refuse(kFac2, "l'avoir " + quoted(typed(invoice.creditNote)) + " dépasse 1000000000000");
  } else if (credit->cents != 0) {
    e.creditNote = {true, *credit};
  }
  const std::optional<Decimal> percent = decimalOf(invoice.discountPercent);
  const std::optional<Amount> discount = amountOf(totals.discountAmount);
  if (!percent || (!discount && !figuresRefused)) {
    b.refuse(kFac2, "l'escompte " + quoted(typed(invoice.discountPercent)) +
                        " % a plus de 6 décimales ou donne un montant trop grand");
  } else if (discount) {
    e.cashDiscount = {*percent, *discount};
  }

  e.notes.push_back({"PMD", business.penalties});
  e.notes.push_back({"PMT", business.recoveryFee});
  e.notes.push_back(
      {"AAB", business.discountNote ? *business.discountNote : discountSentence(e.cashDiscount)});
  if (e.creditNote.present)
    e.notes.push_back({"AAI", "Avoir à déduire : " + frenchAmount(e.creditNote.amountExclVat) +
                                  " € HT ; il n'est compris dans aucun montant de cette facture."});

  if (business.iban.empty()) {
    e.payment = {"20", "", ""};  // cheque, as the printed invoice's terms say
  } else {
    e.payment = {"58", business.iban, business.bic};
  }
  e.paymentTerms =
      "Règlement par chèque accepté en qualité de membre d'un centre de gestion agréé par "
      "l'administration fiscale.";
  if (e.hasDueDate) e.paymentTerms = "À régler le " + frenchDate(e.dueDate) + ". " + e.paymentTerms;

  BuildResult result;
  result.problems = std::move(b.problems);
  if (result.problems.empty()) result.invoice = std::move(e);
  return result;
}

}  // namespace billing::einvoice
