/*
 * Checks how a typed invoice becomes an e-invoice: its lines, VAT breakdown, totals and notes when
 * it is accepted, and the exact French sentences when it is refused. Apart from one invoice filled
 * in by hand, the tests start from the ordinary sample, change a few fields if needed, compute the
 * printed totals and hand both to buildEInvoice with a header, the business's settings and the
 * client's. The result carries an optional invoice and a list of problems. Two tables cover
 * refusals, one for faults in the invoice's own fields, one for settings that contradict the
 * invoice.
 */
#include "einvoice/builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "einvoice/figures.h"
#include "einvoice/samples.h"
#include "einvoice/text.h"
#include "invoicing/invoice_totals.h"

using namespace billing;
using namespace billing::einvoice;

namespace {

// The totals are computed from the invoice as given, so a test that changes a price or a rate
// still passes figures that belong to it. The client's settings are made for the invoice's own
// client name, converted to UTF-8.
BuildResult build(const invoicing::Invoice& invoice,
                  const BusinessSettings& business = einvoicesamples::business()) {
  const ClientSettings client = einvoicesamples::client(utf8Text(invoice.clientName));
  return buildEInvoice(invoice, invoicing::computeInvoiceTotals(invoice), einvoicesamples::header(),
                       business, &client);
}

EInvoice built(const invoicing::Invoice& invoice) {
  BuildResult result = build(invoice);
  // front() is evaluated only when the expectation fails, that is when there is a problem to show.
  EXPECT_TRUE(result.problems.empty()) << sentence(result.problems.front());
  // A function that returns a value cannot use ASSERT, so the test goes on after a refusal; the
  // empty invoice avoids reading an absent optional.
  return result.invoice.value_or(EInvoice{});
}

// Supplies at 20 %, travel and labour at 10 %: the figures of the printed invoice, line by line.
TEST(EInvoiceBuilder, OrdinaryInvoiceLinesInTheOrderOfThePrintedTable) {
  const EInvoice e = built(einvoicesamples::ordinary());
  EXPECT_EQ(e.number, "F-0042");
  EXPECT_EQ(e.issueDate, (Date{2026, 3, 12}));
  ASSERT_TRUE(e.hasDueDate);
  EXPECT_EQ(e.dueDate, (Date{2026, 4, 12}));
  EXPECT_EQ(e.quoteReference, "D-94-17");
  EXPECT_EQ(e.buyer.town, "Orléans");
  EXPECT_EQ(e.seller.name, "Menuiserie Brévant");
  EXPECT_EQ(e.seller.vatId, "FR44732829320");
  EXPECT_EQ(e.seller.tradeRegister, "RC Lyon 1234");
  struct Expected {
    const char* description;
    const char* quantity;
    const char* unit;
    const char* price;
    const char* amount;
    const char* rate;
  };
  // Supplies come first, then travel, then labour. Quantity and price are compared as decimals
  // without trailing zeros, amounts with two: 2.5 hours at 95.5 give 238.75. Labour is counted in
  // hours (HUR), everything else, travel included, in units (C62).
  const std::vector<Expected> expected = {
      {"Tuyau", "3", "C62", "12.5", "37.50", "20"},
      {"Coude", "10", "C62", "4.2", "42.00", "20"},
      {"Vanne", "1", "C62", "89.9", "89.90", "20"},
      {"Déplacement", "2", "C62", "50", "100.00", "10"},
      {"Main d'oeuvre", "8", "HUR", "150", "1200.00", "10"},
      {"Main d'oeuvre", "2.5", "HUR", "95.5", "238.75", "10"},
  };
  // The loop indexes both lists, so a difference in length has to stop the test here.
  ASSERT_EQ(e.lines.size(), expected.size());
  for (std::size_t n = 0; n < expected.size(); ++n) {
    const Line& l = e.lines[n];
    // Line numbers start at 1 and follow the table's order, whatever the kind of line.
    EXPECT_EQ(l.id, std::to_string(n + 1));
    EXPECT_EQ(l.description, expected[n].description);
    EXPECT_EQ(decimalText(l.quantity), expected[n].quantity);
    EXPECT_EQ(l.unitCode, expected[n].unit);
    EXPECT_EQ(decimalText(l.netPrice), expected[n].price);
    EXPECT_EQ(amountText(l.amount), expected[n].amount);
    EXPECT_EQ(decimalText(l.vatRate), expected[n].rate);
  }
  // 1538.75 at 10 % is 153.875: half a cent goes away from zero.
  ASSERT_EQ(e.vat.size(), 2u);
  // The basis is the sum of the rounded line amounts: 37.50 + 42.00 + 89.90 = 169.40, and 20 % of
  // it is 33.88.
  EXPECT_EQ(amountText(e.vat[0].basis), "169.40");
  EXPECT_EQ(amountText(e.vat[0].tax), "33.88");
  EXPECT_EQ(amountText(e.vat[1].basis), "1538.75");
  EXPECT_EQ(amountText(e.vat[1].tax), "153.88");
  EXPECT_EQ(amountText(e.totals.taxBasis), "1708.15");
  // The tax total adds the rounded tax of each rate, 33.88 + 153.88 = 187.76, and the grand total
  // adds that to 1708.15. Rounding once at the end would start from 187.755 instead.
  EXPECT_EQ(amountText(e.totals.tax), "187.76");
  EXPECT_EQ(amountText(e.totals.grandTotal), "1895.91");
  // The printed TOTAL TTC, rounded from unrounded figures, is 1895.90: the amount due is the
  // printed one, the cent the rounding amount.
  EXPECT_EQ(amountText(e.totals.duePayable), "1895.90");
  // The rounding amount is what is due less the grand total: 1895.90 - 1895.91 = -0.01. It must
  // keep its sign, or the three figures no longer add up.
  EXPECT_EQ(amountText(e.totals.rounding), "-0.01");
  EXPECT_EQ(e.payment.typeCode, "58");
  EXPECT_EQ(e.payment.iban, "FR7630006000011234567890189");
}

// Neither takes part in a total, as on the printed invoice; both are stated in notes.
TEST(EInvoiceBuilder, CreditNoteAndCashDiscountAsThePrintedInvoiceStatesThem) {
  const EInvoice e = built(einvoicesamples::ordinary());
  EXPECT_TRUE(e.creditNote.present);
  EXPECT_EQ(amountText(e.creditNote.amountExclVat), "150.00");
  EXPECT_EQ(decimalText(e.cashDiscount.percent), "2");
  EXPECT_EQ(amountText(e.cashDiscount.amount), "37.92");  // 2 % of the printed 1895.91
  std::vector<std::string> codes;
  for (const Note& n : e.notes) codes.push_back(n.subjectCode);
  // The order is part of the check, since the sentences below are read by position: index 2 is the
  // cash discount, index 3 the credit note.
  EXPECT_EQ(codes, (std::vector<std::string>{"PMD", "PMT", "AAB", "AAI", "BAR"}));
  EXPECT_EQ(e.notes[2].text,
            "Escompte pour règlement comptant : 2 % du montant TTC, soit 37,92 €, à déduire par le "
            "client ; il n'est pas déduit des montants de la facture.");
  EXPECT_EQ(
      e.notes[3].text,
      "Avoir à déduire : 150,00 € HT ; il n'est compris dans aucun montant de cette facture.");

  // Zero means that neither was granted. The credit note's sentence goes away, leaving four notes,
  // but the discount's place stays filled with a sentence saying there is none.
  invoicing::Invoice plain = einvoicesamples::ordinary();
  plain.creditNote = 0;
  plain.discountPercent = 0;
  const EInvoice p = built(plain);
  EXPECT_FALSE(p.creditNote.present);
  ASSERT_EQ(p.notes.size(), 4u);
  EXPECT_EQ(p.notes[2].text, "Pas d'escompte pour paiement anticipé.");
  // The total is the same with and without the two, which shows that neither was deducted from it.
  EXPECT_EQ(p.totals.grandTotal, e.totals.grandTotal);
}

TEST(EInvoiceBuilder, EscompteSettingReplacesTheBuiltSentence) {
  BusinessSettings business = einvoicesamples::business();
  // The invoice still has its own 2 % discount, yet the text of the setting is sent word for word
  // in the same place among the notes.
  business.discountNote = "Escompte de 2 % pour paiement sous 8 jours.";
  const BuildResult r = build(einvoicesamples::ordinary(), business);
  // The invoice is dereferenced next, so its absence must end the test.
  ASSERT_TRUE(r.invoice);
  EXPECT_EQ(r.invoice->notes[2].text, "Escompte de 2 % pour paiement sous 8 jours.");
}

// A negative unit price is refused by the rules: the same line is sent as the quantity taken
// back at the positive price, with the printed amount.
TEST(EInvoiceBuilder, NegativePriceBecomesANegativeQuantity) {
  invoicing::Invoice i = einvoicesamples::ordinary();
  // A supply is given as description, unit price, quantity. Here -10 × 2 becomes 10 × -2 and the
  // amount stays -20.00.
  i.supplies[1] = {"Reprise", -10, 2};
  // With both signs negative, both are turned: -4.5 × -2 becomes 4.5 × 2, and the amount stays
  // 9.00. Labour and travel keep the invoice's total positive, so it is not refused as a negative
  // one.
  i.supplies[2] = {"Retour", -4.5, -2};
  const EInvoice e = built(i);
  EXPECT_EQ(decimalText(e.lines[1].netPrice), "10");
  EXPECT_EQ(decimalText(e.lines[1].quantity), "-2");
  EXPECT_EQ(amountText(e.lines[1].amount), "-20.00");
  EXPECT_EQ(decimalText(e.lines[2].netPrice), "4.5");
  EXPECT_EQ(decimalText(e.lines[2].quantity), "2");
  EXPECT_EQ(amountText(e.lines[2].amount), "9.00");
}

// The line amounts are the printed ones, rounded from the exact binary product; the VAT of a
// rate is the rules' rounding of the summed line amounts, which may differ by a cent from the
// printed VAT, computed from unrounded values.
TEST(EInvoiceBuilder, CentsThatTieFollowThePrintedLinesAndTheRulesTotals) {
  // Built from nothing so that these two supplies are the only lines and no other amount hides a
  // cent.
  invoicing::Invoice i;
  i.clientName = "Martin Paul";
  i.clientAddress = "12 rue des Lilas";
  i.clientPostcode = "45000";
  i.clientTown = "Orleans";
  i.invoiceRef = "T-1";
  i.invoiceDate = "2026-01-15";
  i.supplies[0] = {"Vis", 6.975, 1};   // just below 6.975: 6.97
  i.supplies[1] = {"Clou", 0.125, 1};  // exactly 0.125: 0.13
  i.suppliesVatPercent = 10;
  const invoicing::InvoiceTotals printed = invoicing::computeInvoiceTotals(i);
  const EInvoice e = built(i);
  EXPECT_EQ(amountText(e.lines[0].amount), "6.97");
  EXPECT_EQ(amountText(e.lines[1].amount), "0.13");
  EXPECT_EQ(amountText(e.vat[0].basis), "7.10");  // the printed total HT is 7.10 too
  // amountOf turns a printed floating-point total into cents and gives an optional. Here 6.97 +
  // 0.13 and the unrounded 6.975 + 0.125 both come to 7.10.
  EXPECT_EQ(amountText(*amountOf(printed.suppliesTotal)), "7.10");
  EXPECT_EQ(amountText(e.vat[0].tax), "0.71");
  // No payment date was filled in, and that is allowed: the e-invoice then has no due date.
  EXPECT_FALSE(e.hasDueDate);

  // 0.005 + 0.005: each line prints 0.01, their printed sum 0.01, the e-invoice's 0.02.
  invoicing::Invoice halves = i;
  halves.supplies[0] = {"Rondelle", 0.005, 1};
  halves.supplies[1] = {"Rondelle", 0.005, 1};
  const EInvoice h = built(halves);
  const invoicing::InvoiceTotals hp = invoicing::computeInvoiceTotals(halves);
  EXPECT_EQ(amountText(*amountOf(hp.supplyLineTotal[0])), amountText(h.lines[0].amount));
  // The basis has to be the sum of the cents already rounded, 1 + 1 = 2. Rounding the sum of the
  // raw values would give 1 and contradict the lines shown.
  EXPECT_EQ(amountText(h.vat[0].basis),
            amountText(Amount{h.lines[0].amount.cents + h.lines[1].amount.cents}));
}

TEST(EInvoiceBuilder, BothRatesEqualGiveOneBreakdown) {
  invoicing::Invoice i = einvoicesamples::ordinary();
  // Labour and travel are already at 10 %, so supplies now share their rate. The breakdown is
  // grouped by rate and not by kind of line: 169.40 + 1538.75 = 1708.15 in one entry.
  i.suppliesVatPercent = 10;
  const EInvoice e = built(i);
  ASSERT_EQ(e.vat.size(), 1u);
  EXPECT_EQ(amountText(e.vat[0].basis), "1708.15");
  EXPECT_EQ(amountText(e.vat[0].tax), "170.82");  // 170.815, away from zero
}

// One way to spoil the ordinary invoice. The name becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores; change is a plain function pointer, so its
// lambdas cannot capture anything.
struct Refusal {
  const char* name;
  void (*change)(invoicing::Invoice&);
  const char* sentence;
};

class EInvoiceRefusal : public ::testing::TestWithParam<Refusal> {};

// The change must cause one problem and no more: a fault that also set off a second refusal would
// fail here. The count is asserted before the first problem is read, and the whole sentence is
// compared, file name included.
TEST_P(EInvoiceRefusal, OneSentenceNamingTheFieldAndTheFile) {
  invoicing::Invoice i = einvoicesamples::ordinary();
  GetParam().change(i);
  const BuildResult r = build(i);
  EXPECT_FALSE(r.invoice);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(sentence(r.problems[0]), GetParam().sentence);
}

// Each change leaves the rest of the ordinary invoice valid. The two refused supply rates take
// different paths: 18.6 is not an admitted rate at all, while 19.6 is admitted but not in force on
// the invoice's date. A change to one of these sentences in the builder must be copied here.
INSTANTIATE_TEST_SUITE_P(
    Cases, EInvoiceRefusal,
    ::testing::Values(
        Refusal{"EmptyNumber", [](invoicing::Invoice& i) { i.invoiceRef = "  "; },
                "fac1.dat : le numéro de facture (Réf.facture) est vide"},
        Refusal{"NumberWithABlank", [](invoicing::Invoice& i) { i.invoiceRef = "F 42"; },
                "fac1.dat : le numéro de facture « F 42 » ne convient pas : 35 caractères au "
                "plus, lettres sans accent, chiffres et + - _ / seulement, sans espace"},
        Refusal{"NumberOfDashes", [](invoicing::Invoice& i) { i.invoiceRef = "---"; },
                "fac1.dat : le numéro de facture « --- » n'a ni lettre ni chiffre : il ne peut "
                "pas nommer la facture dans le registre factures/"},
        Refusal{"NumberOfSlashes", [](invoicing::Invoice& i) { i.invoiceRef = "///"; },
                "fac1.dat : le numéro de facture « /// » n'a ni lettre ni chiffre : il ne peut "
                "pas nommer la facture dans le registre factures/"},
        Refusal{"NumberPlus", [](invoicing::Invoice& i) { i.invoiceRef = "+"; },
                "fac1.dat : le numéro de facture « + » n'a ni lettre ni chiffre : il ne peut "
                "pas nommer la facture dans le registre factures/"},
        Refusal{"NotADate", [](invoicing::Invoice& i) { i.invoiceDate = "31/02/2026"; },
                "fac2.dat : la date de facture « 31/02/2026 » n'est pas une date (JJ/MM/AAAA, "
                "JJ/MM/AA, JJ.MM.AAAA, JJ-MM-AAAA ou AAAA-MM-JJ)"},
        Refusal{"DateOfTheLastCentury", [](invoicing::Invoice& i) { i.invoiceDate = "12/03/94"; },
                "fac2.dat : la date de facture « 12/03/94 » n'est pas entre 2000 et 2099, comme "
                "les règles françaises le veulent"},
        Refusal{"DueBeforeIssued", [](invoicing::Invoice& i) { i.paymentDate = "01/03/2026"; },
                "fac2.dat : la date de règlement « 01/03/2026 » précède la date de facture"},
        Refusal{"NoLine",
                [](invoicing::Invoice& i) {
                  // A default invoice provides the blank supplies. Labour and travel are set to
                  // zero as well, because any of the three kinds would make a line and the refusal
                  // would not occur.
                  const invoicing::Invoice empty;
                  i.supplies = empty.supplies;
                  i.labourRate1 = i.labourHours1 = i.labourRate2 = i.labourHours2 = 0;
                  i.tripCount = i.tripRate = 0;
                },
                "fac3.dat : la facture n'a aucune ligne (fourniture, main d'oeuvre ou "
                "déplacement)"},
        Refusal{"RateOfTheNineties", [](invoicing::Invoice& i) { i.suppliesVatPercent = 18.6; },
                "fac4.dat : le taux de TVA des fournitures 18.6 % n'est pas un taux que les "
                "règles françaises admettent (20, 10, 5.5, 2.1... ; 0 demande une exonération)"},
        Refusal{"ZeroLabourRate", [](invoicing::Invoice& i) { i.labourVatPercent = 0; },
                "fac3.dat : le taux de TVA de la main d'oeuvre et du déplacement (tva M.O) est 0 % "
                "sans raison d'exonération : pour le client « Martin Paul », 0 ne vaut qu'avec "
                "franchise = oui (efacture.conf), ou dans sa section de clients.conf "
                "autoliquidation = oui, ou pays et tva pour un client étranger"},
        Refusal{"RateNoLongerInForce", [](invoicing::Invoice& i) { i.suppliesVatPercent = 19.6; },
                "fac4.dat : le taux de TVA des fournitures 19.6 % n'est pas en vigueur en France "
                "le 12/03/2026 (taux de cette date : 20, 10, 5.5, 2.1 ; Corse et départements "
                "d'outre-mer : clé territoire d'efacture.conf)"},
        Refusal{"RateNotYetInForce",
                [](invoicing::Invoice& i) {
                  // On this date 19.6 is in force but 20 and 10 are not. Supplies are therefore
                  // moved to 19.6, which leaves the 10 % of labour and travel as the only fault.
                  i.invoiceDate = "12/03/2011";
                  i.paymentDate = "";
                  i.suppliesVatPercent = 19.6;
                },
                "fac3.dat : le taux de TVA de la main d'oeuvre et du déplacement (tva M.O) 10 % "
                "n'est pas en vigueur en France le 12/03/2011 (taux de cette date : 19.6, 5.5, "
                "2.1 ; Corse et départements d'outre-mer : clé territoire d'efacture.conf)"},
        Refusal{"NegativeCreditNote", [](invoicing::Invoice& i) { i.creditNote = -150; },
                "fac2.dat : l'avoir « -150 » est négatif : un avoir à déduire se tape en montant "
                "positif"},
        Refusal{"NegativeDiscount", [](invoicing::Invoice& i) { i.discountPercent = -2; },
                "fac2.dat : l'escompte « -2 » % est négatif : un escompte se tape en pourcentage "
                "positif"},
        Refusal{"ClientWithoutAddress", [](invoicing::Invoice& i) { i.clientAddress = ""; },
                "fac1.dat : le client « Martin Paul » n'a pas d'adresse postale : la facture doit "
                "donner son adresse et sa ville (et son code postal en France)"},
        Refusal{"QuantityWithFiveDecimals",
                [](invoicing::Invoice& i) { i.supplies[0].quantity = 1.23456; },
                "fac3.dat : la quantité de la fourniture 1 « 1.23456 » a plus de 4 décimales ou "
                "dépasse 1000000000000, ce que les règles n'admettent pas"},
        Refusal{"HugePrice", [](invoicing::Invoice& i) { i.tripRate = 1e15; },
                "fac4.dat : le prix unitaire du déplacement « 1000000000000000 » a plus de 6 "
                "décimales ou "
                "dépasse 1000000000000, ce que les règles n'admettent pas"},
        Refusal{"NoClientName", [](invoicing::Invoice& i) { i.clientName = ""; },
                "fac1.dat : le nom du client est vide"},
        Refusal{"OnlyGoodsTakenBack",
                [](invoicing::Invoice& i) {
                  // 15 × -3 = -45.00 before VAT, plus 20 % (-9.00), gives the -54,00 of the
                  // sentence. Labour and travel are zeroed below, since their positive amounts
                  // would lift the total above zero.
                  i.supplies = {invoicing::SupplyLine{"Retour", 15, -3}};
                  i.labourRate1 = i.labourHours1 = i.labourRate2 = i.labourHours2 = 0;
                  i.tripCount = i.tripRate = 0;
                },
                "le total de la facture est négatif (-54,00 TTC) : émettez plutôt un avoir sur "
                "la facture d'origine (facturx --avoir)"}),
    [](const ::testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

// Refusals that come from the settings the invoice is issued under: the business's and the
// client's.
struct SettingsRefusal {
  const char* name;
  const char* business;  // efacture.conf
  const char* clients;   // clients.conf
  // Applied to the ordinary invoice before its totals are computed; it removes the other conflicts
  // so that a single one is left.
  void (*change)(invoicing::Invoice&);
  const char* sentence;
};

// Kept apart from EInvoiceRefusal because its cases carry the text of both settings files as well
// as a change to the invoice.
class EInvoiceSettingsRefusal : public ::testing::TestWithParam<SettingsRefusal> {};

// The settings go through the real parsers, as text. Both must be read without a problem, so that
// the refusal comes from setting and invoice together and not from a badly written file.
TEST_P(EInvoiceSettingsRefusal, OneSentenceNamingTheFieldAndWhatToSet) {
  const SettingsRefusal& c = GetParam();
  invoicing::Invoice i = einvoicesamples::ordinary();
  c.change(i);
  const BusinessRead business = parseBusinessSettings(c.business);
  const ClientsRead clients = parseClientSettings(c.clients);
  ASSERT_TRUE(business.problems.empty()) << sentence(business.problems[0]);
  ASSERT_TRUE(clients.problems.empty()) << sentence(clients.problems[0]);
  // The client is looked up by the invoice's name in UTF-8, so the section title in each case has
  // to be the sample's client, Martin Paul.
  const BuildResult r = buildEInvoice(i, invoicing::computeInvoiceTotals(i),
                                      einvoicesamples::header(), business.settings,
                                      findClient(clients.clients, utf8Text(i.clientName)));
  EXPECT_FALSE(r.invoice);
  ASSERT_EQ(r.problems.size(), 1u) << sentence(r.problems[1]);
  EXPECT_EQ(sentence(r.problems[0]), c.sentence);
}

// A plain French client, for the cases where the business's settings cause the refusal. The blanks
// inside the SIREN are accepted by the parser.
constexpr const char* kMartin = "[Martin Paul]\nsiren = 552 100 554\n";

// Where a rate is the fault, the change sets the other one to 0: with the franchise, labour goes
// to 0 and only the 20 % of supplies is refused. Outside the European Union both rates are 0, so
// that the mix of goods and services is what remains. The last case changes nothing, since the
// ordinary invoice is already mixed and S1 alone contradicts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EInvoiceSettingsRefusal,
    ::testing::Values(
        SettingsRefusal{"FranchiseWithARate", "siren = 732829320\nfranchise = oui\n", kMartin,
                        [](invoicing::Invoice& i) { i.labourVatPercent = 0; },
                        "fac4.dat : le taux de TVA des fournitures 20 % ne va pas avec la franchise "
                        "en base de TVA (franchise = oui dans efacture.conf) : mettez 0"},
        SettingsRefusal{"EuClientWithARate", "siren = 732829320\n",
                        "[Martin Paul]\npays = BE\ntva = BE0123456749\n",
                        [](invoicing::Invoice& i) { i.suppliesVatPercent = 0; },
                        "fac3.dat : le taux de TVA de la main d'oeuvre et du déplacement (tva M.O) "
                        "10 % ne convient pas : le client « Martin Paul » est un client de l'Union "
                        "européenne (pays BE), sans TVA française ; mettez 0"},
        SettingsRefusal{"ReverseChargeWithARate", "siren = 732829320\n",
                        "[Martin Paul]\nsiren = 552 100 554\nautoliquidation = oui\n",
                        [](invoicing::Invoice& i) { i.labourVatPercent = 0; },
                        "fac4.dat : le taux de TVA des fournitures 20 % ne convient pas : le client "
                        "« Martin Paul » est en autoliquidation (autoliquidation = oui dans "
                        "clients.conf), sans TVA française ; mettez 0"},
        SettingsRefusal{"GoodsAndServicesOutsideTheEu", "siren = 732829320\n",
                        "[Martin Paul]\npays = US\nadresse_electronique = EM:ap@martin.example\n",
                        [](invoicing::Invoice& i) { i.labourVatPercent = i.suppliesVatPercent = 0; },
                        "fac1.dat : le client « Martin Paul » est hors de l'Union européenne : les "
                        "fournitures (exportation) et la main d'oeuvre ou le déplacement (hors du "
                        "champ de la TVA française) ne vont pas sur une même facture ; facturez-les "
                        "à part"},
        SettingsRefusal{"CadreThatContradictsTheLines", "siren = 732829320\ncadre = S1\n", kMartin,
                        [](invoicing::Invoice&) {},
                        "efacture.conf : cadre : le cadre de facturation « S1 » contredit la "
                        "facture, qui est mixte (des fournitures et des services) : M1 convient, ou "
                        "retirez la clé cadre"}),
    [](const ::testing::TestParamInfo<SettingsRefusal>& param) {
      // Gives each case its own name in the test report instead of a number.
      return std::string(param.param.name);
    });

// The country decides the VAT, never a typed code: Monaco is inside the French VAT territory,
// a client elsewhere gets the exemption of its case.
TEST(EInvoiceBuilder, TheClientsCountryChoosesTheCategories) {
  // goods is the VAT category expected on supplies, services the one expected on labour and
  // travel.
  struct Case {
    const char* clients;
    double rate;  // both rates of the invoice
    const char* goods;
    const char* services;
  };
  // The Italian client shows why one category per invoice is not enough: the same invoice gives K
  // for its goods and AE for its services. Under autoliquidation both are AE.
  for (const Case& c : {
           Case{"[Martin Paul]\nsiren = 552 100 554\n", -1, "S", "S"},
           Case{"[Martin Paul]\npays = MC\nadresse_electronique = EM:a@b.mc\n", -1, "S", "S"},
           Case{"[Martin Paul]\npays = IT\ntva = IT12345678901\n", 0, "K", "AE"},
           Case{"[Martin Paul]\nsiren = 552 100 554\nautoliquidation = oui\n", 0, "AE", "AE"},
           Case{"[Martin Paul]\nparticulier = oui\nadresse_electronique = EM:a@b.fr\n", -1, "S",
                "S"},
       }) {
    invoicing::Invoice i = einvoicesamples::ordinary();
    // -1 marks a case that keeps the sample's 20 % and 10 %. It cannot be 0, which is a real rate
    // here and the one needed by the categories without French VAT.
    if (c.rate >= 0) i.labourVatPercent = i.suppliesVatPercent = c.rate;
    const ClientsRead clients = parseClientSettings(c.clients);
    ASSERT_TRUE(clients.problems.empty()) << c.clients << sentence(clients.problems[0]);
    // The only parsed section is passed directly, so this test does not depend on the lookup by
    // name.
    const BuildResult r =
        buildEInvoice(i, invoicing::computeInvoiceTotals(i), einvoicesamples::header(),
                      einvoicesamples::business(), &clients.clients[0]);
    ASSERT_TRUE(r.invoice) << c.clients << sentence(r.problems[0]);
    // Lines follow the printed order, so the first is always a supply and the last is labour.
    EXPECT_EQ(r.invoice->lines.front().vatCategory, c.goods) << c.clients;
    EXPECT_EQ(r.invoice->lines.back().vatCategory, c.services) << c.clients;
  }
}

TEST(EInvoiceBuilder, ClientWithoutSectionOrSiren) {
  const invoicing::Invoice i = einvoicesamples::ordinary();
  const invoicing::InvoiceTotals t = invoicing::computeInvoiceTotals(i);
  // A null client stands for a name without a section in clients.conf. It is reported as a
  // problem, with the section title to add.
  const BuildResult absent =
      buildEInvoice(i, t, einvoicesamples::header(), einvoicesamples::business(), nullptr);
  ASSERT_EQ(absent.problems.size(), 1u);
  EXPECT_EQ(sentence(absent.problems[0]),
            "clients.conf : le client « Martin Paul » n'a pas de section [Martin Paul]");
  ClientSettings noSiren = einvoicesamples::client();
  // Here the section exists but does not say who the client is: no SIREN, not marked as a private
  // person, no foreign country. The sentence therefore names the keys to fill in, not a missing
  // section.
  noSiren.siren.clear();
  const BuildResult unnamed =
      buildEInvoice(i, t, einvoicesamples::header(), einvoicesamples::business(), &noSiren);
  ASSERT_EQ(unnamed.problems.size(), 1u);
  EXPECT_EQ(sentence(unnamed.problems[0]), "clients.conf : le client « Martin Paul » n'a pas de SIREN (clé siren ; "
                                               "particulier = oui pour un particulier, pays pour "
                                               "un client étranger)");
}

TEST(EInvoiceBuilder, EveryProblemIsSaidAtOnce) {
  // Three independent faults: an empty number, a date that cannot be read and a rate that is not
  // admitted. The builder must not stop at the first one, nor add further problems that merely
  // follow from the unreadable date.
  invoicing::Invoice i = einvoicesamples::ordinary();
  i.invoiceRef = "";
  i.invoiceDate = "demain";
  i.suppliesVatPercent = 18.6;
  const BuildResult r = build(i);
  EXPECT_EQ(r.problems.size(), 3u);
}

}  // namespace
