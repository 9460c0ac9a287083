#include "pdf/monospace_font.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <string_view>

namespace billing::pdf {

namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";

// The installed face of the family with this weight. fontconfig always answers with some font,
// so the family of the match is checked; a look-alike would change the page.
cairo_font_face_t* findFace(int weight) {
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
  FcPatternAddInteger(wanted, FC_WEIGHT, weight);
  FcPatternAddInteger(wanted, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);

  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  int matchedWeight = 0;
  const bool found = match != nullptr &&
                     FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                     std::string_view(reinterpret_cast<const char*>(family)) == kFamily &&
                     FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                     FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight) == FcResultMatch &&
                     matchedWeight == weight;
  if (!found) {
    if (match != nullptr) FcPatternDestroy(match);
    throw FontMissing(std::string("police DejaVu Sans Mono ") +
                      (weight == FC_WEIGHT_BOLD ? "Bold " : "") +
                      "introuvable : installez le paquet Debian fonts-dejavu-core");
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  return face;
}

}  // namespace

MonospaceFont::MonospaceFont() {
  regular_ = findFace(FC_WEIGHT_REGULAR);
  try {
    bold_ = findFace(FC_WEIGHT_BOLD);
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
