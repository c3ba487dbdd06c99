/*
 * Builds the modal box from its template in the constructor, then, once the dialog is initialised,
 * centres it over the owner, if there is one, and focuses OK.
 */
#include "ui/aboutdlg.h"

#include "toolkit/toolkit.h"
#include "ui/dialogbuilder.h"
#include "res/resource.h"
#include "ui/templates.h"

wxBEGIN_EVENT_TABLE(CAboutDlg, toolkit::SystemMenuDialog)
    EVT_INIT_DIALOG(CAboutDlg::OnInitDialog)
wxEND_EVENT_TABLE()

CAboutDlg::CAboutDlg(wxWindow* pOwner)
{
    const tmpl::Dialog& dlgTemplate = tmpl::AboutDialog();
    Create(pOwner, wxID_ANY, toolkit::ToWx(dlgTemplate.pszTitle), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    // The window must exist by now, since the controls are created as its children.
    ui::BuildDialog(*this, dlgTemplate);
    SetAffirmativeId(IDOK);
    SetEscapeId(wxID_ANY);  // Esc and the close box cancel
}

void CAboutDlg::OnInitDialog(wxInitDialogEvent& event)
{
    wxDialog::OnInitDialog(event);
    if (GetParent() != nullptr)
        CentreOnParent();
    FindWindow(IDOK)->SetFocus();
}
