#include "toolkit/pictures.h"

#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "res/embedded.h"
#include "res/resource.h"

namespace fw {

namespace {

void AddImageHandlers()
{
    // BMP is always there; the icon and the large PNG images need these.
    if (wxImage::FindHandler(wxBITMAP_TYPE_ICO) == nullptr)
        wxImage::AddHandler(new wxICOHandler);
#if wxUSE_LIBPNG
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
#endif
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

wxBitmap LoadBitmap(int nId)
{
    const wxImage image = ReadImage(FindBitmapResource(nId), wxBITMAP_TYPE_BMP);
    return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

namespace {

// The images of the icon group itself.
wxIconBundle IconGroup()
{
    wxIconBundle icons;
    const ResourceBytes ico = FindIconResource(IDR_MAINFRAME);
    if (ico.data == nullptr)
        return icons;
    AddImageHandlers();
    wxMemoryInputStream stream(ico.data, ico.size);
    icons.AddIcon(stream, wxBITMAP_TYPE_ICO);
    return icons;
}

}  // namespace

wxIconBundle LoadAppIcons()
{
    wxIconBundle icons = IconGroup();
    if (icons.IsEmpty())
        return icons;
#if wxUSE_LIBPNG
    // Larger desktops' sizes, drawn from the same picture. The Windows build's
    // wxWidgets has no PNG: there the icon group's own images serve.
    for (int pixels : {48, 64, 128, 256}) {
        const wxImage image = ReadImage(FindIconPng(pixels), wxBITMAP_TYPE_PNG);
        if (image.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(wxBitmap(image));
            icons.AddIcon(icon);
        }
    }
#endif
    return icons;
}

wxIcon StandardIcon(const wxIconBundle& icons)
{
    return icons.IsEmpty() ? wxIcon() : icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NEAREST_LARGER);
}

}  // namespace fw
