// Characters of code page 932 inside byte strings: which byte begins a
// two-byte character, and cutting a text without splitting one.
#pragma once

#include <cstddef>

// True for a byte that begins a two-byte character of code page 932.
constexpr bool IsLeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Copies at most size - 1 bytes of text into dest and terminates it, cutting
// at a character boundary of code page 932 so that no lone lead byte of a
// two-byte character is left at the end. Returns the number of bytes kept.
std::size_t CopyTruncated(char* dest, std::size_t size, const char* text, std::size_t length);
