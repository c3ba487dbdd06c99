// A million records loaded as the game loads them at start-up: in a fresh
// process. Each figure is a whole process, from its start to its end, and
// every run is a new process; the targets start in turn, round after round,
// so that the machine's load falls on all of them alike:
//
// - load:        the loader as the game runs it (pieces on every core);
// - one_by_one:  the loader reading record by record;
// - plain_read:  the file read into memory and its tokens counted by a plain
//                loop, the floor of any reader of the file;
// - touch:       fresh memory of the entries' size written page by page on
//                as many threads as the loader uses, each its own stretch,
//                and given back as the dictionary gives it back: the floor
//                of any loader that makes those entries;
// - touch_huge:  the same asking for transparent huge pages, which the
//                loader does not (see docs/performance.md).
//
// With --before=PROGRAM also "PROGRAM --child=load FILE", an older loader
// built into a program of its own that loads FILE and ends.
//
// Medians and minimums of --rounds rounds (15 unless given), wall time and
// the CPU time the process spent in user and system mode. --benchmark_out=FILE
// writes the medians as JSON; other --benchmark_ options are accepted and
// ignored, so tools/bench.sh can pass its arguments on.
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <sched.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "dictionary/dictionary.h"
#include "dictionary/loader.h"

extern char** environ;

namespace {

constexpr std::size_t kRecords = 1'000'000;

unsigned UsableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

bool IsBlank(unsigned char b) { return b == ' ' || (b >= 0x09 && b <= 0x0D); }

// The children: each does its one thing and ends.

int LoadChild(const char* path, LoadStrategy strategy)
{
    Dictionary dictionary;
    CDictionaryLoader loader;
    loader.SetStrategy(strategy);
    loader.LoadDictionary(dictionary, path);
    return dictionary.Empty() ? 1 : 0;
}

int PlainReadChild(const char* path)
{
    std::FILE* fp = std::fopen(path, "rb");
    if (fp == nullptr)
        return 1;
    std::fseek(fp, 0, SEEK_END);
    const auto bytes = static_cast<std::size_t>(std::ftell(fp));
    std::fseek(fp, 0, SEEK_SET);
    const std::unique_ptr<unsigned char[]> data(new unsigned char[bytes]);
    const std::size_t size = std::fread(data.get(), 1, bytes, fp);
    std::fclose(fp);
    std::size_t tokens = 0;
    bool inToken = false;
    for (std::size_t i = 0; i < size; ++i) {
        const bool blank = IsBlank(data[i]);
        tokens += !blank && !inToken;
        inToken = !blank;
    }
    return tokens > 0 ? 0 : 1;
}

int TouchChild(std::size_t bytes, unsigned threads, bool hugePages)
{
    // Aligned to huge pages, so that transparent ones can back all of it.
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t mapped = bytes + kHugePage;
    void* memory = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return 1;
    char* const base = static_cast<char*>(memory) + (kHugePage - reinterpret_cast<std::uintptr_t>(memory) % kHugePage) % kHugePage;
    if (hugePages)
        madvise(base, bytes, MADV_HUGEPAGE);
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t share = (bytes / threads + kHugePage - 1) / kHugePage * kHugePage;
    const auto onEveryThread = [&](auto work) {
        std::vector<std::thread> helpers;
        for (unsigned t = 1; t < threads; ++t)
            helpers.emplace_back(work, t);
        work(0u);
        for (std::thread& helper : helpers)
            helper.join();
    };
    onEveryThread([&](unsigned t) {
        for (std::size_t at = t * share; at < std::min(bytes, (t + 1) * share); at += page)
            static_cast<volatile char*>(base)[at] = 1;
    });
    // Given back as the dictionary gives back its entries: the pages dropped
    // on every thread, then the mapping.
    onEveryThread([&](unsigned t) {
        if (t * share < bytes)
            madvise(base + t * share, std::min(share, bytes - t * share), MADV_DONTNEED);
    });
    munmap(memory, mapped);
    return 0;
}

// The parent.

struct Run {
    double wall = 0;  // milliseconds
    double user = 0;
    double system = 0;
};

std::optional<Run> Spawn(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return Run{std::chrono::duration<double, std::milli>(end - start).count(), ms(usage.ru_utime),
               ms(usage.ru_stime)};
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Target {
    const char* name;
    std::vector<std::string> args;
    std::string program;
    std::vector<Run> runs;

    double MedianOf(double Run::*field) const
    {
        std::vector<double> values;
        for (const Run& run : runs)
            values.push_back(run.*field);
        return Median(values);
    }
    double Min() const
    {
        double least = runs.front().wall;
        for (const Run& run : runs)
            least = std::min(least, run.wall);
        return least;
    }
};

std::optional<std::string_view> Option(std::string_view arg, std::string_view name)
{
    if (arg.substr(0, name.size()) != name || arg.size() <= name.size() || arg[name.size()] != '=')
        return std::nullopt;
    return arg.substr(name.size() + 1);
}

int RunParent(int argc, char** argv)
{
    int rounds = 15;
    std::string out;
    std::string before;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (const auto count = Option(arg, "--rounds"))
            rounds = std::max(1, std::atoi(std::string(*count).c_str()));
        else if (const auto file = Option(arg, "--benchmark_out"))
            out = *file;
        else if (const auto program = Option(arg, "--before"))
            before = *program;
        else if (arg.substr(0, 12) != "--benchmark_") {
            std::fprintf(stderr, "usage: fresh_load_bench [--rounds=N] [--before=PROGRAM] [--benchmark_out=FILE]\n");
            return 2;
        }
    }

    const GeneratedDictionary file(kRecords);
    const std::string kSelf = "/proc/self/exe";
    const unsigned threads = UsableCores();
    const std::string path = file.Path().string();
    const std::string entryBytes = std::to_string(kRecords * sizeof(WordEntry));
    std::vector<Target> targets = {
        {"load", {"fresh_load_bench", "--child=load", path}, kSelf, {}},
        {"one_by_one", {"fresh_load_bench", "--child=one_by_one", path}, kSelf, {}},
        {"plain_read", {"fresh_load_bench", "--child=plain_read", path}, kSelf, {}},
        {"touch", {"fresh_load_bench", "--child=touch", entryBytes, std::to_string(threads)}, kSelf, {}},
        {"touch_huge", {"fresh_load_bench", "--child=touch_huge", entryBytes, std::to_string(threads)}, kSelf, {}},
    };
    if (!before.empty())
        targets.push_back({"load_before", {before, "--child=load", path}, before, {}});
    // Once each untimed, so that the file is in the page cache for all.
    for (const Target& target : targets)
        Spawn(target.program, target.args);
    for (int round = 0; round < rounds; ++round) {
        // A different target first in every round.
        for (std::size_t k = 0; k < targets.size(); ++k) {
            Target& target = targets[(k + static_cast<std::size_t>(round)) % targets.size()];
            const std::optional<Run> run = Spawn(target.program, target.args);
            if (!run) {
                std::fprintf(stderr, "%s failed\n", target.name);
                return 1;
            }
            target.runs.push_back(*run);
        }
    }

    const double floor = targets[2].MedianOf(&Run::wall);
    std::printf("%zu records, %zu bytes, %zu bytes of entries; %u usable cores; %d rounds\n", kRecords,
                file.Bytes(), kRecords * sizeof(WordEntry), threads, rounds);
    std::printf("%-12s %10s %10s %10s %10s %12s\n", "target", "median ms", "min ms", "user ms", "sys ms",
                "x plain_read");
    for (const Target& target : targets) {
        const double wall = target.MedianOf(&Run::wall);
        std::printf("%-12s %10.1f %10.1f %10.1f %10.1f %12.2f\n", target.name, wall, target.Min(),
                    target.MedianOf(&Run::user), target.MedianOf(&Run::system), wall / floor);
    }
    if (!out.empty()) {
        std::FILE* fp = std::fopen(out.c_str(), "w");
        if (fp == nullptr)
            return 1;
        std::fprintf(fp, "{\n  \"context\": {\"records\": %zu, \"usable_cores\": %u, \"rounds\": %d},\n  \"benchmarks\": [\n",
                     kRecords, threads, rounds);
        for (std::size_t k = 0; k < targets.size(); ++k) {
            const Target& target = targets[k];
            std::fprintf(fp,
                         "    {\"name\": \"fresh_%s\", \"median_ms\": %.2f, \"min_ms\": %.2f, \"user_ms\": %.2f, "
                         "\"sys_ms\": %.2f, \"x_plain_read\": %.3f}%s\n",
                         target.name, target.MedianOf(&Run::wall), target.Min(), target.MedianOf(&Run::user),
                         target.MedianOf(&Run::system), target.MedianOf(&Run::wall) / floor,
                         k + 1 < targets.size() ? "," : "");
        }
        std::fprintf(fp, "  ]\n}\n");
        std::fclose(fp);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc >= 2) {
        const std::string_view mode = argv[1];
        if (mode == "--child=load" && argc == 3)
            return LoadChild(argv[2], LoadStrategy::kPiecesInParallel);
        if (mode == "--child=one_by_one" && argc == 3)
            return LoadChild(argv[2], LoadStrategy::kOneByOne);
        if (mode == "--child=plain_read" && argc == 3)
            return PlainReadChild(argv[2]);
        if ((mode == "--child=touch" || mode == "--child=touch_huge") && argc == 4)
            return TouchChild(std::strtoull(argv[2], nullptr, 10),
                              std::max(1u, static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))),
                              mode == "--child=touch_huge");
    }
    return RunParent(argc, argv);
}
