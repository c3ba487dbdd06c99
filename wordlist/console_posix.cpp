// The console on POSIX systems: the arguments and the terminal are UTF-8.
#include <cstdio>

#include "console.h"

namespace wordlist {

std::vector<std::string> Arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void Print(Line::Stream stream, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stream == Line::Stream::Err ? stderr : stdout);
}

void WaitIfOwnConsole() {}

}  // namespace wordlist
