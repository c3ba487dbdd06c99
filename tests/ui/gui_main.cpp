// Main of the window tests: a private Xvfb, wxWidgets started on it, then
// the tests.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

#include "testing/xvfb.h"

namespace {

// A failed wxWidgets check fails the test instead of opening a message box.
void OnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.ToStdString().c_str(), line)
        << "wx check failed in " << func.ToStdString() << ": " << cond.ToStdString() << " " << msg.ToStdString(wxConvUTF8);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    XvfbServer xvfb;
    if (!xvfb.Ok()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "could not start wxWidgets on %s\n", xvfb.Display().c_str());
        return 1;
    }
    wxSetAssertHandler(OnAssert);
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
