// The window loads the embedded pictures with wxImage; whatever the
// toolkit's readers make of them must be exactly what the files hold.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <thread>
#include <vector>

#include <wx/image.h>
#include <wx/imagbmp.h>
#include <wx/mstream.h>

#include "formats.h"
#include "res/embedded.h"
#include "res/resource.h"
#include "toolkit/pictures.h"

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

    static void ExpectSameImage(const wxImage& got, const wxImage& want)
    {
        ASSERT_TRUE(got.IsOk());
        ASSERT_EQ(got.GetSize(), want.GetSize());
        const std::size_t pixels = static_cast<std::size_t>(want.GetWidth()) * want.GetHeight();
        EXPECT_EQ(std::memcmp(got.GetData(), want.GetData(), pixels * 3), 0);
        ASSERT_EQ(got.HasAlpha(), want.HasAlpha());
        if (want.HasAlpha()) {
            EXPECT_EQ(std::memcmp(got.GetAlpha(), want.GetAlpha(), pixels), 0);
        }
        ASSERT_EQ(got.HasMask(), want.HasMask());
        if (want.HasMask()) {
            EXPECT_EQ(wxColour(got.GetMaskRed(), got.GetMaskGreen(), got.GetMaskBlue()),
                      wxColour(want.GetMaskRed(), want.GetMaskGreen(), want.GetMaskBlue()));
        }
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

// The window decodes its pictures and icon on a thread of its own while it
// is made: each picture once however often it is asked for, and the icon's
// images in the order the bundle takes them (the icon group's, then the
// larger desktops' sizes), the same as decoded here one by one.
TEST_F(WxImages, DecodedOnAnotherThreadAsHere)
{
    toolkit::PrepareDecoding();
    std::map<int, wxImage> pictures;
    std::vector<wxImage> icon;
    std::thread([&] {
        pictures = toolkit::DecodePictures({IDB_FOOT_LEFT, IDB_TITLE, IDB_FOOT_LEFT, IDB_FOOT_RIGHT, 12345});
        icon = toolkit::DecodeAppIcon();
    }).join();

    ASSERT_EQ(pictures.size(), 3u);  // the unknown id is left out
    for (int id : {IDB_TITLE, IDB_FOOT_LEFT, IDB_FOOT_RIGHT}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(pictures.count(id), 1u);
        ExpectSameImage(pictures.at(id), Load(FindBitmapResource(id), wxBITMAP_TYPE_BMP));
    }

    std::vector<wxImage> want;
    const ResourceBytes ico = FindIconResource(IDR_MAINFRAME);
    for (std::size_t i = 0; i < ReadIcon(ico).size(); ++i)
        want.push_back(Load(ico, wxBITMAP_TYPE_ICO, static_cast<int>(i)));
    for (int pixels : {48, 64, 128, 256})
        want.push_back(Load(FindIconPng(pixels), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(icon.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "image " << i);
        ExpectSameImage(icon[i], want[i]);
    }
}

}  // namespace
