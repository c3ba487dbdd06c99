// The main window: the seven boxes of the game, its two buttons, OK and
// Cancel, the pictures, and the system menu with the About item.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <wx/brush.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>

#include "game/game.h"
#include "toolkit/sysmenu.h"
#include "ui/startup.h"

class wxButton;
class wxTextCtrl;

class CYorvexDlg : public toolkit::SystemMenuDialog, public IFieldExchange {
public:
    // The dictionary comes from load, beside the window's making (see
    // ui::CStartupWork); tests give loads of their own.
    explicit CYorvexDlg(wxWindow* pParent = nullptr, ui::CStartupWork::Load load = ui::CStartupWork::LoadDictionaryFile);
    ~CYorvexDlg() override;

    // IFieldExchange over the seven boxes.
    std::string GetBoxText(Field field) override;
    void SetBoxText(Field field, const std::string& text) override;
    void ReportNotANumber(Field field) override;

    // The refresh (boxes to fields) that OK runs, and the write-back.
    bool TransferDataFromWindow() override;
    bool TransferDataToWindow() override;

    // Every item of the system menu comes here, with the platform's command
    // ids: the About item's IDM_ABOUTBOX opens the About box, the rest
    // (the close item's SC_CLOSE) goes to the base.
    void OnSysCommand(unsigned nID) override;

    CYorvexGame& Game() { return m_game; }
    wxTextCtrl* Box(Field field) const;
    const std::vector<wxWindow*>& Controls() const { return m_controls; }

private:
    const wxIcon& DragIcon() const override { return m_hIcon; }
    void AddAboutItem();
    void OnInitDialog(wxInitDialogEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnDecide(wxCommandEvent& event);
    void OnTranslate(wxCommandEvent& event);

    void PressButton(int nId);
    void MoveFocus(bool bForward);
    // Gives the game its dictionary before the first turn or meaning
    // display, waiting for a load still running; says so once if the load
    // failed.
    void HandOverDictionary();

    // Closing the window drops it: a load still running stops at its next
    // check, and nothing waits for the rest.
    ui::CStartupWork m_startup;
    bool m_bDictionaryGiven = false;
    wxIconBundle m_icons;  // every size of the icon, decoded once
    wxIcon m_hIcon;
    CYorvexGame m_game;
    wxBrush m_brush;   // the black of the window and its labels
    wxColour m_crText; // the labels' light green
    std::vector<wxWindow*> m_controls;
    std::vector<wxWindow*> m_tabOrder;  // tab stops in template order
    std::array<wxTextCtrl*, 7> m_boxes{};

    wxDECLARE_EVENT_TABLE();
};
