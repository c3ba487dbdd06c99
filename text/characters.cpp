#include "text/characters.h"

#include <cstring>

std::size_t CopyTruncated(char* dest, std::size_t size, const char* text, std::size_t length)
{
    if (size == 0)
        return 0;
    std::size_t kept = length;
    if (length >= size) {
        // Keep whole characters only: a lead byte and the byte after it stand
        // or fall together.
        const std::size_t limit = size - 1;
        kept = 0;
        while (kept < limit) {
            const std::size_t step =
                (IsLeadByte(static_cast<unsigned char>(text[kept])) && kept + 1 < length) ? 2 : 1;
            if (kept + step > limit)
                break;
            kept += step;
        }
    }
    std::memcpy(dest, text, kept);
    dest[kept] = '\0';
    return kept;
}
