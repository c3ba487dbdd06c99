// Our layer over wxWidgets: what the windows rely on and wxWidgets does not
// give as such. The platforms' differences stay behind these functions.
#pragma once

#include <string>

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxButton;
class wxWindow;

namespace toolkit {

// Code page 932 bytes <-> wxString for a box; lossless (see text/cp932.h).
wxString ToWx(const std::string& bytes, bool multiline = false);
std::string FromWx(const wxString& text, bool multiline = false);

// The size of one dialog unit's base, in pixels: the font's average
// character width and its character height. One x unit is cx / 4 pixels,
// one y unit cy / 8.
struct DialogBase {
    int cx;
    int cy;
};

// Dialog units to pixels, rounded as Windows rounds them.
wxRect DialogToPixels(int x, int y, int cx, int cy, DialogBase base);

// The base of a font as drawn on a window.
DialogBase MeasureDialogBase(const wxWindow& window, const wxFont& font);

// The template font when it is installed, else a Japanese font that is.
wxFont DialogFont(const char* pszFace, int nPointSize);

// Top-left corner of an icon of cx x cy pixels centred in a client area,
// in signed integer arithmetic that truncates toward zero.
wxPoint IconOrigin(int clientW, int clientH, int cx, int cy);

// Scroll bars of a multi-line box where the toolkit's styles cannot say
// it: a vertical bar that always shows, or none at all while the text still
// scrolls.
enum class ScrollBars { VerticalAlways, None };
void SetScrollBars(wxWindow& multilineBox, ScrollBars bars);

// The modal-dialog frame of a box, a raised double border: a raised edge
// outside a sunken one, inside the box's own rectangle.
void SetModalFrame(wxWindow& box);

// An edit box draws its selection only while it has the focus; the
// selection itself stays, for when the focus comes back.
void HideSelectionWithoutFocus(wxWindow& box);

// A push button of a dialog: while it has the focus it is the default
// button and drawn as one, and the dialog's default button is not.
void SetPushButton(wxButton& button);

// Makes the button the dialog's default button, drawn as a default button.
void SetDefaultButton(wxButton& button);

// The platform's standard warning, with its warning sign and an OK button.
void ShowWarning(wxWindow* parent, const wxString& message, const wxString& caption);

}  // namespace toolkit
