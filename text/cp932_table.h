// The code page 932 characters that have one canonical Unicode form; the
// generated data lives in cp932_table.cpp.
#pragma once

namespace cp932::detail {

inline constexpr int kLeadCount = 60;  // 0x81-0x9F and 0xE0-0xFC

// Unicode for a single byte; 0 when the byte is no character on its own
// (lead bytes, 0x80, 0xA0, 0xFD-0xFF) and for NUL, which the boxes cannot hold.
extern const char16_t kSingleByte[256];
// Unicode for a lead byte (by its position among the lead bytes) and a
// trail byte; 0 when the pair is undecodable or a duplicate code that
// encodes to another pair.
extern const char16_t kDoubleByte[kLeadCount][256];

// Characters without a code of their own that iconv writes as the bytes of
// a similar character (one byte, or lead << 8 | trail).
struct EncodeOnly {
    char16_t ch;
    unsigned short code;
};
extern const EncodeOnly kEncodeOnly[];
extern const int kEncodeOnlyCount;

}  // namespace cp932::detail
