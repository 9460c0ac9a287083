// Code page 437, the character set of everything the programs show, store and print.
// A table from each byte to its Unicode character, the reverse look-up, and a compile-time
// conversion of UTF-8 literals so that source files can spell texts with their characters.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace billing::platform {

// The Unicode character shown for each code page 437 byte (0x00-0x1F are the PC glyphs).
inline constexpr std::array<char32_t, 256> kCp437ToUnicode = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// The code page 437 byte of a Unicode character, or nothing when it has none.
// 0x00-0x1F map back only from their glyphs, never from the control characters.
constexpr std::optional<unsigned char> unicodeToCp437(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kCp437ToUnicode.size(); ++i) {
    if (i != 0 && kCp437ToUnicode[i] == c) return static_cast<unsigned char>(i);
  }
  return std::nullopt;
}

namespace detail {

// Decodes one UTF-8 sequence at s[i]; advances i. Invalid input yields U+FFFD.
constexpr char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = (b >= 0xF0) ? 3 : (b >= 0xE0) ? 2 : (b >= 0xC0) ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t c = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFD;
    auto n = static_cast<unsigned char>(s[i++]);
    if ((n & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (n & 0x3F);
  }
  return c;
}

template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

consteval std::size_t cp437Length(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    decodeUtf8(utf8, i);
    ++n;
  }
  return n;
}

// A fixed code page 437 text made at compile time; converts to std::string_view.
template <std::size_t N>
struct Cp437Text {
  char bytes[N + 1]{};
  constexpr operator std::string_view() const { return {bytes, N}; }
  constexpr std::string_view view() const { return {bytes, N}; }
  std::string str() const { return std::string(bytes, N); }
  static constexpr std::size_t size() { return N; }
};

void characterOutsideCodePage437();  // not constexpr: calling it at compile time fails the build

}  // namespace detail

namespace detail {

template <Utf8Literal L>
consteval auto convertLiteral() {
  constexpr std::size_t n = cp437Length(L.view());
  Cp437Text<n> out{};
  std::string_view s = L.view();
  std::size_t o = 0;
  for (std::size_t i = 0; i < s.size();) {
    char32_t c = decodeUtf8(s, i);
    // Control characters (ESC, CR, LF) stand for themselves.
    auto b =
        c < 0x20 ? std::optional<unsigned char>(static_cast<unsigned char>(c)) : unicodeToCp437(c);
    if (!b) characterOutsideCodePage437();
    out.bytes[o++] = static_cast<char>(*b);
  }
  return out;
}

// One static copy of each converted literal, so a string_view of it never dangles.
template <Utf8Literal L>
inline constexpr auto kConvertedLiteral = convertLiteral<L>();

}  // namespace detail

// "é"_cp is the one byte 130. A character outside code page 437 in a literal fails the build.
// The result lives for the whole program: keeping a std::string_view of it is safe.
template <detail::Utf8Literal L>
consteval const auto& operator""_cp() {
  return detail::kConvertedLiteral<L>;
}

// Run-time conversions, for showing texts on a UTF-8 terminal and for tests.
std::string cp437ToUtf8(std::string_view cp437);
// Converts UTF-8 to code page 437; characters without a byte become '?'.
std::string utf8ToCp437(std::string_view utf8);
// Appends the UTF-8 form of one character.
void appendUtf8(std::string& out, char32_t c);

}  // namespace billing::platform

// Lets every file write "texte"_cp after `using namespace platform::literals;`.
namespace billing::platform::literals {
using billing::platform::operator""_cp;
}
