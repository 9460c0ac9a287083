#include "facturx_pdf/invoice_page.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "facturx_pdf/french_numbers.h"
#include "facturx_pdf/page_painter.h"
#include "facturx_pdf/pdfa_file.h"
#include "pdf/cairo_handles.h"

namespace billing::facturx_pdf {

namespace {

using einvoice::EInvoice;

// The page is drawn smaller, step by step, until it fits; below this it stops shrinking.
constexpr double kSmallestScale = 0.55;

std::string money(const einvoice::Amount& a, const EInvoice& inv) {
  return frenchMoney(einvoice::amountText(a), inv.currency);
}

std::string unitName(const std::string& code) {
  if (code == "HUR") return "heure";
  if (code == "C62") return "unité";
  return code;
}

// The page's title: what kind of document it is.
const char* titleOf(const EInvoice& inv) {
  if (inv.typeCode == einvoice::kCreditNoteType) return "AVOIR";
  if (inv.typeCode == einvoice::kDepositType) return "FACTURE D'ACOMPTE";
  return "FACTURE";
}

// Lines of text set flush right in the right-hand column from `top`: returns the bottom.
double rightLines(const Painter& p, double size, bool bold, double top, std::string_view text,
                  Colour c = kInk) {
  for (const std::string& line : p.text().wrap(p.style(size, bold), text, kRight - kMiddle)) {
    p.write(size, bold, kRight, top, line, Align::Right, c);
    top += p.advance(size);
  }
  return top;
}

// The title and the number, top right, then for a credit note the invoice it cancels and its
// reason: returns the bottom.
double titleBlock(const Painter& p, const EInvoice& inv, double top) {
  const char* title = titleOf(inv);
  // A long title is drawn smaller so that it stays in the right-hand column.
  const double size = std::min(24.0, 24.0 * (kRight - kMiddle) / p.width(24, true, title));
  p.write(size, true, kRight, top, title, Align::Right, kAccent);
  top += p.advance(size);
  top = rightLines(p, 12, true, top, "N° " + inv.number);
  if (inv.typeCode != einvoice::kCreditNoteType) return top;
  top += p.s(4);
  for (const einvoice::PrecedingInvoice& invoice : inv.precedingInvoices)
    top = rightLines(p, 9.5, true, top,
                     "Avoir sur la facture " + invoice.number + " du " +
                         frenchDate(invoice.issueDate));
  for (const einvoice::Note& note : inv.notes)
    if (note.subjectCode == "ACD") top = rightLines(p, 9, false, top, "Motif : " + note.text);
  return top;
}

// Dates and references, left of the buyer: returns the bottom.
double factsBlock(const Painter& p, const EInvoice& inv, double top) {
  std::vector<std::pair<std::string, std::string>> rows = {
      {inv.typeCode == einvoice::kCreditNoteType ? "Date de l'avoir" : "Date de facture",
       frenchDate(inv.issueDate)}};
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
  if (!b.siren.empty()) y = p.paragraph(8, false, x, y, width, sirenText(b), kMuted);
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
  if (inv.totals.prepaid.cents != 0) {
    // A final invoice after deposits: each deposit deducted, then what is left to pay. An
    // invoice read back from its XML knows only their total.
    std::int64_t listed = 0;
    for (const einvoice::PrecedingInvoice& deposit : inv.precedingInvoices)
      listed += deposit.deducted.cents;
    if (listed == inv.totals.prepaid.cents) {
      for (const einvoice::PrecedingInvoice& deposit : inv.precedingInvoices) {
        const std::string label =
            "Acompte " + deposit.number + " du " + frenchDate(deposit.issueDate);
        row(label.c_str(), einvoice::Amount{-deposit.deducted.cents}, false);
      }
    } else {
      row("Déjà payé", einvoice::Amount{-inv.totals.prepaid.cents}, false);
    }
    row("Reste à payer", inv.totals.duePayable, true);
  } else if (inv.totals.duePayable != inv.totals.grandTotal) {
    row("Net à payer", inv.totals.duePayable, true);
  }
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

// Draws the page at `scale` (or only lays it out); returns by how much the flowing part runs
// into the foot of the page (0 or less: it fits).
double drawPage(cairo_t* cr, const PageFonts& fonts, const EInvoice& inv, double scale,
                bool draws) {
  const Painter p(cr, fonts, scale, draws);
  const double footerTop = kFooterBottom - pageFooter(Painter(cr, fonts, scale, false), inv.seller, inv.advertLine, 0);
  const double top = kMargin;
  double y = std::max(letterheadBlock(p, inv.seller, top), titleBlock(p, inv, top)) + p.s(22);
  y = std::max(factsBlock(p, inv, y + p.s(10)), buyerBlock(p, inv, y)) + p.s(24);
  y = linesTable(p, inv, y) + p.s(16);
  y = std::max(vatTable(p, inv, y), totalsBlock(p, inv, y)) + p.s(18);
  y = paymentBlock(p, inv, y) + p.s(10);
  y = mentionsBlock(p, inv, y);
  pageFooter(p, inv.seller, inv.advertLine, footerTop);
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
