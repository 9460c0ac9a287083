/*
 * Builds the ledger that the operations on the books work from. readBooksFolder reads the settings
 * first, then walks the register in date order, then reads the payment records. A register entry
 * becomes a books::Document by one of two paths: from its stored summary, or from its XML when
 * there is no summary. The settings come first because the XML path borrows the penalty rate now
 * in force. The first failure ends the reading with a sentence and a status, and the ledger is set
 * only at the very end, so a caller that finds it set knows every step succeeded.
 */
#include "facturx/books_folder.h"

#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "books/document_events.h"
#include "books/payment_file.h"
#include "einvoice/document_summary.h"
#include "einvoice/problems.h"
#include "einvoice/register.h"
#include "facturx/command_line.h"
#include "messages/system_failure.h"
#include "platform/files/file_store.h"
#include "received/issued_model.h"
#include "received/reading.h"

namespace billing::facturx {
namespace {

// Rounds to two decimals, then scales the units up to cents: 12.5, held as 125 with scale 1, goes
// through the loop once and gives 1250. An absent amount counts as 0, so a caller cannot tell it
// from a written zero.
std::int64_t centsOf(const received::FileNumber& number) {
  if (!number.value) return 0;
  const received::Decimal r = received::rounded(*number.value, 2);
  std::int64_t cents = r.units;
  for (int scale = r.scale; scale < 2; ++scale) cents *= 10;
  return cents;
}

// An invalid date becomes an empty optional. documentOf refuses a document without an issue date
// but accepts one without a due date.
std::optional<books::Date> dateOf(const received::FileDate& date) {
  if (!date.valid) return std::nullopt;
  return books::Date{date.year, date.month, date.day};
}

// An absent rate gives a default-constructed Decimal. Rates are kept at no more than six decimals,
// and unlike amounts they keep their own scale below that.
books::Decimal rateOf(const received::FileNumber& number) {
  if (!number.value) return {};
  received::Decimal d = *number.value;
  while (d.scale > 6) d = received::rounded(d, 6);
  return {d.units, d.scale};
}

// Supplies are goods; travel and labour, services. The register's XML says it by the business
// process (B goods, S services) or, for a mixed invoice, by the line: labour is counted in hours,
// travel is « Déplacement ».
books::Nature natureOf(const received::ReceivedInvoice& invoice, const received::Line& line) {
  // The first letter of the process code settles the whole invoice, so a line in hours on a B
  // invoice still counts as goods. Lines are looked at only when the code starts with neither
  // letter, and then goods is the fallback.
  if (!invoice.processCode.empty() && invoice.processCode[0] == 'B') return books::Nature::Goods;
  if (!invoice.processCode.empty() && invoice.processCode[0] == 'S') return books::Nature::Services;
  if (line.unitCode == "HUR" || line.name == "Déplacement") return books::Nature::Services;
  return books::Nature::Goods;
}

// Each VAT breakdown split between goods and services in proportion of their lines' amounts.
std::vector<books::VatPart> partsOf(const received::ReceivedInvoice& invoice) {
  std::vector<books::VatPart> parts;
  for (const received::VatBreakdown& v : invoice.vat) {
    const std::string rate = v.rate.value ? received::plainText(*v.rate.value) : "";
    std::int64_t goods = 0, services = 0;
    for (const received::Line& line : invoice.lines) {
      const std::string lineRate = line.vatRate.value ? received::plainText(*line.vatRate.value) : "";
      // A line counts towards a breakdown only when the category is the same and both rates are
      // present and compare equal as numbers. A breakdown without a rate therefore matches no line
      // and is treated as having none.
      if (line.vatCategory != v.category ||
          !(line.vatRate.value && v.rate.value && received::compare(*line.vatRate.value, *v.rate.value) == 0))
        continue;
      (natureOf(invoice, line) == books::Nature::Goods ? goods : services) += centsOf(line.amount);
    }
    const std::int64_t basis = centsOf(v.basis), tax = centsOf(v.tax);
    // Without lines to tell, the whole breakdown is of the invoice's kind.
    if (goods == 0 && services == 0) (invoice.processCode.starts_with("B") ? goods : services) = basis;
    // The goods share of the basis is basis × goods / (goods + services). With a basis of 100000
    // cents and lines of 30000 and 60000, goods get 33333. The test on the sum avoids a division
    // by zero, which can arise from a zero basis without lines or from lines that cancel out; the
    // goods share is then 0.
    const std::int64_t goodsBasis = goods + services == 0 ? 0 : books::mulDiv(basis, goods, goods + services);
    const std::int64_t goodsTax = goods + services == 0 ? 0 : books::mulDiv(tax, goods, goods + services);
    // Services take what is left rather than a share computed on their own: 100000 - 33333 = 66667
    // in the example above. The two parts thus add up to the breakdown to the cent, whatever way
    // the division rounds.
    for (const auto& [nature, partBasis, partTax] :
         {std::tuple{books::Nature::Goods, goodsBasis, goodsTax},
          std::tuple{books::Nature::Services, basis - goodsBasis, tax - goodsTax}}) {
      // A part is dropped only when both amounts are zero, so an exempt one, with a basis and no
      // tax, stays.
      if (partBasis == 0 && partTax == 0) continue;
      books::VatPart part;
      part.category = v.category;
      part.rate = rateOf(v.rate);
      part.nature = nature;
      part.basis = {partBasis};
      part.tax = {partTax};
      part.exemptionCode = v.exemptionCode;
      parts.push_back(part);
    }
  }
  return parts;
}

// A text of the register as the books show it: a control character (a line end, an escape that
// would drive the terminal) becomes a blank.
std::string shown(std::string text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters: where char is signed, the bytes of an accented letter are negative and
    // would pass the test for being below 0x20, turning the letter into blanks.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) text[i] = ' ';
    // U+0080 to U+009F, which a terminal may read as controls too.
    if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
      text.replace(i, 2, " ");
  }
  return text;
}

// The search is for these exact words, with this case and this apostrophe; a note worded otherwise
// leaves the option unset.
bool mentionsDebits(const received::ReceivedInvoice& invoice) {
  return std::any_of(invoice.notes.begin(), invoice.notes.end(), [](const received::Note& n) {
    return n.text.find("d'après les débits") != std::string::npos;
  });
}

// The type code is tested before the prepaid amount, so a credit note or a deposit invoice keeps
// its kind even with something prepaid. Otherwise a prepaid amount other than zero makes a final
// invoice.
books::DocumentKind kindOf(std::string_view typeCode, const books::Amount& prepaid) {
  if (typeCode == einvoice::kCreditNoteType) return books::DocumentKind::CreditNote;
  if (typeCode == einvoice::kDepositType) return books::DocumentKind::Deposit;
  return prepaid.cents != 0 ? books::DocumentKind::FinalInvoice : books::DocumentKind::Invoice;
}

std::optional<books::Document> documentOf(const received::ReceivedInvoice& invoice,
                                          const einvoice::BusinessSettings& business) {
  const std::optional<books::Date> issued = dateOf(invoice.issueDate);
  // The number and the issue date are the two things a document cannot do without; the caller
  // turns the empty result into a failure of the whole reading.
  if (invoice.number.empty() || !issued) return std::nullopt;
  books::Document d;
  d.number = shown(invoice.number);
  d.issueDate = *issued;
  d.dueDate = dateOf(invoice.dueDate);
  d.client = shown(invoice.buyer.name);
  // The client is taken for a private one when the buyer has neither a SIREN nor a VAT number.
  d.privateClient = received::sirenOf(invoice.buyer).empty() && invoice.buyer.vatId.empty();
  d.vat = partsOf(invoice);
  d.rounding = {centsOf(invoice.totals.rounding)};
  d.prepaid = {centsOf(invoice.totals.prepaid)};
  d.payable = {centsOf(invoice.totals.duePayable)};
  for (const received::PrecedingInvoice& p : invoice.precedingInvoices) d.preceding.push_back(shown(p.number));
  d.quoteReference = shown(invoice.buyerReference);
  d.kind = kindOf(invoice.typeCode, d.prepaid);
  // A credit note is counted at its grand total instead of the amount due. The kind must therefore
  // be known by now, and it depends in turn on the prepaid amount set above.
  if (d.kind == books::DocumentKind::CreditNote) d.payable = {centsOf(invoice.totals.grandTotal)};
  // Issued before the register kept what was in force at issue: what is in force now.
  d.penaltyRate = business.penaltyRate;
  d.vatOnDebits = mentionsDebits(invoice);
  return d;
}

// A document from the summary the register keeps of it: what was in force at its issue (the
// penalty rate, the option for debits, a private client) comes with it.
books::Document documentOfSummary(const einvoice::DocumentSummary& s) {
  books::Document d;
  d.number = shown(s.number);
  d.issueDate = s.issueDate;
  d.dueDate = s.dueDate;
  d.client = shown(s.buyerName);
  d.privateClient = s.privateClient;
  for (const einvoice::VatPart& v : s.vat) {
    books::VatPart part;
    part.category = v.category;
    part.rate = v.rate;
    part.nature = v.services ? books::Nature::Services : books::Nature::Goods;
    part.basis = v.basis;
    part.tax = v.tax;
    d.vat.push_back(std::move(part));
  }
  d.rounding = s.rounding;
  d.prepaid = s.prepaid;
  d.kind = kindOf(s.typeCode, s.prepaid);
  // Same rule as in documentOf: the grand total for a credit note, the amount due for the rest.
  // The two functions must agree, since one ledger can mix documents from both.
  d.payable = d.kind == books::DocumentKind::CreditNote ? s.grandTotal : s.duePayable;
  for (const einvoice::PrecedingDocument& p : s.preceding) d.preceding.push_back(shown(p.number));
  d.quoteReference = shown(s.quoteReference);
  d.penaltyRate = s.latePenaltyRate;
  d.vatOnDebits = s.vatOnDebits;
  return d;
}

Outcome failed(int status, const std::string& sentence) {
  return {status, {}, "facturx : " + sentence + "\n"};
}

}  // namespace

BooksFolder readBooksFolder(const std::string& partiesOf) {
  BooksFolder folder;
  const platform::FileRead settings = platform::readWholeFile(einvoice::kBusinessFile);
  if (settings.error != 0) {
    // Missing settings are reported as invalid data, and a file that exists but cannot be read as
    // a file failure, so the two end with different statuses.
    folder.failure = failed(settings.error == ENOENT ? kInvalidData : kFileFailure,
                            std::string(einvoice::kBusinessFile) + " : " +
                                messages::readErrorPhrase(settings.error));
    return folder;
  }
  einvoice::BusinessRead business = einvoice::parseBusinessSettings(settings.bytes);
  if (!business.problems.empty()) {
    folder.failure = failed(kInvalidData, einvoice::sentence(business.problems.front()));
    return folder;
  }
  folder.business = business.settings;

  std::vector<books::Document> documents;
  const einvoice::Register issued(einvoice::Register::Mode::Reading);
  if (issued.error() != 0) {
    folder.failure = failed(kFileFailure, std::string(einvoice::kRegisterFolder) + "/ : " +
                                              messages::readErrorPhrase(issued.error()));
    return folder;
  }
  for (const einvoice::RegisteredDocument& entry : issued.inDateOrder()) {
    const std::optional<einvoice::DocumentSummary> summary = issued.summaryNamed(entry.name);
    const bool letter = !partiesOf.empty() && entry.number == partiesOf;
    // The usual path: the summary is enough and the XML is not opened. Only the document a letter
    // is written to goes on below in spite of its summary, because its seller and buyer are taken
    // from the XML.
    if (summary && !letter) {
      documents.push_back(documentOfSummary(*summary));
      continue;
    }
    // The XML itself: for a document issued before the register kept summaries, and for the
    // parties of the one a letter is written to.
    const std::string path = std::string(einvoice::kRegisterFolder) + "/" + entry.name + ".xml";
    const received::FileBytes file = received::readReceivedFile(path);
    if (!file.failure.empty()) {
      folder.failure = failed(kFileFailure, path + " : " + file.failure);
      return folder;
    }
    const received::Reading reading = received::readInvoice(file.bytes);
    std::optional<books::Document> document;
    // For the letter's document the XML must be readable, yet the figures still come from the
    // summary when there is one, so the ledger holds the same values with or without a letter.
    if (reading.read) document = summary ? documentOfSummary(*summary)
                                         : documentOf(reading.invoice, folder.business);
    // One unreadable document stops everything, since totals made without it would be wrong
    // without anyone being told.
    if (!document) {
      folder.failure = failed(kFileFailure, path + " : ce document du registre ne peut pas être relu" +
                                                (reading.failure.empty() ? "" : " (" + reading.failure + ")"));
      return folder;
    }
    if (letter) {
      const einvoice::EInvoice model = received::toIssuedModel(reading.invoice);
      folder.parties.emplace(model.seller, model.buyer);
    }
    documents.push_back(std::move(*document));
  }

  books::RecordsRead records = books::readRecords();
  // Any problem in the payment records ends the reading, and the first one is shown. Skipping a
  // bad record would change what documents still owe.
  if (!records.problems.empty()) {
    folder.failure = failed(kFileFailure, records.problems.front() + " ; rien n'est fait.");
    return folder;
  }
  folder.ledger.emplace(std::move(documents), std::move(records.records));
  return folder;
}

}  // namespace billing::facturx
