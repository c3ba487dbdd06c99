// The application object of yorvex-teacher: the window, with the sheet the
// program was given, if any.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <wx/app.h>

class TeacherApp : public wxApp {
public:
    bool OnInit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // The arguments as the system gave them (POSIX), for the sheet's name.
    static void SetRawArguments(std::vector<std::string> args);

private:
    std::filesystem::path m_sheet;
};

// The program's own places: the user's data folder, the game beside this
// program or installed.
struct TeacherPlaces;
TeacherPlaces SystemPlaces();
