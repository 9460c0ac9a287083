/*
 * Turns document events into accounting entries and writes them as tab separated text.
 * forEachFecEntry walks the ledger's events in date order, builds an entry for those within the
 * dates, merges its lines by account and hands it to the callback. FecWriter then numbers the
 * entries, encodes their fields with latin9 and adds up debit and credit; the first unbalanced
 * entry stops it for good. Amounts stay signed cents, debit above zero, until FecWriter splits
 * them into two columns.
 */
#include "books/fec.h"

#include <map>
#include <set>

#include "books/document_events.h"
#include "einvoice/checks.h"
#include "einvoice/figures.h"

namespace billing::books {

// FecWriter::add fills its fields by position, so its array must keep this order.
const char* const kFecColumns[18] = {
    "JournalCode", "JournalLib", "EcritureNum", "EcritureDate", "CompteNum",    "CompteLib",
    "CompAuxNum",  "CompAuxLib", "PieceRef",    "PieceDate",    "EcritureLib",  "Debit",
    "Credit",      "EcritureLet", "DateLet",    "ValidDate",    "Montantdevise", "Idevise"};

namespace {

// The clients' own accounts: "C" and the name's letters and digits in capitals, numbered on
// when two names give the same.
class ClientAccounts {
 public:
  // The first client to reach a key keeps it bare: "Dupont & Fils" gives CDUPONTFILS, and a later
  // "DUPONT-FILS" gives CDUPONTFILS2. The returned reference stays valid because map nodes do not
  // move.
  const std::string& of(const std::string& client) {
    if (const auto at = byName_.find(client); at != byName_.end()) return at->second;
    std::string key = "C";
    for (char c : client) {
      // The 15 characters include the leading C; a number added below may go past them. Bytes of
      // accented letters are dropped.
      if (key.size() >= 15) break;
      if (c >= 'a' && c <= 'z') key += static_cast<char>(c - 'a' + 'A');
      else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) key += c;
    }
    std::string unique = key;
    // Tested against all keys given out, since a numbered key can equal another client's bare one.
    for (int n = 2; taken_.count(unique) != 0; ++n) unique = key + std::to_string(n);
    taken_.insert(unique);
    return byName_.emplace(client, unique).first->second;
  }

 private:
  std::map<std::string, std::string> byName_;
  std::set<std::string> taken_;
};

const char* kindName(const Document& d) {
  switch (d.kind) {
    case DocumentKind::CreditNote: return "Avoir";
    case DocumentKind::Deposit: return "Facture d'acompte";
    default: return "Facture";
  }
}

class EntryBuilder {
 public:
  EntryBuilder(const FecAccounts& a) : a_(a) {}

  // Adds `cents` to the line of `account` (one line per account and client).
  void add(FecEntry& e, const std::string& account, const char* label, std::int64_t cents,
           const std::string& aux = {}, const std::string& auxLabel = {}) {
    if (cents == 0) return;
    // Lines also merge when two roles are set to the same account number; the first label is then
    // kept.
    for (FecLine& l : e.lines)
      if (l.account == account && l.auxNumber == aux) {
        l.cents += cents;
        return;
      }
    e.lines.push_back({account, label, aux, auxLabel, cents});
  }
  const FecAccounts& a_;
};

}  // namespace

void forEachFecEntry(const Ledger& ledger, const FecAccounts& a, const Date& first,
                     const Date& last, const std::function<void(const FecEntry&)>& take) {
  ClientAccounts clients;
  EntryBuilder b(a);
  const long from = dayNumber(first), to = dayNumber(last);
  for (const DocumentEvent& ev : ledgerEvents(ledger)) {
    const long day = dayNumber(ev.date);
    // Earlier events still had to be computed, because what a payment declares depends on those
    // before it. Clients without an event in the range take no key.
    if (day < from || day > to) continue;
    const Document& d = *ev.document;
    const std::string& aux = clients.of(d.client);
    FecEntry e;
    e.date = ev.date;
    const bool sale = ev.kind == DocumentEvent::Kind::Issue || ev.kind == DocumentEvent::Kind::Credit;
    if (sale) {
      const Document& piece = ev.kind == DocumentEvent::Kind::Credit ? *ev.creditNote : d;
      // Applies to the piece's own payable and rounding; the changes in ev.parts are signed
      // already.
      const int sign = ev.kind == DocumentEvent::Kind::Issue ? 1 : -1;
      e.journal = "VT";
      e.journalLabel = "Ventes";
      e.pieceRef = piece.number;
      e.pieceDate = piece.issueDate;
      e.validDate = piece.issueDate;
      e.label = std::string(kindName(piece)) + " " + piece.number +
                (&piece != &d ? " sur " + d.number : std::string()) + " " + d.client;
      // Services of 100,00 plus 20,00 VAT due on payment give clients 12000, services -10000 and
      // pending VAT -2000; for goods the -2000 goes to collected VAT. The entry balances when the
      // payable amount equals the changes of the parts plus the rounding.
      b.add(e, a.clients, "Clients", sign * piece.payable.cents, aux, d.client);
      for (const PartChange& p : ev.parts) {
        const bool goods = p.nature == Nature::Goods;
        b.add(e, goods ? a.goods : a.services,
              goods ? "Ventes de marchandises" : "Prestations de services", -p.basis.cents);
        b.add(e, a.vatCollected, "TVA collectée", -p.declaredTax.cents);
        b.add(e, a.vatPending, "TVA collectée en attente d'encaissement",
              -(p.tax.cents - p.declaredTax.cents));
      }
      b.add(e, a.rounding, "Arrondis", -sign * piece.rounding.cents);
    } else {
      const PaymentRecord& r = *ev.record;
      const bool payment = ev.kind == DocumentEvent::Kind::Payment;
      const std::int64_t amount = payment ? r.amount.cents : -r.amount.cents;
      e.journal = "BQ";
      e.journalLabel = "Banque";
      e.pieceRef = d.number;
      e.pieceDate = r.date;
      // Keeps the validation date from falling before the entry's own date.
      e.validDate = dayNumber(r.recorded) >= day ? r.recorded : r.date;
      e.label = (payment ? std::string("Encaissement ") + meansName(r.means)
                         : "Annulation de l'encaissement du " + einvoice::frenchDate(r.paymentDate)) +
                " " + d.number + " " + d.client +
                (r.reference.empty() ? std::string() : " " + r.reference);
      b.add(e, a.bank, "Banque", amount);
      b.add(e, a.clients, "Clients", -amount, aux, d.client);
      // Paying 60,00 of 120,00 that includes 20,00 VAT due on payment moves 1000 from pending to
      // collected. On a reversal declaredTax is negative, so the same lines run the other way.
      for (const PartChange& p : ev.parts) {
        b.add(e, a.vatPending, "TVA collectée en attente d'encaissement", p.declaredTax.cents);
        b.add(e, a.vatCollected, "TVA collectée", -p.declaredTax.cents);
      }
    }
    // Merged amounts can cancel out. An entry left without lines is not handed on, so it uses up
    // no number.
    std::erase_if(e.lines, [](const FecLine& l) { return l.cents == 0; });
    if (!e.lines.empty()) take(e);
  }
}

std::vector<FecEntry> fecEntries(const Ledger& ledger, const FecAccounts& accounts,
                                 const Date& first, const Date& last) {
  std::vector<FecEntry> entries;
  forEachFecEntry(ledger, accounts, first, last,
                  [&](const FecEntry& e) { entries.push_back(e); });
  return entries;
}

std::string latin9(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    char32_t cp = 0;
    std::size_t length = 1;
    if (c < 0x80) cp = c;
    else if ((c & 0xE0) == 0xC0) cp = c & 0x1F, length = 2;
    else if ((c & 0xF0) == 0xE0) cp = c & 0x0F, length = 3;
    else if ((c & 0xF8) == 0xF0) cp = c & 0x07, length = 4;
    else cp = 0xFFFD;
    // The length is checked before the following bytes are read, so a sequence cut off by the end
    // of the text is refused.
    bool good = cp != 0xFFFD && i + length <= utf8.size();
    for (std::size_t k = 1; good && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      good = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Only one byte is skipped, so a valid character right after a broken one is still read.
    if (!good) {
      out += '?';
      ++i;
      continue;
    }
    i += length;
    struct Swap {
      char32_t cp;
      unsigned char byte;
    };
    // The characters ISO 8859-15 puts in place of some of ISO 8859-1, plus the narrow no-break
    // space, which becomes a plain blank.
    static constexpr Swap kSwaps[] = {{0x20AC, 0xA4}, {0x0160, 0xA6}, {0x0161, 0xA8},
                                      {0x017D, 0xB4}, {0x017E, 0xB8}, {0x0152, 0xBC},
                                      {0x0153, 0xBD}, {0x0178, 0xBE}, {0x202F, 0x20}};
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) {
      out += ' ';
      continue;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
      continue;
    }
    // The places of these characters now belong to those in kSwaps: copying A4 would show a euro
    // sign, so they end as '?'.
    const bool replacedInLatin9 = cp == 0xA4 || cp == 0xA6 || cp == 0xA8 || cp == 0xB4 ||
                                  cp == 0xB8 || cp == 0xBC || cp == 0xBD || cp == 0xBE;
    if (cp <= 0xFF && !replacedInLatin9) {
      out += static_cast<char>(cp);
      continue;
    }
    char byte = '?';
    for (const Swap& s : kSwaps)
      if (s.cp == cp) byte = static_cast<char>(s.byte);
    out += byte;
  }
  return out;
}

FecWriter::FecWriter() {
  for (std::size_t c = 0; c < 18; ++c) text_ += std::string(c ? "\t" : "") + kFecColumns[c];
  text_ += "\r\n";
}

bool FecWriter::add(const FecEntry& e) {
  if (refusal) return false;
  const auto amount = [](std::int64_t cents) { return einvoice::frenchAmount({cents}); };
  // entries grows only once an entry balances, so the numbers have no gaps.
  const std::string number = std::to_string(entries + 1);
  std::int64_t entryDebit = 0, entryCredit = 0;
  for (const FecLine& l : e.lines) {
    (l.cents > 0 ? entryDebit : entryCredit) += l.cents > 0 ? l.cents : -l.cents;
    const std::string fields[18] = {e.journal,
                                    e.journalLabel,
                                    number,
                                    einvoice::dateText(e.date),
                                    l.account,
                                    l.accountLabel,
                                    l.auxNumber,
                                    l.auxLabel,
                                    e.pieceRef,
                                    einvoice::dateText(e.pieceDate),
                                    e.label,
                                    amount(l.cents > 0 ? l.cents : 0),
                                    amount(l.cents < 0 ? -l.cents : 0),
                                    "",
                                    "",
                                    einvoice::dateText(e.validDate),
                                    "",
                                    ""};
    // Each field is encoded before the separators go in, so a tab inside a label becomes a blank
    // while the column tabs stay.
    for (std::size_t c = 0; c < 18; ++c) text_ += (c ? "\t" : "") + latin9(fields[c]);
    text_ += "\r\n";
  }
  // The entry's lines are already in text_ here, so the text is not to be used after a refusal;
  // fecFile leaves bytes empty then.
  if (entryDebit != entryCredit) {
    refusal = "l'écriture " + number + " (" + e.pieceRef + " du " + einvoice::frenchDate(e.date) +
              ") ne s'équilibre pas : débit " + amount(entryDebit) + ", crédit " +
              amount(entryCredit);
    return false;
  }
  ++entries;
  debit += entryDebit;
  credit += entryCredit;
  return true;
}

std::string FecWriter::take() {
  std::string taken;
  taken.swap(text_);
  return taken;
}

FecFile fecFile(const std::vector<FecEntry>& entries) {
  FecWriter writer;
  FecFile file;
  for (const FecEntry& e : entries)
    if (!writer.add(e)) break;
  // On a refusal, the count and totals cover only the entries before the refused one.
  file.refusal = writer.refusal;
  // Every entry balances, so the whole does.
  file.entries = writer.entries;
  file.debit = writer.debit;
  file.credit = writer.credit;
  if (!file.refusal) file.bytes = writer.take();
  return file;
}

std::string fecFileName(const std::string& siren, const Date& closing) {
  return siren + "FEC" + einvoice::dateText(closing) + ".txt";
}

}  // namespace billing::books
