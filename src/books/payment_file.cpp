/*
 * Keeps payments and reversals as small text files and reads them back. recordText and parseRecord
 * are the two directions of the format, so a key added to one must be added to the other.
 * readRecords lists the folder, parses each file and takes the sequence from its name, since the
 * text doesn't hold it. appendRecord opens the folder through RecordFolder, takes the number after
 * the indexed one and moves on while a name is taken. A damaged file is reported and skipped, and
 * the others are still read.
 */
#include "books/payment_file.h"

#include <dirent.h>
#include <errno.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

#include "einvoice/checks.h"
#include "einvoice/figures.h"
#include "io/safe_name.h"
#include "io/settings_text.h"
#include "platform/files/file_store.h"
#include "platform/files/record_folder.h"

namespace billing::books {
namespace {

// Writing pads to this width and reading expects the dash right after it, so changing it would
// make existing files unrecognised.
constexpr std::size_t kSequenceDigits = 6;
constexpr std::size_t kLongestText = 200;
constexpr const char* kPaymentKind = "encaissement";
constexpr const char* kReversalKind = "annulation";

std::string sequenceText(std::uint64_t sequence) {
  // Room for the twenty digits of the largest 64-bit number and the closing zero.
  char text[24];
  std::snprintf(text, sizeof text, "%0*llu", static_cast<int>(kSequenceDigits),
                static_cast<unsigned long long>(sequence));
  return text;
}

// The sequence a file's name starts with, "000012-F-0042.txt": nothing for any other name.
std::optional<std::uint64_t> sequenceOfName(std::string_view name) {
  // The 5 stands for the dash and ".txt", so the shortest name accepted is "000012-.txt". The size
  // test comes first because it makes the index that follows valid.
  if (name.size() < kSequenceDigits + 5 || name[kSequenceDigits] != '-' || !name.ends_with(".txt"))
    return std::nullopt;
  std::uint64_t sequence = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + kSequenceDigits, sequence);
  // from_chars stops without an error at the first non-digit, so "12a456" is caught by where it
  // ended. Zero is refused because numbering starts at 1: lastSequence gives 0 for an empty
  // folder.
  if (error != std::errc() || end != name.data() + kSequenceDigits || sequence == 0)
    return std::nullopt;
  return sequence;
}

// The limit counts bytes, not characters, so an accented letter uses more than one. An empty value
// passes; the invoice number is checked for that separately.
std::optional<std::string> text(const std::string& value) {
  if (value.size() > kLongestText || !io::isCleanUtf8(value)) return std::nullopt;
  return value;
}

// The names of the record files of `folder` with their sequence, in order; ENOENT when absent.
int listRecordFiles(const std::string& folder,
                    std::vector<std::pair<std::uint64_t, std::string>>& files) {
  struct stat info {};
  // lstat doesn't follow a symbolic link, so a link put in place of the folder gives ENOTDIR even
  // when it leads to a directory.
  if (::lstat(folder.c_str(), &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode)) return ENOTDIR;
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
  if (!dir) return errno;
  while (const dirent* entry = ::readdir(dir.get()))
    if (const auto sequence = sequenceOfName(entry->d_name))
      files.emplace_back(*sequence, entry->d_name);
  // readdir gives names in no set order. Sorting the pairs puts the sequence first and settles
  // equal sequences by name.
  std::sort(files.begin(), files.end());
  return 0;
}

}  // namespace

std::string recordText(const PaymentRecord& r) {
  const bool payment = r.kind == PaymentRecord::Kind::Payment;
  std::string t = "type = " + std::string(payment ? kPaymentKind : kReversalKind) + "\n";
  t += "facture = " + r.invoice + "\n";
  if (payment) {
    t += "date = " + einvoice::frenchDate(r.date) + "\n";
  } else {
    // In a reversal "date" is the day it takes effect, so the cancelled payment's day needs a key
    // of its own. parseRecord demands that key here and refuses it in a payment.
    t += "date_encaissement = " + einvoice::frenchDate(r.paymentDate) + "\n";
    t += "date = " + einvoice::frenchDate(r.date) + "\n";
  }
  t += "montant = " + einvoice::frenchAmount(r.amount) + "\n";
  t += "mode = " + std::string(meansWord(r.means)) + "\n";
  if (!r.reference.empty()) t += "reference = " + r.reference + "\n";
  t += "enregistre_le = " + einvoice::frenchDate(r.recorded) + "\n";
  return t;
}

// Values are gathered in optionals and checked together after the loop, so the keys may come in
// any order. The sequence is left at 0 for readRecords to fill in.
std::optional<PaymentRecord> parseRecord(std::string_view content, std::string& fault) {
  const io::SettingText split = io::splitSettingText(content);
  if (!split.faults.empty()) {
    fault = "ligne " + std::to_string(split.faults.front().number) + " illisible";
    return std::nullopt;
  }
  PaymentRecord r;
  std::vector<std::string> seen;
  std::optional<Date> date, paymentDate, recorded;
  std::optional<Amount> amount;
  std::optional<PaymentMeans> means;
  std::string kind;
  for (const io::SettingLine& line : split.lines) {
    const auto bad = [&](const char* what) {
      fault = "ligne " + std::to_string(line.number) + " : " + what;
      return std::nullopt;
    };
    if (line.section) return bad("section inattendue");
    // Without this test a second "montant" would silently replace the first.
    if (std::find(seen.begin(), seen.end(), line.key) != seen.end()) return bad("clé répétée");
    seen.push_back(line.key);
    if (line.key == "type") {
      kind = line.value;
    } else if (line.key == "facture") {
      const auto t = text(line.value);
      if (!t || t->empty()) return bad("numéro de facture illisible");
      r.invoice = *t;
    } else if (line.key == "date" || line.key == "date_encaissement" ||
               line.key == "enregistre_le") {
      const auto d = einvoice::parseTypedDate(line.value);
      if (!d) return bad("date illisible");
      (line.key == "date" ? date : line.key == "enregistre_le" ? recorded : paymentDate) = d;
    } else if (line.key == "montant") {
      // The assignment inside the condition is meant: it stores the amount and tests that one was
      // read.
      if (!(amount = parseMoney(line.value)) || amount->cents == 0) return bad("montant illisible");
    } else if (line.key == "mode") {
      if (!(means = meansOfWord(line.value))) return bad("mode de paiement inconnu");
    } else if (line.key == "reference") {
      const auto t = text(line.value);
      if (!t) return bad("référence illisible");
      r.reference = *t;
    } else {
      // Refusing unknown keys keeps a misspelt "reference", which is optional, from being lost
      // unnoticed.
      return bad("clé inconnue");
    }
  }
  const bool payment = kind == kPaymentKind;
  if (!payment && kind != kReversalKind) {
    fault = "type d'écriture absent ou inconnu";
    return std::nullopt;
  }
  // The last test is true in both wrong cases: a payment that has a date_encaissement, and a
  // reversal that lacks one.
  if (r.invoice.empty() || !date || !amount || !means || !recorded || payment == paymentDate.has_value()) {
    fault = "il manque une clé (facture, date, montant, mode, enregistre_le)";
    return std::nullopt;
  }
  r.kind = payment ? PaymentRecord::Kind::Payment : PaymentRecord::Kind::Reversal;
  r.date = *date;
  r.amount = *amount;
  r.means = *means;
  r.recorded = *recorded;
  if (paymentDate) r.paymentDate = *paymentDate;
  return r;
}

RecordsRead readRecords(const std::string& folder) {
  RecordsRead read;
  std::vector<std::pair<std::uint64_t, std::string>> files;
  if (const int error = listRecordFiles(folder, files); error != 0) {
    // An absent folder means nothing has been recorded yet: the result is empty, with no problem
    // and no error number.
    if (error != ENOENT) {
      read.errorNumber = error;
      read.problems.push_back(folder + "/ : le dossier des encaissements ne peut pas être lu");
    }
    return read;
  }
  for (const auto& [sequence, name] : files) {
    const std::string path = folder + "/" + name;
    const platform::FileRead file = platform::readWholeFile(path);
    if (file.error != 0) {
      if (read.errorNumber == 0) read.errorNumber = file.error;
      read.problems.push_back(path + " : le fichier ne peut pas être lu");
      continue;
    }
    std::string fault;
    std::optional<PaymentRecord> record = parseRecord(file.bytes, fault);
    if (!record) {
      read.problems.push_back(path + " : cet enregistrement est abîmé (" + fault + ")");
      continue;
    }
    record->sequence = sequence;
    read.records.push_back(std::move(*record));
  }
  return read;
}

namespace {

// The index of the payments' folder: the highest sequence given, so that the next record's name
// is known without listing the folder.
constexpr std::string_view kLastKey = "dernier";

// Handed to RecordFolder by both functions that open the folder, to work out the index from the
// file names. It takes the highest sequence, so the names may come in any order and foreign ones
// are ignored.
void indexLast(platform::RecordIndex& index, const platform::RecordFolder&,
               const std::vector<std::string>& names) {
  std::uint64_t last = 0;
  for (const std::string& name : names)
    if (const auto sequence = sequenceOfName(name)) last = std::max(last, *sequence);
  index.set(kLastKey, std::to_string(last));
}

std::uint64_t lastSequence(const platform::RecordFolder& records) {
  const std::vector<std::string> lines = records.lines(kLastKey);
  std::uint64_t last = 0;
  // from_chars leaves its target alone when it fails, so a missing or unreadable entry gives 0 and
  // the next record tries number 1.
  if (!lines.empty()) std::from_chars(lines.back().data(), lines.back().data() + lines.back().size(), last);
  return last;
}

}  // namespace

std::vector<std::string> settleRecords(const std::string& folder) {
  const platform::RecordFolder records(folder, platform::RecordFolder::Mode::Writing, indexLast);
  std::vector<std::string> finished;
  for (const std::string& name : records.finished()) finished.push_back(records.pathOf(name));
  return finished;
}

RecordWrite appendRecord(PaymentRecord record, const std::string& folder) {
  RecordWrite write;
  // Opened for writing: made when absent, and a record cut short by a crash after it was
  // complete is finished (one cut before is dropped).
  platform::RecordFolder records(folder, platform::RecordFolder::Mode::Writing, indexLast);
  // Copied before the error check, so the caller learns of finished records even when this write
  // fails.
  for (const std::string& name : records.finished()) write.finished.push_back(records.pathOf(name));
  if (records.error() != 0) {
    write.errorNumber = records.error();
    write.path = folder + "/";
    return write;
  }
  // Only the file name uses this form. The text keeps the invoice number as given, and reading
  // takes it from there.
  const std::string name = io::safeNamePart(record.invoice);
  std::uint64_t sequence = lastSequence(records) + 1;
  // A name taken meanwhile (another hand, which the folder lock should have kept out) moves on.
  for (int attempt = 0; attempt < 100; ++attempt, ++sequence) {
    record.sequence = sequence;
    const std::string file = sequenceText(sequence) + "-" + name + ".txt";
    const std::string text = recordText(record);
    write.path = records.pathOf(file);
    const platform::UnitWrite unit = records.writeUnit(std::vector<platform::UnitFile>{{file, text}});
    if (unit.error == EEXIST) continue;
    write.errorNumber = unit.error;
    // The index moves on only once the record has its name, so a failed write uses up no number.
    if (unit.error == 0) {
      // A failure here only leaves the index older: rebuilt on the next opening.
      records.set(kLastKey, std::to_string(sequence));
      records.indexed();
    }
    return write;
  }
  // A hundred names in a row were taken: nothing was written, and path holds the last one tried.
  write.errorNumber = EEXIST;
  return write;
}

}  // namespace billing::books
