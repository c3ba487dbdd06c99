// What the toolkit layer does on wxGTK.
#include <gtk/gtk.h>

#include <wx/dc.h>
#include <wx/defs.h>

#include "toolkit/sysmenu.h"
#include "toolkit/toolkit.h"

namespace fw {

void SetScrollBars(wxWindow& multilineBox, ScrollBars bars)
{
    // A multi-line wxTextCtrl is a GtkTextView inside a GtkScrolledWindow.
    auto* widget = static_cast<GtkWidget*>(multilineBox.GetHandle());
    if (widget == nullptr || !GTK_IS_SCROLLED_WINDOW(widget))
        return;
    GtkScrolledWindow* scrolled = GTK_SCROLLED_WINDOW(widget);
    if (bars == ScrollBars::VerticalAlways) {
        gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_NEVER, GTK_POLICY_ALWAYS);
        gtk_scrolled_window_set_overlay_scrolling(scrolled, FALSE);
    } else {
        gtk_scrolled_window_set_policy(scrolled, GTK_POLICY_EXTERNAL, GTK_POLICY_EXTERNAL);
    }
}

// The window manager's menu cannot be extended.
bool OffersOwnSystemMenu() { return true; }

bool IsSystemMenuKey(int nKeyCode, int nModifiers)
{
    return (nKeyCode == WXK_F10 && nModifiers == wxMOD_SHIFT) || (nKeyCode == WXK_SPACE && nModifiers == wxMOD_ALT) ||
           (nKeyCode == WXK_MENU && nModifiers == wxMOD_NONE);
}

// The window's own menu takes the item.
bool SystemMenuDialog::AppendSystemMenuItem(unsigned nID, const wxString& text)
{
    m_appendedItems.emplace_back(nID, text);
    return true;
}

void SystemMenuDialog::DrawMinimisedIcon(wxDC& dc, const wxIcon& icon)
{
    const wxSize client = GetClientSize();
    dc.DrawIcon(icon, IconOrigin(client.x, client.y, icon.GetWidth(), icon.GetHeight()));
}

}  // namespace fw
