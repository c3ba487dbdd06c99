// The program's pictures and icon as wxWidgets objects, decoded from the
// files built into the executable.
#pragma once

#include <map>
#include <vector>

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/image.h>

namespace toolkit {

// Decoding makes wxImage objects only, which any thread may make; the
// bitmaps and icons made from them belong to the window's thread. So a
// window can decode its pictures and icon on another thread while it is
// made, once PrepareDecoding has run on the window's thread.
void PrepareDecoding();

// The picture resources of these ids, each decoded once; missing ones are
// left out.
std::map<int, wxImage> DecodePictures(const std::vector<int>& ids);

// The images of the application icon: the icon group's, then the larger
// desktops' sizes; none when the icon group is missing.
std::vector<wxImage> DecodeAppIcon();

// On the window's thread.
wxIconBundle MakeAppIcons(const std::vector<wxImage>& images);

// The standard large image (32 x 32) of the application icon's images.
wxIcon StandardIcon(const wxIconBundle& icons);

}  // namespace toolkit
