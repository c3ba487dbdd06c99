// The teacher's window: a sheet opened and previewed, saved as a named list
// in the user's own folder, and the saved lists played, updated, given a
// shortcut or removed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <wx/dialog.h>
#include <wx/frame.h>

#include <wx/textctrl.h>

#include "teacher/lists.h"

class wxButton;
class wxCheckBox;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxStaticText;
class wxTextCtrl;

// Where the window finds its lists and the game; the program's own by
// default, others in tests.
struct TeacherPlaces {
    std::filesystem::path lists;         // the folder of the saved lists
    std::filesystem::path game;          // the game's program; empty when none was found
    std::filesystem::path applications;  // where shortcuts go (Linux)
    std::optional<std::filesystem::path> shipped;  // else the installed list
};

// One row of the sheet, as the reader sees it, with what was wrong with it.
class RowDialog : public wxDialog {
public:
    RowDialog(wxWindow* parent, const wxString& title, const wxString& text);
    wxString Text() const { return m_text->GetValue(); }

private:
    wxTextCtrl* m_text;
};

class TeacherFrame : public wxFrame {
public:
    explicit TeacherFrame(const TeacherPlaces& places);

    // A sheet read and shown; false when it could not be read.
    bool OpenSheet(const std::filesystem::path& sheet);

    // For tests: what the window holds.
    wxListCtrl* Words() const { return m_words; }
    wxListCtrl* Problems() const { return m_problems; }
    wxListBox* SavedLists() const { return m_saved; }
    wxCheckBox* WithShipped() const { return m_withShipped; }
    wxTextCtrl* Name() const { return m_name; }
    wxString Status() const;
    long LastGame() const { return m_lastGame; }  // the process id of the game started last
    const std::filesystem::path& LastShortcut() const { return m_lastShortcut; }

private:
    void OnOpen(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnRemove(wxCommandEvent& event);
    void OnShortcut(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnProblemActivated(wxListEvent& event);
    void OnProblemSelected(wxListEvent& event);
    void ShowProblem(long item);
    void OnSavedActivated(wxCommandEvent& event);
    void OnSavedSelected(wxCommandEvent& event);
    void OnFocusName(wxCommandEvent& event);
    void OnFocusLists(wxCommandEvent& event);

    wxString T(const char* ja, const char* en) const;
    wxString T(const teacher::Text& text) const;
    void SetStatus(const wxString& text);
    void FillSavedLists(const std::string& select = {});
    std::string SelectedList() const;
    bool ChooseSheet();
    bool Ask(const wxString& question, const wxString& yes);

    bool m_ja;
    TeacherPlaces m_places;
    teacher::Lists m_lists;
    std::filesystem::path m_sheet;

    wxStaticText* m_sheetName;
    wxListCtrl* m_words;
    wxListCtrl* m_problems;
    wxStaticText* m_problemText;
    wxCheckBox* m_withShipped;
    wxStaticText* m_shippedNote;
    wxTextCtrl* m_name;
    wxButton* m_save;
    wxListBox* m_saved;
    wxButton* m_play;
    wxButton* m_update;
    wxButton* m_shortcut;
    wxButton* m_remove;
    wxStaticText* m_status;
    long m_lastGame = 0;
    std::filesystem::path m_lastShortcut;

    wxDECLARE_EVENT_TABLE();
};
