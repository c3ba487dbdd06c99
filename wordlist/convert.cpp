/*
 * Turns a word sheet into a dictionary file, from the arguments to the exit status. Run parses the
 * arguments and either returns the help text or hands the options to Convert, which checks the
 * paths, reads the sheet, writes a temporary file, loads that back with the dictionary loader and
 * then moves it into place. The disk is reached through the Files object passed in, and the text
 * to show is collected in the lines of a Conversion. Its status starts as NothingWritten, so a
 * failing step just adds its error and returns.
 */
#include "wordlist/convert.h"

#include <utility>

#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "wordlist/help.h"

namespace fs = std::filesystem;

namespace wordlist {

namespace {

// Appends to the lines of the Conversion it refers to, so that object must outlive it, and the
// order of calls is the order shown.
class Output {
public:
    explicit Output(Conversion& result) : m_result(result) {}

    void Out(std::string text) { m_result.lines.push_back({Line::Stream::Out, std::move(text)}); }
    void Err(std::string text) { m_result.lines.push_back({Line::Stream::Err, std::move(text)}); }
    // Puts both languages into one Line for standard error: Error("A", "B") gives "エラー: A\nerror:
    // B\n". The last newline is added here, so callers pass their text without one.
    void Error(const std::string& ja, const std::string& en) { Err("エラー: " + ja + "\nerror: " + en + "\n"); }
    // A file-system failure, with the system's reason.
    void Error(const std::string& ja, const std::string& en, const std::string& reason)
    {
        Error(ja + " (理由: " + reason + ")", en + " (" + reason + ")");
    }

private:
    Conversion& m_result;
};

// Removes the temporary file unless it has taken the old file's place, also
// when the conversion ends by an exception.
class TemporaryFile {
public:
    TemporaryFile(Files& files, fs::path path) : m_files(files), m_path(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!m_path.empty())
            m_files.Remove(m_path);
    }
    const fs::path& Path() const { return m_path; }
    // An empty path marks that there is nothing to remove. That covers a file that was moved as
    // well as a WriteTemporary that failed and gave an empty path.
    void Keep() { m_path.clear(); }

private:
    Files& m_files;
    fs::path m_path;
};

// A path named in the options wins; otherwise the first of ShippedListPlaces that is a regular
// file is taken. False means the error is already in out, so the caller can just return. A list
// without words counts as a failure too.
bool ReadShipped(const Options& options, Files& files, Output& out, std::vector<ListRecord>& shipped)
{
    std::optional<fs::path> path = options.shipped;
    if (!path) {
        for (const fs::path& place : files.ShippedListPlaces()) {
            if (files.IsFile(place)) {
                path = place;
                break;
            }
        }
    }
    if (!path) {
        out.Error("付属の単語リストが見つかりません (--with-shipped=ファイル で指定できます)。",
                  "cannot find the shipped word list (name it with --with-shipped=FILE)");
        return false;
    }
    std::string list;
    std::string reason;
    if (files.IsFolder(*path)) {
        out.Error(Shown(*path) + " はフォルダです (--with-shipped=ファイル で付属の単語リストを指定します)。",
                  Shown(*path) + " is a folder (--with-shipped=FILE names the shipped word list)");
        return false;
    }
    if (!files.Read(*path, list, reason)) {
        out.Error("付属の単語リストを読めません: " + Shown(*path), "cannot read the shipped word list " + Shown(*path),
                  reason);
        return false;
    }
    shipped = ReadList(list);
    if (shipped.empty()) {
        out.Error("付属の単語リストに単語がありません: " + Shown(*path), "the shipped word list holds no word: " + Shown(*path));
        return false;
    }
    return true;
}

// Only a regular file is ever replaced: renaming over a symbolic link, a
// named pipe or a device would put the list in the place of the thing
// itself. False with the error said when the output cannot be written.
bool OutputAllowed(const fs::path& output, bool force, Files& files, Output& out)
{
    // force matters for a regular file alone. Folder, Link and Other are refused even with it, and
    // Other leaves the switch to reach the message at the end.
    switch (files.What(output)) {
    case Files::Entry::None: return true;
    case Files::Entry::File:
        if (force)
            return true;
        out.Error(Shown(output) + " がすでにあります。上書きするには --force を付けるか、-o で別の名前を指定するか、"
                                  "古いファイルを移してください。",
                  Shown(output) + " is already there: add --force to replace it, choose another name with -o, "
                                  "or move the old file away");
        return false;
    case Files::Entry::Folder:
        out.Error(Shown(output) + " はフォルダです。書き込むファイルの名前を指定してください。",
                  Shown(output) + " is a folder: name the file to write");
        return false;
    case Files::Entry::Link:
        out.Error(Shown(output) + " はシンボリックリンクなので、置き換えません。普通のファイルの名前を指定してください。",
                  Shown(output) + " is a symbolic link, so it is not replaced: name an ordinary file");
        return false;
    case Files::Entry::Other: break;
    }
    out.Error(Shown(output) + " は普通のファイルではない (装置や名前付きパイプなど) ので、置き換えません。",
              Shown(output) + " is not an ordinary file (a device, a named pipe, ...), so it is not replaced");
    return false;
}

}  // namespace

std::string Shown(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The opposite of Shown: char8_t input makes the path read the bytes as UTF-8, where a plain
// std::string would be taken in the system's encoding on Windows.
fs::path PathFromUtf8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// Goes through args once, left to right, and stops at the first error with options partly filled.
// When an option is repeated its later value holds, but a second sheet is an error. --help does
// not end the loop, so a bad argument after it is still reported.
bool ParseArguments(const std::vector<std::string>& args, Options& options, Conversion& result)
{
    Output out(result);
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!options.sheet.empty()) {
                out.Error("単語表は一つだけ指定してください: " + arg, "give one sheet only: " + arg);
                return false;
            }
            options.sheet = PathFromUtf8(arg);
        } else if (arg == "--") {
            onlyFiles = true;
        } else if (arg == "-h" || arg == "--help") {
            options.help = true;
        } else if (arg == "-f" || arg == "--force") {
            options.force = true;
        } else if (arg == "-o" || arg == "--output") {
            if (i + 1 == args.size()) {
                out.Error(arg + " の後にファイル名がありません。", "a file name must follow " + arg);
                return false;
            }
            options.output = PathFromUtf8(args[++i]);
        } else if (arg.rfind("--output=", 0) == 0) {
            // rfind with position 0 tests for the prefix. 9 is the length of "--output=", so
            // "--output=new.dat" leaves "new.dat"; the 8 and 15 below do the same for their
            // options.
            options.output = PathFromUtf8(arg.substr(9));
        } else if (arg == "--sheet") {
            if (i + 1 == args.size()) {
                out.Error(arg + " の後にシートの名前がありません。", "a sheet's name must follow " + arg);
                return false;
            }
            options.sheetName = args[++i];
        } else if (arg.rfind("--sheet=", 0) == 0) {
            options.sheetName = arg.substr(8);
        } else if (arg == "--with-shipped") {
            options.withShipped = true;
        } else if (arg.rfind("--with-shipped=", 0) == 0) {
            options.withShipped = true;
            options.shipped = PathFromUtf8(arg.substr(15));
        } else {
            out.Error("知らないオプションです: " + arg + " (--help で使い方を表示します)",
                      "unknown option: " + arg + " (--help shows the usage)");
            return false;
        }
    }
    if (!options.help && options.sheet.empty()) {
        out.Error("単語表のファイルを指定してください (--help で使い方を表示します)。",
                  "name the sheet to convert (--help shows the usage)");
        return false;
    }
    return true;
}

Conversion Convert(const Options& options, Files& files)
{
    Conversion result;
    Output out(result);
    std::string bytes;
    std::string reason;
    if (files.IsFolder(options.sheet)) {
        out.Error(Shown(options.sheet) + " はフォルダです。単語表のファイルを指定してください。",
                  Shown(options.sheet) + " is a folder: name the sheet's file");
        return result;
    }
    if (!files.Read(options.sheet, bytes, reason)) {
        out.Error("単語表を読めません: " + Shown(options.sheet), "cannot read the sheet " + Shown(options.sheet), reason);
        return result;
    }
    const fs::path output = options.output ? *options.output : options.sheet.parent_path() / kDictionaryFileName;
    // Has to come before OutputAllowed, which with --force would accept the sheet as an ordinary
    // file to replace. Same is false for a missing output, so a new name passes.
    if (files.Same(output, options.sheet)) {
        out.Error("単語表そのものには書けません: " + Shown(output), "the output would replace the sheet " + Shown(output));
        return result;
    }
    if (!OutputAllowed(output, options.force, files, out))
        return result;

    std::vector<ListRecord> shipped;
    if (options.withShipped && !ReadShipped(options, files, out, shipped))
        return result;

    const Sheet sheet = ReadSheet(bytes, options.sheetName);
    result.messages = sheet.messages;
    if (sheet.format == Format::Text) {
        out.Out(Shown(options.sheet) + ": " + EncodingName(sheet.encoding) + ", " +
                (sheet.separator == '\t' ? "タブ区切り / tab-separated" : "コンマ区切り / comma-separated") + "\n");
    } else if (!sheet.sheetName.empty()) {
        out.Out(Shown(options.sheet) + ": " + FormatName(sheet.format) + ", シート「" + sheet.sheetName + "」 / sheet \"" +
                sheet.sheetName + "\"\n");
    } else {
        out.Out(Shown(options.sheet) + ": " + FormatName(sheet.format) + "\n");
    }
    if (sheet.format == Format::Text && !options.sheetName.empty()) {
        out.Out("メモ: CSV やテキストの表にはシートが一つしかないので、--sheet は使いません。\n"
                "  note: a CSV or text sheet has one sheet only, so --sheet is not used\n");
    }
    for (const Message& message : sheet.messages) {
        if (message.level == Message::Level::Rejected)
            out.Err(MessageText(message));
        else
            out.Out(MessageText(message));
    }
    const bool unreadable = !sheet.messages.empty() && sheet.messages[0].line == 0 &&
                            sheet.messages[0].level == Message::Level::Rejected;
    if (unreadable) {
        out.Err("何も書きませんでした。/ nothing was written.\n");
        return result;
    }
    if (sheet.records.empty()) {
        out.Error("使える行がないので、何も書きませんでした。", "no row could be used, so nothing was written");
        return result;
    }

    const std::string list = WriteList(sheet.records, shipped);
    // From here on a return or an exception removes the temporary file. If the write failed, the
    // path is empty and reason holds the cause for the message below.
    TemporaryFile temp(files, files.WriteTemporary(output, list, reason));
    if (temp.Path().empty()) {
        out.Error("書けませんでした: " + Shown(output), "cannot write " + Shown(output), reason);
        return result;
    }

    // Read back what the game will read, before it takes the old file's place.
    Dictionary table;
    CDictionaryLoader loader;
    // The file is closed before it is moved or removed, since Windows refuses both while it is
    // held open this way. If Open gives null, the table stays empty and goes into the comparison
    // below like that.
    if (std::FILE* fp = files.Open(temp.Path())) {
        loader.ReadRecords(fp, table);
        std::fclose(fp);
    }
    // Summarise gets the loaded heads beside the sheet's records, and its total must also equal
    // the number of records ReadList finds in the same text. With 500 in the list and a total of
    // 499, nothing is put in place.
    const Summary summary = Summarise(table.Heads(), sheet.records);
    const std::size_t expected = ReadList(list).size();
    if (!summary.matches || static_cast<std::size_t>(summary.total) != expected) {
        out.Error("書いたファイルをゲームが正しく読めません (プログラムの誤りです)。何も書きませんでした。",
                  "the game does not read back what was written (a fault of this program); nothing was written");
        return result;
    }
    // Once more just before the move, for what appeared while the sheet was read.
    if (options.force && !OutputAllowed(output, true, files, out))
        return result;
    switch (files.Move(temp.Path(), output, options.force, reason)) {
    case Files::Moved::Done: break;
    case Files::Moved::TargetExists:
        out.Error(Shown(output) + " がその間にできたので、上書きしませんでした。",
                  Shown(output) + " appeared meanwhile, so it was not replaced");
        return result;
    case Files::Moved::Failed:
        out.Error("書けませんでした: " + Shown(output), "cannot write " + Shown(output), reason);
        return result;
    }
    // Reached after Done alone. The file now stands under the output's name, so the destructor
    // must have no path left to remove.
    temp.Keep();
    result.summary = summary;
    result.output = output;

    out.Out(FormatSummary(summary, options.withShipped));
    out.Out("書きました / written: " + Shown(output) + "\n");
    // Rejected rows do not undo the conversion: with 2 of them the list is still in place, and the
    // exit status is 1 instead of 0.
    if (sheet.rejected > 0) {
        out.Out(std::to_string(sheet.rejected) + " 行は使えませんでした (上の「エラー」)。残りの行で書きました。\n" +
                std::to_string(sheet.rejected) + " row(s) could not be used (the errors above); the file holds the others.\n");
        result.status = Status::WrittenWithRejects;
    } else {
        result.status = Status::Written;
    }
    return result;
}

Conversion Run(const std::vector<std::string>& args, Files& files)
{
    Conversion result;
    Options options;
    if (!ParseArguments(args, options, result))
        return result;
    if (options.help) {
        result.lines.push_back({Line::Stream::Out, HelpText()});
        // Stands for plain success here: exit status 0, though no file was made.
        result.status = Status::Written;
        return result;
    }
    return Convert(options, files);
}

}  // namespace wordlist
