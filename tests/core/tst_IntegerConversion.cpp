#include "base/IntegerConversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using qm::ParseInteger;
using qm::TryParseInteger;

struct ConversionCase {
    const char* text;
    std::optional<std::int32_t> expected; // nullopt: a conversion error
};

// These tables have no name generator, so rows are only numbered and this text identifies a
// failing one. The quotes make blanks visible, as in "29 ".
void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << "\"" << c.text << "\"";
}

class IntegerConversionTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(IntegerConversionTest, ConvertsOrRejects)
{
    const ConversionCase& c = GetParam();
    EXPECT_EQ(TryParseInteger(c.text), c.expected);
    if (c.expected) {
        EXPECT_EQ(ParseInteger(c.text), *c.expected);
    } else {
        // The cast drops the result on purpose, as the call is made only for its exception.
        EXPECT_THROW((void)ParseInteger(c.text), qm::ConversionError);
    }
}

constexpr std::optional<std::int32_t> kError = std::nullopt;

// The limit applies to the value and not to the count of digits, so 2147483647 behind a row of
// zeros still passes. One step beyond either end fails, and the very long rows make sure that a
// sum which wraps around is not accepted.
INSTANTIATE_TEST_SUITE_P(Decimal, IntegerConversionTest,
                         ::testing::Values(ConversionCase{"29", 29}, ConversionCase{" 29", 29},
                                           ConversionCase{"     29", 29}, ConversionCase{"007", 7},
                                           ConversionCase{"0", 0}, ConversionCase{"-0", 0}, ConversionCase{"+5", 5},
                                           ConversionCase{"-1", -1}, ConversionCase{" -300", -300},
                                           ConversionCase{"2147483647", 2147483647},
                                           ConversionCase{"-2147483648", INT32_MIN},
                                           ConversionCase{"+2147483647", 2147483647},
                                           ConversionCase{"000000000000000000002147483647", 2147483647},
                                           ConversionCase{"2147483648", kError}, ConversionCase{"-2147483649", kError},
                                           ConversionCase{"4294967295", kError},
                                           ConversionCase{"99999999999999999999999999999999999999999", kError},
                                           ConversionCase{"-99999999999999999999999999999999999999999", kError}));

// Hex digits give a 32-bit pattern, so $80000000 is INT32_MIN and $FFFFFFFF is -1. Leading zeros
// are free, but $100000000 needs 33 bits and fails. A sign is refused on either side of the
// prefix, and 1D without a prefix is not hexadecimal.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntegerConversionTest,
    ::testing::Values(ConversionCase{"$1D", 29}, ConversionCase{"$1d", 29}, ConversionCase{"x1D", 29},
                      ConversionCase{"X1d", 29}, ConversionCase{"0x1D", 29}, ConversionCase{"0X1D", 29},
                      ConversionCase{"  $FF", 255}, ConversionCase{"$0", 0}, ConversionCase{"$7FFFFFFF", 2147483647},
                      ConversionCase{"$80000000", INT32_MIN}, ConversionCase{"$FFFFFFFF", -1},
                      ConversionCase{"0xffffffff", -1}, ConversionCase{"$000000001", 1},
                      ConversionCase{"$00000000FFFFFFFF", -1}, ConversionCase{"$100000000", kError},
                      ConversionCase{"$123456789", kError}, ConversionCase{"$FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", kError},
                      ConversionCase{"$1G", kError}, ConversionCase{"$-1", kError}, ConversionCase{"-$1", kError},
                      ConversionCase{"+$1", kError}, ConversionCase{"$ 1", kError}, ConversionCase{"0x 1", kError},
                      ConversionCase{"00x1", kError}, ConversionCase{"$$1", kError}, ConversionCase{"1D", kError}));

// Only spaces, and only in front, are skipped: a tab, a trailing blank or a line break makes the
// text invalid. A sign or prefix needs a digit directly behind it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, IntegerConversionTest,
    ::testing::Values(ConversionCase{"", kError}, ConversionCase{" ", kError}, ConversionCase{"    ", kError},
                      ConversionCase{"+", kError}, ConversionCase{"-", kError}, ConversionCase{"$", kError},
                      ConversionCase{"x", kError}, ConversionCase{"0x", kError}, ConversionCase{"0X", kError},
                      ConversionCase{"\t5", kError}, ConversionCase{"29 ", kError}, ConversionCase{"$1D ", kError},
                      ConversionCase{"1 2", kError}, ConversionCase{"- 1", kError}, ConversionCase{"+-1", kError},
                      ConversionCase{"--1", kError}, ConversionCase{"1.5", kError}, ConversionCase{"1e3", kError},
                      ConversionCase{"1,000", kError}, ConversionCase{"abc", kError}, ConversionCase{"5\n", kError}));

TEST(IntegerConversion, StopsAtAnEmbeddedNul)
{
    // The length 4 is needed because the string would otherwise end at the NUL and hold the valid
    // number 12. The literal is split because "\03" would be one octal escape.
    EXPECT_EQ(TryParseInteger(std::string("12\0"
                                          "3",
                                          4)),
              std::nullopt);
}

TEST(IntegerConversion, ErrorMessageQuotesTheText)
{
    try {
        (void)ParseInteger("abc");
        // Without this line the test would pass unchecked if nothing were thrown.
        FAIL() << "no ConversionError";
    } catch (const qm::ConversionError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
    }
}

TEST(IntegerConversion, ToDecimalIsPlain)
{
    EXPECT_EQ(qm::ToDecimal(0), "0");
    EXPECT_EQ(qm::ToDecimal(-1), "-1");
    EXPECT_EQ(qm::ToDecimal(2975600), "2975600");
    // INT64_MIN has no positive counterpart, so negating it as a signed number would overflow.
    // UINT64_MAX would print as -1 if it passed through a signed type.
    EXPECT_EQ(qm::ToDecimal(std::int64_t{INT64_MIN}), "-9223372036854775808");
    EXPECT_EQ(qm::ToDecimal(std::uint64_t{UINT64_MAX}), "18446744073709551615");
    EXPECT_EQ(qm::ToDecimal(4294967295u), "4294967295");
}

TEST(IntegerConversion, RoundTripsThroughToDecimal)
{
    // INT32_MIN is the telling value: its digits alone, 2147483648, are out of range, so the sign
    // must be considered in the range check.
    for (const std::int32_t v : {INT32_MIN, -129, -1, 0, 1, 255, 65535, 2975600, INT32_MAX}) {
        EXPECT_EQ(ParseInteger(qm::ToDecimal(v)), v);
    }
}

} // namespace
