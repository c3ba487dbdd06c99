// The program's resources as wxWidgets objects: pictures, icon and the one
// string, all built into the executable.
#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>

namespace fw {

// Code page 932 bytes of a string resource; empty when there is none.
std::string LoadString(int nId);

// A picture resource at its own pixel size; a null bitmap when missing.
wxBitmap LoadBitmap(int nId);

// The application icon's standard large image (32 x 32), and all its images.
wxIcon LoadAppIcon();
wxIconBundle LoadAppIcons();

}  // namespace fw
