// The About box: the program's name and version, and OK. Its system menu
// holds the close item only.
#pragma once

#include "toolkit/sysmenu.h"

class CAboutDlg : public toolkit::SystemMenuDialog {
public:
    // The modal run makes the open main window its owner.
    explicit CAboutDlg(wxWindow* pOwner);

private:
    void OnInitDialog(wxInitDialogEvent& event);

    wxDECLARE_EVENT_TABLE();
};
