// A sheet's bytes as characters, and characters as UTF-8 for messages.
//
// The encoding is found from the bytes: UTF-8 with or without a byte-order
// mark, UTF-16 LE or BE with one, else code page 932.
#pragma once

#include <string>
#include <string_view>

namespace wordlist {

enum class Encoding { Utf8, Utf8WithBom, Utf16Le, Utf16Be, Cp932 };

// A byte sequence that is no character.
inline constexpr char32_t kBroken = 0xFFFD;

// Strict UTF-8 into out; false at the first sequence that is not well formed.
bool DecodeUtf8(std::string_view bytes, std::u32string& out);

// The text of a whole file, its encoding found from the bytes. Code page 932
// bytes that are no character stay private-use codes (U+F0000 + byte).
std::u32string Decode(std::string_view bytes, Encoding& encoding);

// Characters as UTF-8: the one encoder of the converter.
std::string Utf8(std::u32string_view text);

// White space as a sheet may hold it: ASCII, no-break and ideographic.
bool IsBlank(char32_t ch);
std::u32string Trim(const std::u32string& text);

// A character for a message: itself in quotes where it can be shown, and
// its code ("\"é\" (U+00E9)"); only the code for one that cannot.
std::string Describe(char32_t ch);

// "UTF-8", "UTF-16 LE", ... for the report.
const char* EncodingName(Encoding encoding);

}  // namespace wordlist
