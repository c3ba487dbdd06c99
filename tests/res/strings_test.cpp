#include <gtest/gtest.h>

#include "res/embedded.h"
#include "res/resource.h"
#include "testing/cp932.h"
#include "text/cp932.h"

namespace {

TEST(StringResource, AboutItemTextInCodePage932)
{
    const std::string text = LoadStringResource(IDS_ABOUTBOX);
    EXPECT_EQ(text, Sjis("バージョン情報 Yorvex(&A)...")) << Utf8(text);
    // And as the system menu shows it, through the window's own converter
    // rather than the system's iconv: every byte a canonical character.
    EXPECT_EQ(cp932::Decode(text, cp932::Lines::Single), U"バージョン情報 Yorvex(&A)...");
}

TEST(StringResource, OtherIdsAreEmpty)
{
    for (int id : {0, -1, IDD_ABOUTBOX, IDD_YORVEX_DIALOG, IDB_TITLE, IDR_MAINFRAME, 100, 102, 0xFFFF})
        EXPECT_EQ(LoadStringResource(id), "") << id;
}

}  // namespace
