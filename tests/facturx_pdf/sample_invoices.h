// E-invoices built in memory for the page tests: an ordinary one and the edge cases of the page
// (long descriptions, three rates, one line, a credit note and a discount).
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "einvoice/einvoice.h"

namespace billing::facturx_pdf::testing {

// The amount is taken as given, not worked out from quantity and price, so a caller has to pass
// cents that agree with both; priced() below does that. A Decimal is units and scale: {4590, 2} is
// 45.90.
inline einvoice::Line line(std::string description, einvoice::Decimal qty, const char* unit,
                           einvoice::Decimal price, std::int64_t cents, einvoice::Decimal rate) {
  einvoice::Line l;
  l.description = std::move(description);
  l.quantity = qty;
  l.unitCode = unit;
  l.netPrice = price;
  l.amount = {cents};
  l.vatCategory = "S";
  l.vatRate = rate;
  return l;
}

// A French party with its SIREN-based electronic address.
inline einvoice::Party party(std::string name, std::string street, std::string postcode,
                             std::string town, std::string siren, std::string vatId) {
  einvoice::Party p;
  p.name = std::move(name);
  p.addressLines = {std::move(street)};
  p.postcode = std::move(postcode);
  p.town = std::move(town);
  p.countryCode = "FR";
  // Copies siren, so this must stay ahead of the next line, which moves it away.
  p.electronicAddress = {"0225", siren};
  p.siren = std::move(siren);
  p.vatId = std::move(vatId);
  return p;
}

// An ordinary invoice: two supplies, travel and labour, two rates, a credit note, a discount.
inline einvoice::EInvoice ordinaryInvoice() {
  einvoice::EInvoice inv;
  inv.number = "F-2026-0042";
  inv.issueDate = {2026, 1, 15};
  inv.hasDueDate = true;
  inv.dueDate = {2026, 2, 14};
  inv.processCode = "M1";
  inv.currency = "EUR";
  inv.seller = party("Durand Plomberie Chauffage", "12 rue des Tanneurs", "69003", "Lyon",
                     "732829320", "FR44732829320");
  inv.seller.phone = "04 78 12 34 56";
  inv.seller.fax = "04 78 12 34 57";
  inv.seller.legalForm = "SARL au capital de 10 000 €";
  inv.seller.tradeRegister = "RCS Lyon 732 829 320";
  inv.buyer = party("Ménard Rénovation", "4 avenue Jean Jaurès", "69007", "Lyon", "552100554",
                    "FR96552100554");
  inv.quoteReference = "D-2025-118";
  inv.lines = {line("Robinet thermostatique", {3, 0}, "C62", {4590, 2}, 13770, {20, 0}),
               line("Tube cuivre 14 mm", {125, 1}, "C62", {995, 2}, 12438, {20, 0}),
               line("Déplacement", {2, 0}, "C62", {35, 0}, 7000, {10, 0}),
               line("Main d'oeuvre", {75, 1}, "HUR", {52, 0}, 39000, {10, 0})};
  // Ids count from 1 in line order; withTotals numbers lines the same way.
  for (std::size_t i = 0; i < inv.lines.size(); ++i) inv.lines[i].id = std::to_string(i + 1);
  // Kinds are set by position, so reordering the lines above would put Labour and Travel on the
  // wrong ones.
  inv.lines[3].kind = einvoice::LineKind::Labour;
  inv.lines[2].kind = einvoice::LineKind::Travel;
  // Written out by hand from the lines: 13770 + 12438 = 26208 at 20 %, whose tax 5241.6 rounds to
  // 5242, and 7000 + 39000 = 46000 at 10 %, tax 4600.
  inv.vat = {{"S", {20, 0}, {26208}, {5242}, {}}, {"S", {10, 0}, {46000}, {4600}, {}}};
  // 26208 + 46000 = 72208 before tax, 5242 + 4600 = 9842 of tax, 82050 in all. Changing a line
  // means redoing these figures, or passing the invoice through withTotals.
  inv.totals = {{72208}, {72208}, {9842}, {82050}, {82050}, {}, {}};
  inv.notes = {{"PMD",
                "En cas de retard de paiement, une pénalité égale à trois fois le taux d'intérêt "
                "légal est exigible dès le lendemain de la date d'échéance."},
               {"PMT",
                "Indemnité forfaitaire pour frais de recouvrement en cas de retard de paiement : "
                "40 €."},
               {"AAB", "Escompte de 2 % pour paiement comptant."},
               {"AAI", "Avoir à déduire : 150.00 EUR HT."}};
  inv.payment = {"58", "FR7630006000011234567890189", "AGRIFRPP"};
  inv.paymentTerms = "Paiement à 30 jours, par virement.";
  // The same 150.00 as in the AAI note. It is carried beside the totals and not subtracted from
  // them.
  inv.creditNote = {true, {15000}};
  // 2 % of the 82050 cents with tax is 1641.
  inv.cashDiscount = {{2, 0}, {1641}};
  inv.advertLine = "Chauffage · Sanitaire · Dépannage 7 jours sur 7";
  return inv;
}

// The VAT breakdown and totals of the lines, as the rules compute them: per rate, the sum of
// the line amounts, and its VAT rounded to the cent (half away from zero).
inline einvoice::EInvoice withTotals(einvoice::EInvoice inv) {
  // Drops the breakdown inherited from ordinaryInvoice; otherwise the new amounts would be added
  // on top of the old bases.
  inv.vat.clear();
  std::int64_t lineTotal = 0, tax = 0;
  for (std::size_t i = 0; i < inv.lines.size(); ++i) {
    const einvoice::Line& l = inv.lines[i];
    inv.lines[i].id = std::to_string(i + 1);
    lineTotal += l.amount.cents;
    auto same = [&](const einvoice::VatBreakdown& v) { return v.rate == l.vatRate; };
    auto it = std::find_if(inv.vat.begin(), inv.vat.end(), same);
    // The first line at a rate opens its entry, so entries follow the order in which rates appear.
    // insert may reallocate the vector, which is why its returned iterator replaces the old one.
    if (it == inv.vat.end()) it = inv.vat.insert(inv.vat.end(), {"S", l.vatRate, {0}, {0}, {}});
    it->basis.cents += l.amount.cents;
  }
  for (einvoice::VatBreakdown& v : inv.vat) {
    // The divisor takes out the percent and the decimals of the rate: 20 % is {20, 0} and gives
    // 100, 5.5 % is {55, 1} and gives 1000.
    std::int64_t divisor = 100;
    for (int i = 0; i < v.rate.scale; ++i) divisor *= 10;
    const std::int64_t product = v.basis.cents * v.rate.units;
    // Integer division cuts towards zero, so half the divisor is added with the sign of the
    // product. For 26208 cents at 20 %: 524160 + 50 = 524210, divided by 100 gives 5242.
    v.tax.cents = (product + (product >= 0 ? divisor / 2 : -divisor / 2)) / divisor;
    tax += v.tax.cents;
  }
  // The tax is the sum of the amounts already rounded per rate, so the total agrees with the
  // breakdown to the cent. Credit note and cash discount leave these totals alone.
  inv.totals = {{lineTotal}, {lineTotal}, {tax}, {lineTotal + tax}, {lineTotal + tax}, {}, {}};
  const std::int64_t percent = inv.cashDiscount.percent.units;  // whole percents here
  // Has to follow the totals, being a share of the grand total: 82050 x 2 = 164100, plus 50, over
  // 100 gives 1641. The scale of the percentage is ignored, so {25, 1} would count as 25 %.
  inv.cashDiscount.amount = {(inv.totals.grandTotal.cents * percent + 50) / 100};
  return inv;
}

// The line amount of quantity x price, rounded to the cent.
inline std::int64_t centsOf(einvoice::Decimal qty, einvoice::Decimal price) {
  // Units multiply and scales add: 12.5 x 9.95 is 125 x 995 = 124375 at scale 3.
  std::int64_t product = qty.units * price.units;
  int scale = qty.scale + price.scale;
  // Cutting down to three decimals cannot change a positive result, since the third decimal alone
  // decides the rounding. Negative amounts would not round correctly with the + 5 below.
  for (; scale > 3; --scale) product /= 10;  // the tests use few decimals: no rounding lost
  for (; scale < 2; ++scale) product *= 10;
  // At scale 3 the last digit is rounded half up, 124375 + 5 over 10 giving 12438; at scale 2 the
  // product is already in cents.
  return scale == 3 ? (product + 5) / 10 : product;
}

// line() with its amount computed, so quantity, price and cents cannot disagree.
inline einvoice::Line priced(std::string description, einvoice::Decimal qty, const char* unit,
                             einvoice::Decimal price, einvoice::Decimal rate) {
  return line(std::move(description), qty, unit, price, centsOf(qty, price), rate);
}

// Puts two kinds of long text on the page: descriptions with spaces to wrap at, and a reference
// holding one long word that offers none. Replacing the lines also drops the Labour and Travel
// kinds set by ordinaryInvoice.
inline einvoice::EInvoice longDescriptionsInvoice() {
  einvoice::EInvoice inv = ordinaryInvoice();
  inv.lines = {
      priced("Chaudière gaz à condensation murale 25 kW avec production d'eau chaude sanitaire "
             "instantanée, ventouse horizontale, kit de raccordement, vase d'expansion, soupape "
             "de sécurité, disconnecteur et thermostat d'ambiance programmable sans fil",
             {1, 0}, "C62", {248990, 2}, {20, 0}),
      priced("Référence fabricant: CHAUDIEREMURALECONDENSATION25KWECSINSTANTANEEVENTOUSE", {2, 0},
             "C62", {1250, 2}, {20, 0}),
      priced("Dépose et évacuation de l'ancienne chaudière fioul, de sa cuve de 1 500 litres "
             "après dégazage, et nettoyage complet de la chaufferie avant installation",
             {1, 0}, "C62", {45000, 2}, {10, 0}),
      priced("Main d'oeuvre", {14, 0}, "HUR", {52, 0}, {10, 0})};
  return withTotals(inv);
}

// The rates appear in the order 5.5, 20, 10, and the last two lines share one entry: 3500 + 31200
// = 34700 cents. At 5.5 %, 12 x 24.50 = 294.00 gives 16.17 of tax.
inline einvoice::EInvoice threeRatesInvoice() {
  einvoice::EInvoice inv = ordinaryInvoice();
  inv.lines = {priced("Isolant laine de bois", {12, 0}, "C62", {2450, 2}, {55, 1}),
               priced("Robinet thermostatique", {3, 0}, "C62", {4590, 2}, {20, 0}),
               priced("Déplacement", {1, 0}, "C62", {35, 0}, {10, 0}),
               priced("Main d'oeuvre", {6, 0}, "HUR", {52, 0}, {10, 0})};
  return withTotals(inv);
}

// The smallest invoice here: 2 x 45 = 90.00, tax 18.00, total 108.00.
inline einvoice::EInvoice oneLineInvoice() {
  einvoice::EInvoice inv = ordinaryInvoice();
  inv.lines = {priced("Main d'oeuvre", {2, 0}, "HUR", {45, 0}, {20, 0})};
  inv.creditNote = {};
  inv.cashDiscount = {};
  // Removes the credit note's text along with the credit note; this relies on the AAI note being
  // last in ordinaryInvoice.
  inv.notes.pop_back();
  inv.quoteReference.clear();
  return withTotals(inv);
}

// Every text as long as the line editor takes (255 characters), seven lines, long mentions: the
// most the record and the settings can put on the page.
inline einvoice::EInvoice everythingLongInvoice() {
  // Appends the filler until the text has at least 250 bytes, then cuts at 255, so each result is
  // 250 to 255 bytes long.
  auto longText = [](const std::string& start) {
    std::string t = start;
    while (t.size() < 250) t += " fourniture et pose conformément au devis accepté";
    return t.substr(0, 255);
  };
  einvoice::EInvoice inv = ordinaryInvoice();
  inv.seller.name = longText("Menuiserie Ébénisterie Charpente");
  inv.seller.addressLines = {longText("Zone artisanale des Tanneurs, bâtiment C")};
  inv.seller.town = longText("Saint-Rémy");
  inv.seller.phone = longText("04 78 12 34 56");
  inv.seller.fax = longText("04 78 12 34 57");
  inv.seller.legalForm = longText("SARL au capital de 10 000 €");
  inv.seller.tradeRegister = longText("RCS Lyon 732 829 320");
  inv.buyer.name = longText("Société Générale de Façades");
  inv.buyer.addressLines = {longText("Lotissement des Hauts de Saône")};
  inv.buyer.town = longText("Villefranche");
  // The quote reference and the invoice number are not stretched; they have 31 and 33 characters.
  inv.quoteReference = "DEVIS-2026-00017-BIS-REF-LONGUE";
  inv.number = "FACT-2026-0042-BIS-ABCDEFGHIJKLMN";
  inv.lines.clear();
  // Each line is 12.3456 x 12345.67 = 152414.70, which makes the amount columns wide too. Rates
  // alternate, so four lines fall under 20 % and three under 10 %, and the total with tax reaches
  // 1234559.07.
  for (int i = 0; i < 7; ++i)
    inv.lines.push_back(priced(longText("Ligne " + std::to_string(i + 1)), {123456, 4},
                               i < 2 ? "HUR" : "C62", {1234567, 2}, {i % 2 ? 10 : 20, 0}));
  for (einvoice::Note& n : inv.notes) n.text = longText(n.text);
  inv.paymentTerms = longText(inv.paymentTerms);
  inv.advertLine = longText("Bois et fenêtres sur mesure");
  return withTotals(inv);
}

// A seeded random invoice: one to seven lines, French rates, amounts up to tens of thousands.
inline einvoice::EInvoice randomInvoice(unsigned seed) {
  // A linear congruential generator; the unsigned arithmetic wraps modulo 2^64 by design. A given
  // seed yields the same sequence of draws, so a failing seed can be run again.
  std::uint64_t state = seed * 6364136223846793005ULL + 1442695040888963407ULL;
  auto next = [&](std::uint64_t n) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // Uses the upper 31 bits, because the low bits of such a generator repeat after short periods.
    return (state >> 33) % n;
  };
  static const char* const words[] = {"Tube",  "cuivre",  "raccord",   "vanne",     "isolant",
                                      "pose",  "réglage", "chaudière", "radiateur", "purgeur",
                                      "coude", "té",      "joint",     "collier",   "manchon"};
  static const einvoice::Decimal rates[] = {{20, 0}, {10, 0}, {55, 1}, {21, 1}};
  einvoice::EInvoice inv = ordinaryInvoice();
  inv.number = "F-R" + std::to_string(seed);
  inv.lines.clear();
  const std::uint64_t count = 1 + next(7);
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string description;
    // The first line draws 1 to 30 words so that its description may wrap; later lines draw 1 to
    // 6.
    for (std::uint64_t w = 1 + next(i == 0 ? 30 : 6); w-- > 0;)
      description += (description.empty() ? "" : " ") + std::string(words[next(15)]);
    const bool labour = next(4) == 0;
    // Quantities have 1 to 400 units with at most one decimal, prices 0 to 1999999 units with at
    // most two. A price may therefore be zero, and centsOf gets at most three decimals, so it cuts
    // nothing.
    inv.lines.push_back(priced(description, {std::int64_t(1 + next(400)), int(next(2))},
                               labour ? "HUR" : "C62", {std::int64_t(next(2000000)), int(next(3))},
                               rates[next(4)]));
  }
  // Whole percents from 0 to 3, as withTotals expects; the amount stays 0 until it fills it in.
  inv.cashDiscount = {{std::int64_t(next(4)), 0}, {0}};
  return withTotals(inv);
}

}  // namespace billing::facturx_pdf::testing
