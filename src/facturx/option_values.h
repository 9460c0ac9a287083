// The values of facturx's options read by their kind (a date, an amount, a rate...), the way a
// French user types them: "15/12/2026", "1234,56" or "1234.56", "5,5".
#pragma once

#include <string_view>

#include "facturx/operation.h"

namespace billing::facturx {

// Reads `text` as a value of `spec`'s kind into `into` (text included); false when it is not
// one (an empty text included, save for a value that may be left out).
bool readOptionValue(const OptionSpec& spec, std::string_view text, GivenOption& into);

}  // namespace billing::facturx
