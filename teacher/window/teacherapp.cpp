/*
 * Starts the teacher's program: wxApp::OnInit parses the command line through the two hooks below,
 * which may leave a path in m_sheet, and then the window is built on SystemPlaces and given that
 * sheet. SetRawArguments has to run before that for the raw bytes to count.
 */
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

namespace {

std::vector<std::string>& RawArguments()
{
    static std::vector<std::string> args;
    return args;
}

}  // namespace

void TeacherApp::SetRawArguments(std::vector<std::string> args) { RawArguments() = std::move(args); }

bool TeacherApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.GetParamCount() > 0) {
        // The parser's text stays as the path when no raw argument qualifies. Searching from the
        // end, {"x", "--v", "a.csv"} gives a.csv.
        m_sheet = wordlist::PathFromUtf8(parser.GetParam(0).utf8_string());
        // The one argument that is no option, byte for byte.
        for (auto it = RawArguments().rbegin(); it != RawArguments().rend(); ++it) {
            if (!it->empty() && (*it)[0] != '-') {
                m_sheet = fs::path(*it);
                break;
            }
        }
    }
    return wxApp::OnCmdLineParsed(parser);
}

bool TeacherApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    auto* frame = new TeacherFrame(SystemPlaces());
    frame->Show();
    // The frame is shown first, so an error box from OpenSheet has a visible parent; a failed
    // sheet leaves the window open.
    if (!m_sheet.empty())
        frame->OpenSheet(m_sheet);
    return true;
}
