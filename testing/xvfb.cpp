/*
 * Forks and execs a private Xvfb, reads its display number from a pipe, and finds and drives
 * windows by running xdotool in a shell. The constructor puts the number into DISPLAY, which
 * xdotool and programs started later inherit, so create the server before calling the window
 * functions. The destructor stops and reaps the server but leaves DISPLAY as it is.
 */
#include "testing/xvfb.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

XvfbServer::XvfbServer()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    const std::string fd = std::to_string(fds[1]);
    const pid_t parent = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        // The server ends with the test process, even when that is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal will come; a changed parent pid
        // shows that.
        if (getppid() != parent)
            _exit(1);
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // -displayfd lets the server pick a display that no other run holds.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent must drop its own write end, or the read loop would never see end of file when
    // the server dies without announcing a display.
    close(fds[1]);
    if (m_pid < 0) {
        close(fds[0]);
        return;
    }
    std::string number;
    char ch = 0;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    close(fds[0]);
    // No digits means no display was announced: Ok() is then false although m_pid is positive, and
    // the destructor still reaps the child.
    if (number.empty())
        return;
    m_display = ":" + number;
    setenv("DISPLAY", m_display.c_str(), 1);
}

XvfbServer::~XvfbServer()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

std::string RunCommand(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
        out += buffer.data();
    pclose(pipe);
    return out;
}

unsigned long FindOwnWindow(const std::string& titleUtf8)
{
    std::istringstream ids(RunCommand("timeout 10 xdotool search --onlyvisible --pid " + std::to_string(getpid()) +
                                      " 2>/dev/null"));
    std::string id;
    while (ids >> id) {
        std::string name = RunCommand("timeout 10 xdotool getwindowname " + id + " 2>/dev/null");
        // The name arrives with a line end, which would spoil the exact comparison.
        while (!name.empty() && name.back() == '\n')
            name.pop_back();
        if (name == titleUtf8)
            return std::stoul(id);
    }
    return 0;
}

bool SendKeys(unsigned long window, const std::string& keys)
{
    const std::string id = std::to_string(window);
    return std::system(("timeout 10 xdotool windowfocus --sync " + id + " key --clearmodifiers " + keys).c_str()) == 0;
}

bool TypeText(unsigned long window, const std::string& text)
{
    const std::string id = std::to_string(window);
    return std::system(("timeout 10 xdotool windowfocus --sync " + id + " type --delay 5 '" + text + "'").c_str()) ==
           0;
}
