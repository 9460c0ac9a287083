// The typeface of the printed pages: DejaVu Sans Mono, regular and bold, found through
// fontconfig, as cairo font faces.
#pragma once

#include <cairo.h>

#include "pdf/pdf_error.h"

namespace billing::pdf {

class MonospaceFont {
 public:
  // Looks the two faces up; throws FontMissing.
  MonospaceFont();
  ~MonospaceFont();
  MonospaceFont(const MonospaceFont&) = delete;
  MonospaceFont& operator=(const MonospaceFont&) = delete;

  cairo_font_face_t* face(bool bold) const { return bold ? bold_ : regular_; }

 private:
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

}  // namespace billing::pdf
