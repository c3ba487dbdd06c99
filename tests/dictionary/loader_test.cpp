#include "dictionary/loader.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <new>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "testing/cp932.h"
#include "testing/dump.h"
#include "testing/many_records.h"
#include "testing/temp_dir.h"

namespace {

// Loads bytes written as "aaa.dat" into a fresh table and returns its records.
std::vector<Record> LoadBytes(const std::string& bytes, CDictionaryLoader* loaderOut = nullptr)
{
    TempDir dir;
    const auto path = dir.Write("aaa.dat", bytes);
    ChainTable table;
    CDictionaryLoader loader;
    loader.LoadDictionary(table, path.string().c_str());
    EXPECT_EQ(loader.m_fpDict, nullptr);
    std::vector<Record> records = Dump(table.Heads());
    if (loaderOut != nullptr) {
        loaderOut->m_chScan = loader.m_chScan;
        std::memcpy(loaderOut->m_szWord, loader.m_szWord, sizeof loader.m_szWord);
        std::memcpy(loaderOut->m_szKind, loader.m_szKind, sizeof loader.m_szKind);
        std::memcpy(loaderOut->m_szMeaning, loader.m_szMeaning, sizeof loader.m_szMeaning);
        std::memcpy(loaderOut->m_szExtra, loader.m_szExtra, sizeof loader.m_szExtra);
    }
    return records;
}

const std::string kNoun = Sjis("名詞");
// The leading "=" makes the loader read one token more after the meaning. In the example file that
// token is go, which ends up in no record.
const std::string kPastVerb = Sjis("=動詞");

// The four-record example file and the dictionary it gives.
std::vector<Record> ExampleDictionary()
{
    // Records are listed by chain and, within a chain, newest first. Eagle and egg share chain 4
    // because e is the fifth letter and case is ignored, and Eagle leads because it comes later in
    // the file.
    return {
        {0, "apple", kNoun, Sjis("りんご"), 0},
        {4, "Eagle", kNoun, Sjis("ワシ"), 0},
        {4, "egg", kNoun, Sjis("卵"), 0},
        {22, "went", kPastVerb, Sjis("行った"), 0},
    };
}

struct LayoutCase {
    const char* name;
    std::string bytes;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failure messages
// instead of the bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class ExampleLayouts : public testing::TestWithParam<LayoutCase> {};

TEST_P(ExampleLayouts, GiveTheSameDictionary)
{
    EXPECT_EQ(LoadBytes(GetParam().bytes), ExampleDictionary());
}

// The layouts differ in white space and in how the input ends, while the token sequence up to the
// last meaning stays the same, so one expected list serves them all. The lambda turns the case
// name into the test name, which must be unique and may hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, ExampleLayouts,
    testing::Values(
        LayoutCase{"lines", Sjis("egg 名詞 卵\napple 名詞 りんご\nEagle 名詞 ワシ\nwent =動詞 行った go\n")},
        LayoutCase{"crlf", Sjis("egg 名詞 卵\r\napple 名詞 りんご\r\nEagle 名詞 ワシ\r\nwent =動詞 行った go\r\n")},
        LayoutCase{"one_line", Sjis("egg 名詞 卵 apple 名詞 りんご Eagle 名詞 ワシ went =動詞 行った go")},
        LayoutCase{"token_per_line", Sjis("egg\n名詞\n卵\napple\n名詞\nりんご\nEagle\n名詞\nワシ\nwent\n=動詞\n行った\ngo\n")},
        LayoutCase{"all_six_blanks", Sjis("\t\v\fegg\t名詞\v卵\fapple\r名詞  りんご\n\nEagle 名詞 ワシ went =動詞 行った go \t")},
        // The file ends right before the extra token: went is still added.
        LayoutCase{"no_extra_token", Sjis("egg 名詞 卵\napple 名詞 りんご\nEagle 名詞 ワシ\nwent =動詞 行った")},
        // Nothing after an end-of-text byte is read.
        LayoutCase{"end_of_text", Sjis("egg 名詞 卵\napple 名詞 りんご\nEagle 名詞 ワシ\nwent =動詞 行った go\n") +
                                      "\x1a" + "zebra noun shimauma\n"}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

// The byte 0x1a acts as end of file wherever it stands. After a complete record it hides the rest,
// and after ari it ends that token, so the bee record behind it never appears.
TEST(LoadDictionary, EndOfTextByteEndsTheInputAnywhere)
{
    const std::string head = Sjis("egg 名詞 卵\napple 名詞 りんご\n");
    const std::vector<Record> twoRecords = {{0, "apple", kNoun, Sjis("りんご"), 0},
                                            {4, "egg", kNoun, Sjis("卵"), 0}};
    EXPECT_EQ(LoadBytes(head + "\x1a" + Sjis("Eagle 名詞 ワシ\n")), twoRecords);
    // Inside a token it cuts the token.
    EXPECT_EQ(LoadBytes("ant n ari\x1a" "bee n hachi\n"),
              (std::vector<Record>{{0, "ant", "n", "ari", 0}}));
}

// pear finds no kind or meaning, so both buffers still hold what went left there. That old kind
// starts with "=", so the loader also tries for a fourth token and finds none.
TEST(LoadDictionary, AWordAloneAtTheEndKeepsThePreviousKindAndMeaning)
{
    CDictionaryLoader loader;
    const auto records =
        LoadBytes(Sjis("egg 名詞 卵\napple 名詞 りんご\nEagle 名詞 ワシ\nwent =動詞 行った go\npear\n"), &loader);
    std::vector<Record> expected = ExampleDictionary();
    // pear belongs to chain 15, which lies between the two records of chain 4 and went in chain
    // 22, hence the fourth position.
    expected.insert(expected.begin() + 3, {15, "pear", kPastVerb, Sjis("行った"), 0});
    EXPECT_EQ(records, expected);
    EXPECT_EQ(loader.m_chScan, -1);
    EXPECT_STREQ(loader.m_szExtra, "go");  // the vain read left it alone
}

// Tokens are grouped by count and not by line. The twelve tokens here fall into four groups of
// three: egg 名詞 卵, apple 名詞 Eagle, 名詞 ワシ went, and =動詞 行った go. The last two start with bytes that
// are no letters, so they leave no record, and went is lost as a meaning.
TEST(LoadDictionary, AMissingMeaningShiftsEveryLaterToken)
{
    // apple lacks its meaning: Eagle becomes it, and the following records
    // start with tokens that no chain takes.
    const auto records = LoadBytes(Sjis("egg 名詞 卵\napple 名詞\nEagle 名詞 ワシ\nwent =動詞 行った go\n"));
    const std::vector<Record> expected = {{0, "apple", kNoun, "Eagle", 0},
                                          {4, "egg", kNoun, Sjis("卵"), 0}};
    EXPECT_EQ(records, expected);
}

// With no earlier record to inherit from, the missing fields come out empty instead of holding
// leftover memory. The "=n" case also goes through the vain read of a fourth token.
TEST(LoadDictionary, RecordsCutShortAtTheStartUseEmptyBuffers)
{
    EXPECT_EQ(LoadBytes("solo"), (std::vector<Record>{{18, "solo", "", "", 0}}));
    EXPECT_EQ(LoadBytes("solo n"), (std::vector<Record>{{18, "solo", "n", "", 0}}));
    EXPECT_EQ(LoadBytes("solo =n"), (std::vector<Record>{{18, "solo", "=n", "", 0}}));
}

// Neither byte of the ideographic space is an ASCII blank, so it does not end a token. In the last
// input water is a word alone at the end, so it takes noun and cold from the ice record.
TEST(LoadDictionary, MeaningsSplitOnlyAtAsciiWhiteSpace)
{
    // An ideographic space (0x81 0x40) is part of the token.
    EXPECT_EQ(LoadBytes(Sjis("ice 名詞 氷　アイス\n")),
              (std::vector<Record>{{8, "ice", kNoun, Sjis("氷　アイス"), 0}}));
    // An ASCII space ends the meaning: its second half becomes the next word.
    EXPECT_EQ(LoadBytes("ice noun cold water\n"),
              (std::vector<Record>{{8, "ice", "noun", "cold", 0}, {22, "water", "noun", "cold", 0}}));
}

TEST(LoadDictionary, EmptyOrBlankFileGivesEmptyChains)
{
    // The literal is split after \x1a because a hex escape takes every hex digit that follows, and
    // the a of ant would become part of it. Failures print the size, since blanks would be
    // invisible: the inputs have 0, 1, 4, 5 and 10 bytes.
    for (const std::string bytes : {"", " ", "\r\n\r\n", "\t\v\f \n", "\x1a" "ant n ari"})
        EXPECT_TRUE(LoadBytes(bytes).empty()) << bytes.size();
}

TEST(LoadDictionary, UnreadableFileGivesEmptyChains)
{
    TempDir dir;
    ChainTable table;
    AddWord("old", "n", "x", table);
    FreeChains(table);
    CDictionaryLoader loader;
    loader.LoadDictionary(table, (dir.Path() / "missing.dat").string().c_str());
    EXPECT_TRUE(Dump(table.Heads()).empty());

    std::filesystem::create_directory(dir.Path() / "aaa.dat");
    loader.LoadDictionary(table, (dir.Path() / "aaa.dat").string().c_str());
    EXPECT_TRUE(Dump(table.Heads()).empty());
    EXPECT_EQ(loader.m_fpDict, nullptr);
}

#if !defined(_WIN32)
// What other program stands behind a name that is not a regular file is
// unknown: its bytes are no word list, and opening or reading it could wait
// forever. Each must read as a missing file, at once.
struct NotAFileCase {
    const char* name;
    void (*make)(const std::filesystem::path& path, int* writer);
};

void PrintTo(const NotAFileCase& c, std::ostream* out) { *out << c.name; }

class NotARegularFile : public testing::TestWithParam<NotAFileCase> {};

TEST_P(NotARegularFile, GivesEmptyChainsWithoutWaiting)
{
    TempDir dir;
    const auto path = dir.Path() / "aaa.dat";
    int writer = -1;
    GetParam().make(path, &writer);

    ChainTable table;
    AddWord("old", "n", "x", table);
    CDictionaryLoader loader;
    auto load = std::async(std::launch::async, [&] { loader.LoadDictionary(table, path.string().c_str()); });
    if (load.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // A reader waits in open() for a writer, then in read() for the
        // last writer to go: be one and go, so that it ends.
        const int unblock = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (unblock >= 0)
            close(unblock);
        if (writer >= 0)
            close(std::exchange(writer, -1));
        load.wait();
        ADD_FAILURE() << "the load waited";
    }
    if (writer >= 0)
        close(writer);
    EXPECT_TRUE(Dump(table.Heads()).empty());
    EXPECT_EQ(loader.m_fpDict, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NotARegularFile,
    testing::Values(
        NotAFileCase{"directory", [](const std::filesystem::path& path, int*) {
                         std::filesystem::create_directory(path);
                     }},
        NotAFileCase{"pipe_without_writer", [](const std::filesystem::path& path, int*) {
                         ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                     }},
        NotAFileCase{"pipe_holding_a_record", [](const std::filesystem::path& path, int* writer) {
                         ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
                         // A read end first, so that the write end opens at once.
                         const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
                         ASSERT_GE(reader, 0);
                         *writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
                         const bool written = *writer >= 0 && write(*writer, "ant n ari\n", 10) == 10;
                         close(reader);  // the record stays in the pipe while the writer holds it
                         ASSERT_TRUE(written);
                     }},
        NotAFileCase{"endless_device", [](const std::filesystem::path& path, int*) {
                         std::filesystem::create_symlink("/dev/zero", path);
                     }}),
    [](const testing::TestParamInfo<NotAFileCase>& param) { return std::string(param.param.name); });

TEST(LoadDictionary, ALinkToARegularFileIsRead)
{
    TempDir dir;
    const auto target = dir.Write("words.txt", "zebra noun shimauma\n");
    std::filesystem::create_symlink(target, dir.Path() / "aaa.dat");
    ChainTable table;
    CDictionaryLoader loader;
    loader.LoadDictionary(table, (dir.Path() / "aaa.dat").string().c_str());
    EXPECT_EQ(Dump(table.Heads()), (std::vector<Record>{{25, "zebra", "noun", "shimauma", 0}}));
}
#endif

TEST(LoadDictionaryFile, ReturnsTheFinishedDictionary)
{
    TempDir dir;
    const auto path = dir.Write("aaa.dat", "zebra noun shimauma\nzoo n doubutsuen\n");
    const Dictionary dictionary = LoadDictionaryFile(path.string().c_str());
    EXPECT_EQ(Dump(dictionary), (std::vector<Record>{{25, "zoo", "n", "doubutsuen", 0},
                                                     {25, "zebra", "noun", "shimauma", 0}}));
    EXPECT_TRUE(LoadDictionaryFile((dir.Path() / "missing.dat").string().c_str()).Empty());
}

TEST(LoadDictionary, ReadsAaaDatFromTheCurrentDirectory)
{
    TempDir dir;
    dir.Write("aaa.dat", "zebra noun shimauma\n");
    CurrentDir here(dir.Path());
    ChainTable table;
    CDictionaryLoader loader;
    loader.LoadDictionary(table);
    EXPECT_EQ(Dump(table.Heads()), (std::vector<Record>{{25, "zebra", "noun", "shimauma", 0}}));
}

// A repeated two-byte character, as many bytes as asked (a multiple of two).
std::string Kana(std::size_t bytes)
{
    std::string text;
    // Whole characters are appended until the length is reached, so an odd request is rounded up:
    // 3 gives 4 bytes.
    while (text.size() < bytes)
        text += "\x82\xa0";  // あ
    return text;
}

// An empty extra means that no fourth token is written. A case whose kind starts with "=" has to
// supply one, or the following next would be taken as the extra token and the rest would shift.
struct LongTokenCase {
    const char* name;
    std::string word, kind, meaning, extra;
    std::string storedWord, storedKind, storedMeaning;
};

void PrintTo(const LongTokenCase& c, std::ostream* out) { *out << c.name; }

class LongTokens : public testing::TestWithParam<LongTokenCase> {};

// The record next n after follows the long tokens as a probe. If the surplus bytes of a cut token
// were read as a new token, the groups would shift and this record would come out wrong or not at
// all.
TEST_P(LongTokens, AreCutToFitAndNeverSpillIntoTheNextToken)
{
    const LongTokenCase& c = GetParam();
    std::string bytes = c.word + " " + c.kind + " " + c.meaning;
    if (!c.extra.empty())
        bytes += " " + c.extra;
    bytes += "\nnext n after\n";
    const auto records = LoadBytes(bytes);
    ASSERT_EQ(records.size(), 2u);
    // The dump is ordered by chain and not by file position, so the two records are told apart by
    // their word.
    const Record& cut = records[0].word == "next" ? records[1] : records[0];
    const Record& next = records[0].word == "next" ? records[0] : records[1];
    EXPECT_EQ(cut.word, c.storedWord);
    EXPECT_EQ(cut.kind, c.storedKind);
    EXPECT_EQ(cut.meaning, c.storedMeaning);
    EXPECT_EQ(next, (Record{13, "next", "n", "after", 0}));
}

// The expected lengths show the limits: 255 bytes for a word, 63 for a kind and 511 for a meaning.
// Kana(100000) is stored as 510 bytes because the next character would need bytes 511 and 512.
// With one ASCII byte in front the pairs end right at the limit, as in 1 + 254 = 255.
INSTANTIATE_TEST_SUITE_P(
    Sizes, LongTokens,
    testing::Values(
        LongTokenCase{"fitting", std::string(255, 'w'), std::string(63, 'k'), Kana(510) + "x", "",
                      std::string(255, 'w'), std::string(63, 'k'), Kana(510) + "x"},
        LongTokenCase{"one_byte_over", std::string(256, 'w'), std::string(64, 'k'), Kana(510) + "xy", "",
                      std::string(255, 'w'), std::string(63, 'k'), Kana(510) + "x"},
        LongTokenCase{"far_over", std::string(5000, 'w'), std::string(999, 'k'), Kana(100000), "",
                      std::string(255, 'w'), std::string(63, 'k'), Kana(510)},
        // A two-byte character across the limit is dropped whole.
        LongTokenCase{"straddling", "w" + Kana(300), "k" + Kana(100), "m" + Kana(600), "",
                      "w" + Kana(254), "k" + Kana(62), "m" + Kana(510)},
        LongTokenCase{"long_extra", "went", "=v", "itta", std::string(3000, 'e'), "went", "=v", "itta"}),
    [](const testing::TestParamInfo<LongTokenCase>& param) { return std::string(param.param.name); });

TEST(LoadDictionary, TokensAcrossTheReadChunkStayWhole)
{
    // Place tokens so that they straddle the reader's 1 MiB chunks.
    for (std::size_t shift : {0u, 1u, 2u, 3u, 7u}) {
        // The blanks fill the first chunk except for its last shift bytes. Shift 0 starts zebra on
        // the boundary, shift 3 cuts it into zeb and ra, and shift 7 cuts noun after its n. The
        // run of line feeds puts the second boundary between the two records, and yak ends the
        // file without a line end.
        std::string bytes(std::size_t{1} << 20, ' ');
        bytes.resize(bytes.size() - shift);
        bytes += "zebra noun shimauma\n";
        bytes += std::string(std::size_t{1} << 20, '\n');
        bytes += "yak noun yaku";
        EXPECT_EQ(LoadBytes(bytes), (std::vector<Record>{{24, "yak", "noun", "yaku", 0},
                                                         {25, "zebra", "noun", "shimauma", 0}}))
            << shift;
    }
}

// Of the words starting with t or T, tiger comes first in the file and Taxi last, so the chain
// runs Taxi, topaz, tent, tiger. The words in between go to other chains and must not disturb that
// order.
TEST(LoadDictionary, ChainsListWordsInReverseFileOrder)
{
    const auto records = LoadBytes("tiger n tora\nrabbit n usagi\ntent n tento\negg n tamago\n"
                                   "topaz n topazu\nzebra n shimauma\nTaxi n takushi\n");
    std::vector<std::string> chainT;
    for (const Record& r : records)
        if (r.chain == 19)
            chainT.push_back(r.word);
    EXPECT_EQ(chainT, (std::vector<std::string>{"Taxi", "topaz", "tent", "tiger"}));
}

// What a load leaves: the chains and the four scratch buffers.
struct LoadResult {
    std::vector<Record> records;
    std::string word, kind, meaning, extra;

    // The defaulted comparison covers all members, so a field added later is compared without
    // further work.
    bool operator==(const LoadResult&) const = default;
};

void PrintTo(const LoadResult& r, std::ostream* out)
{
    *out << testing::PrintToString(r.records) << " buffers " << testing::PrintToString(r.word) << " "
         << testing::PrintToString(r.kind) << " " << testing::PrintToString(r.meaning) << " "
         << testing::PrintToString(r.extra);
}

// How a test has the loader read: with a split into pieces, one by one, or
// with a largest run so small that the pieces must fall back to one by one.
struct Reading {
    unsigned threads = 0;
    std::size_t chunkBytes = 0;
    LoadStrategy strategy = LoadStrategy::kPiecesInParallel;
    std::size_t largestRun = SIZE_MAX;
};

LoadResult Load(const std::filesystem::path& path, const Reading& reading)
{
    ChainTable table;
    CDictionaryLoader loader;
    loader.SetParallelism(reading.threads, reading.chunkBytes);
    loader.SetStrategy(reading.strategy);
    loader.SetLargestRun(reading.largestRun);
    loader.LoadDictionary(table, path.string().c_str());
    EXPECT_EQ(loader.m_chScan, -1);
    return {Dump(table.Heads()), loader.m_szWord, loader.m_szKind, loader.m_szMeaning, loader.m_szExtra};
}

LoadResult LoadSplit(const std::filesystem::path& path, unsigned threads, std::size_t chunkBytes)
{
    return Load(path, {threads, chunkBytes});
}

const Reading kOneByOne{1, 0, LoadStrategy::kOneByOne};
const Reading kFallBack{3, 7, LoadStrategy::kPiecesInParallel, 0};

struct SplitCase {
    const char* name;
    std::string bytes;
    LoadResult expected;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class Splits : public testing::TestWithParam<SplitCase> {};

// The file is cut into pieces of every size from one byte up, so that a cut
// falls at every byte of it, and read piece by piece on one thread and on
// three. Every split must give what reading the records one by one gives,
// and so must the one-by-one strategy, chosen or fallen back to.
TEST_P(Splits, GiveTheRecordsOfOneReaderAtEveryCut)
{
    const SplitCase& c = GetParam();
    TempDir dir;
    const auto path = dir.Write("aaa.dat", c.bytes);
    EXPECT_EQ(Load(path, kOneByOne), c.expected) << "one by one";
    EXPECT_EQ(Load(path, kFallBack), c.expected) << "fallen back to one by one";
    EXPECT_EQ(LoadSplit(path, 1, 0), c.expected) << "in one piece";
    for (std::size_t chunk = 1; chunk <= c.bytes.size(); ++chunk)
        EXPECT_EQ(LoadSplit(path, 1, chunk), c.expected) << "pieces of " << chunk << " bytes";
    for (const std::size_t pieces : {2u, 3u, 5u, 16u})
        EXPECT_EQ(LoadSplit(path, 3, c.bytes.size() / pieces + 1), c.expected) << pieces << " pieces, 3 threads";
}

// 300 bytes exceed the word limit of 255 but fit a meaning's 511, so the same text is expected cut
// in one record and whole in another.
const std::string kLongWord = std::string(300, 'w');
// A kind whose 63rd byte is a lead byte: the character is dropped whole.
const std::string kLongKind = std::string(62, 'k') + Kana(20);

// Several cases need text that an earlier piece has read. In word_alone_at_the_end, pear takes n
// and ari from the ant record, while the extra buffer still holds go from the record before that.
// In after_an_equals_kind a cut can fall in front of go, which must not start a record of its own.
// In shifted_tokens the last group is =v itta go, so the buffers end with "=v" as the word
// although no chain holds it.
INSTANTIATE_TEST_SUITE_P(
    Files, Splits,
    testing::Values(
        SplitCase{"inside_tokens", "antelope noun kamoshika\nbee noun hachi\nAnt noun ari\n",
                  {{{0, "Ant", "noun", "ari", 0}, {0, "antelope", "noun", "kamoshika", 0},
                    {1, "bee", "noun", "hachi", 0}},
                   "Ant", "noun", "ari", ""}},
        SplitCase{"after_an_equals_kind", "went =v itta go\nant =n ari ari2\nwin n katsu\n",
                  {{{0, "ant", "=n", "ari", 0}, {22, "win", "n", "katsu", 0}, {22, "went", "=v", "itta", 0}},
                   "win", "n", "katsu", "ari2"}},
        SplitCase{"inside_two_byte_characters", Sjis("egg 名詞 卵\napple 名詞 りんご\nice 名詞 氷　アイス\n"),
                  {{{0, "apple", kNoun, Sjis("りんご"), 0}, {4, "egg", kNoun, Sjis("卵"), 0},
                    {8, "ice", kNoun, Sjis("氷　アイス"), 0}},
                   "ice", kNoun, Sjis("氷　アイス"), ""}},
        SplitCase{"inside_crlf", "egg n tamago\r\n\r\nfig n ichijiku\r\nEel =v unagi went\r\n",
                  {{{4, "Eel", "=v", "unagi", 0}, {4, "egg", "n", "tamago", 0}, {5, "fig", "n", "ichijiku", 0}},
                   "Eel", "=v", "unagi", "went"}},
        SplitCase{"near_end_of_text", "ant n ari\r\nbee n hachi\x1a" "cat n neko\n",
                  {{{0, "ant", "n", "ari", 0}, {1, "bee", "n", "hachi", 0}}, "bee", "n", "hachi", ""}},
        SplitCase{"word_alone_at_the_end", "pig n buta\nwent =v itta go\nant n ari\npear",
                  {{{0, "ant", "n", "ari", 0}, {15, "pear", "n", "ari", 0}, {15, "pig", "n", "buta", 0},
                    {22, "went", "=v", "itta", 0}},
                   "pear", "n", "ari", "go"}},
        SplitCase{"word_alone_after_an_equals_kind", "ant n ari\nwent =v itta go\npear  \n",
                  {{{0, "ant", "n", "ari", 0}, {15, "pear", "=v", "itta", 0}, {22, "went", "=v", "itta", 0}},
                   "pear", "=v", "itta", "go"}},
        SplitCase{"word_and_kind_at_the_end", "ant n ari\npear =p",
                  {{{0, "ant", "n", "ari", 0}, {15, "pear", "=p", "ari", 0}}, "pear", "=p", "ari", ""}},
        SplitCase{"extra_token_missing_at_the_end", "ant n ari\nwent =v itta\n",
                  {{{0, "ant", "n", "ari", 0}, {22, "went", "=v", "itta", 0}}, "went", "=v", "itta", ""}},
        // egg lacks its meaning: every later token moves, and "=v" is read
        // as a word that no chain takes.
        SplitCase{"shifted_tokens", "egg n\nEagle n washi\nwent =v itta go\n",
                  {{{4, "egg", "n", "Eagle", 0}, {13, "n", "washi", "went", 0}}, "=v", "itta", "go", ""}},
        SplitCase{"long_tokens_across_cuts",
                  kLongWord + " " + kLongKind + " m" + Kana(700) + " \n" + "yak =n " + Kana(40) + " " +
                      std::string(400, 'x') + "\nzoo n " + kLongWord + "\n",
                  {{{22, std::string(255, 'w'), std::string(62, 'k'), "m" + Kana(510), 0},
                    {24, "yak", "=n", Kana(40), 0},
                    {25, "zoo", "n", kLongWord, 0}},
                   "zoo", "n", kLongWord, std::string(255, 'x')}},
        SplitCase{"blank_runs_and_no_letters", " \t\v\f  0x n zero   ant\t\tn  ari \r\n\r\n ",
                  {{{0, "ant", "n", "ari", 0}}, "ant", "n", "ari", ""}}),
    [](const testing::TestParamInfo<SplitCase>& param) { return std::string(param.param.name); });

// Enough records for the loader to share them out, and to read the file in
// pieces, by itself.
std::string BigFile()
{
    std::string bytes;
    for (int i = 0; bytes.size() < (std::size_t{3} << 20); ++i) {
        bytes += std::string(1, static_cast<char>((i % 3 == 0 ? 'A' : 'a') + i % 26)) + std::to_string(i);
        bytes += i % 7 == 0 ? " =v " : Sjis(" 名詞 ");
        bytes += Kana(2 + i % 9) + std::to_string(i);
        bytes += i % 7 == 0 ? " extra" + std::to_string(i) + "\r\n" : "\r\n";
    }
    return bytes + "last";
}

TEST(LoadDictionary, ABigFileGivesTheSameChainsOnEveryCoreAsOnOne)
{
    const std::string bytes = BigFile();
    TempDir dir;
    const auto path = dir.Write("aaa.dat", bytes);
    const LoadResult one = LoadSplit(path, 1, 0);
    ASSERT_GT(one.records.size(), 50000u);
    EXPECT_EQ(one.word, "last");
    EXPECT_EQ(LoadSplit(path, 0, 0), one);
    EXPECT_EQ(LoadSplit(path, 7, 99991), one);
    EXPECT_EQ(Load(path, kOneByOne), one);
    EXPECT_EQ(Load(path, {0, 0, LoadStrategy::kPiecesInParallel, one.records.size() - 1}), one);
}

TEST(ReadRecords, ABigStreamIsReadFromWhereItStands)
{
    // The stream has read ahead of the line taken from it: the records
    // start after that line, not where the file's own position stands.
    const std::string bytes = BigFile();
    TempDir dir;
    const auto whole = dir.Write("aaa.dat", "skipped n line\n" + bytes);
    std::FILE* fp = std::fopen(whole.string().c_str(), "rb");
    ASSERT_NE(fp, nullptr);
    char line[64];
    ASSERT_NE(std::fgets(line, sizeof line, fp), nullptr);
    ChainTable table;
    CDictionaryLoader loader;
    loader.ReadRecords(fp, table);
    std::fclose(fp);
    EXPECT_EQ(Dump(table), LoadSplit(dir.Write("rest.dat", bytes), 1, 0).records);
}

// Wherever memory runs out, in the copy of the file, the run of entries,
// the fallback to one by one or any chunk of entries of one by one, the
// load ends by std::bad_alloc with nothing kept and the file closed: never
// with part of the words passed off as the whole file.
TEST(LoadDictionary, RunningOutOfMemoryAnywhereThrowsAndKeepsNothing)
{
    TempDir dir;
    const std::string path = dir.Write("aaa.dat", ManyRecords(40'000)).string();
    for (const Reading& reading : {Reading{4, 64 << 10}, kOneByOne}) {
        SCOPED_TRACE(reading.strategy == LoadStrategy::kOneByOne ? "one by one" : "pieces in parallel");
        const LoadResult whole = Load(path, reading);
        ASSERT_GT(whole.records.size(), 40'000u);
        // From no room for the copy to room for some words, then for all of
        // them in chunks but not in one run, and enough for everything.
        const std::size_t entryBytes = whole.records.size() * sizeof(WordEntry);
        for (const std::size_t limit : {std::size_t{1}, std::size_t{1} << 20, std::size_t{3} << 20,
                                        entryBytes / 2, entryBytes * 2, std::size_t{1} << 40}) {
            SCOPED_TRACE(limit);
            Dictionary dictionary;
            AddWord("tiger", "n", "t", dictionary);
            CDictionaryLoader loader;
            loader.SetParallelism(reading.threads, reading.chunkBytes);
            loader.SetStrategy(reading.strategy);
            loader.LimitMemory(limit);
            bool bThrew = false;
            try {
                loader.LoadDictionary(dictionary, path.c_str());
            } catch (const std::bad_alloc&) {
                bThrew = true;
            }
            EXPECT_EQ(loader.m_fpDict, nullptr);
            EXPECT_EQ(bThrew, limit < entryBytes) << "entries kept: " << Dump(dictionary).size();
            if (bThrew) {
                EXPECT_TRUE(dictionary.Empty());
            } else {
                EXPECT_EQ(Dump(dictionary), whole.records);
            }
        }
    }
}

// The loader's regular looks at the stop, counted by step; the stop is
// requested at the stopAt-th look of step stopStep (0: never).
struct StopCounts {
    std::array<std::atomic<std::size_t>, 4> looks{};

    std::size_t operator[](LoadStep step) const { return looks[static_cast<std::size_t>(step)]; }
};

void LoadCountingLooks(const std::string& path, const Reading& reading, LoadStep stopStep, std::size_t stopAt,
                       StopCounts& counts, Dictionary& dictionary, CDictionaryLoader& loader)
{
    std::stop_source stop;
    loader.SetParallelism(reading.threads, reading.chunkBytes);
    loader.SetStrategy(reading.strategy);
    loader.SetStopCheckHook([&](LoadStep step) {
        if (++counts.looks[static_cast<std::size_t>(step)] == stopAt && step == stopStep)
            stop.request_stop();
    });
    loader.LoadDictionary(dictionary, path.c_str(), stop.get_token());
}

struct StopCase {
    const char* name;
    Reading reading;
    LoadStep step;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StopDuringLoad : public testing::TestWithParam<StopCase> {};

// A stop requested while the load is well under way, in any step of either
// strategy, ends it within a look or two of each thread: the step takes
// far fewer looks than a whole load does, no later step begins, and
// nothing is kept.
TEST_P(StopDuringLoad, EndsTheLoadAtTheNextLookAndKeepsNothing)
{
    const StopCase& c = GetParam();
    TempDir dir;
    // Over two of the copy's stretches of 8 MiB.
    const std::string path = dir.Write("aaa.dat", ManyRecords(800'000)).string();

    StopCounts whole;
    {
        Dictionary dictionary;
        CDictionaryLoader loader;
        LoadCountingLooks(path, c.reading, c.step, 0, whole, dictionary, loader);
        ASSERT_NE(dictionary[19], nullptr);
        ASSERT_STREQ(dictionary[19]->szWord, "tomato");
    }
    ASSERT_GE(whole[c.step], 2u);

    StopCounts dropped;
    Dictionary dictionary;
    AddWord("tiger", "n", "t", dictionary);
    CDictionaryLoader loader;
    LoadCountingLooks(path, c.reading, c.step, 2, dropped, dictionary, loader);
    EXPECT_TRUE(dictionary.Empty());
    EXPECT_EQ(loader.m_fpDict, nullptr);
    // After the stop, each other thread looks once or twice more at most.
    const std::size_t threads = c.reading.threads;
    EXPECT_LE(dropped[c.step], 2 + 2 * threads);
    if (c.step != LoadStep::kCopy) {
        EXPECT_LT(dropped[c.step] * 4, whole[c.step]) << "looks of a whole load: " << whole[c.step];
    }
    for (LoadStep later : {LoadStep::kCount, LoadStep::kFill, LoadStep::kOneByOne}) {
        if (later > c.step) {
            EXPECT_EQ(dropped[later], 0u) << static_cast<int>(later);
        }
    }
    if (c.reading.strategy == LoadStrategy::kOneByOne) {
        EXPECT_STRNE(loader.m_szWord, "tomato") << "read to the end";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StopDuringLoad,
    testing::Values(StopCase{"copy_in_pieces", Reading{4, 256 << 10}, LoadStep::kCopy},
                    StopCase{"copy_one_read_at_a_time", kOneByOne, LoadStep::kCopy},
                    StopCase{"counting_pieces", Reading{4, 256 << 10}, LoadStep::kCount},
                    StopCase{"filling_pieces", Reading{4, 256 << 10}, LoadStep::kFill},
                    StopCase{"one_by_one", kOneByOne, LoadStep::kOneByOne}),
    [](const testing::TestParamInfo<StopCase>& param) { return std::string(param.param.name); });

// Within one token or one run of white space the read looks at the stop
// every megabyte, so a file of one endless token is dropped at once; the
// same read not dropped takes all of it.
TEST(NextToken, AStopEndsTheReadWithinOneLongTokenOrBlankRun)
{
    for (const char filler : {'x', ' ', '\0'}) {
        SCOPED_TRACE(static_cast<int>(filler));
        const std::string bytes = std::string(std::size_t{5} << 20, filler) + " last";
        std::stop_source stop;
        std::string_view token;
        const char* p = bytes.data();
        ASSERT_TRUE(NextToken(p, bytes.data() + bytes.size(), &token, stop.get_token()));
        EXPECT_EQ(token, filler == ' ' ? "last" : bytes.substr(0, std::size_t{5} << 20));

        stop.request_stop();
        p = bytes.data();
        EXPECT_FALSE(NextToken(p, bytes.data() + bytes.size(), &token, stop.get_token()));
        EXPECT_LE(p - bytes.data(), std::ptrdiff_t{1} << 20) << "read on past the first megabyte";
    }
}

}  // namespace
