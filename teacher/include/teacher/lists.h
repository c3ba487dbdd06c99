// The teacher's saved word lists, without any window: where they live, what
// a list may be called, saving one from a sheet with the previous version
// kept, removing one, the game to start and the shortcut that starts it.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "wordlist/convert.h"
#include "wordlist/files.h"
#include "wordlist/sheet.h"

namespace teacher {

// A text in both languages, UTF-8; the window shows the one of the system.
struct Text {
    std::string ja;
    std::string en;
};

// The environment, passed in so that tests choose every variable.
using Environment = std::function<std::optional<std::string>(const char* name)>;
Environment SystemEnvironment();

// The folder that holds one folder per list: on Linux
// $XDG_DATA_HOME/yorvex/lists (else ~/.local/share/yorvex/lists), on Windows
// %APPDATA%\yorvex\lists. Empty when neither variable names a folder.
std::filesystem::path ListsFolder(const Environment& env);

// Why a name cannot be a list's name, or nothing when it can. A name is the
// folder's own name, so it never holds a separator, never is "." or "..",
// never is a device name of Windows, and holds only what every file system
// takes.
std::optional<Text> NameProblem(const std::string& nameUtf8);

// What a sheet will become, before anything is written.
struct Preview {
    wordlist::Sheet sheet;
    std::array<int, kChainCount> perInitial{};  // the teacher's words per initial
    int emptyInitials = kChainCount;            // initials with none of them
    std::optional<Text> error;                  // the file could not be read
};
Preview PreviewSheet(const std::filesystem::path& sheet, wordlist::Files& files);

// The cells of one row of the sheet as the reader sees them, UTF-8; empty
// when there is no such row.
std::vector<std::string> RowCells(const std::filesystem::path& sheet, int row, wordlist::Files& files);

class Lists {
public:
    explicit Lists(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return m_folder; }
    // The list's own folder, the game's working folder; the name must have
    // passed NameProblem.
    std::filesystem::path ListFolder(const std::string& nameUtf8) const;
    std::filesystem::path ListFile(const std::string& nameUtf8) const;
    std::filesystem::path BackupFile(const std::string& nameUtf8) const;
    bool Has(const std::string& nameUtf8) const;

    // The saved lists' names, sorted.
    std::vector<std::string> Names() const;

    // Writes the list from the sheet. A list that is there is replaced only
    // with replace, and then its previous file is kept as the backup; when
    // the conversion fails, the list and its backup stay as they were.
    wordlist::Conversion Save(const std::string& nameUtf8, const std::filesystem::path& sheet, bool withShipped,
                              bool replace, wordlist::Files& files,
                              const std::optional<std::filesystem::path>& shipped = {}) const;

    // Removes the list's folder with everything in it.
    bool Remove(const std::string& nameUtf8, std::string& reason) const;

private:
    std::filesystem::path m_folder;
};

// The game's program: beside this program, else on PATH, else in the
// places packages put games. Empty when there is none.
std::filesystem::path FindGame(const std::filesystem::path& besideFolder, const Environment& env);

// Desktop entries (Linux): the user's applications folder, the entry's file
// for a list, and its text, whose values are escaped so that no name and no
// folder changes what the entry runs.
std::filesystem::path ApplicationsFolder(const Environment& env);
std::string ShortcutFileName(const std::string& nameUtf8);
std::string DesktopEntry(const std::string& nameUtf8, const std::filesystem::path& game,
                         const std::filesystem::path& folder);

// A value of a desktop entry (a string or a locale string), escaped.
std::string EscapeValue(const std::string& text);
// One argument of an Exec line, quoted; still to be escaped as a value.
std::string QuoteExecArgument(const std::string& arg);

}  // namespace teacher
