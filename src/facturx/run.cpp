#include "facturx/run.h"

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <stdexcept>
#include <vector>

#include "einvoice/cii_writer.h"
#include "einvoice/register.h"
#include "einvoice/saved_invoice.h"
#include "facturx_pdf/facturx_file.h"
#include "facturx_pdf/pdfa_file.h"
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

// The Factur-X file of the invoice, carrying `xml`; on failure (texts too long for the page, a
// font missing...) its exit status and why, and `reason` says it.
std::optional<std::string> facturXPdf(const einvoice::EInvoice& invoice, const std::string& xml,
                                      int& status, std::string& reason) {
  try {
    return facturx_pdf::facturXFile(invoice, xml, facturx_pdf::localDate(std::time(nullptr)));
  } catch (const facturx_pdf::PageTooLong& e) {
    status = kInvalidData;
    reason = e.what();
  } catch (const std::runtime_error& e) {
    status = kFileFailure;
    reason = e.what();
  }
  return std::nullopt;
}

// The same, the failure as the outcome of an issue or a preview.
std::optional<std::string> facturXPdf(const einvoice::EInvoice& invoice, const std::string& xml,
                                      Outcome& failure) {
  std::string reason;
  std::optional<std::string> pdf = facturXPdf(invoice, xml, failure.status, reason);
  if (!pdf) failure.toStderr = "facturx : " + reason + " ; rien n'est émis.\n";
  return pdf;
}

// What was left aside (a facture.conf for another invoice), said without stopping anything.
std::string remarks(const einvoice::Prepared& prepared, bool toStdout) {
  std::string text;
  for (const einvoice::Problem& remark : prepared.remarks)
    text += (toStdout ? "Remarque : " : "facturx : remarque : ") + einvoice::sentence(remark) + "\n";
  return text;
}

// A private person's invoice is the client's copy: no platform receives it.
std::string privateBuyerNote(const einvoice::EInvoice& invoice) {
  if (!einvoice::isForPrivatePerson(invoice)) return {};
  return "Facture pour un particulier : elle est à remettre au client, pas à déposer sur une "
         "plateforme (la vente est à déclarer à l'administration, e-reporting).\n";
}

Outcome issue(const einvoice::EInvoice& invoice, const std::string& xml) {
  Outcome outcome;
  const std::optional<std::string> pdf = facturXPdf(invoice, xml, outcome);
  if (!pdf) return outcome;
  const std::vector<einvoice::IssuedFile> files = {{"xml", xml}, {"pdf", *pdf}};
  const einvoice::IssueOutcome issued = einvoice::issueInvoice(invoice.number, files);
  switch (issued.status) {
    case einvoice::IssueStatus::Issued:
      outcome.toStdout = issued.path + "\n" + privateBuyerNote(invoice);
      break;
    case einvoice::IssueStatus::AlreadyIssued:
      outcome.toStdout =
          issued.path + " (déjà émise à l'identique, inchangée)\n" + privateBuyerNote(invoice);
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

}  // namespace

namespace {

// Issues into the register, or writes the XML or the PDF where the request says.
Outcome write(const Request& request, const einvoice::Prepared& prepared) {
  if (prepared.status != einvoice::PrepareStatus::Ready) return problems(prepared, false);
  const std::string xml = einvoice::ciiXml(*prepared.invoice);
  if (request.kind == Request::Kind::Issue) return issue(*prepared.invoice, xml);

  Outcome outcome;
  std::optional<std::string> pdf;
  if (request.kind == Request::Kind::WritePdf &&
      !(pdf = facturXPdf(*prepared.invoice, xml, outcome)))
    return outcome;
  const std::string& bytes = pdf ? *pdf : xml;
  struct stat existing {};
  if (request.output == kStandardOutput) {
    outcome.toStdout = bytes;
  } else if (::lstat(request.output.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    // The preview replaces a file, never a device, a pipe or a link (nor what a link names).
    outcome.status = kFileFailure;
    outcome.toStderr = "facturx : " + request.output +
                       " : ce n'est pas un fichier ordinaire, il n'est pas remplacé (- pour la "
                       "sortie standard)\n";
  } else if (const platform::FileWrite write = platform::replaceFile(request.output, bytes);
             write.error != 0) {
    outcome.status = kFileFailure;
    outcome.toStderr = "facturx : " + request.output + " : " + messages::errorPhrase(write.error) + "\n";
  }
  return outcome;
}

}  // namespace

Outcome run(const Request& request) {
  const einvoice::Prepared prepared = einvoice::prepareSavedInvoice();
  if (request.kind == Request::Kind::Check) {
    Outcome outcome = prepared.status != einvoice::PrepareStatus::Ready
                          ? problems(prepared, true)
                          : Outcome{};
    // Ready only when its page can be made too (texts that fit, the fonts there).
    std::string reason;
    if (prepared.status == einvoice::PrepareStatus::Ready &&
        !facturXPdf(*prepared.invoice, einvoice::ciiXml(*prepared.invoice), outcome.status,
                    reason)) {
      outcome.toStdout = reason + ".\n";
    } else if (prepared.status == einvoice::PrepareStatus::Ready) {
      outcome.toStdout = "Tout est prêt : la facture " + quoted(prepared.invoice->number) +
                         " peut être émise.\n" + privateBuyerNote(*prepared.invoice);
    }
    outcome.toStdout = remarks(prepared, true) + outcome.toStdout;
    return outcome;
  }
  Outcome outcome = write(request, prepared);
  outcome.toStderr = remarks(prepared, false) + outcome.toStderr;
  return outcome;
}

}  // namespace billing::facturx
