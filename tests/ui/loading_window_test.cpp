// The dictionary's load as the player meets it in the window: a turn right
// after the start plays from the whole file; a load that failed is told once
// and play goes on; closing while a long load runs closes at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <new>
#include <string>
#include <thread>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "res/resource.h"
#include "testing/many_records.h"
#include "window_support.h"

namespace {

using Clock = std::chrono::steady_clock;

void WriteAaaDat(const std::string& bytes)
{
    std::ofstream file("aaa.dat", std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A warning of the window, with the text it must show.
class ExpectWarning : public wxExpectModalBase<wxMessageDialog, ExpectWarning> {
public:
    explicit ExpectWarning(const char* textUtf8) : m_text(wxString::FromUTF8(textUtf8)) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetMessage(), m_text);
        EXPECT_EQ(dlg->GetTitle(), wxString::FromUTF8(kMainTitle));
        EXPECT_TRUE(dlg->GetMessageDialogStyle() & wxICON_EXCLAMATION);
        return wxID_OK;
    }

private:
    wxString m_text;
};

TEST_F(WindowTest, ATurnRightAfterTheStartPlaysFromTheWholeFile)
{
    m_bWriteDictionary = false;
    WriteAaaDat(ManyRecords(300'000));
    Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::You)->SetValue("tot");
        Click(dlg, IDC_DECIDE);
        // "tomato" is the file's last record, so the head of chain t.
        EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "tomato");
        EXPECT_EQ(BoxUtf8(dlg, Field::Next), "o");
        Click(dlg, IDC_TRANSLATE);
        EXPECT_EQ(BoxUtf8(dlg, Field::Meaning), "mtot\nトマト");
    });
}

// The load's failure (here no memory for the entries) is told at the first
// turn, which then plays with no words; nothing is told again.
TEST_F(WindowTest, ALoadThatFailedIsToldOnceAndPlayGoesOn)
{
    Run(
        [&](CYorvexDlg& dlg) {
            dlg.Box(Field::You)->SetValue("tiger");
            wxTEST_DIALOG(Click(dlg, IDC_DECIDE), ExpectWarning("単語リスト aaa.dat を読み込めませんでした。"));
            EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "負けました");
            EXPECT_EQ(BoxUtf8(dlg, Field::Score), "1");
            wxTestingModalHook noMoreWarnings(__FILE__, __LINE__);
            dlg.Box(Field::You)->SetValue("tent");
            Click(dlg, IDC_DECIDE);
            Click(dlg, IDC_TRANSLATE);
            EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "負けました");
            EXPECT_EQ(BoxUtf8(dlg, Field::Score), "2");
            noMoreWarnings.CheckUnmetExpectations();
        },
        [](std::stop_token) -> Dictionary { throw std::bad_alloc(); });
}

// Translate first: the same warning, then the meaning display.
TEST_F(WindowTest, ALoadThatFailedIsToldAtTheFirstTranslateToo)
{
    Run(
        [&](CYorvexDlg& dlg) {
            wxTEST_DIALOG(Click(dlg, IDC_TRANSLATE), ExpectWarning("単語リスト aaa.dat を読み込めませんでした。"));
            EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "start");
        },
        [](std::stop_token) -> Dictionary { throw std::bad_alloc(); });
}

enum class Closing { Escape, Cancel, CloseBox };

class CloseDuringLoadTest : public WindowTest, public testing::WithParamInterface<Closing> {};

// A million records take from a tenth of a second to several seconds to
// load (far longer under the sanitizers); the window closes without waiting
// for them, and the unfinished dictionary is dropped. The bound here is
// loose on purpose: docs/performance.md has the figures.
TEST_P(CloseDuringLoadTest, ClosesAtOnceAndDropsTheUnfinishedLoad)
{
    static const std::string kMillion = ManyRecords(1'000'000);
    m_bWriteDictionary = false;
    WriteAaaDat(kMillion);
    std::atomic<bool> bWindowUp = false;
    std::atomic<bool> bStoppedDuringTheLoad = false;
    auto load = [&](std::stop_token stop) {
        // Held back until the window is up, so that the close meets the
        // load running, whatever the speed of the machine.
        while (!bWindowUp && !stop.stop_requested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Dictionary dictionary = ui::CStartupWork::LoadDictionaryFile(stop);
        bStoppedDuringTheLoad = stop.stop_requested();
        return dictionary;
    };
    Clock::time_point closing;
    const int result = Run(
        [&](CYorvexDlg& dlg) {
            bWindowUp = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            closing = Clock::now();
            switch (GetParam()) {
            case Closing::Escape: Keys("Escape"); break;
            case Closing::Cancel: Click(dlg, IDCANCEL); break;
            case Closing::CloseBox: dlg.Close(); break;
            }
            EXPECT_TRUE(WaitFor([&] { return !dlg.IsModal(); }));
        },
        load);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - closing);
    RecordProperty("close_ms", static_cast<int>(took.count()));
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_LT(took.count(), 2000) << "closing waited for the load";
    EXPECT_TRUE(bStoppedDuringTheLoad) << "the load had ended before the window closed";
}

std::string ClosingName(const testing::TestParamInfo<Closing>& info)
{
    static const char* const kNames[] = {"Escape", "Cancel", "CloseBox"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseDuringLoadTest,
                         testing::Values(Closing::Escape, Closing::Cancel, Closing::CloseBox), ClosingName);

}  // namespace
