// The system menu that a window offers where the platform's own cannot be
// extended; both platforms route its commands to OnSysCommand.
#include "toolkit/sysmenu.h"

#include "toolkit/toolkit.h"

namespace toolkit {

namespace {

// "閉じる(&C)"
constexpr char kCloseItem[] = "\x95\xc2\x82\xb6\x82\xe9(&C)";

}  // namespace

SystemMenuDialog::SystemMenuDialog()
{
    // Bound, not in a table, so that the windows' own tables still see
    // every event that is not the system menu's.
    Bind(wxEVT_INIT_DIALOG, &SystemMenuDialog::OnInitSystemMenu, this);
    Bind(wxEVT_CHAR_HOOK, &SystemMenuDialog::OnSystemMenuKey, this);
    Bind(wxEVT_RIGHT_DOWN, &SystemMenuDialog::OnSystemMenuClick, this);
    Bind(wxEVT_MENU, &SystemMenuDialog::OnSystemMenuItem, this);
}

void SystemMenuDialog::OnSysCommand(unsigned nID)
{
    if ((nID & 0xFFF0) == kScClose)
        Close();
}

const wxIcon& SystemMenuDialog::DragIcon() const { return wxNullIcon; }

std::unique_ptr<wxMenu> SystemMenuDialog::CreateSystemMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(kMenuClose, ToWx(kCloseItem));
    for (const auto& [nID, text] : m_appendedItems) {
        menu->AppendSeparator();
        menu->Append(static_cast<int>(nID), text);
    }
    return menu;
}

void SystemMenuDialog::ShowSystemMenu(const wxPoint& pos)
{
    const std::unique_ptr<wxMenu> menu = CreateSystemMenu();
    m_pOpenMenu = menu.get();
    PopupMenu(menu.get(), pos);
    m_pOpenMenu = nullptr;
}

void SystemMenuDialog::OnInitSystemMenu(wxInitDialogEvent& event)
{
    // Labels and pictures are part of the background: a right-click there
    // opens the menu too.
    for (wxWindow* child : GetChildren()) {
        if (!child->AcceptsFocus())
            child->Bind(wxEVT_RIGHT_DOWN, &SystemMenuDialog::OnSystemMenuClick, this);
    }
    event.Skip();
}

void SystemMenuDialog::OnSystemMenuKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (OffersOwnSystemMenu() && IsSystemMenuKey(key, modifiers)) {
        ShowSystemMenu(wxPoint(0, 0));
        return;
    }
    // There is no window manager's Alt+F4 to rely on everywhere.
    if (key == WXK_F4 && modifiers == wxMOD_ALT) {
        OnSysCommand(kScClose);
        return;
    }
    event.Skip();
}

void SystemMenuDialog::OnSystemMenuClick(wxMouseEvent& event)
{
    if (!OffersOwnSystemMenu()) {
        event.Skip();
        return;
    }
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    wxPoint pos = event.GetPosition();
    if (source != nullptr && source != this)
        pos = ScreenToClient(source->ClientToScreen(pos));
    ShowSystemMenu(pos);
}

void SystemMenuDialog::OnSystemMenuItem(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id == kMenuClose) {
        OnSysCommand(kScClose);
        return;
    }
    for (const auto& item : m_appendedItems) {
        if (static_cast<int>(item.first) == id) {
            OnSysCommand(item.first);
            return;
        }
    }
    event.Skip();
}

}  // namespace toolkit
