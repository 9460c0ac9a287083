/*
 * Turns typed options into a credit note or a deposit invoice and hands the result to
 * issueDocument, and makes a final invoice deduct the deposits on its quote. Both handlers check
 * what was typed first, then read what the document rests on (the register for a credit note, the
 * saved invoice for a deposit), let the einvoice functions compute it, and issue last. A refusal
 * on the way returns before issueDocument is reached. deductQuoteDeposits issues nothing itself:
 * it changes the caller's invoice in place and answers with a Refusal.
 */
#include "facturx/corrections.h"

#include <optional>
#include <vector>

#include "einvoice/checks.h"
#include "einvoice/credit_note.h"
#include "einvoice/deposit.h"
#include "einvoice/document_links.h"
#include "einvoice/problems.h"
#include "einvoice/register.h"
#include "einvoice/saved_invoice.h"
#include "facturx/issued_documents.h"
#include "facturx/run.h"
#include "io/settings_text.h"

namespace billing::facturx {
namespace {

constexpr std::string_view kNumber = "--numero";
constexpr std::string_view kDate = "--date";
constexpr std::string_view kAmount = "--montant";
constexpr std::string_view kRate = "--taux";

einvoice::Date dateOf(const Request& request) {
  const GivenOption* date = request.find(kDate);
  // Without --date, the document is dated today.
  return date != nullptr ? date->date : einvoice::today();
}

// Why the typed number or texts of a new document cannot go into it: its number must be one
// the rules and the register accept, its texts UTF-8 that XML can hold. Nothing when they can.
std::optional<std::string> typedFault(const Request& request) {
  const std::string number = request.text(kNumber).value_or("");
  if (const std::optional<einvoice::ProblemKind> fault = einvoice::documentNumberFault(number)) {
    einvoice::Problem problem;
    problem.kind = *fault;
    problem.field = "le numéro du document";
    problem.value = number;
    return "--numero : " + einvoice::sentence(problem);
  }
  // One check serves both handlers: an option that was not given is skipped, so the credit note's
  // --motif and the deposit's --devis can share this loop.
  for (const std::string_view text : {"--motif", "--devis"})
    if (const std::optional<std::string> given = request.text(text);
        given && !io::isCleanUtf8(*given))
      return std::string(text) +
             " : le texte n'est pas de l'UTF-8 ou contient un caractère de contrôle";
  return std::nullopt;
}

Outcome issuedOrRefused(const std::optional<einvoice::EInvoice>& document,
                        const std::string& refusal, const einvoice::SummaryContext& context = {}) {
  if (!document) return refusalOutcome({kInvalidData, refusal});
  return issueDocument(*document, context);
}

}  // namespace

Outcome refusalOutcome(const Refusal& refusal, bool toStdout) {
  Outcome outcome;
  outcome.status = refusal.status;
  if (toStdout) {
    outcome.toStdout = refusal.sentence + "\n";
  } else {
    outcome.toStderr = "facturx : " + refusal.sentence + " ; rien n'est émis.\n";
  }
  return outcome;
}

Outcome issueCreditNote(const Request& request) {
  if (const std::optional<std::string> fault = typedFault(request))
    return refusalOutcome({kInvalidData, *fault});
  const std::string invoiceNumber = request.given.front().text;
  einvoice::CreditRequest credit;
  credit.number = request.text(kNumber).value_or("");
  credit.issueDate = dateOf(request);
  credit.reason = request.text("--motif").value_or("");
  const std::vector<const GivenOption*> amounts = request.all(kAmount);
  const std::vector<const GivenOption*> rates = request.all(kRate);
  // Amounts and rates are paired by rank, not by how they alternate on the line: amounts 100 and
  // 50 with rates 20 and 10 make 100 at 20 and 50 at 10. Equal counts keep rates[n] below in
  // range. With neither option, `parts` stays empty.
  if (amounts.size() != rates.size())
    return refusalOutcome({kRefused, "chaque --montant va avec un --taux : un montant hors TVA "
                                     "par taux de la facture"});
  for (std::size_t n = 0; n < amounts.size(); ++n)
    credit.parts.push_back({amounts[n]->amount, rates[n]->decimal});

  const IssuedRead invoice = readIssued(invoiceNumber);
  // Tested before `document`, which is empty in both cases: an unknown number is a fault of the
  // data, an unreadable file a file failure, and their exit statuses differ.
  if (invoice.missing)
    return refusalOutcome(
        {kInvalidData, "la facture " + invoiceNumber + " n'est pas dans le registre factures/"});
  if (!invoice.document) return refusalOutcome({kFileFailure, invoice.failure});
  if (invoice.document->typeCode == einvoice::kCreditNoteType)
    return refusalOutcome({kInvalidData, invoiceNumber + " est un avoir : un avoir se fait sur "
                                                         "une facture"});
  const RegisterRead issued = readDocumentsReferringTo(invoiceNumber);
  // A failed read may still carry the entries read before the bad document. Going on with them
  // could leave out an earlier credit note, so the work stops.
  if (!issued.failure.empty()) return refusalOutcome({kFileFailure, issued.failure});
  // Its earlier credit notes; the one of this number, issued before, is this one again.
  std::vector<einvoice::DocumentAmounts> earlier;
  // Counting the note against itself would make a second run of the same command see its amounts
  // as already credited.
  for (const einvoice::RegisterEntry* note : einvoice::creditNotesOf(issued.entries, invoiceNumber))
    if (note->number != credit.number) earlier.push_back(note->amounts);
  const einvoice::CreditResult made = einvoice::creditNoteFor(*invoice.document, earlier, credit);
  // The books see the credit note as they see its invoice: the same client section, the same
  // private mark, the settings in force when the invoice was issued.
  einvoice::SummaryContext context;
  // When no summary is found for the invoice, `context` keeps its default values and the credit
  // note is still attempted.
  if (const std::optional<einvoice::DocumentSummary> summary =
          einvoice::Register(einvoice::Register::Mode::Reading).find(invoiceNumber))
    context = {summary->clientSection, summary->privateClient, summary->latePenaltyRate,
               summary->vatOnDebits};
  return issuedOrRefused(made.creditNote, made.refusal, context);
}

Outcome issueDepositInvoice(const Request& request) {
  if (const std::optional<std::string> fault = typedFault(request))
    return refusalOutcome({kInvalidData, *fault});
  einvoice::DepositRequest deposit;
  deposit.number = request.text(kNumber).value_or("");
  deposit.issueDate = dateOf(request);
  deposit.quote = request.text("--devis").value_or("");
  // The lookups below take a single value, so a repeated option is refused here rather than one of
  // its values being used silently.
  for (const std::string_view once : {kAmount, kRate})
    if (request.all(once).size() > 1)
      return refusalOutcome({kRefused, "l'option " + std::string(once) +
                                           " est donnée deux fois : un acompte a un montant et "
                                           "un taux"});
  const GivenOption* amount = request.find(kAmount);
  const GivenOption* percent = request.find("--pourcentage");
  const GivenOption* quoteTotal = request.find("--total-devis");
  // The first test refuses --montant together with either of the other two, and also none of the
  // three; the second refuses one of the pair without the other. With --pourcentage alone the
  // first test passes (false against true) and the second stops it.
  if ((amount != nullptr) == (percent != nullptr || quoteTotal != nullptr) ||
      (percent != nullptr) != (quoteTotal != nullptr))
    return refusalOutcome({kRefused, "--acompte attend --montant, ou --pourcentage avec "
                                     "--total-devis"});
  if (amount != nullptr) deposit.inclVat = amount->amount;
  if (percent != nullptr) deposit.percent = percent->decimal;
  if (quoteTotal != nullptr) deposit.quoteTotal = quoteTotal->amount;

  // The client, the seller and the mentions are those of the saved invoice.
  const einvoice::Prepared prepared = einvoice::prepareSavedInvoice();
  if (prepared.status != einvoice::PrepareStatus::Ready) return preparedProblems(prepared, false);
  const einvoice::EInvoice& saved = *prepared.invoice;
  if (const GivenOption* rate = request.find(kRate)) {
    deposit.rate = rate->decimal;
  } else {
    // The first line that is not a supply sets the rate and later ones leave it: a supply at 20,
    // then labour at 10 and at 5.5, gives 10.
    for (const einvoice::Line& line : saved.lines)
      if (line.kind != einvoice::LineKind::Supply && !deposit.rate) deposit.rate = line.vatRate;
    if (!deposit.rate)
      return refusalOutcome({kInvalidData, "la facture enregistrée n'a pas de main d'oeuvre dont "
                                           "prendre le taux : donnez celui de l'acompte (--taux)"});
  }
  const einvoice::DepositResult made = einvoice::depositInvoice(saved, deposit);
  // The deposit is the saved invoice's client's, at the penalty rate in force: its summary.
  Outcome outcome = issuedOrRefused(made.deposit, made.refusal, prepared.summary);
  // Not every amount of cents is an amount excluding VAT plus its VAT: then the deposit is the
  // cent below, and says so.
  if (outcome.status == kIssued && !made.remark.empty())
    outcome.toStderr += "facturx : " + made.remark + "\n";
  return outcome;
}

Refusal deductQuoteDeposits(einvoice::EInvoice& invoice) {
  // Nothing to deduct is a success: the empty Refusal has status 0 and the invoice is left as it
  // was.
  if (invoice.typeCode != einvoice::kInvoiceType || invoice.quoteReference.empty()) return {};
  const RegisterRead issued = readDocumentsWithQuote(invoice.quoteReference);
  if (!issued.failure.empty()) return {kFileFailure, issued.failure};
  std::vector<einvoice::PrecedingInvoice> deposits;
  for (const einvoice::RegisterEntry* d :
       einvoice::depositsToDeduct(issued.entries, invoice.quoteReference, invoice.number))
    deposits.push_back({d->number, d->issueDate, einvoice::uncredited(issued.entries, *d)});
  // Runs with an empty list too, when no deposit was found; a returned sentence is the reason for
  // the refusal.
  if (const std::optional<std::string> refused = einvoice::deductDeposits(invoice, deposits))
    return {kInvalidData, *refused};
  return {};
}

}  // namespace billing::facturx
