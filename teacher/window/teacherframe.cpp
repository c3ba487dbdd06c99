/*
 * Builds the teacher's window, where a sheet is previewed and saved as a named list, and saved
 * lists are played, updated, deleted or given a shortcut. A sheet from the dialog, a drop or the
 * command line goes through OpenSheet, which fills the preview and keeps the path in m_sheet;
 * OnSave hands that path to m_lists with the name and the check box. FillSavedLists then rebuilds
 * the list box, whose selection the play, update, delete and shortcut handlers read through
 * SelectedList. Outcomes are mostly told by SetStatus, and T picks Japanese or English by m_ja.
 */
#include "teacherwindow/teacherframe.h"

#include <fstream>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "teacherwindow/platform.h"
#include "toolkit/pictures.h"
#include "toolkit/toolkit.h"
#include "wordlist/convert.h"
#include "wordlist/files.h"
#include "wordlist/table.h"

namespace fs = std::filesystem;

namespace {

enum {
    ID_SAVE = wxID_HIGHEST + 1,
    ID_PLAY,
    ID_UPDATE,
    ID_REMOVE,
    ID_SHORTCUT,
    ID_SAVED,
    ID_PROBLEMS,
    ID_FOCUS_NAME,
    ID_FOCUS_LISTS,
};

// The length goes along in both directions, so a zero byte inside the text does not cut it short.
wxString FromUtf8(const std::string& text) { return wxString::FromUTF8(text.data(), text.size()); }
std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}
fs::path ToPath(const wxString& text) { return wordlist::PathFromUtf8(ToUtf8(text)); }

// A sheet dropped on the window is opened like one chosen.
class SheetDropTarget : public wxFileDropTarget {
public:
    explicit SheetDropTarget(TeacherFrame& frame) : m_frame(frame) {}
    bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) override
    {
        // Only the first file of a drop is opened. The result tells the drag source whether the
        // drop was taken, so a sheet that cannot be read counts as refused.
        return !files.empty() && m_frame.OpenSheet(ToPath(files[0]));
    }

private:
    TeacherFrame& m_frame;
};

}  // namespace

// Menu items and buttons send different event types, hence the two entries for wxID_OPEN. The
// text-enter entry takes any id because m_name was made with wxID_ANY; it is the frame's one box
// with wxTE_PROCESS_ENTER.
wxBEGIN_EVENT_TABLE(TeacherFrame, wxFrame)
    EVT_MENU(wxID_OPEN, TeacherFrame::OnOpen)
    EVT_BUTTON(wxID_OPEN, TeacherFrame::OnOpen)
    EVT_BUTTON(ID_SAVE, TeacherFrame::OnSave)
    EVT_TEXT_ENTER(wxID_ANY, TeacherFrame::OnSave)
    EVT_BUTTON(ID_PLAY, TeacherFrame::OnPlay)
    EVT_BUTTON(ID_UPDATE, TeacherFrame::OnUpdate)
    EVT_BUTTON(ID_REMOVE, TeacherFrame::OnRemove)
    EVT_BUTTON(ID_SHORTCUT, TeacherFrame::OnShortcut)
    EVT_MENU(wxID_CLOSE, TeacherFrame::OnClose)
    EVT_MENU(ID_FOCUS_NAME, TeacherFrame::OnFocusName)
    EVT_MENU(ID_FOCUS_LISTS, TeacherFrame::OnFocusLists)
    EVT_LIST_ITEM_ACTIVATED(ID_PROBLEMS, TeacherFrame::OnProblemActivated)
    EVT_LIST_ITEM_SELECTED(ID_PROBLEMS, TeacherFrame::OnProblemSelected)
    EVT_LISTBOX_DCLICK(ID_SAVED, TeacherFrame::OnSavedActivated)
    EVT_LISTBOX(ID_SAVED, TeacherFrame::OnSavedSelected)
wxEND_EVENT_TABLE()

TeacherFrame::TeacherFrame(const TeacherPlaces& places)
    : wxFrame(nullptr, wxID_ANY, wxString::FromUTF8("もじつぎ 単語リスト")),
      m_ja(UseJapanese()),
      m_places(places),
      m_lists(places.lists)
{
    SetName("teacher");
    // The game's own icon: one family for both programs.
    toolkit::PrepareDecoding();
    SetIcons(toolkit::MakeAppIcons(toolkit::DecodeAppIcon()));
    auto* menu = new wxMenu;
    menu->Append(wxID_OPEN, T("単語表を開く(&O)...\tCtrl+O", "&Open a sheet...\tCtrl+O"));
    menu->AppendSeparator();
    menu->Append(wxID_CLOSE, T("閉じる(&C)\tCtrl+Q", "&Close\tCtrl+Q"));
    auto* bar = new wxMenuBar;
    bar->Append(menu, T("ファイル(&F)", "&File"));
    SetMenuBar(bar);

    auto* panel = new wxPanel(this);
    auto* top = new wxBoxSizer(wxVERTICAL);

    // The sheet and its preview.
    auto* sheetRow = new wxBoxSizer(wxHORIZONTAL);
    auto* open = new wxButton(panel, wxID_OPEN, T("単語表を開く(&O)...", "&Open a sheet..."));
    sheetRow->Add(open, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_sheetName = new wxStaticText(panel, wxID_ANY,
                                   T("単語表 (CSV、Excel、OpenDocument) を開くか、ここに落としてください。",
                                     "Open a sheet (CSV, Excel, OpenDocument) or drop one here."));
    sheetRow->Add(m_sheetName, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(sheetRow, 0, wxEXPAND | wxALL, 8);

    auto* tables = new wxBoxSizer(wxHORIZONTAL);
    auto* wordsBox = new wxBoxSizer(wxVERTICAL);
    wordsBox->Add(new wxStaticText(panel, wxID_ANY, T("リストに入る単語", "Words of the list")), 0, wxBOTTOM, 4);
    m_words = new wxListCtrl(panel, wxID_ANY, wxDefaultPosition, wxSize(460, 260), wxLC_REPORT | wxLC_SINGLE_SEL);
    m_words->AppendColumn(T("単語", "Word"), wxLIST_FORMAT_LEFT, 110);
    m_words->AppendColumn(T("品詞", "Kind"), wxLIST_FORMAT_LEFT, 70);
    m_words->AppendColumn(T("意味", "Meaning"), wxLIST_FORMAT_LEFT, 210);
    m_words->AppendColumn(T("行", "Row"), wxLIST_FORMAT_RIGHT, 50);
    wordsBox->Add(m_words, 1, wxEXPAND);
    tables->Add(wordsBox, 3, wxEXPAND | wxRIGHT, 8);

    auto* problemsBox = new wxBoxSizer(wxVERTICAL);
    problemsBox->Add(new wxStaticText(panel, wxID_ANY,
                                      T("使わない行と注意 (ダブルクリックでその行を表示)",
                                        "Rows left out and notes (double-click shows the row)")),
                     0, wxBOTTOM, 4);
    m_problems = new wxListCtrl(panel, ID_PROBLEMS, wxDefaultPosition, wxSize(360, 260),
                                wxLC_REPORT | wxLC_SINGLE_SEL);
    m_problems->AppendColumn(T("行", "Row"), wxLIST_FORMAT_RIGHT, 50);
    m_problems->AppendColumn(T("理由", "Reason"), wxLIST_FORMAT_LEFT, 300);
    problemsBox->Add(m_problems, 1, wxEXPAND);
    // The chosen problem's whole text, which the column cuts short.
    m_problemText = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxSize(360, 48),
                                     wxST_NO_AUTORESIZE);
    problemsBox->Add(m_problemText, 0, wxEXPAND | wxTOP, 4);
    tables->Add(problemsBox, 2, wxEXPAND);
    top->Add(tables, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    m_withShipped = new wxCheckBox(panel, wxID_ANY, T("付属の単語も使う(&W)", "Also use the shipped &words"));
    top->Add(m_withShipped, 0, wxLEFT | wxRIGHT | wxTOP, 8);
    m_shippedNote = new wxStaticText(panel, wxID_ANY, wxString());
    top->Add(m_shippedNote, 0, wxLEFT | wxRIGHT, 28);

    // Saving.
    auto* saveRow = new wxBoxSizer(wxHORIZONTAL);
    saveRow->Add(new wxStaticText(panel, wxID_ANY, T("リストの名前(&N):", "List &name:")), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_name = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxSize(260, -1), wxTE_PROCESS_ENTER);
    m_name->SetHint(wxString::FromUTF8("3年2組 第5課"));
    saveRow->Add(m_name, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    m_save = new wxButton(panel, ID_SAVE, T("リストとして保存(&S)", "&Save as a list"));
    saveRow->Add(m_save, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(saveRow, 0, wxEXPAND | wxALL, 8);

    // The saved lists.
    top->Add(new wxStaticText(panel, wxID_ANY, T("保存したリスト(&L)", "Saved &lists")), 0, wxLEFT | wxRIGHT, 8);
    auto* savedRow = new wxBoxSizer(wxHORIZONTAL);
    m_saved = new wxListBox(panel, ID_SAVED, wxDefaultPosition, wxSize(-1, 110), 0, nullptr, wxLB_SINGLE);
    savedRow->Add(m_saved, 1, wxEXPAND | wxRIGHT, 8);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    m_play = new wxButton(panel, ID_PLAY, T("このリストで遊ぶ(&P)", "&Play this list"));
    m_update = new wxButton(panel, ID_UPDATE, T("新しい単語表で更新(&U)...", "&Update from a new sheet..."));
    m_shortcut = new wxButton(panel, ID_SHORTCUT, T("ショートカットを作る(&K)", "Make a short&cut"));
    m_remove = new wxButton(panel, ID_REMOVE, T("削除(&D)...", "&Delete..."));
    for (wxButton* button : {m_play, m_update, m_shortcut, m_remove})
        buttons->Add(button, 0, wxEXPAND | wxBOTTOM, 4);
    savedRow->Add(buttons, 0);
    top->Add(savedRow, 0, wxEXPAND | wxALL, 8);

    m_status = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    top->Add(m_status, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    panel->SetSizer(top);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizerAndFit(frameSizer);

    // Names for screen readers, which read no picture of a label.
    SetAccessibleName(open, T("単語表を開く", "Open a sheet"));
    SetAccessibleName(m_words, T("リストに入る単語", "Words of the list"));
    SetAccessibleName(m_problems, T("使わない行と注意", "Rows left out and notes"));
    SetAccessibleName(m_withShipped, T("付属の単語も使う", "Also use the shipped words"));
    SetAccessibleName(m_name, T("リストの名前", "List name"));
    SetAccessibleName(m_save, T("リストとして保存", "Save as a list"));
    SetAccessibleName(m_saved, T("保存したリスト", "Saved lists"));
    SetAccessibleName(m_play, T("このリストで遊ぶ", "Play this list"));
    SetAccessibleName(m_update, T("新しい単語表で更新", "Update from a new sheet"));
    SetAccessibleName(m_shortcut, T("ショートカットを作る", "Make a shortcut"));
    SetAccessibleName(m_remove, T("削除", "Delete"));

    // Labels in front of a box take the keyboard to it; Esc closes.
    wxAcceleratorEntry keys[] = {
        wxAcceleratorEntry(wxACCEL_ALT, 'N', ID_FOCUS_NAME),
        wxAcceleratorEntry(wxACCEL_ALT, 'L', ID_FOCUS_LISTS),
        wxAcceleratorEntry(wxACCEL_NORMAL, WXK_ESCAPE, wxID_CLOSE),
    };
    // Accelerators arrive as menu events, so these ids are bound with EVT_MENU although no menu
    // holds the two focus ids.
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
    // The window takes ownership of the drop target, which is deleted with it, so the target's
    // reference to the frame does not dangle.
    SetDropTarget(new SheetDropTarget(*this));

    m_save->Disable();
    // Comes after the four list buttons exist, since it enables or disables them.
    FillSavedLists();
    SetMinSize(GetSize());
    open->SetFocus();
}

// The Japanese text is read as UTF-8, but the English one goes through the current locale's
// conversion, so English literals should stay plain ASCII.
wxString TeacherFrame::T(const char* ja, const char* en) const { return m_ja ? wxString::FromUTF8(ja) : wxString(en); }
wxString TeacherFrame::T(const teacher::Text& text) const { return FromUtf8(m_ja ? text.ja : text.en); }

// Wrap puts line breaks into the label itself, so this may return more breaks than SetStatus was
// given.
wxString TeacherFrame::Status() const { return m_status->GetLabel(); }

void TeacherFrame::SetStatus(const wxString& text)
{
    m_status->SetLabel(text);
    // The 16 is the sizer's border of 8 on either side: a client width of 900 wraps at 884. Layout
    // follows because a wrapped text can need more height.
    m_status->Wrap(GetClientSize().GetWidth() - 16);
    Layout();
}

// Shows the sheet's preview and makes it the one to save; false when it cannot be read. The error
// check comes before any change, so after a failure the earlier sheet, its preview and m_sheet
// stay as they were.
bool TeacherFrame::OpenSheet(const fs::path& sheet)
{
    teacher::Preview preview = teacher::PreviewSheet(sheet, wordlist::SystemFiles());
    if (preview.error) {
        SetStatus(T(*preview.error));
        wxMessageBox(T(*preview.error), GetTitle(), wxOK | wxICON_ERROR, this);
        return false;
    }
    // Only the path is kept, not the content: OnSave and OnProblemActivated pass it on to be read
    // again, so the file must still be there then.
    m_sheet = sheet;
    m_sheetName->SetLabel(FromUtf8(wordlist::Shown(sheet.filename())));

    m_words->DeleteAllItems();
    for (const wordlist::Record& record : preview.sheet.records) {
        const long item = m_words->InsertItem(m_words->GetItemCount(), toolkit::ToWx(record.word));
        m_words->SetItem(item, 1, toolkit::ToWx(record.kind));
        m_words->SetItem(item, 2, toolkit::ToWx(record.meaning));
        m_words->SetItem(item, 3, wxString::Format("%d", record.line));
    }
    m_problems->DeleteAllItems();
    int rejected = 0;
    for (const wordlist::Message& message : preview.sheet.messages) {
        // A note said once for several rows names them all.
        wxString rows = message.line > 0 ? wxString::Format("%d", message.line) : wxString();
        for (std::size_t i = 1; i < message.rows.size(); ++i)
            rows += wxString::Format(", %d", message.rows[i]);
        const long item = m_problems->InsertItem(m_problems->GetItemCount(), rows);
        wxString reason = FromUtf8(m_ja ? message.ja : message.en);
        if (message.level == wordlist::Message::Level::Rejected) {
            ++rejected;
        } else {
            // The search for the first rejected row below tells notes by this prefix, so the two
            // texts have to change together.
            reason = T("(注意) ", "(note) ") + reason;
        }
        m_problems->SetItem(item, 1, reason);
        // OnProblemActivated reads this number back to find the row; zero or less there means the
        // message belongs to no row.
        m_problems->SetItemData(item, message.line);
    }

    // The first row left out is the one to look at first.
    m_problemText->SetLabel(wxString());
    for (long i = 0; i < m_problems->GetItemCount(); ++i) {
        if (!m_problems->GetItemText(i, 1).StartsWith(T("(注意)", "(note)"))) {
            m_problems->SetItemState(i, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                     wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            ShowProblem(i);
            break;
        }
    }

    // A class list rarely has a word for every initial; where it has none,
    // the computer gives up at once unless the shipped words are behind it.
    m_withShipped->SetValue(preview.emptyInitials > 0);
    // The tick above and this note are set afresh for each sheet, dropping the user's earlier
    // choice. With 3 empty initials the box is ticked and the note says 3 of 26; with 0 it is
    // cleared. OnUpdate saves right after this, so it uses the value set here.
    m_shippedNote->SetLabel(
        preview.emptyInitials > 0
            ? wxString::Format(T("この単語表には %d 個の頭文字の単語がありません (全 26 個)。",
                                 "This sheet has no word for %d of the 26 initials."),
                               preview.emptyInitials)
            : T("この単語表には全部の頭文字の単語があります。", "This sheet has words for every initial."));
    // A sheet without a usable row still opens and shows its problems, but cannot be saved.
    m_save->Enable(!preview.sheet.records.empty());
    // Naming the list is the next step.
    if (m_save->IsEnabled())
        m_name->SetFocus();
    const int words = static_cast<int>(preview.sheet.records.size());
    SetStatus(m_ja ? wxString::Format(wxString::FromUTF8("%d 語を読みました。使わない行: %d。"), words, rejected)
                   : wxString::Format(words == 1 ? "%d word read" : "%d words read", words) +
                         wxString::Format(rejected == 1 ? "; %d row left out." : "; %d rows left out.", rejected));
    Layout();
    return true;
}

// False both when the dialog is cancelled and when the sheet cannot be opened; OnUpdate relies on
// this to save nothing then.
bool TeacherFrame::ChooseSheet()
{
    wxFileDialog dialog(this, T("単語表を開く", "Open a sheet"), wxString(), wxString(),
                        T("単語表 (*.csv;*.tsv;*.txt;*.xlsx;*.ods)|*.csv;*.tsv;*.txt;*.xlsx;*.ods|すべてのファイル|*",
                          "Sheets (*.csv;*.tsv;*.txt;*.xlsx;*.ods)|*.csv;*.tsv;*.txt;*.xlsx;*.ods|All files|*"),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    return OpenSheet(ToPath(dialog.GetPath()));
}

void TeacherFrame::OnOpen(wxCommandEvent&) { ChooseSheet(); }

// No is the default button, so a stray Enter changes nothing, and any answer but Yes counts as no.
bool TeacherFrame::Ask(const wxString& question, const wxString& yes)
{
    wxMessageDialog dialog(this, question, GetTitle(), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    dialog.SetYesNoLabels(yes, T("やめる", "Cancel"));
    return dialog.ShowModal() == wxID_YES;
}

// Works in steps that each can end it early: a sheet must be open, the name must pass NameProblem,
// and replacing an existing list must be confirmed. Only then is m_lists.Save called. Runs for the
// button, for Enter in the name box and from OnUpdate.
void TeacherFrame::OnSave(wxCommandEvent&)
{
    // Enter in the name box gets here even while the button is disabled, so its state is tested
    // again. It is disabled until a sheet with at least one record is open.
    if (m_sheet.empty() || !m_save->IsEnabled()) {
        SetStatus(T("先に単語表を開いてください。", "Open a sheet first."));
        return;
    }
    const std::string name = ToUtf8(m_name->GetValue());
    if (const auto problem = teacher::NameProblem(name)) {
        SetStatus(T(*problem));
        wxMessageBox(T(*problem), GetTitle(), wxOK | wxICON_WARNING, this);
        m_name->SetFocus();
        return;
    }
    // False for a new name, which skips the question; true reaches Save only after the user
    // agreed.
    const bool replace = m_lists.Has(name);
    if (replace &&
        !Ask(wxString::Format(T("リスト「%s」はもうあります。新しい単語表で置き換えますか?\n"
                                "前のリストは aaa.dat.bak として残ります。",
                                "The list \"%s\" is already there. Replace it with the new sheet?\n"
                                "The previous list is kept as aaa.dat.bak."),
                              m_name->GetValue()),
             T("置き換える(&R)", "&Replace"))) {
        SetStatus(T("保存しませんでした。", "Not saved."));
        return;
    }
    const wordlist::Conversion result = m_lists.Save(name, m_sheet, m_withShipped->GetValue(), replace,
                                                     wordlist::SystemFiles(), m_places.shipped);
    if (!result.summary) {
        std::string errors;
        for (const wordlist::Line& line : result.lines) {
            // rfind with position 0 tests for a prefix. Of the converter's lines, the box shows
            // those on the error stream that begin so; other output is left out.
            if (line.stream == wordlist::Line::Stream::Err && line.text.rfind("エラー", 0) == 0)
                errors += line.text;
        }
        SetStatus(T("保存できませんでした。", "Could not save."));
        wxMessageBox(FromUtf8(errors), GetTitle(), wxOK | wxICON_ERROR, this);
        return;
    }
    // Refills before the focus moves: on the very first save m_play is disabled until a list is
    // selected.
    FillSavedLists(name);
    // Playing it is the next step.
    m_play->SetFocus();
    SetStatus(wxString::Format(T("「%s」を保存しました (%d 語)。",
                                 result.summary->total == 1 ? "Saved \"%s\" (%d word)." : "Saved \"%s\" (%d words)."),
                               m_name->GetValue(), result.summary->total) +
              "\n" + FromUtf8(wordlist::Shown(m_lists.ListFile(name))));
}

// Rebuilds the box from m_lists and selects the given name. When the name is empty or not among
// them, the first list is selected, so a selection is missing only when there are no lists; the
// four buttons follow that.
void TeacherFrame::FillSavedLists(const std::string& select)
{
    m_saved->Clear();
    for (const std::string& name : m_lists.Names()) {
        const int item = m_saved->Append(FromUtf8(name));
        if (name == select)
            m_saved->SetSelection(item);
    }
    if (m_saved->GetSelection() == wxNOT_FOUND && m_saved->GetCount() > 0)
        m_saved->SetSelection(0);
    const bool any = m_saved->GetSelection() != wxNOT_FOUND;
    for (wxButton* button : {m_play, m_update, m_shortcut, m_remove})
        button->Enable(any);
}

std::string TeacherFrame::SelectedList() const
{
    const int item = m_saved->GetSelection();
    return item == wxNOT_FOUND ? std::string() : ToUtf8(m_saved->GetString(item));
}

void TeacherFrame::OnPlay(wxCommandEvent&)
{
    const std::string name = SelectedList();
    if (name.empty())
        return;
    if (m_places.game.empty()) {
        SetStatus(T("ゲーム (もじつぎ) が見つかりません。", "Cannot find the game (Mojitsugi)."));
        return;
    }
    // The game reads "aaa.dat" from its working folder; no shell between.
    wxExecuteEnv env;
    env.cwd = FromUtf8(wordlist::Shown(m_lists.ListFolder(name)));
    const wxString game = FromUtf8(wordlist::Shown(m_places.game));
    // argv points into game's own characters, so that string has to live until wxExecute returns;
    // the null pointer ends the list.
    const wchar_t* argv[] = {game.wc_str(), nullptr};
    // Returns at once with the process id, so the window stays usable while the game runs; zero or
    // less is taken as a failed start.
    m_lastGame = wxExecute(argv, wxEXEC_ASYNC, nullptr, &env);
    if (m_lastGame <= 0)
        SetStatus(T("ゲームを始められませんでした。", "Could not start the game."));
    else
        SetStatus(wxString::Format(T("「%s」でゲームを始めました。", "Started the game with \"%s\"."), FromUtf8(name)));
}

void TeacherFrame::OnSavedActivated(wxCommandEvent& event) { OnPlay(event); }

// Puts the selected name into the name box, so saving the open sheet next would replace that list
// after the question. FillSavedLists does not cause this event, since setting a selection in code
// sends none.
void TeacherFrame::OnSavedSelected(wxCommandEvent&)
{
    if (!SelectedList().empty())
        m_name->ChangeValue(FromUtf8(SelectedList()));
}

// A save under an existing name: the name goes into the box, ChooseSheet opens the new sheet, and
// OnSave finds the name taken and asks before replacing. After a cancelled dialog the name stays
// in the box.
void TeacherFrame::OnUpdate(wxCommandEvent& event)
{
    const std::string name = SelectedList();
    if (name.empty())
        return;
    m_name->ChangeValue(FromUtf8(name));
    if (ChooseSheet())
        OnSave(event);
}

void TeacherFrame::OnRemove(wxCommandEvent&)
{
    const std::string name = SelectedList();
    if (name.empty())
        return;
    if (!Ask(wxString::Format(T("リスト「%s」を削除しますか? 元に戻せません。",
                                "Delete the list \"%s\"? This cannot be undone."),
                              FromUtf8(name)),
             T("削除する(&D)", "&Delete")))
        return;
    std::string reason;
    if (!m_lists.Remove(name, reason)) {
        SetStatus(T("削除できませんでした: ", "Could not delete: ") + FromUtf8(reason));
        return;
    }
    // The error_code form does not throw, and its result is ignored, as a list need not have a
    // shortcut.
    std::error_code error;
    // An empty folder joined with a file name gives a bare relative path, which would point into
    // the working folder, so it is skipped.
    if (!m_places.applications.empty())
        fs::remove(m_places.applications / teacher::ShortcutFileName(name), error);
    FillSavedLists();
    // The button that had the keyboard may be disabled now.
    m_saved->SetFocus();
    SetStatus(wxString::Format(T("「%s」を削除しました。", "Deleted \"%s\"."), FromUtf8(name)));
}

void TeacherFrame::OnShortcut(wxCommandEvent&)
{
    const std::string name = SelectedList();
    if (name.empty() || m_places.game.empty())
        return;
    std::string reason;
    const fs::path made = MakeShortcut(m_places.applications, name, m_places.game, m_lists.ListFolder(name), reason);
    if (made.empty()) {
        SetStatus(T("ショートカットを作れませんでした: ", "Could not make the shortcut: ") + FromUtf8(reason));
        return;
    }
    m_lastShortcut = made;
    SetStatus(wxString::Format(T("「%s」のショートカットを作りました: ", "Made the shortcut for \"%s\": "),
                               FromUtf8(name)) +
              FromUtf8(wordlist::Shown(made)));
}

void TeacherFrame::OnClose(wxCommandEvent&) { Close(); }

void TeacherFrame::OnFocusName(wxCommandEvent&) { m_name->SetFocus(); }
void TeacherFrame::OnFocusLists(wxCommandEvent&) { m_saved->SetFocus(); }

// Puts the text together from the list's own cells: rows "4, 7" put "Row 4, 7: " in front of the
// reason, and an empty first cell gives the reason alone.
void TeacherFrame::ShowProblem(long item)
{
    wxString rows = m_problems->GetItemText(item, 0);
    m_problemText->SetLabel((rows.empty() ? wxString() : wxString::Format(T("%s 行目: ", "Row %s: "), rows)) +
                            m_problems->GetItemText(item, 1));
    m_problemText->Wrap(m_problems->GetSize().GetWidth());
}

void TeacherFrame::OnProblemSelected(wxListEvent& event) { ShowProblem(event.GetIndex()); }

// Opens the reason and the cells of the row in a dialog. The item data holds one number, so a note
// for rows 4, 7 and 9 shows the cells of row 4; without a row number only the reason appears.
void TeacherFrame::OnProblemActivated(wxListEvent& event)
{
    const int row = static_cast<int>(m_problems->GetItemData(event.GetIndex()));
    wxString text = m_problems->GetItemText(event.GetIndex(), 1);
    if (row > 0) {
        text = wxString::Format(T("%d 行目", "Row %d"), row) + "\n\n" + text + "\n\n";
        const std::vector<std::string> cells = teacher::RowCells(m_sheet, row, wordlist::SystemFiles());
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += FromUtf8(wordlist::ColumnName(i)) + ": " + FromUtf8(cells[i]) + "\n";
    }
    RowDialog dialog(this, T("その行", "The row"), text);
    dialog.ShowModal();
}

RowDialog::RowDialog(wxWindow* parent, const wxString& title, const wxString& text)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A read-only box, so the row can be read again and copied.
    m_text = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxSize(420, 160),
                            wxTE_MULTILINE | wxTE_READONLY);
    m_text->SetName(title);
    sizer->Add(m_text, 1, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(sizer);
    // There is no Cancel button, so Esc is made to press OK.
    SetEscapeId(wxID_OK);
    // The button exists only after CreateStdDialogButtonSizer has run. With the focus on it rather
    // than in the text box, Enter closes the dialog.
    FindWindow(wxID_OK)->SetFocus();
}
