/*
 * Checks the text forms of the two score types, a double for the running score and a 32-bit
 * integer for the high score. Each has a formatter and a parser, and the parsers return an empty
 * optional for text they refuse. A separate conversion turns a score into a high score. The last
 * test sends values through formatter and parser together.
 */
#include "game/exchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The shorter of plain and exponent notation wins: 1e20 would need 21 digits, whereas 123456789 is
// shorter written out.
TEST(FormatScore, WritesTheShortestExactForm)
{
    const std::vector<std::pair<double, std::string>> cases = {
        {0.0, "0"}, {1.0, "1"}, {12.0, "12"}, {2.5, "2.5"}, {-3.0, "-3"},
        {0.1, "0.1"}, {1e20, "1e+20"}, {123456789.0, "123456789"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatScore(value), text);
}

TEST(FormatHighScore, WritesAWholeDecimalNumber)
{
    EXPECT_EQ(FormatHighScore(0), "0");
    EXPECT_EQ(FormatHighScore(7), "7");
    EXPECT_EQ(FormatHighScore(-42), "-42");
    EXPECT_EQ(FormatHighScore(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

// Values too small for a double are accepted as zero. EXPECT_EQ takes -0.0 and 0.0 as equal, so
// the sign is left to the round-trip test.
TEST(ParseScore, AcceptsDecimalNumbersWithBlanksAround)
{
    const std::vector<std::pair<std::string, double>> cases = {
        {"0", 0.0}, {"12", 12.0}, {" 7\t", 7.0}, {"\t\t2.5  ", 2.5}, {"+3", 3.0}, {"-1.25", -1.25},
        {".5", 0.5}, {"5.", 5.0}, {"1e3", 1000.0}, {"1E-2", 0.01}, {"007", 7.0}, {"1e-400", 0.0}, {"-1000e-500", -0.0}, {"12345e304", 1.2345e308},
        {"0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000000000000001", 0.0},
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = ParseScore(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, value) << text;
    }
}

// The limit applies to the value and not to the exponent alone: 12345e304 is 1.2345e308 and fits,
// while 99999e304 and 0.1e310 exceed the largest double, about 1.8e308. Spaces and tabs may
// surround a number, but a line feed may not.
TEST(ParseScore, RefusesWhatIsNoFiniteDecimalNumber)
{
    for (const std::string text : {"", " ", "abc", "1O", "1 2", "nan", "NaN", "inf", "-inf", "infinity",
                                   "0x10", "1e999", "-1e999", "99999e304", "0.1e310", "+-1", "--1", "1e", ".", "-.", "1,5",
                                   "\xef\xbc\x91", "1\n", "\n1", "\x82\x4f"}) {
        EXPECT_FALSE(ParseScore(text).has_value()) << text;
    }
}

TEST(ParseHighScore, AcceptsWholeNumbersOf32Bits)
{
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"0", 0}, {" 7 ", 7}, {"\t-12", -12}, {"+5", 5},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
    };
    for (const auto& [text, value] : cases) {
        const auto parsed = ParseHighScore(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, value) << text;
    }
}

// Forms that ParseScore accepts, such as 2.5 and 1e3, are refused here, as are the first values
// beyond either end of the range.
TEST(ParseHighScore, RefusesEverythingElse)
{
    for (const std::string text : {"", "abc", "2.5", "1e3", "2147483648", "-2147483649",
                                   "99999999999999999999", "- 1", "0x1", "1 1"}) {
        EXPECT_FALSE(ParseHighScore(text).has_value()) << text;
    }
}

// Converting an out-of-range double to an integer is undefined in C++, so large values have to be
// clamped first. 2147483647.5 still truncates to the maximum.
TEST(ScoreToHighScore, TruncatesTowardZeroWithinRange)
{
    EXPECT_EQ(ScoreToHighScore(2.9), 2);
    EXPECT_EQ(ScoreToHighScore(-2.9), -2);
    EXPECT_EQ(ScoreToHighScore(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ScoreToHighScore(-1e20), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(ScoreToHighScore(2147483647.5), 2147483647);
}

TEST(ScoreForms, ReadBackAsTheSameValue)
{
    for (double value : {0.0, -0.0, 0.1, 1.0 / 3.0, 2.5, 1e20, 5e-324, 1.7976931348623157e308,
                         -123.456, 4503599627370497.0}) {
        const auto back = ParseScore(FormatScore(value));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_EQ(*back, value);
        // The comparison above cannot tell -0.0 from 0.0, so the sign bit is checked separately.
        EXPECT_EQ(std::signbit(*back), std::signbit(value));
    }
}

}  // namespace
