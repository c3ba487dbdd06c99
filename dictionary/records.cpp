/*
 * Cuts text into tokens and groups them into records without copying: each token is a view into
 * the caller's text, which must outlive it. A reader keeps one position that moves forward with
 * each token, so a record's tokens are read strictly in order.
 */
#include "dictionary/records.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "text/characters.h"

namespace {

constexpr std::array<bool, 256> MakeSpaceTable()
{
    std::array<bool, 256> table{};
    table[0x20] = true;
    for (int b = 0x09; b <= 0x0D; ++b)
        table[b] = true;
    return table;
}
constexpr std::array<bool, 256> kIsSpace = MakeSpaceTable();

// The first white-space byte at or after p, or end.
const char* TokenEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i nine = _mm_set1_epi8(0x09);
    const __m128i four = _mm_set1_epi8(0x0D - 0x09);
    const __m128i space = _mm_set1_epi8(0x20);
    // Whole blocks only, so that the load never reads past end; the byte loop below takes what
    // remains.
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Tab to CR are the bytes whose distance from tab, taken unsigned, is at most 4.
        const __m128i fromTab = _mm_sub_epi8(bytes, nine);
        // SSE2 has no unsigned byte compare, so min(x, 4) == x stands for x <= 4: 0x0B gives 2 and
        // matches, 0x08 wraps to 0xFF and does not.
        const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, four), fromTab);
        const __m128i blanks = _mm_or_si128(controls, _mm_cmpeq_epi8(bytes, space));
        const int mask = _mm_movemask_epi8(blanks);
        if (mask != 0)
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && !IsTokenSpace(*p))
        ++p;
    return p;
}

}  // namespace

// A plain char may be signed, and bytes from 0x80 up would then give a negative index.
bool IsTokenSpace(char c) { return kIsSpace[static_cast<unsigned char>(c)]; }

bool NextToken(const char*& p, const char* end, std::string_view* token)
{
    return NextToken(p, end, token, std::stop_token());
}

bool NextToken(const char*& p, const char* end, std::string_view* token, const std::stop_token& stop)
{
    constexpr std::ptrdiff_t kStretch = std::ptrdiff_t{1} << 20;
    const char* q = p;
    for (;;) {
        const char* stretchEnd = end - q > kStretch ? q + kStretch : end;
        while (q < stretchEnd && IsTokenSpace(*q))
            ++q;
        if (q < stretchEnd)
            break;
        // The stop is looked at only when a stretch runs out, so a short token is still returned
        // after a stop request.
        if (q >= end || stop.stop_requested()) {
            p = q;
            return false;
        }
    }
    const char* first = q;
    for (;;) {
        const char* stretchEnd = end - q > kStretch ? q + kStretch : end;
        q = TokenEnd(q, stretchEnd);
        // Reaching stretchEnd before end means that the token may go on in the next stretch.
        if (q < stretchEnd || q == end)
            break;
        if (stop.stop_requested()) {
            p = q;
            return false;
        }
    }
    *token = std::string_view(first, static_cast<std::size_t>(q - first));
    p = q;
    return true;
}

// Without an end byte, find gives npos, the largest size_t, so min picks the whole size.
RecordReader::RecordReader(std::string_view text)
    : m_pNext(text.data()), m_pEnd(text.data() + std::min(text.size(), text.find(kEndOfText)))
{
}

bool RecordReader::Next(RecordTokens* record, const char* wordEnd)
{
    // The word is read only up to wordEnd, which must therefore not fall inside a token, or the
    // word is cut there.
    if (!NextToken(m_pNext, std::min(wordEnd, m_pEnd), &record->word, m_stop))
        return false;
    record->kind = record->meaning = record->extra = {};
    record->whole =
        NextToken(m_pNext, m_pEnd, &record->kind, m_stop) && NextToken(m_pNext, m_pEnd, &record->meaning, m_stop);
    // An extra that is read must not hide a missing meaning, hence the last operand.
    if (!record->kind.empty() && record->kind[0] == '=')
        record->whole = NextToken(m_pNext, m_pEnd, &record->extra, m_stop) && record->whole;
    return true;
}

std::size_t StoreToken(char* dest, std::size_t size, std::string_view token)
{
    // Only the bytes that could be kept are looked at.
    return CopyTruncated(dest, size, token.data(), std::min(token.size(), size));
}
