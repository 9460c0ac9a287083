// The sRGB ICC profile of the output intent, built into the program from the profile file of
// Debian's icc-profiles-free package (see CMakeLists.txt), so an issue never depends on a file
// outside the program.
#pragma once

#include <string_view>

namespace billing::facturx_pdf {

std::string_view srgbProfile();

}  // namespace billing::facturx_pdf
