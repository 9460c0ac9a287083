// The VAT breakdown and the document's totals, summed from the lines' cents as EN 16931 wants
// them.
#include "einvoice/build_steps.h"
#include "einvoice/figures.h"

namespace billing::einvoice::build {

std::vector<VatBreakdown> vatBreakdown(const std::vector<Line>& lines,
                                       const VatTreatment& treatment) {
  std::vector<VatBreakdown> vat;
  for (const Line& line : lines) {
    VatBreakdown* group = nullptr;
    for (VatBreakdown& v : vat)
      if (v.category == line.vatCategory && decimalText(v.rate) == decimalText(line.vatRate))
        group = &v;
    if (!group) {
      const LineTax& tax = line.kind == LineKind::Supply ? treatment.goods : treatment.services;
      vat.push_back({line.vatCategory, line.vatRate, {}, {}, tax.exemption});
      group = &vat.back();
    }
    group->basis.cents += line.amount.cents;
  }
  for (VatBreakdown& v : vat) v.tax = vatOf(v.basis, v.rate);
  return vat;
}

DocumentTotals documentTotals(const std::vector<VatBreakdown>& vat, const Amount& printedTotal) {
  DocumentTotals totals;
  for (const VatBreakdown& v : vat) {
    totals.taxBasis.cents += v.basis.cents;
    totals.tax.cents += v.tax.cents;
  }
  totals.lineTotal = totals.taxBasis;
  totals.grandTotal.cents = totals.taxBasis.cents + totals.tax.cents;
  // The printed invoice rounds each of its totals from unrounded figures, the rules sum the
  // rounded ones: the amount due is the printed one, and the rounding amount says the
  // difference, so that both documents ask for the same sum.
  totals.rounding.cents = printedTotal.cents - totals.grandTotal.cents;
  totals.duePayable = printedTotal;
  return totals;
}

void operationOf(const BusinessSettings& business, EInvoice& e, Problems& problems) {
  bool goods = false, services = false;
  for (const Line& line : e.lines) (line.kind == LineKind::Supply ? goods : services) = true;
  e.operation = goods && services ? Operation::Mixed
                : goods           ? Operation::Goods
                                  : Operation::Services;
  const char letter = e.operation == Operation::Goods      ? 'B'
                      : e.operation == Operation::Services ? 'S'
                                                           : 'M';
  const std::string declared = business.processCode;
  e.processCode = std::string(1, letter) + (declared.empty() ? '1' : declared[1]);
  if (declared.empty() || declared[0] == letter || e.lines.empty()) return;
  static constexpr const char* kWhat[] = {"une livraison de biens (des fournitures seulement)",
                                          "une prestation de services (main d'oeuvre ou "
                                          "déplacement seulement)",
                                          "mixte (des fournitures et des services)"};
  Problem p = problem(ProblemKind::ProcessCodeContradicts, kBusinessFile, "cadre", declared);
  p.other = kWhat[static_cast<int>(e.operation)];
  p.detail = e.processCode + " convient";
  problems.push_back(std::move(p));
}

void deliveryOf(const InvoiceSettings* invoiceSettings, const ClientSettings* client, EInvoice& e) {
  e.deliveryDate =
      invoiceSettings && invoiceSettings->hasWorkDate ? invoiceSettings->workDate : e.issueDate;
  const DeliveryPlace* place = nullptr;
  if (invoiceSettings && invoiceSettings->hasDelivery) {
    place = &invoiceSettings->delivery;
  } else if (client && client->hasDelivery) {
    place = &client->delivery;
  }
  if (place) {
    e.hasDeliveryPlace = true;
    e.deliveryPlace = *place;
    e.deliveryPlaceLabel = e.operation == Operation::Goods ? "Livraison" : "Lieu d'intervention";
    return;
  }
  // Goods sent to another member state: the rules want the country they go to, which is the
  // buyer's when nothing else is said (written, not shown: it is the buyer's address).
  for (const Line& line : e.lines)
    if (line.vatCategory == "K") {
      e.hasDeliveryPlace = true;
      e.deliveryPlace = {
          {}, e.buyer.addressLines, e.buyer.postcode, e.buyer.town, e.buyer.countryCode};
      return;
    }
}

}  // namespace billing::einvoice::build
