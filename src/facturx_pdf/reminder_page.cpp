/*
 * Draws a payment reminder on one A4 page, from letterhead to legal line, and hands back the PDF
 * bytes. Each block takes the height at which it starts and returns the height at which it ends,
 * so the order of the calls is the layout. The amounts arrive already worked out in the letter,
 * and only the total to pay is added up here. Cairo streams the page into a string, which is
 * returned once the surface has finished without error.
 */
#include "facturx_pdf/reminder_page.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "facturx_pdf/french_numbers.h"
#include "facturx_pdf/page_painter.h"
#include "facturx_pdf/pdfa_file.h"
#include "pdf/cairo_handles.h"

namespace billing::facturx_pdf {
namespace {

std::string money(const einvoice::Amount& a, const ReminderLetter& l) {
  return frenchMoney(einvoice::amountText(a), l.currency);
}

// The client's address, on the right where a window envelope shows it: returns the bottom.
double addressBlock(const Painter& p, const einvoice::Party& b, double top) {
  const double x = kMiddle + p.s(10);
  const double width = kRight - x;
  double y = p.paragraph(11, true, x, top, width, b.name);
  for (const std::string& line : b.addressLines) y = p.paragraph(10, false, x, y, width, line);
  // Skipped when empty, so that no blank line is left under the address.
  if (!townLine(b).empty()) y = p.paragraph(10, false, x, y, width, townLine(b));
  return y;
}

// What is asked, line by line, and the total to pay: returns the bottom.
double amountsTable(const Painter& p, const ReminderLetter& l, double top) {
  std::vector<std::pair<std::string, einvoice::Amount>> rows = {
      {"Montant de la facture", l.invoiceTotal}};
  // Credits and payments are shown negated, so the column reads as a subtraction: 120000 cents
  // invoiced, -20000 credited and -50000 paid lead to 50000 remaining. The remainder itself comes
  // from the letter and is not recomputed.
  if (l.credited.cents != 0) rows.push_back({"Avoirs", {-l.credited.cents}});
  if (l.paid.cents != 0) rows.push_back({"Déjà réglé", {-l.paid.cents}});
  rows.push_back({"Reste dû sur la facture", l.remaining});
  // The rate decides whether this row appears, not the amount: with a known rate, a penalty of
  // zero is still listed.
  if (!l.penaltyRate.empty())
    rows.push_back({"Pénalités de retard (" + l.penaltyRate + " % l'an, " +
                        std::to_string(l.daysLate) + " jours)",
                    l.penalty});
  if (l.indemnity.cents != 0)
    rows.push_back({"Indemnité forfaitaire pour frais de recouvrement", l.indemnity});
  const double left = kMargin + p.s(20), right = kRight - p.s(20);
  double y = top;
  for (const auto& [label, amount] : rows) {
    p.write(10, false, left, y, label);
    p.write(10, false, right, y, money(amount, l), Align::Right);
    y += p.advance(10) + p.s(3);
  }
  p.rule(left, right, y, kRule);
  y += p.s(5);
  // The invoice total, credits and payments are already inside the remainder, so adding them again
  // would count them twice. For example 50000 + 1200 + 4000 gives 55200 cents.
  const einvoice::Amount total{l.remaining.cents + l.penalty.cents + l.indemnity.cents};
  // The tint is painted before the text, which it would otherwise cover. It starts 6 units left of
  // the labels, and the 12 added to the width leave the same 6 on the right.
  p.fill(left - p.s(6), y - p.s(3), right - left + p.s(12), p.advance(11) + p.s(6), kTint);
  p.write(11, true, left, y, "Total à régler", Align::Left, kAccent);
  p.write(11, true, right, y, money(total, l), Align::Right, kAccent);
  return y + p.advance(11) + p.s(6);
}

void drawLetter(cairo_t* cr, const PageFonts& fonts, const ReminderLetter& l) {
  const Painter p(cr, fonts, 1, true);
  const double width = kRight - kMargin;
  double y = letterheadBlock(p, l.seller, kMargin);
  // The address starts at a fixed height whatever the letterhead's length, and the lower of the
  // two blocks decides where the date goes. A letterhead ending at 150 and an address ending at
  // 190 give max(180, 190) + 30 = 220.
  y = std::max(y + 30, addressBlock(p, l.buyer, kMargin + 90)) + 30;
  p.write(10, false, kRight, y, "Le " + frenchDate(l.date), Align::Right);
  y += p.advance(10) + 18;
  y = p.paragraph(16, true, kMargin, y, width,
                  "Relance : facture n° " + l.invoiceNumber + " impayée", kAccent) +
      14;
  const auto para = [&](const std::string& text) {
    y = p.paragraph(10, false, kMargin, y, width, text) + 8;
  };
  para("Madame, Monsieur,");
  std::string late = "Sauf erreur de notre part, la facture n° " + l.invoiceNumber + " du " +
                     frenchDate(l.invoiceDate) + ", échue le " + frenchDate(l.dueDate) +
                     ", n'est pas réglée à ce jour";
  // 0 days ends the sentence with a plain full stop, 1 gives " (1 jour de retard)." and 12 gives "
  // (12 jours de retard).".
  late += l.daysLate > 0 ? " (" + std::to_string(l.daysLate) +
                               (l.daysLate == 1 ? " jour de retard)." : " jours de retard).")
                         : ".";
  para(late);
  y = amountsTable(p, l, y + 4) + 12;
  std::string how = "Nous vous remercions de bien vouloir régler cette somme dès réception";
  if (!l.iban.empty()) {
    how += ", par virement sur le compte IBAN " + grouped(l.iban, 4);
    if (!l.bic.empty()) how += " (BIC " + l.bic + ")";
  }
  para(how + ", en rappelant la référence " + l.invoiceNumber + ".");
  if (!l.penaltyRate.empty() || l.indemnity.cents != 0)
    para("Les pénalités courent jusqu'au paiement, sur ce qui reste dû chaque jour, comme "
         "l'indiquent nos conditions de règlement.");
  para("Si votre règlement nous est parvenu entre-temps, nous vous prions de ne pas tenir "
       "compte de ce courrier.");
  para("Veuillez agréer, Madame, Monsieur, l'expression de nos salutations distinguées.");
  p.paragraph(10, true, kMiddle, y + 10, kRight - kMiddle, l.seller.name);
  // Laid out from height 0, the footer returns its own height. The second call starts that far
  // above kFooterBottom, so the footer ends there however many lines it takes.
  const double footerHeight = pageFooter(Painter(cr, fonts, 1, false), l.seller, l.advertLine, 0);
  pageFooter(p, l.seller, l.advertLine, kFooterBottom - footerHeight);
}

}  // namespace

std::string reminderPagePdf(const ReminderLetter& letter) {
  const PageFonts fonts;
  // Declared outside the block because the surface writes to it through a bare pointer until it is
  // finished.
  std::string pdf;
  {
    const pdf::Surface surface(
        cairo_pdf_surface_create_for_stream(pdf::appendToString, &pdf, kA4Width, kA4Height));
    {
      const pdf::Context cr(cairo_create(surface.get()));
      drawLetter(cr.get(), fonts, letter);
      cairo_show_page(cr.get());
    }
    // Finishing writes out the rest of the PDF, so the status is read only afterwards: a failure
    // during this last write would be missed by an earlier check.
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
      throw FacturXError("la lettre de relance ne peut pas être dessinée");
  }
  return pdf;
}

}  // namespace billing::facturx_pdf
