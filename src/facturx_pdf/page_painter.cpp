/*
 * Lays out the letterhead's blocks as stacks of paragraphs: each block starts at the top it is
 * given, hands it to Painter::paragraph, which returns the top of the next line, and returns where
 * it ended. Nothing is kept between calls, and a painter that only measures gets the same bottoms
 * as one that draws.
 */
#include "facturx_pdf/page_painter.h"

namespace billing::facturx_pdf {

// Groups are counted from the left, so the last may be shorter: "12345" by 3 gives "123 45".
// `group` must not be zero, since it divides the index.
std::string grouped(std::string_view digits, std::size_t group) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && i % group == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::string townLine(const einvoice::Party& p) {
  std::string line = p.postcode;
  if (!line.empty() && !p.town.empty()) line += ' ';
  return line + p.town;
}

double letterheadBlock(const Painter& p, const einvoice::Party& s, double top) {
  // 318 - 42.5 - 20 leaves 255.5 points. Columns are not scaled, only sizes and gaps, so a smaller
  // scale fits more text on a line.
  const double width = kMiddle - kMargin - 20;
  top = p.paragraph(14, true, kMargin, top, width, s.name, kAccent);
  top += p.s(3);
  for (const std::string& line : s.addressLines)
    top = p.paragraph(9, false, kMargin, top, width, line);
  if (!townLine(s).empty()) top = p.paragraph(9, false, kMargin, top, width, townLine(s));
  std::string phone;
  if (!s.phone.empty()) phone = "Tél. " + s.phone;
  // The dot is put in only after a phone number; a fax alone starts the line.
  if (!s.fax.empty()) phone += (phone.empty() ? "Fax " : "  ·  Fax ") + s.fax;
  if (!phone.empty()) top = p.paragraph(9, false, kMargin, top, width, phone);
  top += p.s(3);
  std::string ids = sirenText(s);
  if (!s.vatId.empty()) ids += (ids.empty() ? "TVA " : "  ·  TVA ") + s.vatId;
  if (!ids.empty()) top = p.paragraph(8, false, kMargin, top, width, ids, kMuted);
  if (!s.legalForm.empty()) top = p.paragraph(8, false, kMargin, top, width, s.legalForm, kMuted);
  if (!s.tradeRegister.empty())
    top = p.paragraph(8, false, kMargin, top, width, s.tradeRegister, kMuted);
  return top;
}

double pageFooter(const Painter& p, const einvoice::Party& s, std::string_view advertLine,
                  double top) {
  const double width = kRight - kMargin;
  double y = top + p.s(6);
  if (!advertLine.empty())
    y = p.paragraph(9, true, kMargin, y, width, advertLine, kAccent, Align::Centre);
  p.rule(kMargin, kRight, y + p.s(3), kRule);
  y += p.s(7);
  std::string legal = s.name;
  // Each part brings its own separator, so an absent one leaves no doubled dot.
  for (const std::string& part : {s.legalForm, sirenText(s), s.tradeRegister,
                                  s.vatId.empty() ? std::string() : "TVA " + s.vatId})
    if (!part.empty()) legal += "  ·  " + part;
  return p.paragraph(7, false, kMargin, y, width, legal, kMuted, Align::Centre);
}

std::string sirenText(const einvoice::Party& party) {
  return party.siren.empty() ? std::string() : "SIREN " + grouped(party.siren, 3);
}

}  // namespace billing::facturx_pdf
