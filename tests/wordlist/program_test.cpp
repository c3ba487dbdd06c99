// yorvex-wordlist as a teacher runs it, in a temporary folder: exit status,
// the messages, where the file goes, and that no old file is ever lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <sys/wait.h>

#include "testing/cp932.h"
#include "testing/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// What one run left: both streams as whole texts, and the exit status, or -1 if the program did
// not exit by itself, for example when a signal ended it.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Runs the program in the folder with the arguments (already quoted).
Result RunProgram(const TempDir& dir, const std::string& args)
{
    // The arguments go to the shell as they are, so a caller must quote names with spaces. The
    // redirections take effect after the cd, so both text files land in the test's folder, and if
    // the cd fails the program is not started.
    const std::string command = "cd '" + dir.Path().string() + "' && '" YORVEX_WORDLIST "' " + args +
                                " >stdout.txt 2>stderr.txt";
    // system() returns a wait status, not the exit code; the code has to be taken out with the
    // macros below.
    const int raw = std::system(command.c_str());
    Result result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(dir.Path() / "stdout.txt"),
                  ReadFile(dir.Path() / "stderr.txt")};
    // Removed once they are read, so that a later listing of the folder holds just what the test
    // and the program made.
    fs::remove(dir.Path() / "stdout.txt");
    fs::remove(dir.Path() / "stderr.txt");
    return result;
}

// Goes into subfolders and gives names relative to the test's folder, so a file written in the
// wrong place is seen too. A subfolder counts as a name of its own.
std::set<std::string> Files(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
        names.insert(fs::relative(entry.path(), dir.Path()).string());
    return names;
}

const std::string kExample = YORVEX_SOURCE_DIR "/docs/wordlist-example.csv";

TEST(WordlistProgram, ConvertsTheExampleBesideTheSheet)
{
    TempDir dir;
    // The example is copied because the list is written beside the sheet; run on the original, the
    // program would write into the source tree.
    dir.Write("sheet.csv", ReadFile(kExample));
    const Result r = RunProgram(dir, "sheet.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string list = ReadFile(dir.Path() / "aaa.dat");
    // The last row first, the first row last, in code page 932.
    EXPECT_EQ(list.substr(0, list.find('\n') + 1), Sjis("year 名詞 年、学年\r\n"));
    EXPECT_TRUE(list.ends_with(Sjis("apple 名詞 りんご\r\n")));
    // Without a shipped list the two counts must agree: all 22 words are the teacher's.
    EXPECT_NE(r.out.find("Read back with the game's loader: 22 words (22 of them the teacher's)"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Initials with no word (the computer gives up there): i q r x z"), std::string::npos) << r.out;
    EXPECT_EQ(Files(dir), (std::set<std::string>{"aaa.dat", "sheet.csv"}));
}

// Builds a text of a chosen length, for a meaning near the limit; zero times gives an empty text.
std::string Repeat(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The exit status tells three outcomes apart: 0 when the rows were used, 1 when some were left out
// but a file was written, 2 when nothing was written.
struct StatusCase {
    const char* name;
    std::string sheet;
    int status;
    bool written;
    std::string err;  // a part of standard error
};

class StatusTest : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusTest, SaysWhatHappenedInItsExitStatus)
{
    const StatusCase& c = GetParam();
    TempDir dir;
    dir.Write("sheet.csv", c.sheet);
    const Result r = RunProgram(dir, "sheet.csv");
    EXPECT_EQ(r.status, c.status) << r.out << r.err;
    // Checked apart from the status, since 0 and 1 both promise a file and 2 promises that there
    // is none.
    EXPECT_EQ(fs::exists(dir.Path() / "aaa.dat"), c.written);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
}

// In joined_meaning_too_long the first meaning is 254 characters, 508 bytes in code page 932, and
// is accepted alone. The second row has the same word, so its meaning would be joined on; that no
// longer fits, so row 2 is refused while row 1 is still written.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusTest,
    testing::Values(StatusCase{"all_rows_used", "cat,ねこ\n", 0, true, ""},
                    StatusCase{"some_rows_left_out", "cat,ねこ\nice cream,アイス\n", 1, true,
                               "2 行目 エラー (A 列「ice cream」): 単語に空白があります"},
                    StatusCase{"joined_meaning_too_long",
                               "sun," + Repeat("あ", 254) + "\nsun,日\n",
                               1, true, "row 2 error (column B, \"日\"): the same word as an earlier row"},
                    StatusCase{"no_row_usable", "ice cream,アイス\n", 2, false,
                               "error: no row could be used, so nothing was written"},
                    StatusCase{"empty_sheet", "", 2, false, "nothing was written"}),
    [](const testing::TestParamInfo<StatusCase>& p) { return std::string(p.param.name); });

TEST(WordlistProgram, SaysHowManyRowsWereLeftOut)
{
    TempDir dir;
    // There is no heading, so row 1 is already a word. Rows 2 and 3 fail for different reasons, a
    // space and a digit, which gives the count of 2 and the row number 3 for "4th".
    dir.Write("sheet.csv", "cat,ねこ\nice cream,アイス\n4th,4番目\n");
    const Result r = RunProgram(dir, "sheet.csv");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("2 row(s) could not be used (the errors above); the file holds the others."),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.err.find("  row 3 error (column A, \"4th\"): the word holds a digit"), std::string::npos) << r.err;
}

// An existing list is replaced only on request; whatever fails leaves it
// as it was, and no temporary file behind.
TEST(WordlistProgram, NeverReplacesAnExistingListUnasked)
{
    TempDir dir;
    dir.Write("sheet.csv", "cat,ねこ\n");
    dir.Write("aaa.dat", "old list\n");
    Result r = RunProgram(dir, "sheet.csv");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("aaa.dat is already there: add --force"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(dir.Path() / "aaa.dat"), "old list\n");

    // A failure after the sheet was read: the shipped list is missing.
    r = RunProgram(dir, "--force --with-shipped=missing.dat sheet.csv");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(ReadFile(dir.Path() / "aaa.dat"), "old list\n");

    // Another output name needs no --force the first time. The same command again must end with 2,
    // because class.dat is there by then.
    r = RunProgram(dir, "-o class.dat sheet.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir.Path() / "class.dat"), Sjis("cat - ねこ\r\n"));
    EXPECT_EQ(RunProgram(dir, "-o class.dat sheet.csv").status, 2);

    r = RunProgram(dir, "--force sheet.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFile(dir.Path() / "aaa.dat"), Sjis("cat - ねこ\r\n"));
    // After five runs, failed and successful, the folder holds the sheet and the two lists and no
    // temporary file.
    EXPECT_EQ(Files(dir), (std::set<std::string>{"aaa.dat", "class.dat", "sheet.csv"}));
}

TEST(WordlistProgram, WritesBesideTheSheetWhereverItIsStarted)
{
    TempDir dir;
    // The space in the folder's name also shows that such a path works from the argument to the
    // written file.
    fs::create_directory(dir.Path() / "class 1");
    dir.Write("class 1/words.csv", "cat,ねこ\n");
    EXPECT_EQ(RunProgram(dir, "'class 1/words.csv'").status, 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "class 1" / "aaa.dat"));
    // The program was started in the outer folder, so a list here would mean that it went by the
    // current folder and not by the sheet's.
    EXPECT_FALSE(fs::exists(dir.Path() / "aaa.dat"));
}

TEST(WordlistProgram, PutsTheShippedListBehindTheTeachersWords)
{
    TempDir dir;
    dir.Write("sheet.csv", ReadFile(kExample));
    const Result r = RunProgram(dir, "--with-shipped='" YORVEX_SOURCE_DIR "/data/aaa.dat' sheet.csv");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string list = ReadFile(dir.Path() / "aaa.dat");
    // The file is in reverse order, so the shipped words, which come after the teacher's in play,
    // stand before them in the file. The sheet's first row is therefore still the last line.
    EXPECT_TRUE(list.ends_with(Sjis("apple 名詞 りんご\r\n")));
    // The shipped "apple" is left out: the teacher's is the only one.
    EXPECT_EQ(list.find("\napple "), list.rfind("\napple "));
    EXPECT_NE(r.out.find("Every initial has words."), std::string::npos) << r.out;
    // The 2 is the teacher's own words in t, teacher and tennis; the plus leads to those the
    // shipped list adds.
    EXPECT_NE(r.out.find("t 2+"), std::string::npos) << r.out;
}

TEST(WordlistProgram, UsageErrorsWriteNothing)
{
    TempDir dir;
    dir.Write("sheet.csv", "cat,ねこ\n");
    EXPECT_EQ(RunProgram(dir, "").status, 2);
    EXPECT_EQ(RunProgram(dir, "--colour sheet.csv").status, 2);
    EXPECT_EQ(RunProgram(dir, "missing.csv").status, 2);
    EXPECT_EQ(RunProgram(dir, "-o").status, 2);
    // Neither a list nor a temporary file may come from any of the four runs.
    EXPECT_EQ(Files(dir), std::set<std::string>{"sheet.csv"});
}

// The program prints the help the README quotes, both languages.
TEST(WordlistProgram, PrintsTheHelpTheReadmeQuotes)
{
    TempDir dir;
    const Result r = RunProgram(dir, "--help");
    EXPECT_EQ(r.status, 0);
    const std::string readme = ReadFile(YORVEX_SOURCE_DIR "/README.md");
    // If the heading is missing, the inner search gives npos, and a search from there finds
    // nothing, so the one check below covers both.
    const std::size_t begin = readme.find("```text\n", readme.find("## 先生のための単語リスト"));
    ASSERT_NE(begin, std::string::npos);
    EXPECT_EQ(r.out, readme.substr(begin + 8, readme.find("```\n", begin + 8) - begin - 8));
    EXPECT_NE(r.out.find("使い方: yorvex-wordlist"), std::string::npos);
    EXPECT_NE(r.out.find("Usage: yorvex-wordlist"), std::string::npos);
}

}  // namespace
