/*
 * Compares an invoice already read into memory with itself and with the code lists, and gives back
 * French sentences on what does not agree. checkInvoice is the way in: it makes the report, lends
 * it with the invoice to a Checker, and passes that Checker to one function per family of rules.
 * Those functions read the invoice, add to the report and share no other state, so their order
 * settles the order of the sentences and not what is found. A broken rule becomes a problem under
 * its name, a mere doubt a remark.
 */
#include "received/checks.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "received/code_lists.h"
#include "received/field_reading.h"
#include "received/issued_model.h"

namespace billing::received {
namespace {

const Decimal kZero{0, 0};
const Decimal kHundred{100, 0};
const Decimal kOne{1, 0};

// A figure without a value counts as 0 in the sums, so one missing or unreadable amount does not
// stop a check: it can show up as a gap between the stated total and the computed one.
Decimal valueOr0(const FileNumber& n) { return n.value.value_or(kZero); }

// What the check functions are handed: the invoice to read and the report to fill. Both are held
// by reference and must outlive the Checker; in checkInvoice the report is a local declared before
// it.
class Checker {
 public:
  Checker(const ReceivedInvoice& invoice, CheckReport& report)
      : invoice_(invoice), report_(report) {}

  void problem(std::string rule, std::string sentence) {
    report_.problems.push_back({std::move(rule), std::move(sentence)});
  }
  void remark(std::string sentence) { report_.remarks.push_back({"", std::move(sentence)}); }

  // The currency goes in as the file gives it, even empty or unlisted: mandatory and codes report
  // that apart, and the other checks still tell their amounts.
  std::string money(const Decimal& d) const { return frenchMoney(d, invoice_.currency); }

  // `stated` against `computed` (both at cents): the rule's sentence when they differ.
  void expectEqual(const char* rule, const FileNumber& stated, const Decimal& computed,
                   const std::string& what, const std::string& how) {
    // A figure without a value is passed over: whether it had to be there is asked by mandatory,
    // or by arithmetic just before the call. The stated figure is not rounded, so 100.004 against
    // a computed 100.00 is a difference.
    if (!stated.value || compare(*stated.value, computed) == 0) return;
    // `what` opens the sentence and `how` is the subject of "donne", which is why callers whose
    // `how` holds commas end it with one.
    problem(rule, what + " est de " + money(*stated.value) + " alors que " + how + " donne " +
                      money(computed) + ".");
  }

  const ReceivedInvoice& invoice_;
  CheckReport& report_;
};

// Tests the fields an invoice must have, one table row per rule. With withLines false, the rows on
// the sum of the lines, the lines themselves and the VAT breakdown count as met, because such a
// profile may carry none of them.
void mandatory(Checker& c, bool withLines) {
  const ReceivedInvoice& i = c.invoice_;
  const Totals& t = i.totals;
  struct Required {
    const char* rule;
    // True when the rule is met. For figures it comes from present() and not from the value: a
    // figure can be there without a value, and it is then not called missing.
    bool present;
    const char* sentence;
  };
  const Required required[] = {
      {"BR-02", !i.number.empty(), "La facture n'a pas de numéro."},
      {"BR-03", i.issueDate.present(), "La facture n'a pas de date d'émission."},
      {"BR-04", !i.typeCode.empty(), "La facture ne dit pas de quel type de document il s'agit."},
      {"BR-05", !i.currency.empty(), "La facture ne dit pas sa devise."},
      {"BR-06", !i.seller.name.empty(), "La facture ne nomme pas le vendeur."},
      {"BR-07", !i.buyer.name.empty(), "La facture ne nomme pas l'acheteur."},
      {"BR-09", !i.seller.address.countryCode.empty(), "La facture ne dit pas le pays du vendeur."},
      {"BR-12", !withLines || t.lineTotal.present(), "La facture ne donne pas la somme de ses lignes."},
      {"BR-13", t.taxBasis.present(), "La facture ne donne pas son total HT."},
      {"BR-14", t.grandTotal.present(), "La facture ne donne pas son total TTC."},
      {"BR-15", t.duePayable.present(), "La facture ne donne pas le montant à payer."},
      {"BR-16", !withLines || !i.lines.empty(), "La facture n'a aucune ligne."},
      {"BR-CO-18", !withLines || !i.vat.empty(), "La facture ne détaille pas sa TVA par taux."},
  };
  for (const Required& r : required)
    if (!r.present) c.problem(r.rule, r.sentence);
}

void codes(Checker& c) {
  const ReceivedInvoice& i = c.invoice_;
  // An empty code is skipped here because mandatory already reports it under BR-04, and an empty
  // currency under BR-05; one gap thus gives one sentence.
  if (!i.typeCode.empty() && !listed(kDocumentTypeCodes, i.typeCode))
    c.problem("BR-CL-01", "Le type de document " + quoted(i.typeCode) + " n'est pas un code connu.");
  if (!i.currency.empty() && !listed(kCurrencyCodes, i.currency))
    c.problem("BR-CL-04", "La devise " + quoted(i.currency) + " n'est pas un code ISO 4217.");
  // A separate VAT currency is optional: when it is empty, no function here asks for it.
  if (!i.vatCurrency.empty() && !listed(kCurrencyCodes, i.vatCurrency))
    c.problem("BR-CL-05", "La devise de la TVA " + quoted(i.vatCurrency) + " n'est pas un code ISO 4217.");
  for (const Party* party : {&i.seller, &i.buyer}) {
    const Identifier& address = party->electronicAddress;
    // Here the address decides whether the test is made, not the scheme: an address whose scheme
    // is empty is looked up too, while a party without an address gives nothing.
    if (!address.value.empty() && !listed(kElectronicAddressSchemes, address.scheme))
      c.problem("BR-CL-25", "L'adresse électronique " + quoted(address.value) + (party == &i.seller ? " du vendeur" : " de l'acheteur") +
                                " a pour schéma " + quoted(address.scheme) + ", qui n'est pas un schéma connu.");
  }
  // The categories are gathered from the lines, the document's allowances and charges and the VAT
  // breakdown before being tested, so that an unknown code used in many places is told once.
  std::vector<std::string> categories;
  for (const Line& l : i.lines) {
    categories.push_back(l.vatCategory);
    if (!l.unitCode.empty() && !listed(kUnitCodes, l.unitCode))
      c.problem("BR-CL-23", "L'unité " + quoted(l.unitCode) + " de la ligne " + quoted(l.id) +
                                " n'est pas une unité connue.");
  }
  for (const AllowanceCharge& a : i.allowancesCharges) categories.push_back(a.vatCategory);
  for (const VatBreakdown& v : i.vat) categories.push_back(v.category);
  // std::unique drops only neighbours that are equal, so the sort has to come first: S, X, S, X
  // becomes S, S, X, X and then S, X, and X is reported a single time.
  std::sort(categories.begin(), categories.end());
  categories.erase(std::unique(categories.begin(), categories.end()), categories.end());
  for (const std::string& category : categories)
    if (!category.empty() && !listed(kVatCategoryCodes, category))
      c.problem("BR-CL-17", "La catégorie de TVA " + quoted(category) + " n'est pas un code connu.");
}

// Checks each line alone: first its mandatory fields, then its VAT category, then its amount
// against quantity and price. Sums over several lines belong to arithmetic and vatCategories.
void lines(Checker& c) {
  for (const Line& l : c.invoice_.lines) {
    const std::string which = "La ligne " + quoted(l.id);
    // Pairs of "the field is there" and the rule with its words. The words of BR-21 are a full
    // sentence, as a line without an identifier cannot be named; the others begin with a space and
    // follow `which`.
    const std::array<std::pair<bool, std::pair<const char*, const char*>>, 6> required = {{
        {!l.id.empty(), {"BR-21", "Une ligne n'a pas d'identifiant."}},
        {l.quantity.present(), {"BR-22", " ne donne pas de quantité."}},
        {!l.unitCode.empty(), {"BR-23", " ne donne pas d'unité."}},
        {l.amount.present(), {"BR-24", " ne donne pas de montant."}},
        {!l.name.empty(), {"BR-25", " ne nomme pas ce qu'elle facture."}},
        {l.netPrice.present(), {"BR-26", " ne donne pas de prix net."}},
    }};
    // The rule is compared as a std::string, thus by its text; two const char* would be compared
    // by address.
    for (const auto& [present, rule] : required)
      if (!present)
        c.problem(rule.first, rule.first == std::string("BR-21") ? rule.second : which + rule.second);
    if (l.vatCategory.empty())
      c.problem("BR-CO-04", which + " ne dit pas sa catégorie de TVA.");
    // The amount is quantity x price / base quantity, less the line's allowances, plus its
    // charges; the rules leave it unchecked (prices are often rounded), so a remark.
    if (!l.quantity.value || !l.netPrice.value || !l.amount.value) continue;
    // The price may hold for several units. A base quantity that is absent or 0 is taken as 1,
    // which also keeps the division below from dividing by 0.
    const Decimal base = l.priceBaseQuantity.value && !isZero(*l.priceBaseQuantity.value)
                             ? *l.priceBaseQuantity.value
                             : kOne;
    // The division comes inside the rounding, so cents are rounded once: 250 pieces at 12.00 per
    // 100 give 250 x 12.00 / 100 = 30.00, and a line allowance of 5.00 then brings the expected
    // amount to 25.00.
    Decimal expected = mulDivRounded(*l.quantity.value, *l.netPrice.value, base, 2);
    for (const AllowanceCharge& a : l.allowancesCharges)
      expected = a.isCharge ? expected + valueOr0(a.amount) : expected - valueOr0(a.amount);
    // The stated amount is rounded to cents before it is compared, unlike in expectEqual, so a
    // line given as 25.001 for an expected 25.00 draws no remark.
    if (compare(rounded(*l.amount.value, 2), expected) != 0)
      c.remark(which + " vaut " + c.money(*l.amount.value) + " ; sa quantité " +
               frenchText(*l.quantity.value, 0) + " fois son prix " +
               frenchText(*l.netPrice.value, 2) +
               (base == kOne ? "" : " (pour une quantité de " + frenchText(base, 0) + ")") + " donne " + c.money(expected) +
               " (un prix arrondi l'explique souvent).");
  }
}

// Adds up one side of a list that mixes both kinds: the charges when `charges` is true, the
// allowances when it is false. An empty list gives 0.
Decimal sumOf(const std::vector<AllowanceCharge>& list, bool charges) {
  Decimal sum = kZero;
  for (const AllowanceCharge& a : list)
    if (a.isCharge == charges) sum = sum + valueOr0(a.amount);
  return sum;
}

// Recomputes the document's totals in the order they build on one another: lines, allowances and
// charges, total before tax, VAT, total with tax, amount due. Each step starts from the stated
// figures of the step before and not from the recomputed ones, so one wrong total is not reported
// again at every later step.
void arithmetic(Checker& c, bool withoutLines) {
  const ReceivedInvoice& i = c.invoice_;
  const Totals& t = i.totals;
  // A profile without lines may still state their sum; comparing it with an addition of no lines
  // would oppose it to 0. When the profile does have lines, an empty list is compared and a sum
  // other than 0 is a problem.
  if (t.lineTotal.present() && !(withoutLines && i.lines.empty())) {
    Decimal sum = kZero;
    for (const Line& l : i.lines) sum = sum + valueOr0(l.amount);
    c.expectEqual("BR-CO-10", t.lineTotal, rounded(sum, 2), "La somme des lignes",
                  "l'addition des montants des lignes");
  }
  const Decimal allowances = sumOf(i.allowancesCharges, false);
  const Decimal charges = sumOf(i.allowancesCharges, true);
  const bool anyAllowance = std::any_of(i.allowancesCharges.begin(), i.allowancesCharges.end(),
                                        [](const AllowanceCharge& a) { return !a.isCharge; });
  const bool anyCharge = std::any_of(i.allowancesCharges.begin(), i.allowancesCharges.end(),
                                     [](const AllowanceCharge& a) { return a.isCharge; });
  // expectEqual says nothing of an absent total, so the missing sum is told here. Without any
  // allowance the total may be left out, but if it is stated it must be 0. Charges follow the same
  // pattern below.
  if (anyAllowance && !t.allowanceTotal.present())
    c.problem("BR-CO-11", "La facture a des remises mais n'en donne pas la somme.");
  c.expectEqual("BR-CO-11", t.allowanceTotal, rounded(allowances, 2), "La somme des remises",
                "l'addition des remises du document");
  if (anyCharge && !t.chargeTotal.present())
    c.problem("BR-CO-12", "La facture a des majorations mais n'en donne pas la somme.");
  c.expectEqual("BR-CO-12", t.chargeTotal, rounded(charges, 2), "La somme des majorations",
                "l'addition des majorations du document");
  // For example 1000.00 of lines, 50.00 of allowances and 20.00 of charges must give 970.00 before
  // tax. Allowance and charge totals that are absent count as 0.
  if (t.lineTotal.value)
    c.expectEqual("BR-CO-13", t.taxBasis,
                  rounded(*t.lineTotal.value - valueOr0(t.allowanceTotal) + valueOr0(t.chargeTotal), 2),
                  "Le total HT", "la somme des lignes, moins les remises, plus les majorations,");
  // Without a breakdown there is nothing to add up, and a stated VAT total would be set against 0.
  if (!i.vat.empty()) {
    Decimal sum = kZero;
    for (const VatBreakdown& v : i.vat) sum = sum + valueOr0(v.tax);
    c.expectEqual("BR-CO-14", t.taxTotal, rounded(sum, 2), "Le total de la TVA",
                  "l'addition de la TVA de chaque taux");
  }
  // An absent VAT total counts as 0, so 100.00 before tax and 120.00 with tax, with no VAT total,
  // is a problem.
  if (t.taxBasis.value)
    c.expectEqual("BR-CO-15", t.grandTotal, *t.taxBasis.value + valueOr0(t.taxTotal),
                  "Le total TTC", "le total HT plus la TVA");
  if (t.grandTotal.value && t.duePayable.value) {
    // For example 120.00 with tax, 20.00 already paid and no rounding leave 100.00 due.
    const Decimal due = *t.grandTotal.value - valueOr0(t.prepaid) + valueOr0(t.rounding);
    // The gap is softened to a remark only when the profile has no lines and no prepaid amount is
    // present. Once a prepaid amount is given, the gap has no such excuse and BR-CO-16 applies in
    // full. Equal amounts go to the other branch, where expectEqual stays silent.
    if (compare(*t.duePayable.value, due) != 0 && withoutLines && !t.prepaid.present()) {
      // A profile without details may leave out what was paid already.
      c.remark("Le montant à payer, " + c.money(*t.duePayable.value) + ", n'est pas le total TTC (" +
               c.money(*t.grandTotal.value) + ") et ce profil de facture ne dit pas pourquoi "
               "(un acompte déjà versé, sans doute) : vérifiez-le avec le vendeur.");
    } else {
      c.expectEqual("BR-CO-16", t.duePayable, due, "Le montant à payer",
                    "le total TTC, moins ce qui est déjà payé, plus l'arrondi,");
    }
  }
  // BR-CO-17: each rate's VAT is its basis times its rate, rounded to cents; the published rule
  // lets it be off by up to one unit of the currency; a smaller gap is a remark.
  for (const VatBreakdown& v : i.vat) {
    if (!v.basis.value || !v.tax.value || !v.rate.value) continue;
    // The rate is a percentage, hence the division by 100. Absolute values are taken on both
    // sides, so a negative basis of -100.00 at 20 % with a VAT of -20.00 leaves no gap.
    const Decimal computed = mulDivRounded(absolute(*v.basis.value), *v.rate.value, kHundred, 2);
    const Decimal stated = absolute(*v.tax.value);
    const Decimal gap = absolute(stated - computed);
    const std::string which = "La TVA à " + frenchText(*v.rate.value, 0) + " % (catégorie " + v.category + ")";
    // With a basis of 1000.00 at 20 %, 200.00 is expected: a stated 201.01 is a problem, 201.00 is
    // exactly one unit off and stays a remark, and 200.00 gives nothing.
    if (compare(gap, kOne) > 0) {
      c.problem("BR-CO-17", which + " est de " + c.money(*v.tax.value) + " alors que sa base " +
                                c.money(*v.basis.value) + " à ce taux donne " + c.money(computed) + ".");
    } else if (!isZero(gap)) {
      c.remark(which + " est de " + c.money(*v.tax.value) + " ; sa base " + c.money(*v.basis.value) +
               " à ce taux donne " + c.money(computed) + " (l'écart reste dans ce que les règles admettent).");
    }
  }
}

// The VAT categories: S (standard rate), Z (zero rate), E (exempt), AE (reverse charge), K
// (intra-community supply), G (export), O (outside the scope of VAT), L and M (Canary Islands,
// Ceuta and Melilla).
struct CategoryRule {
  std::string_view code;
  std::string_view words;   // "au taux normal"
  bool ratePositive;        // the rate is above 0 (S, L, M), else 0
  bool needsExemption;      // a reason for the exemption is given (E, AE, K, G, O)
};
// vatCategories walks this table, so its order is that of the findings, and a category missing
// from it gets none of the checks below.
constexpr CategoryRule kCategories[] = {
    {"S", "au taux normal", true, false},     {"Z", "au taux zéro", false, false},
    {"E", "exonérée", false, true},           {"AE", "en autoliquidation", false, true},
    {"K", "en livraison intracommunautaire", false, true},
    {"G", "à l'exportation", false, true},    {"O", "hors du champ de la TVA", false, true},
    {"L", "des îles Canaries", true, false},  {"M", "de Ceuta et Melilla", true, false},
};

// Takes each category in turn through two steps: the rates of the lines, allowances and charges
// that use it, then its entries in the VAT breakdown. The code goes into the rule's name, as in
// BR-S-08.
void vatCategories(Checker& c) {
  const ReceivedInvoice& i = c.invoice_;
  for (const CategoryRule& rule : kCategories) {
    const std::string code(rule.code);
    const std::string prefix = "BR-" + code + "-";
    // Three cases: O takes no rate at all, not even 0; S, L and M need a value above 0; the others
    // accept 0 or no rate, but not a rate that is present without a value.
    const auto rateOk = [&](const FileNumber& rate) {
      if (code == "O") return !rate.present();
      if (!rate.value) return !rule.ratePositive && !rate.present();
      return rule.ratePositive ? !isNegative(*rate.value) && !isZero(*rate.value) : isZero(*rate.value);
    };
    const std::string rateWords = code == "O" ? "n'a pas de taux"
                                  : rule.ratePositive ? "a un taux au-dessus de 0"
                                                      : "a un taux de 0";
    // Set by lines and by document allowances or charges alike: either is enough to require an
    // entry in the breakdown.
    bool used = false;
    for (const Line& l : i.lines) {
      if (l.vatCategory != code) continue;
      used = true;
      if (!rateOk(l.vatRate))
        c.problem(prefix + "05", "La ligne " + quoted(l.id) + " est " + std::string(rule.words) +
                                     " mais son taux est " + quoted(l.vatRate.text) +
                                     " ; une telle ligne " + rateWords + ".");
    }
    for (const AllowanceCharge& a : i.allowancesCharges) {
      if (a.vatCategory != code) continue;
      used = true;
      if (!rateOk(a.vatRate))
        c.problem(prefix + (a.isCharge ? "07" : "06"),
                  std::string(a.isCharge ? "Une majoration" : "Une remise") + " est " +
                      std::string(rule.words) + " mais son taux est " + quoted(a.vatRate.text) + ".");
    }
    // One category can have several entries, one per rate, such as S at 20 and S at 5.5; they are
    // checked one by one. Pointers are enough, as the invoice is not changed meanwhile.
    std::vector<const VatBreakdown*> breakdowns;
    for (const VatBreakdown& v : i.vat)
      if (v.category == code) breakdowns.push_back(&v);
    if (used && breakdowns.empty())
      c.problem(prefix + "01", "Des lignes sont " + std::string(rule.words) +
                                   " mais le détail de la TVA n'a pas cette catégorie (" + code + ").");
    for (const VatBreakdown* v : breakdowns) {
      // BR-x-08: the basis is what the lines, allowances and charges of the category (and, with a
      // rate, of the rate) add up to.
      const auto sameRate = [&](const FileNumber& rate) {
        // Categories without a positive rate are summed whole. For the others an amount counts
        // when both rates have a value and are equal: with S lines of 100.00 and 50.00 at 20, one
        // of 30.00 at 5.5 and an allowance of 10.00 at 20, the bases are 140.00 and 30.00.
        if (!rule.ratePositive) return true;
        return rate.value && v->rate.value && compare(*rate.value, *v->rate.value) == 0;
      };
      Decimal basis = kZero;
      for (const Line& l : i.lines)
        if (l.vatCategory == code && sameRate(l.vatRate)) basis = basis + valueOr0(l.amount);
      for (const AllowanceCharge& a : i.allowancesCharges)
        if (a.vatCategory == code && sameRate(a.vatRate))
          basis = a.isCharge ? basis + valueOr0(a.amount) : basis - valueOr0(a.amount);
      const std::string which = "La base de la TVA " + std::string(rule.words) +
                                (rule.ratePositive && v->rate.value ? " à " + frenchText(*v->rate.value, 0) + " %" : "");
      // Without lines the sum would hold the allowances and charges alone, so the basis is not
      // tested. The pointer from c_str() stays valid for this call, since the temporary string
      // lives until the end of the statement and the rule is copied into the report before that.
      if (!i.lines.empty()) c.expectEqual((prefix + "08").c_str(), v->basis, rounded(basis, 2), which,
                                          "l'addition de ses lignes, remises et majorations");
      // Only categories at 0 are tested here; the VAT of the others is compared with their rate in
      // arithmetic. An absent amount is accepted.
      if (!rule.ratePositive && v->tax.value && !isZero(*v->tax.value))
        c.problem(prefix + "09", "La TVA " + std::string(rule.words) + " est de " + c.money(*v->tax.value) +
                                     " ; elle doit être nulle.");
      // Either the reason in words or its code is enough.
      const bool exemption = !v->exemptionReason.empty() || !v->exemptionCode.empty();
      if (rule.needsExemption && !exemption)
        c.problem(prefix + "10", "La TVA " + std::string(rule.words) + " ne dit pas le motif de l'exonération.");
      if (!rule.needsExemption && exemption && (code == "S" || code == "Z"))
        c.problem(prefix + "10", "La TVA " + std::string(rule.words) + " donne un motif d'exonération, ce qu'elle ne doit pas.");
    }
  }
}

// Adds at most one remark, when the buyer's identifiers do not show that the invoice is ours. One
// match, by SIREN or by VAT number, settles it even if the other differs.
void addressedToUs(Checker& c, const Recipient& us) {
  const Party& buyer = c.invoice_.buyer;
  const std::string siren = sirenOf(buyer);
  // The test for emptiness matters: without it, two absent identifiers would be equal and count as
  // a match.
  const bool sirenMatch = !siren.empty() && siren == us.siren;
  const bool vatMatch = !buyer.vatId.empty() && buyer.vatId == us.vatId;
  if (sirenMatch || vatMatch) return;
  if (siren.empty() && buyer.vatId.empty()) {
    c.remark("L'acheteur n'est nommé ni par un SIREN ni par un numéro de TVA : rien ne dit que "
             "cette facture vous est adressée.");
    return;
  }
  std::vector<std::string> theirs, ours;
  if (!siren.empty()) theirs.push_back("le SIREN " + siren);
  if (!buyer.vatId.empty()) theirs.push_back("le numéro de TVA " + buyer.vatId);
  if (!us.siren.empty()) ours.push_back("le SIREN " + us.siren);
  if (!us.vatId.empty()) ours.push_back("le numéro de TVA " + us.vatId);
  const auto both = [](const std::vector<std::string>& ids) {
    return ids.size() == 2 ? ids[0] + " et " + ids[1] : ids.front();
  };
  c.remark("Cette facture ne vous est pas adressée : l'acheteur a " + both(theirs) +
           ", alors que efacture.conf donne " + both(ours) + ".");
}

}  // namespace

// Without `us`, the addressee is not checked. The problems met while reading come first and carry
// no rule.
CheckReport checkInvoice(const ReceivedInvoice& invoice, const std::optional<Recipient>& us) {
  CheckReport report;
  for (const std::string& p : invoice.readingProblems) report.problems.push_back({"", p});
  Checker c(invoice, report);
  const bool withoutLines = profileWithoutLines(invoice.profile);
  // Mind the opposite senses: mandatory is told whether there are lines, arithmetic whether there
  // are none.
  mandatory(c, !withoutLines);
  codes(c);
  lines(c);
  arithmetic(c, withoutLines);
  vatCategories(c);
  if (us) addressedToUs(c, *us);
  return report;
}

}  // namespace billing::received
