// The typeface of the printed pages: DejaVu Sans Mono, regular and bold, found through
// fontconfig, as cairo font faces.
#pragma once

#include <cairo.h>

#include "pdf/dejavu_face.h"
#include "pdf/pdf_error.h"

namespace billing::pdf {

class MonospaceFont : public FacePair {
 public:
  // Looks the two faces up; throws FontMissing.
  MonospaceFont();
};

}  // namespace billing::pdf
