#include "teacherwindow/teacherapp.h"

#include <wx/cmdline.h>
#include <wx/stdpaths.h>

#include "teacherwindow/platform.h"
#include "teacherwindow/teacherframe.h"
#include "wordlist/convert.h"

namespace fs = std::filesystem;

TeacherPlaces SystemPlaces()
{
    const teacher::Environment env = teacher::SystemEnvironment();
    TeacherPlaces places;
    places.lists = teacher::ListsFolder(env);
    const fs::path self = wordlist::PathFromUtf8(wxStandardPaths::Get().GetExecutablePath().utf8_string());
    places.game = teacher::FindGame(self.parent_path(), env);
    places.applications = ShortcutsFolder();
    return places;
}

void TeacherApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    // The sheet a file manager or the desktop entry's %f gives.
    parser.AddParam("sheet", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL);
}

bool TeacherApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0)
        m_sheet = parser.GetParam(0);
    return wxApp::OnCmdLineParsed(parser);
}

bool TeacherApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    auto* frame = new TeacherFrame(SystemPlaces());
    frame->Show();
    if (!m_sheet.empty())
        frame->OpenSheet(wordlist::PathFromUtf8(m_sheet.utf8_string()));
    return true;
}
