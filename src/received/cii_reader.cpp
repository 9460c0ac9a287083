// The CII invoice: rsm:CrossIndustryInvoice, its context, its document header and its trade
// transaction (lines, agreement, delivery, settlement).
#include <string>

#include "received/field_reading.h"
#include "received/syntax_readers.h"

namespace billing::received {
namespace {

// Reads the seller or the buyer, which share one structure. A null node gives an empty Party, so
// an invoice that lacks one is still read and the checks then report the missing name.
Party party(const xmlNode* node) {
  Party p;
  if (node == nullptr) return p;
  p.name = textAt(node, {"Name"});
  p.legalForm = textAt(node, {"Description"});
  // Both kinds of identifier end up in one list, the ID elements before the GlobalID ones; what
  // sets them apart afterwards is the scheme kept beside each value.
  for (const xmlNode* id : children(node, "ID")) p.identifiers.push_back({text(id), attribute(id, "schemeID")});
  for (const xmlNode* id : children(node, "GlobalID"))
    p.identifiers.push_back({text(id), attribute(id, "schemeID")});
  const xmlNode* legal = child(node, "SpecifiedLegalOrganization");
  if (const xmlNode* id = child(legal, "ID")) p.legalId = {text(id), attribute(id, "schemeID")};
  p.tradingName = textAt(legal, {"TradingBusinessName"});
  const xmlNode* contact = child(node, "DefinedTradeContact");
  p.contactName = textAt(contact, {"PersonName"});
  p.phone = textAt(contact, {"TelephoneUniversalCommunication", "CompleteNumber"});
  p.email = textAt(contact, {"EmailURIUniversalCommunication", "URIID"});
  const xmlNode* address = child(node, "PostalTradeAddress");
  // Empty lines are left out, so the list has no holes: an address with LineOne and LineThree
  // gives two entries, and a position in the list does not tell which element it came from.
  for (const char* line : {"LineOne", "LineTwo", "LineThree"})
    if (std::string value = textAt(address, {line}); !value.empty()) p.address.lines.push_back(value);
  p.address.postcode = textAt(address, {"PostcodeCode"});
  p.address.city = textAt(address, {"CityName"});
  p.address.subdivision = textAt(address, {"CountrySubDivisionName"});
  p.address.countryCode = textAt(address, {"CountryID"});
  if (const xmlNode* uri = descend(node, {"URIUniversalCommunication", "URIID"}))
    p.electronicAddress = {text(uri), attribute(uri, "schemeID")};
  // The scheme decides where a registration goes: VA to the VAT number, FC to the tax
  // registration, another one nowhere. The first non-empty value of each is kept. The VAT number
  // is later compared with ours to tell whom the invoice is addressed to.
  for (const xmlNode* registration : children(node, "SpecifiedTaxRegistration")) {
    const xmlNode* id = child(registration, "ID");
    const std::string scheme = attribute(id, "schemeID");
    if (scheme == "VA" && p.vatId.empty()) p.vatId = text(id);
    if (scheme == "FC" && p.taxRegistration.empty()) p.taxRegistration = text(id);
  }
  return p;
}

// Serves both the document and its lines; `where` is the end of the French name given to each
// figure, " du document" or " de la ligne ..." with its leading space.
AllowanceCharge allowanceCharge(const xmlNode* node, FieldReader& read, const std::string& where) {
  AllowanceCharge a;
  // Exactly "true" makes a charge; any other text makes an allowance. This has to be read first,
  // because the names of the figures below depend on it, as in "le pourcentage de la remise du
  // document". The amount keeps the sign it has in the file, and the checks add or subtract it
  // according to this flag.
  a.isCharge = textAt(node, {"ChargeIndicator", "Indicator"}) == "true";
  const std::string what = std::string(a.isCharge ? "la majoration" : "la remise") + where;
  a.amount = read.number(child(node, "ActualAmount"), what);
  a.baseAmount = read.number(child(node, "BasisAmount"), "la base de " + what);
  a.percent = read.number(child(node, "CalculationPercent"), "le pourcentage de " + what);
  a.reason = textAt(node, {"Reason"});
  a.reasonCode = textAt(node, {"ReasonCode"});
  const xmlNode* tax = child(node, "CategoryTradeTax");
  a.vatCategory = textAt(tax, {"CategoryCode"});
  a.vatRate = read.number(child(tax, "RateApplicablePercent"), "le taux de TVA de " + what);
  return a;
}

// Reads one invoice line. Figures are kept as stated and nothing is recomputed: whether quantity,
// price and amount agree is left to the checks.
Line line(const xmlNode* node, FieldReader& read) {
  Line l;
  l.id = textAt(node, {"AssociatedDocumentLineDocument", "LineID"});
  l.note = textAt(node, {"AssociatedDocumentLineDocument", "IncludedNote", "Content"});
  // Built once the identifier is known, since it ends the name of every figure and date of the
  // line, those of its allowances and charges included.
  const std::string of = " de la ligne " + quoted(l.id);
  const xmlNode* product = child(node, "SpecifiedTradeProduct");
  l.name = textAt(product, {"Name"});
  l.description = textAt(product, {"Description"});
  l.sellerItemId = textAt(product, {"SellerAssignedID"});
  const xmlNode* agreement = child(node, "SpecifiedLineTradeAgreement");
  const xmlNode* net = child(agreement, "NetPriceProductTradePrice");
  l.netPrice = read.number(child(net, "ChargeAmount"), "le prix net" + of);
  // How many units the net price is for: with 100, a price of 12.00 is for a hundred pieces. The
  // check of the line's amount divides by it, so it must stay beside the net price and not be
  // applied to it here.
  l.priceBaseQuantity = read.number(child(net, "BasisQuantity"), "la quantité de base du prix" + of);
  l.grossPrice = read.number(descend(agreement, {"GrossPriceProductTradePrice", "ChargeAmount"}),
                             "le prix brut" + of);
  // The node is kept because two fields come from it: its text is the quantity and its attribute
  // the unit.
  const xmlNode* quantity = descend(node, {"SpecifiedLineTradeDelivery", "BilledQuantity"});
  l.quantity = read.number(quantity, "la quantité" + of);
  l.unitCode = attribute(quantity, "unitCode");
  const xmlNode* settlement = child(node, "SpecifiedLineTradeSettlement");
  const xmlNode* tax = child(settlement, "ApplicableTradeTax");
  l.vatCategory = textAt(tax, {"CategoryCode"});
  l.vatRate = read.number(child(tax, "RateApplicablePercent"), "le taux de TVA" + of);
  for (const xmlNode* a : children(settlement, "SpecifiedTradeAllowanceCharge"))
    l.allowancesCharges.push_back(allowanceCharge(a, read, of));
  const xmlNode* period = child(settlement, "BillingSpecifiedPeriod");
  l.periodStart = read.ciiDate(child(period, "StartDateTime"), "date de début de période" + of);
  l.periodEnd = read.ciiDate(child(period, "EndDateTime"), "date de fin de période" + of);
  // The line's own total, the figure that the sum of the lines and the VAT bases are later checked
  // against.
  l.amount = read.number(descend(settlement, {"SpecifiedTradeSettlementLineMonetarySummation",
                                              "LineTotalAmount"}),
                         "le montant" + of);
  return l;
}

// Fills the invoice in place with its currencies, payments, VAT, terms, totals and earlier
// invoices. The two currencies must be read before the totals, as they decide which VAT total is
// which.
void settlement(const xmlNode* node, ReceivedInvoice& invoice, FieldReader& read) {
  invoice.paymentReference = textAt(node, {"PaymentReference"});
  invoice.currency = textAt(node, {"InvoiceCurrencyCode"});
  invoice.vatCurrency = textAt(node, {"TaxCurrencyCode"});
  invoice.payeeName = textAt(node, {"PayeeTradeParty", "Name"});
  // Each means of payment becomes its own entry, even when it has no account.
  for (const xmlNode* means : children(node, "SpecifiedTradeSettlementPaymentMeans")) {
    PaymentMeans m;
    m.typeCode = textAt(means, {"TypeCode"});
    m.information = textAt(means, {"Information"});
    const xmlNode* account = child(means, "PayeePartyCreditorFinancialAccount");
    m.account = textAt(account, {"IBANID"});
    // An IBAN is preferred; the proprietary number serves when there is none, and the field does
    // not say which of the two it holds.
    if (m.account.empty()) m.account = textAt(account, {"ProprietaryID"});
    m.accountName = textAt(account, {"AccountName"});
    m.bic = textAt(means, {"PayeeSpecifiedCreditorFinancialInstitution", "BICID"});
    invoice.payments.push_back(m);
  }
  for (const xmlNode* tax : children(node, "ApplicableTradeTax")) {
    VatBreakdown v;
    v.category = textAt(tax, {"CategoryCode"});
    v.rate = read.number(child(tax, "RateApplicablePercent"), "le taux d'une ligne de TVA");
    // Category and rate come first because they name the entry's other figures: S at 20 gives "la
    // base de la TVA S 20". The rate's text is used, not its value, so a rate without a value can
    // still be named.
    const std::string of = " de la TVA " + v.category + " " + v.rate.text;
    v.basis = read.number(child(tax, "BasisAmount"), "la base" + of);
    v.tax = read.number(child(tax, "CalculatedAmount"), "le montant" + of);
    v.exemptionReason = textAt(tax, {"ExemptionReason"});
    v.exemptionCode = textAt(tax, {"ExemptionReasonCode"});
    invoice.vat.push_back(v);
  }
  const xmlNode* period = child(node, "BillingSpecifiedPeriod");
  invoice.periodStart = read.ciiDate(child(period, "StartDateTime"), "date de début de période");
  invoice.periodEnd = read.ciiDate(child(period, "EndDateTime"), "date de fin de période");
  for (const xmlNode* a : children(node, "SpecifiedTradeAllowanceCharge"))
    invoice.allowancesCharges.push_back(allowanceCharge(a, read, " du document"));
  // Several payment terms become one invoice's worth: their descriptions are joined by line
  // breaks, without a blank line for an empty one, while the due date and the mandate are each
  // taken from the first term that gives one.
  std::string terms;
  for (const xmlNode* t : children(node, "SpecifiedTradePaymentTerms")) {
    if (const std::string description = textAt(t, {"Description"}); !description.empty())
      terms += (terms.empty() ? "" : "\n") + description;
    if (!invoice.dueDate.present())
      invoice.dueDate = read.ciiDate(child(t, "DueDateDateTime"), "date d'échéance");
    if (invoice.mandateReference.empty()) invoice.mandateReference = textAt(t, {"DirectDebitMandateID"});
  }
  invoice.paymentTerms = terms;
  const xmlNode* sums = child(node, "SpecifiedTradeSettlementHeaderMonetarySummation");
  // The totals are taken as the file states them, and not filled in from the lines; this is what
  // lets the checks compare them with their own sums.
  Totals& t = invoice.totals;
  t.lineTotal = read.number(child(sums, "LineTotalAmount"), "la somme des lignes");
  t.chargeTotal = read.number(child(sums, "ChargeTotalAmount"), "la somme des majorations");
  t.allowanceTotal = read.number(child(sums, "AllowanceTotalAmount"), "la somme des remises");
  t.taxBasis = read.number(child(sums, "TaxBasisTotalAmount"), "le total HT");
  // BT-110 in the invoice's currency, BT-111 in the VAT's when another is named.
  for (const xmlNode* tax : children(sums, "TaxTotalAmount")) {
    const std::string currency = attribute(tax, "currencyID");
    // An amount goes to the VAT currency's field only if that currency is named, differs from the
    // invoice's and is the amount's own. With an invoice in EUR and VAT in SEK, the SEK amount
    // goes there and the EUR one to taxTotal; with a single currency, every amount is meant for
    // taxTotal.
    const bool inVatCurrency = !invoice.vatCurrency.empty() && currency == invoice.vatCurrency &&
                               invoice.vatCurrency != invoice.currency;
    FileNumber& target = inVatCurrency ? t.taxTotalInVatCurrency : t.taxTotal;
    // The first amount present is kept, so a repeated element does not replace it.
    if (!target.present()) target = read.number(tax, "le total de la TVA");
  }
  t.rounding = read.number(child(sums, "RoundingAmount"), "l'arrondi");
  t.grandTotal = read.number(child(sums, "GrandTotalAmount"), "le total TTC");
  t.prepaid = read.number(child(sums, "TotalPrepaidAmount"), "ce qui est déjà payé");
  t.duePayable = read.number(child(sums, "DuePayableAmount"), "le montant à payer");
  // A credit note or a corrected invoice may refer to several earlier ones; they are kept in the
  // order of the file.
  for (const xmlNode* reference : children(node, "InvoiceReferencedDocument")) {
    PrecedingInvoice p;
    p.number = textAt(reference, {"IssuerAssignedID"});
    p.date = read.ciiDate(child(reference, "FormattedIssueDateTime"), "date de la facture d'origine");
    invoice.precedingInvoices.push_back(p);
  }
}

}  // namespace

// Walks the tree once, from the context to the settlement, and returns the whole invoice by value.
// The root is taken as it comes: its name is not tested here. party, line and allowanceCharge
// return what they read, while settlement writes straight into the invoice.
ReceivedInvoice readCii(const xmlNode* root) {
  ReceivedInvoice invoice;
  invoice.syntax = Syntax::Cii;
  // Tied to this invoice and passed on by reference, so one reader serves the header, the lines
  // and the settlement.
  FieldReader read(invoice);
  const xmlNode* context = child(root, "ExchangedDocumentContext");
  // The checks use the profile to decide whether lines and a VAT breakdown can be demanded.
  invoice.profile = textAt(context, {"GuidelineSpecifiedDocumentContextParameter", "ID"});
  invoice.processCode = textAt(context, {"BusinessProcessSpecifiedDocumentContextParameter", "ID"});
  const xmlNode* document = child(root, "ExchangedDocument");
  invoice.number = textAt(document, {"ID"});
  invoice.typeCode = textAt(document, {"TypeCode"});
  invoice.issueDate = read.ciiDate(child(document, "IssueDateTime"), "date d'émission");
  // A note is kept with its subject code beside its text, even when one of the two is empty.
  for (const xmlNode* note : children(document, "IncludedNote"))
    invoice.notes.push_back({textAt(note, {"SubjectCode"}), textAt(note, {"Content"})});
  const xmlNode* transaction = child(root, "SupplyChainTradeTransaction");
  // The lines are read before the settlement, which does not depend on them: its totals come from
  // their own elements.
  for (const xmlNode* item : children(transaction, "IncludedSupplyChainTradeLineItem"))
    invoice.lines.push_back(line(item, read));
  const xmlNode* agreement = child(transaction, "ApplicableHeaderTradeAgreement");
  invoice.buyerReference = textAt(agreement, {"BuyerReference"});
  invoice.seller = party(child(agreement, "SellerTradeParty"));
  invoice.buyer = party(child(agreement, "BuyerTradeParty"));
  invoice.orderReference = textAt(agreement, {"BuyerOrderReferencedDocument", "IssuerAssignedID"});
  invoice.contractReference = textAt(agreement, {"ContractReferencedDocument", "IssuerAssignedID"});
  const xmlNode* delivery = child(transaction, "ApplicableHeaderTradeDelivery");
  invoice.deliveryDate = read.ciiDate(
      descend(delivery, {"ActualDeliverySupplyChainEvent", "OccurrenceDateTime"}), "date de livraison");
  settlement(child(transaction, "ApplicableHeaderTradeSettlement"), invoice, read);
  return invoice;
}

}  // namespace billing::received
