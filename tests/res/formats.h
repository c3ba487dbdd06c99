// Test helper: readers for the picture formats that the program embeds,
// strict about every header field so that a malformed file fails loudly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "res/embedded.h"

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c);

// An uncompressed 24-bit .bmp with its file header; pixels top row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::uint32_t compression = 0;
    std::uint32_t coloursUsed = 0;
    std::uint32_t pixelOffset = 0;
    std::vector<Rgb> pixels;

    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Throws std::runtime_error when the bytes are not a well-formed 24-bit,
// bottom-up, BITMAPINFOHEADER bitmap whose sizes add up.
Bitmap ReadBitmap(ResourceBytes bytes);

// One image of a .ico file: palette, colour indices and AND mask, top row first.
struct IconImage {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int directoryColours = 0;  // the directory entry's colour count byte
    std::vector<Rgb> palette;
    std::vector<int> indices;
    std::vector<bool> transparent;

    int Index(int x, int y) const { return indices[static_cast<std::size_t>(y * width + x)]; }
    bool Transparent(int x, int y) const { return transparent[static_cast<std::size_t>(y * width + x)]; }
    Rgb Colour(int x, int y) const { return palette[static_cast<std::size_t>(Index(x, y))]; }
};

// Throws std::runtime_error for anything but a well-formed icon file of
// palette images with masks.
std::vector<IconImage> ReadIcon(ResourceBytes bytes);

// Width, height, bit depth and colour type from a PNG's IHDR, after
// checking the signature and the chunk's CRC.
struct PngHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
};
PngHeader ReadPngHeader(ResourceBytes bytes);

std::string ReadFile(const std::string& path);
