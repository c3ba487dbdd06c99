// One conversion in-process: what it shows, its status, and that a failing
// file operation at any step leaves every file as it was, with the
// system's reason in the message.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "testing/cp932.h"
#include "testing/temp_dir.h"
#include "wordlist/convert.h"
#include "wordlist/files_posix.h"
#include "wordlist/help.h"

namespace fs = std::filesystem;
using wordlist::Conversion;
using wordlist::Line;
using wordlist::Status;

namespace {

// Joins the texts of one stream in the order they were reported and adds nothing between them,
// since each line brings its own newline. A test can so compare a whole stream exactly, or search
// it without a hit from the other stream.
std::string Text(const Conversion& result, Line::Stream stream)
{
    std::string text;
    for (const Line& line : result.lines)
        if (line.stream == stream)
            text += line.text;
    return text;
}

// Lists the names directly in the folder, dot files too, so a temporary file left behind shows up
// as one name too many. The set makes the comparison independent of the order in which the folder
// is read.
std::set<std::string> Files(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

// The system's files with one step made to fail as a full disk, a file
// system without hard links, or a file that appears meanwhile would.
class TestFiles : public wordlist::PosixFiles {
public:
    // Each fault strikes at one step: DiskFull instead of writing the temporary file,
    // AppearsBeforeTheMove right after it is written, MoveFails instead of the move, and
    // NoHardLinks inside the move, where the link is tried.
    enum class Fault { None, DiskFull, NoHardLinks, AppearsBeforeTheMove, MoveFails };
    explicit TestFiles(Fault fault = Fault::None) : m_fault(fault) {}

    fs::path WriteTemporary(const fs::path& target, std::string_view bytes, std::string& reason) override
    {
        if (m_fault == Fault::DiskFull) {
            reason = std::strerror(ENOSPC);
            // Failure is told by an empty path together with the reason. The base class is not
            // called, so no temporary file exists at this point.
            return {};
        }
        fs::path temp = PosixFiles::WriteTemporary(target, bytes, reason);
        // The target is made once the temporary file is complete, so it is the move that has to
        // find the name taken. The stream is a temporary object and closes at the end of the
        // statement, so the text is in the file before the move starts.
        if (m_fault == Fault::AppearsBeforeTheMove)
            std::ofstream(target) << "another program's file\n";
        return temp;
    }
    Moved Move(const fs::path& temp, const fs::path& target, bool replace, std::string& reason) override
    {
        // Fails before the base class touches anything, so the temporary file is still there. The
        // move_refused case relies on this to see that the conversion removes it.
        if (m_fault == Fault::MoveFails) {
            reason = std::strerror(EACCES);
            return Moved::Failed;
        }
        return PosixFiles::Move(temp, target, replace, reason);
    }

protected:
    int Link(const char* from, const char* to) override
    {
        // Counted before the fault is looked at, so a refused link counts as tried. The result is
        // the error number itself, as EPERM shows, not -1 with errno set.
        ++links;
        return m_fault == Fault::NoHardLinks ? EPERM : PosixFiles::Link(from, to);
    }

public:
    // Lets a test see which way a move went: 1 means that a hard link was tried once, whether or
    // not it succeeded.
    int links = 0;

private:
    Fault m_fault;
};

// Runs one conversion with the folder as current directory, so that plain names such as
// "sheet.csv" and the default output "aaa.dat" mean files in it. The files object comes by
// reference, so the test can read its counter afterwards.
Conversion RunIn(const TempDir& dir, std::vector<std::string> args, wordlist::Files& files)
{
    CurrentDir current(dir.Path());
    return wordlist::Run(args, files);
}

TEST(Convert, ReturnsTheStatusTheMessagesAndTheSummary)
{
    TempDir dir;
    // Row 1 is the heading, row 2 a word without a kind, row 3 is refused for its space, and row 4
    // has a kind. That leaves two words, hence a total of 2 and the status for a file written with
    // rejects.
    dir.Write("sheet.csv", "word,meaning,kind\ncat,ねこ\nice cream,アイス\ndog,犬,名詞\n");
    TestFiles files;
    const Conversion result = RunIn(dir, {"sheet.csv"}, files);
    EXPECT_EQ(result.status, Status::WrittenWithRejects);
    ASSERT_EQ(result.messages.size(), 2u);
    EXPECT_EQ(result.messages[1].line, 3);
    ASSERT_TRUE(result.summary.has_value());
    EXPECT_EQ(result.summary->total, 2);
    EXPECT_TRUE(result.summary->matches);
    EXPECT_EQ(result.output, fs::path("aaa.dat"));
    // The order is turned round: dog from row 4 comes before cat from row 2. The fields go out as
    // word, kind, meaning, with "-" for the missing kind and CR LF at the end.
    EXPECT_EQ(ReadFile(dir.Path() / "aaa.dat"), Sjis("dog 名詞 犬\r\ncat - ねこ\r\n"));
    EXPECT_NE(Text(result, Line::Stream::Err).find("3 行目 エラー (A 列「ice cream」): 単語に空白があります"), std::string::npos);
    EXPECT_NE(Text(result, Line::Stream::Out).find("1 row(s) could not be used"), std::string::npos);
    EXPECT_EQ(Text(result, Line::Stream::Out).find("エラー:"), std::string::npos);  // errors go apart
    // The output did not exist, so the move was one that must not replace, and that kind goes
    // through a hard link.
    EXPECT_EQ(files.links, 1);
    EXPECT_EQ(Files(dir), (std::set<std::string>{"aaa.dat", "sheet.csv"}));
}

// A workbook as LibreOffice saved it, its sheet named or not.
TEST(Convert, ReadsTheNamedSheetOfAWorkbook)
{
    TempDir dir;
    fs::copy_file(YORVEX_SOURCE_DIR "/tests/wordlist/data/title-row.xlsx", dir.Path() / "第7課.xlsx");
    TestFiles files;
    Conversion result = RunIn(dir, {"--sheet", "Sheet2", "第7課.xlsx"}, files);
    EXPECT_EQ(result.status, Status::NothingWritten);
    // The whole of standard error is compared, not a part: both languages must name the wrong
    // sheet, list the sheets there are and end with the line that nothing was written.
    EXPECT_EQ(Text(result, Line::Stream::Err),
              "エラー: シート「Sheet2」がありません。シート: 「title-row」\n"
              "  error: there is no sheet \"Sheet2\"; the sheets are 「title-row」\n"
              "何も書きませんでした。/ nothing was written.\n");
    // The second run needs no --force because the first wrote no aaa.dat. It also gives the option
    // in its other form, with "=" in place of a separate argument.
    result = RunIn(dir, {"--sheet=title-row", "第7課.xlsx"}, files);
    EXPECT_EQ(result.status, Status::Written) << Text(result, Line::Stream::Err);
    EXPECT_EQ(result.lines[0].text, "第7課.xlsx: Excel (.xlsx), シート「title-row」 / sheet \"title-row\"\n");
    EXPECT_EQ(ReadFile(dir.Path() / "aaa.dat"), Sjis("moon 名詞 月\r\nsun 名詞 太陽\r\n"));
}

// The first line says what the file is, also of one refused; the count
// of words reads right for one.
TEST(Convert, SaysWhatTheFileIsAndHowManyWords)
{
    TempDir dir;
    // The file is 512 bytes long, 8 leading bytes and 504 zeros, and holds no sheet. It is enough
    // to see the format named on standard output or error first and the refusal follow.
    dir.Write("old.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
    dir.Write("one.csv", "cat,ねこ\n");
    TestFiles files;
    Conversion result = RunIn(dir, {"old.xls"}, files);
    EXPECT_EQ(result.status, Status::NothingWritten);
    // Stops the test here if nothing was reported, since indexing an empty vector is undefined.
    ASSERT_FALSE(result.lines.empty());
    EXPECT_EQ(result.lines[0].text, "old.xls: Excel 97-2003 (.xls)\n");
    EXPECT_NE(Text(result, Line::Stream::Err).find("(.xls) cannot be read"), std::string::npos);
    // A CSV has one sheet: a sheet named for it is said to be of no use.
    result = RunIn(dir, {"--sheet=単語", "one.csv"}, files);
    // The needless --sheet costs a note and nothing more: the status is still that of a clean run.
    EXPECT_EQ(result.status, Status::Written);
    EXPECT_EQ(result.lines[0].text, "one.csv: UTF-8, コンマ区切り / comma-separated\n");
    ASSERT_GT(result.lines.size(), 1u);
    EXPECT_EQ(result.lines[1].text, "メモ: CSV やテキストの表にはシートが一つしかないので、--sheet は使いません。\n"
                                    "  note: a CSV or text sheet has one sheet only, so --sheet is not used\n");
    EXPECT_NE(Text(result, Line::Stream::Out).find("Read back with the game's loader: 1 word (1 of them the teacher's)\n"),
              std::string::npos)
        << Text(result, Line::Stream::Out);
}

// One fault, with or without an old list in the way. The name becomes part of the test's name, so
// it has to be unique and made of letters, digits and underscores.
struct FaultCase {
    const char* name;
    TestFiles::Fault fault;
    bool force;
    std::string err;  // a part of standard error
};

class FaultTest : public testing::TestWithParam<FaultCase> {};

// The old list stays as it was and no temporary file is left behind.
TEST_P(FaultTest, LeavesEveryFileAsItWas)
{
    const FaultCase& c = GetParam();
    TempDir dir;
    dir.Write("sheet.csv", "cat,ねこ\n");
    TestFiles files(c.fault);
    std::vector<std::string> args{"-o", "class.dat", "sheet.csv"};
    // An old list and --force go together. With the list but no --force the conversion would be
    // refused for the existing file, and the planned fault would not be what stopped it.
    if (c.force) {
        dir.Write("class.dat", "old list\n");
        args.insert(args.begin(), "--force");
    }
    const Conversion result = RunIn(dir, args, files);
    EXPECT_EQ(result.status, Status::NothingWritten);
    // The summary comes from a list that was written, so a failed write must leave it unset.
    EXPECT_FALSE(result.summary.has_value());
    EXPECT_NE(Text(result, Line::Stream::Err).find(c.err), std::string::npos) << Text(result, Line::Stream::Err);
    // In these cases a class.dat is there at the end: the old list, or the file that the fault put
    // there. Neither may hold the new list, and no third name may be left in the folder.
    if (c.force || c.fault == TestFiles::Fault::AppearsBeforeTheMove) {
        EXPECT_NE(ReadFile(dir.Path() / "class.dat"), Sjis("cat - ねこ\r\n"));
        EXPECT_EQ(Files(dir), (std::set<std::string>{"class.dat", "sheet.csv"}));
    } else {
        EXPECT_EQ(Files(dir), std::set<std::string>{"sheet.csv"});
    }
}

// The reasons are the system's own texts for ENOSPC and EACCES, in English as in the C locale.
// Some cases look for the English half of the message and one for the Japanese half, so both are
// seen to carry the reason.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultTest,
    testing::Values(FaultCase{"disk_full", TestFiles::Fault::DiskFull, false,
                              "error: cannot write class.dat (No space left on device)"},
                    FaultCase{"disk_full_replacing", TestFiles::Fault::DiskFull, true,
                              "書けませんでした: class.dat (理由: No space left on device)"},
                    FaultCase{"move_refused", TestFiles::Fault::MoveFails, true,
                              "error: cannot write class.dat (Permission denied)"},
                    FaultCase{"appears_meanwhile", TestFiles::Fault::AppearsBeforeTheMove, false,
                              "class.dat appeared meanwhile, so it was not replaced"}),
    [](const testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

// Without hard links (a FAT memory stick) the list is still written, by a
// check and a rename; a file that is there by then is kept.
TEST(Convert, WritesWithoutHardLinksAndStillKeepsAFileThatIsThere)
{
    TempDir dir;
    // Move is called directly here, without a conversion around it, so the test plays the caller:
    // it makes the temporary file and looks at what becomes of it.
    const fs::path temp = dir.Write(".class.dat.new", "new list\n");
    TestFiles files(TestFiles::Fault::NoHardLinks);
    std::string reason;
    EXPECT_EQ(files.Move(temp, dir.Path() / "class.dat", false, reason), wordlist::Files::Moved::Done);
    // The link was tried first and refused with EPERM; the rename came after that.
    EXPECT_EQ(files.links, 1);
    EXPECT_EQ(ReadFile(dir.Path() / "class.dat"), "new list\n");
    // The rename took the temporary name away, so the caller has nothing left to remove after
    // Done.
    EXPECT_FALSE(fs::exists(temp));

    const fs::path second = dir.Write(".class.dat.second", "second list\n");
    // The target now exists from the first move. The answer is a result of its own, not Failed,
    // and the second temporary file stays for the caller to deal with.
    EXPECT_EQ(files.Move(second, dir.Path() / "class.dat", false, reason), wordlist::Files::Moved::TargetExists);
    EXPECT_EQ(ReadFile(dir.Path() / "class.dat"), "new list\n");
    EXPECT_TRUE(fs::exists(second));
}

// The name does double work: "link" gives the output link.dat, so it must match one of the entries
// the test creates, and it also names the test.
struct OutputCase {
    const char* name;
    bool force;
    std::string err;  // a part of standard error
};

class OutputTest : public testing::TestWithParam<OutputCase> {};

// Only a regular file is replaced, also with --force: a symbolic link (to a
// file or to nothing), a named pipe and a folder stay what they are, and
// nothing else is written.
TEST_P(OutputTest, ReplacesOnlyARegularFile)
{
    const OutputCase& c = GetParam();
    TempDir dir;
    dir.Write("sheet.csv", "cat,ねこ\n");
    dir.Write("other.dat", "another list\n");
    // Link targets are relative to the link's own folder. Writing through link.dat would change
    // other.dat, and writing through dangling.dat would create nowhere.dat, which the comparison
    // of names would show.
    fs::create_symlink("other.dat", dir.Path() / "link.dat");
    fs::create_symlink("nowhere.dat", dir.Path() / "dangling.dat");
    // Opening a named pipe for writing waits until a reader comes. The program must therefore find
    // out what it is without opening it, or this case would hang.
    ASSERT_EQ(mkfifo((dir.Path() / "pipe.dat").c_str(), 0600), 0) << std::strerror(errno);
    fs::create_directory(dir.Path() / "folder.dat");
    // Taken after all entries are made and before the run, so that any file added or lost by the
    // conversion shows as a difference.
    const std::set<std::string> before = Files(dir);
    TestFiles files;
    std::vector<std::string> args{"-o", std::string(c.name) + ".dat", "sheet.csv"};
    if (c.force)
        args.insert(args.begin(), "-f");
    const Conversion result = RunIn(dir, args, files);
    EXPECT_EQ(result.status, Status::NothingWritten);
    EXPECT_NE(Text(result, Line::Stream::Err).find(c.err), std::string::npos) << Text(result, Line::Stream::Err);
    EXPECT_EQ(Files(dir), before);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.dat"));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "dangling.dat"));
    EXPECT_EQ(ReadFile(dir.Path() / "other.dat"), "another list\n");
    // symlink_status looks at the entry itself. The plain status would follow a link and could
    // report a pipe that is no longer at this name.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir.Path() / "pipe.dat")));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(dir.Path() / "folder.dat")));
}

// Each kind of entry is tried with and without force, because force must make no difference to the
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputTest,
    testing::Values(
        OutputCase{"link", true, "error: link.dat is a symbolic link, so it is not replaced: name an ordinary file"},
        OutputCase{"link", false, "エラー: link.dat はシンボリックリンクなので、置き換えません。"},
        OutputCase{"dangling", true, "error: dangling.dat is a symbolic link, so it is not replaced"},
        OutputCase{"dangling", false, "error: dangling.dat is a symbolic link, so it is not replaced"},
        OutputCase{"pipe", true,
                   "error: pipe.dat is not an ordinary file (a device, a named pipe, ...), so it is not replaced"},
        OutputCase{"pipe", false, "エラー: pipe.dat は普通のファイルではない (装置や名前付きパイプなど) ので"},
        OutputCase{"folder", false, "error: folder.dat is a folder: name the file to write"},
        OutputCase{"folder", true, "エラー: folder.dat はフォルダです。書き込むファイルの名前を指定してください。"}),
    [](const testing::TestParamInfo<OutputCase>& p) {
        // The names repeat in the table, and the test framework refuses duplicates. The suffix
        // tells them apart: "link" without force, "link_forced" with it.
        return std::string(p.param.name) + (p.param.force ? "_forced" : "");
    });

// What appears at the output while the sheet is read is checked again
// before the move: a symbolic link made meanwhile is not replaced.
TEST(Convert, ChecksTheOutputAgainBeforeTheMove)
{
    // Has no fault of its own set, so the temporary file is really written. The change happens in
    // the gap between that and the move, after the output was still an ordinary file.
    class LinkAppears : public TestFiles {
    public:
        fs::path WriteTemporary(const fs::path& target, std::string_view bytes, std::string& reason) override
        {
            fs::path temp = TestFiles::WriteTemporary(target, bytes, reason);
            // The old list has to go first, since create_symlink throws when the name is taken.
            fs::remove(target);
            fs::create_symlink("other.dat", target);
            return temp;
        }
    } files;
    TempDir dir;
    dir.Write("sheet.csv", "cat,ねこ\n");
    dir.Write("other.dat", "another list\n");
    dir.Write("class.dat", "old list\n");
    // With -f the move may replace, so the missing permission to replace cannot be what stops it;
    // the link has to be noticed.
    const Conversion result = RunIn(dir, {"-f", "-o", "class.dat", "sheet.csv"}, files);
    EXPECT_EQ(result.status, Status::NothingWritten);
    EXPECT_NE(Text(result, Line::Stream::Err).find("class.dat is a symbolic link"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "class.dat"));
    // Shows that the new list did not go through the link into the file behind it.
    EXPECT_EQ(ReadFile(dir.Path() / "other.dat"), "another list\n");
    EXPECT_EQ(Files(dir), (std::set<std::string>{"class.dat", "other.dat", "sheet.csv"}));
}

struct SystemCase {
    const char* name;
    std::vector<std::string> args;
    std::string err;
};

class SystemFailureTest : public testing::TestWithParam<SystemCase> {};

// Real failures of the system, each with its reason and nothing written.
TEST_P(SystemFailureTest, SaysTheSystemsReason)
{
    const SystemCase& c = GetParam();
    TempDir dir;
    dir.Write("sheet.csv", "cat,ねこ\n");
    // Serves two cases: named as the sheet, and named as the shipped list.
    fs::create_directory(dir.Path() / "folder.csv");
    const std::set<std::string> before = Files(dir);
    // Uses the real file operations, without any fault put in; the failures come from the paths in
    // the arguments.
    const Conversion result = RunIn(dir, c.args, wordlist::SystemFiles());
    EXPECT_EQ(result.status, Status::NothingWritten);
    EXPECT_NE(Text(result, Line::Stream::Err).find(c.err), std::string::npos) << Text(result, Line::Stream::Err);
    EXPECT_EQ(Files(dir), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemFailureTest,
    testing::Values(SystemCase{"missing_sheet", {"missing.csv"}, "cannot read the sheet missing.csv (No such file or directory)"},
                    SystemCase{"folder_as_sheet", {"folder.csv"}, "error: folder.csv is a folder: name the sheet's file"},
                    SystemCase{"missing_output_folder", {"-o", "no/such/folder/aaa.dat", "sheet.csv"},
                               "cannot write no/such/folder/aaa.dat (No such file or directory)"},
                    SystemCase{"shipped_list_a_folder", {"--with-shipped=folder.csv", "sheet.csv"},
                               "error: folder.csv is a folder (--with-shipped=FILE names the shipped word list)"}),
    [](const testing::TestParamInfo<SystemCase>& p) { return std::string(p.param.name); });

TEST(Convert, UsageErrorsSayWhatToDo)
{
    TempDir dir;
    TestFiles files;
    // The folder is empty, so a.csv and b.csv do not exist. The expected messages speak of the
    // arguments, not of missing files, so the arguments must be checked before a sheet is opened.
    // With two sheets it is the second that is named.
    for (const auto& [args, err] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{}, "error: name the sheet to convert (--help shows the usage)"},
             {{"--colour", "a.csv"}, "error: unknown option: --colour"},
             {{"a.csv", "b.csv"}, "error: give one sheet only: b.csv"},
             {{"-o"}, "error: a file name must follow -o"}}) {
        const Conversion result = RunIn(dir, args, files);
        EXPECT_EQ(result.status, Status::NothingWritten);
        EXPECT_NE(Text(result, Line::Stream::Err).find(err), std::string::npos) << Text(result, Line::Stream::Err);
    }
}

// The README quotes the help as the program shows it.
TEST(Help, TheReadmeQuotesItWhole)
{
    TempDir dir;
    TestFiles files;
    const Conversion result = RunIn(dir, {"--help"}, files);
    // Written stands for success here though no list is made; it is what gives the program exit
    // status 0 for --help.
    EXPECT_EQ(result.status, Status::Written);
    EXPECT_EQ(Text(result, Line::Stream::Out), wordlist::HelpText());
    const std::string readme = ReadFile(YORVEX_SOURCE_DIR "/README.md");
    // The search for the code block starts at this heading, so a text block earlier in the README
    // is not taken for the help.
    const std::size_t section = readme.find("## 先生のための単語リスト");
    ASSERT_NE(section, std::string::npos);
    const std::size_t begin = readme.find("```text\n", section);
    ASSERT_NE(begin, std::string::npos);
    // The opening mark, three backquotes, "text" and a newline, is 8 characters long. The help
    // runs from begin + 8 up to the closing mark, so its length is end - begin - 8.
    const std::size_t end = readme.find("```\n", begin + 8);
    EXPECT_EQ(readme.substr(begin + 8, end - begin - 8), wordlist::HelpText());
}

}  // namespace
