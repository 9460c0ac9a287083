/*
 * Carries out the operations on books already in memory and turns each result into an Outcome: a
 * status, a text for standard output and a sentence for standard error. Payments and reversals are
 * checked against the ledger before a record is appended, and the reports only compute and print.
 * The accounting file is streamed through a replacing write, while a reminder letter is made in
 * full before it is stored. The ledger is passed as const throughout, so a record just written is
 * not in it, and the balance announced afterwards is adjusted by hand.
 */
#include "facturx/books_operations.h"

#include <errno.h>
#include <sys/stat.h>

#include <stdexcept>

#include "books/overdue.h"
#include "books/payment_file.h"
#include "books/receipts.h"
#include "books/reports.h"
#include "books/vat_return.h"
#include "einvoice/checks.h"
#include "einvoice/figures.h"
#include "einvoice/register.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "platform/files/free_name.h"
#include "platform/files/write_all.h"

namespace billing::facturx {
namespace {

std::string quoted(std::string_view value) { return "« " + std::string(value) + " »"; }

// The default status suits a refusal caused by the data; callers pass another for a bad command
// line or a failed file.
Outcome refused(const std::string& sentence, int status = kInvalidData) {
  Outcome o;
  o.status = status;
  o.toStderr = "facturx : " + sentence + "\n";
  return o;
}

Outcome printed(std::string text) {
  Outcome o;
  o.toStdout = std::move(text);
  return o;
}

// `what` tells the user what became of the work, for instance that nothing was recorded, and
// follows the system's reason.
Outcome fileFailure(const std::string& path, int error, const std::string& what) {
  return refused(path + " : " + messages::errorPhrase(error) + " ; " + what, kFileFailure);
}

// Returns 0 or an errno value. An existing entry is accepted from mkdir and then examined: lstat
// does not follow links, so a symbolic link gives ENOTDIR even when it points to a folder. A
// folder made here is open to its owner alone.
int ensureFolder(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

Outcome appended(const books::Ledger& ledger, const books::PaymentRecord& record,
                 const std::string& folder, const std::string& said) {
  const books::RecordWrite write = books::appendRecord(record, folder);
  if (write.errorNumber != 0) return fileFailure(write.path, write.errorNumber, "rien n'est enregistré.");
  // The state comes from the ledger as it was read, without the record just written, hence the
  // correction below. With 50000 cents due, a payment of 20000 announces 30000; reversing a
  // payment of 20000 when 30000 is due announces 50000.
  books::DocumentState state = books::stateOf(ledger, *ledger.find(record.invoice));
  state.remaining.cents += record.kind == books::PaymentRecord::Kind::Payment
                               ? -record.amount.cents
                               : record.amount.cents;
  return printed(said + " (" + write.path + ") ; reste dû : " + books::euros(state.remaining) +
                 ".\n");
}

}  // namespace

Outcome recordPayment(const books::Ledger& ledger, books::PaymentRecord payment,
                      const std::string& folder) {
  // The kind is set here whatever the caller put in it, because it decides the sign of the
  // correction in appended.
  payment.kind = books::PaymentRecord::Kind::Payment;
  if (const auto refusal = books::paymentRefusal(ledger, payment, payment.recorded)) return refused(*refusal);
  return appended(ledger, payment, folder,
                  "Encaissement de " + books::euros(payment.amount) + " du " +
                      einvoice::frenchDate(payment.date) + " enregistré sur " +
                      quoted(payment.invoice));
}

Outcome recordReversal(const books::Ledger& ledger, books::PaymentRecord reversal,
                       const std::string& folder) {
  reversal.kind = books::PaymentRecord::Kind::Reversal;
  // A reversal may bear the day it is recorded or an earlier one. This is checked before the
  // ledger is asked whether the payment can be reversed.
  if (books::dayNumber(reversal.date) > books::dayNumber(reversal.recorded))
    return refused("L'annulation est datée du " + einvoice::frenchDate(reversal.date) +
                   ", après aujourd'hui ; rien n'est enregistré.");
  if (const auto refusal = books::reversalRefusal(ledger, reversal)) return refused(*refusal);
  return appended(ledger, reversal, folder,
                  "Encaissement de " + books::euros(reversal.amount) + " du " +
                      einvoice::frenchDate(reversal.paymentDate) + " sur " +
                      quoted(reversal.invoice) + " annulé le " +
                      einvoice::frenchDate(reversal.date));
}

Outcome showDocumentState(const books::Ledger& ledger, const std::string& number,
                          const books::Date& day) {
  const books::Document* d = ledger.find(number);
  if (!d) return refused("aucun document " + quoted(number) + " n'est émis dans le registre factures/.");
  return printed(books::stateText(ledger, *d, day));
}

Outcome listUnpaid(const books::Ledger& ledger, const books::Date& asOf) {
  return printed(books::overdueText(books::overdueList(ledger, asOf), asOf));
}

Outcome showReceipts(const books::Ledger& ledger, const books::Date& from, const books::Date& to,
                     bool csv) {
  // Equal dates pass, so a period of a single day is valid. The status is kRefused because the
  // fault lies in the command line, not in the books.
  if (books::dayNumber(to) < books::dayNumber(from))
    return refused("la période finit (--au) avant de commencer (--du).", kRefused);
  const books::ReceiptsBook book = books::receiptsBook(ledger, from, to);
  return printed(csv ? books::receiptsCsv(book) : books::receiptsText(book, from, to));
}

Outcome showVat(const books::Ledger& ledger, const books::Date& from, const books::Date& to,
                bool franchise) {
  if (books::dayNumber(to) < books::dayNumber(from))
    return refused("la période finit (--au) avant de commencer (--du).", kRefused);
  return printed(books::vatText(books::vatReturn(ledger, from, to, franchise), from, to));
}

std::optional<FinancialYear> financialYear(int year, int closingMonth, int closingDay) {
  // Refused in leap years too: a financial year needs the same closing day in the year before, and
  // 29 February never exists two years running.
  if (closingMonth == 2 && closingDay == 29) return std::nullopt;
  const books::Date last{year, closingMonth, closingDay};
  const books::Date previous{year - 1, closingMonth, closingDay};
  // Going to a day number and back changes a date that does not exist, such as 31 April, so a
  // difference means the closing day is wrong.
  if (books::dateOfDay(books::dayNumber(last)) != last) return std::nullopt;
  // The year starts the day after the previous closing. Closing on 30 June 2024 gives 1 July 2023
  // to 30 June 2024; closing on 28 February 2025 starts on 29 February 2024, which adding 1 to the
  // day number gets right without a special case.
  return FinancialYear{books::dateOfDay(books::dayNumber(previous) + 1), last};
}

Outcome writeAccountingFile(const books::Ledger& ledger, const books::FecAccounts& accounts,
                            const std::string& siren, const FinancialYear& year) {
  const std::string path = books::fecFileName(siren, year.last);
  // Written as it is made, so that a large year is never held whole; an entry that does not
  // balance stops the write, and the file is then not replaced.
  books::FecWriter file;
  constexpr std::size_t kPiece = 1 << 16;
  // The callback returns an errno value, and 0 alone lets the new file take the place of the old
  // one.
  const platform::FileWrite write = platform::replaceFileWith(path, [&](int fd) {
    int error = 0;
    books::forEachFecEntry(ledger, accounts, year.first, year.last, [&](const books::FecEntry& e) {
      // The walk over the entries is not interrupted by an error, so the entries that follow are
      // passed over here and the first error is the one kept.
      if (error != 0) return;
      if (!file.add(e)) error = EINVAL;
      else if (file.pending() >= kPiece) error = platform::writeAll(fd, file.take());
    });
    // Writes the last piece, the one still under 64 KiB; a year smaller than that is written here
    // in one go.
    return error != 0 ? error : platform::writeAll(fd, file.take());
  });
  // Tested before the write error: a refused entry also makes the write fail, with EINVAL as a
  // mere marker, and the user should read the real reason.
  if (file.refusal)
    return refused("le fichier des écritures n'est pas écrit : " + *file.refusal + ".");
  if (write.error != 0)
    return fileFailure(path, write.error, "le fichier des écritures n'est pas écrit.");
  return printed(path + " : " + std::to_string(file.entries) + " écritures du " +
                 einvoice::frenchDate(year.first) + " au " + einvoice::frenchDate(year.last) +
                 ", débit = crédit = " + books::euros({file.debit}) +
                 " (texte en ISO 8859-15, champs séparés par des tabulations).\n");
}

Outcome writeReminder(const books::Ledger& ledger, const std::string& number,
                      const einvoice::Party& buyer, const ReminderSetting& setting,
                      const books::Date& day, const std::string& output,
                      const std::string& folder) {
  const books::Document* d = ledger.find(number);
  if (!d) return refused("aucune facture " + quoted(number) + " n'est émise dans le registre factures/.");
  // The refusals go from the document to its dates: unknown, a credit note, already settled, not
  // yet due. Nothing is written to disk before all of them have passed.
  if (!books::isPayable(*d)) return refused(quoted(number) + " est un avoir : rien n'est à relancer.");
  const books::OverdueRow row = books::overdueRow(ledger, *d, day);
  if (row.remaining.cents <= 0)
    return refused("la facture " + quoted(number) + " est réglée : aucune relance.");
  // Zero days late means due today, which is not late yet; the first letter is possible the day
  // after.
  if (row.daysLate <= 0)
    return refused("la facture " + quoted(number) + " n'est pas encore échue (échéance le " +
                   einvoice::frenchDate(row.dueDate) + ") : aucune relance.");
  const books::DocumentState state = books::stateOf(ledger, *d, day);
  facturx_pdf::ReminderLetter letter;
  letter.seller = setting.seller;
  letter.advertLine = setting.advertLine;
  letter.buyer = buyer;
  letter.date = day;
  letter.invoiceNumber = d->number;
  letter.invoiceDate = d->issueDate;
  letter.dueDate = row.dueDate;
  letter.daysLate = row.daysLate;
  letter.invoiceTotal = state.issued;
  letter.credited = state.credited;
  letter.paid = state.paid;
  letter.remaining = row.remaining;
  letter.penalty = row.penalty;
  letter.indemnity = row.indemnity;
  // Without a rate for this document the letter's field is left as it was constructed.
  if (d->penaltyRate) letter.penaltyRate = einvoice::frenchDecimal(*d->penaltyRate);
  letter.iban = setting.iban;
  letter.bic = setting.bic;
  std::string pdf;
  // The page is made before the folder is created or a name taken, so a failure here leaves
  // nothing behind.
  try {
    pdf = facturx_pdf::reminderPagePdf(letter);
  } catch (const std::runtime_error& e) {
    return refused(std::string(e.what()) + " ; aucune relance n'est écrite.", kFileFailure);
  }
  if (const int error = ensureFolder(folder); error != 0)
    return fileFailure(folder + "/", error, "aucune relance n'est écrite.");
  // Each letter is kept under a name of its own: a second one the same day is numbered.
  const std::string base = folder + "/" + einvoice::registerName(d->number) + "-" +
                           einvoice::dateText(day);
  // Each candidate path is tried by creating the file itself, with the letter in it, so a name is
  // taken and filled in the same step.
  const platform::FreeName named = platform::giveFreeName(base, ".pdf", [&](const std::string& p) {
    return platform::createFile(p, pdf).error;
  });
  const std::string& path = named.path;
  if (named.error != 0) return fileFailure(path, named.error, "aucune relance n'est écrite.");
  std::string said = path;
  // Standard output carries the PDF's bytes and nothing else, so the sentence goes to standard
  // error, where it cannot corrupt the document.
  if (output == kStandardOutput) {
    Outcome o = printed(pdf);
    o.toStderr = "facturx : relance de la facture " + quoted(d->number) + " écrite dans " + path + "\n";
    return o;
  }
  if (!output.empty()) {
    struct stat existing {};
    // A link, a folder or a device at the output path is refused, and lstat sees the link itself
    // rather than its target. A path that does not exist is fine. The letter is already stored by
    // now, so this refusal and the one below both say where it is.
    if (::lstat(output.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
      return refused(output + " : ce n'est pas un fichier ordinaire, il n'est pas remplacé (la "
                     "relance est gardée dans " + path + ")", kFileFailure);
    if (const platform::FileWrite copy = platform::replaceFile(output, pdf); copy.error != 0)
      return fileFailure(output, copy.error, "la relance est gardée dans " + path + ".");
    said += " et " + output;
  }
  return printed("Relance de la facture " + quoted(d->number) + " : " + books::euros(row.remaining) +
                 " dus, " + std::to_string(row.daysLate) + " jours de retard ; écrite dans " + said +
                 ".\n");
}

}  // namespace billing::facturx
