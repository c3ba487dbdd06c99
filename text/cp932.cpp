/*
 * Converts between code page 932 bytes and UTF-32 text by table lookup. Decode turns bytes and
 * pairs into characters and carries what the tables lack as private-use code points above
 * kByteBase. Encode and EncodeExact share EncodeInto, which searches a map made from the same
 * tables; its exact flag decides whether a character without a code stops the work or becomes "?".
 * That map is the only state, built on first use and then just read.
 */
#include "text/cp932.h"

#include <unordered_map>

#include "cp932_table.h"
#include "text/characters.h"

namespace cp932 {

namespace {

constexpr char32_t kNoCharacter = 0;

// Needs a lead byte. 0x81 to 0x9F give 0 to 30 and 0xE0 to 0xFC give 31 to 59, the last of the 60
// rows.
int LeadPosition(unsigned char b) { return b <= 0x9F ? b - 0x81 : b - 0xE0 + (0x9F - 0x81 + 1); }

bool IsTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Unicode -> canonical bytes (one byte in the low 8 bits, or lead << 8 | trail).
const std::unordered_map<char32_t, unsigned>& ReverseTable()
{
    static const std::unordered_map<char32_t, unsigned> table = [] {
        // emplace keeps the first entry for a character, so single bytes win over pairs, lower
        // pairs over higher ones, and the encode-only codes come last.
        std::unordered_map<char32_t, unsigned> reverse;
        for (unsigned b = 0; b < 256; ++b) {
            if (detail::kSingleByte[b] != kNoCharacter)
                reverse.emplace(detail::kSingleByte[b], b);
        }
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!::IsLeadByte(static_cast<unsigned char>(lead)))
                continue;
            const auto& row = detail::kDoubleByte[LeadPosition(static_cast<unsigned char>(lead))];
            for (unsigned trail = 0; trail < 256; ++trail) {
                if (row[trail] != kNoCharacter)
                    reverse.emplace(row[trail], lead << 8 | trail);
            }
        }
        for (int i = 0; i < detail::kEncodeOnlyCount; ++i)
            reverse.emplace(detail::kEncodeOnly[i].ch, detail::kEncodeOnly[i].code);
        return reverse;
    }();
    return table;
}

void AppendCode(std::string& out, unsigned code)
{
    if (code > 0xFF)
        out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

}  // namespace

std::u32string Decode(std::string_view bytes, Lines lines)
{
    std::u32string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (lines == Lines::Multi && b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            out += U'\n';
            ++i;
        } else if (b == '\r' || b == '\n') {
            out += kByteBase + b;
        } else if (::IsLeadByte(b) && i + 1 < bytes.size() && IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))) {
            const auto trail = static_cast<unsigned char>(bytes[i + 1]);
            const char32_t ch = detail::kDoubleByte[LeadPosition(b)][trail];
            out += ch != kNoCharacter ? ch : kByteBase + (static_cast<char32_t>(b) << 8 | trail);
            ++i;
        } else {
            // A lead byte without a fitting trail byte lands here too; the byte after it is then
            // decoded on its own.
            const char32_t ch = detail::kSingleByte[b];
            out += ch != kNoCharacter ? ch : kByteBase + b;
        }
    }
    return out;
}

namespace {

// The bytes of text; stops at the first character without a code when
// exact, else writes "?" for it. Returns the position it stopped at.
std::size_t EncodeInto(std::u32string_view text, Lines lines, bool exact, std::string& out)
{
    const auto& reverse = ReverseTable();
    out.reserve(out.size() + text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Joining a surrogate pair moves i on, but the position returned must be that of the first
        // half.
        const std::size_t start = i;
        char32_t ch = text[i];
        if (ch >= 0xD800 && ch <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (ch == U'\n' && !exact) {
            out += lines == Lines::Multi ? "\r\n" : "\n";
        } else if (ch >= kByteBase && ch <= kByteBase + 0xFF && !exact) {
            out += static_cast<char>(ch - kByteBase);
        } else if (ch > kByteBase + 0xFF && ch <= kByteBase + 0xFFFF && !exact &&
                   ::IsLeadByte(static_cast<unsigned char>((ch - kByteBase) >> 8))) {
            AppendCode(out, static_cast<unsigned>(ch - kByteBase));
        } else if (const auto found = reverse.find(ch); found != reverse.end()) {
            AppendCode(out, found->second);
        } else if (exact) {
            return start;
        } else {
            out += '?';
        }
    }
    // A failure returns a smaller position, so the full size means success.
    return text.size();
}

}  // namespace

std::string Encode(std::u32string_view text, Lines lines)
{
    std::string out;
    EncodeInto(text, lines, false, out);
    return out;
}

bool EncodeExact(std::u32string_view text, std::string& out, std::size_t* bad)
{
    // EncodeInto appends, so old contents have to go first.
    out.clear();
    const std::size_t stop = EncodeInto(text, Lines::Single, true, out);
    if (bad != nullptr)
        *bad = stop;
    return stop == text.size();
}

}  // namespace cp932
