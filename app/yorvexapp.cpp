#include "app/yorvexapp.h"

#include <cstdio>

#include <wx/cmdline.h>

#include "toolkit/toolkit.h"
#include "ui/yorvexdlg.h"

namespace {

// "アプリケーション ウィザードで生成されたローカル アプリケーション"
constexpr char kSettingsName[] =
    "\x83\x41\x83\x76\x83\x8a\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93 \x83\x45\x83\x42\x83\x55\x81\x5b"
    "\x83\x68\x82\xc5\x90\xb6\x90\xac\x82\xb3\x82\xea\x82\xbd\x83\x8d\x81\x5b\x83\x4a\x83\x8b "
    "\x83\x41\x83\x76\x83\x8a\x83\x50\x81\x5b\x83\x56\x83\x87\x83\x93";

}  // namespace

CYorvexApp::CYorvexApp() = default;

bool CYorvexApp::InitInstance()
{
    // Names where settings would live; nothing is ever read or written there.
    SetVendorName(toolkit::ToWx(kSettingsName));

    CYorvexDlg dlg;
    SetTopWindow(&dlg);
    if (dlg.ShowModal() == wxID_NONE) {
        std::fprintf(stderr, "yorvex: the window could not be shown\n");
        m_nExitCode = 1;
    }
    SetTopWindow(nullptr);
    return false;
}

bool CYorvexApp::Initialize(int& nArgs, wxChar** ppszArgs)
{
    if (wxApp::Initialize(nArgs, ppszArgs))
        return true;
    std::fprintf(stderr, "yorvex: no display to show the window on (is DISPLAY set?)\n");
    return false;
}

bool CYorvexApp::OnInit()
{
    // The framework's own start-up step first; its result does not matter.
    wxApp::OnInit();
    InitInstance();
    return true;
}

void CYorvexApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    // Whatever a launcher passes (a file, "-h", "--verbose", "/?") is
    // ignored and the window opens as without it. The toolkit has already
    // taken its own display options.
    parser.SetCmdLine(wxString());
}

// Nothing was declared, so there is nothing to look at (not even the
// toolkit's --verbose).
bool CYorvexApp::OnCmdLineParsed(wxCmdLineParser& /*parser*/) { return true; }

int CYorvexApp::OnRun() { return m_nExitCode; }
