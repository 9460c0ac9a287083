/*
 * Asks fontconfig for an upright face of one family and weight, accepts the answer only if it is
 * that very font, and turns its pattern into a cairo face. Both patterns are released on the way,
 * so the face alone is left to the caller.
 */
#include "pdf/dejavu_face.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <string>
#include <string_view>

namespace billing::pdf {

cairo_font_face_t* findDejaVuFace(const char* family, int weight) {
  FcPattern* wanted = FcPatternCreate();
  FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddInteger(wanted, FC_WEIGHT, weight);
  FcPatternAddInteger(wanted, FC_SLANT, FC_SLANT_ROMAN);
  // Both substitutions complete the pattern and have to come before FcFontMatch.
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcPatternDestroy(wanted);

  FcChar8* matchedFamily = nullptr;
  FcChar8* file = nullptr;
  int matchedWeight = 0;
  // The tests stop at the first failure, so a null match is not queried and no value is read
  // before it was found.
  const bool found = match != nullptr &&
                     FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                     std::string_view(reinterpret_cast<const char*>(matchedFamily)) == family &&
                     FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
                     FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight) == FcResultMatch &&
                     matchedWeight == weight;
  if (!found) {
    if (match != nullptr) FcPatternDestroy(match);
    throw FontMissing(std::string("police ") + family + " " +
                      (weight == FC_WEIGHT_BOLD ? "Bold " : "") +
                      "introuvable : installez le paquet Debian fonts-dejavu-core");
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  return face;
}

}  // namespace billing::pdf
