// The toolkit functions that are the same on every platform: the boxes'
// text across code page 932, dialog units, the template's font and where a
// minimised window's icon goes. What differs lives in platform_*.cpp.
#include "toolkit/toolkit.h"

#include <array>

#include <wx/fontenum.h>
#include <wx/window.h>

#include "text/cp932.h"

namespace toolkit {

namespace {

// Rounds a * b / c to the nearest whole number, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

wxString ToWx(const std::string& bytes, bool multiline)
{
    const std::u32string text = cp932::Decode(bytes, multiline ? cp932::Lines::Multi : cp932::Lines::Single);
    wxString out;
    out.reserve(text.size());
    for (char32_t ch : text)
        out += wxUniChar(static_cast<wxUint32>(ch));
    return out;
}

std::string FromWx(const wxString& text, bool multiline)
{
    std::u32string chars;
    chars.reserve(text.length());
    for (wxUniChar ch : text)
        chars += static_cast<char32_t>(ch.GetValue());
    return cp932::Encode(chars, multiline ? cp932::Lines::Multi : cp932::Lines::Single);
}

wxRect DialogToPixels(int x, int y, int cx, int cy, DialogBase base)
{
    return wxRect(MulDiv(x, base.cx, 4), MulDiv(y, base.cy, 8), MulDiv(cx, base.cx, 4), MulDiv(cy, base.cy, 8));
}

DialogBase MeasureDialogBase(const wxWindow& window, const wxFont& font)
{
    // Windows takes the average width of the 52 letters, rounded.
    int width = 0;
    int height = 0;
    window.GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height, nullptr, nullptr,
                         &font);
    return DialogBase{(width / 26 + 1) / 2, height};
}

wxFont DialogFont(const char* pszFace, int nPointSize)
{
    // Proportional Japanese gothic faces first: closest to MS UI Gothic.
    const std::array<wxString, 5> faces = {wxString(pszFace), "IPAPGothic", "IPAGothic", "Noto Sans CJK JP",
                                           "Noto Sans JP"};
    for (const wxString& face : faces) {
        if (wxFontEnumerator::IsValidFacename(face))
            return wxFont(wxFontInfo(nPointSize).FaceName(face));
    }
    return wxFont(wxFontInfo(nPointSize));
}

wxPoint IconOrigin(int clientW, int clientH, int cx, int cy)
{
    // Integer division truncates toward zero, also for an icon larger than
    // the client area.
    return wxPoint((clientW - cx + 1) / 2, (clientH - cy + 1) / 2);
}

}  // namespace toolkit
