/*
 * Adds up the VAT of a period from the ledger's dated events: each part of an event inside the
 * period goes into a taxed or an untaxed row, found or created by rowFor. Whether the franchise
 * applies is settled once all parts are read, then the rows are relabelled and sorted.
 * untaxedLabel later words an untaxed row for display.
 */
#include "books/vat_return.h"

#include <algorithm>
#include <array>

#include "books/document_events.h"

namespace billing::books {
namespace {

// Taxed rows are told apart by category and rate, untaxed ones by category and exemption code. The
// reference returned points into the vector, so it must be used before another row is added.
VatRow& rowFor(std::vector<VatRow>& rows, const PartChange& p, bool taxed) {
  for (VatRow& r : rows)
    if (r.category == p.category &&
        (taxed ? einvoice::decimalText(r.rate) == einvoice::decimalText(p.rate)
               : r.exemptionCode == p.exemptionCode))
      return r;
  VatRow row;
  row.category = p.category;
  row.rate = p.rate;
  if (!taxed) row.exemptionCode = p.exemptionCode;
  rows.push_back(std::move(row));
  return rows.back();
}

// The rate as a number to compare: units / 10^scale, brought to six decimals.
std::int64_t micro(const Decimal& rate) {
  // 5.5 held as 55 with scale 1 becomes 5500000, and 20 with scale 0 becomes 20000000, so rates of
  // different scales compare correctly.
  std::int64_t v = rate.units;
  for (int s = rate.scale; s < 6; ++s) v *= 10;
  return v;
}

}  // namespace

VatReturn vatReturn(const Ledger& ledger, const Date& from, const Date& to, bool franchise) {
  VatReturn result;
  const long first = dayNumber(from), last = dayNumber(to);
  bool anyPart = false, allFranchise = true;
  for (const DocumentEvent& e : ledgerEvents(ledger)) {
    const long day = dayNumber(e.date);
    if (day < first || day > last) continue;
    for (const PartChange& p : e.parts) {
      // A part that declares nothing must neither create an empty row nor weigh in the franchise
      // test.
      if (p.declaredBasis.cents == 0 && p.declaredTax.cents == 0) continue;
      anyPart = true;
      allFranchise = allFranchise && p.exemptionCode == kFranchiseCode;
      const bool taxed = p.rate.units > 0;
      VatRow& row = rowFor(taxed ? result.taxed : result.untaxed, p, taxed);
      (p.nature == Nature::Goods ? row.goodsBasis : row.servicesBasis).cents +=
          p.declaredBasis.cents;
      row.tax.cents += p.declaredTax.cents;
      result.tax.cents += p.declaredTax.cents;
    }
  }
  // Without anyPart, a period with no operations would pass for a franchise, as allFranchise
  // starts true.
  result.franchise = franchise || (anyPart && allFranchise);
  // Under the franchise, a sale without VAT is one of the franchise, whatever its file says.
  if (result.franchise)
    for (VatRow& row : result.untaxed)
      if (row.category == "E" && row.exemptionCode.empty()) row.exemptionCode = kFranchiseCode;
  std::stable_sort(result.taxed.begin(), result.taxed.end(), [](const VatRow& a, const VatRow& b) {
    return micro(a.rate) > micro(b.rate) || (micro(a.rate) == micro(b.rate) && a.category < b.category);
  });
  // Rows of one category with different exemption codes keep the order in which they were first
  // met.
  std::stable_sort(result.untaxed.begin(), result.untaxed.end(),
                   [](const VatRow& a, const VatRow& b) { return a.category < b.category; });
  return result;
}

std::string untaxedLabel(const VatRow& row) {
  struct Label {
    std::string_view category;
    const char* text;
  };
  static constexpr std::array<Label, 6> kLabels = {{
      {"E", "Opérations exonérées"},
      {"K", "Livraisons intracommunautaires exonérées"},
      {"G", "Exportations hors de l'Union européenne"},
      {"AE", "Opérations autoliquidées par le client"},
      {"O", "Opérations hors du champ de la TVA"},
      {"Z", "Opérations au taux zéro"},
  }};
  std::string text = "Autres opérations sans TVA";
  // The franchise code takes precedence over the category; a category not in the table keeps the
  // general wording.
  if (row.exemptionCode == kFranchiseCode) text = "Franchise en base (art. 293 B du CGI)";
  else
    for (const Label& l : kLabels)
      if (l.category == row.category) text = l.text;
  return text + " (" + row.category + ")";
}

}  // namespace billing::books
