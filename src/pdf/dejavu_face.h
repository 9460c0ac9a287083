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

}  // namespace billing::pdf
