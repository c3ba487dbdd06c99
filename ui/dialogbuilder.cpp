/*
 * Turns a dialog template into wxWidgets controls. The shorter BuildDialog decodes the template's
 * pictures and passes them to the longer one, which sets the font, measures the dialog base from
 * it and converts each template rectangle to pixels. CreateControl then picks the widget and its
 * styles by kind, taking bitmaps from a cache that lives for one build.
 */
#include "ui/dialogbuilder.h"

#include <map>

#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "toolkit/pictures.h"

namespace ui {

namespace {

wxWindowID ControlId(int nId) { return nId == -1 ? wxID_ANY : nId; }

long EditStyle(const tmpl::Control& control)
{
    // Enter always reaches the window, which presses OK; no box inserts a
    // line break of its own.
    long style = wxTE_PROCESS_ENTER;
    if (control.nStyle & tmpl::kMultiline) {
        style |= wxTE_MULTILINE;
        if (control.nStyle & tmpl::kAutoHScroll)
            style |= wxTE_DONTWRAP | wxTE_NO_VSCROLL;  // scrolls sideways, shows no bars
        if (control.nStyle & tmpl::kVScroll)
            style |= wxALWAYS_SHOW_SB;
    } else if (control.nStyle & tmpl::kCenter) {
        style |= wxTE_CENTRE;
    }
    return style;
}

// The pictures of one template, each made a bitmap once however often it is
// shown.
class PictureCache {
public:
    explicit PictureCache(const std::map<int, wxImage>& images) : m_images(images) {}

    const wxBitmap& Get(int nId)
    {
        const auto found = m_bitmaps.find(nId);
        if (found != m_bitmaps.end())
            return found->second;
        const auto image = m_images.find(nId);
        // A missing id is stored as a null bitmap, so the images are searched once per id.
        // References handed out stay valid, as std::map does not move its elements on insertion.
        return m_bitmaps.emplace(nId, image != m_images.end() ? wxBitmap(image->second) : wxBitmap()).first->second;
    }

private:
    // Not a copy: the map must outlive the cache. The temporary that the shorter BuildDialog
    // passes lasts until that call returns.
    const std::map<int, wxImage>& m_images;
    std::map<int, wxBitmap> m_bitmaps;
};

wxWindow* CreateControl(wxDialog& dialog, const tmpl::Control& control, const wxRect& rect, PictureCache& pictures)
{
    const wxString text = toolkit::ToWx(control.pszText);
    // Style bits mean something only once the kind is known: 0x00000001 is kDefault on a button
    // but kCenter on a label or box, and 0x00000080 is kNoPrefix or kAutoHScroll.
    switch (control.kind) {
    case tmpl::Kind::PushButton: {
        auto* button = new wxButton(&dialog, ControlId(control.nId), text, rect.GetPosition(), rect.GetSize());
        toolkit::SetPushButton(*button);
        if (control.nStyle & tmpl::kDefault)
            toolkit::SetDefaultButton(*button);
        return button;
    }
    case tmpl::Kind::Label: {
        long style = wxST_NO_AUTORESIZE;
        style |= (control.nStyle & tmpl::kCenter) ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT;
        auto* label = new wxStaticText(&dialog, ControlId(control.nId), wxString(), rect.GetPosition(),
                                       rect.GetSize(), style);
        // SetLabel would take an ampersand as a mnemonic mark; SetLabelText shows it as written.
        if (control.nStyle & tmpl::kNoPrefix)
            label->SetLabelText(text);
        else
            label->SetLabel(text);
        return label;
    }
    case tmpl::Kind::Edit: {
        auto* box = new wxTextCtrl(&dialog, ControlId(control.nId), wxString(), rect.GetPosition(), rect.GetSize(),
                                   EditStyle(control));
        if (control.nStyle & tmpl::kMultiline)
            toolkit::SetScrollBars(*box, (control.nStyle & tmpl::kVScroll) ? toolkit::ScrollBars::VerticalAlways
                                                                      : toolkit::ScrollBars::None);
        if (control.nExStyle & tmpl::kExModalFrame)
            toolkit::SetModalFrame(*box);
        toolkit::HideSelectionWithoutFocus(*box);
        return box;
    }
    case tmpl::Kind::Picture: {
        // Shown at the picture's own pixel size; the template's size is not used.
        const wxBitmap& picture = pictures.Get(control.nBitmap);
        // A null bitmap has no size to give, so the template's rectangle stands in.
        const wxSize size = picture.IsOk() ? picture.GetSize() : rect.GetSize();
        return new wxStaticBitmap(&dialog, ControlId(control.nId), picture, rect.GetPosition(), size);
    }
    }
    return nullptr;
}

}  // namespace

std::vector<int> PictureIds(const tmpl::Dialog& dlgTemplate)
{
    std::vector<int> ids;
    for (const tmpl::Control& control : dlgTemplate.controls) {
        if (control.kind == tmpl::Kind::Picture)
            ids.push_back(control.nBitmap);
    }
    return ids;
}

std::vector<wxWindow*> BuildDialog(wxDialog& dialog, const tmpl::Dialog& dlgTemplate)
{
    // Comes before the decoding, as in CStartupWork; callers of the other overload have decoded
    // already.
    toolkit::PrepareDecoding();
    return BuildDialog(dialog, dlgTemplate, toolkit::DecodePictures(PictureIds(dlgTemplate)));
}

std::vector<wxWindow*> BuildDialog(wxDialog& dialog, const tmpl::Dialog& dlgTemplate,
                                   const std::map<int, wxImage>& pictureImages)
{
    const wxFont font = toolkit::DialogFont(dlgTemplate.pszFont, dlgTemplate.nPointSize);
    // Set before any control is created, so that the children inherit it.
    dialog.SetFont(font);
    const toolkit::DialogBase base = toolkit::MeasureDialogBase(dialog, font);
    dialog.SetClientSize(toolkit::DialogToPixels(0, 0, dlgTemplate.cx, dlgTemplate.cy, base).GetSize());

    std::vector<wxWindow*> controls;
    PictureCache pictures(pictureImages);
    for (const tmpl::Control& control : dlgTemplate.controls) {
        // With a base of 7 by 15, x = 10 gives 70 / 4 = 17.5, rounded to 18, and y = 10 gives 150
        // / 8 = 18.75, rounded to 19.
        const wxRect rect = toolkit::DialogToPixels(control.x, control.y, control.cx, control.cy, base);
        // Exactly one entry per template control keeps the indexes equal; CYorvexDlg pairs the two
        // lists by index. The dialog, as parent, owns the windows.
        controls.push_back(CreateControl(dialog, control, rect, pictures));
    }
    return controls;
}

}  // namespace ui
