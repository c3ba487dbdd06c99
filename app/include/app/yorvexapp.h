// The application object: runs the main window once, modally, and ends.
#pragma once

#include <wx/app.h>

class CYorvexApp : public wxApp {
public:
    CYorvexApp();

    // The start-up step: runs the main window modally; always false, as
    // there is no message loop of our own to enter afterwards.
    bool InitInstance();

    // Says why when there is no display to show the window on.
    bool Initialize(int& nArgs, wxChar** ppszArgs) override;
    bool OnInit() override;
    // The program takes no command line: the parser is given none of it.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // Enters no loop: the game ran inside the modal run of OnInit.
    int OnRun() override;

private:
    int m_nExitCode = 0;
};

wxDECLARE_APP(CYorvexApp);
