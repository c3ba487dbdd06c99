// The console on Windows: the wide command line, and text written to a
// console as its own characters (a pipe or file gets the UTF-8 bytes).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <conio.h>
#include <shellapi.h>

#include <cstdio>

#include "console.h"

namespace wordlist {

std::vector<std::string> Arguments(int, char**)
{
    // The wide command line: file names in any script, whatever the code page.
    std::vector<std::string> args;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), length, nullptr, nullptr);
        args.push_back(arg);
    }
    LocalFree(wide);
    return args;
}

void Print(Line::Stream stream, const std::string& text)
{
    FILE* file = stream == Line::Stream::Err ? stderr : stdout;
    HANDLE handle = GetStdHandle(stream == Line::Stream::Err ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        std::fflush(file);
        const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), file);
}

void WaitIfOwnConsole()
{
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) {
        Print(Line::Stream::Out, "\n何かキーを押すと閉じます。/ Press any key to close.\n");
        _getch();
    }
}

}  // namespace wordlist
