/*
 * Runs the main window modally for a test and drives it from inside its own event loop. Run queues
 * the script before ShowModal blocks, so script and waits share the window's thread, and WaitFor
 * must pump events itself for the window to react. SetUp comes first, because Run writes the
 * dictionary to the current directory.
 */
#include "window_support.h"

#include <chrono>
#include <thread>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>

#include "toolkit/toolkit.h"

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        // Checked after the condition, so even a timeout of 0 tests it once.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

unsigned long WaitForWindow(const std::string& titleUtf8)
{
    unsigned long window = 0;
    // The assignment keeps the last lookup, so a timeout returns 0.
    WaitFor([&] { return (window = FindOwnWindow(titleUtf8)) != 0; });
    return window;
}

std::string BoxUtf8(const CYorvexDlg& dlg, Field field)
{
    return std::string(dlg.Box(field)->GetValue().ToUTF8().data());
}

void Click(CYorvexDlg& dlg, int nId)
{
    auto* button = dynamic_cast<wxButton*>(dlg.FindWindow(nId));
    wxCommandEvent click(wxEVT_BUTTON, nId);
    click.SetEventObject(button);
    // Handlers run before this returns, including any modal dialog they open.
    button->ProcessWindowEvent(click);
}

void WindowTest::SetUp()
{
    m_dir.emplace();
    m_dir->Write("aaa.dat", Sjis(m_dictionary));
    m_cwd.emplace(m_dir->Path());
}

void WindowTest::TearDown()
{
    // Reverse of SetUp: m_cwd was built on m_dir's path.
    m_cwd.reset();
    m_dir.reset();
}

int WindowTest::Run(const std::function<void(CYorvexDlg&)>& script, ui::CStartupWork::Load load)
{
    // The dictionary may have been changed by the test after SetUp.
    if (m_bWriteDictionary) {
        FILE* file = std::fopen("aaa.dat", "wb");
        const std::string bytes = Sjis(m_dictionary);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    CYorvexDlg dlg(nullptr, load ? std::move(load) : ui::CStartupWork::Load(ui::CStartupWork::LoadDictionaryFile));
    dlg.CallAfter([&] {
        m_window = 0;
        if (WaitFor([&] { return dlg.IsShownOnScreen(); }))
            m_window = WaitForWindow(kMainTitle);
        if (m_window == 0)
            ADD_FAILURE() << "the main window did not show";
        else
            script(dlg);
        // A script that closed the window has already set its result, such as IDOK; kStillOpen
        // must not replace it.
        if (dlg.IsModal())
            dlg.EndModal(kStillOpen);
    });
    return dlg.ShowModal();
}

// A failed ASSERT leaves only this helper; the calling script goes on.
void WindowTest::Keys(const std::string& keys) { ASSERT_TRUE(SendKeys(m_window, keys)) << keys; }

void WindowTest::Type(const std::string& text) { ASSERT_TRUE(TypeText(m_window, text)) << text; }
