/*
 * Reduces an issued document to a short text of key=value lines and reads it back. summaryOf
 * gathers the figures, splitting each VAT breakdown into goods and services; summaryText writes
 * them between a fixed first and last line; parseSummary accepts the text only whole and well
 * formed, and otherwise returns nothing rather than a partial summary. The writer and the reader
 * share the keys and the escaping below, so a change to one side must be made on the other. The
 * small readers before them are strict for the same reason.
 */
#include "einvoice/document_summary.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>

#include "einvoice/figures.h"

namespace billing::einvoice {
namespace {

// parseSummary compares this line exactly, so changing it makes the summaries already written
// unreadable.
constexpr std::string_view kFirstLine = "billing fiche 1";
// Has no equals sign, so it cannot be confused with a key's line; its absence shows a text cut
// short.
constexpr std::string_view kLastLine = "fin";

// The keys of the file, in the order written. A repeatable key is a list.
constexpr std::string_view kNumber = "numero";
constexpr std::string_view kType = "type";
constexpr std::string_view kIssueDate = "date";
constexpr std::string_view kDueDate = "echeance";
constexpr std::string_view kCurrency = "devise";
constexpr std::string_view kClient = "client";
constexpr std::string_view kBuyer = "acheteur";
constexpr std::string_view kBuyerSiren = "siren_acheteur";
constexpr std::string_view kBuyerVat = "tva_acheteur";
constexpr std::string_view kPrivate = "particulier";
constexpr std::string_view kTaxBasis = "total_ht";
constexpr std::string_view kTax = "total_tva";
constexpr std::string_view kGrandTotal = "total_ttc";
constexpr std::string_view kPrepaid = "deja_paye";
constexpr std::string_view kRounding = "arrondi";
constexpr std::string_view kDue = "a_payer";
constexpr std::string_view kVat = "ventilation";  // repeatable
constexpr std::string_view kPreceding = "precedent";  // repeatable
constexpr std::string_view kQuote = "devis";
constexpr std::string_view kPenaltyRate = "penalites_taux";
constexpr std::string_view kVatOnDebits = "tva_debits";

// These two words are the third field of a VAT line.
constexpr std::string_view kGoods = "biens";
constexpr std::string_view kServices = "services";

// A value on one line: the backslash, the line feed and the carriage return escaped.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // The backslash is doubled so that reading back is exact: a backslash followed by the letter n
    // in a name does not come back as a line feed.
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// The reverse of escaped. Nothing is returned for a backslash at the end or before a character
// that escaped never writes after one.
std::optional<std::string> unescaped(std::string_view text) {
  std::string out;
  for (std::size_t n = 0; n < text.size(); ++n) {
    if (text[n] != '\\') {
      out += text[n];
      continue;
    }
    if (++n == text.size()) return std::nullopt;
    if (text[n] == '\\') out += '\\';
    else if (text[n] == 'n') out += '\n';
    else if (text[n] == 'r') out += '\r';
    else return std::nullopt;
  }
  return out;
}

// The whole text must be a number that fits in 64 bits: trailing characters, blanks, a plus sign
// and an empty text give nothing. A minus sign is accepted, so callers that do not want one must
// test for it.
std::optional<std::int64_t> integer(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "1234.50", "-0.05" (amountText's form).
std::optional<Amount> amountOfText(std::string_view text) {
  // The sign is set aside first, because the whole part of "-0.05" is 0 and would lose it.
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  // Requires exactly two characters after the point and at least one before it.
  if (point == std::string_view::npos || text.size() - point != 3 || point == 0) return std::nullopt;
  const std::optional<std::int64_t> units = integer(text.substr(0, point));
  const std::optional<std::int64_t> cents = integer(text.substr(point + 1));
  // The negative tests refuse a second sign, as in "--5.00" or "5.-1". The upper bound keeps the
  // multiplication by 100 well within 64 bits.
  if (!units || !cents || *units < 0 || *cents < 0 || *units > 1'000'000'000'000) return std::nullopt;
  const std::int64_t value = *units * 100 + *cents;
  return Amount{negative ? -value : value};
}

// "12.5", "20", "-0.0625" (decimalText's form), at most 6 decimals.
std::optional<Decimal> decimalOfText(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
  // Twelve digits and six decimals make at most 18 digits, which fit in 64 bits. A point must be
  // followed by a digit.
  if (whole.empty() || (point != std::string_view::npos && part.empty()) || part.size() > 6 ||
      whole.size() > 12)
    return std::nullopt;
  std::string digits = std::string(whole) + std::string(part);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const std::optional<std::int64_t> units = integer(digits);
  if (!units) return std::nullopt;
  const Decimal value{negative ? -*units : *units, static_cast<int>(part.size())};
  // Writing the value again must give the same text, so each number has one accepted form: "012"
  // and "-0" are refused.
  if (decimalText(value) != (negative ? "-" : "") + std::string(text)) return std::nullopt;
  return value;
}

// "20260115" (dateText's form), a real day of 2000 to 2099.
std::optional<Date> dateOfText(std::string_view text) {
  // Eight digits are guaranteed before the parts are read, so the integers below always have a
  // value.
  if (text.size() != 8 || !std::all_of(text.begin(), text.end(), [](char c) {
        return c >= '0' && c <= '9';
      }))
    return std::nullopt;
  const Date date{static_cast<int>(*integer(text.substr(0, 4))),
                  static_cast<int>(*integer(text.substr(4, 2))),
                  static_cast<int>(*integer(text.substr(6, 2)))};
  // February has 29 here, and the leap year test below removes the day where needed: 20260229 is
  // refused, 20280229 accepted. The month is checked before it is used as an index.
  constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.year < 2000 || date.year > 2099 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > kDays[date.month - 1])
    return std::nullopt;
  const bool leap = date.year % 4 == 0;  // 2000 to 2099
  if (date.month == 2 && date.day == 29 && !leap) return std::nullopt;
  return date;
}

// Any other word, even in another case, is an error and not a no.
std::optional<bool> yesNo(std::string_view text) {
  if (text == "oui") return true;
  if (text == "non") return false;
  return std::nullopt;
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  // Two blanks in a row, or one at the end, give an empty word instead of being skipped, so a
  // badly spaced line fails the count of words. An empty text gives one empty word.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    found.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return found;
}

// A number as issued: not empty, no control character (it goes into the index's lines).
bool isNumberText(std::string_view text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
    // The cast matters where char is signed: the bytes of an accented letter in UTF-8 would be
    // negative there and pass for control characters.
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

// The VAT of `basis` at `rate` percent, rounded half away from zero to the cent; nothing when
// it cannot be computed exactly in 64 bits (far beyond any invoice).
std::optional<Amount> taxOf(const Amount& basis, const Decimal& rate) {
  // The scale covers the percentage and the rate's decimals. For 12.50 at 5.5 %, 1250 x 55 =
  // 68750, plus 500, divided by 1000 gives 69 cents.
  std::int64_t scale = 100;
  for (int n = 0; n < rate.scale; ++n) scale *= 10;
  std::int64_t product = 0;
  if (__builtin_mul_overflow(basis.cents, rate.units, &product)) return std::nullopt;
  const std::int64_t half = scale / 2;
  // Rounding is done on the magnitude and the sign put back after, so a negative basis gets the
  // opposite of the VAT of the positive one.
  const std::int64_t magnitude = ((product < 0 ? -product : product) + half) / scale;
  return Amount{product < 0 ? -magnitude : magnitude};
}

}  // namespace

// parseSummary refuses a summary of any other type, so a new type must be added here before its
// summaries can be read.
bool isKnownKind(std::string_view typeCode) {
  for (const char* kind :
       {kInvoiceType, kCreditNoteType, kCorrectedInvoiceType, kDepositType, kSelfBilledInvoiceType})
    if (typeCode == kind) return true;
  return false;
}

DocumentSummary summaryOf(const EInvoice& invoice, const SummaryContext& context) {
  DocumentSummary summary;
  summary.number = invoice.number;
  summary.typeCode = invoice.typeCode;
  summary.issueDate = invoice.issueDate;
  if (invoice.hasDueDate) summary.dueDate = invoice.dueDate;
  summary.currency = invoice.currency;
  // The client section, the private client flag, the penalty rate and the VAT on debits come from
  // the context, the rest from the invoice.
  summary.clientSection = context.clientSection;
  summary.buyerName = invoice.buyer.name;
  summary.buyerSiren = invoice.buyer.siren;
  summary.buyerVatId = invoice.buyer.vatId;
  summary.privateClient = context.privateClient;
  summary.taxBasis = invoice.totals.taxBasis;
  summary.tax = invoice.totals.tax;
  summary.grandTotal = invoice.totals.grandTotal;
  summary.duePayable = invoice.totals.duePayable;
  summary.prepaid = invoice.totals.prepaid;
  summary.rounding = invoice.totals.rounding;
  for (const PrecedingInvoice& preceding : invoice.precedingInvoices)
    summary.preceding.push_back({preceding.number, preceding.issueDate});
  summary.quoteReference = invoice.quoteReference;
  summary.latePenaltyRate = context.latePenaltyRate;
  summary.vatOnDebits = context.vatOnDebits;
  // Each breakdown split into its goods (the supplies) and its services (travel, labour): the
  // goods' VAT computed on their base, the services' the rest, so that the two add up to the
  // breakdown's VAT to the cent.
  for (const VatBreakdown& breakdown : invoice.vat) {
    Amount goods;
    Amount services;
    for (const Line& line : invoice.lines) {
      if (line.vatCategory != breakdown.category || line.vatRate != breakdown.rate) continue;
      (line.kind == LineKind::Supply ? goods : services).cents += line.amount.cents;
    }
    // A breakdown of a single kind keeps its VAT as it stands. With 10.03 of goods and 10.03 of
    // services at 20 % and 4.01 of VAT, the goods take 2.01 and the services the remaining 2.00.
    // If the VAT of the goods cannot be computed, they take all of it.
    const Amount goodsTax = services.cents == 0 ? breakdown.tax
                            : goods.cents == 0  ? Amount{}
                                                : taxOf(goods, breakdown.rate).value_or(breakdown.tax);
    // When both sums are 0 a goods part is still written, with the breakdown's VAT, so that no
    // breakdown disappears from the summary.
    if (goods.cents != 0 || services.cents == 0)
      summary.vat.push_back({breakdown.category, breakdown.rate, false, goods, goodsTax});
    if (services.cents != 0)
      summary.vat.push_back({breakdown.category, breakdown.rate, true, services,
                             Amount{breakdown.tax.cents - goodsTax.cents}});
  }
  return summary;
}

std::string summaryText(const DocumentSummary& s) {
  std::string text = std::string(kFirstLine) + "\n";
  // Values are escaped here, in one place, so that each stays on its line whatever it contains.
  const auto line = [&](std::string_view key, std::string_view value) {
    text += std::string(key) + "=" + escaped(value) + "\n";
  };
  line(kNumber, s.number);
  line(kType, s.typeCode);
  line(kIssueDate, dateText(s.issueDate));
  // A missing date leaves out the whole line; the reader takes the absent key as no due date.
  if (s.dueDate) line(kDueDate, dateText(*s.dueDate));
  line(kCurrency, s.currency);
  line(kClient, s.clientSection);
  line(kBuyer, s.buyerName);
  line(kBuyerSiren, s.buyerSiren);
  line(kBuyerVat, s.buyerVatId);
  line(kPrivate, s.privateClient ? "oui" : "non");
  line(kTaxBasis, amountText(s.taxBasis));
  line(kTax, amountText(s.tax));
  line(kGrandTotal, amountText(s.grandTotal));
  line(kPrepaid, amountText(s.prepaid));
  line(kRounding, amountText(s.rounding));
  line(kDue, amountText(s.duePayable));
  // Five words separated by single blanks, the form that parseSummary counts.
  for (const VatPart& part : s.vat)
    line(kVat, part.category + " " + decimalText(part.rate) + " " +
                   std::string(part.services ? kServices : kGoods) + " " +
                   amountText(part.basis) + " " + amountText(part.tax));
  // The number comes last because it may contain blanks; the dash holds the place of an unknown
  // date.
  for (const PrecedingDocument& preceding : s.preceding)
    line(kPreceding,
         (preceding.issueDate ? dateText(*preceding.issueDate) : "-") + " " + preceding.number);
  line(kQuote, s.quoteReference);
  if (s.latePenaltyRate) line(kPenaltyRate, decimalText(*s.latePenaltyRate));
  line(kVatOnDebits, s.vatOnDebits ? "oui" : "non");
  return text += std::string(kLastLine) + "\n";
}

std::optional<DocumentSummary> parseSummary(std::string_view text) {
  if (!text.starts_with(std::string(kFirstLine) + "\n")) return std::nullopt;
  text.remove_prefix(kFirstLine.size() + 1);
  std::multimap<std::string, std::string> values;
  bool ended = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // Each line must end with a line feed, and nothing may follow the last line.
    if (end == std::string_view::npos || ended) return std::nullopt;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (line == kLastLine) {
      ended = true;
      continue;
    }
    // The first equals sign separates the key, so a value may contain others.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::optional<std::string> value = unescaped(line.substr(equals + 1));
    if (!value) return std::nullopt;
    // Repeated keys keep the order of the file, which the VAT parts and preceding documents rely
    // on. A key that nothing below asks for is ignored.
    values.emplace(std::string(line.substr(0, equals)), *value);
  }
  if (!ended) return std::nullopt;  // cut short

  // Null both when the key is missing and when it appears more than once, so a repeated single key
  // makes the summary unreadable instead of one value being picked.
  const auto one = [&](std::string_view key) -> const std::string* {
    const auto [first, last] = values.equal_range(std::string(key));
    return first == last || std::next(first) != last ? nullptr : &first->second;
  };
  // True when the key is absent. Asking this before `one` tells an absent optional key, which is
  // accepted, from a repeated one, which is not.
  const auto optional = [&](std::string_view key) { return values.count(std::string(key)) == 0; };
  DocumentSummary s;
  const std::string* number = one(kNumber);
  const std::string* type = one(kType);
  const std::string* date = one(kIssueDate);
  // The number is checked after unescaping, so an escaped line feed in it is refused too.
  if (!number || !isNumberText(*number) || !type || !isKnownKind(*type) || !date) return std::nullopt;
  s.number = *number;
  s.typeCode = *type;
  const std::optional<Date> issued = dateOfText(*date);
  if (!issued) return std::nullopt;
  s.issueDate = *issued;
  if (!optional(kDueDate)) {
    const std::string* due = one(kDueDate);
    if (!due || !(s.dueDate = dateOfText(*due))) return std::nullopt;
  }
  // Each key is paired with the field it fills. The key must be there even when its value is
  // empty, as for a buyer without a SIREN.
  struct Text {
    std::string_view key;
    std::string* into;
  } const texts[] = {{kCurrency, &s.currency},     {kClient, &s.clientSection},
                     {kBuyer, &s.buyerName},       {kBuyerSiren, &s.buyerSiren},
                     {kBuyerVat, &s.buyerVatId},   {kQuote, &s.quoteReference}};
  for (const Text& t : texts) {
    const std::string* value = one(t.key);
    if (!value) return std::nullopt;
    *t.into = *value;
  }
  struct Money {
    std::string_view key;
    Amount* into;
  } const amounts[] = {{kTaxBasis, &s.taxBasis}, {kTax, &s.tax},         {kGrandTotal, &s.grandTotal},
                       {kPrepaid, &s.prepaid},   {kRounding, &s.rounding}, {kDue, &s.duePayable}};
  for (const Money& m : amounts) {
    const std::string* value = one(m.key);
    const std::optional<Amount> amount = value ? amountOfText(*value) : std::nullopt;
    if (!amount) return std::nullopt;
    *m.into = *amount;
  }
  struct Flag {
    std::string_view key;
    bool* into;
  } const flags[] = {{kPrivate, &s.privateClient}, {kVatOnDebits, &s.vatOnDebits}};
  for (const Flag& f : flags) {
    const std::string* value = one(f.key);
    const std::optional<bool> flag = value ? yesNo(*value) : std::nullopt;
    if (!flag) return std::nullopt;
    *f.into = *flag;
  }
  if (!optional(kPenaltyRate)) {
    const std::string* rate = one(kPenaltyRate);
    if (!rate || !(s.latePenaltyRate = decimalOfText(*rate))) return std::nullopt;
  }
  const auto [vatFirst, vatLast] = values.equal_range(std::string(kVat));
  // The words are views into the stored value, which outlives them; the category is copied when
  // the part is added.
  for (auto it = vatFirst; it != vatLast; ++it) {
    const std::vector<std::string_view> w = words(it->second);
    if (w.size() != 5 || w[0].empty() || (w[2] != kGoods && w[2] != kServices)) return std::nullopt;
    const std::optional<Decimal> rate = decimalOfText(w[1]);
    const std::optional<Amount> basis = amountOfText(w[3]);
    const std::optional<Amount> tax = amountOfText(w[4]);
    if (!rate || !basis || !tax) return std::nullopt;
    s.vat.push_back({std::string(w[0]), *rate, w[2] == kServices, *basis, *tax});
  }
  const auto [first, last] = values.equal_range(std::string(kPreceding));
  for (auto it = first; it != last; ++it) {
    // Splits at the first blank only, leaving any others in the number.
    const std::size_t blank = it->second.find(' ');
    if (blank == std::string::npos) return std::nullopt;
    const std::string_view dateText = std::string_view(it->second).substr(0, blank);
    PrecedingDocument preceding{it->second.substr(blank + 1), std::nullopt};
    // The dash leaves the date empty; anything else must be a real date.
    if (dateText != "-" && !(preceding.issueDate = dateOfText(dateText))) return std::nullopt;
    if (!isNumberText(preceding.number)) return std::nullopt;
    s.preceding.push_back(std::move(preceding));
  }
  return s;
}

}  // namespace billing::einvoice
