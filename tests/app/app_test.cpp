// The program as a player starts it: the process, its exit status and
// several copies at once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/cp932.h"
#include "testing/temp_dir.h"
#include "testing/xvfb.h"

namespace {

// Starts the program in the folder with the arguments; its standard output
// and error go to out.txt and err.txt there.
pid_t StartGame(const TempDir& dir, const std::vector<std::string>& args = {}, bool bWithoutDisplay = false)
{
    std::vector<char*> argv = {const_cast<char*>(YORVEX_EXE)};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.Path().c_str()) != 0)
            _exit(126);
        freopen("out.txt", "w", stdout);
        freopen("err.txt", "w", stderr);
        if (bWithoutDisplay)
            unsetenv("DISPLAY");
        execv(YORVEX_EXE, argv.data());
        _exit(127);
    }
    return pid;
}

// Exit status of the process, or -1 when it did not end within the time.
int WaitForExit(pid_t pid, int timeoutMs = 10000)
{
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

unsigned long WaitForGameWindow(pid_t pid)
{
    for (int i = 0; i < 500; ++i) {
        std::istringstream ids(
            RunCommand("timeout 10 xdotool search --onlyvisible --pid " + std::to_string(pid) + " 2>/dev/null"));
        std::string id;
        while (ids >> id) {
            if (RunCommand("timeout 10 xdotool getwindowname " + id + " 2>/dev/null") == "もじつぎ\n")
                return std::stoul(id);
        }
        usleep(20000);
    }
    return 0;
}

TEST(Program, WithoutADisplayEndsWithAFailureAndSaysWhy)
{
    TempDir dir;
    dir.Write("aaa.dat", Sjis("tiger n 虎\r\n"));
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    const pid_t pid = StartGame(dir);
    const int status = WaitForExit(pid);
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_NE(status, 0);
    EXPECT_NE(status, -1) << "did not end";
    EXPECT_NE(ReadFile(dir.Path() / "err.txt").find("DISPLAY"), std::string::npos) << ReadFile(dir.Path() / "err.txt");
}


// Two copies run side by side; closing each, by OK or by Cancel, ends it
// with status 0.
TEST(Program, SeveralCopiesRunAndANormalCloseExitsWithZero)
{
    XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Ok());
    TempDir dir;
    dir.Write("aaa.dat", Sjis("tiger n 虎\r\nrabbit n うさぎ\r\n"));
    const pid_t first = StartGame(dir);
    const pid_t second = StartGame(dir);
    const unsigned long firstWindow = WaitForGameWindow(first);
    const unsigned long secondWindow = WaitForGameWindow(second);
    ASSERT_NE(firstWindow, 0u);
    ASSERT_NE(secondWindow, 0u);
    EXPECT_TRUE(SendKeys(firstWindow, "Escape"));
    EXPECT_EQ(WaitForExit(first), 0);
    // The other copy is still there until its own OK.
    EXPECT_EQ(waitpid(second, nullptr, WNOHANG), 0);
    EXPECT_TRUE(SendKeys(secondWindow, "Return"));
    EXPECT_EQ(WaitForExit(second), 0);
    EXPECT_EQ(ReadFile(dir.Path() / "err.txt"), "");
}

// The program takes no command line: whatever a launcher or file manager
// passes, the window opens as without it, says nothing, and a normal close
// exits with 0.
constexpr char kNotUtf8[] = "\x82\xa0 \xff";

class CommandLineTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CommandLineTest, IsIgnored)
{
    XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Ok());
    TempDir dir;
    dir.Write("aaa.dat", Sjis("tiger n 虎\r\nrabbit n うさぎ\r\n"));
    const pid_t pid = StartGame(dir, GetParam());
    const unsigned long window = WaitForGameWindow(pid);
    ASSERT_NE(window, 0u) << "no window; " << ReadFile(dir.Path() / "err.txt");
    EXPECT_TRUE(SendKeys(window, "Escape"));
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_EQ(ReadFile(dir.Path() / "out.txt"), "");
    // wxWidgets itself warns, before any code of ours runs, about an
    // argument that is not text in the locale's encoding.
    if (GetParam() != std::vector<std::string>{kNotUtf8}) {
        EXPECT_EQ(ReadFile(dir.Path() / "err.txt"), "");
    }
}

using Args = std::vector<std::string>;
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineTest,
                         testing::Values(Args{"foo.dat"}, Args{"aaa.dat"}, Args{"-x"}, Args{"--version"}, Args{"/?"},
                                         Args{"-h"}, Args{"--help"}, Args{"--verbose"}, Args{"-"}, Args{"--"},
                                         Args{"--theme=x"}, Args{"one", "-v", "--two=3", "/x"}, Args{""},
                                         Args{kNotUtf8}));

// The toolkit's own display option still works: with no DISPLAY at all the
// window shows on the display it names.
TEST(Program, TakesTheToolkitsDisplayOption)
{
    XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Ok());
    TempDir dir;
    dir.Write("aaa.dat", Sjis("tiger n 虎\r\n"));
    const pid_t pid = StartGame(dir, {"--display=" + xvfb.Display(), "foo.dat"}, true);
    const unsigned long window = WaitForGameWindow(pid);
    ASSERT_NE(window, 0u) << "no window; " << ReadFile(dir.Path() / "err.txt");
    EXPECT_TRUE(SendKeys(window, "Return"));
    EXPECT_EQ(WaitForExit(pid), 0);
    EXPECT_EQ(ReadFile(dir.Path() / "err.txt"), "");
}

}  // namespace
