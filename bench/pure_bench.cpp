// Timings of the parts that do not wait for the user: the invoice totals, the pay figures, the
// number text forms, and the building of the printed documents into a memory printer port.
#include <benchmark/benchmark.h>

#include <array>
#include <string_view>

#include "app/print_actions.h"
#include "app/work_area.h"
#include "invoicing/company_header.h"
#include "invoicing/invoice.h"
#include "invoicing/invoice_samples.h"
#include "invoicing/invoice_totals.h"
#include "io/number_format.h"
#include "payroll/employee.h"
#include "payroll/pay_figures.h"
#include "payroll/pay_record.h"
#include "payroll/worked_example.h"
#include "printing/invoice_print.h"
#include "printing/pay_slip.h"
#include "printing/printer_output.h"
#include "support/memory_printer_port.h"
#include "support/temp_dir.h"

using namespace billing;

namespace {

// Values of every size the documents print: whole, cents, below 1, negative, the sum that needs
// 17 digits, and the exponent forms.
constexpr std::array kValues = {6.0,    12.5,  -0.25, 1234.56, 0.1 + 0.2, 37.5 * (18.6 / 100),
                                1.5e17, -2e-20};
constexpr std::array<std::string_view, 8> kTexts = {"6",     " 12.5 ", "-.25", "1234.56",
                                                    "1E+17", "abc",    "",     "9.95"};

void invoiceTotals(benchmark::State& state) {
  const invoicing::Invoice invoice = testsamples::ordinaryInvoice();
  for (auto _ : state) benchmark::DoNotOptimize(invoicing::computeInvoiceTotals(invoice));
}

void payFigures(benchmark::State& state) {
  const payroll::PayPeriod pay = testsupport::workedExamplePay();
  const payroll::EmployerRates rates = testsupport::workedExampleRates();
  for (auto _ : state) benchmark::DoNotOptimize(payroll::computePayFigures(pay, rates));
}

// One call per iteration, walking the table, so the time is that of one value.
void formatFree(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(io::formatFree(kValues[i++ % kValues.size()]));
}

void formatUsing(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(io::formatUsing("####.##", kValues[i++ % kValues.size()]));
  }
}

void parseNumber(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(io::parseNumber(kTexts[i++ % kTexts.size()]));
}

// The whole invoice print: reloading the four saved files, the totals and the 61 lines.
void invoiceDocument(benchmark::State& state) {
  testsupport::TempDir directory;
  app::WorkArea work;
  work.header.companyTown = "Orléans";
  invoicing::saveInvoice(testsamples::ordinaryInvoice());
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::MemoryPrinterPort port;
    printing::sendDocument(port, app::printInvoice(work).bytes);
    bytes = port.bytes().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

// The reload alone, to tell the file reading from the building of the document.
void invoiceReload(benchmark::State& state) {
  testsupport::TempDir directory;
  invoicing::saveInvoice(testsamples::ordinaryInvoice());
  for (auto _ : state) benchmark::DoNotOptimize(invoicing::loadInvoice());
}

// The whole pay slip print: reading pay.dat back, the pay figures and the slip.
void paySlipDocument(benchmark::State& state) {
  testsupport::TempDir directory;
  app::WorkArea work;
  work.employee = {"Durand Marc", "3 rue Haute", "69000", "Lyon", "1 60 05 69 123 456", "plombier"};
  payroll::savePay({testsupport::workedExamplePay(), testsupport::workedExampleRates()});
  std::size_t bytes = 0;
  for (auto _ : state) {
    platform::MemoryPrinterPort port;
    printing::sendDocument(port, app::printPaySlip(work).bytes);
    bytes = port.bytes().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("invoice totals", invoiceTotals);
  benchmark::RegisterBenchmark("pay figures", payFigures);
  benchmark::RegisterBenchmark("formatFree, one value", formatFree);
  benchmark::RegisterBenchmark("formatUsing ####.##, one value", formatUsing);
  benchmark::RegisterBenchmark("parseNumber, one text", parseNumber);
  benchmark::RegisterBenchmark("invoice document (reload 4 files + 61 lines)", invoiceDocument);
  benchmark::RegisterBenchmark("invoice reload alone (4 files)", invoiceReload);
  benchmark::RegisterBenchmark("pay slip document (reload pay.dat + slip)", paySlipDocument);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
