// The lines of the printed invoice's table as the e-invoice's lines: supplies, travel, labour,
// each checked and turned into exact decimals, with the VAT rate of its kind.
#include <array>

#include "einvoice/build_steps.h"
#include "einvoice/checks.h"
#include "einvoice/figures.h"
#include "einvoice/text.h"

namespace billing::einvoice::build {
namespace {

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

// What the typed rate of one kind of line must be: 0 under an exemption, else a French rate in
// force on the invoice's date.
struct RateRule {
  const LineTax& tax;
  const BusinessSettings& business;
  const EInvoice& e;  // its date and buyer
  const std::string& clientCase;
};

std::string joined(const std::vector<std::string_view>& rates) {
  std::string text;
  for (std::string_view rate : rates) text += (text.empty() ? "" : ", ") + std::string(rate);
  return text;
}

std::optional<Decimal> checkedRate(double percent, std::string_view file, std::string_view what,
                                   const RateRule& rule, Problems& problems) {
  const std::optional<Decimal> rate = decimalOf(percent);
  Problem p = problem(ProblemKind::NotFrenchVatRate, file, what, typed(percent));
  if (rule.tax.exempt()) {
    if (rate && isZero(*rate)) return rate;
    if (rule.business.franchise) {
      p.kind = ProblemKind::FranchiseWithRate;
    } else {
      p.kind = ProblemKind::ExemptClientWithRate;
      p.other = rule.e.buyer.name;
      p.detail = rule.clientCase;
    }
    problems.push_back(std::move(p));
    return std::nullopt;
  }
  if (rate && isZero(*rate)) {
    p.kind = ProblemKind::ZeroRateWithoutReason;
    p.other = rule.e.buyer.name;
    problems.push_back(std::move(p));
    return std::nullopt;
  }
  if (!rate || !isFrenchVatRate(*rate)) {
    problems.push_back(std::move(p));
    return std::nullopt;
  }
  if (rule.e.issueDate.year == 0) return rate;  // no date to check it against (said)
  const std::vector<std::string_view> inForce =
      ratesInForce(rule.e.issueDate, rule.business.territory);
  for (std::string_view r : inForce)
    if (decimalText(*rate) == r) return rate;
  p.kind = ProblemKind::RateNotInForce;
  p.other = frenchDate(rule.e.issueDate);
  p.detail = joined(inForce);
  problems.push_back(std::move(p));
  return std::nullopt;
}

// The line's figures as exact decimals; nothing when one cannot be carried (said).
std::optional<Line> checkedLine(const SourceLine& s, Problems& problems) {
  const std::optional<Decimal> quantity = decimalOf(s.quantity);
  const std::optional<Decimal> price = decimalOf(s.price);
  const std::optional<Amount> amount = amountOf(s.total);
  if (!quantity || decimalPlaces(*quantity) > 4)
    problems.push_back(
        problem(ProblemKind::QuantityTooPrecise, s.file, s.label, typed(s.quantity)));
  if (!price)
    problems.push_back(problem(ProblemKind::PriceTooPrecise, s.file, s.label, typed(s.price)));
  if (quantity && price && !amount)
    problems.push_back(problem(ProblemKind::AmountTooLarge, s.file, s.label));
  if (!quantity || !price || !amount || decimalPlaces(*quantity) > 4) return std::nullopt;
  Line line;
  line.kind = s.kind;
  line.description = s.description;
  line.unitCode = std::string(s.unitCode);
  // A negative unit price is not allowed: the same line is the quantity taken back at the
  // positive price, which gives the same amount.
  line.quantity = isNegative(*price) ? negated(*quantity) : *quantity;
  line.netPrice = isNegative(*price) ? negated(*price) : *price;
  line.amount = *amount;
  return line;
}

}  // namespace

BuiltLines invoiceLines(const invoicing::Invoice& invoice, const invoicing::InvoiceTotals& totals,
                        const VatTreatment& treatment, const BusinessSettings& business,
                        const EInvoice& e, Problems& problems) {
  const std::vector<SourceLine> source = sourceLines(invoice, totals);
  if (source.empty()) problems.push_back(problem(ProblemKind::NoLine, kFac3));
  bool needsLabourRate = false;
  bool needsSuppliesRate = false;
  for (const SourceLine& line : source)
    (line.kind == LineKind::Supply ? needsSuppliesRate : needsLabourRate) = true;
  // Outside the EU, services are out of the scope of French VAT ("O"), which the rules allow
  // only alone on an invoice.
  if (needsLabourRate && needsSuppliesRate && treatment.services.category == "O")
    problems.push_back(problem(ProblemKind::GoodsAndServicesOutsideEu, kFac1, {}, e.buyer.name));
  std::optional<Decimal> labourRate, suppliesRate;
  if (needsLabourRate)
    labourRate = checkedRate(invoice.labourVatPercent, kFac3,
                             "de la main d'oeuvre et du déplacement (tva M.O)",
                             {treatment.services, business, e, treatment.clientCase}, problems);
  if (needsSuppliesRate)
    suppliesRate = checkedRate(invoice.suppliesVatPercent, kFac4, "des fournitures",
                               {treatment.goods, business, e, treatment.clientCase}, problems);

  BuiltLines built;
  for (const SourceLine& s : source) {
    std::optional<Line> line = checkedLine(s, problems);
    if (!line) {
      built.figuresRefused = true;
      continue;
    }
    line->id = std::to_string(built.lines.size() + 1);
    line->vatCategory =
        (s.kind == LineKind::Supply ? treatment.goods : treatment.services).category;
    const std::optional<Decimal>& rate = s.kind == LineKind::Supply ? suppliesRate : labourRate;
    if (rate) line->vatRate = *rate;
    built.lines.push_back(std::move(*line));
  }
  return built;
}

}  // namespace billing::einvoice::build
