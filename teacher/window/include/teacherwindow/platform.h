// What the teacher's window does differently per system: the name a screen
// reader says for a control, and a shortcut that starts the game in a
// list's folder.
#pragma once

#include <filesystem>
#include <string>

#include <wx/string.h>

class wxWindow;

// Japanese where the system is, else English.
bool UseJapanese();

void SetAccessibleName(wxWindow* window, const wxString& name);

// Where shortcuts go: the user's applications folder (Linux), the Start
// menu's programs (Windows).
std::filesystem::path ShortcutsFolder();

// Linux: a desktop entry in applications; Windows: a link in the Start
// menu. Returns the file made, or empty with the reason.
std::filesystem::path MakeShortcut(const std::filesystem::path& applications, const std::string& nameUtf8,
                                   const std::filesystem::path& game, const std::filesystem::path& folder,
                                   std::string& reason);
