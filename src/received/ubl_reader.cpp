// The UBL 2.1 Invoice and CreditNote: the same figures under UBL's names (cbc: values, cac:
// aggregates). A credit note has CreditNoteTypeCode, CreditNoteLine and CreditedQuantity.
#include <string>

#include "received/field_reading.h"
#include "received/syntax_readers.h"

namespace billing::received {
namespace {

// Serves seller and buyer alike. A null node, when the invoice leaves the party out, gives a Party
// with all fields empty, so readUbl passes on what descend returns without testing it.
Party party(const xmlNode* node) {
  Party p;
  if (node == nullptr) return p;
  if (const xmlNode* endpoint = child(node, "EndpointID"))
    p.electronicAddress = {text(endpoint), attribute(endpoint, "schemeID")};
  // All identifiers are kept in file order, which matters later: sellerKey takes the first usable
  // one when there is neither SIREN nor VAT number.
  for (const xmlNode* identification : children(node, "PartyIdentification")) {
    const xmlNode* id = child(identification, "ID");
    p.identifiers.push_back({text(id), attribute(id, "schemeID")});
  }
  p.tradingName = textAt(node, {"PartyName", "Name"});
  const xmlNode* address = child(node, "PostalAddress");
  // Street names come first, then the free address lines; empty ones are dropped so that the list
  // holds no gaps.
  for (const char* street : {"StreetName", "AdditionalStreetName"})
    if (std::string value = textAt(address, {street}); !value.empty()) p.address.lines.push_back(value);
  for (const xmlNode* line : children(address, "AddressLine"))
    if (std::string value = textAt(line, {"Line"}); !value.empty()) p.address.lines.push_back(value);
  p.address.city = textAt(address, {"CityName"});
  p.address.postcode = textAt(address, {"PostalZone"});
  p.address.subdivision = textAt(address, {"CountrySubentity"});
  p.address.countryCode = textAt(address, {"Country", "IdentificationCode"});
  for (const xmlNode* scheme : children(node, "PartyTaxScheme")) {
    const std::string id = textAt(scheme, {"CompanyID"});
    // The scheme decides where the number goes: "VAT" fills vatId, another scheme or none fills
    // taxRegistration. In both the first number that is not empty stays, so a repeated scheme does
    // not overwrite it.
    if (textAt(scheme, {"TaxScheme", "ID"}) == "VAT") {
      if (p.vatId.empty()) p.vatId = id;
    } else if (p.taxRegistration.empty()) {
      p.taxRegistration = id;
    }
  }
  const xmlNode* legal = child(node, "PartyLegalEntity");
  p.name = textAt(legal, {"RegistrationName"});
  if (const xmlNode* id = child(legal, "CompanyID")) p.legalId = {text(id), attribute(id, "schemeID")};
  p.legalForm = textAt(legal, {"CompanyLegalForm"});
  // A party that gives only a trading name still gets a name; this must come after both have been
  // read.
  if (p.name.empty()) p.name = p.tradingName;
  const xmlNode* contact = child(node, "Contact");
  p.contactName = textAt(contact, {"Name"});
  p.phone = textAt(contact, {"Telephone"});
  p.email = textAt(contact, {"ElectronicMail"});
  return p;
}

// Used for the whole document and for a single line; `where` tells them apart in the labels. With
// " du document", a remise has its rate labelled "le taux de TVA de la remise du document".
AllowanceCharge allowanceCharge(const xmlNode* node, FieldReader& read, const std::string& where) {
  AllowanceCharge a;
  a.isCharge = textAt(node, {"ChargeIndicator"}) == "true";
  const std::string what = std::string(a.isCharge ? "la majoration" : "la remise") + where;
  a.amount = read.number(child(node, "Amount"), what);
  a.baseAmount = read.number(child(node, "BaseAmount"), "la base de " + what);
  a.percent = read.number(child(node, "MultiplierFactorNumeric"), "le pourcentage de " + what);
  a.reason = textAt(node, {"AllowanceChargeReason"});
  a.reasonCode = textAt(node, {"AllowanceChargeReasonCode"});
  const xmlNode* category = child(node, "TaxCategory");
  a.vatCategory = textAt(category, {"ID"});
  a.vatRate = read.number(child(category, "Percent"), "le taux de TVA de " + what);
  return a;
}

Line line(const xmlNode* node, bool creditNote, FieldReader& read) {
  Line l;
  l.id = textAt(node, {"ID"});
  l.note = textAt(node, {"Note"});
  // Starts with a blank because it is glued to the end of each label below, and to the allowance
  // labels through allowanceCharge.
  const std::string of = " de la ligne " + quoted(l.id);
  // The unit code is an attribute of this same element, so the choice between credited and
  // invoiced quantity settles both.
  const xmlNode* quantity = child(node, creditNote ? "CreditedQuantity" : "InvoicedQuantity");
  l.quantity = read.number(quantity, "la quantité" + of);
  l.unitCode = attribute(quantity, "unitCode");
  l.amount = read.number(child(node, "LineExtensionAmount"), "le montant" + of);
  const xmlNode* period = child(node, "InvoicePeriod");
  l.periodStart = read.ublDate(child(period, "StartDate"), "date de début de période" + of);
  l.periodEnd = read.ublDate(child(period, "EndDate"), "date de fin de période" + of);
  for (const xmlNode* a : children(node, "AllowanceCharge"))
    l.allowancesCharges.push_back(allowanceCharge(a, read, of));
  const xmlNode* item = child(node, "Item");
  l.name = textAt(item, {"Name"});
  l.description = textAt(item, {"Description"});
  l.sellerItemId = textAt(item, {"SellersItemIdentification", "ID"});
  const xmlNode* category = child(item, "ClassifiedTaxCategory");
  l.vatCategory = textAt(category, {"ID"});
  l.vatRate = read.number(child(category, "Percent"), "le taux de TVA" + of);
  const xmlNode* price = child(node, "Price");
  // The price holds for the base quantity, not always for one unit: 12.00 with a base of 100 means
  // 0.12 each. Both are kept as stated and nothing is divided here, so whoever multiplies by the
  // quantity has to take the base into account.
  l.netPrice = read.number(child(price, "PriceAmount"), "le prix net" + of);
  l.priceBaseQuantity = read.number(child(price, "BaseQuantity"), "la quantité de base du prix" + of);
  // UBL states the gross price as the base amount of the allowance inside Price. That allowance is
  // not among the line's own ones gathered above, which are direct children of the line.
  l.grossPrice = read.number(descend(price, {"AllowanceCharge", "BaseAmount"}), "le prix brut" + of);
  return l;
}

}  // namespace

// Expects the root element of an Invoice or a CreditNote; a root with a name other than CreditNote
// is read as an Invoice. Two steps depend on earlier ones: the tax totals are sorted by the two
// currency codes, and the type code and lines are looked up under names chosen by the credit note
// flag.
ReceivedInvoice readUbl(const xmlNode* root) {
  ReceivedInvoice invoice;
  invoice.syntax = Syntax::Ubl;
  invoice.ublCreditNote = localName(root) == "CreditNote";
  const bool creditNote = invoice.ublCreditNote;
  FieldReader read(invoice);
  invoice.profile = textAt(root, {"CustomizationID"});
  invoice.processCode = textAt(root, {"ProfileID"});
  invoice.number = textAt(root, {"ID"});
  // Labels of dates go without an article, those of numbers with one ("le total HT"); a new field
  // should keep to this.
  invoice.issueDate = read.ublDate(child(root, "IssueDate"), "date d'émission");
  invoice.dueDate = read.ublDate(child(root, "DueDate"), "date d'échéance");
  invoice.typeCode = textAt(root, {creditNote ? "CreditNoteTypeCode" : "InvoiceTypeCode"});
  for (const xmlNode* note : children(root, "Note")) {
    // "#AAI#text": the subject code written before the text, as UBL has no place for it.
    std::string content = text(note);
    Note n;
    // The second "#" must stand at index 4 at most, so a code has up to three characters.
    // "#AAI#Bonjour" has it at 4: the code is the 3 characters from index 1, and erasing 5 leaves
    // "Bonjour". "#ABCD#Bonjour" has it at 5 and stays whole as text, as does "#AAI#" alone, which
    // is not longer than 5.
    if (content.size() > 5 && content[0] == '#' && content.find('#', 1) != std::string::npos &&
        content.find('#', 1) <= 4) {
      const std::size_t end = content.find('#', 1);
      n.subjectCode = content.substr(1, end - 1);
      content.erase(0, end + 1);
    }
    n.text = content;
    invoice.notes.push_back(n);
  }
  invoice.currency = textAt(root, {"DocumentCurrencyCode"});
  invoice.vatCurrency = textAt(root, {"TaxCurrencyCode"});
  invoice.buyerReference = textAt(root, {"BuyerReference"});
  const xmlNode* period = child(root, "InvoicePeriod");
  invoice.periodStart = read.ublDate(child(period, "StartDate"), "date de début de période");
  invoice.periodEnd = read.ublDate(child(period, "EndDate"), "date de fin de période");
  invoice.orderReference = textAt(root, {"OrderReference", "ID"});
  invoice.contractReference = textAt(root, {"ContractDocumentReference", "ID"});
  for (const xmlNode* billing : children(root, "BillingReference")) {
    const xmlNode* reference = child(billing, "InvoiceDocumentReference");
    PrecedingInvoice p;
    p.number = textAt(reference, {"ID"});
    p.date = read.ublDate(child(reference, "IssueDate"), "date de la facture d'origine");
    invoice.precedingInvoices.push_back(p);
  }
  invoice.seller = party(descend(root, {"AccountingSupplierParty", "Party"}));
  invoice.buyer = party(descend(root, {"AccountingCustomerParty", "Party"}));
  invoice.payeeName = textAt(root, {"PayeeParty", "PartyName", "Name"});
  invoice.deliveryDate = read.ublDate(descend(root, {"Delivery", "ActualDeliveryDate"}), "date de livraison");
  for (const xmlNode* means : children(root, "PaymentMeans")) {
    PaymentMeans m;
    m.typeCode = textAt(means, {"PaymentMeansCode"});
    m.information = attribute(child(means, "PaymentMeansCode"), "name");
    // The model has one payment reference and one mandate for the whole invoice, while UBL repeats
    // them under each payment means; the first that is not empty is taken.
    if (invoice.paymentReference.empty()) invoice.paymentReference = textAt(means, {"PaymentID"});
    const xmlNode* account = child(means, "PayeeFinancialAccount");
    m.account = textAt(account, {"ID"});
    m.accountName = textAt(account, {"Name"});
    m.bic = textAt(account, {"FinancialInstitutionBranch", "ID"});
    if (invoice.mandateReference.empty())
      invoice.mandateReference = textAt(means, {"PaymentMandate", "ID"});
    invoice.payments.push_back(m);
  }
  std::string terms;
  // Terms that are not empty are joined by line breaks: "A", "" and "B" give "A", a break, then
  // "B".
  for (const xmlNode* t : children(root, "PaymentTerms"))
    if (const std::string note = textAt(t, {"Note"}); !note.empty())
      terms += (terms.empty() ? "" : "\n") + note;
  invoice.paymentTerms = terms;
  for (const xmlNode* a : children(root, "AllowanceCharge"))
    invoice.allowancesCharges.push_back(allowanceCharge(a, read, " du document"));
  for (const xmlNode* total : children(root, "TaxTotal")) {
    const xmlNode* amount = child(total, "TaxAmount");
    const std::string currency = attribute(amount, "currencyID");
    // An invoice in USD with VAT accounted in EUR may carry two totals: the one marked EUR goes to
    // taxTotalInVatCurrency, the one marked USD to taxTotal. When both codes are the same, or no
    // VAT currency is given, every total counts as being in the invoice's currency.
    const bool inVatCurrency = !invoice.vatCurrency.empty() && currency == invoice.vatCurrency &&
                               invoice.vatCurrency != invoice.currency;
    FileNumber& target = inVatCurrency ? invoice.totals.taxTotalInVatCurrency : invoice.totals.taxTotal;
    if (!target.present()) target = read.number(amount, "le total de la TVA");
    // The breakdown is kept in the invoice's currency only; subtotals under the other total would
    // mix two currencies in one list.
    if (inVatCurrency) continue;
    for (const xmlNode* subtotal : children(total, "TaxSubtotal")) {
      VatBreakdown v;
      const xmlNode* category = child(subtotal, "TaxCategory");
      v.category = textAt(category, {"ID"});
      v.rate = read.number(child(category, "Percent"), "le taux d'une ligne de TVA");
      // Built from the category and rate just read, so they must come first: "S" and "20" give "la
      // base de la TVA S 20".
      const std::string of = " de la TVA " + v.category + " " + v.rate.text;
      v.basis = read.number(child(subtotal, "TaxableAmount"), "la base" + of);
      v.tax = read.number(child(subtotal, "TaxAmount"), "le montant" + of);
      v.exemptionReason = textAt(category, {"TaxExemptionReason"});
      v.exemptionCode = textAt(category, {"TaxExemptionReasonCode"});
      invoice.vat.push_back(v);
    }
  }
  const xmlNode* sums = child(root, "LegalMonetaryTotal");
  Totals& t = invoice.totals;
  // The same element name as in a line, but here it is the sum of the lines, as the file states
  // it; it is not checked against them.
  t.lineTotal = read.number(child(sums, "LineExtensionAmount"), "la somme des lignes");
  t.taxBasis = read.number(child(sums, "TaxExclusiveAmount"), "le total HT");
  t.grandTotal = read.number(child(sums, "TaxInclusiveAmount"), "le total TTC");
  t.allowanceTotal = read.number(child(sums, "AllowanceTotalAmount"), "la somme des remises");
  t.chargeTotal = read.number(child(sums, "ChargeTotalAmount"), "la somme des majorations");
  t.prepaid = read.number(child(sums, "PrepaidAmount"), "ce qui est déjà payé");
  t.rounding = read.number(child(sums, "PayableRoundingAmount"), "l'arrondi");
  t.duePayable = read.number(child(sums, "PayableAmount"), "le montant à payer");
  // The same flag picks the line element here and the quantity element inside line(), so the two
  // names stay matched.
  for (const xmlNode* item : children(root, creditNote ? "CreditNoteLine" : "InvoiceLine"))
    invoice.lines.push_back(line(item, creditNote, read));
  return invoice;
}

}  // namespace billing::received
