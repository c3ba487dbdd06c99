// Test helpers for the main window: a fixture dictionary in a temporary
// folder, the window run modally with a test script inside its modal run,
// and bounded waits.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "testing/cp932.h"
#include "testing/example.h"
#include "testing/temp_dir.h"
#include "testing/xvfb.h"
#include "ui/yorvexdlg.h"


inline constexpr char kMainTitle[] = "もじつぎ";
inline constexpr char kAboutTitle[] = "バージョン情報 Yorvex";

// What ShowModal returns when the script left the window open.
inline constexpr int kStillOpen = 4242;

// Lets the event loop run until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

// An X window of this process by its title, waiting for it to show.
unsigned long WaitForWindow(const std::string& titleUtf8);

// The text of a box as UTF-8, with "\n" line breaks.
std::string BoxUtf8(const CYorvexDlg& dlg, Field field);

// Clicks a button the way the toolkit reports a click.
void Click(CYorvexDlg& dlg, int nId);

class WindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a fresh main window modally; the script runs inside the modal
    // run once the window is on the screen. Returns what ShowModal returned.
    // The window loads its dictionary with load; by default from
    // m_dictionary, written as "aaa.dat" of the current directory.
    int Run(const std::function<void(CYorvexDlg&)>& script, ui::CStartupWork::Load load = {});

    // Sends xdotool keys to the main window.
    void Keys(const std::string& keys);
    void Type(const std::string& text);

    std::string m_dictionary = kExampleDictionaryUtf8;
    // False: Run leaves "aaa.dat" as the test wrote it.
    bool m_bWriteDictionary = true;
    unsigned long m_window = 0;

private:
    std::optional<TempDir> m_dir;
    std::optional<CurrentDir> m_cwd;
};
