// File names made from what the user typed: only characters safe in a file name on any system.
#pragma once

#include <string>
#include <string_view>

namespace billing::io {

// A code page 437 text reduced to ASCII letters (accents dropped), digits and '-': every other
// run of characters becomes one '-', none at either end, at most 40 characters.
std::string safeNamePart(std::string_view cp437);

}  // namespace billing::io
