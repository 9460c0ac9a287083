#include "facturx/books_commands.h"

#include "books/ledger.h"
#include "einvoice/build_steps.h"
#include "einvoice/checks.h"
#include "einvoice/text.h"
#include "facturx/books_folder.h"
#include "facturx/books_operations.h"
#include "books/payment_file.h"
#include "facturx/command_line.h"
#include "invoicing/company_header.h"
#include "io/settings_text.h"
#include "io/stop_error.h"

namespace billing::facturx {
namespace {

Outcome refusedLine(const std::string& why) {
  return {kRefused, {}, "facturx : " + why + "\n"};
}

// Runs `operation` on the folder's books, or says why they could not be read.
template <typename Operation>
Outcome withBooks(Operation operation, const std::string& partiesOf = {}) {
  BooksFolder folder = readBooksFolder(partiesOf);
  if (!folder.ledger) return folder.failure;
  return operation(folder);
}

// A payment or a reversal is checked against every record: what a run cut short left is
// settled first, and said.
template <typename Operation>
Outcome withSettledBooks(Operation operation) {
  const std::vector<std::string> finished = books::settleRecords(books::kPaymentsFolder);
  Outcome outcome = withBooks(operation);
  for (const std::string& path : finished)
    outcome.toStderr.insert(0, "facturx : un encaissement interrompu a été achevé (" + path + ").\n");
  return outcome;
}

// The payment or reversal the line describes: the document, the date and the one amount.
std::optional<books::PaymentRecord> movementOf(const Request& request, std::string& why) {
  if (request.all("--montant").size() > 1) {
    why = "un encaissement n'a qu'un montant (--montant une seule fois)";
    return std::nullopt;
  }
  books::PaymentRecord r;
  r.invoice = request.given.front().text;
  r.date = request.find("--date")->date;
  r.amount = request.find("--montant")->amount;
  r.recorded = einvoice::today();
  return r;
}

}  // namespace

Outcome runRecordPayment(const Request& request) {
  std::string why;
  std::optional<books::PaymentRecord> payment = movementOf(request, why);
  if (!payment) return refusedLine(why);
  const std::string mode = *request.text("--mode");
  const std::optional<books::PaymentMeans> means = books::meansOfWord(mode);
  if (!means)
    return refusedLine("--mode attend virement, cheque, especes ou carte, pas « " + mode + " »");
  payment->means = *means;
  if (const auto reference = request.text("--reference")) {
    // The reference is a line of the record: no line end, no control character, not a novel.
    if (reference->size() > 200 || !io::isCleanUtf8(*reference))
      return refusedLine("--reference attend un texte d'une ligne (200 caractères au plus)");
    payment->reference = *reference;
  }
  return withSettledBooks([&](const BooksFolder& folder) {
    return recordPayment(*folder.ledger, *payment, books::kPaymentsFolder);
  });
}

Outcome runRecordReversal(const Request& request) {
  std::string why;
  std::optional<books::PaymentRecord> reversal = movementOf(request, why);
  if (!reversal) return refusedLine(why);
  reversal->paymentDate = reversal->date;
  reversal->date = request.has("--le") ? request.find("--le")->date : reversal->recorded;
  return withSettledBooks([&](const BooksFolder& folder) {
    return recordReversal(*folder.ledger, *reversal, books::kPaymentsFolder);
  });
}

Outcome runDocumentState(const Request& request) {
  return withBooks([&](const BooksFolder& folder) {
    return showDocumentState(*folder.ledger, request.given.front().text, einvoice::today());
  });
}

Outcome runUnpaidList(const Request& request) {
  const books::Date asOf = request.has("--au") ? request.find("--au")->date : einvoice::today();
  return withBooks([&](const BooksFolder& folder) { return listUnpaid(*folder.ledger, asOf); });
}

Outcome runReceipts(const Request& request) {
  return withBooks([&](const BooksFolder& folder) {
    return showReceipts(*folder.ledger, request.find("--du")->date, request.find("--au")->date,
                        request.has("--csv"));
  });
}

Outcome runVat(const Request& request) {
  return withBooks([&](const BooksFolder& folder) {
    // Under the franchise (efacture.conf, or every document of the period says it): nothing to
    // declare.
    return showVat(*folder.ledger, request.find("--du")->date, request.find("--au")->date,
                   folder.business.franchise);
  });
}

Outcome runAccountingFile(const Request& request) {
  const int year = request.given.front().date.year;
  books::Date closing{0, 12, 31};
  if (request.has("--cloture")) closing = request.find("--cloture")->date;
  const std::optional<FinancialYear> financial = financialYear(year, closing.month, closing.day);
  if (!financial)
    return refusedLine("--cloture : un exercice se clôt un jour que chaque année a (pas le 29/02)");
  return withBooks([&](const BooksFolder& folder) {
    return writeAccountingFile(*folder.ledger, folder.business.accounts, folder.business.siren,
                               *financial);
  });
}

// The letterhead as it stands: ent.dat and efacture.conf, as an invoice issued today would
// carry it; when ent.dat cannot be read, the seller of the document as it was issued.
void letterhead(const BooksFolder& folder, ReminderSetting& setting) {
  if (folder.parties) setting.seller = folder.parties->first;
  try {
    const invoicing::CompanyHeader header = invoicing::loadHeader();
    einvoice::Problems problems;
    einvoice::Party seller = einvoice::build::seller(header, folder.business, problems);
    if (problems.empty()) {
      setting.seller = std::move(seller);
      setting.advertLine = einvoice::utf8Text(header.advertLine);
    }
  } catch (const io::StopError&) {
  }
}

Outcome runReminder(const Request& request) {
  const std::string number = request.given.front().text;
  return withBooks([&](const BooksFolder& folder) {
    ReminderSetting setting;
    letterhead(folder, setting);
    einvoice::Party buyer;
    if (folder.parties) buyer = folder.parties->second;
    setting.iban = folder.business.iban;
    setting.bic = folder.business.bic;
    return writeReminder(*folder.ledger, number, buyer, setting, einvoice::today(),
                         request.text("--sortie").value_or(""));
  }, number);
}

}  // namespace billing::facturx
