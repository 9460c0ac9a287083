#include "facturx/run.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "einvoice/cii_writer.h"
#include "einvoice/figures.h"
#include "einvoice/register.h"
#include "einvoice/saved_invoice.h"
#include "facturx/corrections.h"
#include "facturx/printing.h"
#include "facturx_pdf/facturx_file.h"
#include "facturx_pdf/pdfa_file.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "received/pdf_attachment.h"
#include "received/reading.h"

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

// "a, b et c".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t n = 0; n < items.size(); ++n)
    text += (n == 0 ? "" : n + 1 == items.size() ? " et " : ", ") + items[n];
  return text;
}

// Of a document found issued: why the Factur-X file already beside its XML is not the page of
// that XML (it does not carry those bytes as its attachment), or nothing. A page this issue
// wrote was read back by the register.
std::optional<std::string> pageNotOfTheXml(const einvoice::IssueOutcome& issued,
                                           const std::string& xml) {
  if (issued.status != einvoice::IssueStatus::AlreadyIssued) return std::nullopt;
  const std::string page = contracts::facturx::pagePathOf(issued.path);
  if (std::find(issued.added.begin(), issued.added.end(), page) != issued.added.end())
    return std::nullopt;
  const received::FileBytes file = received::readReceivedFile(page);
  const received::PdfAttachment attached =
      file.failure.empty() ? received::invoiceAttachment(file.bytes) : received::PdfAttachment{};
  if (file.failure.empty() && attached.failure.empty() && attached.xml == xml) return std::nullopt;
  return page + " ne porte pas le XML de " + issued.path + " (" +
         (!file.failure.empty() ? file.failure
          : !attached.failure.empty() ? attached.failure
                                      : std::string("il en joint un autre")) +
         ") : la facture n'est pas donnée pour émise, et le fichier n'est pas remplacé";
}

}  // namespace

Outcome issueDocument(const einvoice::EInvoice& invoice, const einvoice::SummaryContext& context) {
  const std::string xml = einvoice::ciiXml(invoice);
  const std::string pdf = facturXPdf(invoice, xml);
  Outcome outcome;
  einvoice::Register documents(einvoice::Register::Mode::Writing);
  if (!documents.finished().empty())
    outcome.toStderr += "facturx : une émission interrompue a été achevée (" +
                        listed(documents.finished()) + ").\n";
  const std::vector<einvoice::IssuedFile> files = {{"xml", xml}, {"pdf", pdf}};
  const einvoice::IssueOutcome issued =
      documents.issue(einvoice::summaryOf(invoice, context), files);
  switch (issued.status) {
    case einvoice::IssueStatus::Issued:
    case einvoice::IssueStatus::AlreadyIssued:
      if (const std::optional<std::string> wrong = pageNotOfTheXml(issued, xml)) {
        outcome.status = kFileFailure;
        outcome.toStderr += "facturx : " + *wrong + ".\n";
        break;
      }
      // Unchanged only when nothing was added; what was is said.
      outcome.toStdout = contracts::facturx::issuedLine(
                             issued.path, issued.status == einvoice::IssueStatus::AlreadyIssued &&
                                              issued.added.empty()) +
                         privateBuyerNote(invoice);
      if (!issued.added.empty())
        outcome.toStderr += "facturx : la facture était déjà émise ; ajouté à côté : " +
                            listed(issued.added) + ".\n";
      break;
    case einvoice::IssueStatus::NumberTaken:
      outcome.status = kNumberTaken;
      outcome.toStderr +=
          "facturx : " + issued.path + " : une autre facture est déjà émise sous le numéro " +
          quoted(invoice.number) + " ; un numéro ne sert qu'une fois, rien n'est émis.\n";
      break;
    case einvoice::IssueStatus::OutOfSeries:
      outcome.status = kNumberTaken;
      outcome.toStderr += "facturx : " + issued.sentence + " ; rien n'est émis.\n";
      break;
    case einvoice::IssueStatus::Failed:
      outcome.status = kFileFailure;
      outcome.toStderr +=
          "facturx : " +
          (!issued.sentence.empty()
               ? issued.sentence
               : (issued.path.empty() ? std::string("factures/") : issued.path) + " : " +
                     messages::errorPhrase(issued.errorNumber) + " ; rien n'est émis") +
          ".\n";
      break;
  }
  return outcome;
}

namespace {

// The saved invoice as it is issued: a final invoice deducts the deposits of its quote that no
// other final invoice deducts. Its problems, or a deposit that cannot be deducted, make an
// outcome instead. `said` gets the remarks, for the outcome that follows.
std::optional<einvoice::EInvoice> savedInvoice(bool toStdout, Outcome& refused, std::string& said,
                                               einvoice::SummaryContext* context = nullptr) {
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
  if (context != nullptr) *context = prepared.summary;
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
  einvoice::SummaryContext context;
  std::string said;
  const std::optional<einvoice::EInvoice> invoice = savedInvoice(false, outcome, said, &context);
  if (!invoice) {
    outcome.toStderr = said + outcome.toStderr;
    return outcome;
  }
  outcome = issueDocument(*invoice, context);
  outcome.toStderr = said + outcome.toStderr;
  if (const GivenOption* printer = request.find(kPrinterOption);
      printer != nullptr && outcome.status == kIssued)
    printIssued(outcome, printer->text.empty() ? std::string(contracts::billing_print::kDefaultDestination)
                                               : printer->text);
  return outcome;
}

namespace {

// What the check says of an invoice ready to be issued: that it is, or what the register or its
// page (texts that do not fit it) refuse.
void checkIssuable(const einvoice::EInvoice& invoice, Outcome& outcome) {
  const einvoice::Register documents(einvoice::Register::Mode::Reading);
  if (const std::optional<std::string> why = documents.refusal(invoice.number, invoice.issueDate)) {
    outcome.status = kNumberTaken;
    outcome.toStdout += *why + ".\n";
    return;
  }
  try {
    facturXPdf(invoice, einvoice::ciiXml(invoice));
  } catch (const facturx_pdf::PageTooLong& tooLong) {
    outcome.status = kInvalidData;
    outcome.toStdout += std::string(tooLong.what()) + ".\n";
    return;
  }
  outcome.toStdout += "Tout est prêt : la facture " + quoted(invoice.number) + " peut être émise";
  if (!invoice.precedingInvoices.empty()) {
    // A final invoice: which deposits it deducts.
    std::string deposits;
    for (const einvoice::PrecedingInvoice& d : invoice.precedingInvoices)
      deposits += (deposits.empty() ? "" : ", ") + d.number;
    outcome.toStdout += " ; facture définitive, elle déduit les acomptes " + deposits + " (" +
                        einvoice::frenchAmount(invoice.totals.prepaid) + " € TTC)";
  }
  outcome.toStdout += ".\n" + privateBuyerNote(invoice);
}

}  // namespace

Outcome checkSavedInvoice(const Request&) {
  Outcome outcome;
  std::string said;
  const std::optional<einvoice::EInvoice> invoice = savedInvoice(true, outcome, said);
  if (invoice) checkIssuable(*invoice, outcome);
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
