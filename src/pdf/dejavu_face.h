// A DejaVu face found through fontconfig, as a cairo font face: the typefaces of the PDF
// documents (DejaVu Sans Mono for printed pages, DejaVu Sans for the invoice page).
#pragma once

#include <cairo.h>

#include "pdf/pdf_error.h"

namespace billing::pdf {

// The installed face of `family` (a DejaVu family) at this fontconfig weight, upright.
// fontconfig always answers with some font, so the family and weight of the match are checked:
// a look-alike would change the page. Throws FontMissing. The caller destroys the face.
cairo_font_face_t* findDejaVuFace(const char* family, int weight);

// The regular and the bold face of a document, released together.
class FacePair {
 public:
  ~FacePair() {
    cairo_font_face_destroy(regular_);
    cairo_font_face_destroy(bold_);
  }
  FacePair(const FacePair&) = delete;
  FacePair& operator=(const FacePair&) = delete;

  cairo_font_face_t* face(bool bold) const { return bold ? bold_ : regular_; }

 protected:
  // `find(bold)` gives each face or throws; the regular face is released when the bold one
  // cannot be found.
  template <typename Find>
  explicit FacePair(Find find) : regular_(find(false)) {
    try {
      bold_ = find(true);
    } catch (...) {
      cairo_font_face_destroy(regular_);
      throw;
    }
  }

 private:
  cairo_font_face_t* regular_ = nullptr;
  cairo_font_face_t* bold_ = nullptr;
};

}  // namespace billing::pdf
