// Code page 932 bytes <-> Unicode for the boxes of the window.
//
// Lossless for any bytes: Encode(Decode(bytes)) == bytes. Bytes that are
// no canonical character (a lone lead byte, an undecodable pair, the NEC
// and IBM duplicates of a character, NUL) travel as private-use code points
// U+F0000 + byte or U+F0000 + (lead << 8 | trail), which only this converter
// produces. A character that code page 932 cannot hold encodes as "?".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cp932 {

// How line breaks cross. A multi-line box holds "\n" where the game has
// "\r\n"; a lone "\r" or "\n" then travels as a private-use code point.
// A single-line box never receives a line break: both bytes travel as
// private-use code points.
enum class Lines { Single, Multi };

inline constexpr char32_t kByteBase = 0xF0000;

std::u32string Decode(std::string_view bytes, Lines lines);

// Surrogate pairs (from a 16-bit wchar_t) are joined first; a lone
// surrogate becomes "?".
std::string Encode(std::u32string_view text, Lines lines);

// For text that must reach a file exactly as written: like Encode with
// Lines::Single, but a character that code page 932 cannot hold (a lone
// surrogate, a private-use byte code included) fails instead of becoming
// "?". Returns false and sets *bad to its position in text; out then holds
// the bytes before it.
bool EncodeExact(std::u32string_view text, std::string& out, std::size_t* bad = nullptr);

}  // namespace cp932
