#include "facturx/run.h"

#include <sys/stat.h>

#include <ctime>
#include <vector>

#include "einvoice/cii_writer.h"
#include "einvoice/register.h"
#include "einvoice/saved_invoice.h"
#include "facturx/corrections.h"
#include "facturx/printing.h"
#include "facturx_pdf/facturx_file.h"
#include "facturx_pdf/pdfa_file.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"

namespace billing::facturx {
namespace {

std::string quoted(std::string_view value) { return "« " + std::string(value) + " »"; }

// A private person's invoice is the client's copy: no platform receives it.
std::string privateBuyerNote(const einvoice::EInvoice& invoice) {
  if (!einvoice::isForPrivatePerson(invoice)) return {};
  return "Facture pour un particulier : elle est à remettre au client, pas à déposer sur une "
         "plateforme (la vente est à déclarer à l'administration, e-reporting).\n";
}

// What was left aside (a facture.conf for another invoice), said without stopping anything.
std::string remarks(const einvoice::Prepared& prepared, bool toStdout) {
  std::string text;
  for (const einvoice::Problem& remark : prepared.remarks)
    text += (toStdout ? "Remarque : " : "facturx : remarque : ") + einvoice::sentence(remark) + "\n";
  return text;
}

}  // namespace

Outcome preparedProblems(const einvoice::Prepared& prepared, bool toStdout) {
  Outcome outcome;
  outcome.status =
      prepared.status == einvoice::PrepareStatus::FileFailure ? kFileFailure : kInvalidData;
  for (const einvoice::Problem& problem : prepared.problems)
    (toStdout ? outcome.toStdout : outcome.toStderr) +=
        (toStdout ? "" : "facturx : ") + einvoice::sentence(problem) + "\n";
  if (!toStdout) outcome.toStderr += "facturx : rien n'est émis.\n";
  return outcome;
}

namespace {

// The Factur-X file of the invoice, carrying `xml` (a font missing... is thrown, for main's
// handler to say).
std::string facturXPdf(const einvoice::EInvoice& invoice, const std::string& xml) {
  return facturx_pdf::facturXFile(invoice, xml, facturx_pdf::localDate(std::time(nullptr)));
}

}  // namespace

Outcome issueDocument(const einvoice::EInvoice& invoice) {
  const std::string xml = einvoice::ciiXml(invoice);
  Outcome outcome;
  const std::string pdf = facturXPdf(invoice, xml);
  const std::vector<einvoice::IssuedFile> files = {{"xml", xml}, {"pdf", pdf}};
  const einvoice::IssueOutcome issued = einvoice::issueInvoice(invoice.number, files);
  switch (issued.status) {
    case einvoice::IssueStatus::Issued:
    case einvoice::IssueStatus::AlreadyIssued:
      outcome.toStdout = contracts::facturx::issuedLine(
                             issued.path, issued.status == einvoice::IssueStatus::AlreadyIssued) +
                         privateBuyerNote(invoice);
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

namespace {

// The saved invoice as it is issued: a final invoice deducts the deposits of its quote that no
// other final invoice deducts. Its problems, or a deposit that cannot be deducted, make an
// outcome instead. `said` gets the remarks, for the outcome that follows.
std::optional<einvoice::EInvoice> savedInvoice(bool toStdout, Outcome& refused,
                                               std::string& said) {
  einvoice::Prepared prepared = einvoice::prepareSavedInvoice();
  said = remarks(prepared, toStdout);
  if (prepared.status != einvoice::PrepareStatus::Ready) {
    refused = preparedProblems(prepared, toStdout);
    return std::nullopt;
  }
  if (const Refusal refusal = deductQuoteDeposits(*prepared.invoice); refusal.status != kIssued) {
    refused = refusalOutcome(refusal, toStdout);
    return std::nullopt;
  }
  return std::move(prepared.invoice);
}

// The XML, or the Factur-X file with `pdf`, written to `output` ("-": standard output).
Outcome writePreview(const std::string& output, bool pdf) {
  Outcome outcome;
  std::string said;
  const std::optional<einvoice::EInvoice> invoice = savedInvoice(false, outcome, said);
  if (invoice) {
    const std::string xml = einvoice::ciiXml(*invoice);
    const std::string bytes = pdf ? facturXPdf(*invoice, xml) : xml;
    writeOutput(output, bytes, outcome);
  }
  outcome.toStderr = said + outcome.toStderr;
  return outcome;
}

}  // namespace

Outcome issueSavedInvoice(const Request& request) {
  Outcome outcome;
  std::string said;
  const std::optional<einvoice::EInvoice> invoice = savedInvoice(false, outcome, said);
  if (!invoice) {
    outcome.toStderr = said + outcome.toStderr;
    return outcome;
  }
  outcome = issueDocument(*invoice);
  outcome.toStderr = said + outcome.toStderr;
  if (const GivenOption* printer = request.find(kPrinterOption);
      printer != nullptr && outcome.status == kIssued)
    printIssued(outcome, printer->text.empty() ? std::string(contracts::billing_print::kDefaultDestination)
                                               : printer->text);
  return outcome;
}

Outcome checkSavedInvoice(const Request&) {
  Outcome outcome;
  std::string said;
  const std::optional<einvoice::EInvoice> invoice = savedInvoice(true, outcome, said);
  if (invoice) {
    // Ready only when its page can be made too: texts that fit it.
    try {
      facturXPdf(*invoice, einvoice::ciiXml(*invoice));
      outcome.toStdout = "Tout est prêt : la facture " + quoted(invoice->number) +
                         " peut être émise.\n" + privateBuyerNote(*invoice);
    } catch (const facturx_pdf::PageTooLong& tooLong) {
      outcome.status = kInvalidData;
      outcome.toStdout = std::string(tooLong.what()) + ".\n";
    }
  }
  outcome.toStdout = said + outcome.toStdout;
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
