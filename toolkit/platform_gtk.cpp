// What the toolkit layer does on wxGTK.
#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/defs.h>

#include "toolkit/sysmenu.h"
#include "toolkit/toolkit.h"

namespace toolkit {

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

namespace {

// Above the theme and above wxWidgets' own colours.
constexpr guint kPriority = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1;

// A style parsed once for the process and shared by every widget that takes
// it: each box with the frame would otherwise parse the same text again.
GtkStyleProvider* ParseCss(const char* css)
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css, -1, nullptr);
    return GTK_STYLE_PROVIDER(provider);
}

void AddCss(GtkWidget* widget, GtkStyleProvider* provider)
{
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), provider, kPriority);
}

}  // namespace

void SetModalFrame(wxWindow& box)
{
    // Windows draws it in the box's non-client area, so the text area
    // shrinks and the box keeps its rectangle: a raised edge (light and
    // dark shadow, then highlight and shadow), a line of face colour, and
    // the sunken edge of an edit box. GTK draws the outer line as the
    // border and the four inner ones as inset shadows in the padding (GTK
    // paints the last shadow on top), in Windows' standard 3D colours.
    auto* widget = static_cast<GtkWidget*>(box.GetHandle());
    if (widget == nullptr)
        return;
    static GtkStyleProvider* const frame = ParseCss(
        "* { border-style: solid; border-width: 1px; border-radius: 0;"
        " border-color: #e3e3e3 #696969 #696969 #e3e3e3; padding: 4px; background-color: #f0f0f0;"
        " box-shadow: inset -4px -4px #e3e3e3, inset 4px 4px #696969, inset -3px -3px #ffffff, inset 3px 3px #a0a0a0,"
        " inset 0 0 0 2px #f0f0f0, inset -1px -1px #a0a0a0, inset 1px 1px #ffffff; }");
    AddCss(widget, frame);
}

void SetDefaultButton(wxButton& button)
{
    button.SetDefault();
    // GTK marks the default button with the "default" class, which the
    // standard theme does not draw; give it the dark outline of a Windows
    // default button while it holds that class.
    static GtkStyleProvider* const outline =
        ParseCss("button.default { border-color: #1c1c1c; box-shadow: inset 0 0 0 1px #1c1c1c; }");
    if (auto* widget = static_cast<GtkWidget*>(button.GetHandle()))
        AddCss(widget, outline);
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

}  // namespace toolkit
