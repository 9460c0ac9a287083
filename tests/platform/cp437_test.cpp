#include "platform/terminal/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

using namespace billing;

using namespace billing::platform::literals;

namespace {

// The built-in table agrees with the system's own CP437 converter for every printable byte.
TEST(Cp437, TableMatchesIconvForPrintableBytes) {
  iconv_t cd = iconv_open("UTF-32LE", "CP437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "iconv has no CP437";
  for (int b = 0x20; b <= 0xFF; ++b) {
    if (b == 0x7F) continue;  // DEL: iconv gives the control, the screen shows the house glyph
    char in = static_cast<char>(b);
    char32_t out = 0;
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(&out);
    size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1)) << b;
    EXPECT_EQ(platform::kCp437ToUnicode[b], out) << "byte " << b;
  }
  iconv_close(cd);
}

TEST(Cp437, LiteralsBecomeSingleBytes) {
  constexpr auto text = "é░═╬ü"_cp;
  static_assert(text.size() == 5);
  EXPECT_EQ(std::string_view(text), std::string("\x82\xB0\xCD\xCE\x81"));
  EXPECT_EQ(std::string_view("\x1b~11"_cp), std::string("\x1b~11"));
}

TEST(Cp437, RoundTripsThroughUtf8) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  std::string back = platform::utf8ToCp437(platform::cp437ToUtf8(all));
  // Control bytes come back from their glyphs; every byte survives.
  EXPECT_EQ(back, all);
  EXPECT_EQ(platform::utf8ToCp437("€"), "?");
}

}  // namespace
