// Texts between the records (code page 437) and the e-invoice (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace billing::einvoice {

// The record's code page 437 text as UTF-8, without the blanks at either end.
std::string utf8Text(std::string_view cp437);

// For comparing names without regard to case: ASCII and Latin-1 capitals made small.
std::string foldedCase(std::string_view utf8);

}  // namespace billing::einvoice
