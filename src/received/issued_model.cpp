/*
 * Converts a received invoice into the model used for issued ones, field by field, through small
 * converters that turn an absent number or an invalid date into a default value instead of
 * failing. The page variant starts from that same conversion and then appends the document's
 * allowances and charges as rows, so a change to the first conversion shows in both. Nothing is
 * reported from here: a figure that had to be rounded or capped passes silently.
 */
#include "received/issued_model.h"

#include <algorithm>
#include <limits>

namespace billing::received {
namespace {

// Only a scale above 6 is rounded: 0.12345678 becomes 0.123457, while 12.5 keeps its units 125 and
// scale 1.
einvoice::Decimal modelDecimal(const FileNumber& n) {
  if (!n.value) return {};
  const Decimal d = n.value->scale > 6 ? rounded(*n.value, 6) : *n.value;
  return {d.units, d.scale};
}

einvoice::Amount modelAmount(const FileNumber& n) {
  if (!n.value) return {};
  const Decimal d = rounded(*n.value, 2);
  // The loop below brings a figure with fewer than two decimals up to cents: 125 at scale 1 takes
  // one turn and gives 1250, 7 at scale 0 takes two and gives 700. On overflow the sign is taken
  // from d.units, because the builtin has by then stored a wrapped value in cents.
  std::int64_t cents = d.units;
  // A figure of 18 integer digits has no cents that fit: held at the largest (the checks have
  // said it already).
  for (int s = d.scale; s < 2; ++s)
    if (__builtin_mul_overflow(cents, 10, &cents))
      return {d.units < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max()};
  return {cents};
}

einvoice::Date modelDate(const FileDate& d) {
  if (!d.valid) return {};
  return {d.year, d.month, d.day};
}

einvoice::Party modelParty(const Party& p) {
  einvoice::Party m;
  m.name = p.name.empty() ? p.tradingName : p.name;
  m.addressLines = p.address.lines;
  m.postcode = p.address.postcode;
  m.town = p.address.city;
  m.countryCode = p.address.countryCode;
  m.siren = sirenOf(p);
  m.vatId = p.vatId;
  m.taxRegistration = p.taxRegistration;
  m.electronicAddress = {p.electronicAddress.scheme, p.electronicAddress.value};
  m.phone = p.phone;
  m.legalForm = p.legalForm;
  return m;
}

// The separator appears only between two texts: "Vis" and "inox" give "Vis : inox", and either one
// alone is returned as it is.
std::string lineText(const Line& l) {
  if (l.description.empty()) return l.name;
  if (l.name.empty()) return l.description;
  return l.name + " : " + l.description;
}

}  // namespace

std::string sirenOf(const Party& party) {
  const std::string& id = party.legalId.value;
  // Counts only for an identifier without a scheme, where nine digits and a French address
  // together stand in for the scheme; under 0002 the value is returned as written.
  const bool nineDigits =
      id.size() == 9 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (party.legalId.scheme == "0002") return id;
  if (party.legalId.scheme.empty() && nineDigits && party.address.countryCode == "FR") return id;
  return {};
}

einvoice::EInvoice toIssuedModel(const ReceivedInvoice& invoice) {
  einvoice::EInvoice m;
  m.number = invoice.number;
  m.typeCode = invoice.typeCode;
  m.issueDate = modelDate(invoice.issueDate);
  // The flag tells a missing or invalid due date from a real one, since modelDate gives 0/0/0 for
  // both of the former.
  m.hasDueDate = invoice.dueDate.valid;
  m.dueDate = modelDate(invoice.dueDate);
  m.processCode = invoice.processCode;
  m.currency = invoice.currency;
  m.seller = modelParty(invoice.seller);
  m.buyer = modelParty(invoice.buyer);
  m.quoteReference = invoice.buyerReference;
  for (const Line& l : invoice.lines) {
    einvoice::Line line;
    line.id = l.id;
    // Must be set before the kind, which compares this joined text: a line named "Déplacement"
    // matches only when it has no further description.
    line.description = lineText(l);
    // Labour is counted in hours and travel is « Déplacement », as this program issues them:
    // what the books count as services; every other line is goods.
    line.kind = l.unitCode == "HUR"            ? einvoice::LineKind::Labour
                : line.description == "Déplacement" ? einvoice::LineKind::Travel
                                                     : einvoice::LineKind::Supply;
    line.quantity = modelDecimal(l.quantity);
    line.unitCode = l.unitCode;
    line.netPrice = modelDecimal(l.netPrice);
    line.amount = modelAmount(l.amount);
    line.vatCategory = l.vatCategory;
    line.vatRate = modelDecimal(l.vatRate);
    m.lines.push_back(line);
  }
  for (const VatBreakdown& v : invoice.vat)
    m.vat.push_back({v.category, modelDecimal(v.rate), modelAmount(v.basis), modelAmount(v.tax),
                     {v.exemptionCode, v.exemptionReason}});
  const Totals& t = invoice.totals;
  // Filled by position with seven values of the same type, so two of them swapped would still
  // compile; keep the order in step with the model's totals.
  m.totals = {modelAmount(t.lineTotal), modelAmount(t.taxBasis), modelAmount(t.taxTotal),
              modelAmount(t.grandTotal), modelAmount(t.duePayable), modelAmount(t.prepaid),
              modelAmount(t.rounding)};
  // What each earlier document amounts to is in that document, not in this one.
  for (const PrecedingInvoice& p : invoice.precedingInvoices)
    m.precedingInvoices.push_back({p.number, modelDate(p.date), {}});
  for (const Note& n : invoice.notes) m.notes.push_back({n.subjectCode, n.text});
  for (const AllowanceCharge& a : invoice.allowancesCharges) {
    std::string words = a.isCharge ? "Majoration" : "Remise";
    if (!a.reason.empty()) words += " (" + a.reason + ")";
    // An amount that is not a number is quoted as the file wrote it, where modelAmount would have
    // turned it into 0.
    words += " : " + (a.amount.value ? frenchMoney(*a.amount.value, invoice.currency) : a.amount.text) +
             " HT";
    m.notes.push_back({"", words});
  }
  if (!invoice.payments.empty()) {
    // The model holds one means of payment, so the first one listed is kept and the others are
    // dropped.
    const PaymentMeans& p = invoice.payments.front();
    m.payment = {p.typeCode, p.account, p.bic};
  }
  m.paymentTerms = invoice.paymentTerms;
  return m;
}

einvoice::EInvoice toPageModel(const ReceivedInvoice& invoice) {
  einvoice::EInvoice m = toIssuedModel(invoice);
  for (const AllowanceCharge& a : invoice.allowancesCharges) {
    einvoice::Line row;
    row.description = std::string(a.isCharge ? "Majoration globale" : "Remise globale") +
                      (a.reason.empty() ? "" : " : " + a.reason);
    // The sign of an allowance sits in the quantity, and the unit price stays positive. An
    // allowance of 50.00 gives quantity -1, price 5000 at scale 2 and amount -5000 cents; a charge
    // of 50.00 gives 1, 5000 and 5000.
    row.quantity = {a.isCharge ? 1 : -1, 0};
    row.unitCode = "C62";
    const einvoice::Amount amount = modelAmount(a.amount);
    row.netPrice = {amount.cents < 0 ? -amount.cents : amount.cents, 2};
    row.amount = {a.isCharge ? amount.cents : -amount.cents};
    row.vatCategory = a.vatCategory;
    row.vatRate = modelDecimal(a.vatRate);
    m.lines.push_back(row);
  }
  // Said by the rows now.
  std::erase_if(m.notes, [](const einvoice::Note& n) { return n.subjectCode.empty(); });
  return m;
}

}  // namespace billing::received
