/*
 * Supplies the Windows side of the window's platform calls, with shortcuts made as shell links
 * through COM. MakeShortcut carries one HRESULT from creating the link to saving it, so a failed
 * step skips the later ones and its code becomes the reason.
 */
#include "teacherwindow/platform.h"

#include <system_error>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <wx/window.h>

#include "teacher/lists.h"

namespace fs = std::filesystem;

namespace {

// Releases a COM interface at the end of the scope.
template <typename T>
class Com {
public:
    ~Com()
    {
        if (m_p != nullptr)
            m_p->Release();
    }
    // For calls that hand back an interface through a pointer argument. Use it only while the
    // holder is empty, since the old pointer is not released first.
    T** Out() { return &m_p; }
    T* operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }

private:
    T* m_p = nullptr;
};

}  // namespace

// Compares the primary language only, so the regional part of the identifier plays no role.
bool UseJapanese() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE; }

// Windows reads a control's accessible name from its window text and the
// label before it; the name set here is for wxWidgets' own look-ups.
void SetAccessibleName(wxWindow* window, const wxString& name) { window->SetName(name); }

fs::path ShortcutsFolder()
{
    PWSTR programs = nullptr;
    fs::path folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Programs, 0, nullptr, &programs)))
        folder = fs::path(programs);
    // The string must be freed whether or not the call succeeded, and a null pointer is allowed
    // here. The path above already holds its own copy.
    CoTaskMemFree(programs);
    return folder;
}

fs::path MakeShortcut(const fs::path& folderOfLinks, const std::string& name, const fs::path& game,
                      const fs::path& folder, std::string& reason)
{
    if (folderOfLinks.empty()) {
        reason = "no Start menu folder";
        return {};
    }
    // Fails when the thread already runs COM in another mode; COM is usable then, but this call
    // must not be balanced. Success, including on a thread already initialised the same way, needs
    // its own CoUninitialize.
    const bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    fs::path made;
    {
        Com<IShellLinkW> link;
        Com<IPersistFile> file;
        HRESULT hr = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                      reinterpret_cast<void**>(link.Out()));
        if (SUCCEEDED(hr)) {
            // The game reads "aaa.dat" from its working folder: the list's.
            link->SetPath(game.wstring().c_str());
            link->SetWorkingDirectory(folder.wstring().c_str());
            link->SetIconLocation(game.wstring().c_str(), 0);
            link->SetDescription(wordlist::PathFromUtf8(name).wstring().c_str());
            // The link object saves itself through its second interface, IPersistFile. If this
            // fails, hr keeps the code and file is not used.
            hr = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.Out()));
        }
        const fs::path target = folderOfLinks / wordlist::PathFromUtf8(teacher::ShortcutFileName(name));
        if (SUCCEEDED(hr))
            hr = file->Save(target.wstring().c_str(), TRUE);
        if (SUCCEEDED(hr))
            made = target;
        else
            reason = std::system_category().message(static_cast<int>(hr));
    }
    if (initialised)
        CoUninitialize();
    return made;
}
