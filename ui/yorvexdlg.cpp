#include "ui/yorvexdlg.h"

#include <algorithm>
#include <future>
#include <map>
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
    EVT_TEXT(IDC_MEANING, CYorvexDlg::OnChangeMeaning)
    EVT_BUTTON(IDC_TRANSLATE, CYorvexDlg::OnTranslate)
    EVT_BUTTON(IDC_DECIDE, CYorvexDlg::OnDecide)
    EVT_TEXT(IDC_LOG, CYorvexDlg::OnChangeLog)
    EVT_TEXT(IDC_NEXT, CYorvexDlg::OnChangeNext)
    EVT_TEXT(IDC_HIGHSCORE, CYorvexDlg::OnChangeHighScore)
    EVT_TEXT_ENTER(wxID_ANY, CYorvexDlg::OnTextEnter)
    EVT_CHAR_HOOK(CYorvexDlg::OnCharHook)
wxEND_EVENT_TABLE()
// clang-format on

CYorvexDlg::CYorvexDlg(wxWindow* pParent)
{
    // The dictionary loads while the window is built and first painted; the
    // game waits for it before a turn or a translation, EndModal before the
    // window closes.
    m_game.BeginLoading();
    const tmpl::Dialog& dlgTemplate = tmpl::MainDialog();
    // The pictures and the icon are decoded meanwhile too, into images only;
    // their bitmaps and icons are made here. Where no thread can start, the
    // decoding runs at get().
    toolkit::PrepareDecoding();
    using Images = std::pair<std::map<int, wxImage>, std::vector<wxImage>>;
    std::future<Images> images = std::async(std::launch::async | std::launch::deferred, [&dlgTemplate] {
        return Images(toolkit::DecodePictures(ui::PictureIds(dlgTemplate)), toolkit::DecodeAppIcon());
    });
    Create(pParent, wxID_ANY, toolkit::ToWx(dlgTemplate.pszTitle), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    // The labels' light green, set once here and taken over by every label
    // and picture as it is made; edit boxes and buttons take no colour from
    // their window, so they keep the standard ones.
    m_crText = ui::kLabelColour;
    SetForegroundColour(m_crText);
    const Images decoded = images.get();
    m_controls = ui::BuildDialog(*this, dlgTemplate, decoded.first);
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
    m_icons = toolkit::MakeAppIcons(decoded.second);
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

void CYorvexDlg::EndModal(int nRetCode)
{
    m_game.WaitForDictionary();
    toolkit::SystemMenuDialog::EndModal(nRetCode);
}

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

// Typing changes nothing until a button is pressed.
void CYorvexDlg::OnChangeMeaning(wxCommandEvent& /*event*/) {}
void CYorvexDlg::OnChangeLog(wxCommandEvent& /*event*/) {}
void CYorvexDlg::OnChangeNext(wxCommandEvent& /*event*/) {}
void CYorvexDlg::OnChangeHighScore(wxCommandEvent& /*event*/) {}

void CYorvexDlg::OnDecide(wxCommandEvent& /*event*/) { m_game.OnDecide(); }

void CYorvexDlg::OnTranslate(wxCommandEvent& /*event*/) { m_game.OnTranslate(); }
