// Start-up: the time from starting a process to its first window mapped on
// the screen, and the process's resident memory once that window is up, for
// the game with the shipped dictionary and for an empty wxWidgets dialog,
// both started the same way on a private Xvfb.
#include <benchmark/benchmark.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench_support.h"
#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "testing/process.h"
#include "testing/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

const XvfbServer& Server()
{
    static const XvfbServer server;
    return server;
}

// Starts program in folder, waits for the first top-level window it maps,
// and returns the seconds that took; resident memory a moment later goes to
// residentKiB. Negative seconds when no window came within ten seconds.
double TimeToWindow(const std::string& program, const std::filesystem::path& folder, long& residentKiB)
{
    Display* display = XOpenDisplay(Server().Display().c_str());
    if (display == nullptr)
        return -1.0;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", Server().Display().c_str(), 1);
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    double seconds = -1.0;
    const int fd = ConnectionNumber(display);
    while (Clock::now() - start < std::chrono::seconds(10)) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect && seconds < 0)
                seconds = std::chrono::duration<double>(Clock::now() - start).count();
        }
        if (seconds >= 0)
            break;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{0, 10'000};
        select(fd + 1, &readable, nullptr, nullptr, &wait);
    }
    // Let the first paint finish before reading the memory.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    residentKiB = ResidentKiB(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    return seconds;
}

void Run(benchmark::State& state, const std::string& program, const std::filesystem::path& folder)
{
    if (Server().Display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    long resident = 0;
    for (auto _ : state) {
        const double seconds = TimeToWindow(program, folder, resident);
        if (seconds < 0) {
            state.SkipWithError("no window within ten seconds");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.counters["rss_KiB"] = static_cast<double>(resident);
}

void BM_StartupEmptyDialog(benchmark::State& state)
{
    Run(state, YORVEX_EMPTY_DIALOG, std::filesystem::temp_directory_path());
}

// The game reads "aaa.dat" from its current directory: the shipped one, or
// an empty one to tell the dictionary's share from the window's.
void BM_StartupGame(benchmark::State& state)
{
    const bool shipped = state.range(0) != 0;
    if (std::string(YORVEX_GAME).empty()) {
        state.SkipWithError("the game is not built");
        return;
    }
    if (shipped && !std::filesystem::exists(kShippedDictionary)) {
        state.SkipWithError("no data/aaa.dat");
        return;
    }
    const GeneratedDictionary empty(0);
    Run(state, YORVEX_GAME,
        shipped ? std::filesystem::path(kShippedDictionary).parent_path() : empty.Path().parent_path());
    if (shipped) {
        WordEntry* table[kChainCount] = {};
        CDictionaryLoader loader;
        loader.LoadDictionary(table, kShippedDictionary);
        std::size_t entries = 0;
        for (WordEntry* head : table)
            for (const WordEntry* entry = head; entry != nullptr; entry = entry->pNext)
                ++entries;
        FreeChains(table);
        state.counters["entries"] = static_cast<double>(entries);
        state.counters["entry_KiB"] = static_cast<double>(entries * sizeof(WordEntry)) / 1024.0;
    }
}

}  // namespace

BENCHMARK(BM_StartupEmptyDialog)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupGame)->ArgName("shipped_dictionary")->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
