/*
 * Turns the bytes of built-in resources into wxWidgets bitmaps and icons. Finders hand over a
 * pointer and a size, ReadImage decodes them through a memory stream, and the loaders convert the
 * result. Null data or a failed decode of a picture ends in an empty object, not an error.
 */
#include "resources.h"

#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "res/embedded.h"
#include "res/resource.h"

namespace fw {

namespace {

// May run before every decode: the lookups keep a handler from being registered twice.
void AddImageHandlers()
{
    // BMP is always there; the icon and the large PNG images need these.
    if (wxImage::FindHandler(wxBITMAP_TYPE_ICO) == nullptr)
        wxImage::AddHandler(new wxICOHandler);
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
}

wxImage ReadImage(const ResourceBytes& bytes, wxBitmapType type, int index = -1)
{
    if (bytes.data == nullptr)
        return wxImage();
    AddImageHandlers();
    wxMemoryInputStream stream(bytes.data, bytes.size);
    return wxImage(stream, type, index);
}

}  // namespace

std::string LoadString(int nId) { return LoadStringResource(nId); }

wxBitmap LoadBitmap(int nId)
{
    const wxImage image = ReadImage(FindBitmapResource(nId), wxBITMAP_TYPE_BMP);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIconBundle LoadAppIcons()
{
    wxIconBundle icons;
    const ResourceBytes ico = FindIconResource(IDR_MAINFRAME);
    if (ico.data == nullptr)
        return icons;
    AddImageHandlers();
    wxMemoryInputStream stream(ico.data, ico.size);
    icons.AddIcon(stream, wxBITMAP_TYPE_ICO);
    // Larger desktops' sizes, drawn from the same picture.
    for (int pixels : {48, 64, 128, 256}) {
        const wxImage image = ReadImage(FindIconPng(pixels), wxBITMAP_TYPE_PNG);
        // A size that is missing or does not decode is skipped; the others still go in.
        if (image.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(wxBitmap(image));
            icons.AddIcon(icon);
        }
    }
    return icons;
}

wxIcon LoadAppIcon()
{
    const wxIconBundle icons = LoadAppIcons();
    // Without an exact 32 x 32 image a larger one, such as the 48, is taken.
    return icons.IsEmpty() ? wxIcon() : icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NEAREST_LARGER);
}

}  // namespace fw
