// Every e-invoice the tests make, checked against the published rules in one run of the
// validator (it compiles each schematron once for all the files).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "einvoice/builder.h"
#include "einvoice/cii_writer.h"
#include "einvoice/correction_cases.h"
#include "einvoice/figures.h"
#include "einvoice/invoice_cases.h"
#include "einvoice/text.h"
#include "invoicing/invoice_totals.h"
#include "support/process_run.h"
#include "support/temp_dir.h"

using namespace billing;
using namespace billing::einvoice;

namespace {

// The validator: BILLING_EINVOICE_VALIDATE when set, else the published rules beside the
// repository.
std::string validatorPath() {
  if (const char* path = std::getenv("BILLING_EINVOICE_VALIDATE"); path && *path) return path;
  return BILLING_EINVOICE_VALIDATE;
}

// The figures follow the printed invoice: each line amount is the printed one, the totals are
// the rules' sums of them, and the amount due is the printed TOTAL TTC to the cent, the
// difference carried as the rounding amount.
void expectPrintedFigures(const std::string& name, const invoicing::Invoice& invoice,
                          const EInvoice& e) {
  const invoicing::InvoiceTotals printed = invoicing::computeInvoiceTotals(invoice);
  EXPECT_EQ(e.totals.duePayable.cents, amountOf(printed.totalInclVat)->cents) << name;
  EXPECT_EQ(e.totals.grandTotal.cents + e.totals.rounding.cents, e.totals.duePayable.cents)
      << name;
  std::int64_t sum = 0;
  for (const Line& l : e.lines) sum += l.amount.cents;
  EXPECT_EQ(sum, e.totals.lineTotal.cents) << name;
}

// Without the validator too: over many random invoices, the e-invoice asks for the printed
// TOTAL TTC, to the cent.
TEST(PrintedTotals, TheAmountDueIsThePrintedTotalOnEveryInvoice) {
  std::size_t rounded = 0;
  for (const auto& c : einvoicesamples::randomInvoices(400, 7)) {
    const EInvoice e = einvoicesamples::builtFrom(c.invoice);
    expectPrintedFigures(c.name, c.invoice, e);
    if (e.totals.rounding.cents != 0) ++rounded;
  }
  // The set holds invoices whose printed total differs from the rules' sum, or the case
  // would not be tried.
  EXPECT_GT(rounded, 10u);
}

TEST(PublishedRules, EveryProducedInvoicePasses) {
  const std::string validator = validatorPath();
  if (::access(validator.c_str(), X_OK) != 0)
    GTEST_SKIP() << "the e-invoice rules are not here (" << validator
                 << "): set BILLING_EINVOICE_VALIDATE to their validate script";

  std::vector<einvoicesamples::NamedInvoice> invoices = einvoicesamples::goldenInvoices();
  for (auto& c : einvoicesamples::edgeInvoices()) invoices.push_back(c);
  for (auto& c : einvoicesamples::randomInvoices(300)) invoices.push_back(c);

  testsupport::TempDir dir;
  std::vector<std::string> files;
  for (const auto& [name, invoice] : invoices) {
    SCOPED_TRACE(name);
    const EInvoice e = einvoicesamples::builtFrom(invoice);
    expectPrintedFigures(name, invoice, e);
    dir.write(name + ".xml", ciiXml(e));
    files.push_back(dir.path() + "/" + name + ".xml");
  }
  for (const einvoicesamples::InvoiceCase& c : einvoicesamples::frenchCases()) {
    const EInvoice e = einvoicesamples::builtFrom(c);
    expectPrintedFigures(c.name, c.invoice, e);
    dir.write(c.name + ".xml", ciiXml(e));
    files.push_back(dir.path() + "/" + c.name + ".xml");
  }
  // Credit notes, deposits and final invoices, in the same run of the rules.
  for (const auto& [name, document] : einvoicesamples::correctionDocuments()) {
    dir.write(name + ".xml", ciiXml(document));
    files.push_back(dir.path() + "/" + name + ".xml");
  }
  const testsupport::ProcessResult run = testsupport::runProcess(validator, files);
  if (run.status == 2 && run.output.find(" failed") == std::string::npos)
    GTEST_SKIP() << "the validator cannot run (a tool is missing: tools/deps tests): "
                 << run.errors;
  const std::string last = std::to_string(files.size()) + " passed, 0 failed";
  EXPECT_EQ(run.status, 0) << run.output << run.errors;
  EXPECT_NE(run.output.find(last), std::string::npos) << run.output << run.errors;
}

}  // namespace
