// The files of a conversion on Windows: wide names, the system's reasons in
// its own language.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

#include "dictionary/loader.h"
#include "wordlist/files.h"

namespace fs = std::filesystem;

namespace wordlist {

namespace {

// The system allocates the text, so it is copied into wide before LocalFree. The trailing line
// break and full stop are cut because the reason is put inside brackets: "Access is denied.\r\n"
// becomes "Access is denied".
std::string Reason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide(text != nullptr ? text : L"", length);
    LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ' || wide.back() == L'.'))
        wide.pop_back();
    // An error number the system has no text for still gives a reason, such as "error 12345".
    if (wide.empty())
        wide = L"error " + std::to_wstring(error);
    // The first call measures and the second converts. As the length is passed in, the size counts
    // no terminating zero.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), size, nullptr, nullptr);
    return out;
}

class WindowsFiles : public Files {
public:
    bool Read(const fs::path& path, std::string& bytes, std::string& reason) override
    {
        // Sharing for writing lets a sheet be read while another program has it open for writing,
        // provided that program shares it for reading.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            reason = Reason(GetLastError());
            return false;
        }
        bytes.clear();
        char buffer[65536];
        bool ok = true;
        for (;;) {
            DWORD n = 0;
            if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
                reason = Reason(GetLastError());
                ok = false;
                break;
            }
            if (n == 0)
                break;
            bytes.append(buffer, n);
        }
        CloseHandle(file);
        return ok;
    }

    std::FILE* Open(const fs::path& path) override { return _wfopen(path.c_str(), L"rb"); }

    fs::path WriteTemporary(const fs::path& target, std::string_view bytes, std::string& reason) override
    {
        const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        // For a target "list.dat" and process 1234 the first name is ".list.dat.1234-0".
        // CREATE_NEW fails on a name that is taken, so a file left there is not overwritten and
        // the next number is tried, up to 99. The target's own folder keeps the later move on one
        // volume, which MoveFileExW needs with these flags.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path temp = folder / (L"." + target.filename().wstring() + L"." +
                                            std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt));
            HANDLE file =
                CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE) {
                if (GetLastError() == ERROR_FILE_EXISTS)
                    continue;
                reason = Reason(GetLastError());
                return {};
            }
            DWORD written = 0;
            DWORD error = 0;
            if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
                error = GetLastError();
            else if (written != bytes.size())
                error = ERROR_DISK_FULL;
            else if (!FlushFileBuffers(file))
                error = GetLastError();
            // The handle was opened without sharing, so it must be closed before DeleteFileW or a
            // later reader can get at the file. error was saved earlier because these calls may
            // change the last error.
            CloseHandle(file);
            if (error == 0)
                return temp;
            DeleteFileW(temp.c_str());
            reason = Reason(error);
            return {};
        }
        reason = Reason(ERROR_FILE_EXISTS);
        return {};
    }

    Moved Move(const fs::path& temp, const fs::path& target, bool replace, std::string& reason) override
    {
        // Without MOVEFILE_REPLACE_EXISTING the system refuses an existing target during the move
        // itself, and that refusal becomes TargetExists below.
        const DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
        if (MoveFileExW(temp.c_str(), target.c_str(), flags))
            return Moved::Done;
        const DWORD error = GetLastError();
        if (!replace && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS))
            return Moved::TargetExists;
        reason = Reason(error);
        return Moved::Failed;
    }

    // Beside the program: the folder of Yorvex.exe.
    std::vector<fs::path> ShippedListPlaces() override
    {
        std::wstring name(32768, L'\0');
        // The length returned leaves out the terminating zero and is 0 on failure, so a failed
        // call ends as an empty list of places.
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        name.resize(length);
        if (name.empty())
            return {};
        return {fs::path(name).parent_path() / kDictionaryFileName};
    }
};

}  // namespace

Files& SystemFiles()
{
    // Made on the first call and shared by later callers until the program ends.
    static WindowsFiles files;
    return files;
}

}  // namespace wordlist
