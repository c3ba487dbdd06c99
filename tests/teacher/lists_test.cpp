// The teacher's saved lists without a window: the names a list may have,
// where the lists live, saving over a list with its backup, the game found
// and the desktop entry that starts it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "teacher/lists.h"
#include "testing/cp932.h"
#include "testing/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The lambda holds its own copy of the map, so it stays usable after the braced temporary at the
// call is gone. A name missing from the map gives nullopt, while one mapped to "" gives an empty
// string, so unset and empty variables can be tested apart.
teacher::Environment Env(std::map<std::string, std::string> values)
{
    return [values](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    };
}

struct NameCase {
    const char* name;
    bool ok;
};

class NameTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameTest, OnlyAPlainFolderNameIsAListsName)
{
    // NameProblem returns a value when it refuses a name, hence the negation: true here means
    // accepted.
    EXPECT_EQ(!teacher::NameProblem(GetParam().name).has_value(), GetParam().ok) << GetParam().name;
}

// Several cases sit on either side of a boundary. "CON" is refused but "cons" passes; "com9.dat"
// is refused but "COM10" passes. Device names count in either case, and also before an extension
// or a space, as in "aux .x". The escaped bytes are a full-width space (U+3000), bytes that are
// not valid UTF-8, and COM followed by a superscript one.
INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    testing::Values(NameCase{"3年2組 第5課", true}, NameCase{"class-2b", true}, NameCase{"unit 5.review", true},
                    NameCase{"cons", true}, NameCase{"COM10", true}, NameCase{"", false}, NameCase{"   ", false},
                    NameCase{" lead", false}, NameCase{"trail ", false}, NameCase{"\xe3\x80\x80全角の空白", false},
                    NameCase{".", false}, NameCase{"..", false}, NameCase{"../up", false},
                    NameCase{"a/b", false}, NameCase{"a\\b", false}, NameCase{"C:x", false},
                    NameCase{"what?", false}, NameCase{"a*b", false}, NameCase{"\"q\"", false},
                    NameCase{"<x>", false}, NameCase{"a|b", false}, NameCase{"tab\there", false},
                    NameCase{"line\nbreak", false}, NameCase{"ends.", false}, NameCase{"CON", false},
                    NameCase{"con.txt", false}, NameCase{"Nul", false}, NameCase{"aux .x", false},
                    NameCase{"LPT1", false}, NameCase{"com9.dat", false}, NameCase{"\xff\xfe", false},
                    NameCase{"COM\xc2\xb9", false}));

TEST(Places, ListsLiveInTheUsersDataFolder)
{
#ifndef _WIN32
    EXPECT_EQ(teacher::ListsFolder(Env({{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}})), fs::path("/d/yorvex/lists"));
    // A relative or empty XDG_DATA_HOME is not a data folder.
    EXPECT_EQ(teacher::ListsFolder(Env({{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}})),
              fs::path("/h/.local/share/yorvex/lists"));
    EXPECT_EQ(teacher::ListsFolder(Env({{"XDG_DATA_HOME", ""}, {"HOME", "/h"}})),
              fs::path("/h/.local/share/yorvex/lists"));
    // With neither variable set the result is an empty path, not one relative to the current
    // folder.
    EXPECT_EQ(teacher::ListsFolder(Env({})), fs::path());
    EXPECT_EQ(teacher::ApplicationsFolder(Env({{"HOME", "/h"}})), fs::path("/h/.local/share/applications"));
#endif
}

class SaveTest : public testing::Test {
protected:
    fs::path Sheet(const std::string& name, const std::string& text) const { return m_dir.Write(name, text); }
    // The two flags trade places on the way to Lists::Save, which takes withShipped before
    // replace. Both are bool, so a mix-up would still compile.
    wordlist::Conversion Save(const std::string& name, const fs::path& sheet, bool replace, bool withShipped = false)
    {
        return m_lists.Save(name, sheet, withShipped, replace, wordlist::SystemFiles(), m_shipped);
    }

    // Must stay the first member: the initializers of the two below use it, and members are
    // initialized in order of declaration.
    TempDir m_dir;
    // This folder does not exist yet. The first successful save has to create it, and the bad-name
    // test relies on it being absent.
    teacher::Lists m_lists{m_dir.Path() / "data" / "lists"};
    // "tiger" clashes with a word in the sheets, "toast" shares its initial without clashing, and
    // "zebra" belongs to another initial.
    fs::path m_shipped = m_dir.Write("shipped.dat", Sjis("zebra n シマウマ\r\ntiger n トラ\r\ntoast n トースト\r\n"));
};

TEST_F(SaveTest, ReplacesOnlyWhenAskedAndKeepsThePreviousList)
{
    const std::string name = "3年2組 第5課";
    const fs::path first = Sheet("first.csv", "tiger,虎\ncat,ねこ\n");
    const fs::path second = Sheet("second.csv", "tennis,テニス\n");

    // A set summary means the list was written; a refused save leaves it empty.
    ASSERT_TRUE(Save(name, first, false).summary);
    const fs::path list = m_dir.Path() / "data" / "lists" / wordlist::PathFromUtf8(name) / "aaa.dat";
    EXPECT_EQ(m_lists.ListFile(name), list);
    const std::string firstList = ReadFile(list);
    // The saved file holds CP932 text, so Japanese has to go through Sjis before the search. The
    // plain "tennis" further down has the same bytes either way.
    EXPECT_NE(firstList.find(Sjis("tiger - 虎")), std::string::npos) << firstList;
    EXPECT_FALSE(fs::exists(m_lists.BackupFile(name)));
    EXPECT_EQ(m_lists.Names(), std::vector<std::string>{name});

    // Not asked: the list stays.
    EXPECT_FALSE(Save(name, second, false).summary);
    EXPECT_EQ(ReadFile(list), firstList);

    ASSERT_TRUE(Save(name, second, true).summary);
    EXPECT_NE(ReadFile(list).find("tennis"), std::string::npos);
    EXPECT_EQ(ReadFile(m_lists.BackupFile(name)), firstList);

    // A sheet with no usable row replaces nothing, not even the backup.
    const std::string secondList = ReadFile(list);
    // "123" is not a usable word, so this sheet yields no rows although replacing was asked.
    EXPECT_FALSE(Save(name, Sheet("empty.csv", "123,数\n"), true).summary);
    EXPECT_EQ(ReadFile(list), secondList);
    // The backup must still be the first list. Had the save moved the current list aside before
    // finding the sheet unusable, the second list would be here.
    EXPECT_EQ(ReadFile(m_lists.BackupFile(name)), firstList);
    EXPECT_EQ(fs::directory_iterator(m_lists.ListFolder(name)) == fs::directory_iterator(), false);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_lists.ListFolder(name)))
        files.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before comparing.
    std::sort(files.begin(), files.end());
    // The exact comparison also catches a temporary file left behind by a save.
    EXPECT_EQ(files, (std::vector<std::string>{"aaa.dat", "aaa.dat.bak"}));
}

// A list's file that is a symbolic link is never saved through, even when
// replacing was asked: the file it names stays as it was.
TEST_F(SaveTest, NeverWritesThroughASymbolicLink)
{
    const fs::path elsewhere = m_dir.Write("elsewhere.dat", "someone else's file\n");
    fs::create_directories(m_lists.ListFolder("linked"));
    std::error_code error;
    // The error_code form lets a system that refuses links skip the test instead of failing it
    // with an exception.
    fs::create_symlink(elsewhere, m_lists.ListFile("linked"), error);
    if (error)
        GTEST_SKIP() << "no symbolic links here: " << error.message();
    const wordlist::Conversion result = Save("linked", Sheet("s.csv", "cat,ねこ\n"), true);
    EXPECT_FALSE(result.summary);
    std::string err;
    for (const wordlist::Line& line : result.lines)
        if (line.stream == wordlist::Line::Stream::Err)
            err += line.text;
    EXPECT_NE(err.find("is a symbolic link, so it is not replaced"), std::string::npos) << err;
    // Both checks are needed: renaming a new file over the link would leave its target intact, and
    // writing through the link would leave the link in place.
    EXPECT_TRUE(fs::is_symlink(m_lists.ListFile("linked")));
    EXPECT_EQ(ReadFile(elsewhere), "someone else's file\n");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(m_lists.ListFolder("linked")))
        files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"aaa.dat"});
}

TEST_F(SaveTest, TheShippedWordsComeBehindTheTeachersFirstRow)
{
    // The flags here are replace = false and withShipped = true.
    ASSERT_TRUE(Save("with", Sheet("s.csv", "tiger,虎\ntennis,テニス\n"), false, true).summary);
    Dictionary table;
    CDictionaryLoader loader;
    loader.LoadDictionary(table, m_lists.ListFile("with").string().c_str());
    // The computer plays the first unused word of the chain: the sheet's
    // first t-word, then its second, and only then the shipped one (whose
    // own "tiger" gives way to the teacher's).
    std::vector<std::string> order;
    // The table is indexed by initial, so 't' - 'a' = 19 is the chain of t-words, walked from its
    // head through pNext.
    for (WordEntry* entry = table['t' - 'a']; entry != nullptr; entry = entry->pNext)
        order.push_back(entry->szWord);
    EXPECT_EQ(order, (std::vector<std::string>{"tiger", "tennis", "toast"}));
}

TEST_F(SaveTest, ABadNameWritesNothingAnywhere)
{
    const fs::path sheet = Sheet("s.csv", "cat,ねこ\n");
    for (const char* name : {"../escaped", "..", "a/b", "CON"}) {
        // Replacing is allowed here, so the refusal cannot be put down to a list that already
        // exists.
        const wordlist::Conversion result = Save(name, sheet, true);
        EXPECT_FALSE(result.summary) << name;
        ASSERT_FALSE(result.lines.empty());
        EXPECT_EQ(result.lines[0].stream, wordlist::Line::Stream::Err);
    }
    // Not even the parent folder may be created. Joined to data/lists, "../escaped" would land in
    // data/escaped, so this check covers that too.
    EXPECT_FALSE(fs::exists(m_dir.Path() / "data"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "escaped"));
}

TEST_F(SaveTest, RemovesOneListAndListsOnlyRealOnes)
{
    ASSERT_TRUE(Save("one", Sheet("a.csv", "cat,ねこ\n"), false).summary);
    ASSERT_TRUE(Save("two", Sheet("b.csv", "dog,犬\n"), false).summary);
    // A folder without a list file in it must not show up in Names().
    fs::create_directories(m_lists.Folder() / "empty folder");
    EXPECT_EQ(m_lists.Names(), (std::vector<std::string>{"one", "two"}));
    std::string reason;
    EXPECT_TRUE(m_lists.Remove("one", reason)) << reason;
    EXPECT_EQ(m_lists.Names(), std::vector<std::string>{"two"});
    EXPECT_FALSE(fs::exists(m_lists.ListFolder("one")));
    // ".." would mean the folder that holds all the lists, so removing it has to fail and leave
    // "two" in place.
    EXPECT_FALSE(m_lists.Remove("..", reason));
    EXPECT_TRUE(fs::exists(m_lists.ListFile("two")));
}

TEST(Preview, CountsTheInitialsTheClassListLeavesEmpty)
{
    TempDir dir;
    const fs::path sheet = dir.Write("s.csv", "word,meaning\napple,りんご\nant,アリ\nbook,本\n9lives,x\n");
    const teacher::Preview preview = teacher::PreviewSheet(sheet, wordlist::SystemFiles());
    ASSERT_FALSE(preview.error);
    // Of five rows, the heading and "9lives" give no record. The other three fall under a (2) and
    // b (1), which leaves 26 - 2 = 24 initials empty.
    EXPECT_EQ(preview.sheet.records.size(), 3u);
    EXPECT_EQ(preview.perInitial[0], 2);
    EXPECT_EQ(preview.perInitial[1], 1);
    EXPECT_EQ(preview.emptyInitials, 24);
    // Rows count from 1 with the heading included, so "9lives" is row 5. A row past the end gives
    // no cells.
    EXPECT_EQ(teacher::RowCells(sheet, 5, wordlist::SystemFiles()), (std::vector<std::string>{"9lives", "x"}));
    EXPECT_TRUE(teacher::RowCells(sheet, 9, wordlist::SystemFiles()).empty());

    EXPECT_TRUE(teacher::PreviewSheet(dir.Path() / "missing.csv", wordlist::SystemFiles()).error);
    // A folder given as the sheet is reported through error, like a missing file.
    EXPECT_TRUE(teacher::PreviewSheet(dir.Path(), wordlist::SystemFiles()).error);
}

#ifndef _WIN32
TEST(Game, FoundBesideThenOnTheAbsolutePath)
{
    TempDir dir;
    for (const char* folder : {"beside", "bin", "rel"}) {
        fs::create_directories(dir.Path() / folder);
        dir.Write(std::string(folder) + "/yorvex", "#!/bin/sh\n");
    }
    const std::string bin = (dir.Path() / "bin").string();
    EXPECT_EQ(teacher::FindGame(dir.Path() / "beside", Env({{"PATH", bin}})), dir.Path() / "beside" / "yorvex");
    // The two leading colons make empty entries, which in a PATH traditionally mean the current
    // folder. The search has to go on past them to bin.
    EXPECT_EQ(teacher::FindGame(dir.Path() / "nowhere", Env({{"PATH", "::" + bin}})), dir.Path() / "bin" / "yorvex");
    // A relative entry would find whatever lies in the current folder.
    CurrentDir cwd(dir.Path());
    // The test now stands in the folder that contains rel, so the entry does lead to a real file;
    // from elsewhere these checks would pass without proving anything.
    const fs::path found = teacher::FindGame(dir.Path() / "nowhere", Env({{"PATH", "rel"}}));
    EXPECT_NE(found, fs::path("rel") / "yorvex");
    EXPECT_NE(found, dir.Path() / "rel" / "yorvex");
}

// The entry's values as a launcher reads them back: the escapes of a
// string value undone, then the Exec line split at its quotes.
TEST(Shortcut, NoNameOrFolderChangesWhatTheEntryRuns)
{
    TempDir dir;
    // The name ends in a backslash and the letter n, two characters and not a line break. Its
    // quotes, dollar, backticks and percent all have a meaning in an Exec line.
    const std::string name = "3年2組 \"$HOME\" `x` 100% \\n";
    const fs::path folder = dir.Path() / "lists" / wordlist::PathFromUtf8(name);
    const fs::path game = dir.Path() / "my games" / "yorvex";
    const std::string entry = teacher::DesktopEntry(name, game, folder);
    const fs::path file = dir.Write(teacher::ShortcutFileName(name), entry);
    EXPECT_EQ(teacher::ShortcutFileName(name).find_first_not_of(
                  "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_."),
              std::string::npos);

    // Exec holds just the quoted game path and nothing from the list's name. The quotes keep "my
    // games" one argument.
    EXPECT_NE(entry.find("Exec=\"" + game.string() + "\"\n"), std::string::npos) << entry;
    // Path is a plain string value, not a command line: quotes, dollar and percent stay as they
    // are, and the backslash alone is doubled.
    EXPECT_NE(entry.find("Path=" + dir.Path().string() + "/lists/3年2組 \"$HOME\" `x` 100% \\\\n\n"), std::string::npos)
        << entry;
    EXPECT_NE(teacher::QuoteExecArgument("a\"b$c`d\\e%f"), "");
    EXPECT_EQ(teacher::QuoteExecArgument("a\"b$c`d\\e%f"), "\"a\\\"b\\$c\\`d\\\\e%%f\"");
    // A leading space becomes \s, as blanks after the equals sign would be dropped, and a line
    // break becomes \n so that the value stays on one line.
    EXPECT_EQ(teacher::EscapeValue(" a\\b\nc"), "\\s a\\\\b\\nc");

    // Where the validator is not installed, this part is passed over without failing.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        const std::string out = [&] {
            const std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
            std::string text;
            if (FILE* pipe = popen(command.c_str(), "r")) {
                char buffer[512];
                while (fgets(buffer, sizeof buffer, pipe) != nullptr)
                    text += buffer;
                pclose(pipe);
            }
            return text;
        }();
        // The tool's exit status is not looked at; whatever it prints, a mere warning included,
        // fails the test.
        EXPECT_EQ(out, "") << entry;
    }
}
#endif

}  // namespace
