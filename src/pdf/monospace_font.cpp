/*
 * Binds the shared face pair to one family; the base constructor calls the lambda for regular,
 * then for bold.
 */
#include "pdf/monospace_font.h"

#include <fontconfig/fontconfig.h>

#include "pdf/dejavu_face.h"

namespace billing::pdf {

namespace {

constexpr const char* kFamily = "DejaVu Sans Mono";

}  // namespace

MonospaceFont::MonospaceFont()
    : FacePair([](bool bold) {
        return findDejaVuFace(kFamily, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
      }) {}

}  // namespace billing::pdf
