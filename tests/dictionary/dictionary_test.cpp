/*
 * Checks the rules of the 26-chain word table: which chain a word joins, how its texts are cut to
 * fit, and how entries are found and marked. Words go in through AddWord, and Dump flattens the
 * chains into Records that whole-table tests compare at once. LookUpMeaning and FindUnusedWord
 * share the nUsed flag: the first sets it on the entry it finds, the second passes over entries
 * that carry it.
 */
#include "dictionary/dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/cp932.h"
#include "testing/dump.h"

namespace {

struct IndexCase {
    // A std::string rather than a C string, so that a case can hold a zero byte inside the text.
    std::string text;
    int first;
    int last;
};

void PrintTo(const IndexCase& c, std::ostream* out) { *out << testing::PrintToString(c.text); }

class LetterIndex : public testing::TestWithParam<IndexCase> {};

TEST_P(LetterIndex, GivesTheExactValues)
{
    const IndexCase& c = GetParam();
    EXPECT_EQ(FirstLetterIndex(c.text), c.first);
    EXPECT_EQ(LastLetterIndex(c.text), c.last);
}

// Indexes are distances from 'a', so "zoo" gives 25 and 14. The last one is not checked for being
// a letter: 'C' gives 67 - 97 = -30, and byte 0x80, taken as signed, gives -128 - 97 = -225. A
// text that does not start with a lowercase letter gives -1 for both, even "`a", whose last byte
// alone would give 0.
INSTANTIATE_TEST_SUITE_P(
    Texts, LetterIndex,
    testing::Values(IndexCase{"", -1, -1}, IndexCase{"a", 0, 0}, IndexCase{"apple", 0, 4},
                    IndexCase{"zoo", 25, 14}, IndexCase{"Apple", -1, -1},
                    IndexCase{"abC", 0, -30}, IndexCase{"abA", 0, -32}, IndexCase{"abZ", 0, -7},
                    IndexCase{"ab`", 0, -1}, IndexCase{"a0", 0, -49}, IndexCase{"a9", 0, -40},
                    IndexCase{"a\x80", 0, -225}, IndexCase{"a\xff", 0, -98},
                    IndexCase{"\x82\xa0", -1, -1}, IndexCase{" apple", -1, -1},
                    IndexCase{"`a", -1, -1}, IndexCase{"{a", -1, -1},
                    IndexCase{"apple ", 0, -65}, IndexCase{std::string("a\0b", 3), 0, 1}));

TEST(AddWord, PutsTheNewestWordAtTheHeadOfItsChain)
{
    ChainTable table;
    AddWord("ant", "n", "ari", table);
    AddWord("axe", "n", "ono", table);
    AddWord("Apple", "n", "ringo", table);
    AddWord("zoo", "n", "doubutsuen", table);
    AddWord("ant", "n", "second ant", table);

    // Dump goes through the chains in index order, each from its head. "Apple" shares chain 0 with
    // the lowercase words, and the repeated "ant" is a second entry, not a replacement.
    const std::vector<Record> expected = {
        {0, "ant", "n", "second ant", 0}, {0, "Apple", "n", "ringo", 0},
        {0, "axe", "n", "ono", 0},        {0, "ant", "n", "ari", 0},
        {25, "zoo", "n", "doubutsuen", 0},
    };
    EXPECT_EQ(Dump(table.Heads()), expected);
}

TEST(AddWord, LeavesOutWordsThatNoChainCouldReach)
{
    ChainTable table;
    // '@', '[', '`' and '{' are the direct neighbours of the two ASCII letter ranges, so a bound
    // that is off by one shows up here.
    for (const char* word : {"", "1st", "@", "[", "`", "{", "=go", "\x82\xa0\x82\xa2", "\xff", " a"})
        AddWord(word, "n", "x", table);
    EXPECT_TRUE(Dump(table.Heads()).empty());
}

TEST(AddWord, CutsTooLongTextsAtACharacterBoundary)
{
    ChainTable table;
    const std::string longWord(300, 'w');
    // A two-byte character whose lead byte would be the 255th byte is dropped whole.
    const std::string straddling = std::string(254, 'q') + "\x82\xa0" + "tail";
    const std::string longMeaning = [] {
        std::string meaning;
        while (meaning.size() < 700)
            meaning += "\x82\xa0";  // あ
        return meaning;
    }();
    AddWord(longWord.c_str(), std::string(100, 'k').c_str(), longMeaning.c_str(), table);
    AddWord(straddling.c_str(), "n", "x", table);

    const WordEntry* w = table.Heads()[22];
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(std::string(w->szWord), std::string(255, 'w'));
    EXPECT_EQ(std::string(w->szKind), std::string(63, 'k'));
    // Two-byte characters fill an even number of bytes, so the cut falls after 255 whole
    // characters.
    EXPECT_EQ(std::string(w->szMeaning).size(), 510u);
    const WordEntry* q = table.Heads()[16];
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(std::string(q->szWord), std::string(254, 'q'));
}

TEST(LookUpMeaning, FindsTheNewestEqualEntryAndMarksOnlyIt)
{
    ChainTable table;
    AddWord("egg", "n", "first egg", table);
    AddWord("eel", "n", "unagi", table);
    AddWord("egg", "n", "second egg", table);

    EXPECT_EQ(LookUpMeaning("egg", table.Heads()), "second egg");
    // The repeated lookup shows that a used entry is still found, and that the flag stays 1
    // instead of counting up.
    EXPECT_EQ(LookUpMeaning("egg", table.Heads()), "second egg");
    const std::vector<Record> expected = {
        {4, "egg", "n", "second egg", 1}, {4, "eel", "n", "unagi", 0}, {4, "egg", "n", "first egg", 0}};
    EXPECT_EQ(Dump(table.Heads()), expected);

    // The older entry is still there for the computer.
    WordEntry* reply = FindUnusedWord(table.Heads()[4]);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(std::string(reply->szWord), "eel");
}

TEST(LookUpMeaning, MissesEveryTextThatIsNotAStoredWord)
{
    ChainTable table;
    AddWord("apple", "n", "ringo", table);
    AddWord("Apple", "n", "Ringo", table);
    // "Apple" is stored, yet it misses: an uppercase first letter has no index for a lookup,
    // though AddWord accepts it.
    for (const std::string text : {"", "Apple", "APPLE", "appl", "apples", "apple ", "apple pie",
                                   " apple", "\x82\xa0", "b"}) {
        EXPECT_EQ(LookUpMeaning(text, table.Heads()), kNotFoundText) << text;
    }
    // The length counts, not the first zero byte: a comparison that stopped there would wrongly
    // match "apple".
    EXPECT_EQ(LookUpMeaning(std::string("apple\0x", 7), table.Heads()), kNotFoundText);
    EXPECT_EQ(LookUpMeaning(std::string(300, 'a'), table.Heads()), kNotFoundText);
    for (const Record& record : Dump(table.Heads()))
        EXPECT_EQ(record.used, 0) << record;
    EXPECT_EQ(Sjis("その単語はありません"), kNotFoundText);
}

TEST(LookUpMeaning, FindsAWordThatIsAlreadyUsed)
{
    ChainTable table;
    AddWord("tent", "n", "tento", table);
    table.Heads()[19]->nUsed = 1;
    EXPECT_EQ(LookUpMeaning("tent", table.Heads()), "tento");
    EXPECT_EQ(table.Heads()[19]->nUsed, 1);
}

TEST(ReplySearch, OffersUnusedWordsNewestFirstThenNothing)
{
    ChainTable table;
    AddWord("ant", "n", "ari", table);
    AddWord("axe", "n", "ono", table);
    std::vector<std::string> replies;
    // Setting nUsed makes the next call pass over the entry: "axe", then "ant", then null, which
    // ends the loop.
    while (WordEntry* reply = FindUnusedWord(table.Heads()[0])) {
        replies.push_back(reply->szWord);
        reply->nUsed = 1;
    }
    EXPECT_EQ(replies, (std::vector<std::string>{"axe", "ant"}));
    EXPECT_EQ(FindUnusedWord(table.Heads()[1]), nullptr);  // an empty chain
}

TEST(FreeChains, EmptiesEveryChain)
{
    Dictionary heads;
    AddWord("ant", "n", "ari", heads);
    // Together with "ant" this fills the first and the last chain, so clearing must reach both
    // ends.
    AddWord("Zulu", "n", "zuru", heads);
    FreeChains(heads);
    for (WordEntry* head : heads)
        EXPECT_EQ(head, nullptr);
}

}  // namespace
