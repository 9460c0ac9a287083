// The number format of every computed amount: each formula runs in the PC's extended format
// (64-bit significand, ties to even) from the stored doubles, and only the result it stores is
// rounded to double. At a half cent that decides which way a printed amount rounds.
#pragma once

#include <limits>

namespace billing::io {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the amounts need the x87 80-bit extended format (64-bit significand)");

}  // namespace billing::io
