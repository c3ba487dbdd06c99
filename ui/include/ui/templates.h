// The two dialog templates of the program as data: every control in
// template order (which is the tab order), with its id, text, position and
// size in dialog units, and styles. Style bits carry their Win32 values so
// that a Windows resource script can be checked against this table.
#pragma once

#include <span>

namespace tmpl {

enum class Kind { PushButton, Label, Edit, Picture };

// Window styles of controls.
inline constexpr unsigned kTabStop = 0x00010000;   // WS_TABSTOP
inline constexpr unsigned kGroup = 0x00020000;     // WS_GROUP
inline constexpr unsigned kVScroll = 0x00200000;   // WS_VSCROLL
inline constexpr unsigned kBorder = 0x00800000;    // WS_BORDER
inline constexpr unsigned kDefault = 0x00000001;   // BS_DEFPUSHBUTTON
inline constexpr unsigned kCenter = 0x00000001;    // SS_CENTER, ES_CENTER
inline constexpr unsigned kBitmap = 0x0000000E;    // SS_BITMAP
inline constexpr unsigned kNoPrefix = 0x00000080;  // SS_NOPREFIX
inline constexpr unsigned kMultiline = 0x00000004; // ES_MULTILINE
inline constexpr unsigned kAutoVScroll = 0x00000040;  // ES_AUTOVSCROLL
inline constexpr unsigned kAutoHScroll = 0x00000080;  // ES_AUTOHSCROLL
// Extended style.
inline constexpr unsigned kExModalFrame = 0x00000001;  // WS_EX_DLGMODALFRAME

struct Control {
    int nId;            // -1: no id of its own
    Kind kind;
    const char* pszText;  // code page 932; empty for boxes and pictures
    int nBitmap;        // picture resource id, 0 for other kinds
    int x, y, cx, cy;   // dialog units
    unsigned nStyle;
    unsigned nExStyle;
};

struct Dialog {
    int nId;
    const char* pszTitle;  // code page 932
    int cx, cy;            // client area, dialog units
    const char* pszFont;
    int nPointSize;
    std::span<const Control> controls;
};

const Dialog& MainDialog();
const Dialog& AboutDialog();

}  // namespace tmpl
