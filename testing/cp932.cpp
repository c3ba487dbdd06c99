/*
 * Converts whole strings between UTF-8 and code page 932 with iconv, throwing when a conversion
 * fails.
 */
#include "testing/cp932.h"

#include <iconv.h>

#include <stdexcept>

namespace {

std::string Convert(std::string_view text, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv_open failed");
    std::string in(text);
    // Four bytes per input byte leave room in both directions: a one-byte half-width katakana
    // becomes three bytes in UTF-8.
    std::string out(in.size() * 4 + 4, '\0');
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // Closed before the result is tested, so the throw below leaks no descriptor.
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1))
        throw std::runtime_error("text has no code page 932 form");
    out.resize(out.size() - outLeft);
    return out;
}

}  // namespace

std::string Sjis(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8"); }

std::string Utf8(std::string_view cp932) { return Convert(cp932, "UTF-8", "CP932"); }
