/*
 * Maps resource ids and icon sizes to byte arrays linked into the program, and one string id to
 * its text. The lookups for pictures and icons copy nothing: they return a pointer and a size into
 * static arrays, which stay valid for the whole run and must not be freed. An unknown id or size
 * gives a null pointer with size 0, or an empty string, so callers can test the result.
 */
#include "res/embedded.h"

#include "res/resource.h"

// Defined in the sources that the build generates from the committed files.
#define YORVEX_EMBEDDED(name)                  \
    extern const unsigned char name[];         \
    extern const std::size_t name##_size;
// Each line declares an array and its size under the same name plus _size, the pair that
// YORVEX_BYTES joins again. A new picture needs a line here and a case in its lookup.
YORVEX_EMBEDDED(yorvex_res_title_bmp)
YORVEX_EMBEDDED(yorvex_res_foot_left_bmp)
YORVEX_EMBEDDED(yorvex_res_foot_right_bmp)
YORVEX_EMBEDDED(yorvex_res_yorvex_ico)
YORVEX_EMBEDDED(yorvex_res_icons_yorvex_16_png)
YORVEX_EMBEDDED(yorvex_res_icons_yorvex_24_png)
YORVEX_EMBEDDED(yorvex_res_icons_yorvex_32_png)
YORVEX_EMBEDDED(yorvex_res_icons_yorvex_48_png)
YORVEX_EMBEDDED(yorvex_res_icons_yorvex_64_png)
YORVEX_EMBEDDED(yorvex_res_icons_yorvex_128_png)
YORVEX_EMBEDDED(yorvex_res_icons_yorvex_256_png)
#undef YORVEX_EMBEDDED

#define YORVEX_BYTES(name) ResourceBytes{name, name##_size}

ResourceBytes FindBitmapResource(int id)
{
    switch (id) {
    case IDB_TITLE:
        return YORVEX_BYTES(yorvex_res_title_bmp);
    case IDB_FOOT_LEFT:
        return YORVEX_BYTES(yorvex_res_foot_left_bmp);
    case IDB_FOOT_RIGHT:
        return YORVEX_BYTES(yorvex_res_foot_right_bmp);
    default:
        return {nullptr, 0};
    }
}

ResourceBytes FindIconResource(int id)
{
    if (id == IDR_MAINFRAME)
        return YORVEX_BYTES(yorvex_res_yorvex_ico);
    return {nullptr, 0};
}

ResourceBytes FindIconPng(int pixels)
{
    // Sizes must match exactly, with no rounding to the nearest: 20 gives the empty result, not
    // the 16 or 24 pixel picture.
    switch (pixels) {
    case 16:
        return YORVEX_BYTES(yorvex_res_icons_yorvex_16_png);
    case 24:
        return YORVEX_BYTES(yorvex_res_icons_yorvex_24_png);
    case 32:
        return YORVEX_BYTES(yorvex_res_icons_yorvex_32_png);
    case 48:
        return YORVEX_BYTES(yorvex_res_icons_yorvex_48_png);
    case 64:
        return YORVEX_BYTES(yorvex_res_icons_yorvex_64_png);
    case 128:
        return YORVEX_BYTES(yorvex_res_icons_yorvex_128_png);
    case 256:
        return YORVEX_BYTES(yorvex_res_icons_yorvex_256_png);
    default:
        return {nullptr, 0};
    }
}

std::string LoadStringResource(int id)
{
    switch (id) {
    case IDS_ABOUTBOX:
        // "バージョン情報 Yorvex(&A)..." in code page 932.
        return "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x8f\xee\x95\xf1"
               " Yorvex(&A)...";
    default:
        return {};
    }
}
