// The system menu and the minimised window's icon, where the platforms
// differ: Windows' own system menu takes an extra item, a GTK window
// manager's menu cannot, so there the window offers a menu of its own.
#pragma once

#include <wx/dialog.h>
#include <wx/icon.h>

class wxDC;

namespace fw {

// System commands as the window handles them; ids of the platform's own.
inline constexpr unsigned kScClose = 0xF060;  // SC_CLOSE

// True where the window shows a system menu of its own (on a right-click
// or a menu key), because the platform's cannot be extended.
bool OffersOwnSystemMenu();

// Shift+F10, Alt+Space or the menu key where the window offers its own menu.
bool IsSystemMenuKey(int nKeyCode, int nModifiers);

// A dialog whose system-menu commands reach OnSysCommand with the
// platform's command ids.
class SystemMenuDialog : public wxDialog {
public:
    virtual void OnSysCommand(unsigned nID) = 0;

protected:
    // Adds a separator and the item to the platform's system menu; false
    // where there is no such menu to extend.
    bool AppendSystemMenuItem(unsigned nID, const wxString& text);

    // Draws the icon centred in the client area of the minimised window.
    void DrawMinimisedIcon(wxDC& dc, const wxIcon& icon);

    // The icon that the platform drags for the minimised window.
    virtual const wxIcon& DragIcon() const = 0;

private:
#ifdef __WXMSW__
    // WM_SYSCOMMAND for the appended item, and WM_QUERYDRAGICON.
    WXLRESULT MSWWindowProc(WXUINT nMsg, WXWPARAM wParam, WXLPARAM lParam) override;

    unsigned m_nAppendedItem = 0;
#endif
};

}  // namespace fw
