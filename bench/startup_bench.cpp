// Start-up, seen from outside the process on a private Xvfb, as a user sees
// it: the time from starting the program to the end of its window's first
// paint, and to the first key the window answers.
//
// Paint: the window's drawing is watched with the X Damage extension from
// the moment the first top-level window maps; the end of the first paint
// is the last damage before the window, once drawn on, stays still for a
// quiet spell (its picture is read after every damage to tell the blank
// window of the map from a drawn one). The
// time to the map alone says nothing: wxGTK maps a dialog before its
// init-dialog handler runs, so the map comes before the window's start.
//
// Key: in a second start the benchmark gives the window the keyboard as
// soon as it maps and presses Tab, Tab and "a" through XTest (from OK over
// Cancel to the player's box, which then shows "a"). The window's picture
// is read after every damage; the key is answered at the first damage from
// which on the picture stays the final one, which shows the "a".
//
// Close: in a third start the benchmark presses Esc through XTest as soon as
// the window maps, and times the press to the end of the process: with a
// million records the load is still running then, and the window must
// close without waiting for it.
//
// The targets (an empty wxWidgets dialog; the game with an empty list, the
// shipped list and a million records; with --before=PROGRAM also an older
// build of the game on the same lists) start in turn, round after round,
// so that the machine's load falls on all of them alike. Medians of
// --starts rounds (15 unless given); --benchmark_out=FILE writes the
// figures as JSON, as the other benchmarks do. Other --benchmark_ options
// are accepted and ignored, so tools/bench.sh can pass its arguments on.
//
// Every target runs with GTK's animations and the blinking caret turned off
// (a settings.ini of its own): otherwise the theme's 200 ms transitions and
// the caret would keep the picture moving after the window has answered.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench_support.h"
#include "testing/process.h"
#include "testing/xvfb.h"

namespace {

using Clock = std::chrono::steady_clock;

// No damage for this long after the last one: the paint has ended.
constexpr auto kQuiet = std::chrono::milliseconds(400);
// ... or this long, where the window still shows what it showed as it mapped.
constexpr auto kBlankQuiet = std::chrono::seconds(3);
constexpr auto kGiveUp = std::chrono::seconds(20);
constexpr std::size_t kMillion = 1'000'000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Target {
    std::string name;
    std::string program;
    std::filesystem::path folder;
    bool answersKeys;  // the empty dialog has no box to type into
};

struct Start {
    double paintMs = -1;   // to the end of the first paint
    double mapMs = -1;     // to the first map, for comparison with older figures
    double keyMs = -1;     // to the first key answered (key starts only)
    long residentKiB = -1; // after the paint
    std::uint64_t finalPicture = 0;
};

std::uint64_t Hash(const char* data, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= static_cast<unsigned char>(data[i]);
        hash *= 1099511628211ull;
    }
    return hash;
}

int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

class Watcher {
public:
    Watcher(const std::string& display, const std::filesystem::path& config)
        : m_display(XOpenDisplay(display.c_str())), m_config(config.string())
    {
        int error = 0;
        if (m_display == nullptr || !XDamageQueryExtension(m_display, &m_damageEvent, &error)) {
            m_ok = false;
            return;
        }
        int testEvent = 0;
        int major = 0;
        int minor = 0;
        if (!XTestQueryExtension(m_display, &testEvent, &error, &major, &minor)) {
            m_ok = false;
            return;
        }
        XSetErrorHandler(IgnoreXErrors);
        XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~Watcher()
    {
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    bool Ok() const { return m_ok; }

    Start Run(const Target& target, bool pressKeys)
    {
        Start result;
        XSync(m_display, True);  // drop what earlier starts left
        const auto start = Clock::now();
        const pid_t pid = Spawn(target);

        Window window = 0;
        Damage damage = 0;
        auto lastDamage = start;
        bool drawn = false;
        std::vector<std::pair<double, std::uint64_t>> pictures;
        const int fd = ConnectionNumber(m_display);
        while (Clock::now() - start < kGiveUp) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapNotify && window == 0 && !event.xmap.override_redirect) {
                    window = event.xmap.window;
                    result.mapMs = Ms(Clock::now() - start);
                    damage = XDamageCreate(m_display, window, XDamageReportNonEmpty);
                    if (pressKeys)
                        PressKeys(window);
                    XSync(m_display, False);
                } else if (event.type == m_damageEvent + XDamageNotify && window != 0) {
                    lastDamage = Clock::now();
                    XDamageSubtract(m_display, damage, None, None);
                    pictures.emplace_back(Ms(lastDamage - start), Picture(window));
                    drawn = drawn || pictures.back().second != pictures.front().second;
                }
            }
            // The map itself damages the window with its blank background;
            // the quiet spell counts once the program has drawn something
            // (a long load before the first paint is no quiet spell).
            const auto quiet = Clock::now() - lastDamage;
            if (!pictures.empty() && ((drawn && quiet > kQuiet) || quiet > kBlankQuiet))
                break;
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(fd, &readable);
            timeval wait{0, 5'000};
            select(fd + 1, &readable, nullptr, nullptr, &wait);
        }
        if (!pictures.empty()) {
            result.paintMs = pictures.back().first;
            result.residentKiB = ResidentKiB(pid);
            result.finalPicture = pictures.back().second;
            if (pressKeys) {
                result.finalPicture = pictures.back().second;
                std::size_t first = pictures.size() - 1;
                while (first > 0 && pictures[first - 1].second == result.finalPicture)
                    --first;
                result.keyMs = pictures[first].first;
                if (std::getenv("YORVEX_STARTUP_TRACE") != nullptr)
                    for (const auto& [ms, hash] : pictures)
                        std::fprintf(stderr, "  %8.1f ms %016llx\n", ms, static_cast<unsigned long long>(hash));
            }
        }
        if (damage != 0)
            XDamageDestroy(m_display, damage);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        XSync(m_display, True);
        return result;
    }

    // Milliseconds from Esc, pressed as the window maps, to the end of the
    // process; -1 when it did not end.
    double CloseAtMap(const Target& target)
    {
        XSync(m_display, True);
        const auto start = Clock::now();
        const pid_t pid = Spawn(target);
        std::optional<Clock::time_point> pressed;
        double result = -1;
        while (Clock::now() - start < kGiveUp) {
            while (!pressed && XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapNotify && !event.xmap.override_redirect) {
                    PressKeys(event.xmap.window, {XK_Escape});
                    XSync(m_display, False);
                    pressed = Clock::now();
                }
            }
            if (pressed && waitpid(pid, nullptr, WNOHANG) == pid) {
                result = Ms(Clock::now() - *pressed);
                break;
            }
            timeval wait{0, 1'000};
            select(0, nullptr, nullptr, nullptr, &wait);
        }
        if (result < 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        XSync(m_display, True);
        return result;
    }

private:
    pid_t Spawn(const Target& target)
    {
        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir(target.folder.c_str()) != 0)
                _exit(126);
            setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 2);
            execl(target.program.c_str(), target.program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return pid;
    }

    void PressKeys(Window window, std::initializer_list<KeySym> keys = {XK_Tab, XK_Tab, XK_a})
    {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        for (KeySym key : keys) {
            const KeyCode code = XKeysymToKeycode(m_display, key);
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
            XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        }
    }

    // A digest of the window's whole picture as it is now.
    std::uint64_t Picture(Window window)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
            return 0;
        XImage* image =
            XGetImage(m_display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image == nullptr)
            return 0;
        const std::uint64_t hash =
            Hash(image->data, static_cast<std::size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return hash;
    }

    Display* m_display;
    std::string m_config;
    int m_damageEvent = 0;
    bool m_ok = true;
};

double Median(std::vector<double> values)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Quantile(std::vector<double> values, double q)
{
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

struct Figures {
    std::vector<double> paint, map, key, resident;
    std::vector<double> close;  // Esc at the map to the end of the process
    int keyIgnored = 0;  // key starts whose final picture was the unkeyed one
};

std::optional<std::string> Option(std::string_view arg, std::string_view name)
{
    if (arg.substr(0, name.size()) == name && arg.size() > name.size() && arg[name.size()] == '=')
        return std::string(arg.substr(name.size() + 1));
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    int starts = 15;
    std::string before;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (auto v = Option(arg, "--starts"))
            starts = std::max(1, std::stoi(*v));
        else if (auto b = Option(arg, "--before"))
            before = *b;
        else if (auto o = Option(arg, "--benchmark_out"))
            out = *o;
        else if (arg.substr(0, 12) != "--benchmark_") {
            std::fprintf(stderr, "usage: startup_bench [--starts=N] [--before=PROGRAM] [--benchmark_out=FILE]\n");
            return 2;
        }
    }
    if (const char* env = std::getenv("YORVEX_STARTUP_BEFORE"); before.empty() && env != nullptr)
        before = env;

    const XvfbServer server;
    if (!server.Ok()) {
        std::fprintf(stderr, "startup_bench: Xvfb did not start\n");
        return 1;
    }
    // GTK's settings for the targets, in the empty list's folder.
    const GeneratedDictionary empty(0);
    const std::filesystem::path config = empty.Path().parent_path() / "config";
    std::filesystem::create_directories(config / "gtk-3.0");
    std::ofstream(config / "gtk-3.0" / "settings.ini")
        << "[Settings]\ngtk-enable-animations = false\ngtk-cursor-blink = false\n";
    Watcher watcher(server.Display(), config);
    if (!watcher.Ok()) {
        std::fprintf(stderr, "startup_bench: the X server lacks the Damage or XTest extension\n");
        return 1;
    }

    std::fprintf(stderr, "writing a dictionary of %zu records...\n", kMillion);
    const GeneratedDictionary million(kMillion);
    const std::filesystem::path shipped = std::filesystem::path(kShippedDictionary).parent_path();

    std::vector<Target> targets = {
        {"empty wx dialog", YORVEX_EMPTY_DIALOG, std::filesystem::temp_directory_path(), false},
        {"game, empty list", YORVEX_GAME, empty.Path().parent_path(), true},
        {"game, shipped list", YORVEX_GAME, shipped, true},
        {"game, 1,000,000 records", YORVEX_GAME, million.Path().parent_path(), true},
    };
    if (!before.empty()) {
        targets.push_back({"before: game, empty list", before, empty.Path().parent_path(), true});
        targets.push_back({"before: game, shipped list", before, shipped, true});
        targets.push_back({"before: game, 1,000,000 records", before, million.Path().parent_path(), true});
    }

    // One start of each first, not counted: the file cache and the X
    // server's fonts warm up.
    std::map<std::string, std::uint64_t> unkeyed;
    for (const Target& target : targets)
        unkeyed[target.name] = watcher.Run(target, false).finalPicture;

    std::map<std::string, Figures> figures;
    for (int round = 0; round < starts; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round + 1, starts);
        // Each round in another order, so no target always follows the same one.
        for (std::size_t k = 0; k < targets.size(); ++k) {
            const Target& target = targets[(k + static_cast<std::size_t>(round)) % targets.size()];
            Figures& f = figures[target.name];
            const Start paint = watcher.Run(target, false);
            f.paint.push_back(paint.paintMs);
            f.map.push_back(paint.mapMs);
            f.resident.push_back(static_cast<double>(paint.residentKiB));
            if (target.answersKeys) {
                const Start key = watcher.Run(target, true);
                if (key.finalPicture == unkeyed[target.name] || key.finalPicture == 0)
                    ++f.keyIgnored;
                else
                    f.key.push_back(key.keyMs);
                f.close.push_back(watcher.CloseAtMap(target));
            }
        }
    }

    const double emptyDialog = Median(figures[targets[0].name].paint);
    std::printf("\nstart-up, medians of %d interleaved starts (ms; 10th to 90th percentile in brackets)\n", starts);
    std::printf("%-34s %22s %22s %22s %10s %12s\n", "", "to the painted window", "to the first key",
                "Esc at the map to exit", "to the map", "resident");
    std::string json = "{\n  \"starts\": " + std::to_string(starts) + ",\n  \"targets\": [\n";
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Figures& f = figures[targets[i].name];
        const double paint = Median(f.paint);
        const double key = Median(f.key);
        char paintText[64];
        char keyText[64] = "-";
        char closeText[64] = "-";
        std::snprintf(paintText, sizeof paintText, "%.1f [%.0f-%.0f]", paint, Quantile(f.paint, 0.1),
                      Quantile(f.paint, 0.9));
        if (targets[i].answersKeys)
        {
            std::snprintf(keyText, sizeof keyText, "%.1f [%.0f-%.0f]", key, Quantile(f.key, 0.1),
                          Quantile(f.key, 0.9));
            std::snprintf(closeText, sizeof closeText, "%.1f [%.0f-%.0f]", Median(f.close), Quantile(f.close, 0.1),
                          Quantile(f.close, 0.9));
        }
        std::printf("%-34s %22s %22s %22s %10.1f %9.1f MiB\n", targets[i].name.c_str(), paintText, keyText,
                    closeText, Median(f.map), Median(f.resident) / 1024.0);
        if (f.keyIgnored > 0)
            std::printf("%-34s %d key start(s) left out: the keys changed nothing\n", "", f.keyIgnored);
        char line[512];
        std::snprintf(line, sizeof line,
                      "    {\"name\": \"%s\", \"paint_ms\": %.2f, \"key_ms\": %.2f, \"close_ms\": %.2f, "
                      "\"map_ms\": %.2f, \"resident_KiB\": %.0f, \"paint_ratio_to_empty_dialog\": %.3f}%s\n",
                      targets[i].name.c_str(), paint, key, Median(f.close), Median(f.map), Median(f.resident),
                      paint / emptyDialog,
                      i + 1 < targets.size() ? "," : "");
        json += line;
    }
    json += "  ]\n}\n";

    // The targets as ratios of the same run.
    const auto ratio = [&](const std::string& a, const std::string& b) {
        return Median(figures[a].paint) / Median(figures[b].paint);
    };
    const auto report = [&](const char* what, double value, double goal) {
        std::printf("%-58s %.3fx (target <= %.2fx: %s)\n", what, value, goal, value <= goal ? "met" : "NOT met");
    };
    std::printf("\nto the painted window, as ratios of this run:\n");
    for (const std::string prefix : {"", "before: "}) {
        if (!prefix.empty() && before.empty())
            continue;
        std::printf("%s\n", prefix.empty() ? "this build:" : "the older build:");
        report("  shipped list / empty list", ratio(prefix + "game, shipped list", prefix + "game, empty list"), 1.02);
        report("  1,000,000 records / empty list",
               ratio(prefix + "game, 1,000,000 records", prefix + "game, empty list"), 1.5);
        report("  game (shipped list) / empty dialog", ratio(prefix + "game, shipped list", targets[0].name), 1.5);
        report("  game (empty list) / empty dialog", ratio(prefix + "game, empty list", targets[0].name), 1.5);
    }
    if (!out.empty()) {
        std::ofstream file(out);
        file << json;
    }
    return 0;
}
