// The system menu and the minimised window's icon, where the platforms
// differ: Windows' own system menu takes an extra item, a GTK window
// manager's menu cannot, so there the window offers a menu of its own.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/icon.h>
#include <wx/menu.h>

class wxDC;

namespace toolkit {

// System commands as the window handles them; ids of the platform's own.
inline constexpr unsigned kScClose = 0xF060;  // SC_CLOSE

// True where the window shows a system menu of its own (on a right-click
// or a menu key), because the platform's cannot be extended.
bool OffersOwnSystemMenu();

// Shift+F10, Alt+Space or the menu key where the window offers its own menu.
bool IsSystemMenuKey(int nKeyCode, int nModifiers);

// A dialog whose system-menu commands reach OnSysCommand with the
// platform's command ids. Where the window offers its own menu, it opens on
// the menu keys and on a right-click on the background or on a child that
// takes no focus (a label, a picture).
class SystemMenuDialog : public wxDialog {
public:
    SystemMenuDialog();

    // Every item of the system menu comes here. The base closes the window
    // for SC_CLOSE (also Alt+F4) and ignores the rest.
    virtual void OnSysCommand(unsigned nID);

    // The menu as the window offers it: the close item, then a separator
    // and the item for each AppendSystemMenuItem.
    std::unique_ptr<wxMenu> CreateSystemMenu() const;
    void ShowSystemMenu(const wxPoint& pos);
    // The system menu while it is shown, else null.
    const wxMenu* OpenSystemMenu() const { return m_pOpenMenu; }

    // Menu id of the close item: SC_CLOSE itself is beyond what wx allows.
    static constexpr int kMenuClose = 0x7000;

protected:
    // Adds a separator and the item to the system menu; false where there
    // is no such menu to extend.
    bool AppendSystemMenuItem(unsigned nID, const wxString& text);

    // Draws the icon centred in the client area of the minimised window.
    void DrawMinimisedIcon(wxDC& dc, const wxIcon& icon);

    // The icon that the platform drags for the minimised window.
    virtual const wxIcon& DragIcon() const;

private:
    void OnInitSystemMenu(wxInitDialogEvent& event);
    void OnSystemMenuKey(wxKeyEvent& event);
    void OnSystemMenuClick(wxMouseEvent& event);
    void OnSystemMenuItem(wxCommandEvent& event);

    std::vector<std::pair<unsigned, wxString>> m_appendedItems;
    wxMenu* m_pOpenMenu = nullptr;

#ifdef __WXMSW__
    // WM_SYSCOMMAND for the appended item, and WM_QUERYDRAGICON.
    WXLRESULT MSWWindowProc(WXUINT nMsg, WXWPARAM wParam, WXLPARAM lParam) override;
#endif
};

}  // namespace toolkit
