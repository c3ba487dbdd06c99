// Loading a dictionary of one million records against two baselines measured
// in the same run on the same file: the file read into memory with its
// white-space separated tokens counted by a plain loop, and the tokens read
// with fscanf("%s"). The loader's counters give its time as a multiple of
// each baseline's.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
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

// Argument 1: the memory of the freed entries goes back to the system
// between loads, so that every load meets fresh pages as at start-up.
// Argument 0: it stays with the allocator and is used again.
void BM_LoadDictionary(benchmark::State& state)
{
    const bool freshPages = state.range(0) != 0;
    const GeneratedDictionary& file = File();
    WordEntry* table[kChainCount] = {};
    Clock::duration total{};
    for (auto _ : state) {
        const auto start = Clock::now();
        CDictionaryLoader loader;
        loader.LoadDictionary(table, file.Path().c_str());
        benchmark::DoNotOptimize(table[0]);
        total += Clock::now() - start;
        state.PauseTiming();
        FreeChains(table);
        if (freshPages)
            malloc_trim(0);
        state.ResumeTiming();
    }
    const double seconds = Seconds(total) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.Bytes()));
    if (g_dPlainSeconds > 0.0)
        state.counters["x_plain_loop"] = seconds / g_dPlainSeconds;
    if (g_dScanfSeconds > 0.0)
        state.counters["x_fscanf"] = seconds / g_dScanfSeconds;
    state.counters["entry_bytes"] = static_cast<double>(sizeof(WordEntry));
}

}  // namespace

// The baselines first, so that the loader can be compared with them.
BENCHMARK(BM_PlainLoopTokenCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FscanfTokenCount)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadDictionary)->ArgName("fresh_pages")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);
