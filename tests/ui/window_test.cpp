// The main window on a real display: what the boxes show, the keys, the
// exchange with the game through the boxes, colours and the system menu.
#include <algorithm>
#include <fstream>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "res/resource.h"
#include "res/version.h"
#include "testing/game_state.h"
#include "toolkit/toolkit.h"
#include "ui/aboutdlg.h"
#include "ui/templates.h"
#include "window_support.h"

namespace {

constexpr char kGreeting[] = "PC |  もじつぎしましょう\nPC |  start\n";

// The warning for a box that holds no number, with the text it must show.
class ExpectNumberWarning : public wxExpectModalBase<wxMessageDialog, ExpectNumberWarning> {
public:
    explicit ExpectNumberWarning(const char* textUtf8) : m_text(wxString::FromUTF8(textUtf8)) {}

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(dlg->GetMessage(), m_text);
        EXPECT_EQ(dlg->GetTitle(), wxString::FromUTF8(kMainTitle));
        return wxID_OK;
    }

private:
    wxString m_text;
};

int FocusId() { return wxWindow::FindFocus() != nullptr ? wxWindow::FindFocus()->GetId() : 0; }

// The boxes right after the start, and the focus on OK.
TEST_F(WindowTest, OpensWithTheStartOfTheGameAndTheFocusOnOk)
{
    Run([&](CYorvexDlg& dlg) {
        const std::map<Field, std::string> expected = {
            {Field::You, ""},     {Field::Pc, "start"},      {Field::Meaning, ""}, {Field::Score, "0"},
            {Field::Next, "t"},   {Field::Log, kGreeting},   {Field::HighScore, "0"},
        };
        for (const auto& [field, text] : expected)
            EXPECT_EQ(BoxUtf8(dlg, field), text) << static_cast<int>(field);
        EXPECT_EQ(FocusId(), IDOK);
        EXPECT_EQ(dlg.GetTitle().ToStdString(wxConvUTF8), kMainTitle);
    });
}

TEST_F(WindowTest, IsCentredOnTheScreen)
{
    Run([&](CYorvexDlg& dlg) {
        const wxRect screen = wxGetClientDisplayRect();
        const wxRect window = dlg.GetScreenRect();
        EXPECT_LE(std::abs(window.GetLeft() + window.GetWidth() / 2 - (screen.GetLeft() + screen.GetWidth() / 2)), 2);
        EXPECT_LE(std::abs(window.GetTop() + window.GetHeight() / 2 - (screen.GetTop() + screen.GetHeight() / 2)), 40);
    });
}

struct CloseCase {
    const char* keys;
    int result;
};

class CloseKeyTest : public WindowTest, public testing::WithParamInterface<CloseCase> {};

// Right after the start the focus is on OK: Enter and Space press it.
TEST_P(CloseKeyTest, ClosesTheWindowAtOnce)
{
    const CloseCase& c = GetParam();
    const int result = Run([&](CYorvexDlg& dlg) {
        Keys(c.keys);
        EXPECT_TRUE(WaitFor([&] { return !dlg.IsModal(); })) << c.keys;
    });
    EXPECT_EQ(result, c.result) << c.keys;
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseKeyTest,
                         testing::Values(CloseCase{"Return", IDOK}, CloseCase{"space", IDOK},
                                         CloseCase{"Escape", wxID_CANCEL}, CloseCase{"alt+F4", wxID_CANCEL}));

class EnterInBoxTest : public WindowTest, public testing::WithParamInterface<Field> {};

// Enter in any box, the multi-line ones included, is OK: a refresh, then
// the window closes; no box gets a line break and no turn is played.
TEST_P(EnterInBoxTest, PressesOkWithoutALineBreak)
{
    const Field field = GetParam();
    const int result = Run([&](CYorvexDlg& dlg) {
        const int breaks = dlg.Box(field)->GetValue().Freq('\n');
        const std::string logBefore = State(dlg.Game()).m_strLog;
        dlg.Box(field)->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return FocusId() == dlg.Box(field)->GetId(); }));
        dlg.Box(field)->SetInsertionPointEnd();
        Type("7");
        ASSERT_TRUE(WaitFor([&] { return dlg.Box(field)->GetValue().EndsWith("7"); }));
        Keys("Return");
        EXPECT_TRUE(WaitFor([&] { return !dlg.IsModal(); }));
        EXPECT_EQ(dlg.Box(field)->GetValue().Freq('\n'), breaks);
        EXPECT_EQ(State(dlg.Game()).m_nTurns, 0);
        if (field != Field::Log) {
            EXPECT_EQ(State(dlg.Game()).m_strLog, logBefore);
        }
    });
    EXPECT_EQ(result, IDOK);
}

INSTANTIATE_TEST_SUITE_P(Boxes, EnterInBoxTest,
                         testing::Values(Field::You, Field::Pc, Field::Meaning, Field::Score, Field::Next, Field::Log,
                                         Field::HighScore));

TEST_F(WindowTest, EnterAfterAWordRefreshesAndClosesWithoutPlaying)
{
    std::string you;
    std::string pc;
    const int result = Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::You)->SetFocus();
        Type("tiger");
        Keys("Return");
        EXPECT_TRUE(WaitFor([&] { return !dlg.IsModal(); }));
        you = State(dlg.Game()).m_strYou;
        pc = State(dlg.Game()).m_strPc;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(you, "tiger");
    EXPECT_EQ(pc, "start");
}

TEST_F(WindowTest, TabAndShiftTabCycleInTemplateOrder)
{
    const std::vector<int> cycle = {IDCANCEL,      IDC_YOU, IDC_PC,   IDC_MEANING,   IDC_SCORE, IDC_DECIDE,
                                    IDC_TRANSLATE, IDC_LOG, IDC_NEXT, IDC_HIGHSCORE, IDOK};
    Run([&](CYorvexDlg&) {
        std::vector<int> forward;
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            const int before = FocusId();
            Keys("Tab");
            WaitFor([&] { return FocusId() != before; });
            forward.push_back(FocusId());
        }
        EXPECT_EQ(forward, cycle);

        std::vector<int> backward;
        for (std::size_t i = 0; i < cycle.size(); ++i) {
            const int before = FocusId();
            Keys("shift+Tab");
            WaitFor([&] { return FocusId() != before; });
            backward.push_back(FocusId());
        }
        std::vector<int> reversed(cycle.rbegin() + 1, cycle.rend());
        reversed.push_back(IDOK);
        EXPECT_EQ(backward, reversed);
    });
}

struct TabCase {
    Field field;
    const char* key;  // "Tab" or "shift+Tab"
    int nPresses;     // from OK, where the focus starts
};

void PrintTo(const TabCase& c, std::ostream* os)
{
    *os << "box " << static_cast<int>(c.field) << ", " << c.nPresses << " x " << c.key;
}

class TabSelectsTest : public WindowTest, public testing::WithParamInterface<TabCase> {};

// A box reached by Tab or Shift+Tab has its whole text selected, the two
// multi-line boxes included: what is typed then replaces it.
TEST_P(TabSelectsTest, TypingReplacesTheText)
{
    const TabCase& c = GetParam();
    Run([&](CYorvexDlg& dlg) {
        wxTextCtrl* box = dlg.Box(c.field);
        box->ChangeValue(box->IsMultiLine() ? "old\nlines" : "old");
        ASSERT_EQ(FocusId(), IDOK);
        for (int i = 0; i < c.nPresses; ++i) {
            const int before = FocusId();
            Keys(c.key);
            WaitFor([&] { return FocusId() != before; });
        }
        ASSERT_EQ(FocusId(), box->GetId());
        Type("zz");
        EXPECT_TRUE(WaitFor([&] { return box->GetValue() == "zz"; })) << box->GetValue();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TabSelectsTest,
    testing::Values(TabCase{Field::You, "Tab", 2}, TabCase{Field::Pc, "Tab", 3}, TabCase{Field::Meaning, "Tab", 4},
                    TabCase{Field::Score, "Tab", 5}, TabCase{Field::Log, "Tab", 8}, TabCase{Field::Next, "Tab", 9},
                    TabCase{Field::HighScore, "Tab", 10}, TabCase{Field::HighScore, "shift+Tab", 1},
                    TabCase{Field::Log, "shift+Tab", 3}, TabCase{Field::Meaning, "shift+Tab", 7},
                    TabCase{Field::You, "shift+Tab", 9}),
    [](const testing::TestParamInfo<TabCase>& param) {
        return std::string(param.param.key[0] == 's' ? "ShiftTab" : "Tab") + std::to_string(param.param.nPresses);
    });

class ClickKeepsCaretTest : public WindowTest, public testing::WithParamInterface<Field> {};

// A click puts the caret where it lands and selects nothing: typing inserts.
TEST_P(ClickKeepsCaretTest, TypingInserts)
{
    const Field field = GetParam();
    Run([&](CYorvexDlg& dlg) {
        wxTextCtrl* box = dlg.Box(field);
        box->ChangeValue("old");
        const wxPoint at = box->GetScreenRect().GetPosition() + wxPoint(box->GetSize().x / 2, 8);
        ASSERT_EQ(std::system(("timeout 10 xdotool mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) +
                               " click 1")
                                  .c_str()),
                  0);
        ASSERT_TRUE(WaitFor([&] { return FocusId() == box->GetId(); }));
        EXPECT_FALSE(box->HasSelection());
        Type("zz");
        EXPECT_TRUE(WaitFor([&] { return box->GetValue() == "oldzz"; })) << box->GetValue();
    });
}

INSTANTIATE_TEST_SUITE_P(Boxes, ClickKeepsCaretTest, testing::Values(Field::You, Field::Meaning, Field::Log));

struct ButtonKeyCase {
    int nButton;
    const char* keys;
};

class ButtonKeyTest : public WindowTest, public testing::WithParamInterface<ButtonKeyCase> {};

// Space or Enter on the decide button plays the typed word; on the
// translate button it shows the meanings (none yet) and drops the word.
TEST_P(ButtonKeyTest, PressesTheFocusedButton)
{
    const ButtonKeyCase& c = GetParam();
    const int result = Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::You)->SetFocus();
        Type("tiger");
        ASSERT_TRUE(WaitFor([&] { return dlg.Box(Field::You)->GetValue() == "tiger"; }));
        dlg.FindWindow(c.nButton)->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return FocusId() == c.nButton; }));
        Keys(c.keys);
        ASSERT_TRUE(WaitFor([&] { return dlg.Box(Field::You)->IsEmpty(); })) << c.keys;
        if (c.nButton == IDC_DECIDE) {
            EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "rabbit");
            EXPECT_EQ(BoxUtf8(dlg, Field::Score), "1");
        } else {
            EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "start");
            EXPECT_EQ(BoxUtf8(dlg, Field::Log), kGreeting);
        }
    });
    EXPECT_EQ(result, kStillOpen);
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         testing::Values(ButtonKeyCase{IDC_DECIDE, "space"}, ButtonKeyCase{IDC_DECIDE, "Return"},
                                         ButtonKeyCase{IDC_TRANSLATE, "space"}));

// The six turns of the example game, through the boxes and buttons.
TEST_F(WindowTest, PlaysTheExampleGame)
{
    Run([&](CYorvexDlg& dlg) {
        int number = 0;
        for (const ExampleTurn& turn : ExampleTurns()) {
            ++number;
            dlg.Box(Field::You)->SetValue(turn.typed);
            Click(dlg, IDC_DECIDE);
            EXPECT_EQ(BoxUtf8(dlg, Field::You), "") << number;
            EXPECT_EQ(BoxUtf8(dlg, Field::Pc), turn.pc) << number;
            EXPECT_EQ(BoxUtf8(dlg, Field::Next), turn.next) << number;
            EXPECT_EQ(BoxUtf8(dlg, Field::Score), turn.score) << number;
            EXPECT_EQ(BoxUtf8(dlg, Field::HighScore), turn.highScore) << number;
            if (number == 4) {
                EXPECT_EQ(BoxUtf8(dlg, Field::Log), kExampleLogAfterFour);
            }
            Click(dlg, IDC_TRANSLATE);
            EXPECT_EQ(BoxUtf8(dlg, Field::Meaning), turn.meanings) << number;
        }
        EXPECT_EQ(BoxUtf8(dlg, Field::Log), kExampleLogAfterSix);
        // The game holds the log with its own line breaks.
        EXPECT_EQ(State(dlg.Game()).m_strLog, GameText(kExampleLogAfterSix));
    });
}

// Whatever the boxes hold, a write-back followed by a refresh changes no
// field: a lone lead byte, a duplicate IBM code, a lone line break.
TEST_F(WindowTest, FieldsSurviveAWriteBackAndARefresh)
{
    Run([&](CYorvexDlg& dlg) {
        CYorvexGame& game = dlg.Game();
        State(game).m_strYou = "ab\x82";
        State(game).m_strPc = std::string("\xfa\x4a\x80\xa0\xff", 5);
        State(game).m_strMeaning = "\x82\xa0\r\n\x82\r\n\n\r";
        State(game).m_strNext = "\r\n";
        State(game).m_strLog = std::string("x\r\ny\0z", 6) + "\xed\x40\x85\x40";
        State(game).m_dScore = 2.5;
        State(game).m_nHighScore = -7;
        const auto fields = [&] {
            return std::make_tuple(State(game).m_strYou, State(game).m_strPc, State(game).m_strMeaning, State(game).m_dScore, State(game).m_strNext,
                                   State(game).m_strLog, State(game).m_nHighScore);
        };
        const auto before = fields();
        ASSERT_TRUE(game.UpdateData(false));
        ASSERT_TRUE(game.UpdateData(true));
        EXPECT_EQ(fields(), before);
    });
}

TEST_F(WindowTest, TypedCharactersWithoutACodeBecomeQuestionMarks)
{
    Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::You)->SetValue(wxString::FromUTF8("a€😀訳"));
        dlg.Game().UpdateData(true);
        EXPECT_EQ(State(dlg.Game()).m_strYou, "a??\x96\xf3");
    });
}

TEST_F(WindowTest, AVeryLongPastedWordIsPlayedWithoutHarm)
{
    Run([&](CYorvexDlg& dlg) {
        // Within what a single-line box holds (GTK keeps up to 65535).
        const std::string word = "t" + std::string(60000, 'x') + "e";
        dlg.Box(Field::You)->SetValue(word);
        Click(dlg, IDC_DECIDE);
        EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "egg");
        EXPECT_NE(BoxUtf8(dlg, Field::Log).find(word), std::string::npos);
        // Beyond it the box cuts the text; nothing breaks.
        const std::string longer = "g" + std::string(300000, 'y');
        dlg.Box(Field::You)->SetValue(longer);
        Click(dlg, IDC_DECIDE);
        EXPECT_NE(BoxUtf8(dlg, Field::Log).find("YOU|  gyyy"), std::string::npos);
    });
}

TEST_F(WindowTest, OkWithNoNumberInTheScoreWarnsSelectsAndStaysOpen)
{
    const int result = Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::You)->SetValue("goat");
        dlg.Box(Field::Score)->SetValue("abc");
        dlg.Box(Field::Log)->SetValue("edited");
        wxTEST_DIALOG(Click(dlg, IDOK), ExpectNumberWarning("数値を入力してください。"));
        EXPECT_TRUE(dlg.IsModal());
        EXPECT_EQ(FocusId(), IDC_SCORE);
        long from = -1;
        long to = -1;
        dlg.Box(Field::Score)->GetSelection(&from, &to);
        EXPECT_EQ(from, 0);
        EXPECT_EQ(to, 3);
        // The refresh stopped at the score: the player's word was read, the
        // log after it was not.
        EXPECT_EQ(State(dlg.Game()).m_strYou, "goat");
        EXPECT_EQ(State(dlg.Game()).m_strLog, Sjis("PC |  もじつぎしましょう\r\nPC |  start\r\n"));
        Keys("Escape");
        EXPECT_TRUE(WaitFor([&] { return !dlg.IsModal(); }));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(WindowTest, DecideWithNoNumberInTheHighScoreWarnsAndStillPlays)
{
    Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::You)->SetValue("tiger");
        dlg.Box(Field::HighScore)->SetValue("abc");
        wxTEST_DIALOG(Click(dlg, IDC_DECIDE), ExpectNumberWarning("整数を入力してください。"));
        EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "rabbit");
        EXPECT_EQ(BoxUtf8(dlg, Field::Score), "1");
        EXPECT_EQ(BoxUtf8(dlg, Field::HighScore), "1");
    });
}

TEST_F(WindowTest, TranslateDiscardsWhatWasTyped)
{
    Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::You)->SetFocus();
        Type("tiger");
        dlg.Box(Field::Score)->SetValue("10");
        dlg.Box(Field::Meaning)->SetValue("typed");
        ASSERT_TRUE(WaitFor([&] { return dlg.Box(Field::You)->GetValue() == "tiger"; }));
        Click(dlg, IDC_TRANSLATE);
        EXPECT_EQ(BoxUtf8(dlg, Field::You), "");
        EXPECT_EQ(BoxUtf8(dlg, Field::Score), "0");
        EXPECT_EQ(BoxUtf8(dlg, Field::Meaning), "");
        EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "start");
    });
}

TEST_F(WindowTest, TypingChangesNothingElse)
{
    Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::Next)->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return FocusId() == IDC_NEXT; }));
        dlg.Box(Field::Next)->SelectAll();
        Type("g");
        ASSERT_TRUE(WaitFor([&] { return dlg.Box(Field::Next)->GetValue() == "g"; }));
        EXPECT_EQ(State(dlg.Game()).m_strNext, "t");
        EXPECT_EQ(BoxUtf8(dlg, Field::Log), kGreeting);
        // The edited initial counts at the next turn.
        dlg.Box(Field::You)->SetValue("goat");
        Click(dlg, IDC_DECIDE);
        EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "topaz");
    });
}

TEST_F(WindowTest, LabelsAreLightGreenOnBlackAndBoxesKeepTheirColours)
{
    Run([&](CYorvexDlg& dlg) {
        EXPECT_EQ(dlg.GetBackgroundColour(), *wxBLACK);
        std::vector<std::string> labels;
        for (wxWindow* control : dlg.Controls()) {
            if (auto* label = dynamic_cast<wxStaticText*>(control)) {
                labels.push_back(label->GetLabel().ToStdString(wxConvUTF8));
                EXPECT_EQ(label->GetForegroundColour(), wxColour(100, 255, 100)) << label->GetLabel();
            }
            // Boxes and buttons have no colours of their own: the theme's.
            if (dynamic_cast<wxTextCtrl*>(control) != nullptr || dynamic_cast<wxButton*>(control) != nullptr) {
                EXPECT_FALSE(control->UseBgCol()) << control->GetId();
                EXPECT_FALSE(control->UseForegroundColour()) << control->GetId();
                EXPECT_NE(control->GetForegroundColour(), wxColour(100, 255, 100)) << control->GetId();
            }
            if (dynamic_cast<wxTextCtrl*>(control) != nullptr) {
                EXPECT_NE(control->GetBackgroundColour(), *wxBLACK) << control->GetId();
            }
        }
        const std::vector<std::string> expected = {"YOU", "PC", "SCORE", "意味", "次の頭文字", "HIGH SCORE"};
        EXPECT_EQ(labels, expected);
    });
}

// The screen's pixels in a rectangle, grabbed as the X server shows them.
class ScreenGrab {
public:
    explicit ScreenGrab(const wxRect& rect) : m_rect(rect)
    {
        TempDir dir;
        const std::string file = (dir.Path() / "grab.ppm").string();
        const std::string geometry = std::to_string(rect.width) + "x" + std::to_string(rect.height) + "+" +
                                     std::to_string(rect.x) + "+" + std::to_string(rect.y);
        if (std::system(("timeout 20 import -window root -crop " + geometry + " +repage -depth 8 " + file).c_str()) != 0)
            return;
        std::ifstream in(file, std::ios::binary);
        std::string magic;
        int width = 0;
        int height = 0;
        int maxValue = 0;
        in >> magic >> width >> height >> maxValue;
        in.get();
        if (magic != "P6" || width != rect.width || height != rect.height || maxValue != 255)
            return;
        m_pixels.resize(static_cast<std::size_t>(width) * height * 3);
        in.read(reinterpret_cast<char*>(m_pixels.data()), static_cast<std::streamsize>(m_pixels.size()));
    }

    bool Ok() const { return !m_pixels.empty(); }

    // The colour at a point of the screen, as 0xRRGGBB.
    unsigned long At(int x, int y) const
    {
        const std::size_t i = (static_cast<std::size_t>(y - m_rect.y) * m_rect.width + (x - m_rect.x)) * 3;
        return (static_cast<unsigned long>(m_pixels[i]) << 16) | (m_pixels[i + 1] << 8) | m_pixels[i + 2];
    }

private:
    wxRect m_rect;
    std::vector<unsigned char> m_pixels;
};

// The meaning box and the log have the modal-dialog frame inside their own
// rectangles: from outside in, a raised edge (light, then white on the top
// and left; dark shadow, then shadow on the bottom and right), a line of
// face colour and a sunken edge (the reverse), on the black background
// just outside.
TEST_F(WindowTest, MeaningBoxAndLogHaveARaisedDoubleBorder)
{
    Run([&](CYorvexDlg& dlg) {
        for (Field field : {Field::Meaning, Field::Log}) {
            const wxRect box = dlg.Box(field)->GetScreenRect();
            const ScreenGrab grab(wxRect(box).Inflate(1));
            ASSERT_TRUE(grab.Ok());
            const int midX = box.x + box.width / 2;
            const int midY = box.y + box.height / 2;
            // Top/left colour and bottom/right colour of each line, outside in.
            const std::vector<std::pair<unsigned long, unsigned long>> lines = {
                {0xe3e3e3, 0x696969}, {0xffffff, 0xa0a0a0}, {0xf0f0f0, 0xf0f0f0},
                {0xa0a0a0, 0xffffff}, {0x696969, 0xe3e3e3}};
            for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
                const auto [topLeft, bottomRight] = lines[static_cast<std::size_t>(i)];
                EXPECT_EQ(grab.At(midX, box.y + i), topLeft) << static_cast<int>(field) << " top " << i;
                EXPECT_EQ(grab.At(box.x + i, midY), topLeft) << static_cast<int>(field) << " left " << i;
                EXPECT_EQ(grab.At(midX, box.GetBottom() - i), bottomRight) << static_cast<int>(field) << " bottom " << i;
                // The log's scroll bar stands inside its frame.
                EXPECT_EQ(grab.At(box.GetRight() - i, midY), bottomRight) << static_cast<int>(field) << " right " << i;
            }
            EXPECT_EQ(grab.At(box.x - 1, midY), 0x000000ul) << static_cast<int>(field);
            EXPECT_EQ(grab.At(midX, box.GetBottom() + 1), 0x000000ul) << static_cast<int>(field);
        }
        // The frame takes its room from inside: the boxes keep the
        // template's rectangles.
        const toolkit::DialogBase base = toolkit::MeasureDialogBase(dlg, dlg.GetFont());
        for (const tmpl::Control& control : tmpl::MainDialog().controls) {
            if (control.nExStyle & tmpl::kExModalFrame) {
                EXPECT_EQ(dlg.FindWindow(control.nId)->GetRect(),
                          toolkit::DialogToPixels(control.x, control.y, control.cx, control.cy, base))
                    << control.nId;
            }
        }
    });
}

// OK is the default button and is drawn as one: its outline is darker than
// that of キャンセル beside it, with the same theme.
TEST_F(WindowTest, OkIsTheDefaultButtonAndLooksIt)
{
    Run([&](CYorvexDlg& dlg) {
        EXPECT_EQ(dlg.GetDefaultItem(), dlg.FindWindow(IDOK));
        const auto outline = [&](int nId) {
            const wxRect rect = dlg.FindWindow(nId)->GetScreenRect();
            const ScreenGrab grab(rect);
            EXPECT_TRUE(grab.Ok());
            const unsigned long colour = grab.Ok() ? grab.At(rect.x + rect.width / 2, rect.GetBottom()) : 0;
            return ((colour >> 16) & 0xff) + ((colour >> 8) & 0xff) + (colour & 0xff);
        };
        // With the focus in a box OK stays the default, as Enter there presses it.
        dlg.FindWindow(IDC_YOU)->SetFocus();
        WaitFor([&] { return false; }, 200);
        EXPECT_LT(outline(IDOK) + 150, outline(IDCANCEL));
    });
}

// Whichever push button has the focus is drawn as the default button, and
// OK only while no other button has it, as Windows' dialogs do: the
// focused button's outline is darker than the others', reached with Tab.
TEST_F(WindowTest, TheFocusedButtonTakesTheDefaultOutline)
{
    Run([&](CYorvexDlg& dlg) {
        const auto outline = [&](int nId) {
            const wxRect rect = dlg.FindWindow(nId)->GetScreenRect();
            const ScreenGrab grab(rect);
            EXPECT_TRUE(grab.Ok());
            const unsigned long colour = grab.Ok() ? grab.At(rect.x + rect.width / 2, rect.GetBottom()) : 0;
            return static_cast<int>(((colour >> 16) & 0xff) + ((colour >> 8) & 0xff) + (colour & 0xff));
        };
        const std::vector<int> buttons = {IDOK, IDCANCEL, IDC_DECIDE, IDC_TRANSLATE};
        // Template order: OK, キャンセル, the player's box, PC, meaning,
        // score, 決定, 訳, the log; 0 for a box.
        const std::vector<std::pair<std::string, int>> steps = {
            {"", IDOK}, {"Tab", IDCANCEL}, {"Tab", 0}, {"Tab Tab Tab Tab", IDC_DECIDE}, {"Tab", IDC_TRANSLATE},
            {"Tab", 0}};
        dlg.FindWindow(IDOK)->SetFocus();
        WaitFor([] { return false; }, 200);
        for (const auto& [keys, dark] : steps) {
            if (!keys.empty())
                Keys(keys);
            WaitFor([] { return false; }, 300);
            const int focus = FocusId();
            const int expected = dark != 0 ? dark : IDOK;  // a box has the focus: OK is the default
            if (dark != 0) {
                EXPECT_EQ(focus, dark) << keys;
            }
            for (int nId : buttons) {
                if (nId == expected)
                    continue;
                EXPECT_LT(outline(expected) + 150, outline(nId)) << "focus " << focus << ", button " << nId;
            }
        }
    });
}

// The brightness of the middle of a button's bottom edge: low for the dark
// outline of the default button, high for the others.
int OutlineBrightness(CYorvexDlg& dlg, int nId)
{
    const wxRect rect = dlg.FindWindow(nId)->GetScreenRect();
    const ScreenGrab grab(rect);
    EXPECT_TRUE(grab.Ok());
    const unsigned long colour = grab.Ok() ? grab.At(rect.x + rect.width / 2, rect.GetBottom()) : 0;
    return static_cast<int>(((colour >> 16) & 0xff) + ((colour >> 8) & 0xff) + (colour & 0xff));
}

// Tab pressed again and again as fast fingers press it, 30 ms apart.
void QuickTabs(unsigned long window, int nPresses)
{
    std::string keys;
    for (int i = 0; i < nPresses; ++i)
        keys += " Tab";
    ASSERT_EQ(std::system(("timeout 20 xdotool windowfocus --sync " + std::to_string(window) +
                           " key --clearmodifiers --delay 30" + keys)
                              .c_str()),
              0);
}

// However fast the focus goes round, OK is the default button again and
// drawn as one whenever a box has the focus: the focus passing through the
// other buttons on the way hands the default back each time.
TEST_F(WindowTest, OkKeepsTheDefaultOutlineThroughFastTabs)
{
    // Tab presses from OK to each box, in template order, and the length
    // of the whole cycle.
    const std::vector<std::pair<int, Field>> boxes = {{2, Field::You},  {3, Field::Pc},   {4, Field::Meaning},
                                                      {5, Field::Score}, {8, Field::Log},  {9, Field::Next},
                                                      {10, Field::HighScore}};
    constexpr int kCycle = 11;
    Run([&](CYorvexDlg& dlg) {
        for (int round = 0; round < 3; ++round) {
            for (const auto& [presses, field] : boxes) {
                ASSERT_EQ(FocusId(), IDOK);
                QuickTabs(m_window, presses);
                ASSERT_TRUE(WaitFor([&] { return FocusId() == dlg.Box(field)->GetId(); })) << presses;
                WaitFor([] { return false; }, 300);
                const int ok = OutlineBrightness(dlg, IDOK);
                for (int nId : {IDCANCEL, IDC_DECIDE, IDC_TRANSLATE}) {
                    EXPECT_LT(ok + 150, OutlineBrightness(dlg, nId))
                        << "round " << round << ", box " << static_cast<int>(field) << ", button " << nId;
                }
                QuickTabs(m_window, kCycle - presses);
                ASSERT_TRUE(WaitFor([&] { return FocusId() == IDOK; })) << presses;
            }
        }
    });
}

// Pixels of the theme's selection colour, a strong blue, in a rectangle of
// the screen; text and frames are black, white or grey.
int SelectionPixels(const wxRect& rect)
{
    const ScreenGrab grab(rect);
    EXPECT_TRUE(grab.Ok());
    if (!grab.Ok())
        return -1;
    int count = 0;
    for (int y = rect.y; y <= rect.GetBottom(); ++y) {
        for (int x = rect.x; x <= rect.GetRight(); ++x) {
            const unsigned long colour = grab.At(x, y);
            const int red = static_cast<int>((colour >> 16) & 0xff);
            const int blue = static_cast<int>(colour & 0xff);
            count += blue - red > 80 ? 1 : 0;
        }
    }
    return count;
}

struct HiddenSelectionCase {
    Field field;
    int nPresses;       // Tab presses from OK to the box
    const char* leave;  // the keys that take the focus elsewhere
};

void PrintTo(const HiddenSelectionCase& c, std::ostream* os)
{
    *os << "box " << static_cast<int>(c.field) << " left with " << c.leave;
}

std::string BoxName(const testing::TestParamInfo<HiddenSelectionCase>& param)
{
    static const char* const kNames[] = {"You", "Pc", "Meaning", "Score", "Next", "Log", "HighScore"};
    return kNames[static_cast<int>(param.param.field)];
}

class HiddenSelectionTest : public WindowTest, public testing::WithParamInterface<HiddenSelectionCase> {};

// A box reached by Tab shows its whole text selected; once the focus has
// left, the box no longer draws it, as a Windows edit box does, yet keeps
// it and shows it again when the focus comes back.
TEST_P(HiddenSelectionTest, DrawnOnlyWhileTheBoxHasTheFocus)
{
    const HiddenSelectionCase& c = GetParam();
    Run([&](CYorvexDlg& dlg) {
        // The other boxes are empty: a box that selects text of its own
        // takes the display's one primary selection from the others.
        for (Field field : kExchangeOrder)
            dlg.Box(field)->ChangeValue("");
        wxTextCtrl* box = dlg.Box(c.field);
        box->ChangeValue(box->IsMultiLine() ? "old\nlines" : "old");
        const auto tab = [&](const std::string& key) {
            const int before = FocusId();
            Keys(key);
            WaitFor([&] { return FocusId() != before; });
        };
        for (int i = 0; i < c.nPresses; ++i)
            tab("Tab");
        ASSERT_EQ(FocusId(), box->GetId());
        const wxRect inside = box->GetScreenRect().Deflate(3);
        WaitFor([] { return false; }, 300);
        EXPECT_GT(SelectionPixels(inside), 20) << "focused";

        tab(c.leave);
        ASSERT_NE(FocusId(), box->GetId());
        WaitFor([] { return false; }, 300);
        EXPECT_EQ(SelectionPixels(inside), 0) << "after the focus left";
        EXPECT_TRUE(box->HasSelection());

        box->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return FocusId() == box->GetId(); }));
        WaitFor([] { return false; }, 300);
        EXPECT_GT(SelectionPixels(inside), 20) << "focused again";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, HiddenSelectionTest,
    testing::Values(HiddenSelectionCase{Field::You, 2, "shift+Tab"}, HiddenSelectionCase{Field::Pc, 3, "Tab"},
                    HiddenSelectionCase{Field::Meaning, 4, "shift+Tab"},
                    HiddenSelectionCase{Field::Score, 5, "Tab Tab"}, HiddenSelectionCase{Field::Log, 8, "shift+Tab"},
                    HiddenSelectionCase{Field::Next, 9, "Tab"}, HiddenSelectionCase{Field::HighScore, 10, "Tab"}),
    BoxName);

// Nothing but white and text inside a box's frame: the longest run of one
// colour other than white along any row stays far shorter than a drawn
// panel's edge would be (text gives short runs only).
int LongestPlainRun(const ScreenGrab& grab, const wxRect& inside)
{
    int longest = 0;
    for (int y = inside.y; y <= inside.GetBottom(); ++y) {
        int run = 0;
        unsigned long last = 0xffffff;
        for (int x = inside.x; x <= inside.GetRight(); ++x) {
            const unsigned long colour = grab.At(x, y);
            run = (colour != 0xffffff && colour == last) ? run + 1 : (colour != 0xffffff ? 1 : 0);
            last = colour;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The text area of a framed box: inside the five lines of the frame, left
// of the log's scroll bar.
wxRect TextArea(CYorvexDlg& dlg, Field field)
{
    wxRect inside = dlg.Box(field)->GetScreenRect().Deflate(6);
    if (field == Field::Log)
        inside.width -= 14;
    return inside;
}

// Once the log holds more lines than it shows, and at both ends of its
// scrolling, its inside is white with text only; the same for the meaning
// box with a line longer than the box.
TEST_F(WindowTest, OverflowingBoxesShowOnlyTheirText)
{
    std::string longMeaning;
    for (int i = 0; i < 40; ++i)
        longMeaning += "ばら";
    m_dictionary = "rose n " + longMeaning + "\r\ntiger n 虎\r\n";
    Run([&](CYorvexDlg& dlg) {
        // Four turns give the greeting and eight lines more: over what the log shows.
        for (const char* word : {"tea", "tree", "toe", "time"}) {
            dlg.Box(Field::You)->SetValue(word);
            Click(dlg, IDC_DECIDE);
        }
        const auto check = [&](Field field, const char* when) {
            WaitFor([] { return false; }, 300);
            const wxRect inside = TextArea(dlg, field);
            const ScreenGrab grab(inside);
            ASSERT_TRUE(grab.Ok());
            EXPECT_LT(LongestPlainRun(grab, inside), 40) << static_cast<int>(field) << " " << when;
        };
        check(Field::Log, "overflowing");
        dlg.Box(Field::Log)->SetFocus();
        Keys("ctrl+End");
        check(Field::Log, "scrolled to the end");
        Keys("ctrl+Home");
        check(Field::Log, "scrolled to the top");

        dlg.Box(Field::Next)->SetValue("e");
        dlg.Box(Field::You)->SetValue("eraser");
        Click(dlg, IDC_DECIDE);
        ASSERT_EQ(BoxUtf8(dlg, Field::Pc), "rose");
        Click(dlg, IDC_TRANSLATE);
        check(Field::Meaning, "long line");
        dlg.Box(Field::Meaning)->SetFocus();
        Keys("End");
        check(Field::Meaning, "scrolled to the end of the line");
    });
}

// A word longer than the log's width wraps without a hyphen at the break:
// a word of "l"s has only upright strokes with room between them, so a
// run of ink across a row is a drawn hyphen.
TEST_F(WindowTest, ALongWordWrapsWithoutAHyphen)
{
    Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::Log)->ChangeValue(wxString(std::string(200, 'l')));
        WaitFor([] { return false; }, 300);
        const wxRect inside = TextArea(dlg, Field::Log);
        const ScreenGrab grab(inside);
        ASSERT_TRUE(grab.Ok());
        int longestDark = 0;
        for (int y = inside.y; y <= inside.GetBottom(); ++y) {
            int run = 0;
            for (int x = inside.x; x <= inside.GetRight(); ++x) {
                const unsigned long colour = grab.At(x, y);
                const bool dark = ((colour >> 16) & 0xff) < 0xd0 && ((colour >> 8) & 0xff) < 0xd0 && (colour & 0xff) < 0xd0;
                run = dark ? run + 1 : 0;
                longestDark = std::max(longestDark, run);
            }
        }
        EXPECT_LT(longestDark, 4);
    });
}

// Pictures keep their own pixel size whatever a dialog unit comes to, at
// the template's positions; the window carries the application icon.
TEST_F(WindowTest, PicturesAtTheirOwnSizeAndTheIcon)
{
    Run([&](CYorvexDlg& dlg) {
        std::vector<wxSize> sizes;
        std::vector<int> tops;
        for (wxWindow* control : dlg.Controls()) {
            if (auto* picture = dynamic_cast<wxStaticBitmap*>(control)) {
                sizes.push_back(picture->GetSize());
                tops.push_back(picture->GetPosition().y);
            }
        }
        const std::vector<wxSize> expected = {{42, 22}, {42, 22}, {42, 22}, {42, 22}, {200, 150}};
        EXPECT_EQ(sizes, expected);
        ASSERT_EQ(tops.size(), 5u);
        // Left feet higher than right feet.
        EXPECT_LT(tops[0], tops[1]);
        EXPECT_LT(tops[2], tops[3]);
        const wxIcon icon = dlg.GetIcons().GetIcon(wxSize(32, 32), wxIconBundle::FALLBACK_NONE);
        EXPECT_TRUE(icon.IsOk());
        EXPECT_TRUE(dlg.GetIcons().GetIcon(wxSize(16, 16), wxIconBundle::FALLBACK_NONE).IsOk());
    });
}

TEST_F(WindowTest, SystemMenuHoldsCloseAndTheAboutItem)
{
    Run([&](CYorvexDlg& dlg) {
        const std::unique_ptr<wxMenu> menu = dlg.CreateSystemMenu();
        ASSERT_EQ(menu->GetMenuItemCount(), 3u);
        EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), CYorvexDlg::kMenuClose);
        EXPECT_TRUE(menu->FindItemByPosition(1)->IsSeparator());
        EXPECT_EQ(menu->FindItemByPosition(2)->GetId(), IDM_ABOUTBOX);
        EXPECT_EQ(menu->FindItemByPosition(2)->GetItemLabel().ToStdString(wxConvUTF8), "バージョン情報 Yorvex(&A)...");
    });
}

// Where the system menu opens from: a right-click on the black background,
// a label or a picture, and Shift+F10.
enum class MenuRoute { Background, Label, Picture, Keys };

class SystemMenuRouteTest : public WindowTest, public testing::WithParamInterface<MenuRoute> {};

TEST_P(SystemMenuRouteTest, OpensTheSystemMenu)
{
    const MenuRoute route = GetParam();
    Run([&](CYorvexDlg& dlg) {
        wxPoint target = dlg.ClientToScreen(wxPoint(4, 4));  // background above the YOU label
        for (wxWindow* control : dlg.Controls()) {
            if (route == MenuRoute::Label && dynamic_cast<wxStaticText*>(control) != nullptr)
                target = control->GetScreenRect().GetPosition() + wxPoint(3, 3);
            if (route == MenuRoute::Picture && dynamic_cast<wxStaticBitmap*>(control) != nullptr)
                target = control->GetScreenRect().GetPosition() + wxPoint(3, 3);
        }
        // Runs inside the menu's own loop once it is open, and dismisses it.
        int tries = 0;
        bool sawMenu = false;
        std::function<void()> whenOpen = [&] {
            if (dlg.OpenSystemMenu() == nullptr) {
                if (++tries < 500)
                    dlg.CallAfter(whenOpen);
                return;
            }
            sawMenu = true;
            EXPECT_EQ(dlg.OpenSystemMenu()->FindItemByPosition(2)->GetId(), IDM_ABOUTBOX);
            EXPECT_EQ(std::system("timeout 10 xdotool key Escape"), 0);
        };
        dlg.CallAfter(whenOpen);
        if (route == MenuRoute::Keys) {
            Keys("shift+F10");
        } else {
            EXPECT_EQ(std::system(("timeout 10 xdotool mousemove " + std::to_string(target.x) + " " +
                                   std::to_string(target.y) + " click 3")
                                      .c_str()),
                      0);
        }
        EXPECT_TRUE(WaitFor([&] { return sawMenu && dlg.OpenSystemMenu() == nullptr; }));
        EXPECT_TRUE(dlg.IsModal());
    });
}

INSTANTIATE_TEST_SUITE_P(Routes, SystemMenuRouteTest,
                         testing::Values(MenuRoute::Background, MenuRoute::Label, MenuRoute::Picture, MenuRoute::Keys));

TEST_F(WindowTest, TheMenuCloseItemCloses)
{
    const int result = Run([&](CYorvexDlg& dlg) {
        wxCommandEvent item(wxEVT_MENU, CYorvexDlg::kMenuClose);
        dlg.ProcessWindowEvent(item);
        EXPECT_TRUE(WaitFor([&] { return !dlg.IsModal(); }));
    });
    EXPECT_EQ(result, wxID_CANCEL);
}

TEST_F(WindowTest, SystemCommandsOfTheAboutIdOpenTheAboutBox)
{
    Run([&](CYorvexDlg& dlg) {
        for (unsigned id : {0x10u, 0x11u, 0x1Fu}) {
            wxTEST_DIALOG(dlg.OnSysCommand(id), wxExpectDismissableModal<CAboutDlg>(wxID_OK).Describe("about"));
        }
        // Other ids open nothing: an unexpected dialog would fail here.
        for (unsigned id : {0x0u, 0x20u, 0xF100u}) {
            wxTestingModalHook hook(__FILE__, __LINE__, "no dialog");
            dlg.OnSysCommand(id);
            hook.CheckUnmetExpectations();
        }
        EXPECT_TRUE(dlg.IsModal());
    });
}

class AboutKeyTest : public WindowTest, public testing::WithParamInterface<const char*> {};

// Through the menu route, on the screen: the main window is disabled while
// the box is open, the box has the focus on OK, and Enter or Esc closes
// only the box.
TEST_P(AboutKeyTest, ClosesOnlyTheAboutBox)
{
    const char* keys = GetParam();
    const int result = Run([&](CYorvexDlg& dlg) {
        dlg.Box(Field::You)->SetValue("kept");
        bool sawBox = false;
        dlg.CallAfter([&] {
            const unsigned long about = WaitForWindow(kAboutTitle);
            ASSERT_NE(about, 0u);
            sawBox = true;
            auto* aboutDlg = dynamic_cast<CAboutDlg*>(wxGetTopLevelParent(wxWindow::FindFocus()));
            ASSERT_NE(aboutDlg, nullptr);
            EXPECT_EQ(FocusId(), IDOK);
            // A click on the main window's decide button does nothing now.
            const wxPoint decide = dlg.FindWindow(IDC_DECIDE)->GetScreenRect().GetPosition() + wxPoint(5, 5);
            EXPECT_FALSE(aboutDlg->GetScreenRect().Contains(decide));
            EXPECT_EQ(std::system(("timeout 10 xdotool mousemove " + std::to_string(decide.x) + " " +
                                   std::to_string(decide.y) + " click 1")
                                      .c_str()),
                      0);
            ASSERT_TRUE(SendKeys(about, keys));
            EXPECT_TRUE(WaitFor([&] { return !aboutDlg->IsModal(); }));
        });
        wxCommandEvent item(wxEVT_MENU, IDM_ABOUTBOX);
        dlg.ProcessWindowEvent(item);
        EXPECT_TRUE(sawBox);
        EXPECT_TRUE(dlg.IsModal());
        EXPECT_EQ(BoxUtf8(dlg, Field::You), "kept");
        EXPECT_EQ(BoxUtf8(dlg, Field::Pc), "start");
        EXPECT_EQ(State(dlg.Game()).m_nTurns, 0);
    });
    EXPECT_EQ(result, kStillOpen);
}

INSTANTIATE_TEST_SUITE_P(Keys, AboutKeyTest, testing::Values("Return", "Escape"));

// Runs the script inside the About box's modal run, opened from the main
// window's About item the way the menu opens it.
void WithAboutBox(CYorvexDlg& dlg, const std::function<void(CAboutDlg&, unsigned long)>& script)
{
    bool ran = false;
    dlg.CallAfter([&] {
        const unsigned long about = WaitForWindow(kAboutTitle);
        ASSERT_NE(about, 0u);
        auto* aboutDlg = dynamic_cast<CAboutDlg*>(wxGetTopLevelParent(wxWindow::FindFocus()));
        ASSERT_NE(aboutDlg, nullptr);
        ran = true;
        script(*aboutDlg, about);
        if (aboutDlg->IsModal())
            aboutDlg->EndModal(kStillOpen);
    });
    wxCommandEvent item(wxEVT_MENU, IDM_ABOUTBOX);
    dlg.ProcessWindowEvent(item);
    EXPECT_TRUE(ran);
}

// The two lines are the version record's, in the Linux build as in the
// Windows one.
TEST_F(WindowTest, AboutBoxShowsTheVersionLines)
{
    Run([&](CYorvexDlg& dlg) {
        WithAboutBox(dlg, [&](CAboutDlg& about, unsigned long) {
            std::vector<std::string> lines;
            for (wxWindow* child : about.GetChildren()) {
                if (auto* label = dynamic_cast<wxStaticText*>(child)) {
                    EXPECT_TRUE(label->IsShownOnScreen());
                    lines.push_back(label->GetLabelText().ToStdString(wxConvUTF8));
                }
            }
            const std::vector<std::string> expected = {YORVEX_ABOUT_FIRST_LINE, YORVEX_ABOUT_SECOND_LINE};
            EXPECT_EQ(lines, expected);
            EXPECT_EQ(std::string(YORVEX_ABOUT_SECOND_LINE), "Copyright (C) 2026 Yorvex");
        });
    });
}

// Where the About box's system menu opens from: the menu keys and a
// right-click on the background or a label. Esc leaves the menu and keeps
// the box; its close item closes the box as Cancel does.
enum class AboutRoute { AltSpace, ShiftF10, MenuKey, Background, Label };

class AboutSystemMenuTest : public WindowTest, public testing::WithParamInterface<AboutRoute> {};

TEST_P(AboutSystemMenuTest, OpensWithTheCloseItem)
{
    const AboutRoute route = GetParam();
    Run([&](CYorvexDlg& dlg) {
        WithAboutBox(dlg, [&](CAboutDlg& about, unsigned long window) {
            int tries = 0;
            bool sawMenu = false;
            std::function<void()> whenOpen = [&] {
                if (about.OpenSystemMenu() == nullptr) {
                    if (++tries < 500)
                        about.CallAfter(whenOpen);
                    return;
                }
                sawMenu = true;
                const wxMenu* menu = about.OpenSystemMenu();
                ASSERT_EQ(menu->GetMenuItemCount(), 1u);
                EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), CAboutDlg::kMenuClose);
                EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel().ToStdString(wxConvUTF8), "閉じる(&C)");
                EXPECT_EQ(std::system("timeout 10 xdotool key Escape"), 0);
            };
            about.CallAfter(whenOpen);
            wxPoint target = about.ClientToScreen(wxPoint(4, 4));
            for (wxWindow* child : about.GetChildren()) {
                if (route == AboutRoute::Label && dynamic_cast<wxStaticText*>(child) != nullptr)
                    target = child->GetScreenRect().GetPosition() + wxPoint(3, 3);
            }
            switch (route) {
            case AboutRoute::AltSpace: ASSERT_TRUE(SendKeys(window, "alt+space")); break;
            case AboutRoute::ShiftF10: ASSERT_TRUE(SendKeys(window, "shift+F10")); break;
            case AboutRoute::MenuKey: ASSERT_TRUE(SendKeys(window, "Menu")); break;
            case AboutRoute::Background:
            case AboutRoute::Label:
                EXPECT_EQ(std::system(("timeout 10 xdotool mousemove " + std::to_string(target.x) + " " +
                                       std::to_string(target.y) + " click 3")
                                          .c_str()),
                          0);
                break;
            }
            EXPECT_TRUE(WaitFor([&] { return sawMenu && about.OpenSystemMenu() == nullptr; }));
            EXPECT_FALSE(WaitFor([&] { return !about.IsModal(); }, 300));
            wxCommandEvent item(wxEVT_MENU, CAboutDlg::kMenuClose);
            about.ProcessWindowEvent(item);
            EXPECT_TRUE(WaitFor([&] { return !about.IsModal(); }));
        });
        // Only the box closed.
        EXPECT_TRUE(dlg.IsModal());
    });
}

std::string RouteName(const testing::TestParamInfo<AboutRoute>& param)
{
    static const char* const kNames[] = {"AltSpace", "ShiftF10", "MenuKey", "Background", "Label"};
    return kNames[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Routes, AboutSystemMenuTest,
                         testing::Values(AboutRoute::AltSpace, AboutRoute::ShiftF10, AboutRoute::MenuKey,
                                         AboutRoute::Background, AboutRoute::Label),
                         RouteName);

}  // namespace
