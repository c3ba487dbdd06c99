// Checks the shipped word list data/aaa.dat as the game reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "dictionary/records.h"
#include "testing/cp932.h"
#include "testing/dump.h"
#include "text/characters.h"

namespace {

const std::string kDataFile = YORVEX_DATA_DIR "/aaa.dat";
const std::string kSmallestList = YORVEX_TEST_DATA_DIR "/smallest-list.txt";
// The generator's block lists, one UTF-8 item a line, "#" for comments.
const std::string kBlockedWords = YORVEX_DATA_DIR "/../tools/dictionary/blocked-words.txt";
const std::string kBlockedTerms = YORVEX_DATA_DIR "/../tools/dictionary/blocked-terms.txt";

// Returns an empty string when the file cannot be opened, so callers check for emptiness to tell a
// missing file from a passing test.
std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps the bytes as stored, line ends included.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One record of the file as the game's record reader groups its tokens.
struct FileRecord {
    std::vector<std::string> tokens;  // word, kind, meaning and the extra if any
    bool whole = false;
    // A kind that starts with "=" marks an inflected form. The size is tested first because a
    // broken record may hold the word alone.
    bool Inflected() const { return tokens.size() > 1 && tokens[1][0] == '='; }
};

// Copies each token into its own string, so the records do not depend on the reader's views.
std::vector<FileRecord> ReadFileRecords(const std::string& bytes)
{
    std::vector<FileRecord> records;
    RecordReader reader(bytes);
    for (RecordTokens r; reader.Next(&r);) {
        FileRecord record{{std::string(r.word)}, r.whole};
        // Empty tokens are left out, so the token count shows whether a record is complete: three
        // for a base word, four for an inflected form.
        for (const std::string_view token : {r.kind, r.meaning, r.extra})
            if (!token.empty())
                record.tokens.emplace_back(token);
        records.push_back(std::move(record));
    }
    return records;
}

// True when the text is whole code page 932 characters: no lead byte
// without its trail byte.
bool EndsOnCharacterBoundary(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The trail byte is skipped unread because it can itself have a lead byte's value: in 83
        // 83 the second byte starts nothing. A text that ends in a lone 83 fails.
        if (IsLeadByte(static_cast<unsigned char>(text[i]))) {
            if (i + 1 == text.size())
                return false;
            ++i;
        }
    }
    return true;
}

// Splits at white space, so the list may hold one word or several on a line.
std::set<std::string> SmallestList()
{
    std::set<std::string> words;
    std::istringstream in(ReadBytes(kSmallestList));
    for (std::string word; in >> word;)
        words.insert(word);
    return words;
}

// Takes each line whole, so an item may contain spaces.
std::set<std::string> ListFile(const std::string& path)
{
    std::set<std::string> items;
    std::istringstream in(ReadBytes(path));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#')
            items.insert(line);
    }
    return items;
}

// The items of a meaning, split at "、".
std::vector<std::string> MeaningItems(const std::string& meaning)
{
    const std::string separator = Sjis("、");
    std::vector<std::string> items;
    std::size_t start = 0;
    // Walks by characters, not bytes: the separator is 81 41, and a trail byte 81 followed by "A"
    // would otherwise look like it. For "犬、猫" the match is at byte 2, giving bytes 0-1 and 4-5 as
    // the items.
    for (std::size_t i = 0; i < meaning.size();) {
        if (meaning.compare(i, separator.size(), separator) == 0) {
            items.push_back(meaning.substr(start, i - start));
            i += separator.size();
            start = i;
        } else {
            i += IsLeadByte(static_cast<unsigned char>(meaning[i])) ? 2 : 1;
        }
    }
    // The rest after the last separator is always added, so even an empty meaning gives one item
    // and front() is valid.
    items.push_back(meaning.substr(start));
    return items;
}

// The file is read and split once for the suite, while each test loads a chain table of its own.
// Tests can therefore mark words as used without affecting one another, but must leave the shared
// records unchanged.
class ShippedDictionary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_bytes = new std::string(ReadBytes(kDataFile));
        s_records = new std::vector<FileRecord>(ReadFileRecords(*s_bytes));
    }
    static void TearDownTestSuite()
    {
        delete s_records;
        delete s_bytes;
    }

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so loops over the records cannot
        // pass merely because there are none.
        ASSERT_FALSE(s_bytes->empty()) << kDataFile << " is missing or empty";
        CDictionaryLoader loader;
        loader.LoadDictionary(m_table, kDataFile.c_str());
    }

    // Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite.
    static std::string* s_bytes;
    static std::vector<FileRecord>* s_records;
    ChainTable m_table;
};

std::string* ShippedDictionary::s_bytes = nullptr;
std::vector<FileRecord>* ShippedDictionary::s_records = nullptr;

TEST_F(ShippedDictionary, EveryRecordHasItsTokensAndFitsItsBuffers)
{
    // One record a line: a token missing or one too many on a line would
    // shift every later token, and the words would stop being words.
    EXPECT_EQ(s_records->size(), static_cast<std::size_t>(std::count(s_bytes->begin(), s_bytes->end(), '\n')));
    // The fatal checks come first in each round, since the later ones index tokens that a broken
    // record would lack.
    for (std::size_t n = 0; n < s_records->size(); ++n) {
        const std::vector<std::string>& t = (*s_records)[n].tokens;
        SCOPED_TRACE("record " + std::to_string(n + 1));
        ASSERT_TRUE((*s_records)[n].whole);
        ASSERT_GE(t.size(), 3u);
        const bool inflected = t[1][0] == '=';
        // Only an inflected form has a fourth token, its base word.
        ASSERT_EQ(t.size(), inflected ? 4u : 3u) << t[0];
        EXPECT_TRUE(std::all_of(t[0].begin(), t[0].end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            << t[0];
        // Strictly less, which leaves a byte for the terminating null.
        EXPECT_LT(t[0].size(), std::size_t{kWordSize});
        EXPECT_LT(t[1].size(), std::size_t{kKindSize});
        EXPECT_LT(t[2].size(), std::size_t{kMeaningSize});
        if (inflected) {
            EXPECT_LT(t[3].size(), std::size_t{kExtraSize});
        }
        EXPECT_TRUE(EndsOnCharacterBoundary(t[1])) << t[0];
        EXPECT_TRUE(EndsOnCharacterBoundary(t[2])) << t[0];
        EXPECT_NO_THROW(Utf8(t[2])) << t[0];
    }
    // Trail bytes of code page 932 start at 0x40, so this byte cannot be part of a character.
    EXPECT_EQ(s_bytes->find('\x1a'), std::string::npos) << "an end-of-text byte would cut the list short";
}

TEST_F(ShippedDictionary, LoaderReadsExactlyTheRecordsOfTheFile)
{
    // Every chain holds its records in reverse file order; any token that
    // shifted into another role would show up here.
    std::vector<std::vector<Record>> chains(kChainCount);
    for (const FileRecord& r : *s_records) {
        // Relies on a lower-case first letter: "a" gives chain 0 and "z" chain 25.
        const int chain = r.tokens[0][0] - 'a';
        chains[chain].push_back(Record{chain, r.tokens[0], r.tokens[1], r.tokens[2], 0});
    }
    std::vector<Record> expected;
    // Reversed within each chain only: "ant" then "apple" in the file must come out as "apple",
    // "ant", with all of chain a still before chain b. The extra token is not part of the
    // comparison.
    for (const auto& chain : chains)
        expected.insert(expected.end(), chain.rbegin(), chain.rend());
    EXPECT_EQ(Dump(m_table.Heads()), expected);
}

// The list as the game loads it, whichever way the records become entries:
// in pieces on every core, on one and on three threads, and one by one.
TEST_F(ShippedDictionary, EveryStrategyGivesTheSameChains)
{
    // The table from SetUp, loaded with the loader's default settings, is the reference for the
    // others.
    const std::vector<Record> expected = Dump(m_table);
    ASSERT_FALSE(expected.empty());
    struct Way {
        const char* name;
        LoadStrategy strategy;
        unsigned threads;
    };
    for (const Way& way : {Way{"one by one", LoadStrategy::kOneByOne, 1},
                           Way{"pieces on one thread", LoadStrategy::kPiecesInParallel, 1},
                           Way{"pieces on three threads", LoadStrategy::kPiecesInParallel, 3}}) {
        // A new table and loader for each way, so that no entries or settings carry over from the
        // one before.
        ChainTable table;
        CDictionaryLoader loader;
        loader.SetStrategy(way.strategy);
        loader.SetParallelism(way.threads);
        loader.LoadDictionary(table, kDataFile.c_str());
        EXPECT_EQ(Dump(table), expected) << way.name;
    }
}

TEST_F(ShippedDictionary, HoldsEnoughBaseWordsForEveryInitial)
{
    // A set, so a repeated word would count once towards the total.
    std::set<std::string> words;
    for (const FileRecord& r : *s_records) {
        if (!r.Inflected())
            words.insert(r.tokens[0]);
    }
    EXPECT_GE(words.size(), 10000u);
    for (int i = 0; i < kChainCount; ++i)
        EXPECT_NE(m_table.Heads()[i], nullptr) << "no word begins with " << char('a' + i);
}

// Base words and inflected forms share one set, so a form spelled like a base word also counts as
// a repeat.
TEST_F(ShippedDictionary, NoWordStandsTwice)
{
    std::set<std::string> seen;
    for (const FileRecord& r : *s_records)
        EXPECT_TRUE(seen.insert(r.tokens[0]).second) << r.tokens[0] << " would be played twice";
}

// What a looked-up meaning must show: the text it starts with and, where given, another part
// anywhere in it.
struct InflectedPair {
    const char* word;
    const char* first;  // UTF-8; how the meaning starts
    const char* other;  // UTF-8; a part it also holds, or null
};

// The expected kind and leading item of a word's own record.
struct MeaningCase {
    const char* word;
    const char* kind;   // UTF-8
    const char* first;  // UTF-8; the first item of the meaning
};

TEST_F(ShippedDictionary, CommonWordsShowTheirMainSenseFirst)
{
    // Words whose dictionaries list a rarer sense, another part of speech,
    // a homograph or a currency before the sense a learner means.
    const MeaningCase cases[] = {
        {"run", "動詞", "走る"},          {"good", "形容詞", "よい"},     {"just", "副詞", "ちょうど"},
        {"will", "助動詞", "～だろう"},   {"can", "助動詞", "～できる"},  {"must", "助動詞", "～しなければならない"},
        {"may", "助動詞", "～かもしれない"}, {"should", "助動詞", "～すべきである"}, {"would", "助動詞", "～だろう"},
        {"mean", "動詞", "意味する"},     {"very", "副詞", "とても"},     {"still", "副詞", "まだ"},
        {"lot", "名詞", "たくさん"},      {"last", "形容詞", "最後の"},   {"real", "形容詞", "本当の"},
        {"free", "形容詞", "自由な"},     {"hundred", "数詞", "100"},     {"no", "副詞", "いいえ"},
        {"young", "形容詞", "若い"},      {"normal", "形容詞", "ふつうの"}, {"school", "名詞", "学校"},
        {"come", "動詞", "来る"},         {"family", "名詞", "家族"},     {"why", "副詞", "なぜ"},
        {"you", "代名詞", "あなた"},      {"dog", "名詞", "犬"},          {"in", "前置詞", "～の中に"},
        {"and", "接続詞", "そして"},      {"the", "冠詞", "その"},        {"seven", "数詞", "7"},
        {"if", "接続詞", "もし～ならば"}, {"behind", "前置詞", "～の後ろに"}, {"water", "名詞", "水"},
        {"cat", "名詞", "猫"},            {"eat", "動詞", "食べる"},      {"house", "名詞", "家"},
    };
    for (const MeaningCase& c : cases) {
        // Searches the file's records, not the chains, so this checks the data apart from the
        // loader.
        const auto found = std::find_if(s_records->begin(), s_records->end(),
                                        [&](const FileRecord& r) { return r.tokens[0] == c.word; });
        ASSERT_NE(found, s_records->end()) << c.word;
        // The whole kind is compared, so an inflected record with "=動詞" would not pass for "動詞".
        EXPECT_EQ(Utf8(found->tokens[1]), c.kind) << c.word;
        // Only the first item has to match; the failure message shows the full meaning.
        EXPECT_EQ(Utf8(MeaningItems(found->tokens[2]).front()), c.first) << c.word << ": " << Utf8(found->tokens[2]);
    }
}

// A word that is also an inflected form: the likelier reading first, the
// other after it.
TEST_F(ShippedDictionary, WordsThatAreAlsoFormsShowBothReadings)
{
    const InflectedPair cases[] = {
        {"saw", "見た", "のこぎり"}, {"found", "見つけた", "設立する"}, {"left", "去った", "左"},
        {"won", "勝った", nullptr},
    };
    for (const InflectedPair& c : cases) {
        // Goes through the loaded chains, as a lookup in the game does, unlike the test above.
        const std::string meaning = Utf8(LookUpMeaning(c.word, m_table.Heads()));
        // rfind with position 0 tries only the start of the text, so this is a prefix test.
        EXPECT_EQ(meaning.rfind(c.first, 0), 0u) << c.word << ": " << meaning;
        if (c.other != nullptr) {
            EXPECT_NE(meaning.find(c.other), std::string::npos) << c.word << ": " << meaning;
        }
    }
}

TEST_F(ShippedDictionary, NoBlockedWordOrTermShips)
{
    const std::set<std::string> words = ListFile(kBlockedWords);
    const std::set<std::string> terms = ListFile(kBlockedTerms);
    // An unreadable list would give an empty set, and every check below would then pass without
    // testing anything.
    ASSERT_FALSE(words.empty()) << kBlockedWords;
    ASSERT_FALSE(terms.empty()) << kBlockedTerms;
    for (const FileRecord& r : *s_records) {
        EXPECT_EQ(words.count(r.tokens[0]), 0u) << r.tokens[0];
        // The base is checked as well, so a form of a blocked word is caught even when the form
        // itself is not listed.
        if (r.Inflected()) {
            EXPECT_EQ(words.count(r.tokens[3]), 0u) << r.tokens[0] << " is a form of " << r.tokens[3];
        }
        // Terms are compared with whole items, in UTF-8 like the list: a term that is just part of
        // a longer item does not count.
        for (const std::string& item : MeaningItems(r.tokens[2]))
            EXPECT_EQ(terms.count(Utf8(item)), 0u) << r.tokens[0] << ": " << Utf8(item);
    }
}

TEST_F(ShippedDictionary, EveryWordOfTheSmallestListHasAMeaning)
{
    const std::set<std::string> blocked = ListFile(kBlockedWords);
    std::set<std::string> shipped;
    for (const FileRecord& r : *s_records)
        shipped.insert(r.tokens[0]);
    for (const std::string& word : SmallestList()) {
        // A blocked entry also excuses the words that begin with it: if "foo" were blocked, "foos"
        // could be missing too.
        const bool isBlocked = std::any_of(blocked.begin(), blocked.end(),
                                           [&](const std::string& b) { return word.rfind(b, 0) == 0; });
        EXPECT_TRUE(shipped.count(word) == 1 || isBlocked) << word;
    }
}

TEST_F(ShippedDictionary, EveryChainHoldsEnoughBaseWords)
{
    // The word lists up to size 70 hold fewer words with a meaning for q, x,
    // y and z; every other initial holds at least 150.
    std::vector<int> count(kChainCount);
    for (const FileRecord& r : *s_records) {
        // Inflected forms are left out, so a chain cannot reach its minimum through them.
        if (!r.Inflected())
            ++count[r.tokens[0][0] - 'a'];
    }
    for (int i = 0; i < kChainCount; ++i) {
        const char initial = char('a' + i);
        // An initial not found in "qxyz" needs 150 words, one found there 10: "a" gives npos and
        // so 150, "q" gives position 0 and so 10.
        EXPECT_GE(count[i], std::string("qxyz").find(initial) == std::string::npos ? 150 : 10) << initial;
    }
}

// One expected inflected record; the base must match exactly, the meaning only has to contain the
// given part.
struct InflectedCase {
    const char* form;
    const char* kind;  // UTF-8
    const char* base;
    const char* contains;  // UTF-8; a part the meaning must hold
};

TEST_F(ShippedDictionary, InflectedFormsCarryTheirBase)
{
    const InflectedCase cases[] = {
        {"went", "=動詞", "go", "行った"},   {"gave", "=動詞", "give", "与えた"},
        {"legs", "=名詞", "leg", "足"},      {"children", "=名詞", "child", "子ども"},
        {"stopped", "=動詞", "stop", "止"},  {"bigger", "=形容詞", "big", "大きい"},
        {"asked", "=動詞", "ask", "尋ね"},   {"going", "=動詞", "go", "行く"},
        {"tried", "=動詞", "try", "試"},     {"cats", "=名詞", "cat", "猫"},
    };
    for (const InflectedCase& c : cases) {
        const auto found = std::find_if(s_records->begin(), s_records->end(),
                                        [&](const FileRecord& r) { return r.tokens[0] == c.form; });
        ASSERT_NE(found, s_records->end()) << c.form;
        // Fatal, because the base is read from the fourth token below.
        ASSERT_EQ(found->tokens.size(), 4u) << c.form;
        EXPECT_EQ(found->tokens[1], Sjis(c.kind)) << c.form;
        EXPECT_EQ(found->tokens[3], c.base) << c.form;
        // Searched in UTF-8, where a match cannot begin in the middle of a character as it could
        // in code page 932 bytes.
        EXPECT_NE(Utf8(found->tokens[2]).find(c.contains), std::string::npos)
            << c.form << ": " << Utf8(found->tokens[2]);
    }
}

// An inflected record names its base only by spelling, so a base that was dropped or respelled in
// the list would leave the form pointing at nothing.
TEST_F(ShippedDictionary, EveryBaseOfAnInflectedFormIsAWordWithItsMeaning)
{
    for (const FileRecord& r : *s_records) {
        if (r.Inflected()) {
            EXPECT_NE(LookUpMeaning(r.tokens[3], m_table.Heads()), kNotFoundText) << r.tokens[0];
        }
    }
}

// No word is marked as used yet, so the first offer comes from the front of the chain. Chains
// reverse the file's order, so that is the end of the initial's records in the file: a common base
// word has to stand last there.
TEST_F(ShippedDictionary, ComputerOffersACommonBaseWordFirst)
{
    const std::set<std::string> smallest = SmallestList();
    ASSERT_FALSE(smallest.empty()) << kSmallestList;
    for (int i = 0; i < kChainCount; ++i) {
        const char initial = char('a' + i);
        // An initial without any word in the smallest list is held only to the base word check.
        const bool listHasOne = std::any_of(smallest.begin(), smallest.end(),
                                            [&](const std::string& w) { return w[0] == initial; });
        const WordEntry* first = FindUnusedWord(m_table.Heads()[i]);
        ASSERT_NE(first, nullptr) << initial;
        EXPECT_NE(first->szKind[0], '=') << first->szWord;
        if (listHasOne) {
            EXPECT_EQ(smallest.count(first->szWord), 1u) << first->szWord << " is not a common word";
        }
    }
}

TEST_F(ShippedDictionary, ComputerOffersAWordALearnerKnowsForX)
{
    // No word of the smallest list begins with x: the list puts the one a
    // pupil has met first, not the commonest by running text.
    const WordEntry* first = FindUnusedWord(m_table.Heads()['x' - 'a']);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->szWord, "xylophone");
}

// Since chains reverse the file's order, the inflected forms of an initial must stand before its
// base words in the file.
TEST_F(ShippedDictionary, ComputerOffersEveryBaseWordBeforeAnyInflectedForm)
{
    for (int i = 0; i < kChainCount; ++i) {
        bool inflectedSeen = false;
        for (WordEntry* e = FindUnusedWord(m_table.Heads()[i]); e != nullptr; e = FindUnusedWord(e)) {
            const bool inflected = e->szKind[0] == '=';
            // Fails for a base word met after a form: base, base, form passes, while base, form,
            // base fails at the third entry.
            EXPECT_FALSE(inflectedSeen && !inflected) << e->szWord << " comes after an inflected form";
            inflectedSeen = inflectedSeen || inflected;
            // Marked before the loop searches again from the same entry, which could otherwise be
            // returned once more without end.
            e->nUsed = 1;
        }
    }
}

}  // namespace
