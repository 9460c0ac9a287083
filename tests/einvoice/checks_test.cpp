/*
 * Checks the validators for the identifiers and dates of an e-invoice: SIREN, VAT number, IBAN,
 * BIC and typed dates. They work on text and keep no state, so the cases can run in any order. The
 * IBAN check expects blanks to be removed beforehand with withoutBlanks, while the date parser
 * ignores blanks around the date itself.
 */
#include "einvoice/checks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace billing::einvoice;

namespace {

// Shared by the SIREN, VAT and IBAN tables: a text and whether its check must accept it.
struct KeyCase {
  const char* text;
  bool valid;
};

class SirenKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SirenKey, LuhnKeyOfNineDigits) {
  EXPECT_EQ(isValidSiren(GetParam().text), GetParam().valid) << GetParam().text;
}

// Counting from the right, every second digit is doubled, less 9 when above 9, and the sum must be
// a multiple of 10. For 732829320 that is 0+4+3+9+2+7+2+6+7 = 40; ending in 1 it is 41.
INSTANTIATE_TEST_SUITE_P(Cases, SirenKey,
                         ::testing::Values(KeyCase{"732829320", true}, KeyCase{"552100554", true},
                                           KeyCase{"443061841", true},
                                           KeyCase{"732829321", false},  // last digit off
                                           KeyCase{"737829320", false},  // a doubled digit off
                                           KeyCase{"73282932", false},   // eight digits
                                           KeyCase{"7328293200", false},
                                           KeyCase{"73282932A", false}, KeyCase{"", false}));

TEST(VatNumber, FrenchKeyComputedFromTheSiren) {
  // The key is (12 + 3 × (SIREN mod 97)) mod 97. Here the remainder is 43, and 12 + 129 = 141
  // leaves 44.
  EXPECT_EQ(frenchVatId("732829320"), "FR44732829320");
  EXPECT_EQ(frenchVatId("552100554"), "FR96552100554");
  // The remainder 94 gives 294, which leaves 3: the key must be padded to two digits or the number
  // is one character short.
  EXPECT_EQ(frenchVatId("100000207"), "FR03100000207");  // a key of one digit
}

class VatKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(VatKey, FrenchNumbersMustMatchTheirSiren) {
  EXPECT_EQ(isValidVatId(GetParam().text), GetParam().valid) << GetParam().text;
}

// A French number needs both a valid SIREN and the key computed from it. The German cases show the
// limits of form: capitals for the country, no hyphen, and not as many as 14 characters after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, VatKey,
    ::testing::Values(KeyCase{"FR44732829320", true}, KeyCase{"FR45732829320", false},  // wrong key
                      KeyCase{"FR44732829321", false},                                  // bad SIREN
                      KeyCase{"FR4473282932", false}, KeyCase{"FRXX732829320", false},
                      KeyCase{"DE123456789", true}, KeyCase{"de123456789", false},
                      KeyCase{"DE12345678901234", false}, KeyCase{"DE12-456", false}));

class IbanKey : public ::testing::TestWithParam<KeyCase> {};

// The first four characters move to the end, letters count as 10 to 35, and the resulting number
// must leave 1 when divided by 97.
TEST_P(IbanKey, Mod97RemainderIsOne) {
  EXPECT_EQ(isValidIban(GetParam().text), GetParam().valid) << GetParam().text;
}

// One refused case has a wrong last digit, another two neighbouring digits swapped. Lower case and
// blanks are refused too, even when the digits are right.
INSTANTIATE_TEST_SUITE_P(Cases, IbanKey,
                         ::testing::Values(KeyCase{"FR7630006000011234567890189", true},
                                           KeyCase{"DE89370400440532013000", true},
                                           KeyCase{"GB82WEST12345698765432", true},
                                           KeyCase{"FR7630006000011234567890188", false},
                                           KeyCase{"FR7630006000011234567809189", false},
                                           KeyCase{"fr7630006000011234567890189", false},
                                           KeyCase{"FR76 3000 6000 0112 3456 7890 189", false},
                                           KeyCase{"FR76", false}));

TEST(Iban, BlanksAsUsuallyWrittenAreDropped) {
  EXPECT_TRUE(isValidIban(withoutBlanks("FR76 3000 6000 0112 3456 7890 189")));
  EXPECT_EQ(withoutBlanks(" 732 829\t320 "), "732829320");
}

// The lengths on either side, 7 and 10, must fail: the branch is given with all three characters
// or not at all.
TEST(Bic, EightOrElevenCharacters) {
  EXPECT_TRUE(isValidBic("AGRIFRPP"));
  EXPECT_TRUE(isValidBic("AGRIFRPP882"));
  EXPECT_FALSE(isValidBic("AGRIFRP"));
  EXPECT_FALSE(isValidBic("AGR1FRPP"));
  // The country code, letters 5 and 6, is letters too.
  EXPECT_FALSE(isValidBic("AGRIF1PP"));
  EXPECT_FALSE(isValidBic("AGRI12PP"));
  EXPECT_FALSE(isValidBic("AGRIFRPP88"));
}

struct DateCase {
  const char* typed;
  // No value means the text must be refused.
  std::optional<Date> date;
};

class TypedDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(TypedDate, EveryFormAndItsFaults) {
  const std::optional<Date> got = parseTypedDate(GetParam().typed);
  EXPECT_EQ(got.has_value(), GetParam().date.has_value()) << GetParam().typed;
  // The dates are compared only when both exist, so an empty optional is never read; a mismatch in
  // presence is already reported above.
  if (got && GetParam().date) {
    EXPECT_EQ(*got, *GetParam().date) << GetParam().typed;
  }
}

// Day and month may have one digit, but a two-digit year is read only with slashes, and the
// separators must match. 2000 has a 29 February and 2100 has not, as a century year must be
// divisible by 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedDate,
    ::testing::Values(
        DateCase{"15/01/2026", Date{2026, 1, 15}}, DateCase{"5/1/2026", Date{2026, 1, 5}},
        DateCase{" 15/01/2026 ", Date{2026, 1, 15}}, DateCase{"15/01/26", Date{2026, 1, 15}},
        DateCase{"15.01.2026", Date{2026, 1, 15}}, DateCase{"15-01-2026", Date{2026, 1, 15}},
        DateCase{"2026-01-15", Date{2026, 1, 15}},
        // Two-digit years as %y: 69-99 the 1900s, 00-68 the 2000s.
        DateCase{"01/01/68", Date{2068, 1, 1}}, DateCase{"01/01/69", Date{1969, 1, 1}},
        DateCase{"12/03/94", Date{1994, 3, 12}}, DateCase{"01/01/00", Date{2000, 1, 1}},
        // Calendar days.
        DateCase{"29/02/2024", Date{2024, 2, 29}}, DateCase{"29/02/2026", std::nullopt},
        DateCase{"29/02/2000", Date{2000, 2, 29}}, DateCase{"29/02/2100", std::nullopt},
        DateCase{"31/04/2026", std::nullopt}, DateCase{"32/01/2026", std::nullopt},
        DateCase{"00/01/2026", std::nullopt}, DateCase{"15/13/2026", std::nullopt},
        // Forms that are not among those read.
        DateCase{"15/01-2026", std::nullopt}, DateCase{"15.01.26", std::nullopt},
        DateCase{"2026/01/15", std::nullopt}, DateCase{"15/01/202", std::nullopt},
        DateCase{"15 janvier 2026", std::nullopt}, DateCase{"15/01/2026x", std::nullopt},
        DateCase{"", std::nullopt}));

}  // namespace
