#include <gtest/gtest.h>

#include "res/embedded.h"
#include "res/resource.h"
#include "testing/cp932.h"

namespace {

TEST(StringResource, AboutItemTextInCodePage932)
{
    const std::string text = LoadStringResource(IDS_ABOUTBOX);
    EXPECT_EQ(text, Sjis("バージョン情報 Yorvex(&A)...")) << Utf8(text);
    // Spelled out, so that the test does not lean on the converter alone.
    EXPECT_EQ(text, std::string("\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x8f\xee\x95\xf1 Yorvex(&A)..."));
}

TEST(StringResource, OtherIdsAreEmpty)
{
    for (int id : {0, -1, IDD_ABOUTBOX, IDD_YORVEX_DIALOG, IDB_TITLE, IDR_MAINFRAME, 100, 102, 0xFFFF})
        EXPECT_EQ(LoadStringResource(id), "") << id;
}

}  // namespace
