// What the toolkit layer does on wxGTK.
#include <dlfcn.h>
#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/defs.h>
#include <wx/msgdlg.h>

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
    // The rule names the scrolled window's own node: the scroll edges
    // (undershoot, overshoot) and the corner are nodes of the same widget
    // that appear only once the text overflows, and a catch-all selector
    // would draw the frame again on each of them, over the text. Those
    // edges draw nothing, as on Windows.
    static GtkStyleProvider* const frame = ParseCss(
        "scrolledwindow { border-style: solid; border-width: 1px; border-radius: 0;"
        " border-color: #e3e3e3 #696969 #696969 #e3e3e3; padding: 4px; background-color: #f0f0f0;"
        " box-shadow: inset -4px -4px #e3e3e3, inset 4px 4px #696969, inset -3px -3px #ffffff, inset 3px 3px #a0a0a0,"
        " inset 0 0 0 2px #f0f0f0, inset -1px -1px #a0a0a0, inset 1px 1px #ffffff; }"
        " scrolledwindow undershoot, scrolledwindow overshoot, scrolledwindow junction"
        " { background: none; border: none; box-shadow: none; }");
    AddCss(widget, frame);
}

void HideSelectionWithoutFocus(wxWindow& box)
{
    // GTK draws a box's selection whether or not the box has the focus. The
    // selection stays as it is; only its highlight goes while the focus is
    // elsewhere. A multi-line box's text view is the scrolled window's child,
    // and a style reaches only the widget it is given to.
    auto* widget = static_cast<GtkWidget*>(box.GetHandle());
    if (widget != nullptr && GTK_IS_SCROLLED_WINDOW(widget))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    if (widget == nullptr)
        return;
    static GtkStyleProvider* const hidden =
        ParseCss("entry:not(:focus) selection, textview:not(:focus) text selection"
                 " { background-color: transparent; color: inherit; }");
    AddCss(widget, hidden);
}

namespace {

// GTK marks the default button with the "default" class, which the
// standard theme does not draw; give it the dark outline of a Windows
// default button while it holds that class. The theme fades a button's
// colours over a fifth of a second; the outline follows the class at once,
// as on Windows, so that quick focus changes through the buttons leave it
// drawn as the class now stands and not part-way.
void AddDefaultOutline(GtkWidget* widget)
{
    static GtkStyleProvider* const outline =
        ParseCss("button { transition: none; }"
                 " button.default { border-color: #1c1c1c; box-shadow: inset 0 0 0 1px #1c1c1c; }");
    AddCss(widget, outline);
}

}  // namespace

void SetPushButton(wxButton& button)
{
    // A button that receives the default while it has the focus takes the
    // "default" class from the window's default button meanwhile, and gives
    // it back when the focus leaves: Windows' push buttons do the same.
    auto* widget = static_cast<GtkWidget*>(button.GetHandle());
    if (widget == nullptr)
        return;
    gtk_widget_set_can_default(widget, TRUE);
    gtk_widget_set_receives_default(widget, TRUE);
    AddDefaultOutline(widget);
}

void SetDefaultButton(wxButton& button)
{
    button.SetDefault();
    if (auto* widget = static_cast<GtkWidget*>(button.GetHandle()))
        AddDefaultOutline(widget);
}

namespace {

// Since GTK 3.10 a message dialog shows no picture of its own; the warning
// gets the theme's warning sign, as the platform's standard warning has.
gboolean OnWidgetShown(GSignalInvocationHint* /*hint*/, guint nValues, const GValue* values, gpointer /*data*/)
{
    if (nValues == 0)
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    if (widget == nullptr || !GTK_IS_MESSAGE_DIALOG(widget))
        return TRUE;
    GtkMessageType type = GTK_MESSAGE_OTHER;
    g_object_get(widget, "message-type", &type, nullptr);
    if (type != GTK_MESSAGE_WARNING)
        return TRUE;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    GtkMessageDialog* dialog = GTK_MESSAGE_DIALOG(widget);
    if (gtk_message_dialog_get_image(dialog) == nullptr) {
        GtkWidget* image = gtk_image_new_from_icon_name("dialog-warning", GTK_ICON_SIZE_DIALOG);
        gtk_message_dialog_set_image(dialog, image);
        gtk_widget_show(image);
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    return TRUE;
}

}  // namespace

void ShowWarning(wxWindow* parent, const wxString& message, const wxString& caption)
{
    static const gulong hook =
        g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, OnWidgetShown, nullptr, nullptr);
    (void)hook;
    wxMessageBox(message, caption, wxOK | wxICON_EXCLAMATION, parent);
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

// Pango draws a hyphen where it breaks a line inside a word, though the
// text has none; Windows draws none. GtkTextView gives no way to turn that
// off for its lines, so every attribute list that reaches a layout of this
// process says so: the executable's definition comes before Pango's own, and
// hands on to it.
extern "C" __attribute__((visibility("default"))) void pango_layout_set_attributes(PangoLayout* layout,
                                                                                   PangoAttrList* attrs)
{
    using SetAttributes = void (*)(PangoLayout*, PangoAttrList*);
    static const auto pangoOwn = reinterpret_cast<SetAttributes>(dlsym(RTLD_NEXT, "pango_layout_set_attributes"));
    if (pangoOwn == nullptr)
        return;
    PangoAttrList* list = attrs != nullptr ? pango_attr_list_copy(attrs) : pango_attr_list_new();
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
    pangoOwn(layout, list);
    pango_attr_list_unref(list);
}
