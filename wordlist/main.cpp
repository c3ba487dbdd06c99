// yorvex-wordlist: a teacher's spreadsheet (CSV or tab-separated text) made
// into the word list "aaa.dat" that the game reads.
//
// Exit status: 0 the file was written from every row, 1 it was written but
// some rows were left out, 2 nothing was written.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "wordlist/sheet.h"
#include "wordlist/wordlist.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <conio.h>
#include <shellapi.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kWritten = 0;
constexpr int kWrittenWithRejects = 1;
constexpr int kNothingWritten = 2;

constexpr char kHelp[] =
    "使い方: yorvex-wordlist [オプション] 単語表のファイル\n"
    "\n"
    "先生の単語表 (CSV またはタブ区切りのテキスト) から、もじつぎの単語ファイル\n"
    "aaa.dat (Shift_JIS) を作ります。aaa.dat は単語表と同じフォルダにできます。\n"
    "\n"
    "単語表: 1 行に「英単語,意味」または「英単語,意味,品詞」。1 行目は見出し\n"
    "(word / 単語 / 英単語, meaning / 意味 など) でもかまいません。文字コードは\n"
    "UTF-8 (BOM あり・なし)、UTF-16 (BOM あり)、Shift_JIS のどれでも読めます。\n"
    "表の上の行ほど、コンピュータが先に使います。意味の中の空白は「、」に\n"
    "(英字や数字のとなりでは全角スペースに) なります。品詞がなければ「-」です。\n"
    "使えない行 (単語に空白・ハイフン・アポストロフィ・数字がある、英字でない、\n"
    "Shift_JIS にない文字がある、単語か意味がない、同じ単語が二度目) は行番号と\n"
    "理由を表示して飛ばし、残りの行でファイルを作ります。大文字は小文字にします。\n"
    "\n"
    "オプション:\n"
    "  -o, --output ファイル   aaa.dat の代わりにこのファイルに書きます\n"
    "  -f, --force             すでにあるファイルを上書きします\n"
    "  --with-shipped[=ファイル]\n"
    "                          先生の単語の後ろに、ゲーム付属の単語リストを付けます\n"
    "                          (先生の単語を使い切っても、コンピュータが答えられます)。\n"
    "                          ファイルを書かなければ、インストールされた aaa.dat を使います\n"
    "  -h, --help              この説明を表示します\n"
    "\n"
    "終了コード: 0 書けた、1 使えない行があったが書けた、2 何も書かなかった\n"
    "\n"
    "Usage: yorvex-wordlist [options] SHEET\n"
    "\n"
    "Makes the game's word list aaa.dat (code page 932) from a teacher's sheet,\n"
    "saved as CSV or tab-separated text. aaa.dat is written in the sheet's folder.\n"
    "\n"
    "The sheet: one row per word, \"word,meaning\" or \"word,meaning,kind\"; the first\n"
    "row may be a header (word / 単語 / 英単語, meaning / 意味, ...). It may be\n"
    "UTF-8 with or without a byte-order mark, UTF-16 with one, or Shift_JIS.\n"
    "The higher a row, the sooner the computer plays its word. Spaces inside a\n"
    "meaning become \"、\" (an ideographic space beside Latin letters or digits);\n"
    "a row without a kind gets \"-\". Rows that cannot be used (a space, hyphen,\n"
    "apostrophe or digit in the word, letters other than English ones, a character\n"
    "Shift_JIS cannot hold, no word or no meaning, a word seen before) are shown\n"
    "with their line and the reason and left out; the file is written from the\n"
    "others. Capital letters are made small.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE       write FILE instead of aaa.dat\n"
    "  -f, --force             replace a file that is already there\n"
    "  --with-shipped[=FILE]   put the game's own word list behind the teacher's\n"
    "                          words, so that the computer still answers once they\n"
    "                          are used up; without FILE the installed aaa.dat\n"
    "  -h, --help              show this help\n"
    "\n"
    "Exit status: 0 written, 1 written but some rows were left out, 2 nothing written\n";

struct Options {
    fs::path sheet;
    std::optional<fs::path> output;
    bool force = false;
    bool withShipped = false;
    std::optional<fs::path> shipped;
    bool help = false;
};

// --- The console ----------------------------------------------------------

// Writes UTF-8 text; a Windows console gets it as its own characters.
void Print(FILE* stream, const std::string& text)
{
#ifdef _WIN32
    HANDLE handle = GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(stream);
        const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
}

void Error(const std::string& ja, const std::string& en) { Print(stderr, "エラー: " + ja + "\nerror: " + en + "\n"); }

std::string Shown(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path PathFromUtf8(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

// --- The command line -----------------------------------------------------

std::vector<std::string> Arguments(int argc, char** argv)
{
    std::vector<std::string> args;
#ifdef _WIN32
    // The wide command line: file names in any script, whatever the code page.
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), length, nullptr, nullptr);
        args.push_back(arg);
    }
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
#endif
    return args;
}

bool ParseOptions(const std::vector<std::string>& args, Options& options)
{
    bool onlyFiles = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg.empty() || arg[0] != '-' || arg == "-") {
            if (!options.sheet.empty()) {
                Error("単語表は一つだけ指定してください: " + arg, "give one sheet only: " + arg);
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
                Error(arg + " の後にファイル名がありません。", "a file name must follow " + arg);
                return false;
            }
            options.output = PathFromUtf8(args[++i]);
        } else if (arg.rfind("--output=", 0) == 0) {
            options.output = PathFromUtf8(arg.substr(9));
        } else if (arg == "--with-shipped") {
            options.withShipped = true;
        } else if (arg.rfind("--with-shipped=", 0) == 0) {
            options.withShipped = true;
            options.shipped = PathFromUtf8(arg.substr(15));
        } else {
            Error("知らないオプションです: " + arg + " (--help で使い方を表示します)",
                  "unknown option: " + arg + " (--help shows the usage)");
            return false;
        }
    }
    if (!options.help && options.sheet.empty()) {
        Error("単語表のファイルを指定してください (--help で使い方を表示します)。",
              "name the sheet to convert (--help shows the usage)");
        return false;
    }
    return true;
}

// --- Files ----------------------------------------------------------------

bool ReadFile(const fs::path& path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

fs::path ProgramFolder()
{
#ifdef _WIN32
    std::wstring name(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    name.resize(length);
    return fs::path(name).parent_path();
#else
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
#endif
}

// The shipped list: in the installed data folder beside bin/, beside the
// program (the Windows folder of Yorvex.exe), or where it was configured
// to be installed.
std::optional<fs::path> FindShippedList()
{
    std::vector<fs::path> candidates;
    const fs::path folder = ProgramFolder();
    if (!folder.empty()) {
        candidates.push_back(folder.parent_path() / "share" / "yorvex" / kDictionaryFileName);
        candidates.push_back(folder / kDictionaryFileName);
    }
#ifdef YORVEX_PKGDATADIR
    candidates.push_back(fs::path(YORVEX_PKGDATADIR) / kDictionaryFileName);
#endif
    for (const fs::path& candidate : candidates) {
        std::error_code error;
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return std::nullopt;
}

std::FILE* OpenForReading(const fs::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

// A new file beside target holding bytes, flushed to the disk; its path,
// or empty when it could not be written (nothing is left behind then).
fs::path WriteTemporary(const fs::path& target, const std::string& bytes)
{
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
#ifdef _WIN32
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temp = folder / (L"." + target.filename().wstring() + L"." +
                                        std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt));
        HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS)
                continue;
            return {};
        }
        DWORD written = 0;
        const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                        written == bytes.size() && FlushFileBuffers(file);
        CloseHandle(file);
        if (ok)
            return temp;
        DeleteFileW(temp.c_str());
        return {};
    }
    return {};
#else
    std::string name = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(name.data());
    if (fd < 0)
        return {};
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && fsync(fd) == 0;
    if (close(fd) != 0 || !ok) {
        unlink(name.c_str());
        return {};
    }
    // mkstemp makes the file for its owner only; a word list is for anyone.
    const mode_t mask = umask(0);
    umask(mask);
    chmod(name.c_str(), 0666 & ~mask);
    return name;
#endif
}

// Puts temp in target's place in one step. Without replace, a target that is
// there by then, made by another program since it was looked for, is kept:
// the move itself refuses it, so no file appears between a check and the move.
bool Replace(const fs::path& temp, const fs::path& target, bool replace)
{
#ifdef _WIN32
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    return MoveFileExW(temp.c_str(), target.c_str(), flags) != 0;
#else
    if (replace)
        return std::rename(temp.c_str(), target.c_str()) == 0;
    // A hard link is made only where no file of that name exists. A file
    // system without hard links (a FAT memory stick) gets the check and the
    // move one after the other instead.
    if (link(temp.c_str(), target.c_str()) == 0)
        return unlink(temp.c_str()) == 0;
    if (errno == EEXIST)
        return false;
    std::error_code error;
    return !fs::exists(target, error) && std::rename(temp.c_str(), target.c_str()) == 0;
#endif
}

// Removes the temporary file unless it has taken the old file's place, also
// when the conversion ends by an exception.
class TemporaryFile {
public:
    explicit TemporaryFile(fs::path path) : m_path(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        std::error_code error;
        if (!m_path.empty())
            fs::remove(m_path, error);
    }
    const fs::path& Path() const { return m_path; }
    void Keep() { m_path.clear(); }

private:
    fs::path m_path;
};

// --- The conversion -------------------------------------------------------

int Convert(const Options& options)
{
    std::string bytes;
    if (!ReadFile(options.sheet, bytes)) {
        Error("単語表を読めません: " + Shown(options.sheet), "cannot read the sheet " + Shown(options.sheet));
        return kNothingWritten;
    }
    const fs::path output = options.output ? *options.output : options.sheet.parent_path() / kDictionaryFileName;
    std::error_code error;
    if (fs::equivalent(output, options.sheet, error)) {
        Error("単語表そのものには書けません: " + Shown(output), "the output would replace the sheet " + Shown(output));
        return kNothingWritten;
    }
    if (fs::exists(output, error) && !options.force) {
        Error(Shown(output) + " がすでにあります。上書きするには --force を付けるか、-o で別の名前を指定するか、"
                              "古いファイルを移してください。",
              Shown(output) + " is already there: add --force to replace it, choose another name with -o, "
                              "or move the old file away");
        return kNothingWritten;
    }

    std::vector<wordlist::ListRecord> shipped;
    if (options.withShipped) {
        const std::optional<fs::path> path = options.shipped ? options.shipped : FindShippedList();
        std::string list;
        if (!path || !ReadFile(*path, list)) {
            Error("付属の単語リストが見つかりません" + (path ? ": " + Shown(*path) : std::string()) +
                      " (--with-shipped=ファイル で指定できます)。",
                  "cannot find the shipped word list" + (path ? " " + Shown(*path) : std::string()) +
                      " (name it with --with-shipped=FILE)");
            return kNothingWritten;
        }
        shipped = wordlist::ReadList(list);
        if (shipped.empty()) {
            Error("付属の単語リストに単語がありません: " + Shown(*path), "the shipped word list holds no word: " + Shown(*path));
            return kNothingWritten;
        }
    }

    const wordlist::Sheet sheet = wordlist::ReadSheet(bytes);
    Print(stdout, Shown(options.sheet) + ": " + wordlist::EncodingName(sheet.encoding) + ", " +
                      (sheet.separator == '\t' ? "タブ区切り / tab-separated" : "コンマ区切り / comma-separated") +
                      "\n");
    for (const wordlist::Message& message : sheet.messages)
        Print(message.level == wordlist::Message::Level::Rejected ? stderr : stdout, wordlist::MessageText(message));
    if (sheet.records.empty()) {
        Error("使える行がないので、何も書きませんでした。", "no row could be used, so nothing was written");
        return kNothingWritten;
    }

    const std::string list = wordlist::WriteList(sheet.records, shipped);
    TemporaryFile temp(WriteTemporary(output, list));
    if (temp.Path().empty()) {
        Error("書けませんでした: " + Shown(output), "cannot write " + Shown(output));
        return kNothingWritten;
    }

    // Read back what the game will read, before it takes the old file's place.
    Dictionary table;
    CDictionaryLoader loader;
    if (std::FILE* fp = OpenForReading(temp.Path())) {
        loader.ReadRecords(fp, table);
        std::fclose(fp);
    }
    const wordlist::Summary summary = wordlist::Summarise(table.Heads(), sheet.records);
    FreeChains(table);
    const std::size_t expected = wordlist::ReadList(list).size();
    if (!summary.matches || static_cast<std::size_t>(summary.total) != expected) {
        Error("書いたファイルをゲームが正しく読めません (プログラムの誤りです)。何も書きませんでした。",
              "the game does not read back what was written (a fault of this program); nothing was written");
        return kNothingWritten;
    }
    if (!Replace(temp.Path(), output, options.force)) {
        if (!options.force && fs::exists(output, error))
            Error(Shown(output) + " がその間にできたので、上書きしませんでした。",
                  Shown(output) + " appeared meanwhile, so it was not replaced");
        else
            Error("書けませんでした: " + Shown(output), "cannot write " + Shown(output));
        return kNothingWritten;
    }
    temp.Keep();

    Print(stdout, wordlist::FormatSummary(summary, options.withShipped));
    Print(stdout, "書きました / written: " + Shown(output) + "\n");
    if (sheet.rejected > 0) {
        Print(stdout, std::to_string(sheet.rejected) + " 行は使えませんでした (上の「エラー」)。残りの行で書きました。\n" +
                          std::to_string(sheet.rejected) +
                          " row(s) could not be used (the errors above); the file holds the others.\n");
        return kWrittenWithRejects;
    }
    return kWritten;
}

#ifdef _WIN32
// Started from Explorer (a sheet dropped on the program) the console is the
// program's own and closes with it: keep it open until a key is pressed.
void WaitIfOwnConsole()
{
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        Print(stdout, "\n何かキーを押すと閉じます。/ Press any key to close.\n");
        _getch();
    }
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    int status = kNothingWritten;
    if (ParseOptions(Arguments(argc, argv), options)) {
        if (options.help) {
            Print(stdout, kHelp);
            status = kWritten;
        } else {
            status = Convert(options);
        }
    }
#ifdef _WIN32
    WaitIfOwnConsole();
#endif
    return status;
}
