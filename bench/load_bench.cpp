// Loading a dictionary of one million records against two baselines measured
// in the same run on the same file: the file read into memory with its
// white-space separated tokens counted by a plain loop, and the tokens read
// with fscanf("%s"). The loader's counters give its time as a multiple of
// each baseline's. A third figure is the cost of the entries' memory alone.
//
// The loader runs on every core the process may use (threads:0) and limited
// to one and two threads, as on small machines, and one by one. All of it
// runs inside one warm process that reuses memory it has just given back;
// what the game meets at start-up, a fresh process, is fresh_load's.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench_support.h"
#include "dictionary/dictionary.h"
#include "dictionary/loader.h"

namespace {

constexpr std::size_t kRecords = 1'000'000;

const GeneratedDictionary& File()
{
    static const GeneratedDictionary file(kRecords);
    return file;
}

// Seconds per iteration of each baseline, once it has run.
double g_dPlainSeconds = 0.0;
double g_dScanfSeconds = 0.0;
double g_dMemorySeconds = 0.0;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

bool IsBlank(unsigned char b) { return b == ' ' || (b >= 0x09 && b <= 0x0D); }

void BM_PlainLoopTokenCount(benchmark::State& state)
{
    const GeneratedDictionary& file = File();
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        std::FILE* fp = std::fopen(file.Path().c_str(), "rb");
        const std::unique_ptr<unsigned char[]> bytes(new unsigned char[file.Bytes()]);
        const std::size_t size = std::fread(bytes.get(), 1, file.Bytes(), fp);
        std::fclose(fp);
        std::size_t tokens = 0;
        bool inToken = false;
        for (std::size_t i = 0; i < size; ++i) {
            const bool blank = IsBlank(bytes[i]);
            tokens += !blank && !inToken;
            inToken = !blank;
        }
        benchmark::DoNotOptimize(tokens);
        total += Clock::now() - start;
    }
    g_dPlainSeconds = Seconds(total) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Bytes()));
}

void BM_FscanfTokenCount(benchmark::State& state)
{
    const GeneratedDictionary& file = File();
    // Longer than any token of the generated file.
    std::vector<char> token(file.LongestToken() + 64);
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        std::FILE* fp = std::fopen(file.Path().c_str(), "r");
        std::size_t tokens = 0;
        while (std::fscanf(fp, "%s", token.data()) == 1)
            ++tokens;
        std::fclose(fp);
        benchmark::DoNotOptimize(tokens);
        total += Clock::now() - start;
    }
    g_dScanfSeconds = Seconds(total) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Bytes()));
}

// The floor under any loader that builds these records: fresh memory for a
// million entries, written page by page and given back.
void BM_ProvideEntryMemory(benchmark::State& state)
{
    const std::size_t bytes = kRecords * sizeof(WordEntry);
    const long page = sysconf(_SC_PAGESIZE);
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED) {
            state.SkipWithError("mmap failed");
            return;
        }
        for (std::size_t at = 0; at < bytes; at += static_cast<std::size_t>(page))
            static_cast<volatile char*>(memory)[at] = 1;
        munmap(memory, bytes);
        total += Clock::now() - start;
    }
    const double seconds = Seconds(total) / static_cast<double>(state.iterations());
    g_dMemorySeconds = seconds;
    if (g_dPlainSeconds > 0.0)
        state.counters["x_plain_loop"] = seconds / g_dPlainSeconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * File().Bytes()));
}

// Every load meets fresh pages, as at start-up: FreeChains gives the
// entries' memory back to the system. The argument is the loader's thread
// limit, 0 for one thread per core.
void LoadMillion(benchmark::State& state, LoadStrategy strategy)
{
    const GeneratedDictionary& file = File();
    const auto threads = static_cast<unsigned>(state.range(0));
    Dictionary table;
    const auto load = [&] {
        CDictionaryLoader loader;
        loader.SetParallelism(threads);
        loader.SetStrategy(strategy);
        loader.LoadDictionary(table, file.Path().c_str());
    };
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        load();
        benchmark::DoNotOptimize(table[0]);
        total += Clock::now() - start;
        state.PauseTiming();
        FreeChains(table);
        malloc_trim(0);
        state.ResumeTiming();
    }
    const double seconds = Seconds(total) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Bytes()));
    if (g_dPlainSeconds > 0.0)
        state.counters["x_plain_loop"] = seconds / g_dPlainSeconds;
    if (g_dScanfSeconds > 0.0)
        state.counters["x_fscanf"] = seconds / g_dScanfSeconds;
    // What the loader costs beyond the memory of its entries.
    if (g_dPlainSeconds > 0.0 && g_dMemorySeconds > 0.0)
        state.counters["x_plain_beyond_memory"] = (seconds - g_dMemorySeconds) / g_dPlainSeconds;
    state.counters["entry_bytes"] = static_cast<double>(sizeof(WordEntry));
}

void BM_LoadDictionary(benchmark::State& state) { LoadMillion(state, LoadStrategy::kPiecesInParallel); }
void BM_LoadDictionary_one_by_one(benchmark::State& state) { LoadMillion(state, LoadStrategy::kOneByOne); }

// The shipped dictionary, as the game loads it at start-up.
void BM_LoadShippedDictionary(benchmark::State& state)
{
    if (!std::filesystem::exists(kShippedDictionary)) {
        state.SkipWithError("no data/aaa.dat");
        return;
    }
    Dictionary table;
    std::size_t entries = 0;
    for (auto _ : state) {
        CDictionaryLoader loader;
        loader.LoadDictionary(table, kShippedDictionary);
        state.PauseTiming();
        entries = 0;
        for (WordEntry* head : table)
            for (const WordEntry* entry = head; entry != nullptr; entry = entry->pNext)
                ++entries;
        FreeChains(table);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(kShippedDictionary)));
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["entry_MiB"] = static_cast<double>(entries * sizeof(WordEntry)) / (1 << 20);
}

}  // namespace

// The baselines first, so that the loader can be compared with them.
BENCHMARK(BM_PlainLoopTokenCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FscanfTokenCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ProvideEntryMemory)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadDictionary)->ArgName("threads")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadDictionary_one_by_one)->ArgName("threads")->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadShippedDictionary)->Unit(benchmark::kMillisecond);
