/*
 * Holds the two dialogs as constant tables and hands them out by reference. Each Dialog takes a
 * span over its control array, so a new row needs no count changed elsewhere. The tables and their
 * strings have static storage, so pointers into them stay valid for the whole run.
 */
#include "ui/templates.h"

#include "res/resource.h"
#include "res/version.h"

namespace tmpl {

namespace {

constexpr unsigned kLine = kAutoHScroll | kBorder | kTabStop;

// "キャンセル", "意味", "決定", "訳", "次の頭文字", "もじつぎ"
constexpr char kCancel[] = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b";
// Bytes in the ASCII range are escaped as well in these strings: a hex escape runs on over any hex
// digit after it, so a bare letter C would be absorbed.
constexpr char kMeaning[] = "\x88\xd3\x96\xa1";
constexpr char kDecide[] = "\x8c\x88\x92\xe8";
constexpr char kTranslate[] = "\x96\xf3";
constexpr char kNextInitial[] = "\x8e\x9f\x82\xcc\x93\xaa\x95\xb6\x8e\x9a";
constexpr char kMainTitle[] = "\x82\xe0\x82\xb6\x82\xc2\x82\xac";
// "バージョン情報 Yorvex"
constexpr char kAboutTitle[] = "\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x8f\xee\x95\xf1 Yorvex";

// The first row is a button 50 x 16 units at (242, 7); its right edge, 292, lies within the 299
// units of kMain. Moving a row changes the order in which the controls are created.
constexpr Control kMainControls[] = {
    {IDOK, Kind::PushButton, "OK", 0, 242, 7, 50, 16, kDefault | kTabStop, 0},
    {IDCANCEL, Kind::PushButton, kCancel, 0, 242, 25, 50, 16, kTabStop, 0},
    {IDC_STATIC, Kind::Label, "YOU", 0, 7, 21, 31, 8, kCenter | kGroup, 0},
    {IDC_YOU, Kind::Edit, "", 0, 34, 19, 88, 12, kLine, 0},
    {IDC_PC, Kind::Edit, "", 0, 34, 39, 90, 12, kLine, 0},
    {IDC_MEANING, Kind::Edit, "", 0, 155, 18, 83, 34, kMultiline | kAutoHScroll | kBorder | kTabStop, kExModalFrame},
    {IDC_SCORE, Kind::Edit, "", 0, 259, 60, 24, 13, kCenter | kLine, 0},
    {IDC_STATIC, Kind::Label, "PC", 0, 15, 39, 10, 10, kGroup, 0},
    {IDC_STATIC, Kind::Label, "SCORE", 0, 260, 50, 23, 8, kGroup, 0},
    {IDC_STATIC, Kind::Label, kMeaning, 0, 133, 29, 16, 8, kGroup, 0},
    {IDC_DECIDE, Kind::PushButton, kDecide, 0, 33, 54, 32, 36, kTabStop, 0},
    {IDC_TRANSLATE, Kind::PushButton, kTranslate, 0, 209, 53, 29, 30, kTabStop, 0},
    {IDC_LOG, Kind::Edit, "", 0, 15, 120, 176, 73, kMultiline | kAutoVScroll | kVScroll | kBorder | kTabStop, kExModalFrame},
    {IDC_STATIC, Kind::Label, kNextInitial, 0, 67, 68, 37, 10, kGroup, 0},
    {IDC_NEXT, Kind::Edit, "", 0, 75, 87, 21, 22, kCenter | kLine, 0},
    {IDC_STATIC, Kind::Picture, "", IDB_FOOT_LEFT, 176, 61, 24, 15, kBitmap, 0},
    {IDC_STATIC, Kind::Picture, "", IDB_FOOT_RIGHT, 152, 78, 24, 15, kBitmap, 0},
    {IDC_STATIC, Kind::Picture, "", IDB_FOOT_LEFT, 126, 60, 24, 15, kBitmap, 0},
    {IDC_STATIC, Kind::Picture, "", IDB_FOOT_RIGHT, 105, 77, 24, 15, kBitmap, 0},
    {IDC_STATIC, Kind::Picture, "", IDB_TITLE, 192, 113, 100, 80, kBitmap, 0},
    {IDC_STATIC, Kind::Label, "HIGH SCORE", 0, 248, 73, 44, 9, kGroup, 0},
    {IDC_HIGHSCORE, Kind::Edit, "", 0, 257, 85, 28, 12, kCenter | kLine, 0},
};

// Only the first label has kNoPrefix, so an ampersand in the second line would mark a mnemonic.
constexpr Control kAboutControls[] = {
    {IDC_STATIC, Kind::Label, YORVEX_ABOUT_FIRST_LINE, 0, 40, 10, 119, 8, kNoPrefix | kGroup, 0},
    {IDC_STATIC, Kind::Label, YORVEX_ABOUT_SECOND_LINE, 0, 40, 25, 119, 8, kGroup, 0},
    {IDOK, Kind::PushButton, "OK", 0, 178, 7, 50, 16, kDefault | kGroup | kTabStop, 0},
};

// The client size is in dialog units, so a change of face or point size here rescales the window
// and its controls together.
constexpr Dialog kMain{IDD_YORVEX_DIALOG, kMainTitle, 299, 200, "MS UI Gothic", 11, kMainControls};
constexpr Dialog kAbout{IDD_ABOUTBOX, kAboutTitle, 235, 55, "MS UI Gothic", 9, kAboutControls};

}  // namespace

const Dialog& MainDialog() { return kMain; }
const Dialog& AboutDialog() { return kAbout; }

}  // namespace tmpl
