/*
 * Looks a number up in the register and prints its document, the documents linked to it and what
 * remains due. The handler reads the whole register, because a link may be held by another
 * document, then passes the entry found to stateOf and the result to stateText. The state points
 * at its documents instead of holding them, so the entries read must stay alive until the text is
 * made.
 */
#include "facturx/document_state.h"

#include "einvoice/checks.h"
#include "einvoice/figures.h"
#include "facturx/command_line.h"
#include "facturx/issued_documents.h"

namespace billing::facturx {
namespace {

std::string euros(const einvoice::Amount& amount) {
  return einvoice::frenchAmount(amount) + " € TTC";
}

// « Facture F-0042 du 15/12/2026 », « Avoir A-0001 du 20/12/2026 »...
std::string named(const einvoice::RegisterEntry& entry) {
  const char* kind = entry.typeCode == einvoice::kCreditNoteType ? "Avoir"
                     : entry.typeCode == einvoice::kDepositType  ? "Facture d'acompte"
                                                                 : "Facture";
  return std::string(kind) + " " + entry.number + " du " + einvoice::frenchDate(entry.issueDate);
}

}  // namespace

std::string stateText(const einvoice::DocumentState& state) {
  const einvoice::RegisterEntry& d = *state.document;
  std::string text = named(d);
  if (!d.client.empty()) text += ", client " + d.client;
  text += " : " + euros(d.amounts.grandTotal) + "\n";
  // A credit note ends here, so it shows no remaining amount.
  if (d.typeCode == einvoice::kCreditNoteType) {
    for (const std::string& invoice : d.preceding) text += "  sur la facture " + invoice + "\n";
    return text;
  }
  if (d.typeCode == einvoice::kDepositType) {
    if (!d.quoteReference.empty()) text += "  acompte sur le devis " + d.quoteReference + "\n";
    text += state.deductedBy != nullptr
                ? "  déduit par la facture " + state.deductedBy->number + "\n"
                : std::string("  pas encore déduit d'une facture définitive\n");
  }
  for (const einvoice::RegisterEntry* deposit : state.deposits)
    text += "  acompte déduit : " + named(*deposit) + " : " + euros(deposit->amounts.grandTotal) +
            "\n";
  // Told only when no deposit line above already accounts for money paid.
  if (d.prepaid.cents != 0 && state.deposits.empty())
    text += "  déjà payé : " + euros(d.prepaid) + "\n";
  for (const einvoice::RegisterEntry* note : state.creditNotes)
    text += "  " + named(*note) + " : -" + euros(note->amounts.grandTotal) + "\n";
  // Below zero the sign is dropped and the heading changes: -1500 cents are written as 1500 due to
  // the client, while 0 falls under what remains due.
  if (state.remaining.cents < 0) {
    text += "Dû au client : " + euros(einvoice::Amount{-state.remaining.cents}) + "\n";
  } else {
    text += "Reste dû : " + euros(state.remaining) + "\n";
  }
  return text;
}

Outcome showDocumentState(const Request& request) {
  const std::string number = request.given.front().text;
  const RegisterRead issued = readRegister();
  Outcome outcome;
  // Checked before the lookup: after a failure the entries may be incomplete, and a number could
  // wrongly be reported as absent.
  if (!issued.failure.empty()) {
    outcome.status = kFileFailure;
    outcome.toStderr = "facturx : " + issued.failure + "\n";
    return outcome;
  }
  const einvoice::RegisterEntry* entry = einvoice::entryNamed(issued.entries, number);
  if (entry == nullptr) {
    outcome.status = kInvalidData;
    outcome.toStderr = "facturx : le document " + number + " n'est pas dans le registre factures/\n";
    return outcome;
  }
  outcome.toStdout = stateText(einvoice::stateOf(issued.entries, *entry));
  return outcome;
}

}  // namespace billing::facturx
