#include "pdf/monospace_font.h"

#include <fontconfig/fontconfig.h>

#include "pdf/dejavu_face.h"

namespace billing::pdf {

namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";

}  // namespace

MonospaceFont::MonospaceFont() {
  regular_ = findDejaVuFace(kFamily, FC_WEIGHT_REGULAR);
  try {
    bold_ = findDejaVuFace(kFamily, FC_WEIGHT_BOLD);
  } catch (...) {
    cairo_font_face_destroy(regular_);
    throw;
  }
}

MonospaceFont::~MonospaceFont() {
  cairo_font_face_destroy(regular_);
  cairo_font_face_destroy(bold_);
}

}  // namespace billing::pdf
