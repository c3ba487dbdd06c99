#include "teacherwindow/teacherapp.h"

wxIMPLEMENT_APP(TeacherApp);
