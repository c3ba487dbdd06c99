// The toolkit functions that need no display: where the icon of a
// minimised window goes, and dialog units to pixels.
#include <gtest/gtest.h>

#include "toolkit/toolkit.h"

namespace {

struct IconCase {
    int clientW, clientH;
    int x, y;
};

class IconOriginTest : public testing::TestWithParam<IconCase> {};

TEST_P(IconOriginTest, CentresAndTruncatesTowardZero)
{
    const IconCase& c = GetParam();
    const wxPoint origin = toolkit::IconOrigin(c.clientW, c.clientH, 32, 32);
    EXPECT_EQ(origin.x, c.x);
    EXPECT_EQ(origin.y, c.y);
}

// 20 wide gives (20 - 32 + 1) / 2 = -11 / 2, which is -5, not -6.
INSTANTIATE_TEST_SUITE_P(Cases, IconOriginTest,
                         testing::Values(IconCase{100, 100, 34, 34}, IconCase{31, 31, 0, 0}, IconCase{20, 20, -5, -5},
                                         IconCase{100, 20, 34, -5}, IconCase{32, 33, 0, 1}));

struct UnitsCase {
    toolkit::DialogBase base;
    int x, y, cx, cy;
    wxRect pixels;
};

class DialogUnitsTest : public testing::TestWithParam<UnitsCase> {};

TEST_P(DialogUnitsTest, QuarterWidthAndEighthHeightRounded)
{
    const UnitsCase& c = GetParam();
    EXPECT_EQ(toolkit::DialogToPixels(c.x, c.y, c.cx, c.cy, c.base), c.pixels);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogUnitsTest,
                         testing::Values(
                             // The window's client area with a 7 x 15 font.
                             UnitsCase{{7, 15}, 0, 0, 299, 200, wxRect(0, 0, 523, 375)},
                             // 242 * 6 / 4 = 363; 7 * 13 / 8 = 11.375 -> 11; 50 * 6 / 4 = 75; 16 * 13 / 8 = 26
                             UnitsCase{{6, 13}, 242, 7, 50, 16, wxRect(363, 11, 75, 26)},
                             // Halves round up: 1 * 6 / 4 = 1.5 -> 2; 4 * 13 / 8 = 6.5 -> 7
                             UnitsCase{{6, 13}, 1, 4, 1, 4, wxRect(2, 7, 2, 7)}));

}  // namespace
