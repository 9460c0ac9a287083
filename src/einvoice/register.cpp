/*
 * Issues documents into a register folder, under file names drawn from their numbers, and refuses
 * a number that does not follow its series. issue() first compares with what is already there,
 * then asks refusal(), writes the files as one unit, adds the document to the index and reads
 * everything back. The index, shared by the queries, holds tab-separated lines under prefixed
 * keys. It is derived data: rebuildIndex() makes it again from the files, and lastOfSeries() asks
 * for that when the two disagree. The files must therefore be written before the index mentions
 * them.
 */
#include "einvoice/register.h"

#include <errno.h>

#include <algorithm>
#include <cctype>
#include <tuple>

#include "einvoice/checks.h"
#include "io/safe_name.h"
#include "messages/system_failure.h"

namespace billing::einvoice {
namespace {

using platform::RecordFolder;

// The index's keys: a name without regard to case (its issued name and number), a series
// (its last document), a client (its documents' names), and every document by date.
constexpr std::string_view kNameKey = "n:";
// The prefixes keep the kinds of key apart: a series "F-" is kept under "s:f-" and a client
// section "F-" under "c:f-".
constexpr std::string_view kSeriesKey = "s:";
constexpr std::string_view kClientKey = "c:";
constexpr std::string_view kDatesKey = "d";
constexpr std::string_view kQuoteKey = "q:";
constexpr std::string_view kPrecedingKey = "p:";
// A field must not contain a tab itself: documentOfLine wants exactly four parts and ignores a
// line with more.
constexpr char kField = '\t';

std::string folded(std::string_view text) {
  std::string lower(text);
  // The cast matters because tolower is undefined for a negative char, which the bytes of accented
  // UTF-8 letters can be.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string extensionName(std::string_view name, std::string_view extension) {
  return std::string(name) + "." + std::string(extension);
}

std::vector<std::string> fields(std::string_view line) {
  std::vector<std::string> found;
  // An empty field is kept as an empty string, so a line with three tabs gives four parts whatever
  // they hold.
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(kField, start);
    found.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return found;
    start = end + 1;
  }
}

std::string dateField(const std::optional<Date>& date) { return date ? dateText(*date) : "-"; }

std::optional<Date> dateOfField(std::string_view text) {
  // dateField writes "-" for a missing date; it fails the length test and comes back as no date.
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
  const auto number = [&](std::size_t at, std::size_t count) {
    return std::stoi(std::string(text.substr(at, count)));
  };
  return Date{number(0, 4), number(4, 2), number(6, 2)};
}

// "number<TAB>name<TAB>type<TAB>date", the line of a document under the series and date keys.
std::string documentLine(const RegisteredDocument& document) {
  return document.number + kField + document.name + kField + document.typeCode + kField +
         dateField(document.issueDate);
}

std::optional<RegisteredDocument> documentOfLine(std::string_view line) {
  const std::vector<std::string> parts = fields(line);
  // The type and the date may be empty or unknown, but a line without a number or a name cannot
  // lead to a document and is dropped.
  if (parts.size() != 4 || parts[0].empty() || parts[1].empty()) return std::nullopt;
  return RegisteredDocument{parts[0], parts[1], parts[2], dateOfField(parts[3])};
}

// The value of the last run of digits, to compare two numbers of one series (at most 18 digits
// counted: beyond, the numbers compare by their text).
std::string lastDigits(std::string_view number) {
  const std::size_t end = number.find_last_of("0123456789");
  if (end == std::string_view::npos) return {};
  std::size_t start = end;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(number[start - 1]))) --start;
  return std::string(number.substr(start, end + 1 - start));
}

// Whether `a` comes after `b` in their series: a later date, or the same date and a greater
// number.
bool comesAfter(const RegisteredDocument& a, const RegisteredDocument& b) {
  const auto dayOf = [](const std::optional<Date>& d) {
    // 5 March 2024 becomes 20240305, so dates compare as plain integers. A missing date counts as
    // 0 and comes before every real one.
    return d ? d->year * 10000 + d->month * 100 + d->day : 0;
  };
  if (dayOf(a.issueDate) != dayOf(b.issueDate)) return dayOf(a.issueDate) > dayOf(b.issueDate);
  std::string x = lastDigits(a.number);
  std::string y = lastDigits(b.number);
  // Without leading zeros, the longer run is the greater number, and equal lengths compare as
  // text: "099" becomes "99" and comes before "100". No conversion to an integer means that no
  // length overflows. A run of zeros alone becomes empty, the smallest.
  x.erase(0, std::min(x.find_first_not_of('0'), x.size()));
  y.erase(0, std::min(y.find_first_not_of('0'), y.size()));
  return x.size() != y.size() ? x.size() > y.size() : x > y;
}

// Adds one document to an index (the register's while issuing, or one being rebuilt); `links`:
// its summary's quote and preceding documents, when it has one.
template <class Index>
void indexDocument(Index& index, const RegisteredDocument& document,
                   std::string_view clientSection, bool onlyIfLater,
                   const DocumentSummary* links = nullptr) {
  index.append(std::string(kNameKey) + folded(document.name),
               document.name + kField + document.number);
  const std::string seriesKey = std::string(kSeriesKey) + folded(seriesOf(document.number));
  const std::vector<std::string> last = index.lines(seriesKey);
  const std::optional<RegisteredDocument> previous =
      last.empty() ? std::nullopt : documentOfLine(last.back());
  // issue() passes false, since refusal() has already checked that the document follows the last
  // one. A rebuild passes true, because a document met later may still belong earlier in its
  // series. The series key is set, not appended to: it stands for the latest document only.
  if (!onlyIfLater || !previous || comesAfter(document, *previous))
    index.set(seriesKey, documentLine(document));
  if (!clientSection.empty())
    index.append(std::string(kClientKey) + folded(clientSection), document.name);
  index.append(kDatesKey, documentLine(document));
  if (links == nullptr) return;
  // Quote and preceding numbers are not folded, unlike names, series and clients, so
  // namesWithQuote() and namesReferringTo() must be given the exact text.
  if (!links->quoteReference.empty())
    index.append(std::string(kQuoteKey) + links->quoteReference, document.name);
  for (const PrecedingDocument& preceding : links->preceding)
    index.append(std::string(kPrecedingKey) + preceding.number, document.name);
}

RegisteredDocument registered(const DocumentSummary& summary, std::string name) {
  return {summary.number, std::move(name), summary.typeCode, summary.issueDate};
}

// The index from the register's files: each summary, and each XML issued without one (under
// its file name, its date unknown).
void rebuildIndex(platform::RecordIndex& index, const RecordFolder& folder,
                  const std::vector<std::string>& names) {
  const std::string summarySuffix = "." + std::string(kSummaryExtension);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  // In the order of issue as far as the summaries tell it: by date, then by name.
  std::vector<std::pair<DocumentSummary, std::string>> summaries;
  for (const std::string& file : sorted) {
    if (!file.ends_with(summarySuffix)) continue;
    std::string name = file.substr(0, file.size() - summarySuffix.size());
    std::optional<DocumentSummary> summary = parseSummary(folder.read(file));
    // A summary counts only under the name its own number gives, so a copy saved under another
    // name does not enter the index as a second document.
    if (summary && registerName(summary->number) == name)
      summaries.emplace_back(std::move(*summary), std::move(name));
  }
  // The sort is stable, so documents of the same day keep the name order obtained above.
  std::stable_sort(summaries.begin(), summaries.end(), [](const auto& a, const auto& b) {
    const Date& x = a.first.issueDate;
    const Date& y = b.first.issueDate;
    return std::tie(x.year, x.month, x.day) < std::tie(y.year, y.month, y.day);
  });
  for (const auto& [summary, name] : summaries)
    indexDocument(index, registered(summary, name), summary.clientSection, true, &summary);
  for (const std::string& file : sorted) {
    if (!file.ends_with(".xml")) continue;
    const std::string name = file.substr(0, file.size() - 4);
    // An XML with a summary file beside it belongs to the loop above. The binary search relies on
    // sorted being in order. Only the file name is known here, so it serves as the number too.
    if (!std::binary_search(sorted.begin(), sorted.end(), name + summarySuffix))
      indexDocument(index, RegisteredDocument{name, name, kInvoiceType, {}},
                    {}, true);
  }
}

std::string quoted(std::string_view value) { return "« " + std::string(value) + " »"; }

}  // namespace

std::string registerName(std::string_view number) { return io::safeNamePart(number); }

// The series is what comes before the last run of digits: "2024-099" gives "2024-". A number
// without a digit is a series of its own.
std::string seriesOf(std::string_view number) {
  const std::string digits = lastDigits(number);
  if (digits.empty()) return std::string(number);
  const std::size_t end = number.find_last_of("0123456789");
  return std::string(number.substr(0, end + 1 - digits.size()));
}

// Adds one to the last run of digits as text, carrying from right to left and keeping the width
// and whatever follows: "2024-099" gives "2024-100", "F99" turns into "F00" and then "F100". An
// empty result means that there is no digit to count with.
std::string nextInSeries(std::string_view number) {
  const std::size_t end = number.find_last_of("0123456789");
  if (end == std::string_view::npos) return {};
  std::string next(number);
  std::size_t at = end + 1;
  while (at > 0 && std::isdigit(static_cast<unsigned char>(next[at - 1]))) {
    --at;
    if (next[at] != '9') {
      ++next[at];
      return next;
    }
    next[at] = '0';
  }
  next.insert(at, "1");  // all nines: one digit more
  return next;
}

// records_ is built from folder_, not from the parameter, which has been moved from by then.
// Members are initialised in the order of their declaration, so folder_ must stay declared before
// records_.
Register::Register(Mode mode, std::string folder)
    : folder_(std::move(folder)),
      records_(std::make_unique<RecordFolder>(folder_, mode, rebuildIndex)) {}

std::vector<std::string> Register::finished() const {
  std::vector<std::string> paths;
  for (const std::string& name : records_->finished()) paths.push_back(records_->pathOf(name));
  return paths;
}

std::optional<DocumentSummary> Register::summaryNamed(std::string_view name) const {
  int error = 0;
  const std::string text = records_->read(extensionName(name, kSummaryExtension), &error);
  if (error != 0) return std::nullopt;
  std::optional<DocumentSummary> summary = parseSummary(text);
  if (summary && registerName(summary->number) != name) return std::nullopt;
  return summary;
}

std::optional<DocumentSummary> Register::find(std::string_view number) const {
  const std::string name = registerName(number);
  if (name.empty()) return std::nullopt;
  std::optional<DocumentSummary> summary = summaryNamed(name);
  // Two different numbers may give the same file name, so finding a file is not enough: the number
  // inside must be the one asked for.
  if (summary && summary->number != number) return std::nullopt;
  return summary;
}

// Takes the last document from the index but does not trust it blindly. If the index says F-12
// while F-13.xml exists, the index is behind: it is rebuilt and read again. This may write to the
// index although the method is const, since records_ is a pointer.
std::optional<RegisteredDocument> Register::lastOfSeries(std::string_view series) const {
  const std::string key = std::string(kSeriesKey) + folded(series);
  for (int attempt = 0; attempt < 2; ++attempt) {
    const std::vector<std::string> lines = records_->lines(key);
    std::optional<RegisteredDocument> last =
        lines.empty() ? std::nullopt : documentOfLine(lines.back());
    if (!last) return last;
    // Checked against the documents: the last is there, and the next one is not.
    const std::string next = registerName(nextInSeries(last->number));
    const bool agrees =
        records_->standing(extensionName(last->name, "xml")) == RecordFolder::Standing::Regular &&
        (next.empty() ||
         records_->standing(extensionName(next, "xml")) == RecordFolder::Standing::Absent);
    // Rebuilt once; a register whose documents still disagree keeps the series' last as its
    // index finds it, so that a number is refused rather than let through.
    if (agrees || attempt == 1) return last;
    records_->rebuild();
  }
  // Not reached, as the second pass returns in each case; the compiler needs a value here.
  return std::nullopt;
}

std::vector<DocumentSummary> Register::documentsOf(std::string_view clientSection) const {
  std::vector<DocumentSummary> documents;
  // The index gives only names. A name whose summary cannot be read or does not match is left out
  // of the result.
  for (const std::string& name : records_->lines(std::string(kClientKey) + folded(clientSection)))
    if (std::optional<DocumentSummary> summary = summaryNamed(name))
      documents.push_back(std::move(*summary));
  return documents;
}

std::vector<std::string> Register::namesWithQuote(std::string_view quote) const {
  return records_->lines(std::string(kQuoteKey) + std::string(quote));
}

std::vector<std::string> Register::namesReferringTo(std::string_view number) const {
  return records_->lines(std::string(kPrecedingKey) + std::string(number));
}

std::vector<RegisteredDocument> Register::inDateOrder() const {
  std::vector<RegisteredDocument> documents;
  for (const std::string& line : records_->lines(kDatesKey))
    if (std::optional<RegisteredDocument> document = documentOfLine(line))
      documents.push_back(std::move(*document));
  const auto dayOf = [](const RegisteredDocument& d) {
    return d.issueDate ? d.issueDate->year * 10000 + d.issueDate->month * 100 + d.issueDate->day
                       : 0;
  };
  // Undated documents come first, and those of one day stay in the order of the index.
  std::stable_sort(documents.begin(), documents.end(),
                   [&](const auto& a, const auto& b) { return dayOf(a) < dayOf(b); });
  return documents;
}

std::optional<std::string> Register::refusal(std::string_view number, const Date& date) const {
  const std::string name = registerName(number);
  // A name equal to this one is not a clash here, as issue() compares contents for that. What is
  // caught is "f-12" after "F-12": two names that a file system without regard to case would keep
  // in one file.
  for (const std::string& line : records_->lines(std::string(kNameKey) + folded(name))) {
    const std::vector<std::string> issued = fields(line);
    if (issued.size() == 2 && issued[0] != name)
      return "le numéro " + quoted(number) + " ne diffère du numéro " + quoted(issued[1]) +
             ", déjà émis, que par les majuscules et minuscules ; il n'est pas émis";
  }
  return seriesRefusal(number, date);
}

std::optional<std::string> Register::seriesRefusal(std::string_view number,
                                                   const Date& date) const {
  const std::string series = seriesOf(number);
  const std::optional<RegisteredDocument> last = lastOfSeries(series);
  if (!last) return std::nullopt;  // the first of a series
  // The series is looked up without regard to case, but the number must match exactly. After
  // "F-12", "F-14" is refused as a gap, and "f-13" as well, since "F-13" is expected. Without a
  // digit in the last number nothing can follow it, and the sentence quotes that number instead of
  // an empty one.
  const std::string expected = nextInSeries(last->number);
  if (number != expected)
    return "le numéro " + quoted(number) + " ne suit pas la série " + quoted(seriesOf(last->number)) +
           " : après " + quoted(last->number) + ", le numéro attendu est " +
           quoted(expected.empty() ? last->number : expected);
  // The same day is allowed, an earlier one is not: after a document of 10 March 2024, 20240309 <
  // 20240310 refuses the 9th. When the last document has no known date, only the number is
  // checked.
  if (last->issueDate && (date.year * 10000 + date.month * 100 + date.day) <
                             (last->issueDate->year * 10000 + last->issueDate->month * 100 +
                              last->issueDate->day))
    return "le numéro attendu " + quoted(expected) + " est daté du " + frenchDate(date) +
           ", avant " + quoted(last->number) + " du " + frenchDate(*last->issueDate) +
           ", le dernier de sa série : sa date ne peut précéder le " +
           frenchDate(*last->issueDate);
  return std::nullopt;
}

// To be called once the files are written, so that the index does not name a document whose
// writing failed. indexed() comes after all the lines have been added.
void Register::indexNew(const DocumentSummary& summary, const std::string& name) {
  indexDocument(*records_, registered(summary, name), summary.clientSection, false, &summary);
  records_->indexed();
}

// Issuing the same document twice is allowed and ends in AlreadyIssued; the same number with other
// contents ends in NumberTaken. files[0] is the document that decides between the two, the others
// are its companions. The checks all come before the first write, and a refusal carries either a
// sentence or an error number.
IssueOutcome Register::issue(const DocumentSummary& summary, std::span<const IssuedFile> files) {
  IssueOutcome outcome;
  const std::string name = registerName(summary.number);
  if (files.empty() || name.empty()) {
    outcome.errorNumber = EINVAL;
    return outcome;
  }
  outcome.path = records_->pathOf(extensionName(name, files[0].extension));
  if (records_->error() != 0) {
    outcome.errorNumber = records_->error();
    return outcome;
  }
  const std::string summaryBytes = summaryText(summary);
  std::vector<platform::UnitFile> unit;
  for (const IssuedFile& file : files)
    unit.push_back({extensionName(name, file.extension), file.bytes});
  // The summary goes last, and the check at the end recognises it by that position.
  unit.push_back({extensionName(name, kSummaryExtension), summaryBytes});

  // A file of the register that is not a regular file is nobody's document: refused, never
  // followed nor replaced.
  for (const platform::UnitFile& file : unit) {
    if (records_->standing(file.name) == RecordFolder::Standing::Other) {
      outcome.sentence = records_->pathOf(file.name) +
                         " n'est pas un fichier ordinaire (un lien, un tube...) : le registre ne "
                         "le remplace pas ; rien n'est émis";
      return outcome;
    }
  }
  int error = 0;
  // Three outcomes follow: the file is there and is compared, ENOENT means that the number is
  // free, and any other error leaves the question open, so nothing is written.
  const std::string held = records_->read(unit[0].name, &error);
  if (error == 0) {
    if (held != unit[0].bytes) {
      outcome.status = IssueStatus::NumberTaken;
      return outcome;
    }
    // Already issued: the companions missing (a register from before them) are added, as one
    // unit; those there stay as they are.
    std::vector<platform::UnitFile> missing;
    // Starts at 1 because the document itself has just been found identical.
    for (std::size_t n = 1; n < unit.size(); ++n)
      if (records_->standing(unit[n].name) == RecordFolder::Standing::Absent)
        missing.push_back(unit[n]);
    if (!missing.empty()) {
      const platform::UnitWrite written = records_->writeUnit(missing);
      if (written.error != 0) {
        outcome.path = records_->pathOf(written.name);
        outcome.errorNumber = written.error;
        return outcome;
      }
      for (const platform::UnitFile& file : missing) outcome.added.push_back(records_->pathOf(file.name));
      // Without a summary the document was indexed under its file name with no date. Adding lines
      // would leave that entry beside the new one, so the index is made again from the files.
      if (records_->standing(extensionName(name, kSummaryExtension)) ==
          RecordFolder::Standing::Regular)
        records_->rebuild();  // the document now has its summary: its lines change
    }
    outcome.status = IssueStatus::AlreadyIssued;
  } else if (error != ENOENT) {
    outcome.errorNumber = error;
    return outcome;
  } else {
    for (std::size_t n = 1; n < unit.size(); ++n) {
      if (records_->standing(unit[n].name) != RecordFolder::Standing::Absent) {
        outcome.sentence = records_->pathOf(unit[n].name) + " est déjà là sans " + outcome.path +
                           " : ce n'est pas un document de ce registre ; rien n'est émis";
        return outcome;
      }
    }
    if (std::optional<std::string> why = refusal(summary.number, summary.issueDate)) {
      outcome.status = IssueStatus::OutOfSeries;
      outcome.sentence = std::move(*why);
      return outcome;
    }
    const platform::UnitWrite written = records_->writeUnit(unit);
    // The second call finds the file and compares its contents, giving AlreadyIssued or
    // NumberTaken. Only a regular file in the place of the main document leads there; EEXIST on a
    // companion is reported below as a failure.
    if (written.error == EEXIST && written.name == unit[0].name &&
        records_->standing(unit[0].name) == RecordFolder::Standing::Regular) {
      // Issued meanwhile by another hand: what it wrote decides, as on a second issue.
      return issue(summary, files);
    }
    if (written.error != 0) {
      outcome.path = records_->pathOf(written.name);
      outcome.errorNumber = written.error;
      return outcome;
    }
    indexNew(summary, name);
    outcome.status = IssueStatus::Issued;
  }
  // "Issued" only for files there, regular, with the bytes given; a companion that was there
  // before, regular and not empty (the summary: a whole one).
  for (std::size_t n = 0; n < unit.size(); ++n) {
    // error may still hold ENOENT from the first read, so this check depends on read() setting it
    // back to 0 when it succeeds.
    const std::string bytes = records_->read(unit[n].name, &error);
    // The main document must match byte for byte in every case. A companion must match only if
    // this call wrote it: one that was there before may have been made differently and still be
    // valid.
    const bool writtenNow =
        n == 0 || outcome.status == IssueStatus::Issued ||
        std::find(outcome.added.begin(), outcome.added.end(), records_->pathOf(unit[n].name)) !=
            outcome.added.end();
    const bool isSummary = n + 1 == unit.size();
    const bool right = error == 0 && (writtenNow ? bytes == unit[n].bytes
                                      : isSummary ? parseSummary(bytes).has_value()
                                                  : !bytes.empty());
    if (!right) {
      // Replaces the status set above, so that a caller is not told Issued for files that read
      // back differently. The reason is in the sentence, hence the error number of 0.
      outcome.status = IssueStatus::Failed;
      outcome.errorNumber = 0;
      outcome.path = records_->pathOf(unit[n].name);
      outcome.sentence = outcome.path + " n'a pas le contenu émis (" +
                         (error != 0 ? messages::errorPhrase(error) : "autre contenu") +
                         ") : la facture n'est pas donnée pour émise";
      return outcome;
    }
  }
  return outcome;
}

}  // namespace billing::einvoice
