#include "facturx_pdf/invoice_page.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "facturx_pdf/french_numbers.h"
#include "facturx_pdf/pdfa_file.h"
#include "pdf/cairo_handles.h"

namespace billing::facturx_pdf {

namespace {

using einvoice::EInvoice;

constexpr double kMargin = 42.5;  // 15 mm
constexpr double kRight = kA4Width - kMargin;
constexpr double kMiddle = 318;  // left edge of the right-hand column (buyer, totals)
constexpr double kFooterBottom = kA4Height - 25;  // the foot of the page ends here
// The page is drawn smaller, step by step, until it fits; below this it stops shrinking.
constexpr double kSmallestScale = 0.55;

struct Colour {
  double r, g, b;
};
constexpr Colour kInk{0.12, 0.12, 0.14};
constexpr Colour kAccent{0.11, 0.25, 0.43};
constexpr Colour kMuted{0.40, 0.42, 0.45};
constexpr Colour kRule{0.76, 0.79, 0.83};
constexpr Colour kTint{0.92, 0.94, 0.97};
constexpr Colour kWhite{1, 1, 1};

// Drawing with the page's text and colours, every size and gap multiplied by the page's scale.
// A painter that only measures lays the page out, drawing nothing (the trials of a scale).
class Painter {
 public:
  Painter(cairo_t* cr, const PageFonts& fonts, double scale, bool draws)
      : cr_(cr), text_(cr, fonts), scale_(scale), draws_(draws) {}

  double s(double v) const { return v * scale_; }
  TextStyle style(double size, bool bold = false) const { return TextStyle{s(size), bold}; }
  const PageText& text() const { return text_; }
  // The distance from one baseline to the next, and from the top of a line to its baseline.
  double advance(double size) const { return text_.lineHeight(style(size)) * 1.08; }
  double ascent(double size) const { return s(size) * 0.93; }

  void write(double size, bool bold, double x, double top, std::string_view t,
             Align align = Align::Left, Colour c = kInk) const {
    if (!draws_) return;
    colour(c);
    text_.draw(style(size, bold), x, top + ascent(size), t, align);
  }
  // Writes `t` wrapped to `width` from `top`; returns the top of the next line.
  double paragraph(double size, bool bold, double x, double top, double width, std::string_view t,
                   Colour c = kInk, Align align = Align::Left) const {
    const double anchor = align == Align::Centre ? x + width / 2 : x;
    for (const std::string& line : text_.wrap(style(size, bold), t, width)) {
      write(size, bold, anchor, top, line, align, c);
      top += advance(size);
    }
    return top;
  }
  double width(double size, bool bold, std::string_view t) const {
    return text_.width(style(size, bold), t);
  }
  void fill(double x, double y, double w, double h, Colour c) const {
    if (!draws_) return;
    colour(c);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
  }
  void rule(double x1, double x2, double y, Colour c, double lineWidth = 0.6) const {
    if (!draws_) return;
    colour(c);
    cairo_set_line_width(cr_, lineWidth);
    cairo_move_to(cr_, x1, y);
    cairo_line_to(cr_, x2, y);
    cairo_stroke(cr_);
  }
  void frame(double x, double y, double w, double h, Colour c) const {
    if (!draws_) return;
    colour(c);
    cairo_set_line_width(cr_, 0.7);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_stroke(cr_);
  }

 private:
  void colour(Colour c) const { cairo_set_source_rgb(cr_, c.r, c.g, c.b); }
  cairo_t* cr_;
  PageText text_;
  double scale_;
  bool draws_;
};

// Digits in groups, as French papers write a SIREN (3) or an IBAN (4).
std::string grouped(std::string_view digits, std::size_t group) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && i % group == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::string money(const einvoice::Amount& a, const EInvoice& inv) {
  return frenchMoney(einvoice::amountText(a), inv.currency);
}

std::string townLine(const einvoice::Party& p) {
  std::string line = p.postcode;
  if (!line.empty() && !p.town.empty()) line += ' ';
  return line + p.town;
}

std::string unitName(const std::string& code) {
  if (code == "HUR") return "heure";
  if (code == "C62") return "unité";
  return code;
}

// The seller's block, top left: returns the bottom.
double sellerBlock(const Painter& p, const EInvoice& inv, double top) {
  const einvoice::Party& s = inv.seller;
  const double width = kMiddle - kMargin - 20;
  top = p.paragraph(14, true, kMargin, top, width, s.name, kAccent);
  top += p.s(3);
  for (const std::string& line : s.addressLines)
    top = p.paragraph(9, false, kMargin, top, width, line);
  if (!townLine(s).empty()) top = p.paragraph(9, false, kMargin, top, width, townLine(s));
  std::string phone;
  if (!s.phone.empty()) phone = "Tél. " + s.phone;
  if (!s.fax.empty()) phone += (phone.empty() ? "Fax " : "  ·  Fax ") + s.fax;
  if (!phone.empty()) top = p.paragraph(9, false, kMargin, top, width, phone);
  top += p.s(3);
  std::string ids = "SIREN " + grouped(s.siren, 3);
  if (!s.vatId.empty()) ids += "  ·  TVA " + s.vatId;
  top = p.paragraph(8, false, kMargin, top, width, ids, kMuted);
  if (!s.legalForm.empty()) top = p.paragraph(8, false, kMargin, top, width, s.legalForm, kMuted);
  if (!s.tradeRegister.empty())
    top = p.paragraph(8, false, kMargin, top, width, s.tradeRegister, kMuted);
  return top;
}

// « FACTURE » and its number, top right: returns the bottom.
double titleBlock(const Painter& p, const EInvoice& inv, double top) {
  p.write(24, true, kRight, top, "FACTURE", Align::Right, kAccent);
  top += p.advance(24);
  const double width = kRight - kMiddle;
  const std::string number = "N° " + inv.number;
  for (const std::string& line : p.text().wrap(p.style(12, true), number, width)) {
    p.write(12, true, kRight, top, line, Align::Right);
    top += p.advance(12);
  }
  return top;
}

// Dates and references, left of the buyer: returns the bottom.
double factsBlock(const Painter& p, const EInvoice& inv, double top) {
  std::vector<std::pair<std::string, std::string>> rows = {
      {"Date de facture", frenchDate(inv.issueDate)}};
  if (inv.hasDueDate) rows.push_back({"Date d'échéance", frenchDate(inv.dueDate)});
  if (!inv.quoteReference.empty()) rows.push_back({"Réf. devis", inv.quoteReference});
  static constexpr const char* kOperations[] = {"livraison de biens", "prestation de services",
                                                "mixte"};
  rows.push_back({"Opération", kOperations[static_cast<int>(inv.operation)]});
  if (inv.deliveryDate.year != 0 && inv.deliveryDate != inv.issueDate)
    rows.push_back({inv.operation == einvoice::Operation::Goods ? "Date de livraison"
                                                                : "Date d'intervention",
                    frenchDate(inv.deliveryDate)});
  if (!inv.deliveryPlaceLabel.empty()) {
    const einvoice::DeliveryPlace& d = inv.deliveryPlace;
    std::string place = d.name;
    for (const std::string& line : d.addressLines) place += (place.empty() ? "" : ", ") + line;
    place += (place.empty() ? "" : ", ") + d.postcode + " " + d.town;
    if (d.countryCode != "FR") place += ", " + d.countryCode;
    rows.push_back({inv.deliveryPlaceLabel, place});
  }
  const double labelWidth = p.s(92);
  const double valueWidth = kMiddle - 20 - kMargin - labelWidth;
  for (const auto& [label, value] : rows) {
    p.write(9, false, kMargin, top, label, Align::Left, kMuted);
    top = p.paragraph(9, true, kMargin + labelWidth, top, valueWidth, value);
  }
  return top;
}

// The buyer's box on the right: returns the bottom.
double buyerBlock(const Painter& p, const EInvoice& inv, double top) {
  const einvoice::Party& b = inv.buyer;
  const double pad = p.s(10);
  const double x = kMiddle + pad;
  const double width = kRight - kMiddle - 2 * pad;
  double y = top + pad;
  p.write(7.5, true, x, y, "FACTURÉ À", Align::Left, kAccent);
  y += p.advance(7.5) + p.s(2);
  y = p.paragraph(11, true, x, y, width, b.name);
  for (const std::string& line : b.addressLines) y = p.paragraph(9, false, x, y, width, line);
  if (!townLine(b).empty()) y = p.paragraph(9, false, x, y, width, townLine(b));
  y += p.s(3);
  if (!b.siren.empty())
    y = p.paragraph(8, false, x, y, width, "SIREN " + grouped(b.siren, 3), kMuted);
  if (!b.vatId.empty()) y = p.paragraph(8, false, x, y, width, "TVA " + b.vatId, kMuted);
  if (b.countryCode != "FR") y = p.paragraph(8, false, x, y, width, "Pays " + b.countryCode, kMuted);
  y += pad;
  p.frame(kMiddle, top, kRight - kMiddle, y - top, kRule);
  return y;
}

// The columns of the table of lines, right to left from the amount: each as wide as its widest
// text, the description taking what is left. So no figure ever overflows its column.
struct Columns {
  double descLeft, descRight;
  std::array<double, 5> right;  // right edges of quantity, unit (left-aligned: its left edge),
                                // unit price, VAT rate, amount
};

constexpr double kCellPad = 5;
constexpr double kColumnGap = 10;

struct LineTexts {
  std::string quantity, unit, price, rate, amount;
};

LineTexts textsOf(const einvoice::Line& line, const EInvoice& inv) {
  return LineTexts{frenchNumber(einvoice::decimalText(line.quantity)), unitName(line.unitCode),
                   frenchMoney(einvoice::decimalText(line.netPrice), inv.currency),
                   frenchPercent(einvoice::decimalText(line.vatRate)), money(line.amount, inv)};
}

constexpr std::array<const char*, 6> kHeads = {"Désignation",   "Qté", "Unité",
                                               "Prix unit. HT", "TVA", "Montant HT"};
constexpr double kBodySize = 9;
constexpr double kHeadSize = 8;

Columns columnsFor(const Painter& p, const std::vector<LineTexts>& rows) {
  std::array<double, 5> widest{};
  for (std::size_t c = 0; c < 5; ++c) widest[c] = p.width(kHeadSize, true, kHeads[c + 1]);
  for (const LineTexts& r : rows) {
    const std::array<const std::string*, 5> cells = {&r.quantity, &r.unit, &r.price, &r.rate,
                                                     &r.amount};
    for (std::size_t c = 0; c < 5; ++c)
      widest[c] = std::max(widest[c], p.width(kBodySize, false, *cells[c]));
  }
  Columns cols{};
  double right = kRight - kCellPad;
  for (std::size_t c = 5; c-- > 0;) {
    cols.right[c] = c == 1 ? right - widest[c] : right;  // the unit is set flush left
    right -= widest[c] + p.s(kColumnGap);
  }
  cols.descLeft = kMargin + kCellPad;
  cols.descRight = right;
  return cols;
}

double linesTable(const Painter& p, const EInvoice& inv, double top) {
  std::vector<LineTexts> rows;
  for (const einvoice::Line& line : inv.lines) rows.push_back(textsOf(line, inv));
  const Columns cols = columnsFor(p, rows);
  const double descWidth = cols.descRight - cols.descLeft;

  const double headHeight = p.advance(kHeadSize) + p.s(8);
  p.fill(kMargin, top, kRight - kMargin, headHeight, kAccent);
  const double headTop = top + p.s(4);
  p.write(kHeadSize, true, cols.descLeft, headTop, kHeads[0], Align::Left, kWhite);
  for (std::size_t c = 0; c < 5; ++c)
    p.write(kHeadSize, true, cols.right[c], headTop, kHeads[c + 1],
            c == 1 ? Align::Left : Align::Right, kWhite);
  double y = top + headHeight;

  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> desc =
        p.text().wrap(p.style(kBodySize), inv.lines[i].description, descWidth);
    const double height = double(desc.size()) * p.advance(kBodySize) + p.s(9);
    if (i % 2 == 1) p.fill(kMargin, y, kRight - kMargin, height, kTint);
    const double rowTop = y + p.s(4.5);
    double lineTop = rowTop;
    for (const std::string& d : desc) {
      p.write(kBodySize, false, cols.descLeft, lineTop, d);
      lineTop += p.advance(kBodySize);
    }
    const LineTexts& r = rows[i];
    const std::array<const std::string*, 5> cells = {&r.quantity, &r.unit, &r.price, &r.rate,
                                                     &r.amount};
    for (std::size_t c = 0; c < 5; ++c)
      p.write(kBodySize, c == 4, cols.right[c], rowTop, *cells[c],
              c == 1 ? Align::Left : Align::Right);
    y += height;
  }
  p.rule(kMargin, kRight, y, kAccent, 0.9);
  return y;
}

// A breakdown's rate, or what carries no VAT: two exempt breakdowns at 0 % tell apart.
std::string vatLabel(const einvoice::VatBreakdown& v) {
  struct Label {
    const char* category;
    const char* text;
  };
  static constexpr Label kLabels[] = {{"E", "Franchise"},     {"K", "Exonérée (UE)"},
                                      {"AE", "Autoliquidée"}, {"G", "Export"},
                                      {"O", "Hors champ"}};
  for (const Label& label : kLabels)
    if (v.category == label.category) return label.text;
  return frenchPercent(einvoice::decimalText(v.rate));
}

// VAT per rate, bottom left: returns the bottom.
double vatTable(const Painter& p, const EInvoice& inv, double top) {
  const double right = kMiddle - 24;
  const double baseRight = right - p.s(80);
  p.write(kHeadSize, true, kMargin, top, "TVA", Align::Left, kAccent);
  p.write(kHeadSize, true, baseRight, top, "Base HT", Align::Right, kAccent);
  p.write(kHeadSize, true, right, top, "Montant TVA", Align::Right, kAccent);
  double y = top + p.advance(kHeadSize) + p.s(2);
  p.rule(kMargin, right, y, kRule);
  y += p.s(3);
  for (const einvoice::VatBreakdown& v : inv.vat) {
    p.write(kBodySize, false, kMargin, y, vatLabel(v));
    p.write(kBodySize, false, baseRight, y, money(v.basis, inv), Align::Right);
    p.write(kBodySize, false, right, y, money(v.tax, inv), Align::Right);
    y += p.advance(kBodySize) + p.s(2);
  }
  return y;
}

// Totals, bottom right, then the credit note and the cash discount as the invoice states
// them: returns the bottom.
double totalsBlock(const Painter& p, const EInvoice& inv, double top) {
  const double pad = p.s(8);
  const double labelX = kMiddle + pad;
  const double valueX = kRight - pad;
  double y = top;
  auto row = [&](const char* label, const einvoice::Amount& a, bool strong) {
    const double size = strong ? 11 : kBodySize;
    if (strong) p.fill(kMiddle, y - p.s(3), kRight - kMiddle, p.advance(size) + p.s(6), kTint);
    p.write(size, strong, labelX, y, label, Align::Left, strong ? kAccent : kInk);
    p.write(size, strong, valueX, y, money(a, inv), Align::Right, strong ? kAccent : kInk);
    y += p.advance(size) + p.s(strong ? 6 : 3);
  };
  row("Total HT", inv.totals.taxBasis, false);
  row("Total TVA", inv.totals.tax, false);
  y += p.s(3);
  row("Total TTC", inv.totals.grandTotal, true);
  if (inv.totals.rounding.cents != 0) row("Arrondi", inv.totals.rounding, false);
  if (inv.totals.duePayable != inv.totals.grandTotal)
    row("Net à payer", inv.totals.duePayable, true);
  const double width = kRight - kMiddle - 2 * pad;
  if (inv.creditNote.present) {
    y += p.s(2);
    y = p.paragraph(8.5, false, labelX, y, width,
                    "Avoir à déduire : " + money(inv.creditNote.amountExclVat, inv) +
                        " HT, compris dans aucun montant ci-dessus");
  }
  if (inv.cashDiscount.percent.units != 0) {
    y += p.s(2);
    y = p.paragraph(8.5, false, labelX, y, width,
                    "Escompte pour règlement comptant : " +
                        frenchPercent(einvoice::decimalText(inv.cashDiscount.percent)) +
                        " du TTC, soit " + money(inv.cashDiscount.amount, inv));
  }
  return y;
}

// Payment: due date, means, terms: returns the bottom.
double paymentBlock(const Painter& p, const EInvoice& inv, double top) {
  const double width = kRight - kMargin;
  p.write(9, true, kMargin, top, "Règlement", Align::Left, kAccent);
  double y = top + p.advance(9) + p.s(1);
  // The means the business accepts, as efacture.conf gives them; the due date is stated once,
  // with the dates above.
  std::string means;
  if (!inv.payment.iban.empty()) {
    means = "Virement SEPA  ·  IBAN " + grouped(inv.payment.iban, 4);
    if (!inv.payment.bic.empty()) means += "  ·  BIC " + inv.payment.bic;
    if (inv.chequesAccepted) means += "  ·  ou par chèque";
  } else if (inv.payment.typeCode == "20") {
    means = "Par chèque";
  } else if (!inv.hasDueDate) {
    means = inv.paymentTerms;
  }
  if (!means.empty()) y = p.paragraph(9, false, kMargin, y, width, means);
  if (!inv.approvedCentreMention.empty())
    y = p.paragraph(8.5, false, kMargin, y, width, inv.approvedCentreMention);
  return y;
}

// The mentions the French rules require (the notes of the e-invoice): returns the bottom.
double mentionsBlock(const Painter& p, const EInvoice& inv, double top) {
  const double width = kRight - kMargin;
  double y = top;
  // The VAT's: why none is charged (each exemption once), the option on debits.
  std::vector<std::string> vatMentions;
  for (const einvoice::VatBreakdown& v : inv.vat)
    if (!v.exemption.text.empty() &&
        std::find(vatMentions.begin(), vatMentions.end(), v.exemption.text) == vatMentions.end())
      vatMentions.push_back(v.exemption.text);
  for (const std::string& mention : vatMentions)
    y = p.paragraph(8.5, true, kMargin, y, width, mention) + p.s(1.5);
  for (const einvoice::Note& note : inv.notes)
    if (note.subjectCode == "TXD") y = p.paragraph(8.5, true, kMargin, y, width, note.text) + p.s(1.5);
  for (const einvoice::Note& note : inv.notes) {
    if (note.subjectCode != "PMD" && note.subjectCode != "PMT" && note.subjectCode != "AAB")
      continue;
    y = p.paragraph(7.5, false, kMargin, y, width, note.text, kMuted) + p.s(1.5);
  }
  return y;
}

// The advertising line and the seller's legal line, from `top`: returns the bottom.
double footer(const Painter& p, const EInvoice& inv, double top) {
  const double width = kRight - kMargin;
  double y = top + p.s(6);
  if (!inv.advertLine.empty())
    y = p.paragraph(9, true, kMargin, y, width, inv.advertLine, kAccent, Align::Centre);
  p.rule(kMargin, kRight, y + p.s(3), kRule);
  y += p.s(7);
  const einvoice::Party& s = inv.seller;
  std::string legal = s.name;
  for (const std::string& part : {s.legalForm, "SIREN " + grouped(s.siren, 3), s.tradeRegister,
                                  s.vatId.empty() ? std::string() : "TVA " + s.vatId})
    if (!part.empty()) legal += "  ·  " + part;
  return p.paragraph(7, false, kMargin, y, width, legal, kMuted, Align::Centre);
}

// Draws the page at `scale` (or only lays it out); returns by how much the flowing part runs
// into the foot of the page (0 or less: it fits).
double drawPage(cairo_t* cr, const PageFonts& fonts, const EInvoice& inv, double scale,
                bool draws) {
  const Painter p(cr, fonts, scale, draws);
  const double footerTop = kFooterBottom - footer(Painter(cr, fonts, scale, false), inv, 0);
  const double top = kMargin;
  double y = std::max(sellerBlock(p, inv, top), titleBlock(p, inv, top)) + p.s(22);
  y = std::max(factsBlock(p, inv, y + p.s(10)), buyerBlock(p, inv, y)) + p.s(24);
  y = linesTable(p, inv, y) + p.s(16);
  y = std::max(vatTable(p, inv, y), totalsBlock(p, inv, y)) + p.s(18);
  y = paymentBlock(p, inv, y) + p.s(10);
  y = mentionsBlock(p, inv, y);
  footer(p, inv, footerTop);
  return y - footerTop;
}

using pdf::Context;
using pdf::Surface;

}  // namespace

double invoicePageScale(const EInvoice& invoice, const PageFonts& fonts) {
  // Trial layouts, measured with the same fonts on a context that draws nothing.
  const Surface trial(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  const Context cr(cairo_create(trial.get()));
  for (double scale = 1; scale >= kSmallestScale - 1e-9; scale -= 0.05)
    if (drawPage(cr.get(), fonts, invoice, scale, false) <= 0) return scale;
  return 0;
}

std::string invoicePagePdf(const EInvoice& invoice, const PageFonts& fonts) {
  const double scale = invoicePageScale(invoice, fonts);
  if (scale == 0)
    throw PageTooLong(
        "la facture ne tient pas sur sa page, même écrite en petit : des textes de la facture "
        "(fac1.dat à fac4.dat) ou de l'en-tête (ent.dat) sont bien plus longs que la saisie ne "
        "le permet (un fichier modifié hors de billing ?) ; raccourcissez-les dans billing");
  std::string pdf;
  {
    const Surface surface(
        cairo_pdf_surface_create_for_stream(pdf::appendToString, &pdf, kA4Width, kA4Height));
    {
      const Context cr(cairo_create(surface.get()));
      drawPage(cr.get(), fonts, invoice, scale, true);
      cairo_show_page(cr.get());
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      throw FacturXError("la page de la facture ne peut pas être dessinée");
  }
  return pdf;
}

}  // namespace billing::facturx_pdf
