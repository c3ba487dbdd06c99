// The program's pictures and icon as wxWidgets objects, decoded from the
// files built into the executable.
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>

namespace fw {

// A picture resource at its own pixel size; a null bitmap when missing.
wxBitmap LoadBitmap(int nId);

// The application icon's standard large image (32 x 32), and all its images.
wxIcon LoadAppIcon();
wxIconBundle LoadAppIcons();

}  // namespace fw
