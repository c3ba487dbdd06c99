// Test helper: a private X server (Xvfb) for window tests, and keys sent
// to our own windows through xdotool.
#pragma once

#include <string>
#include <sys/types.h>

class XvfbServer {
public:
    // Starts Xvfb on a free display of its own choosing and sets DISPLAY.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool Ok() const { return m_pid > 0 && !m_display.empty(); }
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// Runs a shell command and returns its standard output.
std::string RunCommand(const std::string& command);

// The X id of a visible window of this process with the title (UTF-8); 0
// when there is none.
unsigned long FindOwnWindow(const std::string& titleUtf8);

// Gives the window the keyboard and sends it xdotool key names ("Return",
// "shift+Tab", ...). Returns false when xdotool failed.
bool SendKeys(unsigned long window, const std::string& keys);
// Types ASCII text into the focused control of the window.
bool TypeText(unsigned long window, const std::string& text);
