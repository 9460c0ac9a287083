/*
 * Reads a received e-invoice, checks and displays it, and lists the ones already kept.
 * readReceived goes from bytes to Reading to CheckReport, returning early when the file cannot be
 * read or understood, then draws the page and keeps the file if asked. These steps share one
 * Outcome: the later ones add their text and may replace the status, so a failure to draw or keep
 * takes the place of the checks' result.
 */
#include "facturx/received_run.h"

#include <errno.h>

#include <optional>
#include <stdexcept>

#include "einvoice/settings.h"
#include "facturx/run.h"
#include "facturx_pdf/facturx_file.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "received/checks.h"
#include "received/display.h"
#include "received/issued_model.h"
#include "received/reading.h"
#include "received/received_folder.h"
#include "received/terminal_text.h"

namespace billing::facturx {
namespace {

// Who we are, when the working folder says it (efacture.conf): the buyer to expect.
std::optional<received::Recipient> ourselves() {
  const platform::FileRead file = platform::readWholeFile(einvoice::kBusinessFile);
  if (file.error != 0) return std::nullopt;
  const einvoice::BusinessRead read = einvoice::parseBusinessSettings(file.bytes);
  // One identifier is enough. With neither, or without a readable file, checkInvoice receives an
  // empty optional instead of an expected buyer.
  if (read.settings.siren.empty() && read.settings.vatId.empty()) return std::nullopt;
  return received::Recipient{read.settings.siren, read.settings.vatId};
}

void drawPage(const received::ReceivedInvoice& invoice, const std::string& output, Outcome& outcome) {
  try {
    writeOutput(output, facturx_pdf::invoicePageFile(received::toPageModel(invoice)), outcome);
  } catch (const std::runtime_error& e) {
    // The failure is recorded rather than passed on, so readReceived still goes on to keep the
    // file when asked.
    outcome.status = kFileFailure;
    outcome.toStderr += "facturx : " + output + " : " + e.what() + "\n";
  }
}

void keep(const received::Reading& reading, const std::string& bytes, Outcome& outcome) {
  // What is handed over to keep is the file's bytes as they were read, not an invoice rebuilt from
  // the reading. A non-empty `attachment` selects the "pdf" extension, an empty one "xml".
  const received::KeepOutcome kept = received::keepReceived(
      reading.invoice, bytes, reading.attachment.empty() ? "xml" : "pdf");
  switch (kept.status) {
    case received::KeepStatus::Kept:
      outcome.toStdout += "Gardée dans " + kept.path + ".\n";
      break;
    // Status is left alone here: keeping the same file twice is not an error, unlike a different
    // file under the same seller and number.
    case received::KeepStatus::AlreadyKept:
      outcome.toStdout += "Déjà gardée à l'identique dans " + kept.path + " (inchangée).\n";
      break;
    case received::KeepStatus::NumberTaken:
      outcome.status = kNumberTaken;
      outcome.toStderr += "facturx : " + kept.path +
                          " : un autre fichier est déjà gardé sous ce vendeur et ce numéro ; "
                          "rien n'est remplacé.\n";
      break;
    case received::KeepStatus::Failed:
      outcome.status = kFileFailure;
      // EINVAL is worded as an invoice that names neither seller nor number, not as a system
      // error. When no path came back, the folder is named instead.
      outcome.toStderr +=
          "facturx : " + (kept.path.empty() ? std::string(received::kReceivedFolder) + "/" : kept.path) +
          " : " +
          (kept.errorNumber == EINVAL ? std::string("la facture ne dit ni son vendeur ni son numéro")
                                      : messages::errorPhrase(kept.errorNumber)) +
          " ; elle n'est pas gardée.\n";
      break;
  }
}

}  // namespace

Outcome readReceived(const Request& request) {
  Outcome outcome;
  const std::string path = request.text(kReadOption).value_or("");
  // For messages only: the file is opened with `path` as typed.
  const std::string name = received::terminalSafe(path);
  const received::FileBytes file = received::readReceivedFile(path);
  if (!file.failure.empty()) {
    outcome.status = kFileFailure;
    outcome.toStderr = "facturx : " + name + " : " + file.failure + ".\n";
    return outcome;
  }
  const received::Reading reading = received::readInvoice(file.bytes);
  if (!reading.read) {
    outcome.status = kFileFailure;
    outcome.toStderr = "facturx : " + name + " : " + received::terminalSafe(reading.failure) + ".\n";
    return outcome;
  }
  const received::CheckReport report = received::checkInvoice(reading.invoice, ourselves());
  outcome.status = report.problems.empty() ? 0 : kInvalidData;
  // Assigned, not appended, so it must come before keep, which adds its own line after the
  // display.
  outcome.toStdout = received::displayText(reading, report);
  if (const std::optional<std::string> page = request.text(kPageOption)) {
    if (*page == kStandardOutput) {
      // Standard output carries the display.
      outcome.status = kRefused;
      outcome.toStderr += "facturx : --pdf écrit dans un fichier, pas sur la sortie standard, qui "
                          "porte l'affichage\n";
    } else {
      drawPage(reading.invoice, *page, outcome);
    }
  }
  // Runs even when the checks found problems or the page could not be drawn: an invoice with
  // errors can still be kept.
  if (request.has(kKeepOption)) keep(reading, file.bytes, outcome);
  return outcome;
}

Outcome listReceived(const Request&) {
  Outcome outcome;
  const received::KeptList list = received::keptInvoices();
  // A folder that does not exist counts as nothing kept, and the status stays 0; another error
  // number is reported as a file failure.
  if (list.errorNumber == ENOENT || (list.errorNumber == 0 && list.invoices.empty())) {
    outcome.toStdout = "Aucune facture reçue n'est gardée (dossier recues/).\n";
    return outcome;
  }
  if (list.errorNumber != 0) {
    outcome.status = kFileFailure;
    outcome.toStderr = std::string("facturx : ") + received::kReceivedFolder + "/ : " +
                       messages::errorPhrase(list.errorNumber) + "\n";
    return outcome;
  }
  outcome.toStdout = received::keptListText(list);
  return outcome;
}

}  // namespace billing::facturx
