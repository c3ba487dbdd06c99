#include "toolkit/pictures.h"

#include <wx/imagbmp.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "res/embedded.h"
#include "res/resource.h"

namespace toolkit {

namespace {

wxImage ReadImage(const ResourceBytes& bytes, wxBitmapType type, int index = -1)
{
    if (bytes.data == nullptr)
        return wxImage();
    wxMemoryInputStream stream(bytes.data, bytes.size);
    return wxImage(stream, type, index);
}

// The images of the icon group itself, read as wxIconBundle reads an icon
// file: every image from the file's beginning, those that fail left out.
void ReadIconGroup(std::vector<wxImage>& images)
{
    const ResourceBytes ico = FindIconResource(IDR_MAINFRAME);
    if (ico.data == nullptr)
        return;
    wxMemoryInputStream stream(ico.data, ico.size);
    const int count = wxImage::GetImageCount(stream, wxBITMAP_TYPE_ICO);
    for (int i = 0; i < count; ++i) {
        stream.SeekI(0);
        wxImage image;
        if (image.LoadFile(stream, wxBITMAP_TYPE_ICO, i))
            images.push_back(image);
    }
}

wxIcon ToIcon(const wxImage& image)
{
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    return icon;
}

}  // namespace

void PrepareDecoding()
{
    // BMP is always there; the icon and the large PNG images need these.
    if (wxImage::FindHandler(wxBITMAP_TYPE_ICO) == nullptr)
        wxImage::AddHandler(new wxICOHandler);
#if wxUSE_LIBPNG
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
#endif
}

std::map<int, wxImage> DecodePictures(const std::vector<int>& ids)
{
    std::map<int, wxImage> pictures;
    for (int nId : ids) {
        if (pictures.count(nId) != 0)
            continue;
        wxImage image = ReadImage(FindBitmapResource(nId), wxBITMAP_TYPE_BMP);
        if (image.IsOk())
            pictures.emplace(nId, image);
    }
    return pictures;
}

std::vector<wxImage> DecodeAppIcon()
{
    std::vector<wxImage> images;
    ReadIconGroup(images);
    if (images.empty())
        return images;
#if wxUSE_LIBPNG
    // Larger desktops' sizes, drawn from the same picture. The Windows build's
    // wxWidgets has no PNG: there the icon group's own images serve.
    for (int pixels : {48, 64, 128, 256}) {
        wxImage image = ReadImage(FindIconPng(pixels), wxBITMAP_TYPE_PNG);
        if (image.IsOk())
            images.push_back(image);
    }
#endif
    return images;
}

wxIconBundle MakeAppIcons(const std::vector<wxImage>& images)
{
    // In order: an image of a size already there replaces it.
    wxIconBundle icons;
    for (const wxImage& image : images)
        icons.AddIcon(ToIcon(image));
    return icons;
}

wxIcon StandardIcon(const wxIconBundle& icons)
{
    return icons.IsEmpty() ? wxIcon() : icons.GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NEAREST_LARGER);
}

}  // namespace toolkit
