#include "io/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace billing;

namespace {

using billing::io::formatFree;
using billing::io::formatUsing;
using billing::io::parseNumber;
using billing::io::scanNumber;

struct FreeCase {
  double value;
  const char* text;
};

TEST(FormatFree, SignPositionShortestDigitsAndTrailingBlank) {
  const FreeCase cases[] = {
      {6, " 6 "},
      {12.5, " 12.5 "},
      {-3, "-3 "},
      {0.5, " .5 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {0.25, " .25 "},
      {-0.25, "-.25 "},
      {9.95, " 9.95 "},     // shortest round trip, never 9.949999999999999
      {0.1 + 0.2, " .3 "},  // 17 digits needed: 16 are used
      {100, " 100 "},       // whole numbers keep their zeros, no point
      {1234.5678, " 1234.5678 "},
      {0.05, " .05 "},
      {1e15, " 1000000000000000 "},  // 16 integer digits: still plain
      {1e16, " 1E+16 "},             // 17 integer digits: exponent form
      {-1.5e17, "-1.5E+17 "},
      {1e-16, " .0000000000000001 "},
      {2e-20, " 2E-20 "},
      {2.0 / 3.0, " .6666666666666666 "},
  };
  for (const auto& c : cases) EXPECT_EQ(formatFree(c.value), c.text) << c.value;
}

TEST(FormatFree, ReadsBackAsTheSameValueWhenSixteenDigitsSuffice) {
  for (double v : {9.95, 6.975, 123456.789, 0.001, -42.125, 1.0 / 3.0, 1e-7}) {
    auto back = parseNumber(formatFree(v));
    ASSERT_TRUE(back.has_value()) << v;
    EXPECT_EQ(*back, v) << formatFree(v);
  }
}

struct UsingCase {
  const char* pattern;
  double value;
  const char* text;
};

TEST(FormatUsing, RoundsAlignsAndOverflows) {
  const UsingCase cases[] = {
      {"###.##", 45.5, " 45.50"},
      {"###.##", 7, "  7.00"},
      {"###.##", 123.456, "123.46"},
      {"###.##", 0.5, "  0.50"},
      {"###.##", 1000, "%1000.00"},
      {"###.##", 999.995, "%1000.00"},  // rounding itself can overflow the places
      {"###.##", -12.5, "-12.50"},      // the sign takes one of the places
      {"###.##", -123.4, "%-123.40"},
      {"##.##", -0.5, "-0.50"},
      {"##.##", 0.004, " 0.00"},
      {"##.##", -0.004, " 0.00"},  // rounds to zero: no sign
      {"####.## ", 12.3, "  12.30 "},
      {"####.## ", 12345, "%12345.00 "},
      {"#####.##", 0, "    0.00"},
      {"####.##", 0.125, "   0.13"},  // exactly half a cent: away from zero
      {"####.##", -0.125, "  -0.13"},
      {"####.##", 6.975, "   6.97"},                // typed 6.975 is just below
      {"####.##", 37.5 * (18.6 / 100), "   6.98"},  // just above 6.975
      {"####.##", 2.675, "   2.67"},                // below 2.675 in binary
      {"####.##", 1.005, "   1.00"},
      {"####.##", 0.015, "   0.01"},  // 0.01499999...
      {"####.##", 0.375, "   0.38"},  // exact half
  };
  for (const auto& c : cases)
    EXPECT_EQ(formatUsing(c.pattern, c.value), c.text) << c.pattern << " " << c.value;
}

TEST(FormatUsing, ValueJustBelowHalfCentDoesNotRoundUp) {
  // The exact binary value decides, not a decimal approximation of it.
  const double justBelow = std::nextafter(0.125, 0.0);
  EXPECT_EQ(formatUsing("##.##", justBelow), " 0.12");
  EXPECT_EQ(formatUsing("##.##", std::nextafter(0.125, 1.0)), " 0.13");
}

TEST(FormatUsing, HugeValuesKeepAllIntegerDigits) {
  EXPECT_EQ(formatUsing("##.##", 1e20), "%100000000000000000000.00");
}

struct ParseCase {
  const char* text;
  std::optional<double> value;
};

TEST(ParseNumber, AcceptsDecimalNumbersOnly) {
  const ParseCase cases[] = {
      {"", 0.0},
      {"   ", 0.0},
      {"12.5", 12.5},
      {"  -3  ", -3.0},
      {"+7", 7.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1E3", 1000.0},
      {"2.5e-1", 0.25},
      {"1e", std::nullopt},  // an exponent needs digits
      {"12,5", std::nullopt},
      {"abc", std::nullopt},
      {"12a", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"1 2", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"1e999", std::nullopt},  // no double holds it
      {"1e-999", 0.0},          // too small: zero
  };
  for (const auto& c : cases) EXPECT_EQ(parseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ScanNumber, TakesTheLongestLeadingNumber) {
  EXPECT_EQ(scanNumber("150.00 ").length, 6u);
  EXPECT_EQ(scanNumber("150.00 ").value, 150.0);
  EXPECT_EQ(scanNumber("3abc").value, 3.0);
  EXPECT_EQ(scanNumber("1e+").length, 1u);  // the "e" without digits is not part of it
  EXPECT_EQ(scanNumber("abc").length, 0u);
  EXPECT_EQ(scanNumber("-.25").value, -0.25);
}

}  // namespace
