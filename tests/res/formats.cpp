/*
 * Decodes embedded bitmaps, icons and PNG headers from raw bytes for the picture tests, and loads
 * whole files for byte comparison. Each parser wraps its bytes in a Reader, which throws when an
 * offset lies past the end, and passes each header condition to Expect, which throws on the first
 * mismatch. Later steps therefore rely on earlier checks: sizes are validated before they are used
 * to compute offsets. Pixel rows stored bottom first are turned over, so results run from the top
 * row down.
 */
#include "formats.h"

#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Bounds-checked view of the bytes. The wider reads are built from U8, so each byte of a field is
// checked, and they don't depend on alignment or on the host's byte order. U16, U32 and I32 are
// little-endian for BMP and ICO; Be32 is big-endian for PNG.
class Reader {
public:
    explicit Reader(ResourceBytes bytes) : m_bytes(bytes) {}

    // Returns 32 bits rather than a byte so that the shifts in the callers, up to 24 places, stay
    // in unsigned arithmetic.
    std::uint32_t U8(std::size_t at) const
    {
        if (m_bytes.data == nullptr || at >= m_bytes.size)
            throw std::runtime_error("read past the end at " + std::to_string(at));
        return m_bytes.data[at];
    }
    std::uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
    std::uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    std::uint32_t Be32(std::size_t at) const
    {
        return U8(at) << 24 | U8(at + 1) << 16 | U8(at + 2) << 8 | U8(at + 3);
    }
    std::size_t Size() const { return m_bytes.size; }

private:
    ResourceBytes m_bytes;
};

// Throws instead of recording a test failure, so parsing stops before a bad field can be used.
void Expect(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// Bytes per stored row, rounded up to a multiple of four. A 42-pixel row at 24 bits has 1008 bits:
// (1008 + 31) / 32 = 32 words, so 128 bytes, of which 126 hold pixels.
std::size_t Stride(int width, int bits)
{
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bits) + 31) / 32 * 4;
}

std::uint32_t Crc32(const unsigned char* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Rgb& c)
{
    // The casts print numbers; a std::uint8_t would be written as a character.
    return out << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}

Bitmap ReadBitmap(ResourceBytes bytes)
{
    const Reader in(bytes);
    Expect(in.U8(0) == 'B' && in.U8(1) == 'M', "no BM signature");
    Expect(in.U32(2) == bytes.size, "file size field differs from the data");
    Expect(in.U32(14) == 40, "info header is not BITMAPINFOHEADER");

    Bitmap bmp;
    bmp.width = in.I32(18);
    const std::int32_t height = in.I32(22);
    Expect(in.U16(26) == 1, "planes is not 1");
    bmp.bitsPerPixel = static_cast<int>(in.U16(28));
    bmp.compression = in.U32(30);
    bmp.coloursUsed = in.U32(46);
    bmp.pixelOffset = in.U32(10);
    // A negative height would mean rows stored top first. Requiring positive values also keeps the
    // casts to std::size_t below from wrapping.
    Expect(bmp.width > 0 && height > 0, "not a bottom-up bitmap of positive size");
    Expect(bmp.bitsPerPixel == 24, "not 24 bits per pixel");
    bmp.height = height;

    const std::size_t stride = Stride(bmp.width, 24);
    const std::size_t image = stride * static_cast<std::size_t>(bmp.height);
    const std::uint32_t sizeImage = in.U32(34);
    Expect(sizeImage == 0 || sizeImage == image, "image size field is wrong");
    // Exact equality rules out both missing rows and trailing bytes. For 200 by 150 pixels the
    // stride is 600, so 90000 bytes of pixels follow the offset.
    Expect(bmp.pixelOffset + image == bytes.size, "pixels do not end the file");

    bmp.pixels.resize(static_cast<std::size_t>(bmp.width) * static_cast<std::size_t>(bmp.height));
    for (int y = 0; y < bmp.height; ++y) {
        const std::size_t row = bmp.pixelOffset + stride * static_cast<std::size_t>(bmp.height - 1 - y);
        for (int x = 0; x < bmp.width; ++x) {
            const std::size_t at = row + static_cast<std::size_t>(x) * 3;
            // Stored order is blue, green, red, hence the descending offsets.
            bmp.pixels[static_cast<std::size_t>(y * bmp.width + x)] =
                Rgb{static_cast<std::uint8_t>(in.U8(at + 2)), static_cast<std::uint8_t>(in.U8(at + 1)),
                    static_cast<std::uint8_t>(in.U8(at))};
        }
    }
    return bmp;
}

std::vector<IconImage> ReadIcon(ResourceBytes bytes)
{
    const Reader in(bytes);
    Expect(in.U16(0) == 0 && in.U16(2) == 1, "not an icon directory");
    const std::uint32_t count = in.U16(4);
    std::vector<IconImage> images;
    for (std::uint32_t n = 0; n < count; ++n) {
        // Six bytes of directory header, then 16 per entry: the second entry starts at 22.
        const std::size_t entry = 6 + 16 * n;
        IconImage icon;
        // The size is a single byte, so 0 stands for 256.
        icon.width = in.U8(entry) == 0 ? 256 : static_cast<int>(in.U8(entry));
        icon.height = in.U8(entry + 1) == 0 ? 256 : static_cast<int>(in.U8(entry + 1));
        icon.directoryColours = static_cast<int>(in.U8(entry + 2));
        Expect(in.U8(entry + 3) == 0, "reserved byte of an entry is set");
        const std::uint32_t entryBits = in.U16(entry + 6);
        const std::uint32_t size = in.U32(entry + 8);
        const std::uint32_t offset = in.U32(entry + 12);
        Expect(offset + static_cast<std::size_t>(size) <= bytes.size, "image lies outside the file");

        Expect(in.U32(offset) == 40, "image header is not BITMAPINFOHEADER");
        Expect(in.I32(offset + 4) == icon.width, "image width differs from its entry");
        // The header's height counts the colour rows and the mask rows together: 32 for a 16-pixel
        // icon.
        Expect(in.I32(offset + 8) == 2 * icon.height, "image height is not twice the icon's");
        Expect(in.U16(offset + 12) == 1, "planes is not 1");
        icon.bitsPerPixel = static_cast<int>(in.U16(offset + 14));
        Expect(entryBits == static_cast<std::uint32_t>(icon.bitsPerPixel), "bit count differs from its entry");
        Expect(icon.bitsPerPixel == 4 || icon.bitsPerPixel == 8, "not a palette image");
        Expect(in.U32(offset + 16) == 0, "compressed image");
        const std::uint32_t used = in.U32(offset + 32);
        // Zero used colours means a full palette, 16 or 256 entries by bit depth.
        const std::size_t colours = used != 0 ? used : (std::size_t{1} << icon.bitsPerPixel);

        const std::size_t paletteAt = offset + 40;
        for (std::size_t i = 0; i < colours; ++i) {
            const std::size_t at = paletteAt + 4 * i;
            icon.palette.push_back(Rgb{static_cast<std::uint8_t>(in.U8(at + 2)),
                                       static_cast<std::uint8_t>(in.U8(at + 1)),
                                       static_cast<std::uint8_t>(in.U8(at))});
        }
        // Palette, colour rows and mask rows follow the 40-byte header without gaps. A 16 by 16
        // image at 4 bits takes 40 + 64 + 16 * 8 + 16 * 4 = 296 bytes, which must equal the size
        // in its entry.
        const std::size_t xorAt = paletteAt + 4 * colours;
        const std::size_t xorStride = Stride(icon.width, icon.bitsPerPixel);
        const std::size_t andAt = xorAt + xorStride * static_cast<std::size_t>(icon.height);
        const std::size_t andStride = Stride(icon.width, 1);
        Expect(andAt + andStride * static_cast<std::size_t>(icon.height) == offset + static_cast<std::size_t>(size),
               "image size differs from its parts");

        for (int y = 0; y < icon.height; ++y) {
            const std::size_t row = static_cast<std::size_t>(icon.height - 1 - y);
            for (int x = 0; x < icon.width; ++x) {
                const std::size_t ux = static_cast<std::size_t>(x);
                int index;
                if (icon.bitsPerPixel == 8) {
                    index = static_cast<int>(in.U8(xorAt + row * xorStride + ux));
                } else {
                    const std::uint32_t b = in.U8(xorAt + row * xorStride + ux / 2);
                    // Two pixels share a byte, the left one in the high half: x = 5 reads the low
                    // half of byte 2.
                    index = static_cast<int>(ux % 2 == 0 ? b >> 4 : b & 0x0F);
                }
                // Colour() indexes the palette without a check, so a bad index must be stopped
                // here.
                Expect(static_cast<std::size_t>(index) < colours, "colour index outside the palette");
                icon.indices.push_back(index);
                // Mask bits run from the highest bit leftmost: x = 10 tests 0x20 in byte 1. A set
                // bit means transparent.
                const std::uint32_t m = in.U8(andAt + row * andStride + ux / 8);
                icon.transparent.push_back((m & (0x80u >> (ux % 8))) != 0);
            }
        }
        images.push_back(std::move(icon));
    }
    return images;
}

PngHeader ReadPngHeader(ResourceBytes bytes)
{
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const Reader in(bytes);
    for (std::size_t i = 0; i < kSignature.size(); ++i)
        Expect(in.U8(i) == kSignature[i], "no PNG signature");
    Expect(in.Be32(8) == 13, "first chunk is not a 13-byte header");
    Expect(in.U8(12) == 'I' && in.U8(13) == 'H' && in.U8(14) == 'D' && in.U8(15) == 'R', "no IHDR first");
    // The checksum covers the four type bytes and the 13 data bytes, not the length field before
    // them.
    Expect(in.Be32(29) == Crc32(bytes.data + 12, 17), "IHDR checksum is wrong");
    PngHeader header;
    header.width = in.Be32(16);
    header.height = in.Be32(20);
    header.bitDepth = static_cast<int>(in.U8(24));
    header.colourType = static_cast<int>(in.U8(25));
    return header;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps line-end bytes untouched on Windows, which the byte-for-byte comparisons
    // need. An empty file gives an empty string; one that can't be opened throws.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}
