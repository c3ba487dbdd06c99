// One turn of the decide button: on a dictionary of one million words whose
// asked-for chain has 100,000 used entries before its first unused one, and
// on the shipped dictionary.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "game/game.h"
#include "testing/game_state.h"

namespace {

constexpr int kWords = 1'000'000;
constexpr int kUsedBeforeFirstUnused = 100'000;
constexpr int kChainT = 't' - 'a';

void BM_TurnPastUsedEntries(benchmark::State& state)
{
    // Start with no dictionary, then add the words directly.
    FakeBoxes boxes;
    boxes.record = false;
    CYorvexGame game;
    game.SetExchange(&boxes);
    game.StartGame();

    // Chain t, from its head: 100,000 used entries, then 100,000 unused ones.
    // The other 800,000 words fill the other chains.
    for (int i = 0; i < kWords - 2 * kUsedBeforeFirstUnused; ++i) {
        const char word[] = {static_cast<char>('a' + (i % 25 < kChainT ? i % 25 : i % 25 + 1)), 'o', 'x', '\0'};
        AddWord(word, "n", "\x8c\xa2", State(game).m_apHead);
    }
    for (int i = 0; i < 2 * kUsedBeforeFirstUnused; ++i)
        AddWord("tot", "n", "\x8c\xa2", State(game).m_apHead);
    WordEntry* entry = State(game).m_apHead[kChainT];
    for (int i = 0; i < kUsedBeforeFirstUnused; ++i, entry = entry->pNext)
        entry->nUsed = 1;
    WordEntry* const firstUnused = entry;

    for (auto _ : state) {
        // The player answers "start" with a word of chain t ending in t; it
        // is not in the dictionary, so its lookup walks the whole chain.
        boxes[Field::You] = "tat";
        boxes[Field::Next] = "t";
        game.OnDecide();
        // Keep the used prefix at its length for the next turn.
        firstUnused->nUsed = 0;
    }
    if (State(game).m_pCandidate != firstUnused)
        state.SkipWithError("the computer did not play the first unused entry");
}

void BM_TurnShippedDictionary(benchmark::State& state)
{
    if (!std::filesystem::exists(kShippedDictionary)) {
        state.SkipWithError("no data/aaa.dat");
        return;
    }
    FakeBoxes boxes;
    boxes.record = false;
    CYorvexGame game;
    game.SetExchange(&boxes);
    game.SetDictionary(LoadDictionaryFile(kShippedDictionary));
    game.StartGame();

    // The player always plays a proper word: the next initial, a vowel and a
    // letter that walks through the alphabet, so every chain gets asked.
    int letter = 0;
    for (auto _ : state) {
        std::string& next = boxes[Field::Next];
        if (next.size() != 1 || next[0] < 'a' || next[0] > 'z')
            next = "t";
        std::string& word = boxes[Field::You];
        word = next;
        word += 'e';
        word += static_cast<char>('a' + letter);
        letter = (letter + 1) % 26;
        game.OnDecide();
        if (State(game).m_pCandidate == nullptr) {
            // The chain ran out: start the marks afresh, outside the timing.
            state.PauseTiming();
            for (WordEntry* head : State(game).m_apHead)
                for (WordEntry* e = head; e != nullptr; e = e->pNext)
                    e->nUsed = 0;
            state.ResumeTiming();
        }
    }
}

}  // namespace

BENCHMARK(BM_TurnPastUsedEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnShippedDictionary)->Unit(benchmark::kMicrosecond);
