/*
 * Converts between file bytes and code points. Decode picks the encoding by byte order mark, then
 * by whether the bytes are strict UTF-8, and falls back to code page 932; it reports the choice
 * through its reference argument. Apart from the strict UTF-8 check, its helpers mark what they
 * cannot read and go on. Utf8 goes the other way, and the remaining helpers work on characters
 * already decoded.
 */
#include "wordlist/unicode.h"

#include <cstdio>

#include "text/cp932.h"

namespace wordlist {

namespace {

std::u32string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u32string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char32_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    };
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // A pair needs four bytes from i. D83D DE00 gives 10000 + (3D << 10) + 200, which is
        // 1F600, all in hex.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                out += 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
                continue;
            }
        }
        // A surrogate without its partner becomes one broken character and uses only its own two
        // bytes, so the unit after it is read afresh.
        out += (u >= 0xD800 && u <= 0xDFFF) ? kBroken : u;
    }
    if (i < bytes.size())
        out += kBroken;  // an odd byte at the end
    return out;
}

// Code page 932 through the game's own converter. The converter carries
// line breaks and NUL as private-use codes; here they are plain characters.
// Other private-use codes stay: they are bytes that are no character.
std::u32string DecodeCp932(std::string_view bytes)
{
    std::u32string text = cp932::Decode(bytes, cp932::Lines::Single);
    for (char32_t& ch : text) {
        if (ch >= cp932::kByteBase && ch < cp932::kByteBase + 0x80)
            ch -= cp932::kByteBase;
    }
    return text;
}

// Broken sequences after a UTF-8 mark: each bad byte is one broken
// character, which no row can keep.
std::u32string DecodeUtf8Leniently(std::string_view bytes)
{
    std::u32string text;
    std::u32string one;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t n = 1;
        // Stops at the shortest run that decodes, which is a single character, since a run of two
        // would have succeeded after its first. E3 81 41 decodes at no length, so E3 and then 81
        // become broken characters and 41 is read as A.
        while (n <= 4 && i + n <= bytes.size() && !DecodeUtf8(bytes.substr(i, n), one))
            ++n;
        if (n <= 4 && i + n <= bytes.size()) {
            text += one;
            i += n;
        } else {
            text += kBroken;
            ++i;
        }
    }
    return text;
}

}  // namespace

// Strict: returns false at the first bad sequence and leaves in out what came before it, so
// callers must test the result before using out. Empty input succeeds with empty text.
bool DecodeUtf8(std::string_view bytes, std::u32string& out)
{
    out.clear();
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t ch = 0;
        char32_t least = 0;
        if (b < 0x80) {
            out += b;
            ++i;
            continue;
        }
        // C0 and C1 could only start overlong forms, and F5 and above only values past 10FFFF, so
        // none of them is accepted as a lead.
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2, ch = b & 0x1F, least = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3, ch = b & 0x0F, least = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4, ch = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > bytes.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            ch = ch << 6 | (c & 0x3F);
        }
        // least refuses characters written longer than needed: E0 80 80 has the right shape but
        // gives 0, below 800. ED A0 80 gives the surrogate D800 and is refused too.
        if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF))
            return false;
        out += ch;
        i += length;
    }
    return true;
}

std::u32string Decode(std::string_view bytes, Encoding& encoding)
{
    std::u32string text;
    // The marks are tested first and cut off, so they do not reach the text. This one settles the
    // encoding: bad bytes after it are marked broken and do not send the file on to code page 932.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        encoding = Encoding::Utf8WithBom;
        return DecodeUtf8(bytes.substr(3), text) ? text : DecodeUtf8Leniently(bytes.substr(3));
    }
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        encoding = Encoding::Utf16Le;
        return DecodeUtf16(bytes.substr(2), false);
    }
    if (bytes.substr(0, 2) == "\xFE\xFF") {
        encoding = Encoding::Utf16Be;
        return DecodeUtf16(bytes.substr(2), true);
    }
    // Plain ASCII and empty input pass here and are named UTF-8. Code page 932 has to come last,
    // because its decoder returns no sign of failure to test.
    if (DecodeUtf8(bytes, text)) {
        encoding = Encoding::Utf8;
        return text;
    }
    encoding = Encoding::Cp932;
    return DecodeCp932(bytes);
}

// The input is not checked: a surrogate would give bytes that DecodeUtf8 refuses. U+3042 takes the
// three-byte branch and gives E3 81 82.
std::string Utf8(std::u32string_view text)
{
    std::string out;
    for (char32_t ch : text) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            out += static_cast<char>(0xC0 | ch >> 6);
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else if (ch < 0x10000) {
            out += static_cast<char>(0xE0 | ch >> 12);
            out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | ch >> 18);
            out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

bool IsBlank(char32_t ch) { return ch == U' ' || (ch >= 0x09 && ch <= 0x0D) || ch == 0xA0 || ch == 0x3000; }

std::u32string Trim(const std::u32string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string Describe(char32_t ch)
{
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
    // Characters that would not show, or stand for no character, are given by code alone: a tab
    // gives U+0009, while U+3042 gives the quoted character with its code in brackets.
    const bool showable = ch >= 0x20 && ch != 0x7F && ch != kBroken && !(ch >= 0xD800 && ch <= 0xDFFF) &&
                          !(ch >= cp932::kByteBase && ch <= 0x10FFFF);
    return showable ? "\"" + Utf8(std::u32string(1, ch)) + "\" (" + code + ")" : std::string(code);
}

const char* EncodingName(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf8WithBom: return "UTF-8 (BOM)";
    case Encoding::Utf16Le: return "UTF-16 LE";
    case Encoding::Utf16Be: return "UTF-16 BE";
    case Encoding::Cp932: return "Shift_JIS (CP932)";
    }
    return "?";
}

}  // namespace wordlist
