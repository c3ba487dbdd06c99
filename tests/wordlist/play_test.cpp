// The example sheet converted, with the shipped list behind it, and played
// in the real window: one turn answered with the teacher's first word of
// the initial, and its meaning as the teacher wrote it.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "res/resource.h"
#include "testing/temp_dir.h"
#include "testing/xvfb.h"
#include "ui/yorvexdlg.h"
#include "window_support.h"

namespace {

TEST(ConvertedExample, TheComputerAnswersWithTheTeachersFirstWord)
{
    TempDir dir;
    const std::string command = "cp '" YORVEX_SOURCE_DIR "/docs/wordlist-example.csv' '" + dir.Path().string() +
                                "/sheet.csv' && '" YORVEX_WORDLIST "' --with-shipped='" YORVEX_SOURCE_DIR
                                "/data/aaa.dat' '" + dir.Path().string() + "/sheet.csv' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    CurrentDir cwd(dir.Path());

    CYorvexDlg dlg;
    std::string pc;
    std::string meaning;
    dlg.CallAfter([&] {
        unsigned long window = 0;
        if (WaitFor([&] { return dlg.IsShownOnScreen(); }))
            window = WaitForWindow(kMainTitle);
        if (window != 0) {
            // "that" ends in t: the sheet has teacher, then tennis, and the
            // shipped list many more t-words behind them.
            dlg.Box(Field::You)->SetFocus();
            WaitFor([&] { return wxWindow::FindFocus() == dlg.Box(Field::You); });
            EXPECT_TRUE(TypeText(window, "that"));
            WaitFor([&] { return dlg.Box(Field::You)->GetValue() == "that"; });
            dlg.FindWindow(IDC_DECIDE)->SetFocus();
            WaitFor([&] { return wxWindow::FindFocus() == dlg.FindWindow(IDC_DECIDE); });
            EXPECT_TRUE(SendKeys(window, "space"));
            WaitFor([&] { return BoxUtf8(dlg, Field::Pc) != "start"; });
            pc = BoxUtf8(dlg, Field::Pc);
            dlg.FindWindow(IDC_TRANSLATE)->SetFocus();
            WaitFor([&] { return wxWindow::FindFocus() == dlg.FindWindow(IDC_TRANSLATE); });
            EXPECT_TRUE(SendKeys(window, "space"));
            WaitFor([&] { return !BoxUtf8(dlg, Field::Meaning).empty(); });
            meaning = BoxUtf8(dlg, Field::Meaning);
        } else {
            ADD_FAILURE() << "the main window did not show";
        }
        dlg.EndModal(kStillOpen);
    });
    dlg.ShowModal();
    EXPECT_EQ(pc, "teacher");
    EXPECT_NE(meaning.find("先生、教師"), std::string::npos) << meaning;
}

}  // namespace
