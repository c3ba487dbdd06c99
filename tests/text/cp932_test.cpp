// The crossing between the game's code page 932 bytes and the boxes'
// Unicode: known characters, the private-use forms of bytes that are no
// character, line breaks, and that no bytes are ever lost on the way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/cp932.h"

namespace {

using cp932::Lines;
// Base for bytes that form no character: a single byte b appears as P + b, and a pair as P plus
// the lead byte times 256 plus the trail byte, so fa 4a is P + 0xfa4a.
constexpr char32_t P = cp932::kByteBase;

struct DecodeCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // A case with NUL needs the explicit length, as in std::string("a\0b", 3); from the bare
    // literal only "a" would remain.
    std::string bytes;
    Lines lines;
    std::u32string text;
};

class DecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesTheCharactersAndEncodesBack)
{
    const DecodeCase& c = GetParam();
    // One row checks both directions under the same line mode, which matters because CR LF is one
    // U'\n' in Multi but two byte codes in Single.
    EXPECT_EQ(cp932::Decode(c.bytes, c.lines), c.text);
    EXPECT_EQ(cp932::Encode(c.text, c.lines), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    testing::Values(
        DecodeCase{"ascii", "goat", Lines::Single, U"goat"},
        DecodeCase{"backslash_and_tilde_stay_ascii", "\\~", Lines::Single, U"\\~"},
        DecodeCase{"hiragana", "\x82\xa0\x82\xa2", Lines::Single, U"\u3042\u3044"},
        DecodeCase{"halfwidth_katakana", "\xb1\xdf", Lines::Single, U"\uff71\uff9f"},
        DecodeCase{"fullwidth_tilde_of_the_error_text", "\x81\x60", Lines::Single, U"\uff5e"},
        DecodeCase{"middle_dots", "\x81\x45\x81\x45", Lines::Single, U"\u30fb\u30fb"},
        DecodeCase{"nec_roman_numeral_is_canonical", "\x87\x54", Lines::Single, U"\u2160"},
        DecodeCase{"ibm_duplicate_keeps_its_bytes", "\xfa\x4a", Lines::Single, std::u32string{P + 0xfa4a}},
        DecodeCase{"nec_selected_ibm_duplicate", "\xed\x40", Lines::Single, std::u32string{P + 0xed40}},
        DecodeCase{"user_defined_area", "\xf0\x40", Lines::Single, U"\ue000"},
        DecodeCase{"lone_lead_byte_at_the_end", "ab\x82", Lines::Single, std::u32string{U'a', U'b', P + 0x82}},
        DecodeCase{"lead_byte_before_a_space", "\x82 a", Lines::Single, std::u32string{P + 0x82, U' ', U'a'}},
        DecodeCase{"lead_byte_before_a_line_break", "\x82\r\nx", Lines::Multi, std::u32string{P + 0x82, U'\n', U'x'}},
        DecodeCase{"undecodable_pair", "\x85\x40", Lines::Single, std::u32string{P + 0x8540}},
        DecodeCase{"bytes_that_are_never_characters", std::string("\x80\xa0\xfd\xfe\xff", 5), Lines::Single,
                   std::u32string{P + 0x80, P + 0xa0, P + 0xfd, P + 0xfe, P + 0xff}},
        DecodeCase{"nul", std::string("a\0b", 3), Lines::Single, std::u32string{U'a', P, U'b'}},
        DecodeCase{"crlf_in_a_multi_line_box", "a\r\nb\r\n", Lines::Multi, U"a\nb\n"},
        DecodeCase{"lone_cr_and_lf_in_a_multi_line_box", "a\rb\nc\n\r", Lines::Multi,
                   std::u32string{U'a', P + 0x0d, U'b', P + 0x0a, U'c', P + 0x0a, P + 0x0d}},
        DecodeCase{"line_breaks_in_a_single_line_box", "a\r\nb", Lines::Single,
                   std::u32string{U'a', P + 0x0d, P + 0x0a, U'b'}},
        DecodeCase{"greeting_line", "PC |  \x82\xe0\x82\xb6\r\n", Lines::Multi, U"PC |  \u3082\u3058\n"}),
    [](const testing::TestParamInfo<DecodeCase>& p) { return std::string(p.param.name); });

struct EncodeCase {
    const char* name;
    std::u32string text;
    Lines lines;
    std::string bytes;
};

class EncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, GivesTheBytes)
{
    // Checked one way only, since several of these texts cannot come back: the euro sign and the
    // emoji both end as "?", and U+00A5 becomes the backslash byte.
    const EncodeCase& c = GetParam();
    EXPECT_EQ(cp932::Encode(c.text, c.lines), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTest,
    testing::Values(
        EncodeCase{"euro_sign_has_no_code", U"1\u20ac", Lines::Single, "1?"},
        EncodeCase{"emoji_is_one_question_mark", U"a\U0001F600b", Lines::Single, "a?b"},
        EncodeCase{"surrogate_pair_is_joined", std::u32string{U'a', 0xD83D, 0xDE00, U'b'}, Lines::Single, "a?b"},
        EncodeCase{"lone_surrogate", std::u32string{0xD83D, U'x'}, Lines::Single, "?x"},
        EncodeCase{"kanji_of_the_translate_button", std::u32string{0x8A33}, Lines::Single, "\x96\xf3"},
        EncodeCase{"wave_dash_typed_on_linux", U"\u301c", Lines::Single, "\x81\x60"},
        EncodeCase{"yen_sign", U"\u00a5", Lines::Single, "\\"},
        EncodeCase{"roman_numeral_takes_the_nec_code", U"\u2160", Lines::Single, "\x87\x54"},
        EncodeCase{"newline_typed_in_a_multi_line_box", U"a\nb", Lines::Multi, "a\r\nb"},
        EncodeCase{"newline_pasted_into_a_single_line_box", U"a\nb", Lines::Single, "a\nb"},
        EncodeCase{"private_use_beyond_a_lead_byte", std::u32string{P + 0x4142}, Lines::Single, "?"},
        EncodeCase{"plane_fifteen_elsewhere", std::u32string{0xF1234}, Lines::Single, "?"}),
    [](const testing::TestParamInfo<EncodeCase>& p) { return std::string(p.param.name); });

// The exact encoder writes what Encode writes for every character with a
// code, and fails where Encode would write "?", at that character.
struct ExactCase {
    const char* name;
    std::u32string text;
    bool ok;
    std::string bytes;  // the bytes before the failure when not ok
    std::size_t bad;
};

class EncodeExactTest : public testing::TestWithParam<ExactCase> {};

TEST_P(EncodeExactTest, WritesEveryCharacterOrStopsAtTheFirstWithoutACode)
{
    const ExactCase& c = GetParam();
    // Both outputs start with junk so that a case passes only if EncodeExact replaces them; the
    // empty text must still give "" and 0.
    std::string out = "left over";
    std::size_t bad = 12345;
    EXPECT_EQ(cp932::EncodeExact(c.text, out, &bad), c.ok);
    EXPECT_EQ(out, c.bytes);
    EXPECT_EQ(bad, c.bad);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeExactTest,
    testing::Values(
        ExactCase{"kana_and_ascii", U"a\u3042", true, "a\x82\xa0", 2},
        ExactCase{"wave_dash_takes_its_usual_code", U"\u301c", true, "\x81\x60", 1},
        ExactCase{"line_feed_stays_one_byte", U"a\nb", true, "a\nb", 3},
        ExactCase{"euro_sign", U"ab\u20acc", false, "ab", 2},
        ExactCase{"emoji_as_a_pair", std::u32string{U'a', 0xD83D, 0xDE00}, false, "a", 1},
        ExactCase{"lone_surrogate", std::u32string{U'x', 0xDC00}, false, "x", 1},
        ExactCase{"private_use_byte_code", std::u32string{U'x', P + 0x82}, false, "x", 1},
        ExactCase{"nul", std::u32string{U'x', U'\0'}, false, "x", 1},
        ExactCase{"empty", U"", true, "", 0}),
    [](const testing::TestParamInfo<ExactCase>& p) { return std::string(p.param.name); });

// Decodes and encodes the bytes in both line modes and expects them back unchanged. A failed
// ASSERT leaves only this helper, so the calling loop goes on with its next string.
void ExpectRoundTrip(const std::string& bytes)
{
    for (Lines lines : {Lines::Single, Lines::Multi}) {
        const std::u32string text = cp932::Decode(bytes, lines);
        ASSERT_EQ(cp932::Encode(text, lines), bytes) << "lines " << static_cast<int>(lines);
        // What reaches a box never holds NUL, and a single-line box never
        // gets a line break.
        for (char32_t ch : text) {
            // Byte 00 has to decode to P itself and not to U'\0', and in Single mode byte 0a to P
            // + 0x0a, so neither raw value may turn up here.
            ASSERT_NE(ch, U'\0');
            if (lines == Lines::Single) {
                ASSERT_NE(ch, U'\n');
            }
        }
    }
}

TEST(Cp932RoundTrip, EveryByteAndEveryPairComesBack)
{
    for (int first = 0; first < 256; ++first) {
        // The first byte alone covers a lead byte with nothing after it; the inner loop adds the
        // pairs, giving 256 + 65,536 strings in all.
        ExpectRoundTrip(std::string(1, static_cast<char>(first)));
        for (int second = 0; second < 256; ++second)
            ExpectRoundTrip(std::string{static_cast<char>(first), static_cast<char>(second)});
    }
}

TEST(Cp932RoundTrip, EveryShortMixOfAwkwardBytesComesBack)
{
    // Lead bytes, trail bytes, line-break bytes and bytes of no character,
    // in every order up to five bytes long.
    const std::string alphabet = std::string("\x82\xa0\r\n\x80\xfa\x4a\x40", 8) + std::string(1, '\0');
    // Holds every string of the previous length, beginning with the empty one, so each pass
    // appends each of the nine bytes to each prefix. The strings checked number 9 + 81 + 729 +
    // 6,561 + 59,049 = 66,429.
    std::vector<std::string> level{""};
    for (int length = 1; length <= 5; ++length) {
        std::vector<std::string> next;
        for (const std::string& prefix : level) {
            for (char b : alphabet) {
                next.push_back(prefix + b);
                ExpectRoundTrip(next.back());
            }
        }
        level = std::move(next);
    }
}

TEST(Cp932RoundTrip, RandomTextsOfAnyLengthComeBack)
{
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced with
    // the same standard library.
    std::mt19937 random(932);
    // Drawn as int because the standard does not allow a char type for uniform_int_distribution;
    // the cast below turns 0 to 255 into a byte.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 300);
    for (int i = 0; i < 500; ++i) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(random));
        ExpectRoundTrip(bytes);
    }
}

TEST(Cp932RoundTrip, EveryCharacterWithACodeComesBack)
{
    // Text of characters: Encode then Decode gives the same text for every
    // BMP character that has a code of its own.
    for (char32_t ch = 1; ch <= 0xFFFF; ++ch) {
        // Surrogates are halves of a UTF-16 pair and not characters; a lone one encodes to "?".
        if (ch >= 0xD800 && ch <= 0xDFFF)
            continue;
        const std::string bytes = cp932::Encode(std::u32string(1, ch), Lines::Multi);
        // A result of "?" means the character has no code, except for the question mark itself,
        // which must stay in the check.
        if (bytes == "?" && ch != U'?')
            continue;
        const std::u32string back = cp932::Decode(bytes, Lines::Multi);
        ASSERT_EQ(back.size(), 1u) << std::hex << static_cast<unsigned>(ch);
        // U+301C is such a case: it encodes to 81 60, which decodes to U+FF5E, and that must
        // encode to 81 60 again.
        if (back[0] != ch) {
            // Only the few characters that borrow another's code.
            ASSERT_EQ(cp932::Encode(back, Lines::Multi), bytes) << std::hex << static_cast<unsigned>(ch);
        }
    }
}

}  // namespace
