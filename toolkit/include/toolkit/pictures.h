// The program's pictures and icon as wxWidgets objects, decoded from the
// files built into the executable.
#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>

namespace fw {

// A picture resource at its own pixel size; a null bitmap when missing.
wxBitmap LoadBitmap(int nId);

// All images of the application icon, each decoded once; and the standard
// large image (32 x 32) among them.
wxIconBundle LoadAppIcons();
wxIcon StandardIcon(const wxIconBundle& icons);

}  // namespace fw
