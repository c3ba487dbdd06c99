/*
 * Turns the text of the two numeric boxes into values and back, independent of the locale. Both
 * parsers take the same path: outer blanks are trimmed, one sign is taken off by hand, a digit
 * check guards std::from_chars, and any unread rest makes the result nullopt. The functions share
 * no state. ScoreToHighScore is the one place where a fractional score is narrowed to the 32-bit
 * high score.
 */
#include "game/exchange.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// The result is a view into the caller's bytes and must not outlive them. Text of blanks alone
// ends up empty, which both parsers refuse.
std::string_view TrimBlanks(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when a decimal number that from_chars found out of range lies below
// the smallest double rather than above the largest: the power of ten of its
// first nonzero digit, with the exponent added, is negative.
bool IsUnderflow(std::string_view number)
{
    long long integerDigits = 0;    // digits from the first nonzero one to the point
    long long zerosAfterPoint = 0;  // zeros between the point and the first nonzero digit
    bool seenPoint = false;
    bool seenNonzero = false;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            seenPoint = true;
        } else if (seenNonzero) {
            if (!seenPoint)
                ++integerDigits;
        } else if (c == '0') {
            if (seenPoint)
                ++zerosAfterPoint;
        } else {
            seenNonzero = true;
            if (!seenPoint)
                ++integerDigits;
        }
    }
    // With only zero digits the value is zero whatever the exponent says.
    if (!seenNonzero)
        return true;
    // "123.4" has three integer digits and gives 2; "0.005" has two zeros after the point and
    // gives -3.
    const long long leading = integerDigits > 0 ? integerDigits - 1 : -(zerosAfterPoint + 1);

    long long exponent = 0;
    if (i < number.size()) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '-' || number[i] == '+'))
            negative = number[i++] == '-';
        // Once the exponent reaches 1'000'000'000 further digits are dropped, so a long run of
        // them cannot overflow; the sign of the sum is what counts.
        for (; i < number.size(); ++i)
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (number[i] - '0');
        if (negative)
            exponent = -exponent;
    }
    return leading + exponent < 0;
}

}  // namespace

std::string FormatScore(double score)
{
    char text[64];
    // to_chars writes no terminating zero, so the length comes from result.ptr. The shortest form
    // of a double fits easily in 64 characters.
    const auto result = std::to_chars(text, text + sizeof text, score);
    return std::string(text, result.ptr);
}

std::string FormatHighScore(std::int32_t highScore)
{
    return std::to_string(highScore);
}

std::optional<double> ParseScore(const std::string& text)
{
    std::string_view number = TrimBlanks(text);
    bool negative = false;
    // from_chars accepts no leading plus, so the sign is removed here and applied at the end.
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    // Digits must come first, so "nan", "inf" and a second sign are refused.
    if (number.empty() || !(IsDigit(number.front()) ||
                            (number.front() == '.' && number.size() > 1 && IsDigit(number[1]))))
        return std::nullopt;
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // Tested before the range, because from_chars also moves ptr past a number that is out of
    // range: "1e400x" fails here, as does "0x10", which stops at the x.
    if (result.ptr != number.data() + number.size())
        return std::nullopt;
    if (result.ec == std::errc::result_out_of_range) {
        // "1e-400" is accepted as 0, while "1e400" is refused.
        if (!IsUnderflow(number))
            return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::int32_t> ParseHighScore(const std::string& text)
{
    std::string_view number = TrimBlanks(text);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    // from_chars would take a minus by itself, so without this check "--5" would be negated twice
    // and read as 5.
    if (number.empty() || !IsDigit(number.front()))
        return std::nullopt;
    // Read the magnitude in 64 bits so that -2147483648 is accepted.
    std::int64_t magnitude = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    // Refuses magnitudes beyond 64 bits as well as trailing text, such as the ".5" of "12.5".
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t ScoreToHighScore(double score)
{
    constexpr double kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr double kHighest = std::numeric_limits<std::int32_t>::max();
    // NaN would pass both comparisons below and reach the cast, which is undefined for it. The
    // limits must likewise be tested before the cast.
    if (std::isnan(score))
        return 0;
    if (score <= kLowest)
        return std::numeric_limits<std::int32_t>::min();
    if (score >= kHighest)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(score);  // truncates toward zero
}
