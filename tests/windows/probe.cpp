// yorvex-probe: a small Win32 console tool that the Wine tests run beside
// Yorvex.exe to look at its windows the way Windows itself sees them, and to
// send the few messages that have no key of their own.
//
//   probe wait TITLE [MS]          wait until a visible top-level window TITLE exists
//   probe gone TITLE [MS]          wait until no visible window TITLE exists
//   probe text TITLE ID            the text of control ID (UTF-8, line breaks as sent)
//   probe focus TITLE              the control id of the focused control, or "none"
//   probe enabled TITLE            1 when the window takes input, else 0
//   probe iconic TITLE             1 when the window is minimised, else 0
//   probe owner TITLE              the title of the window's owner, or "none"
//   probe rect TITLE ID|=LABEL     screen rectangle "left top right bottom" of a
//                                  control by id or by its text; 0 is the client area
//   probe syscmd TITLE ID          post WM_SYSCOMMAND with command ID (hex or decimal)
//   probe show TITLE min|restore   minimise or restore the window
//   probe dragicon TITLE           ask WM_QUERYDRAGICON; prints the icon's size and
//                                  whether it is the window's own big icon
//   probe selection TITLE ID       the selected range "start end" of edit box ID
//   probe popup                    screen rectangle of the open pop-up menu, if any
//   probe metrics                  SM_CXICON SM_CYICON SM_CYMENU
//   probe version FILE             the version record of FILE as the platform reads
//                                  it: the fixed versions, the file type, the
//                                  translation and the text fields, "name=value" lines
//   probe resources FILE           the manifest (resource 1) of FILE, then the images
//                                  of icon group IDR_MAINFRAME as "icon WxH colours"
//   probe serve TITLE              show a plain window TITLE that answers
//                                  WM_QUERYDRAGICON, until it is closed: tells
//                                  whether the message crosses processes here
//   probe syscolor N               GetSysColor(N) as "r,g,b"
//   probe windows                  the titles of the visible top-level windows
//   probe link FILE                the shortcut FILE as the shell reads it: "target=",
//                                  "workdir=", "args=" and "icon=" lines
//   probe regvalues HKLM|HKCU KEY  the values of registry KEY (64-bit view) as
//                                  "name=value" lines, numbers in decimal
//   probe regkeys HKLM|HKCU KEY    the names of KEY's subkeys, one a line
//
// Exit status 0 on success, 1 when the window or control is not there, 2 on
// bad arguments.
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

std::string ToUtf8(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

// Raw bytes to stdout: the CRT's text mode would turn "\n" into "\r\n".
void Print(const std::string& text)
{
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void PrintLine(const std::string& text)
{
    Print(text + "\n");
}

std::wstring WindowText(HWND hwnd)
{
    // WM_GETTEXT works across processes; GetWindowText does not for controls.
    const LRESULT len = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(len) + 1, L'\0');
    const LRESULT got = SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(len + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

struct FindTop
{
    const std::wstring* title;
    HWND found;
};

BOOL CALLBACK FindTopProc(HWND hwnd, LPARAM param)
{
    auto* find = reinterpret_cast<FindTop*>(param);
    if (IsWindowVisible(hwnd) && WindowText(hwnd) == *find->title) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopWindow(const std::wstring& title)
{
    FindTop find{&title, nullptr};
    EnumWindows(FindTopProc, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

struct FindChild
{
    const std::wstring* label;
    HWND found;
};

BOOL CALLBACK FindChildProc(HWND hwnd, LPARAM param)
{
    auto* find = reinterpret_cast<FindChild*>(param);
    if (WindowText(hwnd) == *find->label) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// A control by id; wxWidgets can nest controls in panels, so search all descendants.
struct FindId
{
    int id;
    HWND found;
};

BOOL CALLBACK FindIdProc(HWND hwnd, LPARAM param)
{
    auto* find = reinterpret_cast<FindId*>(param);
    if (GetDlgCtrlID(hwnd) == find->id) {
        find->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindControl(HWND top, const std::wstring& which)
{
    if (!which.empty() && which[0] == L'=') {
        const std::wstring label = which.substr(1);
        FindChild find{&label, nullptr};
        EnumChildWindows(top, FindChildProc, reinterpret_cast<LPARAM>(&find));
        return find.found;
    }
    FindId find{static_cast<int>(std::wcstol(which.c_str(), nullptr, 0)), nullptr};
    EnumChildWindows(top, FindIdProc, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

HWND WaitTop(const std::wstring& title, DWORD ms)
{
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND hwnd = FindTopWindow(title))
            return hwnd;
        if (GetTickCount() - start >= ms)
            return nullptr;
        Sleep(50);
    }
}

LRESULT CALLBACK ServeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(LoadIconW(nullptr, MAKEINTRESOURCEW(32512)) /* IDI_APPLICATION */);
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

int Serve(const std::wstring& title)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ServeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"YorvexProbeServe";
    RegisterClassW(&wc);
    CreateWindowExW(0, wc.lpszClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                    nullptr, wc.hInstance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}

std::string Hex4(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

int PrintVersion(const std::wstring& file)
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0) {
        std::fprintf(stderr, "probe: no version record (error %lu)\n", GetLastError());
        return 1;
    }
    std::string block(size, '\0');
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return 1;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT len = 0;
    if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) && fixed) {
        auto dotted = [](DWORD ms, DWORD ls) {
            return std::to_string(HIWORD(ms)) + "." + std::to_string(LOWORD(ms)) + "." + std::to_string(HIWORD(ls)) +
                   "." + std::to_string(LOWORD(ls));
        };
        PrintLine("fixed FileVersion=" + dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS));
        PrintLine("fixed ProductVersion=" + dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS));
        PrintLine(std::string("fixed FileType=") + (fixed->dwFileType == VFT_APP ? "application" : "other"));
    }
    struct Translation
    {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &len) ||
        len < sizeof(Translation))
        return 1;
    const std::string key = Hex4(translations->language) + Hex4(translations->codePage);
    PrintLine("Translation=" + key);
    for (const wchar_t* name : {L"CompanyName", L"FileDescription", L"FileVersion", L"InternalName", L"LegalCopyright",
                                L"OriginalFilename", L"ProductName", L"ProductVersion"}) {
        const std::wstring path = L"\\StringFileInfo\\" + std::wstring(key.begin(), key.end()) + L"\\" + name;
        wchar_t* value = nullptr;
        if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &len) && value && len > 0)
            PrintLine(ToUtf8(name) + "=" + ToUtf8(value));
        else
            PrintLine(ToUtf8(name) + " missing");
    }
    return 0;
}

int PrintResources(const std::wstring& file)
{
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        std::fprintf(stderr, "probe: cannot open the file for its resources (error %lu)\n", GetLastError());
        return 1;
    }
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {  // RT_MANIFEST
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
        PrintLine(std::string(bytes, SizeofResource(module, found)));
    }
#pragma pack(push, 2)
    struct GroupEntry
    {
        BYTE width;
        BYTE height;
        BYTE colours;
        BYTE reserved;
        WORD planes;
        WORD bits;
        DWORD size;
        WORD id;
    };
#pragma pack(pop)
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(141), MAKEINTRESOURCEW(14))) {  // RT_GROUP_ICON
        const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
        const WORD count = *reinterpret_cast<const WORD*>(bytes + 4);
        for (WORD i = 0; i < count; ++i) {
            GroupEntry entry;
            std::memcpy(&entry, bytes + 6 + i * sizeof(GroupEntry), sizeof entry);
            const unsigned colours = entry.colours ? entry.colours : (entry.bits >= 8 ? 1u << entry.bits : 0u);
            PrintLine("icon " + std::to_string(entry.width) + "x" + std::to_string(entry.height) + " " +
                      std::to_string(colours));
        }
    }
    FreeLibrary(module);
    return 0;
}

int PrintLink(const std::wstring& file)
{
    if (FAILED(CoInitialize(nullptr)))
        return 1;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        std::fprintf(stderr, "probe: no shell link object\n");
        return 1;
    }
    IPersistFile* persist = nullptr;
    int status = 1;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
        if (SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
            wchar_t text[MAX_PATH * 2] = L"";
            int icon = 0;
            link->GetPath(text, MAX_PATH * 2, nullptr, SLGP_RAWPATH);
            PrintLine("target=" + ToUtf8(text));
            text[0] = L'\0';
            link->GetWorkingDirectory(text, MAX_PATH * 2);
            PrintLine("workdir=" + ToUtf8(text));
            text[0] = L'\0';
            link->GetArguments(text, MAX_PATH * 2);
            PrintLine("args=" + ToUtf8(text));
            text[0] = L'\0';
            link->GetIconLocation(text, MAX_PATH * 2, &icon);
            PrintLine("icon=" + ToUtf8(text) + "," + std::to_string(icon));
            status = 0;
        } else {
            std::fprintf(stderr, "probe: cannot read the shortcut\n");
        }
        persist->Release();
    }
    link->Release();
    CoUninitialize();
    return status;
}

// The 64-bit view, where a 64-bit installer writes.
HKEY OpenKey(const std::wstring& root, const std::wstring& key)
{
    HKEY top = root == L"HKLM" ? HKEY_LOCAL_MACHINE : root == L"HKCU" ? HKEY_CURRENT_USER : nullptr;
    HKEY opened = nullptr;
    if (!top || RegOpenKeyExW(top, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS)
        return nullptr;
    return opened;
}

int PrintRegValues(const std::wstring& root, const std::wstring& key)
{
    HKEY opened = OpenKey(root, key);
    if (!opened)
        return 1;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256, type = 0, size = 0;
        BYTE data[4096];
        size = sizeof data;
        if (RegEnumValueW(opened, i, name, &nameLen, nullptr, &type, data, &size) != ERROR_SUCCESS)
            break;
        std::string value;
        if (type == REG_SZ || type == REG_EXPAND_SZ)
            value = ToUtf8(std::wstring(reinterpret_cast<const wchar_t*>(data), wcsnlen(reinterpret_cast<const wchar_t*>(data), size / sizeof(wchar_t))));
        else if (type == REG_DWORD)
            value = std::to_string(*reinterpret_cast<const DWORD*>(data));
        else
            value = "(type " + std::to_string(type) + ")";
        PrintLine(ToUtf8(name) + "=" + value);
    }
    RegCloseKey(opened);
    return 0;
}

int PrintRegKeys(const std::wstring& root, const std::wstring& key)
{
    HKEY opened = OpenKey(root, key);
    if (!opened)
        return 1;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256;
        if (RegEnumKeyExW(opened, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        PrintLine(ToUtf8(name));
    }
    RegCloseKey(opened);
    return 0;
}

int Fail(const char* what)
{
    std::fprintf(stderr, "probe: %s\n", what);
    return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    const std::wstring command = argv[1];

    if (command == L"metrics") {
        PrintLine(std::to_string(GetSystemMetrics(SM_CXICON)) + " " + std::to_string(GetSystemMetrics(SM_CYICON)) + " " +
                  std::to_string(GetSystemMetrics(SM_CYMENU)));
        return 0;
    }
    if (command == L"windows") {
        EnumWindows(
            [](HWND hwnd, LPARAM) -> BOOL {
                if (IsWindowVisible(hwnd))
                    PrintLine(ToUtf8(WindowText(hwnd)));
                return TRUE;
            },
            0);
        return 0;
    }
    if (command == L"popup") {
        // The system's class of pop-up menus, the system menu included.
        HWND menu = FindWindowW(L"#32768", nullptr);
        if (!menu || !IsWindowVisible(menu))
            return Fail("no open menu");
        RECT rect{};
        GetWindowRect(menu, &rect);
        PrintLine(std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
                  std::to_string(rect.bottom));
        return 0;
    }
    if (command == L"syscolor" && argc > 2) {
        const COLORREF colour = GetSysColor(static_cast<int>(std::wcstol(argv[2], nullptr, 0)));
        PrintLine(std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
                  std::to_string(GetBValue(colour)));
        return 0;
    }
    if (argc < 3)
        return 2;
    const std::wstring title = argv[2];
    const DWORD wait = argc > 3 ? static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10)) : 0;

    if (command == L"serve")
        return Serve(title);
    if (command == L"version")
        return PrintVersion(title);
    if (command == L"resources")
        return PrintResources(title);
    if (command == L"link")
        return PrintLink(title);
    if ((command == L"regvalues" || command == L"regkeys") && argc > 3)
        return command == L"regvalues" ? PrintRegValues(title, argv[3]) : PrintRegKeys(title, argv[3]);
    if (command == L"wait")
        return WaitTop(title, argc > 3 ? wait : 20000) ? 0 : Fail("window did not appear");
    if (command == L"gone") {
        const DWORD start = GetTickCount();
        while (FindTopWindow(title)) {
            if (GetTickCount() - start >= (argc > 3 ? wait : 10000))
                return Fail("window is still there");
            Sleep(50);
        }
        return 0;
    }

    HWND top = WaitTop(title, 5000);
    if (!top)
        return Fail("no such window");

    if (command == L"focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(top, nullptr), &info) || !info.hwndFocus) {
            PrintLine("none");
            return 0;
        }
        PrintLine(std::to_string(GetDlgCtrlID(info.hwndFocus)));
        return 0;
    }
    if (command == L"enabled") {
        PrintLine(IsWindowEnabled(top) ? "1" : "0");
        return 0;
    }
    if (command == L"iconic") {
        PrintLine(IsIconic(top) ? "1" : "0");
        return 0;
    }
    if (command == L"owner") {
        HWND owner = GetWindow(top, GW_OWNER);
        PrintLine(owner ? ToUtf8(WindowText(owner)) : "none");
        return 0;
    }
    if (command == L"dragicon") {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(top, WM_QUERYDRAGICON, 0, 0));
        if (!icon) {
            PrintLine("null");
            return 0;
        }
        const auto big = reinterpret_cast<HICON>(SendMessageW(top, WM_GETICON, ICON_BIG, 0));
        ICONINFO info{};
        BITMAP bm{};
        if (GetIconInfo(icon, &info)) {
            GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bm, &bm);
            if (info.hbmColor)
                DeleteObject(info.hbmColor);
            if (info.hbmMask)
                DeleteObject(info.hbmMask);
        }
        PrintLine(std::to_string(bm.bmWidth) + "x" + std::to_string(bm.bmHeight) + (icon == big ? " big" : " other"));
        return 0;
    }
    if (argc < 4)
        return 2;
    const std::wstring arg = argv[3];

    if (command == L"syscmd") {
        const auto id = static_cast<WPARAM>(std::wcstoul(arg.c_str(), nullptr, 0));
        // Posted, since the About box runs modally inside the handler.
        return PostMessageW(top, WM_SYSCOMMAND, id, 0) ? 0 : Fail("PostMessage failed");
    }
    if (command == L"show") {
        if (arg == L"min")
            ShowWindowAsync(top, SW_MINIMIZE);
        else if (arg == L"restore")
            ShowWindowAsync(top, SW_RESTORE);
        else
            return 2;
        return 0;
    }

    HWND control = (arg == L"0") ? top : FindControl(top, arg);
    if (!control)
        return Fail("no such control");

    if (command == L"text") {
        Print(ToUtf8(WindowText(control)));
        return 0;
    }
    if (command == L"rect") {
        RECT rect{};
        if (control == top) {
            GetClientRect(top, &rect);
            MapWindowPoints(top, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        } else {
            GetWindowRect(control, &rect);
        }
        PrintLine(std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
                  std::to_string(rect.bottom));
        return 0;
    }
    if (command == L"selection") {
        // Pointers would name this process's memory; the packed result does not.
        const auto range = static_cast<DWORD>(SendMessageW(control, EM_GETSEL, 0, 0));
        PrintLine(std::to_string(LOWORD(range)) + " " + std::to_string(HIWORD(range)));
        return 0;
    }
    return 2;
}
