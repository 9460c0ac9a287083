// Credit notes of an issued invoice, whole or in part, after earlier ones; deposit invoices and
// the final invoice that deducts them.
#include "einvoice/credit_note.h"

#include <gtest/gtest.h>

#include <vector>

#include "einvoice/cii_writer.h"
#include "einvoice/correction_cases.h"
#include "einvoice/deposit.h"
#include "einvoice/document_links.h"
#include "einvoice/figures.h"
#include "received/issued_model.h"
#include "received/reading.h"

using namespace billing;
using namespace billing::einvoice;
using namespace einvoicesamples;

namespace {

const VatBreakdown& at(const EInvoice& e, std::int64_t rate) {
  for (const VatBreakdown& v : e.vat)
    if (decimalText(v.rate) == std::to_string(rate)) return v;
  ADD_FAILURE() << "no breakdown at " << rate;
  static const VatBreakdown none;
  return none;
}

TEST(CreditNote, TheWholeInvoiceIsItsLinesWithTheInvoiceAsPreceding) {
  const EInvoice invoice = issuedOrdinary();
  const EInvoice note = madeCredit(invoice, {}, creditRequest("A-0001", {}, "Erreur de client"));
  EXPECT_EQ(note.typeCode, "381");
  EXPECT_EQ(note.number, "A-0001");
  EXPECT_EQ(note.issueDate, (Date{2026, 3, 20}));
  EXPECT_EQ(note.precedingInvoices,
            (std::vector<PrecedingInvoice>{{"F-0042", invoice.issueDate, {}}}));
  ASSERT_EQ(note.lines.size(), invoice.lines.size());
  for (std::size_t n = 0; n < note.lines.size(); ++n) {
    EXPECT_EQ(note.lines[n].amount, invoice.lines[n].amount);
    EXPECT_EQ(note.lines[n].vatCategory, invoice.lines[n].vatCategory);
    EXPECT_GE(note.lines[n].amount.cents, 0);
  }
  EXPECT_EQ(note.totals.grandTotal, invoice.totals.grandTotal);
  // What the invoice asked for, its rounding to the printed total included.
  EXPECT_EQ(note.totals.duePayable, invoice.totals.duePayable);
  EXPECT_EQ(note.buyer.siren, invoice.buyer.siren);
  EXPECT_FALSE(note.hasDueDate);
  // The invoice's typed « avoir » note goes; the reason comes.
  std::vector<std::string> codes;
  for (const Note& n : note.notes) codes.push_back(n.subjectCode);
  EXPECT_EQ(codes, (std::vector<std::string>{"PMD", "PMT", "AAB", "BAR", "ACD"}));
  EXPECT_EQ(note.notes.back().text, "Erreur de client");
  const std::string xml = ciiXml(note);
  EXPECT_NE(xml.find("<ram:TypeCode>381</ram:TypeCode>"), std::string::npos);
  EXPECT_NE(xml.find("<ram:IssuerAssignedID>F-0042</ram:IssuerAssignedID>\n        "
                     "<ram:FormattedIssueDateTime>\n          "
                     "<qdt:DateTimeString format=\"102\">20260312</qdt:DateTimeString>"),
            std::string::npos)
      << xml;
}

TEST(CreditNote, PartsAreCreditedAtTheInvoiceRatesWithTheirVat) {
  const EInvoice invoice = issuedOrdinary();
  const EInvoice note =
      madeCredit(invoice, {}, creditRequest("A-0002", {part(5000, 20), part(1234, 10)}));
  ASSERT_EQ(note.lines.size(), 2u);
  EXPECT_EQ(note.lines[0].description, "Avoir sur la facture F-0042");
  EXPECT_EQ(note.lines[0].amount, Amount{5000});
  EXPECT_EQ(decimalText(note.lines[1].vatRate), "10");
  EXPECT_EQ(at(note, 20).tax, Amount{1000});
  EXPECT_EQ(at(note, 10).tax, Amount{123});
  EXPECT_EQ(note.totals.taxBasis, Amount{6234});
  EXPECT_EQ(note.totals.grandTotal, Amount{6234 + 1123});
}

// What remains after earlier credit notes decides: in all, at each rate, and the last credit
// note of a rate takes exactly the VAT left, so the credit notes add up to the invoice.
TEST(CreditNote, EarlierCreditNotesLowerWhatRemains) {
  const EInvoice invoice = issuedOrdinary();
  const VatBreakdown at20 = at(invoice, 20);
  const VatBreakdown at10 = at(invoice, 10);
  const EInvoice first = madeCredit(invoice, {}, creditRequest("A-1", {part(333, 20)}));
  std::vector<DocumentAmounts> earlier = {amountsOf(first)};
  const std::vector<VatBreakdown> remaining = remainingByRate(invoice, earlier);
  EXPECT_EQ(remaining[0].basis.cents, at20.basis.cents - 333);
  EXPECT_EQ(remaining[0].tax.cents, at20.tax.cents - 67);

  // The rest at 20 % takes the VAT left, whatever its own rounding would give.
  const EInvoice rest =
      madeCredit(invoice, earlier, creditRequest("A-2", {part(at20.basis.cents - 333, 20)}));
  EXPECT_EQ(at(rest, 20).tax.cents, at20.tax.cents - 67);
  earlier.push_back(amountsOf(rest));

  // Without parts: what remains, one line per rate still open.
  const EInvoice remainder = madeCredit(invoice, earlier, creditRequest("A-3"));
  ASSERT_EQ(remainder.lines.size(), 1u);
  EXPECT_EQ(remainder.lines[0].amount, at10.basis);
  EXPECT_EQ(remainder.totals.grandTotal.cents, at10.basis.cents + at10.tax.cents);
  earlier.push_back(amountsOf(remainder));
  std::int64_t credited = 0;
  for (const DocumentAmounts& a : earlier) credited += a.grandTotal.cents;
  EXPECT_EQ(credited, invoice.totals.grandTotal.cents);
}

TEST(CreditNote, RefusalsSayWhyInOneSentence) {
  const EInvoice invoice = issuedOrdinary();
  const std::int64_t basis20 = at(invoice, 20).basis.cents;
  const std::int64_t basis10 = at(invoice, 10).basis.cents;
  // Earlier: everything at 20 % but one euro.
  const EInvoice earlierNote =
      madeCredit(invoice, {}, creditRequest("A-1", {part(basis20 - 100, 20)}));
  const std::vector<DocumentAmounts> earlier = {amountsOf(earlierNote)};
  const std::vector<DocumentAmounts> all = {amountsOf(invoice)};
  struct Case {
    const char* name;
    std::vector<CreditPart> parts;
    const std::vector<DocumentAmounts>* earlier;
    std::string refusal;
  };
  const std::vector<DocumentAmounts> none;
  const Case cases[] = {
      {"foreign rate", {part(1000, 55, 1)}, &none,
       "le taux de TVA de 5,5 % n'est pas un taux de la facture F-0042 (20 %, 10 %)"},
      {"rate twice", {part(1000, 20), part(500, 20)}, &none,
       "le taux de TVA de 20 % est donné deux fois (un --montant par --taux)"},
      {"nothing", {part(0, 20)}, &none, "le montant à créditer au taux de 20 % est nul"},
      {"over at one rate after an earlier one", {part(101, 20)}, &earlier,
       "au taux de 20 %, l'avoir de 1,01 € HT dépasse ce qui reste à créditer de la facture "
       "F-0042 à ce taux : 1,00 € HT"},
      {"over in all", {part(basis10 + 101, 10)}, &earlier,
       "l'avoir de " + frenchAmount(Amount{basis10 + 101}) +
           " € HT dépasse ce qui reste à créditer de la facture F-0042 : " +
           frenchAmount(Amount{basis10 + 100}) + " € HT après ses avoirs"},
      {"over the invoice itself", {part(basis20 + basis10 + 1, 20)}, &none,
       "l'avoir de " + frenchAmount(Amount{basis20 + basis10 + 1}) +
           " € HT dépasse ce qui reste à créditer de la facture F-0042 : " +
           frenchAmount(Amount{basis20 + basis10}) + " € HT"},
      {"whole, already all credited", {}, &all,
       "la facture F-0042 est déjà entièrement créditée par ses avoirs"},
  };
  for (const Case& c : cases) {
    const CreditResult r = creditNoteFor(invoice, *c.earlier, creditRequest("A-9", c.parts));
    EXPECT_FALSE(r.creditNote) << c.name;
    EXPECT_EQ(r.refusal, c.refusal) << c.name;
  }
}

// The credit notes of a franchise invoice and of an EU client's invoice: the invoice's
// categories and their exemption reasons, whole or in part.
TEST(CreditNote, FranchiseAndEuClientCategoriesFollowTheInvoice) {
  std::vector<std::string> seen;
  for (const NamedDocument& d : correctionDocuments()) {
    if (!d.name.starts_with("franchise") && !d.name.starts_with("eu-client")) continue;
    for (const VatBreakdown& v : d.document.vat)
      seen.push_back(d.name + " " + v.category + " " + decimalText(v.rate) + " " +
                     v.exemption.code + " " + amountText(v.tax));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "franchise-credit-whole E 0 VATEX-FR-FRANCHISE 0.00",
                      "franchise-credit-partial E 0 VATEX-FR-FRANCHISE 0.00",
                      "franchise-deposit E 0 VATEX-FR-FRANCHISE 0.00",
                      "eu-client-credit-whole K 0 VATEX-EU-IC 0.00",
                      "eu-client-credit-whole AE 0 VATEX-EU-AE 0.00",
                  }));
  // The EU client's invoice has goods delivered in the Union and services reverse charged,
  // both at 0 %: an amount at 0 % does not say which to credit.
  for (const InvoiceCase& c : frenchCases()) {
    if (c.name != "eu-client") continue;
    const CreditResult r =
        creditNoteFor(builtFrom(c), {}, creditRequest("A-0011", {part(5000, 0)}));
    EXPECT_EQ(r.refusal,
              "à 0 %, la facture C-EU a plusieurs catégories de TVA (K, AE) : un montant à ce "
              "taux ne dit pas laquelle créditer ; l'avoir entier, sans --montant, les reprend "
              "toutes");
  }
}

// A VAT category other than the standard one (an exempt invoice, one to a client of another
// country) is the credit note's too, with what goes with it on the line.
TEST(CreditNote, CategoriesFollowTheInvoice) {
  EInvoice invoice = issuedOrdinary();
  for (Line& l : invoice.lines) l.vatCategory = l.vatRate == Decimal{20, 0} ? "K" : "S";
  invoice.vat[0].category = "K";
  const EInvoice whole = madeCredit(invoice, {}, creditRequest("A-1"));
  EXPECT_EQ(whole.vat[0].category, "K");
  const EInvoice partial = madeCredit(invoice, {}, creditRequest("A-2", {part(100, 20)}));
  EXPECT_EQ(partial.lines[0].vatCategory, "K");
  EXPECT_EQ(partial.vat[0].category, "K");
}

TEST(Deposit, TheAmountIncludingVatIsTheInvoiceTotal) {
  struct Case {
    std::int64_t inclVat;
    Decimal rate;
    std::int64_t exclVat;
  };
  // 3 cents at 20 %: 2 + 0 = 2, 3 + 1 = 4; no amount gives 3, the one below is kept.
  for (const Case& c : {Case{30000, {10, 0}, 27273}, Case{120000, {20, 0}, 100000},
                        Case{3, {20, 0}, 2}, Case{10550, {55, 1}, 10000}, Case{1, {20, 0}, 1}}) {
    EXPECT_EQ(exclVatOf(Amount{c.inclVat}, c.rate), Amount{c.exclVat}) << c.inclVat;
  }
}

TEST(Deposit, OneLineOnTheQuoteAtTheRateGiven) {
  EInvoice saved = issuedOrdinary();
  const EInvoice deposit = madeDeposit(saved, depositRequest("F-0043", 30000));
  EXPECT_EQ(deposit.typeCode, "386");
  EXPECT_EQ(deposit.quoteReference, "D-2026-17");
  ASSERT_EQ(deposit.lines.size(), 1u);
  EXPECT_EQ(deposit.lines[0].description, "Acompte sur devis D-2026-17");
  EXPECT_EQ(deposit.totals.taxBasis, Amount{27273});
  EXPECT_EQ(deposit.totals.grandTotal, Amount{30000});
  EXPECT_EQ(deposit.buyer.name, saved.buyer.name);

  DepositRequest byPercent = depositRequest("F-0044", 0, {20, 0});
  byPercent.inclVat.reset();
  byPercent.percent = Decimal{30, 0};
  byPercent.quoteTotal = Amount{250000};
  EXPECT_EQ(madeDeposit(saved, byPercent).totals.grandTotal, Amount{75000});
  EXPECT_EQ(depositInvoice(saved, byPercent).remark, "");
  // 10 % of 50,03 € is 5,00 €, which no amount at 10 % gives: 4,54 + 0,45, said.
  byPercent.quoteTotal = Amount{5003};
  byPercent.percent = Decimal{10, 0};
  byPercent.rate = Decimal{10, 0};
  const DepositResult cent = depositInvoice(saved, byPercent);
  EXPECT_EQ(cent.deposit->totals.grandTotal, Amount{499});
  EXPECT_EQ(cent.remark, "aucun montant hors TVA ne donne exactement 5,00 € TTC au taux de 10 % : "
                         "l'acompte émis est de 4,99 € TTC");
  // More than the quote: refused, whatever its size.
  byPercent.quoteTotal = Amount{99999999999999};
  byPercent.percent = Decimal{999999999999999999, 6};
  EXPECT_EQ(depositInvoice(saved, byPercent).refusal,
            "le pourcentage de l'acompte est entre 0 et 100 % du devis, pas 999999999999,999999 %");
  byPercent.percent = Decimal{100, 0};
  EXPECT_EQ(madeDeposit(saved, byPercent).totals.grandTotal, Amount{99999999999999});

  DepositRequest noAmount = depositRequest("F-0044", 0);
  noAmount.inclVat.reset();
  EXPECT_EQ(depositInvoice(saved, noAmount).refusal,
            "le montant de l'acompte manque (--montant, ou --pourcentage et --total-devis)");
  EXPECT_EQ(depositInvoice(saved, depositRequest("F-0044", 100, {18, 0})).refusal,
            "le taux de TVA de 18 % n'est pas un taux que les règles françaises admettent (20, "
            "10, 5,5, 2,1...)");
}

TEST(FinalInvoice, DeductsItsDepositsAsPrepaid) {
  EInvoice saved = issuedOrdinary();
  const EInvoice first = madeDeposit(saved, depositRequest("F-0040", 30000));
  const EInvoice second = madeDeposit(saved, depositRequest("F-0041", 12000, {20, 0}));
  EInvoice final = saved;
  const std::vector<PrecedingInvoice> deposits = {deducted(first), deducted(second)};
  EXPECT_FALSE(deductDeposits(final, deposits));
  EXPECT_EQ(final.processCode, "M4");
  EXPECT_EQ(final.precedingInvoices, deposits);
  EXPECT_EQ(final.totals.prepaid, Amount{42000});
  EXPECT_EQ(final.totals.grandTotal, saved.totals.grandTotal);
  EXPECT_EQ(final.totals.duePayable.cents, saved.totals.duePayable.cents - 42000);
  const std::string xml = ciiXml(final);
  EXPECT_NE(xml.find("<ram:TotalPrepaidAmount>420.00</ram:TotalPrepaidAmount>"),
            std::string::npos);

  EInvoice tooMuch = saved;
  const std::vector<PrecedingInvoice> big = {
      {"F-0040", {2026, 2, 1}, Amount{saved.totals.duePayable.cents + 1}}};
  EXPECT_EQ(deductDeposits(tooMuch, big),
            "les acomptes du devis D-2026-17 (" +
                frenchAmount(Amount{saved.totals.duePayable.cents + 1}) +
                " € TTC) dépassent le total de la facture F-0042 (" +
                frenchAmount(saved.totals.duePayable) + " € TTC)");
  EXPECT_EQ(tooMuch.processCode, "M1");
  EXPECT_TRUE(tooMuch.precedingInvoices.empty());
}

}  // namespace

namespace {

// The register's links: a deposit is deducted once, by one final invoice, for what its credit
// notes leave of it.
TEST(RegisterLinks, DepositsToDeductOnceForWhatTheirCreditNotesLeave) {
  const EInvoice saved = issuedOrdinary();
  const EInvoice cancelled = madeDeposit(saved, depositRequest("F-0040", 10000));
  const EInvoice halved = madeDeposit(saved, depositRequest("F-0041", 22000));
  const EInvoice taken = madeDeposit(saved, depositRequest("F-0043", 5500));
  EInvoice otherQuote = madeDeposit(saved, depositRequest("F-0044", 5500));
  otherQuote.quoteReference = "D-2026-99";
  EInvoice earlierFinal = saved;
  earlierFinal.number = "F-0045";
  ASSERT_FALSE(deductDeposits(earlierFinal, std::vector<PrecedingInvoice>{deducted(taken)}));
  const EInvoice cancelNote = madeCredit(cancelled, {}, creditRequest("A-1"));
  const EInvoice halfNote = madeCredit(halved, {}, creditRequest("A-2", {part(10000, 10)}));

  std::vector<RegisterEntry> entries;
  for (const EInvoice& e : {cancelled, halved, taken, otherQuote, earlierFinal, cancelNote, halfNote})
    entries.push_back(entryOf(e));
  std::vector<std::string> numbers;
  for (const RegisterEntry* d : depositsToDeduct(entries, "D-2026-17", "F-0046"))
    numbers.push_back(d->number + " " + frenchAmount(uncredited(entries, *d)));
  EXPECT_EQ(numbers, std::vector<std::string>{"F-0041 110,00"});
  // The final invoice that deducts a deposit, issued again, deducts it again.
  EXPECT_EQ(depositsToDeduct(entries, "D-2026-17", "F-0045").size(), 2u);
  EXPECT_EQ(deductedBy(entries, "F-0043")->number, "F-0045");
  EXPECT_EQ(deductedBy(entries, "F-0043", "F-0045"), nullptr);
  EXPECT_EQ(creditNotesOf(entries, "F-0041").size(), 1u);
}

}  // namespace

namespace {

std::string entryText(const RegisterEntry& e) {
  std::string text = e.number + " " + e.typeCode + " " + dateText(e.issueDate) + " " +
                     e.quoteReference + " " + amountText(e.amounts.grandTotal);
  for (const std::string& p : e.preceding) text += " <" + p;
  for (const VatBreakdown& v : e.amounts.vat)
    text += " " + v.category + decimalText(v.rate) + ":" + amountText(v.basis) + "/" +
            amountText(v.tax);
  return text;
}

// The links read a document by its summary in the register, or by its XML when it has none:
// both give the same entry.
TEST(RegisterLinks, TheSummaryGivesWhatTheDocumentSays) {
  std::vector<EInvoice> documents = {issuedOrdinary()};
  for (const NamedDocument& d : correctionDocuments()) documents.push_back(d.document);
  for (const EInvoice& e : documents)
    EXPECT_EQ(entryText(entryOf(summaryOf(e, {}))), entryText(entryOf(e))) << e.number;
}

}  // namespace

namespace {

// Labour and travel are services, supplies goods, for the VAT return: a credit note of an
// invoice read back from its XML keeps each amount's nature, whole or in part.
TEST(CreditNote, GoodsAndServicesStayWhatTheInvoiceSold) {
  const EInvoice issued = issuedOrdinary();
  const received::Reading reading = received::readInvoice(ciiXml(issued));
  ASSERT_TRUE(reading.read) << reading.failure;
  const EInvoice invoice = received::toIssuedModel(reading.invoice);
  const auto natures = [](const EInvoice& e) {
    std::string text;
    for (const VatPart& p : summaryOf(e, {}).vat)
      text += decimalText(p.rate) + (p.services ? " services " : " biens ") +
              amountText(p.basis) + "; ";
    return text;
  };
  EXPECT_EQ(natures(madeCredit(invoice, {}, creditRequest("A-1"))), natures(issued));
  EXPECT_EQ(natures(madeCredit(invoice, {}, creditRequest("A-2", {part(1000, 10), part(500, 20)}))),
            "10 services 10.00; 20 biens 5.00; ");
}

}  // namespace
