/*
 * Supplies the GTK side of the window's platform calls: the language choice, accessible names
 * through ATK, and shortcuts as desktop entry files. MakeShortcut takes the entry's name and text
 * from the teacher library and puts the file in place by way of a temporary one.
 */
#include "teacherwindow/platform.h"

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include <gtk/gtk.h>
#include <wx/window.h>

#include "teacher/lists.h"

namespace fs = std::filesystem;

bool UseJapanese()
{
    // The variables in the order the C library reads them for messages;
    // the locale need not be installed for the window to speak Japanese.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first variable that is not empty decides, whatever it says: LC_ALL=en_US.UTF-8 with
        // LANG=ja_JP.UTF-8 gives English.
        if (value != nullptr && *value != '\0')
            return std::string_view(value).substr(0, 2) == "ja";
    }
    return false;
}

void SetAccessibleName(wxWindow* window, const wxString& name)
{
    window->SetName(name);
    // The name goes to the widget's accessible object, which screen readers
    // read through AT-SPI.
    if (auto* widget = static_cast<GtkWidget*>(window->GetHandle())) {
        if (AtkObject* accessible = gtk_widget_get_accessible(widget))
            atk_object_set_name(accessible, name.utf8_str());
    }
}

fs::path MakeShortcut(const fs::path& applications, const std::string& name, const fs::path& game,
                      const fs::path& folder, std::string& reason)
{
    if (applications.empty()) {
        reason = "no applications folder (HOME is not set)";
        return {};
    }
    std::error_code error;
    fs::create_directories(applications, error);
    if (error) {
        reason = error.message();
        return {};
    }
    const fs::path entry = applications / teacher::ShortcutFileName(name);
    const fs::path temp = entry.string() + ".new";
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file << teacher::DesktopEntry(name, game, folder);
        // A failed open or write leaves the stream in a failed state, so this one test covers
        // opening, writing and flushing.
        if (!file.flush()) {
            reason = "cannot write " + temp.string();
            fs::remove(temp, error);
            return {};
        }
    }
    fs::permissions(temp, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, error);
    // Renaming within the folder shows the desktop a complete entry, never a half-written one, and
    // replaces an earlier shortcut for the same list.
    fs::rename(temp, entry, error);
    if (error) {
        // The reason is taken before the clean-up, which overwrites error.
        reason = error.message();
        fs::remove(temp, error);
        return {};
    }
    return entry;
}

fs::path ShortcutsFolder() { return teacher::ApplicationsFolder(teacher::SystemEnvironment()); }
