// Text on the invoice page: DejaVu Sans (proportional; its figures all have one width, so
// amounts set flush right line up digit under digit), measured with cairo, drawn flush left,
// flush right or centred, and wrapped into lines that fit a width.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

#include "pdf/dejavu_face.h"

namespace billing::facturx_pdf {

struct TextStyle {
  double size = 9;
  bool bold = false;
};

enum class Align { Left, Right, Centre };

// The two faces of the page; throws pdf::FontMissing.
class PageFonts : public pdf::FacePair {
 public:
  // `folder` holds the faces' files as fonts-dejavu-core installs them; when they are not
  // there, fontconfig finds the faces.
  explicit PageFonts(const std::string& folder = kDejaVuFolder);

  static constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";
};

// Draws and measures on one cairo context with the page's faces.
class PageText {
 public:
  PageText(cairo_t* cr, const PageFonts& fonts);

  double width(const TextStyle& style, std::string_view utf8) const;
  // The font's line height (ascent plus descent) at a size.
  double lineHeight(const TextStyle& style) const;
  // x is the left edge, the right edge or the centre, as `align` says; y the baseline.
  void draw(const TextStyle& style, double x, double y, std::string_view utf8,
            Align align = Align::Left) const;
  // The text in lines no wider than `width`: broken at blanks, a word longer than a line cut
  // between two characters. Line ends in the text start new lines. Always at least one line.
  std::vector<std::string> wrap(const TextStyle& style, std::string_view utf8, double width) const;

 private:
  void select(const TextStyle& style) const;
  cairo_t* cr_;
  const PageFonts& fonts_;
};

}  // namespace billing::facturx_pdf
