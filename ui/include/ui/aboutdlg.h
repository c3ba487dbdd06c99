// The About box: the program's name and version, and OK.
#pragma once

#include <wx/dialog.h>

class CAboutDlg : public wxDialog {
public:
    // The modal run makes the open main window its owner.
    explicit CAboutDlg(wxWindow* pOwner);

private:
    void OnInitDialog(wxInitDialogEvent& event);

    wxDECLARE_EVENT_TABLE();
};
