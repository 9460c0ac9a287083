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

// The figures follow the printed invoice: each line amount is the printed one, and the total
// including VAT, summed from rounded line amounts and VAT by the rules, stays within a few
// cents of the printed total (half a cent a line, one cent a rate).
void expectPrintedFigures(const std::string& name, const invoicing::Invoice& invoice,
                          const EInvoice& e) {
  const invoicing::InvoiceTotals printed = invoicing::computeInvoiceTotals(invoice);
  const std::int64_t printedTotal = amountOf(printed.totalInclVat)->cents;
  EXPECT_LE(std::llabs(e.totals.grandTotal.cents - printedTotal),
            static_cast<long long>(e.lines.size() + e.vat.size()))
      << name;
  std::int64_t sum = 0;
  for (const Line& l : e.lines) sum += l.amount.cents;
  EXPECT_EQ(sum, e.totals.lineTotal.cents) << name;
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
