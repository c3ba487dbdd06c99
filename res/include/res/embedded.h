// The program's pictures, icon and string, compiled into the executable so
// that it needs no file besides "aaa.dat".
#pragma once

#include <cstddef>
#include <string>

struct ResourceBytes {
    const unsigned char* data;
    std::size_t size;
};

// The whole .bmp file (file header included) of IDB_TITLE, IDB_FOOT_LEFT or
// IDB_FOOT_RIGHT; {nullptr, 0} for any other id.
ResourceBytes FindBitmapResource(int id);

// The whole .ico file of IDR_MAINFRAME: 16 and 32 pixels in 16 and 256
// colours, each with its mask; {nullptr, 0} for any other id.
ResourceBytes FindIconResource(int id);

// The same icon as an RGBA PNG of pixels x pixels, for desktops that show
// larger icons (16, 24, 32, 48, 64, 128, 256); {nullptr, 0} for other sizes.
ResourceBytes FindIconPng(int pixels);

// A string resource as code page 932 bytes; empty when there is none.
std::string LoadStringResource(int id);
