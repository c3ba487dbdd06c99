/*
 * Keeps a teacher's word lists as one folder per list, and builds the paths, names and shortcut
 * texts that go with them. NameProblem is the gate: Save and Remove run it before they touch the
 * disk, and Names drops folders that fail it, because a list's name becomes a path component
 * unchanged. Save surrounds wordlist::Convert with a backup of the previous file, while
 * PreviewSheet and RowCells only read the sheet. The root folder is the one thing a Lists object
 * remembers, so its answers come from the disk at each call. The filesystem calls that touch the
 * disk take an error_code instead of throwing.
 */
#include "teacher/lists.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "dictionary/loader.h"
#include "wordlist/table.h"
#include "wordlist/unicode.h"

namespace fs = std::filesystem;

namespace teacher {

namespace {

fs::path FromUtf8(const std::string& text) { return wordlist::PathFromUtf8(text); }

// Changes ASCII letters only. The bytes of a multi-byte UTF-8 character are all 0x80 or above, so
// Japanese text passes through unchanged and no locale is involved.
std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9: Windows takes them for devices in any
// folder and with any extension.
bool IsDeviceName(const std::string& name)
{
    // The stem ends at the first full stop, not the last, so "nul.tar.gz" gives "nul". Without a
    // full stop, find returns npos and substr takes the whole name.
    std::string stem = Lower(name.substr(0, name.find('.')));
    // Spaces before the extension do not count either: "Con .txt" becomes "con " and then "con".
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    if (stem == "con" || stem == "prn" || stem == "aux" || stem == "nul" || stem == "conin$" || stem == "conout$")
        return true;
    // The exact length matters: "com1" is refused, while "com10" and "comet" have five bytes and
    // fall through to the superscript test, which they fail.
    if (stem.size() == 4 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0))
        return stem[3] >= '1' && stem[3] <= '9';
    // The superscript digits, which Windows also counts, are two bytes in UTF-8.
    if (stem.size() == 5 && (stem.rfind("com", 0) == 0 || stem.rfind("lpt", 0) == 0))
        return stem.substr(3) == "\xc2\xb9" || stem.substr(3) == "\xc2\xb2" || stem.substr(3) == "\xc2\xb3";
    return false;
}

// Treats a variable that is set but empty as unset, so callers can look at the first character of
// what they get and fall back to the next variable in both cases.
std::optional<std::string> Variable(const Environment& env, const char* name)
{
    std::optional<std::string> value = env(name);
    if (value && value->empty())
        value.reset();
    return value;
}

// Fills perInitial and emptyInitials from the records already in preview.sheet, so it must run
// after the sheet is read. A word for which FirstLetterIndex gives a negative index is left out of
// the counts.
void CountInitials(Preview& preview)
{
    preview.perInitial.fill(0);
    for (const wordlist::Record& record : preview.sheet.records) {
        const int i = FirstLetterIndex(record.word);
        if (i >= 0)
            ++preview.perInitial[i];
    }
    preview.emptyInitials =
        static_cast<int>(std::count(preview.perInitial.begin(), preview.perInitial.end(), 0));
}

}  // namespace

Environment SystemEnvironment()
{
    // The value is copied into a string at once, because the buffer that getenv points to may
    // change when the environment does.
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (value == nullptr)
            return std::nullopt;
        return std::string(value);
    };
}

fs::path ListsFolder(const Environment& env)
{
#ifdef _WIN32
    if (const auto appData = Variable(env, "APPDATA"))
        return FromUtf8(*appData) / "yorvex" / "lists";
    return {};
#else
    // A relative XDG_DATA_HOME is to be ignored.
    if (const auto data = Variable(env, "XDG_DATA_HOME"); data && (*data)[0] == '/')
        return FromUtf8(*data) / "yorvex" / "lists";
    // Reached also when XDG_DATA_HOME is set but relative. With HOME=/home/a the result is
    // /home/a/.local/share/yorvex/lists.
    if (const auto home = Variable(env, "HOME"); home && (*home)[0] == '/')
        return FromUtf8(*home) / ".local" / "share" / "yorvex" / "lists";
    return {};
#endif
}

// The checks run from general to specific and the first that fails gives the message. Later ones
// lean on earlier ones: the character loop needs the decoded text, and name.back() needs the name
// to be non-empty.
std::optional<Text> NameProblem(const std::string& name)
{
    std::u32string chars;
    if (!wordlist::DecodeUtf8(name, chars))
        return Text{"名前に壊れた文字があります。", "the name holds a broken character"};
    const std::u32string trimmed = wordlist::Trim(chars);
    if (trimmed.empty())
        return Text{"リストの名前を入れてください。", "give the list a name"};
    if (trimmed != chars)
        return Text{"名前の最初と最後に空白は使えません。", "a name cannot begin or end with a space"};
    // The limit counts UTF-8 bytes, not characters: 40 kanji of three bytes each make 120 and
    // pass, 41 make 123 and do not.
    if (name.size() > 120)
        return Text{"名前が長すぎます。", "the name is too long"};
    for (const char32_t ch : chars) {
        if (ch < 0x20 || ch == 0x7F)
            return Text{"名前に制御文字は使えません。", "a name cannot hold a control character"};
        // Refusing both slashes and the colon keeps the name a single path component, which
        // ListFolder relies on when it appends the name to the root folder.
        if (std::u32string_view(U"/\\:*?\"<>|").find(ch) != std::u32string_view::npos)
            return Text{"名前に次の文字は使えません: / \\ : * ? \" < > |",
                        "a name cannot hold any of / \\ : * ? \" < > |"};
    }
    if (name == "." || name == "..")
        return Text{"その名前は使えません。", "that name cannot be used"};
    if (name.back() == '.')
        return Text{"名前の最後に「.」は使えません。", "a name cannot end with a full stop"};
    if (IsDeviceName(name))
        return Text{"その名前は Windows が装置の名前として使うので使えません。",
                    "Windows keeps that name for a device, so it cannot be used"};
    return std::nullopt;
}

Preview PreviewSheet(const fs::path& sheet, wordlist::Files& files)
{
    Preview preview;
    std::string bytes;
    std::string reason;
    // Asked before reading, so that a folder gets its own message instead of the system's reason
    // for a failed read. On either error the counts keep their defaults: no words, and all
    // initials empty.
    if (files.IsFolder(sheet)) {
        preview.error = Text{wordlist::Shown(sheet) + " はフォルダです。", wordlist::Shown(sheet) + " is a folder"};
        return preview;
    }
    if (!files.Read(sheet, bytes, reason)) {
        preview.error = Text{"単語表を読めません: " + wordlist::Shown(sheet) + " (理由: " + reason + ")",
                             "cannot read the sheet " + wordlist::Shown(sheet) + " (" + reason + ")"};
        return preview;
    }
    preview.sheet = wordlist::ReadSheet(bytes);
    CountInitials(preview);
    return preview;
}

// Reads the sheet again at each call, so the cells are those of the file as it is now, which may
// differ from an earlier preview. An unreadable file and a row that does not exist both give an
// empty result.
std::vector<std::string> RowCells(const fs::path& sheet, int row, wordlist::Files& files)
{
    std::string bytes;
    std::string reason;
    if (!files.Read(sheet, bytes, reason))
        return {};
    // The converter's own reader, so the row is the one its messages name,
    // in every format.
    const wordlist::Table table = wordlist::ReadTable(bytes);
    // Rows are matched by the number they carry, not by their position in the table.
    for (const wordlist::Row& cells : table.rows) {
        if (cells.number != row)
            continue;
        std::vector<std::string> out;
        for (const std::u32string& cell : cells.cells)
            out.push_back(wordlist::Utf8(cell));
        return out;
    }
    return {};
}

fs::path Lists::ListFolder(const std::string& name) const { return m_folder / FromUtf8(name); }
fs::path Lists::ListFile(const std::string& name) const { return ListFolder(name) / kDictionaryFileName; }
fs::path Lists::BackupFile(const std::string& name) const
{
    return ListFolder(name) / (std::string(kDictionaryFileName) + ".bak");
}

bool Lists::Has(const std::string& name) const
{
    // With the error_code overload a missing or unreachable file simply counts as no list, and
    // nothing is thrown.
    std::error_code error;
    return fs::is_regular_file(ListFile(name), error);
}

std::vector<std::string> Lists::Names() const
{
    std::vector<std::string> names;
    std::error_code error;
    // A root folder that does not exist yet sets error at once, so the loop is skipped and the
    // result is empty. An error midway ends the loop and keeps the names found so far.
    for (fs::directory_iterator it(m_folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = wordlist::Shown(it->path().filename());
        if (!NameProblem(name) && Has(name))
            names.push_back(name);
    }
    // Compares bytes, which for UTF-8 is code point order: "Zoo" comes before "apple", and
    // Japanese names follow the ASCII ones.
    std::sort(names.begin(), names.end());
    return names;
}

wordlist::Conversion Lists::Save(const std::string& name, const fs::path& sheet, bool withShipped, bool replace,
                                 wordlist::Files& files, const std::optional<fs::path>& shipped) const
{
    wordlist::Conversion result;
    if (const auto problem = NameProblem(name)) {
        result.lines.push_back({wordlist::Line::Stream::Err, "エラー: " + problem->ja + "\nerror: " + problem->en + "\n"});
        return result;
    }
    const fs::path folder = ListFolder(name);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        result.lines.push_back({wordlist::Line::Stream::Err, "エラー: フォルダを作れません: " + wordlist::Shown(folder) +
                                                                 " (理由: " + error.message() + ")\nerror: cannot make the folder " +
                                                                 wordlist::Shown(folder) + " (" + error.message() + ")\n"});
        return result;
    }
    const fs::path list = ListFile(name);
    // Noted before the conversion, since afterwards the new file would be there too. It decides
    // below whether there is a previous list to back up and whether the folder may be removed
    // again.
    const bool had = files.IsFile(list);
    // The previous list is copied aside first and becomes the backup only
    // once the new one is in place, so a failed save changes nothing.
    const fs::path aside = folder / (std::string(kDictionaryFileName) + ".bak.new");
    if (had && replace) {
        fs::copy_file(list, aside, fs::copy_options::overwrite_existing, error);
        if (error) {
            result.lines.push_back({wordlist::Line::Stream::Err,
                                    "エラー: 前のリストを控えに写せません (理由: " + error.message() +
                                        ")\nerror: cannot copy the previous list aside (" + error.message() + ")\n"});
            return result;
        }
    }
    wordlist::Options options;
    options.sheet = sheet;
    options.output = list;
    options.force = replace;
    options.withShipped = withShipped;
    options.shipped = shipped;
    // Replaces the whole result, including its lines. A summary in it is what the code below takes
    // as success; the early returns above leave it unset.
    result = wordlist::Convert(options, files);
    if (had && replace) {
        if (result.summary)
            fs::rename(aside, BackupFile(name), error);
        else
            fs::remove(aside, error);
    }
    if (!had && !result.summary)
        fs::remove(folder, error);  // only when it stayed empty
    return result;
}

bool Lists::Remove(const std::string& name, std::string& reason) const
{
    // Needed before remove_all: an empty name would make ListFolder return the root folder with
    // every list in it, and ".." would lead to its parent.
    if (const auto problem = NameProblem(name)) {
        reason = problem->en;
        return false;
    }
    std::error_code error;
    // A folder that is not there is no error for remove_all, so removing a list twice also returns
    // true.
    fs::remove_all(ListFolder(name), error);
    if (error) {
        reason = error.message();
        return false;
    }
    return true;
}

fs::path FindGame(const fs::path& beside, const Environment& env)
{
#ifdef _WIN32
    const char* const program = "Yorvex.exe";
    const char separator = ';';
#else
    const char* const program = "yorvex";
    const char separator = ':';
#endif
    std::error_code error;
    // Filled in order of preference; the loop at the end returns the first place that holds a
    // regular file.
    std::vector<fs::path> places;
    if (!beside.empty())
        places.push_back(beside / program);
    if (const auto path = Variable(env, "PATH")) {
        std::size_t start = 0;
        while (start <= path->size()) {
            // For the last entry find returns npos, which min turns into the length. With
            // "/usr/bin:/bin", 13 characters long, end is 8 and then 13; start becomes 14 and the
            // loop stops.
            const std::size_t end = std::min(path->find(separator, start), path->size());
            const std::string dir = path->substr(start, end - start);
            // An empty or relative entry would find a program in whatever
            // folder the teacher happens to be.
            if (!dir.empty() && FromUtf8(dir).is_absolute())
                places.push_back(FromUtf8(dir) / program);
            start = end + 1;
        }
    }
#ifndef _WIN32
    places.push_back(fs::path("/usr/games") / program);
    places.push_back(fs::path("/usr/local/games") / program);
#endif
    for (const fs::path& place : places) {
        if (fs::is_regular_file(place, error))
            return place;
    }
    return {};
}

// Follows the same order as the Linux half of ListsFolder: an absolute XDG_DATA_HOME, then an
// absolute HOME, else empty.
fs::path ApplicationsFolder(const Environment& env)
{
    if (const auto data = Variable(env, "XDG_DATA_HOME"); data && (*data)[0] == '/')
        return FromUtf8(*data) / "applications";
    if (const auto home = Variable(env, "HOME"); home && (*home)[0] == '/')
        return FromUtf8(*home) / ".local" / "share" / "applications";
    return {};
}

std::string ShortcutFileName(const std::string& name)
{
#ifdef _WIN32
    // A Start-menu entry is named as the teacher sees it; the name already
    // is a safe file name.
    return "もじつぎ - " + name + ".lnk";
#else
    // A desktop file's name is its id: letters, digits, '-', '_' and '.'.
    // The list's name in hexadecimal keeps one list, one entry.
    static const char digits[] = "0123456789abcdef";
    std::string id = "io.github.yorvex.list-";
    // The bytes are taken as unsigned, because a negative char would give a negative index into
    // digits. Each byte becomes two digits: "ab" ends up as "6162".
    for (const unsigned char c : name) {
        id += digits[c >> 4];
        id += digits[c & 15];
    }
    return id + ".desktop";
#endif
}

std::string EscapeValue(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    if (!out.empty() && out[0] == ' ')
        out.insert(0, "\\s");
    return out;
}

// Puts a backslash before the characters that stay special inside double quotes of an Exec line,
// and doubles each percent sign.
std::string QuoteExecArgument(const std::string& arg)
{
    std::string out = "\"";
    for (const char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        if (c == '%')
            out += '%';  // "%%" is a percent sign, any other "%x" a field code
        out += c;
    }
    return out + "\"";
}

std::string DesktopEntry(const std::string& name, const fs::path& game, const fs::path& folder)
{
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n";
    text += "Name=Mojitsugi: " + EscapeValue(name) + "\n";
    text += "Name[ja]=もじつぎ: " + EscapeValue(name) + "\n";
    text += "Comment=The word-chain game with the word list " + EscapeValue(name) + "\n";
    text += "Comment[ja]=単語リスト「" + EscapeValue(name) + "」で遊ぶもじつぎ\n";
    // Quoting comes first and escaping second, because a reader undoes them the other way round. A
    // folder named a$b is quoted as a\$b and written to the file as a\\$b.
    text += "Exec=" + EscapeValue(QuoteExecArgument(wordlist::Shown(game))) + "\n";
    // The game reads its word list "aaa.dat" from its working folder.
    text += "Path=" + EscapeValue(wordlist::Shown(folder)) + "\n";
    text += "Icon=yorvex\n"
            "Terminal=false\n"
            "Categories=Education;Languages;\n";
    return text;
}

}  // namespace teacher
