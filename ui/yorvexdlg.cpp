#include "ui/yorvexdlg.h"

#include <algorithm>
#include <utility>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/textctrl.h>

#include "res/embedded.h"
#include "res/resource.h"
#include "toolkit/pictures.h"
#include "toolkit/toolkit.h"
#include "ui/aboutdlg.h"
#include "ui/dialogbuilder.h"
#include "ui/templates.h"

namespace {

// "数値を入力してください。" and "整数を入力してください。"
constexpr char kEnterNumber[] = "\x90\x94\x92\x6c\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";
constexpr char kEnterWholeNumber[] =
    "\x90\xae\x90\x94\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42";
// "単語リスト aaa.dat を読み込めませんでした。", for a load that failed.
constexpr char kLoadFailed[] =
    "\x92\x50\x8c\xea\x83\x8a\x83\x58\x83\x67" " aaa.dat "
    "\x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5\x82\xbd\x81\x42";

int BoxId(Field field)
{
    switch (field) {
    case Field::You: return IDC_YOU;
    case Field::Pc: return IDC_PC;
    case Field::Meaning: return IDC_MEANING;
    case Field::Score: return IDC_SCORE;
    case Field::Next: return IDC_NEXT;
    case Field::Log: return IDC_LOG;
    case Field::HighScore: return IDC_HIGHSCORE;
    }
    return 0;
}

bool IsMultiline(Field field) { return field == Field::Meaning || field == Field::Log; }

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CYorvexDlg, toolkit::SystemMenuDialog)
    EVT_INIT_DIALOG(CYorvexDlg::OnInitDialog)
    EVT_PAINT(CYorvexDlg::OnPaint)
    EVT_BUTTON(IDC_TRANSLATE, CYorvexDlg::OnTranslate)
    EVT_BUTTON(IDC_DECIDE, CYorvexDlg::OnDecide)
    EVT_TEXT_ENTER(wxID_ANY, CYorvexDlg::OnTextEnter)
    EVT_CHAR_HOOK(CYorvexDlg::OnCharHook)
wxEND_EVENT_TABLE()
// clang-format on

CYorvexDlg::CYorvexDlg(wxWindow* pParent, ui::CStartupWork::Load load)
    : m_startup(ui::PictureIds(tmpl::MainDialog()), std::move(load))
{
    const tmpl::Dialog& dlgTemplate = tmpl::MainDialog();
    Create(pParent, wxID_ANY, toolkit::ToWx(dlgTemplate.pszTitle), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    // The labels' light green, set once here and taken over by every label
    // and picture as it is made; edit boxes and buttons take no colour from
    // their window, so they keep the standard ones.
    m_crText = ui::kLabelColour;
    SetForegroundColour(m_crText);
    // The pictures and the icon were decoded meanwhile, into images only;
    // their bitmaps and icons are made here.
    const ui::DecodedPictures decoded = m_startup.TakePictures();
    m_controls = ui::BuildDialog(*this, dlgTemplate, decoded.pictures);
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        const tmpl::Control& control = dlgTemplate.controls[i];
        if (control.nStyle & tmpl::kTabStop && control.kind != tmpl::Kind::Label &&
            control.kind != tmpl::Kind::Picture)
            m_tabOrder.push_back(m_controls[i]);
    }
    for (Field field : kExchangeOrder)
        m_boxes[static_cast<std::size_t>(field)] = dynamic_cast<wxTextCtrl*>(FindWindow(BoxId(field)));
    SetAffirmativeId(IDOK);
    SetEscapeId(IDCANCEL);
    m_icons = toolkit::MakeAppIcons(decoded.icon);
    m_hIcon = toolkit::StandardIcon(m_icons);
    m_game.SetExchange(this);
}

CYorvexDlg::~CYorvexDlg() { m_game.SetExchange(nullptr); }

wxTextCtrl* CYorvexDlg::Box(Field field) const { return m_boxes[static_cast<std::size_t>(field)]; }

std::string CYorvexDlg::GetBoxText(Field field) { return toolkit::FromWx(Box(field)->GetValue(), IsMultiline(field)); }

void CYorvexDlg::SetBoxText(Field field, const std::string& text)
{
    Box(field)->ChangeValue(toolkit::ToWx(text, IsMultiline(field)));
}

void CYorvexDlg::ReportNotANumber(Field field)
{
    const char* message = field == Field::HighScore ? kEnterWholeNumber : kEnterNumber;
    toolkit::ShowWarning(this, toolkit::ToWx(message), GetTitle());
    Box(field)->SetFocus();
    Box(field)->SelectAll();
}

bool CYorvexDlg::TransferDataFromWindow() { return m_game.UpdateData(true); }

bool CYorvexDlg::TransferDataToWindow() { return m_game.UpdateData(false); }

void CYorvexDlg::OnInitDialog(wxInitDialogEvent& event)
{
    wxDialog::OnInitDialog(event);
    AddAboutItem();
    if (m_hIcon.IsOk())
        SetIcons(m_icons);
    m_game.StartGame();
    // The black of the window, set once: labels and pictures have no
    // background of their own and show it through.
    m_brush = wxBrush(*wxBLACK, wxBRUSHSTYLE_SOLID);
    SetBackgroundColour(m_brush.GetColour());
    CentreOnScreen();
    // The first tab stop, OK, gets the focus; wxGTK would pick a text box.
    FindWindow(IDOK)->SetFocus();
}

void CYorvexDlg::AddAboutItem()
{
    // Where the platform's menu cannot take the item, it goes into the menu
    // that the window offers of its own.
    const std::string strAboutMenu = LoadStringResource(IDS_ABOUTBOX);
    if (!strAboutMenu.empty())
        AppendSystemMenuItem(IDM_ABOUTBOX, toolkit::ToWx(strAboutMenu));
}

void CYorvexDlg::OnPaint(wxPaintEvent& event)
{
    if (IsIconized() && m_hIcon.IsOk()) {
        wxPaintDC dc(this);
        DrawMinimisedIcon(dc, m_hIcon);
        return;
    }
    event.Skip();
}

void CYorvexDlg::OnSysCommand(unsigned nID)
{
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout(this);
        dlgAbout.ShowModal();
    } else {
        toolkit::SystemMenuDialog::OnSysCommand(nID);
    }
}

void CYorvexDlg::PressButton(int nId)
{
    auto* button = dynamic_cast<wxButton*>(FindWindow(nId));
    if (button == nullptr || !button->IsEnabled())
        return;
    wxCommandEvent click(wxEVT_BUTTON, nId);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

void CYorvexDlg::OnTextEnter(wxCommandEvent& /*event*/) { PressButton(IDOK); }

void CYorvexDlg::MoveFocus(bool bForward)
{
    const auto current = std::find(m_tabOrder.begin(), m_tabOrder.end(), FindFocus());
    std::size_t next = 0;
    if (current != m_tabOrder.end()) {
        const std::size_t at = static_cast<std::size_t>(current - m_tabOrder.begin());
        next = bForward ? (at + 1) % m_tabOrder.size() : (at + m_tabOrder.size() - 1) % m_tabOrder.size();
    }
    m_tabOrder[next]->SetFocus();
    // As in a Windows dialog, a box reached by Tab has its whole text
    // selected, so that typing replaces it; a click keeps the caret.
    if (auto* box = dynamic_cast<wxTextCtrl*>(m_tabOrder[next]))
        box->SelectAll();
}

void CYorvexDlg::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int modifiers = event.GetModifiers();
    if (key == WXK_TAB && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT)) {
        // Our own cycle in template order, out of the multi-line boxes too.
        MoveFocus(modifiers == wxMOD_NONE);
        return;
    }
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && modifiers == wxMOD_NONE &&
        dynamic_cast<wxTextCtrl*>(FindFocus()) != nullptr) {
        PressButton(IDOK);
        return;
    }
    event.Skip();
}

void CYorvexDlg::HandOverDictionary()
{
    if (m_bDictionaryGiven)
        return;
    m_bDictionaryGiven = true;
    ui::LoadedDictionary loaded = m_startup.TakeDictionary();
    m_game.SetDictionary(std::move(loaded.dictionary));
    if (loaded.bFailed)
        toolkit::ShowWarning(this, toolkit::ToWx(kLoadFailed), GetTitle());
}

void CYorvexDlg::OnDecide(wxCommandEvent& /*event*/)
{
    HandOverDictionary();
    m_game.OnDecide();
}

void CYorvexDlg::OnTranslate(wxCommandEvent& /*event*/)
{
    HandOverDictionary();
    m_game.OnTranslate();
}
