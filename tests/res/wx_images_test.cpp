// The window loads the embedded pictures with wxImage; whatever the
// toolkit's readers make of them must be exactly what the files hold.
#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/mstream.h>

#include "formats.h"
#include "res/embedded.h"
#include "res/resource.h"

namespace {

class WxImages : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A running wxApp adds the BMP reader itself; here there is no app.
        if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr)
            wxImage::AddHandler(new wxBMPHandler);
        wxInitAllImageHandlers();
    }
    static void TearDownTestSuite() { wxImage::CleanUpHandlers(); }

    static wxImage Load(ResourceBytes bytes, wxBitmapType type, int index = -1)
    {
        wxMemoryInputStream in(bytes.data, bytes.size);
        return wxImage(in, type, index);
    }
};

TEST_F(WxImages, BitmapsDecodeToTheirPixels)
{
    for (int id : {IDB_TITLE, IDB_FOOT_LEFT, IDB_FOOT_RIGHT}) {
        SCOPED_TRACE(id);
        const Bitmap want = ReadBitmap(FindBitmapResource(id));
        const wxImage got = Load(FindBitmapResource(id), wxBITMAP_TYPE_BMP);
        ASSERT_TRUE(got.IsOk());
        ASSERT_EQ(got.GetWidth(), want.width);
        ASSERT_EQ(got.GetHeight(), want.height);
        EXPECT_FALSE(got.HasAlpha());
        for (int y = 0; y < want.height; ++y) {
            for (int x = 0; x < want.width; ++x) {
                const Rgb c{got.GetRed(x, y), got.GetGreen(x, y), got.GetBlue(x, y)};
                ASSERT_EQ(c, want.At(x, y)) << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(WxImages, IconImagesDecodeWithTheirMasks)
{
    const ResourceBytes bytes = FindIconResource(IDR_MAINFRAME);
    const std::vector<IconImage> want = ReadIcon(bytes);
    {
        wxMemoryInputStream in(bytes.data, bytes.size);
        EXPECT_EQ(wxImage::GetImageCount(in, wxBITMAP_TYPE_ICO), static_cast<int>(want.size()));
    }
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i);
        const wxImage got = Load(bytes, wxBITMAP_TYPE_ICO, static_cast<int>(i));
        ASSERT_TRUE(got.IsOk());
        ASSERT_EQ(got.GetWidth(), want[i].width);
        ASSERT_EQ(got.GetHeight(), want[i].height);
        ASSERT_TRUE(got.HasMask());
        for (int y = 0; y < got.GetHeight(); ++y) {
            for (int x = 0; x < got.GetWidth(); ++x) {
                ASSERT_EQ(got.IsTransparent(x, y), want[i].Transparent(x, y)) << "at " << x << "," << y;
                if (!want[i].Transparent(x, y)) {
                    const Rgb c{got.GetRed(x, y), got.GetGreen(x, y), got.GetBlue(x, y)};
                    ASSERT_EQ(c, want[i].Colour(x, y)) << "at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(WxImages, DesktopIconsDecodeWithAlpha)
{
    for (int pixels : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(pixels);
        const wxImage got = Load(FindIconPng(pixels), wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(got.IsOk());
        EXPECT_EQ(got.GetWidth(), pixels);
        EXPECT_EQ(got.GetHeight(), pixels);
        ASSERT_TRUE(got.HasAlpha());
        // Transparent round the skull, opaque in its middle.
        EXPECT_EQ(got.GetAlpha(0, 0), 0);
        EXPECT_EQ(got.GetAlpha(pixels / 2, pixels / 2), 255);
    }
}

}  // namespace
