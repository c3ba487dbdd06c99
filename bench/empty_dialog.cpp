// The start-up baseline: a wxWidgets application that runs one empty modal
// dialog, started the same way as the game.
#include <wx/wx.h>

class CEmptyApp : public wxApp {
public:
    bool OnInit() override
    {
        wxDialog dlg(nullptr, wxID_ANY, "empty", wxDefaultPosition, wxSize(400, 300));
        dlg.ShowModal();
        return false;
    }
};

wxIMPLEMENT_APP(CEmptyApp);
