#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "formats.h"
#include "res/embedded.h"
#include "res/resource.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};

struct BitmapCase {
    int id;
    const char* name;
    int width;
    int height;
};

class BitmapFormat : public testing::TestWithParam<BitmapCase> {};

// The window shows the pictures as they are, so their sizes are fixed; and
// every reader (the toolkit's, Windows') must take them: plain 24-bit DIBs.
TEST_P(BitmapFormat, IsPlainUncompressed24BitOfItsSize)
{
    const BitmapCase& c = GetParam();
    const ResourceBytes bytes = FindBitmapResource(c.id);
    ASSERT_NE(bytes.data, nullptr);
    const Bitmap bmp = ReadBitmap(bytes);
    EXPECT_EQ(bmp.width, c.width);
    EXPECT_EQ(bmp.height, c.height);
    EXPECT_EQ(bmp.bitsPerPixel, 24);
    EXPECT_EQ(bmp.compression, 0u) << "BI_RGB";
    EXPECT_EQ(bmp.coloursUsed, 0u);
    EXPECT_EQ(bmp.pixelOffset, 14u + 40u) << "a colour table or gap before the pixels";
}

INSTANTIATE_TEST_SUITE_P(Pictures, BitmapFormat,
                         testing::Values(BitmapCase{IDB_TITLE, "title", 200, 150},
                                         BitmapCase{IDB_FOOT_LEFT, "foot_left", 42, 22},
                                         BitmapCase{IDB_FOOT_RIGHT, "foot_right", 42, 22}),
                         [](const testing::TestParamInfo<BitmapCase>& param) { return std::string(param.param.name); });

// The build turns the committed files into arrays; they must come out whole.
TEST(Resources, EmbeddedBytesAreTheCommittedFiles)
{
    struct Embedded {
        ResourceBytes bytes;
        const char* file;
    };
    const Embedded cases[] = {
        {FindBitmapResource(IDB_TITLE), "title.bmp"},
        {FindBitmapResource(IDB_FOOT_LEFT), "foot_left.bmp"},
        {FindBitmapResource(IDB_FOOT_RIGHT), "foot_right.bmp"},
        {FindIconResource(IDR_MAINFRAME), "yorvex.ico"},
        {FindIconPng(16), "icons/yorvex-16.png"},
        {FindIconPng(24), "icons/yorvex-24.png"},
        {FindIconPng(32), "icons/yorvex-32.png"},
        {FindIconPng(48), "icons/yorvex-48.png"},
        {FindIconPng(64), "icons/yorvex-64.png"},
        {FindIconPng(128), "icons/yorvex-128.png"},
        {FindIconPng(256), "icons/yorvex-256.png"},
    };
    for (const Embedded& c : cases) {
        ASSERT_NE(c.bytes.data, nullptr) << c.file;
        const std::string file = ReadFile(std::string(YORVEX_SOURCE_DIR "/res/") + c.file);
        const std::string embedded(reinterpret_cast<const char*>(c.bytes.data), c.bytes.size);
        EXPECT_TRUE(embedded == file) << c.file << ": " << c.bytes.size << " bytes embedded, " << file.size()
                                      << " in the file";
    }
}

TEST(Resources, UnknownIdsFindNothing)
{
    // Ids of other kinds of resource, and neighbours of the real ones.
    for (int id : {0, -1, IDD_ABOUTBOX, IDS_ABOUTBOX, IDD_YORVEX_DIALOG, 133, 137, IDR_MAINFRAME}) {
        const ResourceBytes bytes = FindBitmapResource(id);
        EXPECT_EQ(bytes.data, nullptr) << id;
        EXPECT_EQ(bytes.size, 0u) << id;
    }
    for (int id : {0, IDB_TITLE, 140, 142, IDD_ABOUTBOX}) {
        const ResourceBytes bytes = FindIconResource(id);
        EXPECT_EQ(bytes.data, nullptr) << id;
        EXPECT_EQ(bytes.size, 0u) << id;
    }
    for (int pixels : {0, 8, 15, 17, 20, 96, 512}) {
        EXPECT_EQ(FindIconPng(pixels).data, nullptr) << pixels;
    }
}

bool IsSkyBlue(Rgb c)
{
    return c.b > 120 && c.b > c.r + 40;
}

TEST(TitlePicture, CornersArePureBlackAndEachHoldsARoundViewOfSky)
{
    const Bitmap title = ReadBitmap(FindBitmapResource(IDB_TITLE));
    const int right = title.width - 1;
    const int bottom = title.height - 1;
    struct Corner {
        int x, y;      // the corner pixel
        int dx, dy;    // towards the inside
    };
    for (const Corner& c : {Corner{0, 0, 1, 1}, Corner{right, 0, -1, 1}, Corner{0, bottom, 1, -1},
                            Corner{right, bottom, -1, -1}}) {
        SCOPED_TRACE(testing::Message() << "corner " << c.x << "," << c.y);
        EXPECT_EQ(title.At(c.x, c.y), kBlack);
        // The view of sky sits a little inside the corner, ringed by black:
        // black on the straight line from the corner until the view starts.
        EXPECT_EQ(title.At(c.x + 2 * c.dx, c.y + 2 * c.dy), kBlack);
        const Rgb view = title.At(c.x + 15 * c.dx, c.y + 15 * c.dy);
        EXPECT_TRUE(IsSkyBlue(view)) << int(view.r) << " " << int(view.g) << " " << int(view.b);
        // Along the edges between the view and the oval's side: black.
        EXPECT_EQ(title.At(c.x + 30 * c.dx, c.y), kBlack);
        EXPECT_EQ(title.At(c.x, c.y + 30 * c.dy), kBlack);
    }
}

TEST(TitlePicture, SceneShowsSkyAboveGreenMountainInsideTheOval)
{
    const Bitmap title = ReadBitmap(FindBitmapResource(IDB_TITLE));
    // Sky above the letters, mountain below them, on the middle column.
    bool sky = false;
    for (int y = 20; y < 50; ++y)
        sky = sky || IsSkyBlue(title.At(100, y));
    EXPECT_TRUE(sky);
    const Rgb ground = title.At(100, 110);
    EXPECT_GT(ground.g, ground.r + 30);
    EXPECT_GT(ground.g, ground.b + 30);
    // The letters are brown wood: red over green over blue.
    bool wood = false;
    for (int x = 20; x < 180 && !wood; ++x) {
        for (int y = 60; y < 90 && !wood; ++y) {
            const Rgb c = title.At(x, y);
            wood = c.r > 120 && c.r > c.g + 30 && c.g > c.b + 20;
        }
    }
    EXPECT_TRUE(wood);
}

TEST(FootPictures, RightFootIsLeftFootFlippedTopToBottom)
{
    const Bitmap left = ReadBitmap(FindBitmapResource(IDB_FOOT_LEFT));
    const Bitmap right = ReadBitmap(FindBitmapResource(IDB_FOOT_RIGHT));
    ASSERT_EQ(left.width, right.width);
    ASSERT_EQ(left.height, right.height);
    for (int y = 0; y < left.height; ++y) {
        for (int x = 0; x < left.width; ++x) {
            ASSERT_EQ(right.At(x, y), left.At(x, left.height - 1 - y)) << "at " << x << "," << y;
        }
    }
    // Not symmetric itself, or the flip would prove nothing.
    EXPECT_NE(left.pixels, right.pixels);
}

// Runs of clearly lit pixels down one column (the soft edges do not count).
int LitRuns(const Bitmap& bmp, int x)
{
    int runs = 0;
    bool inside = false;
    for (int y = 0; y < bmp.height; ++y) {
        const Rgb c = bmp.At(x, y);
        const bool lit = std::max({c.r, c.g, c.b}) > 60;
        if (lit && !inside)
            ++runs;
        inside = lit;
    }
    return runs;
}

TEST(FootPictures, LeftFootPointsLeftInSkyColoursOnBlack)
{
    const Bitmap foot = ReadBitmap(FindBitmapResource(IDB_FOOT_LEFT));
    // The black background reaches every edge, so the print blends into the
    // window's black.
    for (int x = 0; x < foot.width; ++x) {
        EXPECT_EQ(foot.At(x, 0), kBlack) << x;
        EXPECT_EQ(foot.At(x, foot.height - 1), kBlack) << x;
    }
    for (int y = 0; y < foot.height; ++y) {
        EXPECT_EQ(foot.At(0, y), kBlack) << y;
        EXPECT_EQ(foot.At(foot.width - 1, y), kBlack) << y;
    }
    // Light blue and white: blue never below red or green.
    bool white = false;
    for (const Rgb& c : foot.pixels) {
        EXPECT_GE(c.b, c.r);
        EXPECT_GE(c.b, c.g);
        white = white || (c.r > 220 && c.g > 220 && c.b > 220);
    }
    EXPECT_TRUE(white) << "no white cloud in the texture";
    // Toes at the left: a column there crosses several separate toes; the
    // heel at the right is one piece.
    int mostToes = 0;
    for (int x = 1; x < 7; ++x)
        mostToes = std::max(mostToes, LitRuns(foot, x));
    EXPECT_GE(mostToes, 3);
    for (int x = 28; x < 38; ++x)
        EXPECT_EQ(LitRuns(foot, x), 1) << x;
}

struct IconCase {
    int size;
    int bits;
    int directoryColours;  // 16 for 16 colours, 0 for 256
};

// Luma of a palette colour, for "dark" and "light".
int Luma(Rgb c)
{
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

TEST(Icon, HoldsTheFourMaskedImagesInOrder)
{
    const std::vector<IconCase> expected = {{16, 4, 16}, {16, 8, 0}, {32, 4, 16}, {32, 8, 0}};
    const std::vector<IconImage> images = ReadIcon(FindIconResource(IDR_MAINFRAME));
    ASSERT_EQ(images.size(), expected.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& icon = images[i];
        const IconCase& want = expected[i];
        SCOPED_TRACE(testing::Message() << want.size << "x" << want.size << " " << want.bits << " bpp");
        EXPECT_EQ(icon.width, want.size);
        EXPECT_EQ(icon.height, want.size);
        EXPECT_EQ(icon.bitsPerPixel, want.bits);
        EXPECT_EQ(icon.directoryColours, want.directoryColours);
        EXPECT_EQ(icon.palette.size(), std::size_t{1} << want.bits);
    }
}

TEST(Icon, SkullIsGreyAndWhiteOutlinedInBlackOnTransparency)
{
    for (const IconImage& icon : ReadIcon(FindIconResource(IDR_MAINFRAME))) {
        SCOPED_TRACE(testing::Message() << icon.width << " px, " << icon.bitsPerPixel << " bpp");
        const int n = icon.width;
        // Transparent corners, an opaque middle.
        EXPECT_TRUE(icon.Transparent(0, 0));
        EXPECT_TRUE(icon.Transparent(n - 1, 0));
        EXPECT_TRUE(icon.Transparent(0, n - 1));
        EXPECT_TRUE(icon.Transparent(n - 1, n - 1));
        EXPECT_FALSE(icon.Transparent(n / 2, n / 2));

        bool white = false;
        bool grey = false;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const Rgb c = icon.Colour(x, y);
                if (icon.Transparent(x, y)) {
                    // The colour part must be black where the mask is set,
                    // or Windows draws it inverted over the background.
                    EXPECT_EQ(c, kBlack) << x << "," << y;
                    continue;
                }
                EXPECT_LE(std::abs(c.r - c.g), 12) << x << "," << y;
                EXPECT_LE(std::abs(c.g - c.b), 12) << x << "," << y;
                white = white || Luma(c) >= 230;
                grey = grey || (Luma(c) >= 90 && Luma(c) < 210);
                // An opaque pixel next to the transparent background, or on
                // the image's edge, is part of the black outline.
                const bool edge = x == 0 || y == 0 || x == n - 1 || y == n - 1 || icon.Transparent(x - 1, y)
                    || icon.Transparent(x + 1, y) || icon.Transparent(x, y - 1) || icon.Transparent(x, y + 1);
                if (edge) {
                    EXPECT_LT(Luma(c), 70) << "outline at " << x << "," << y;
                }
            }
        }
        EXPECT_TRUE(white);
        EXPECT_TRUE(grey);
    }
}

TEST(Icon, DesktopImagesAreRgbaPngsOfEachSize)
{
    for (int pixels : {16, 24, 32, 48, 64, 128, 256}) {
        const ResourceBytes bytes = FindIconPng(pixels);
        ASSERT_NE(bytes.data, nullptr) << pixels;
        const PngHeader png = ReadPngHeader(bytes);
        EXPECT_EQ(png.width, static_cast<std::uint32_t>(pixels));
        EXPECT_EQ(png.height, static_cast<std::uint32_t>(pixels));
        EXPECT_EQ(png.bitDepth, 8) << pixels;
        EXPECT_EQ(png.colourType, 6) << pixels << ": not RGBA";
    }
}

}  // namespace
