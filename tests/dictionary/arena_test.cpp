// Entries come from memory owned by each dictionary: freeing one must leave
// every other whole, a freed one must fill again, and a move hands the
// entries over where they are. Work shared out over threads ends on the
// caller's thread, failures included.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "dictionary/dictionary.h"
#include "parallel.h"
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

static_assert(!std::is_copy_constructible_v<Dictionary> && !std::is_copy_assignable_v<Dictionary>);
static_assert(std::is_nothrow_move_constructible_v<Dictionary> && std::is_nothrow_move_assignable_v<Dictionary>);

TEST(DictionaryMove, HandsOverTheEntriesWhereTheyAre)
{
    Dictionary target;
    Fill(target, "overwritten ");  // released by the assignment below
    std::vector<Record> kept;
    const WordEntry* head = nullptr;
    {
        Dictionary source;
        kept = Fill(source, "moved ");
        head = source[0];
        Dictionary middle(std::move(source));
        EXPECT_TRUE(source.Empty());
        target = std::move(middle);
        EXPECT_TRUE(middle.Empty());
        // The emptied ones fill again on their own memory, and go out of
        // scope here: the entries they handed over must outlive them.
        AddWord("egg", "n", "tamago", source);
        EXPECT_EQ(Dump(source), (std::vector<Record>{{4, "egg", "n", "tamago", 0}}));
    }
    EXPECT_EQ(target[0], head);
    EXPECT_EQ(Dump(target), kept);

    Dictionary& alias = target;
    target = std::move(alias);
    EXPECT_EQ(Dump(target), kept);
}

TEST(DictionaryMove, DictionariesInAGrowingVectorKeepTheirEntries)
{
    std::vector<Dictionary> dictionaries;
    std::vector<std::vector<Record>> expected;
    for (int i = 0; i < 9; ++i) {  // several reallocations
        dictionaries.emplace_back();
        expected.push_back(Fill(dictionaries.back(), std::to_string(i) + " "));
    }
    for (std::size_t i = 0; i < dictionaries.size(); ++i)
        EXPECT_EQ(Dump(dictionaries[i]), expected[i]) << i;
}

TEST(RunParallel, RunsEveryItemOnce)
{
    constexpr std::size_t kItems = 1000;
    std::vector<std::atomic<int>> runs(kItems);
    RunParallel(kItems, 4, [&](std::size_t i) { ++runs[i]; });
    for (std::size_t i = 0; i < kItems; ++i)
        EXPECT_EQ(runs[i], 1) << i;
}

TEST(RunParallel, AFailureOnAnotherThreadIsThrownToTheCaller)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::atomic<bool> helperRan{false};
    const auto work = [&](std::size_t) {
        if (std::this_thread::get_id() != caller) {
            helperRan = true;
            throw std::runtime_error("helper failed");
        }
        // Slow on the caller's thread, so that the helpers take items too.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    try {
        RunParallel(200, 4, work);
        EXPECT_FALSE(helperRan) << "a helper failed and nothing was thrown";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "helper failed");
    }
    EXPECT_TRUE(helperRan) << "no helper thread could be started";

    EXPECT_THROW(RunParallel(10, 1, [](std::size_t i) {
                     if (i == 3)
                         throw std::length_error("on the caller");
                 }),
                 std::length_error);
}

}  // namespace
