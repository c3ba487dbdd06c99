// What the Windows resource compiler makes of res/yorvex.rc: the templates,
// string, icon, pictures, version record and manifest that a Windows build
// of the program carries.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "formats.h"
#include "res/embedded.h"
#include "res/resource.h"
#include "res/version.h"
#include "testing/cp932.h"
#include "ui/templates.h"
#include "winres.h"

namespace {

// Window styles, as the platform's headers number them.
constexpr std::uint32_t WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                        WS_CAPTION = 0x00C00000, WS_SYSMENU = 0x00080000;
// Dialog styles use the low half of the same 32-bit word as the window styles, so both are
// combined with | in one value.
constexpr std::uint32_t DS_MODALFRAME = 0x80, DS_SETFONT = 0x40, DS_FIXEDSYS = 0x08;
constexpr std::uint32_t WS_EX_APPWINDOW = 0x40000, WS_EX_WINDOWEDGE = 0x100;
constexpr int RT_BITMAP = 2, RT_ICON = 3, RT_DIALOG = 5, RT_STRING = 6, RT_GROUP_ICON = 14, RT_VERSION = 16,
              RT_MANIFEST = 24;
// A language id holds the primary language in its low ten bits and the sublanguage above them:
// 0x11 for Japanese plus 1 << 10 gives 0x0411.
constexpr int kJapanese = 0x0411;

// The resource compiler gives controls these two styles by itself. The template table doesn't
// spell them out, so TableItems adds them.
constexpr std::uint32_t kChild = WS_CHILD | WS_VISIBLE;

// The expected side of a DialogItem, with the same fields. windowClass points to string literals,
// so nothing has to be freed.
struct Item {
    int id;
    const char* windowClass;
    std::string text;
    int x, y, cx, cy;
    std::uint32_t style;
    std::uint32_t exStyle;
};

// Compares all nine fields at once. The class names compare by content, since the std::string on
// the other side makes this a string comparison and not one of pointers.
bool operator==(const Item& want, const DialogItem& got)
{
    return std::tie(want.id, want.windowClass, want.text, want.x, want.y, want.cx, want.cy, want.style, want.exStyle)
        == std::tie(got.id, got.windowClass, got.text, got.x, got.y, got.cx, got.cy, got.style, got.exStyle);
}

// What the resource compiler must make of a control of the program's own
// template table: the table is the one description of both windows, and the
// script has to agree with it item by item.
std::vector<Item> TableItems(const tmpl::Dialog& dialog)
{
    std::vector<Item> items;
    for (const tmpl::Control& c : dialog.controls) {
        // Pictures and plain texts are both of class "static"; only the text field tells them
        // apart.
        const char* windowClass = c.kind == tmpl::Kind::PushButton ? "button"
                                  : c.kind == tmpl::Kind::Edit     ? "edit"
                                                                   : "static";
        // A picture's text is its bitmap number as "#n", the form ReadDialogEx uses for a resource
        // number. Other texts are converted to UTF-8, as the reader delivers them.
        const std::string text = c.kind == tmpl::Kind::Picture ? "#" + std::to_string(c.nBitmap) : Utf8(c.pszText);
        items.push_back({c.nId, windowClass, text, c.x, c.y, c.cx, c.cy, kChild | c.nStyle, c.nExStyle});
    }
    return items;
}

// Reads the compiled resource file anew for each test, and skips the test when the build has none.
class CompiledResources : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = YORVEX_COMPILED_RES;
        if (path.empty())
            GTEST_SKIP() << "no MinGW resource compiler was found when configuring";
        // Reached only with a path, because GTEST_SKIP returns from SetUp; the test body is then
        // not run either.
        m_entries = ReadRes(ReadFile(path));
    }

    // Throws instead of asserting, since ASSERT macros work only in functions returning void. The
    // reference points into m_entries and is valid as long as the test runs.
    const ResEntry& Get(int type, int name) const
    {
        const ResEntry* entry = FindRes(m_entries, type, name);
        if (entry == nullptr)
            throw std::runtime_error("no resource " + std::to_string(name) + " of type " + std::to_string(type));
        return *entry;
    }

    std::vector<ResEntry> m_entries;
};

TEST_F(CompiledResources, EveryResourceIsJapanese)
{
    // Without this an empty file would pass, as the loop below would check nothing.
    ASSERT_FALSE(m_entries.empty());
    for (const ResEntry& e : m_entries)
        EXPECT_EQ(e.language, kJapanese) << "type " << e.type.number << " name " << e.name.number;
}

void ExpectItems(const std::vector<Item>& want, const std::vector<DialogItem>& got)
{
    // Protects the indexing below when the counts differ. It leaves only this helper, not the test
    // that called it.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(want[i] == got[i]) << "control " << i + 1 << " is " << got[i];
}

TEST_F(CompiledResources, MainWindowTemplate)
{
    const Dialog dlg = ReadDialogEx(Get(RT_DIALOG, IDD_YORVEX_DIALOG).data);
    // Compared for equality, so an extra style bit fails just like a missing one.
    EXPECT_EQ(dlg.style, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(dlg.exStyle, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    EXPECT_EQ(std::tie(dlg.x, dlg.y, dlg.cx, dlg.cy), std::make_tuple(0, 0, 299, 200));
    EXPECT_EQ(dlg.menu, "");
    EXPECT_EQ(dlg.title, "もじつぎ");
    EXPECT_EQ(dlg.typeface, "MS UI Gothic");
    EXPECT_EQ(dlg.pointSize, 11);
    EXPECT_EQ(dlg.weight, 400);
    EXPECT_EQ(dlg.italic, 0);
    EXPECT_EQ(dlg.charset, 128) << "Shift-JIS";
    ExpectItems(TableItems(tmpl::MainDialog()), dlg.items);
}

TEST_F(CompiledResources, AboutBoxTemplate)
{
    const Dialog dlg = ReadDialogEx(Get(RT_DIALOG, IDD_ABOUTBOX).data);
    // Unlike the main window's template, this one has no WS_VISIBLE.
    EXPECT_EQ(dlg.style, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_FIXEDSYS);
    EXPECT_EQ(dlg.exStyle, 0u);
    EXPECT_EQ(std::tie(dlg.x, dlg.y, dlg.cx, dlg.cy), std::make_tuple(0, 0, 235, 55));
    EXPECT_EQ(dlg.title, "バージョン情報 Yorvex");
    EXPECT_EQ(dlg.typeface, "MS UI Gothic");
    EXPECT_EQ(dlg.pointSize, 9);
    EXPECT_EQ(dlg.weight, 0);
    EXPECT_EQ(dlg.italic, 0);
    EXPECT_EQ(dlg.charset, 1) << "the default character set";
    ExpectItems(TableItems(tmpl::AboutDialog()), dlg.items);
}

TEST_F(CompiledResources, TheOneStringIsTheAboutItem)
{
    // Strings are stored in blocks of 16, numbered from 1. An id of 40, say, is in block 40 / 16 +
    // 1 = 3, which holds 32 to 47.
    const std::vector<std::string> block = ReadStringBlock(Get(RT_STRING, IDS_ABOUTBOX / 16 + 1).data);
    for (int i = 0; i < 16; ++i) {
        // The block's first id plus the slot; all slots but the About item's must be empty.
        const int id = (IDS_ABOUTBOX / 16) * 16 + i;
        EXPECT_EQ(block[static_cast<std::size_t>(i)], id == IDS_ABOUTBOX ? "バージョン情報 Yorvex(&A)..." : "") << id;
    }
    int tables = 0;
    for (const ResEntry& e : m_entries)
        tables += e.type.number == RT_STRING;
    EXPECT_EQ(tables, 1) << "a string table besides the About item's";
}

TEST_F(CompiledResources, PicturesAreTheEmbeddedBitmaps)
{
    // A bitmap resource is the file without its 14-byte file header.
    for (int id : {IDB_TITLE, IDB_FOOT_LEFT, IDB_FOOT_RIGHT}) {
        const ResourceBytes file = FindBitmapResource(id);
        // Built from pointer and length because picture data can contain zero bytes.
        const std::string body(reinterpret_cast<const char*>(file.data) + 14, file.size - 14);
        // A plain comparison keeps the binary data out of the failure message.
        EXPECT_TRUE(Get(RT_BITMAP, id).data == body) << id;
    }
}

TEST_F(CompiledResources, IconGroupHoldsTheFourImagesOfTheIconFile)
{
    const std::string group = Get(RT_GROUP_ICON, IDR_MAINFRAME).data;
    const ResourceBytes file = FindIconResource(IDR_MAINFRAME);
    const std::string ico(reinterpret_cast<const char*>(file.data), file.size);
    // Reads little-endian numbers. The casts keep bytes from 0x80 up from turning negative, and
    // at() throws when the data is too short.
    auto u16 = [](const std::string& s, std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(s.at(at)) | static_cast<unsigned char>(s.at(at + 1)) << 8);
    };
    auto u32 = [&](const std::string& s, std::size_t at) { return u16(s, at) | u16(s, at + 2) << 16; };
    ASSERT_EQ(u16(group, 4), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Both directories start with a 6-byte header, but a group entry ends in a 2-byte resource
        // id where a file entry has a 4-byte offset. Image 2 is thus at 34 in the group and at 38
        // in the file.
        const std::size_t g = 6 + 14 * i;   // group entry
        const std::size_t f = 6 + 16 * i;   // file entry
        SCOPED_TRACE(testing::Message() << "image " << i);
        EXPECT_EQ(group.substr(g, 12), ico.substr(f, 12)) << "size, colours, planes, bits and length";
        // The file entry gives the image's length at byte 8 and its offset at byte 12.
        const std::string image = ico.substr(u32(ico, f + 12), u32(ico, f + 8));
        // The id is read from the group, so the test doesn't depend on how the compiler numbers
        // the images.
        EXPECT_TRUE(Get(RT_ICON, static_cast<int>(u16(group, g + 12))).data == image);
    }
}

TEST_F(CompiledResources, VersionRecord)
{
    const VersionInfo info = ReadVersionInfo(Get(RT_VERSION, 1).data);
    // Each word packs two parts, the first in the high half: 1.0 gives 0x00010000 and 0.1 gives
    // 0x00000001. These numbers are written out here, so they have to change along with the
    // project's version.
    EXPECT_EQ(info.fileVersionMs, 0x00010000u);
    EXPECT_EQ(info.fileVersionLs, 0x00000001u);
    EXPECT_EQ(info.productVersionMs, 0x00010000u);
    EXPECT_EQ(info.productVersionLs, 0x00000001u);
    EXPECT_EQ(info.fileType, 1u) << "an application";
    ASSERT_EQ(info.strings.size(), 1u);
    ASSERT_TRUE(info.strings.count("041103a4")) << "Japanese, code page 932";
    // Translation is missing here, unlike in the map read from the script, because the compiled
    // record keeps it apart in translations.
    const std::map<std::string, std::string> want = {
        {"CompanyName", YORVEX_COMPANY_NAME},
        {"FileDescription", YORVEX_FILE_DESCRIPTION},
        {"FileVersion", "1.0.0.1"},
        {"InternalName", "Yorvex.exe"},
        {"LegalCopyright", YORVEX_LEGAL_COPYRIGHT},
        {"OriginalFilename", "Yorvex.exe"},
        {"ProductName", YORVEX_PRODUCT_NAME},
        {"ProductVersion", "1.0.0.1"},
    };
    EXPECT_EQ(info.strings.at("041103a4"), want);
    // The language is in the low half and the code page in the high half: 932 is 0x03A4, so the
    // value is 0x03A40411, the same pair the block name 041103a4 spells.
    EXPECT_EQ(info.translations, std::vector<std::uint32_t>{0x0411u | 932u << 16});
}

TEST_F(CompiledResources, ManifestIsTheProgramsOwn)
{
    const std::string manifest = Get(RT_MANIFEST, 1).data;
    EXPECT_EQ(manifest, ReadFile(YORVEX_MANIFEST));
    // Common controls version 6 brings the themed look, and PerMonitorV2 lets the window follow
    // each monitor's scaling.
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
}

}  // namespace
