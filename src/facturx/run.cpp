#include "facturx/run.h"

#include <sys/stat.h>

#include <ctime>
#include <vector>

#include "einvoice/cii_writer.h"
#include "einvoice/register.h"
#include "einvoice/saved_invoice.h"
#include "facturx/printing.h"
#include "facturx_pdf/facturx_file.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"

namespace billing::facturx {
namespace {

std::string quoted(std::string_view value) { return "« " + std::string(value) + " »"; }

Outcome problems(const einvoice::Prepared& prepared, bool toStdout) {
  Outcome outcome;
  outcome.status =
      prepared.status == einvoice::PrepareStatus::FileFailure ? kFileFailure : kInvalidData;
  for (const einvoice::Problem& problem : prepared.problems)
    (toStdout ? outcome.toStdout : outcome.toStderr) +=
        (toStdout ? "" : "facturx : ") + einvoice::sentence(problem) + "\n";
  if (!toStdout) outcome.toStderr += "facturx : rien n'est émis.\n";
  return outcome;
}

// The Factur-X file of the invoice, carrying `xml` (a font missing... is thrown, for main's
// handler to say).
std::string facturXPdf(const einvoice::EInvoice& invoice, const std::string& xml) {
  return facturx_pdf::facturXFile(invoice, xml, facturx_pdf::localDate(std::time(nullptr)));
}

Outcome issue(const einvoice::EInvoice& invoice, const std::string& xml) {
  Outcome outcome;
  const std::string pdf = facturXPdf(invoice, xml);
  const std::vector<einvoice::IssuedFile> files = {{"xml", xml}, {"pdf", pdf}};
  const einvoice::IssueOutcome issued = einvoice::issueInvoice(invoice.number, files);
  switch (issued.status) {
    case einvoice::IssueStatus::Issued:
    case einvoice::IssueStatus::AlreadyIssued:
      outcome.toStdout = contracts::facturx::issuedLine(
          issued.path, issued.status == einvoice::IssueStatus::AlreadyIssued);
      break;
    case einvoice::IssueStatus::NumberTaken:
      outcome.status = kNumberTaken;
      outcome.toStderr =
          "facturx : " + issued.path + " : une autre facture est déjà émise sous le numéro " +
          quoted(invoice.number) + " ; un numéro ne sert qu'une fois, rien n'est émis.\n";
      break;
    case einvoice::IssueStatus::Failed:
      outcome.status = kFileFailure;
      outcome.toStderr =
          "facturx : " + (issued.path.empty() ? std::string("factures/") : issued.path) + " : " +
          messages::errorPhrase(issued.errorNumber) + " ; rien n'est émis.\n";
      break;
  }
  return outcome;
}

// The XML, or the Factur-X file with `pdf`, written to `output` ("-": standard output).
Outcome writePreview(const std::string& output, bool pdf) {
  const einvoice::Prepared prepared = einvoice::prepareSavedInvoice();
  if (prepared.status != einvoice::PrepareStatus::Ready) return problems(prepared, false);
  const std::string xml = einvoice::ciiXml(*prepared.invoice);
  const std::string bytes = pdf ? facturXPdf(*prepared.invoice, xml) : xml;
  Outcome outcome;
  writeOutput(output, bytes, outcome);
  return outcome;
}

}  // namespace

Outcome issueSavedInvoice(const Request& request) {
  const einvoice::Prepared prepared = einvoice::prepareSavedInvoice();
  if (prepared.status != einvoice::PrepareStatus::Ready) return problems(prepared, false);
  Outcome outcome = issue(*prepared.invoice, einvoice::ciiXml(*prepared.invoice));
  if (const GivenOption* printer = request.find(kPrinterOption);
      printer != nullptr && outcome.status == kIssued)
    printIssued(outcome, printer->text.empty() ? std::string(contracts::billing_print::kDefaultDestination)
                                               : printer->text);
  return outcome;
}

Outcome checkSavedInvoice(const Request&) {
  const einvoice::Prepared prepared = einvoice::prepareSavedInvoice();
  if (prepared.status != einvoice::PrepareStatus::Ready) return problems(prepared, true);
  Outcome outcome;
  outcome.toStdout =
      "Tout est prêt : la facture " + quoted(prepared.invoice->number) + " peut être émise.\n";
  return outcome;
}

Outcome writeXmlPreview(const Request& request) {
  return writePreview(request.given.front().text, false);
}

Outcome writePdfPreview(const Request& request) {
  return writePreview(request.given.front().text, true);
}

void writeOutput(const std::string& output, const std::string& bytes, Outcome& outcome) {
  struct stat existing {};
  if (output == kStandardOutput) {
    outcome.toStdout += bytes;
  } else if (::lstat(output.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    // The preview replaces a file, never a device, a pipe or a link (nor what a link names).
    outcome.status = kFileFailure;
    outcome.toStderr += "facturx : " + output +
                        " : ce n'est pas un fichier ordinaire, il n'est pas remplacé (- pour la "
                        "sortie standard)\n";
  } else if (const platform::FileWrite write = platform::replaceFile(output, bytes);
             write.error != 0) {
    outcome.status = kFileFailure;
    outcome.toStderr += "facturx : " + output + " : " + messages::errorPhrase(write.error) + "\n";
  }
}

}  // namespace billing::facturx
