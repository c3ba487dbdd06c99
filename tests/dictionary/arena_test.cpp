// Entries come from memory owned per chain table: freeing one table must
// leave every other table whole, and a freed table must fill again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "testing/dump.h"

namespace {

// Enough entries to need several chunks of memory, in every chain.
constexpr int kEntries = 3000;

std::vector<Record> Fill(Dictionary& table, const std::string& tag)
{
    std::vector<std::vector<Record>> chains(kChainCount);
    for (int i = 0; i < kEntries; ++i) {
        const int chain = i % kChainCount;
        const std::string word = std::string(1, static_cast<char>('a' + chain)) + std::to_string(i);
        const std::string meaning = tag + std::to_string(i);
        AddWord(word.c_str(), "n", meaning.c_str(), table);
        chains[chain].insert(chains[chain].begin(), Record{chain, word, "n", meaning, 0});
    }
    std::vector<Record> all;
    for (const auto& chain : chains)
        all.insert(all.end(), chain.begin(), chain.end());
    return all;
}

TEST(EntryMemory, FreeingOneTableLeavesTheOtherWhole)
{
    ChainTable first;
    ChainTable second;
    Fill(first, "first ");
    const std::vector<Record> kept = Fill(second, "second ");

    FreeChains(first);
    for (const WordEntry* head : first)
        EXPECT_EQ(head, nullptr);
    EXPECT_EQ(Dump(second.Heads()), kept);

    // The freed table fills again, and the other is still untouched.
    const std::vector<Record> refilled = Fill(first, "again ");
    EXPECT_EQ(Dump(first.Heads()), refilled);
    EXPECT_EQ(Dump(second.Heads()), kept);
}

TEST(EntryMemory, FreeingAnEmptyTableTwiceIsHarmless)
{
    Dictionary heads;
    FreeChains(heads);
    FreeChains(heads);
    AddWord("egg", "n", "tamago", heads);
    ASSERT_NE(heads['e' - 'a'], nullptr);
    EXPECT_STREQ(heads['e' - 'a']->szMeaning, "tamago");
    FreeChains(heads);
    EXPECT_EQ(heads['e' - 'a'], nullptr);
}

}  // namespace
