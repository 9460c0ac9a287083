/*
 * Turns each code page 437 byte into one ASCII character, then builds the name in a single pass
 * that folds runs of dashes as they arrive.
 */
#include "io/safe_name.h"

namespace billing::io {
namespace {

constexpr std::size_t kLongestPart = 40;

// The letter without its accent of code page 437 bytes 0x80-0xA5 ('-' for the currency signs).
constexpr std::string_view kAccentedLetters = "CueaaaaceeeiiiAAEaAooouuyOU----faiounN";
static_assert(kAccentedLetters.size() == 0xA6 - 0x80);

char safeCharacter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return char(c);
  if (c >= 0x80 && c < 0xA6) return kAccentedLetters[c - 0x80];
  return '-';
}

}  // namespace

std::string safeNamePart(std::string_view cp437) {
  std::string part;
  for (char ch : cp437) {
    const char safe = safeCharacter(static_cast<unsigned char>(ch));
    if (safe == '-' && (part.empty() || part.back() == '-')) continue;
    // A cut at the limit can leave a dash last; the loop below strips it, giving 39 characters.
    if (part.size() == kLongestPart) break;
    part += safe;
  }
  while (!part.empty() && part.back() == '-') part.pop_back();
  return part;
}

}  // namespace billing::io
