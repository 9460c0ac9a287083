// What the pages of facturx are drawn with: the A4 page's margins and columns, its colours, the
// painter (the page's text measured and drawn at a scale, rules, frames and tints) and the
// letterhead's blocks (the seller at the top left, the advertising and legal lines at the foot),
// shared by the invoice page and the reminder letter.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "einvoice/einvoice.h"
#include "facturx_pdf/page_text.h"

namespace billing::facturx_pdf {

// A4 portrait, in PostScript points.
inline constexpr double kA4Width = 595.2756;
inline constexpr double kA4Height = 841.8898;

inline constexpr double kMargin = 42.5;  // 15 mm
inline constexpr double kRight = kA4Width - kMargin;
inline constexpr double kMiddle = 318;  // left edge of the right-hand column (buyer, totals)
inline constexpr double kFooterBottom = kA4Height - 25;  // the foot of the page ends here

struct Colour {
  double r, g, b;
};
inline constexpr Colour kInk{0.12, 0.12, 0.14};
inline constexpr Colour kAccent{0.11, 0.25, 0.43};
inline constexpr Colour kMuted{0.40, 0.42, 0.45};
inline constexpr Colour kRule{0.76, 0.79, 0.83};
inline constexpr Colour kTint{0.92, 0.94, 0.97};
inline constexpr Colour kWhite{1, 1, 1};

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
std::string grouped(std::string_view digits, std::size_t group);
// « SIREN 732 829 320 », or nothing for a party without one (a received foreign invoice).
std::string sirenText(const einvoice::Party& party);

// "75001 Paris": the postcode and the town.
std::string townLine(const einvoice::Party& p);

// The seller's block, top left from `top`: returns the bottom.
double letterheadBlock(const Painter& p, const einvoice::Party& seller, double top);

// The advertising line and the seller's legal line, from `top`: returns the bottom.
double pageFooter(const Painter& p, const einvoice::Party& seller, std::string_view advertLine,
                  double top);

}  // namespace billing::facturx_pdf
