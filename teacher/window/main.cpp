#include "teacherwindow/teacherapp.h"

#ifdef _WIN32
wxIMPLEMENT_APP(TeacherApp);
#else
wxIMPLEMENT_APP_NO_MAIN(TeacherApp);

int main(int argc, char** argv)
{
    // A file name is bytes: kept as given, before wxWidgets turns the
    // arguments into text by a locale that may not be the file system's.
    std::vector<std::string> args(argv + 1, argv + argc);
    TeacherApp::SetRawArguments(std::move(args));
    return wxEntry(argc, argv);
}
#endif
