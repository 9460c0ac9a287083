#include "received/display.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "received/issued_model.h"
#include "received/terminal_text.h"

namespace billing::received {
namespace {

using Lines = std::vector<std::string>;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void add(Lines& out, std::string_view text, std::size_t indent = 0) {
  for (const std::string& line : wrapped(terminalSafe(text), kDisplayColumns - indent))
    out.push_back(std::string(indent, ' ') + line);
}

// A labelled paragraph: "Label : text", continuation lines under the text.
void labelled(Lines& out, std::string_view label, std::string_view text,
              std::size_t width = kDisplayColumns) {
  const std::string safe = terminalSafe(text);
  if (safe.empty()) return;
  const std::string head = std::string(label) + " : ";
  const std::size_t headColumns = columnsOf(head);
  if (headColumns + 12 > width) {
    // A label too long for the width: on its own line, the text under it.
    out.push_back(terminalSafe(head));
    for (const std::string& line : wrapped(safe, width - 2)) out.push_back("  " + line);
    return;
  }
  const std::size_t indent = std::min<std::size_t>(headColumns, 24);
  const Lines body = wrapped(safe, width - headColumns);
  out.push_back(head + body.front());
  for (std::size_t i = 1; i < body.size(); ++i) out.push_back(std::string(indent, ' ') + body[i]);
}

// Paragraphs one after the other in lines of at most `width` columns; a paragraph of one line
// shares the line of the one before, " · " between them, when that was one line too and both
// fit.
void appendJoined(Lines& out, const std::vector<Lines>& paragraphs,
                  std::size_t width = kDisplayColumns) {
  bool open = false;  // the last line may take another paragraph
  for (const Lines& paragraph : paragraphs) {
    if (paragraph.empty()) continue;
    if (open && paragraph.size() == 1 &&
        columnsOf(out.back()) + 3 + columnsOf(paragraph.front()) <= width) {
      out.back() += " · " + paragraph.front();
      continue;
    }
    out.insert(out.end(), paragraph.begin(), paragraph.end());
    open = paragraph.size() == 1;
  }
}

// Short facts the same way: each fact starts a new line where it would pass the width, and
// one wider than a line is wrapped at its blanks on lines of its own.
Lines packed(const std::vector<std::string>& facts, std::size_t width) {
  std::vector<Lines> paragraphs;
  for (const std::string& fact : facts)
    if (const std::string safe = terminalSafe(fact); !safe.empty()) paragraphs.push_back(wrapped(safe, width));
  Lines lines;
  appendJoined(lines, paragraphs, width);
  return lines;
}

// "Label : " and facts packed after it, continuation lines under the first fact where the
// widest fact fits there, else from the margin (a narrow column).
Lines labelledFacts(std::string_view label, const std::vector<std::string>& facts, std::size_t width) {
  std::vector<std::string> shown;
  std::size_t widest = 0;
  for (const std::string& fact : facts) {
    std::string safe = terminalSafe(fact);
    if (safe.empty()) continue;
    widest = std::max(widest, columnsOf(safe));
    shown.push_back(std::move(safe));
  }
  if (shown.empty()) return {};
  const std::string head = std::string(label) + " : ";
  const std::size_t indent = columnsOf(head);
  if (widest + indent > width) {
    shown.front() = head + shown.front();
    return packed(shown, width);
  }
  Lines lines = packed(shown, width - indent);
  for (std::size_t n = 0; n < lines.size(); ++n)
    lines[n] = (n == 0 ? head : std::string(indent, ' ')) + lines[n];
  return lines;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string text;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!text.empty()) text += separator;
    text += part;
  }
  return text;
}

std::string numberText(const FileNumber& n, int minPlaces) {
  if (!n.value) return terminalSafe(n.text);
  return frenchText(*n.value, minPlaces);
}

std::string rateText(const FileNumber& rate) {
  if (!rate.present()) return "";
  return numberText(rate, 0) + " %";
}

std::string grouped(const std::string& text, std::size_t group) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i > 0 && i % group == 0) out += ' ';
    out += text[i];
  }
  return out;
}

// A unit of measure as a French reader writes it ("h", "kg"); the code itself for another.
std::string unitShown(const std::string& code) {
  static constexpr std::pair<std::string_view, std::string_view> kUnits[] = {
      {"C62", "u"},   {"H87", "pièce"}, {"XPP", "pièce"}, {"HUR", "h"},   {"MIN", "min"},
      {"DAY", "j"},   {"WEE", "sem."},  {"MON", "mois"},  {"ANN", "an"},  {"KGM", "kg"},
      {"GRM", "g"},   {"TNE", "t"},     {"LTR", "l"},     {"MTR", "m"},   {"KMT", "km"},
      {"MTK", "m²"},  {"MTQ", "m³"},    {"KWH", "kWh"},   {"SET", "lot"}, {"P1", "%"},
  };
  for (const auto& [known, shown] : kUnits)
    if (known == code) return std::string(shown);
  return terminalSafe(code);
}

// An account number as French papers write an IBAN, in groups of four; another kind of
// account number as it is.
std::string accountShown(const std::string& account) {
  const bool iban = account.size() > 4 && account[0] >= 'A' && account[0] <= 'Z' &&
                    account[1] >= 'A' && account[1] <= 'Z' && account[2] >= '0' && account[2] <= '9' &&
                    account[3] >= '0' && account[3] <= '9' && account.find(' ') == std::string::npos;
  return iban ? "IBAN " + grouped(account, 4) : "compte " + account;
}

// Two blocks of lines side by side.
void sideBySide(Lines& out, const Lines& left, std::size_t leftWidth, const Lines& right) {
  for (std::size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    std::string line = padded(i < left.size() ? left[i] : "", leftWidth);
    if (i < right.size()) line += "  " + right[i];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  }
}

// The lines of a party's column: its name and address a line each, then its identifiers and
// contact packed as facts.
Lines partyLines(std::string_view role, const Party& p, std::size_t width) {
  Lines lines;
  const auto put = [&](std::string_view text) {
    if (terminalSafe(text).empty()) return;
    for (const std::string& line : wrapped(terminalSafe(text), width)) lines.push_back(line);
  };
  std::vector<std::string> facts;
  put(std::string(role) + " : " + (p.name.empty() ? p.tradingName : p.name));
  if (!p.tradingName.empty() && p.tradingName != p.name) put("(" + p.tradingName + ")");
  for (const std::string& line : p.address.lines) put(line);
  put(joined({p.address.postcode, p.address.city,
              p.address.countryCode.empty() ? "" : "(" + p.address.countryCode + ")"},
             " "));
  const std::string siren = sirenOf(p);
  if (!siren.empty()) {
    facts.push_back("SIREN " + grouped(siren, 3));
  } else if (!p.legalId.value.empty()) {
    facts.push_back("Immatriculation " + p.legalId.value +
                    (p.legalId.scheme.empty() ? "" : " (" + p.legalId.scheme + ")"));
  }
  if (!p.vatId.empty()) facts.push_back("TVA " + p.vatId);
  if (!p.taxRegistration.empty()) facts.push_back("Numéro fiscal " + p.taxRegistration);
  for (const Identifier& id : p.identifiers)
    if (!id.value.empty())
      facts.push_back("Identifiant " + id.value + (id.scheme.empty() ? "" : " (" + id.scheme + ")"));
  // The platforms' address made of the SIREN (scheme 0225) says nothing more than the SIREN.
  const bool addressIsSiren = p.electronicAddress.scheme == "0225" && p.electronicAddress.value == siren;
  if (!p.electronicAddress.value.empty() && !addressIsSiren)
    facts.push_back("Adresse électronique " + p.electronicAddress.value +
                    (p.electronicAddress.scheme.empty() ? "" : " (" + p.electronicAddress.scheme + ")"));
  for (const std::string* contact : {&p.contactName, &p.phone, &p.email}) facts.push_back(*contact);
  for (std::string& line : packed(facts, width)) lines.push_back(std::move(line));
  return lines;
}

std::size_t widestOf(const Lines& lines) {
  std::size_t widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, columnsOf(line));
  return widest;
}

// The seller and the buyer side by side: in two halves when each fits in its half, else the
// wider party given what the other leaves when both fit, else the narrower party whole and the
// other the rest, else the two halves.
void parties(Lines& out, const ReceivedInvoice& i) {
  constexpr std::size_t kGap = 2, kUsable = kDisplayColumns - kGap, kHalf = kUsable / 2;
  const std::size_t seller = widestOf(partyLines("Vendeur", i.seller, kUsable));
  const std::size_t buyer = widestOf(partyLines("Acheteur", i.buyer, kUsable));
  std::size_t left = kHalf;
  if (seller + buyer <= kUsable) left = std::max(seller, std::min(kHalf, kUsable - buyer));
  else if (buyer <= kHalf) left = kUsable - buyer;
  else if (seller <= kHalf) left = seller;
  sideBySide(out, partyLines("Vendeur", i.seller, left), left,
             partyLines("Acheteur", i.buyer, kUsable - left));
}

void header(Lines& out, const Reading& reading) {
  const ReceivedInvoice& i = reading.invoice;
  std::string kind = kindName(i.typeCode);
  kind[0] = static_cast<char>(kind[0] - 'a' + 'A');
  const std::string title = kind + " n° " + terminalSafe(i.number);
  std::string form = "devise " + terminalSafe(i.currency) + " · " + (i.syntax == Syntax::Cii ? "CII" : "UBL");
  if (const std::string profile = profileName(i.profile); !profile.empty()) form += ", " + profile;
  if (!reading.attachment.empty()) form = "PDF (" + terminalSafe(reading.attachment) + "), " + form;
  if (columnsOf(title) + 2 + columnsOf(form) <= kDisplayColumns) {
    out.push_back(title + padded(form, kDisplayColumns - columnsOf(title), Side::Right));
  } else {
    add(out, title);
    add(out, form);
  }
  std::vector<std::string> dates = {"Émise le " + dateShown(i.issueDate)};
  if (i.dueDate.present()) dates.push_back("échéance le " + dateShown(i.dueDate));
  if (i.deliveryDate.present()) dates.push_back("livrée le " + dateShown(i.deliveryDate));
  if (i.periodStart.present() || i.periodEnd.present())
    dates.push_back("période du " + dateShown(i.periodStart) + " au " + dateShown(i.periodEnd));
  std::vector<std::string> references;
  if (!i.buyerReference.empty()) references.push_back("référence de l'acheteur " + i.buyerReference);
  if (!i.orderReference.empty()) references.push_back("commande " + i.orderReference);
  if (!i.contractReference.empty()) references.push_back("contrat " + i.contractReference);
  appendJoined(out, {packed(dates, kDisplayColumns), labelledFacts("Références", references, kDisplayColumns)});
  for (const PrecedingInvoice& p : i.precedingInvoices)
    labelled(out, "Facture d'origine",
             "n° " + p.number + (p.date.present() ? " du " + dateShown(p.date) : ""));
}

// "remise de 10,00 € (5 % de 200,00 €) : Remise fidélité", and its VAT for the document's.
std::string allowanceText(const AllowanceCharge& a, const std::string& currency, bool document) {
  std::string text = a.isCharge ? "majoration" : "remise";
  if (document) text += " globale";
  text += " de " + moneyText(a.amount, currency);
  if (a.percent.present() && a.baseAmount.present())
    text += " (" + numberText(a.percent, 0) + " % de " + moneyText(a.baseAmount, currency) + ")";
  const std::string reason = joined({a.reason, a.reasonCode.empty() ? "" : "code " + a.reasonCode}, ", ");
  if (!reason.empty()) text += " : " + reason;
  if (document && !a.vatCategory.empty())
    text += " · TVA " + a.vatCategory + (a.vatRate.present() ? " " + rateText(a.vatRate) : "");
  text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

void lineTable(Lines& out, const ReceivedInvoice& i) {
  if (i.lines.empty()) {
    add(out, profileWithoutLines(i.profile)
                 ? "Ce profil de facture ne détaille pas ses lignes."
                 : "La facture n'a aucune ligne.");
    return;
  }
  // Columns: number, text, quantity and unit, unit price, VAT, amount; each figure column as
  // wide as its widest cell, the text taking what is left.
  struct Row {
    std::array<std::string, 5> cells;  // id, quantity, price, VAT, amount
    std::string text;
    Lines more;
  };
  std::vector<Row> rows;
  std::array<std::size_t, 5> widths = {2, 8, 13, 5, 7};
  const std::array<std::string, 5> titles = {"N°", "Quantité", "Prix unitaire", "TVA", "Montant"};
  for (const Line& l : i.lines) {
    Row r;
    r.cells[0] = terminalSafe(l.id);
    r.cells[1] = numberText(l.quantity, 0) + (l.unitCode.empty() ? "" : " " + unitShown(l.unitCode));
    r.cells[2] = numberText(l.netPrice, 2);
    if (l.priceBaseQuantity.value && compare(*l.priceBaseQuantity.value, Decimal{1, 0}) != 0)
      r.cells[2] += " /" + numberText(l.priceBaseQuantity, 0);
    r.cells[3] = terminalSafe(l.vatCategory) + (l.vatRate.present() ? " " + rateText(l.vatRate) : "");
    r.cells[4] = numberText(l.amount, 2);
    r.text = l.name.empty() ? l.description : l.name;
    if (!l.name.empty() && !l.description.empty() && l.description != l.name) r.more.push_back(l.description);
    std::vector<std::string> item;
    if (!l.sellerItemId.empty()) item.push_back("Référence " + l.sellerItemId);
    if (l.grossPrice.value && l.netPrice.value && compare(*l.grossPrice.value, *l.netPrice.value) != 0)
      item.push_back("prix brut " + moneyText(l.grossPrice, i.currency));
    if (!item.empty()) r.more.push_back(joined(item, " · "));
    if (!l.note.empty()) r.more.push_back("Note : " + l.note);
    if (l.periodStart.present() || l.periodEnd.present())
      r.more.push_back("Période du " + dateShown(l.periodStart) + " au " + dateShown(l.periodEnd));
    for (const AllowanceCharge& a : l.allowancesCharges) r.more.push_back(allowanceText(a, i.currency, false));
    for (std::size_t c = 0; c < 5; ++c) widths[c] = std::max(widths[c], columnsOf(r.cells[c]));
    rows.push_back(std::move(r));
  }
  for (std::size_t c = 0; c < 5; ++c) widths[c] = std::max(widths[c], columnsOf(titles[c]));
  // A line number wider than this one does not widen the column: its row is told on lines of
  // its own, as a row whose figures do not fit.
  constexpr std::size_t kNumberColumnsAtMost = 8;
  widths[0] = std::min(widths[0], kNumberColumnsAtMost);
  std::size_t figures = 0;
  for (std::size_t c = 1; c < 5; ++c) figures += widths[c] + 1;
  const std::size_t used = widths[0] + 1 + figures;
  const std::size_t textWidth = used + 12 <= kDisplayColumns ? kDisplayColumns - used : 12;
  const auto row = [&](const std::array<std::string, 5>& cells, const std::string& text) {
    std::string line = padded(cells[0], widths[0], Side::Right) + " " + padded(text, textWidth);
    for (std::size_t c = 1; c < 5; ++c)
      line += (c == 1 ? "" : " ") + padded(cells[c], widths[c], Side::Right);
    if (columnsOf(line) > kDisplayColumns) {
      // Figures too wide for one line: the text alone, the figures under it.
      add(out, padded(cells[0], widths[0], Side::Right) + " " + text);
      std::string figuresLine;
      for (std::size_t c = 1; c < 5; ++c) figuresLine += "  " + cells[c];
      add(out, figuresLine, widths[0] + 1);
      return;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line);
  };
  row(titles, "Désignation");
  for (const Row& r : rows) {
    const Lines text = wrapped(terminalSafe(r.text), textWidth - 1);
    row(r.cells, text.front());
    for (std::size_t n = 1; n < text.size(); ++n) out.push_back(std::string(widths[0] + 1, ' ') + text[n]);
    for (const std::string& more : r.more) add(out, more, widths[0] + 3);
  }
}

std::string meansName(const std::string& code) {
  static constexpr std::pair<std::string_view, std::string_view> kMeans[] = {
      {"10", "espèces"},         {"20", "chèque"},           {"30", "virement"},
      {"31", "virement"},        {"42", "virement bancaire"}, {"48", "carte bancaire"},
      {"49", "prélèvement"},     {"57", "ordre permanent"},  {"58", "virement SEPA"},
      {"59", "prélèvement SEPA"}, {"97", "compensation"},     {"1", "non précisé"},
  };
  for (const auto& [known, name] : kMeans)
    if (known == code) return std::string(name);
  return code.empty() ? "" : "moyen " + code;
}

// The payment's paragraphs in lines of `width` columns: each means of payment (its details as
// facts, the bank's code before the account so that both fit beside the totals), the payee,
// the references, the terms.
std::vector<Lines> paymentParagraphs(const ReceivedInvoice& i, std::size_t width) {
  std::vector<Lines> paragraphs;
  for (const PaymentMeans& p : i.payments) {
    std::vector<std::string> facts = {meansName(p.typeCode)};
    if (!p.bic.empty()) facts.push_back("BIC " + p.bic);
    if (!p.account.empty()) facts.push_back(accountShown(p.account));
    if (!p.accountName.empty()) facts.push_back("au nom de " + p.accountName);
    if (!p.information.empty() && p.information != meansName(p.typeCode)) facts.push_back(p.information);
    paragraphs.push_back(labelledFacts("Paiement", facts, width));
  }
  const std::pair<const char*, const std::string*> labelledTexts[] = {
      {"Payer à", &i.payeeName},
      {"Référence du paiement", &i.paymentReference},
      {"Mandat de prélèvement", &i.mandateReference},
      {"Conditions", &i.paymentTerms},
  };
  for (const auto& [label, text] : labelledTexts) {
    Lines paragraph;
    labelled(paragraph, label, *text, width);
    if (!paragraph.empty()) paragraphs.push_back(std::move(paragraph));
  }
  return paragraphs;
}

// The VAT per category and rate on the left, the totals against the right edge, and under the
// VAT, while they leave the block no taller than the totals, the payment's first paragraphs;
// the rest of the payment follows in full width.
void vatTotalsAndPayment(Lines& out, const ReceivedInvoice& i) {
  Lines left;
  for (const VatBreakdown& v : i.vat) {
    const std::string head = "TVA " + terminalSafe(v.category) + (v.rate.present() ? " " + rateText(v.rate) : "");
    left.push_back(head + " sur " + moneyText(v.basis, i.currency) + " : " + moneyText(v.tax, i.currency));
    const std::string reason = joined({v.exemptionReason, v.exemptionCode}, ", ");
    for (const std::string& line : wrapped(terminalSafe(reason), 40))
      if (!line.empty()) left.push_back("  " + line);
  }
  const Totals& t = i.totals;
  const std::pair<const char*, const FileNumber*> rows[] = {
      {"Somme des lignes", &t.lineTotal}, {"Remises", &t.allowanceTotal},
      {"Majorations", &t.chargeTotal},    {"Total HT", &t.taxBasis},
      {"TVA", &t.taxTotal},               {"TVA en devise de TVA", &t.taxTotalInVatCurrency},
      {"Total TTC", &t.grandTotal},       {"Déjà payé", &t.prepaid},
      {"Arrondi", &t.rounding},           {"Montant à payer", &t.duePayable},
  };
  // The sum of the lines is the total excluding VAT when nothing is allowed or charged; an
  // allowance, charge, payment or rounding of 0 says nothing.
  const bool plain = i.allowancesCharges.empty() && t.lineTotal.value && t.taxBasis.value &&
                     compare(*t.lineTotal.value, *t.taxBasis.value) == 0;
  const auto shown = [&](const FileNumber* amount) {
    if (!amount->present()) return false;
    if (amount == &t.lineTotal) return !plain;
    const bool optional = amount == &t.allowanceTotal || amount == &t.chargeTotal ||
                          amount == &t.prepaid || amount == &t.rounding;
    return !(optional && amount->value && isZero(*amount->value));
  };
  Lines right;
  for (const auto& [label, amount] : rows) {
    if (!shown(amount)) continue;
    const std::string currency = amount == &t.taxTotalInVatCurrency ? i.vatCurrency : i.currency;
    const std::string value = moneyText(*amount, currency);
    right.push_back(padded(label, 20) + padded(value, std::max<std::size_t>(16, columnsOf(value)), Side::Right));
  }
  const std::size_t rightWidth = widestOf(right);
  std::size_t paid = 0;  // the payment's paragraphs placed beside the totals
  if (widestOf(left) + 2 + rightWidth <= kDisplayColumns) {
    const std::size_t leftWidth = kDisplayColumns - rightWidth - 2;
    const std::vector<Lines> beside = paymentParagraphs(i, leftWidth);
    for (; paid < beside.size() && left.size() + beside[paid].size() <= right.size() &&
           widestOf(beside[paid]) <= leftWidth;
         ++paid)
      left.insert(left.end(), beside[paid].begin(), beside[paid].end());
    sideBySide(out, left, leftWidth, right);
  } else {
    for (const std::string& line : left) add(out, line);
    for (const std::string& line : right) add(out, line);
  }
  const std::vector<Lines> below = paymentParagraphs(i, kDisplayColumns);
  appendJoined(out, std::vector<Lines>(below.begin() + static_cast<std::ptrdiff_t>(paid), below.end()));
}

void findings(Lines& out, const CheckReport& report) {
  if (report.problems.empty()) {
    out.push_back("Vérification : les règles des factures électroniques sont respectées.");
  } else {
    out.push_back(report.problems.size() == 1
                      ? std::string("Vérification : une règle n'est pas respectée.")
                      : "Vérification : " + std::to_string(report.problems.size()) +
                            " règles ne sont pas respectées.");
    for (const Finding& f : report.problems)
      labelled(out, "  " + (f.rule.empty() ? std::string("Lecture") : f.rule), f.sentence);
  }
  for (const Finding& f : report.remarks) labelled(out, "Remarque", f.sentence);
}

// `text` cut to `width` characters, an ellipsis marking the cut.
std::string fitted(const std::string& text, std::size_t width) {
  if (columnsOf(text) <= width) return text;
  return wrapped(text, width - 1).front().substr(0) + "…";
}

}  // namespace

std::string kindName(const std::string& typeCode) {
  static constexpr std::pair<std::string_view, std::string_view> kKinds[] = {
      {"380", "facture"},           {"381", "avoir"},
      {"386", "facture d'acompte"}, {"384", "facture rectificative"},
      {"389", "autofacture"},       {"261", "autoavoir"},
      {"383", "note de débit"},     {"393", "facture d'affacturage"},
      {"751", "facture (pour information)"},
  };
  for (const auto& [code, name] : kKinds)
    if (code == typeCode) return std::string(name);
  return "document (code " + terminalSafe(typeCode) + ")";
}

std::string moneyText(const FileNumber& amount, const std::string& currency) {
  if (!amount.present()) return "";
  if (amount.value) return frenchMoney(*amount.value, terminalSafe(currency));
  return terminalSafe(amount.text) + (currency.empty() ? "" : " " + terminalSafe(currency));
}

std::string dateShown(const FileDate& date) {
  if (!date.valid) return terminalSafe(date.text);
  return two(date.day) + "/" + two(date.month) + "/" + std::to_string(date.year);
}

std::string displayText(const Reading& reading, const CheckReport& report) {
  const ReceivedInvoice& i = reading.invoice;
  Lines out;
  header(out, reading);
  parties(out, i);
  lineTable(out, i);
  for (const AllowanceCharge& a : i.allowancesCharges) add(out, allowanceText(a, i.currency, true));
  vatTotalsAndPayment(out, i);
  std::vector<Lines> notes;
  for (const Note& n : i.notes)
    labelled(notes.emplace_back(), n.subjectCode.empty() ? "Note" : "Note (" + terminalSafe(n.subjectCode) + ")", n.text);
  appendJoined(out, notes);
  findings(out, report);
  std::string text;
  for (const std::string& line : out) text += line + "\n";
  return text;
}

std::string keptListText(const KeptList& list) {
  constexpr std::size_t kSeller = 25, kNumber = 17, kTotal = 14;
  const auto row = [&](const std::string& date, const std::string& seller, const std::string& number,
                       const std::string& total, const std::string& due) {
    std::string line = padded(date, 10) + " " + padded(fitted(seller, kSeller), kSeller) + " " +
                       padded(fitted(number, kNumber), kNumber) + " " +
                       padded(fitted(total, kTotal), kTotal, Side::Right) + " " + due;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
  };
  std::string text = row("Date", "Vendeur", "Numéro", "Total TTC", "Échéance");
  for (const KeptInvoice& k : list.invoices) {
    if (!k.failure.empty()) {
      for (const std::string& line :
           wrapped(terminalSafe(k.path + " : illisible, " + k.failure), kDisplayColumns))
        text += line + "\n";
      continue;
    }
    const ReceivedInvoice& i = k.invoice;
    text += row(dateShown(i.issueDate), terminalSafe(i.seller.name.empty() ? i.seller.tradingName : i.seller.name),
                terminalSafe(i.number), moneyText(i.totals.grandTotal, i.currency),
                dateShown(i.dueDate));
  }
  return text;
}

}  // namespace billing::received
