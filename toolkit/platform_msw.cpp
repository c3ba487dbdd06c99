// What the toolkit layer does on Windows.
#include <wx/button.h>
#include <wx/dc.h>
#include <wx/msgdlg.h>
#include <wx/msw/wrapwin.h>

#include "toolkit/sysmenu.h"
#include "toolkit/toolkit.h"

namespace toolkit {

void SetScrollBars(wxWindow& multilineBox, ScrollBars bars)
{
    // wxWidgets gives a box that does not wrap a horizontal scroll bar; the
    // meaning box scrolls sideways without one.
    if (bars == ScrollBars::None) {
        const HWND hwnd = static_cast<HWND>(multilineBox.GetHWND());
        const LONG_PTR style = GetWindowLongPtr(hwnd, GWL_STYLE);
        SetWindowLongPtr(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_HSCROLL | WS_VSCROLL));
        ShowScrollBar(hwnd, SB_BOTH, FALSE);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void SetModalFrame(wxWindow& box)
{
    // The same extended style as in the resource script; the frame takes
    // its room from inside the box.
    const HWND hwnd = static_cast<HWND>(box.GetHWND());
    SetWindowLongPtr(hwnd, GWL_EXSTYLE, GetWindowLongPtr(hwnd, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// An edit box without ES_NOHIDESEL hides its selection while it has no
// focus: the builder's boxes are made without that style.
void HideSelectionWithoutFocus(wxWindow& /*box*/) {}

// Windows moves the default border to the focused push button itself.
void SetPushButton(wxButton& /*button*/) {}

// BS_DEFPUSHBUTTON and the dialog's default id: Windows draws the rest.
void SetDefaultButton(wxButton& button) { button.SetDefault(); }

void ShowWarning(wxWindow* parent, const wxString& message, const wxString& caption)
{
    wxMessageBox(message, caption, wxOK | wxICON_EXCLAMATION, parent);
}

// The platform's own system menu serves.
bool OffersOwnSystemMenu() { return false; }

bool IsSystemMenuKey(int /*nKeyCode*/, int /*nModifiers*/) { return false; }

bool SystemMenuDialog::AppendSystemMenuItem(unsigned nID, const wxString& text)
{
    // The command reaches OnSysCommand however it is sent.
    m_appendedItems.emplace_back(nID, text);
    HMENU hSysMenu = ::GetSystemMenu(static_cast<HWND>(GetHWND()), FALSE);
    if (hSysMenu == nullptr)
        return false;
    ::AppendMenuW(hSysMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(hSysMenu, MF_STRING, nID, text.wc_str());
    return true;
}

void SystemMenuDialog::DrawMinimisedIcon(wxDC& dc, const wxIcon& icon)
{
    ::SendMessage(static_cast<HWND>(GetHWND()), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetHDC()), 0);
    const wxSize client = GetClientSize();
    dc.DrawIcon(icon, IconOrigin(client.x, client.y, ::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON)));
}

WXLRESULT SystemMenuDialog::MSWWindowProc(WXUINT nMsg, WXWPARAM wParam, WXLPARAM lParam)
{
    if (nMsg == WM_SYSCOMMAND) {
        for (const auto& item : m_appendedItems) {
            if ((wParam & 0xFFF0) == item.first) {
                OnSysCommand(static_cast<unsigned>(wParam));
                return 0;
            }
        }
    }
    if (nMsg == WM_QUERYDRAGICON && DragIcon().IsOk())
        return reinterpret_cast<WXLRESULT>(DragIcon().GetHICON());
    return wxDialog::MSWWindowProc(nMsg, wParam, lParam);
}

}  // namespace toolkit
