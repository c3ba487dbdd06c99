// The warning for a box without a number, as GTK shows it: the platform's
// message dialog with the warning sign, which GTK 3 no longer puts there
// by itself.
#include <gtk/gtk.h>

#include <wx/timer.h>

#include "res/resource.h"
#include "window_support.h"

namespace {

// The message dialog on the screen, if any.
GtkMessageDialog* ShownMessageDialog()
{
    GList* windows = gtk_window_list_toplevels();
    GtkMessageDialog* found = nullptr;
    for (GList* item = windows; item != nullptr; item = item->next) {
        auto* widget = static_cast<GtkWidget*>(item->data);
        if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_mapped(widget))
            found = GTK_MESSAGE_DIALOG(widget);
    }
    g_list_free(windows);
    return found;
}

TEST_F(WindowTest, TheNumberWarningShowsTheWarningSign)
{
    Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::Score)->ChangeValue("abc");
        bool seen = false;
        std::string iconName;
        bool iconShown = false;
        wxTimer timer;
        int ticks = 0;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            GtkMessageDialog* dialog = ShownMessageDialog();
            if (dialog == nullptr) {
                if (++ticks > 100)
                    timer.Stop();
                return;
            }
            timer.Stop();
            seen = true;
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            GtkWidget* image = gtk_message_dialog_get_image(dialog);
            G_GNUC_END_IGNORE_DEPRECATIONS
            if (image != nullptr && GTK_IS_IMAGE(image)) {
                const gchar* name = nullptr;
                gtk_image_get_icon_name(GTK_IMAGE(image), &name, nullptr);
                iconName = name != nullptr ? name : "";
                iconShown = gtk_widget_get_visible(image);
            }
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        });
        timer.Start(50);
        Click(dlg, IDOK);
        EXPECT_TRUE(seen);
        EXPECT_EQ(iconName, "dialog-warning");
        EXPECT_TRUE(iconShown);
        // The window stays open with the box's text selected.
        EXPECT_TRUE(dlg.IsShown());
    });
}

}  // namespace
