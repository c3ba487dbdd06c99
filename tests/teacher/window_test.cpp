// The teacher's window driven as a teacher drives it, with real key presses
// under a private X server: sheets opened and previewed, a list saved and
// updated (asked, the previous kept), the game started in the list's folder
// and one turn played there, and the shortcut that starts the game too.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include <signal.h>
#include <unistd.h>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include "teacherwindow/teacherframe.h"
#include "testing/temp_dir.h"
#include "testing/xvfb.h"
#include "testing/zip.h"

namespace fs = std::filesystem;

namespace {

constexpr char kTitle[] = "もじつぎ 単語リスト";
constexpr char kGameTitle[] = "もじつぎ";

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

std::set<unsigned long> VisibleWindows(const std::string& pidOption)
{
    std::istringstream ids(RunCommand("timeout 10 xdotool search --onlyvisible " + pidOption + " 2>/dev/null"));
    std::set<unsigned long> out;
    for (std::string id; ids >> id;)
        out.insert(std::stoul(id));
    return out;
}

std::string WindowName(unsigned long id)
{
    std::string name = RunCommand("timeout 10 xdotool getwindowname " + std::to_string(id) + " 2>/dev/null");
    if (!name.empty() && name.back() == '\n')
        name.pop_back();
    return name;
}

// The game's window of that process, once it shows.
unsigned long GameWindow(long pid)
{
    unsigned long found = 0;
    WaitFor(
        [&] {
            for (const unsigned long id : VisibleWindows("--pid " + std::to_string(pid))) {
                if (WindowName(id) == kGameTitle)
                    found = id;
            }
            return found != 0;
        },
        30000);
    return found;
}

fs::path WorkingFolder(long pid)
{
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", error);
}

long WindowPid(unsigned long id)
{
    const std::string pid = RunCommand("timeout 10 xdotool getwindowpid " + std::to_string(id) + " 2>/dev/null");
    return pid.empty() ? 0 : std::stol(pid);
}

// Acts on the next window of this process that shows besides the ones
// there now (a question, a file dialog), from inside whatever event loop
// runs then: the dialog's own. A dialog still there a while later (its keys
// came before it took them) is acted on again, so that a lost key fails the
// test instead of leaving it in the dialog's loop.
class OnNextWindow : public wxTimer {
public:
    explicit OnNextWindow(std::function<void(unsigned long)> action)
        : m_action(std::move(action)), m_known(VisibleWindows(Own()))
    {
        Start(100);
    }
    void Notify() override
    {
        const std::set<unsigned long> now = VisibleWindows(Own());
        if (m_done) {
            if (now.count(m_window) == 0 || m_tries == 5) {
                Stop();
            } else if (std::chrono::steady_clock::now() - m_acted > std::chrono::seconds(3)) {
                Act();
            }
            return;
        }
        for (const unsigned long id : now) {
            if (m_known.count(id) == 0) {
                m_done = true;
                m_window = id;
                // GTK maps a dialog before it takes keys.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                Act();
                return;
            }
        }
    }
    bool Done() const { return m_done; }

private:
    static std::string Own() { return "--pid " + std::to_string(getpid()); }
    void Act()
    {
        ++m_tries;
        m_action(m_window);
        m_acted = std::chrono::steady_clock::now();
    }
    std::function<void(unsigned long)> m_action;
    std::set<unsigned long> m_known;
    bool m_done = false;
    unsigned long m_window = 0;
    int m_tries = 0;
    std::chrono::steady_clock::time_point m_acted;
};

// One turn in the game's window, by keys alone: the word typed in the
// player's box, 決定 pressed, and the computer's reply read back through
// the clipboard.
std::string PlayOneTurn(unsigned long game, const std::string& word)
{
    // The focus starts on OK; the player's box is two Tabs on, 決定 four
    // more, and the computer's box three back from there.
    EXPECT_TRUE(SendKeys(game, "Tab Tab"));
    EXPECT_TRUE(TypeText(game, word));
    EXPECT_TRUE(SendKeys(game, "Tab Tab Tab Tab space"));
    std::string reply;
    WaitFor(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            SendKeys(game, "shift+Tab shift+Tab shift+Tab ctrl+a ctrl+c Tab Tab Tab");
            reply = RunCommand("timeout 5 xclip -o -selection clipboard 2>/dev/null");
            return !reply.empty() && reply != "start";
        },
        15000);
    return reply;
}

void CloseGame(unsigned long window, long pid)
{
    SendKeys(window, "Escape");
    if (!WaitFor([&] { return kill(static_cast<pid_t>(pid), 0) != 0 || WorkingFolder(pid).empty(); }, 10000))
        kill(static_cast<pid_t>(pid), SIGKILL);
}

// A workbook of one sheet, its cells inline strings, as Excel reads it.
std::string Xlsx(const std::vector<std::vector<std::string>>& rows)
{
    std::string data;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        data += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            data += "<c r=\"" + std::string(1, static_cast<char>('A' + c)) + std::to_string(r + 1) +
                    "\" t=\"inlineStr\"><is><t>" + rows[r][c] + "</t></is></c>";
        }
        data += "</row>";
    }
    return StoredZip(
        {{"[Content_Types].xml",
          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>"},
         {"xl/workbook.xml", "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                             "<sheets><sheet name=\"第5課\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
         {"xl/_rels/workbook.xml.rels",
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
         {"xl/worksheets/sheet1.xml", "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                                      "<sheetData>" + data + "</sheetData></worksheet>"}});
}

class TeacherWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_places.lists = m_dir.Path() / "data" / "yorvex" / "lists";
        m_places.applications = m_dir.Path() / "data" / "applications";
        m_places.game = YORVEX_EXE;
        m_places.shipped = fs::path(YORVEX_SOURCE_DIR) / "data" / "aaa.dat";
        m_frame = new TeacherFrame(m_places);
        m_frame->Show();
        ASSERT_TRUE(WaitFor([&] { return m_frame->IsShownOnScreen(); }));
        ASSERT_TRUE(WaitFor([&] { return (m_window = FindOwnWindow(kTitle)) != 0; }));
    }
    void TearDown() override
    {
        if (m_frame != nullptr)
            m_frame->Destroy();
        WaitFor([] { return wxTopLevelWindows.empty(); }, 2000);
    }

    void Keys(const std::string& keys) { EXPECT_TRUE(SendKeys(m_window, keys)); }
    void Type(const std::string& text) { EXPECT_TRUE(TypeText(m_window, text)); }
    wxString Cell(wxListCtrl* list, long item, int column) const { return list->GetItemText(item, column); }
    // Keys, then waits for the window to act on them.
    bool KeysUntil(const std::string& keys, const std::function<bool()>& condition)
    {
        Keys(keys);
        return WaitFor(condition);
    }

    TempDir m_dir;
    TeacherPlaces m_places;
    TeacherFrame* m_frame = nullptr;
    unsigned long m_window = 0;
};

TEST_F(TeacherWindowTest, FromTwoSheetsToATurnOfTheGame)
{
    // An Excel workbook, then a CSV file.
    const fs::path first = m_dir.Write("first.xlsx", Xlsx({{"英単語", "意味", "品詞"},
                                                           {"tiger", "虎", "名詞"},
                                                           {"123", "数"},
                                                           {"cat", "ねこ", "名詞"},
                                                           {"teacher", "先生", "名詞"}}));
    const fs::path second = m_dir.Write("second.csv", "word,meaning\n"
                                                      "tennis,テニス\n"
                                                      "toast,\"トースト、焼いたパン\"\n"
                                                      "dog,犬\n");

    // The first sheet as the program is given it.
    ASSERT_TRUE(m_frame->OpenSheet(first));
    wxListCtrl* words = m_frame->Words();
    ASSERT_EQ(words->GetItemCount(), 3);
    EXPECT_EQ(Utf8(Cell(words, 0, 0)), "tiger");
    EXPECT_EQ(Utf8(Cell(words, 0, 1)), "名詞");
    EXPECT_EQ(Utf8(Cell(words, 0, 2)), "虎");
    EXPECT_EQ(Utf8(Cell(words, 0, 3)), "2");
    EXPECT_EQ(Utf8(Cell(words, 2, 3)), "5");
    wxListCtrl* problems = m_frame->Problems();
    long rejected = -1;
    for (long i = 0; i < problems->GetItemCount(); ++i) {
        if (Cell(problems, i, 0) == "3")
            rejected = i;
    }
    ASSERT_NE(rejected, -1) << "row 3 is not among the problems";
    EXPECT_FALSE(Cell(problems, rejected, 1).empty());
    // Three initials of 26: the shipped words are offered, with the count.
    EXPECT_TRUE(m_frame->WithShipped()->GetValue());

    // Enter on a problem shows its row.
    wxString shownRow;
    {
        OnNextWindow look([&](unsigned long id) {
            for (wxWindow* top : wxTopLevelWindows) {
                if (auto* dialog = dynamic_cast<RowDialog*>(top))
                    shownRow = dialog->Text();
            }
            SendKeys(id, "Escape");
        });
        problems->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == problems; }));
        problems->SetItemState(rejected, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        Keys("Return");
        EXPECT_TRUE(WaitFor([&] { return look.Done() && !shownRow.empty(); }));
    }
    EXPECT_NE(Utf8(shownRow).find("A: 123"), std::string::npos) << Utf8(shownRow);
    EXPECT_NE(Utf8(shownRow).find("数"), std::string::npos) << Utf8(shownRow);

    // Named by the keyboard, saved with Enter.
    Keys("alt+n");
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == m_frame->Name(); }));
    Type("class 2b");
    ASSERT_TRUE(WaitFor([&] { return m_frame->Name()->GetValue() == "class 2b"; }));
    teacher::Lists lists(m_places.lists);
    ASSERT_TRUE(KeysUntil("Return", [&] { return lists.Has("class 2b"); })) << Utf8(m_frame->Status());
    const std::string firstList = ReadFile(lists.ListFile("class 2b"));
    EXPECT_EQ(m_frame->SavedLists()->GetStringSelection(), "class 2b");

    // The second sheet through the file dialog.
    {
        OnNextWindow choose([&](unsigned long id) {
            SendKeys(id, "ctrl+l");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            TypeText(id, second.string());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            SendKeys(id, "Return");
        });
        Keys("ctrl+o");
        ASSERT_TRUE(WaitFor([&] { return words->GetItemCount() == 3 && Cell(words, 0, 0) == "tennis"; }, 30000));
    }

    // Saving over the list asks; Esc keeps it.
    {
        OnNextWindow answer([](unsigned long id) { SendKeys(id, "Escape"); });
        Keys("alt+s");
        ASSERT_TRUE(WaitFor([&] { return answer.Done(); }));
    }
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(ReadFile(lists.ListFile("class 2b")), firstList);
    EXPECT_FALSE(fs::exists(lists.BackupFile("class 2b")));
    // Replacing keeps the previous list as the backup.
    {
        OnNextWindow answer([](unsigned long id) { SendKeys(id, "alt+r"); });
        Keys("alt+s");
        ASSERT_TRUE(WaitFor([&] { return fs::exists(lists.BackupFile("class 2b")); })) << Utf8(m_frame->Status());
    }
    EXPECT_EQ(ReadFile(lists.BackupFile("class 2b")), firstList);
    EXPECT_NE(ReadFile(lists.ListFile("class 2b")).find("tennis"), std::string::npos);

    // このリストで遊ぶ: the game in the list's folder, answering "that"
    // with the sheet's first t-word.
    ASSERT_TRUE(KeysUntil("alt+p", [&] { return m_frame->LastGame() > 0; })) << Utf8(m_frame->Status());
    const long game = m_frame->LastGame();
    const unsigned long gameWindow = GameWindow(game);
    ASSERT_NE(gameWindow, 0u) << "the game's window did not show";
    EXPECT_EQ(WorkingFolder(game), lists.ListFolder("class 2b"));
    EXPECT_EQ(PlayOneTurn(gameWindow, "that"), "tennis");
    CloseGame(gameWindow, game);

    // The shortcut starts the game in the list's folder too, through the
    // desktop's own launcher.
    ASSERT_TRUE(KeysUntil("alt+k", [&] { return !m_frame->LastShortcut().empty(); })) << Utf8(m_frame->Status());
    const fs::path entry = m_frame->LastShortcut();
    EXPECT_EQ(entry.parent_path(), m_places.applications);
    const std::set<unsigned long> before = VisibleWindows("--name ''");
    ASSERT_EQ(std::system(("timeout 20 gio launch '" + entry.string() + "' </dev/null >/dev/null 2>&1 &").c_str()), 0);
    unsigned long launched = 0;
    WaitFor(
        [&] {
            for (const unsigned long id : VisibleWindows("--name ''")) {
                if (before.count(id) == 0 && WindowName(id) == kGameTitle)
                    launched = id;
            }
            return launched != 0;
        },
        30000);
    ASSERT_NE(launched, 0u) << "the shortcut started no game:\n" << ReadFile(entry);
    const long launchedPid = WindowPid(launched);
    EXPECT_EQ(WorkingFolder(launchedPid), lists.ListFolder("class 2b"));
    EXPECT_EQ(PlayOneTurn(launched, "treat"), "tennis");
    CloseGame(launched, launchedPid);
}

// What a screen reader says for the controls whose label is apart.
TEST_F(TeacherWindowTest, ControlsHaveAccessibleNames)
{
    const std::pair<wxWindow*, const char*> cases[] = {
        {m_frame->Name(), "リストの名前"},
        {m_frame->Words(), "リストに入る単語"},
        {m_frame->Problems(), "使わない行と注意"},
        {m_frame->SavedLists(), "保存したリスト"},
        {m_frame->WithShipped(), "付属の単語も使う"},
    };
    for (const auto& [window, name] : cases) {
        AtkObject* accessible = gtk_widget_get_accessible(static_cast<GtkWidget*>(window->GetHandle()));
        ASSERT_NE(accessible, nullptr) << name;
        const char* said = atk_object_get_name(accessible);
        EXPECT_STREQ(said, name);
    }
}

TEST_F(TeacherWindowTest, ABadNameIsRefusedAndRemovingAsksFirst)
{
    ASSERT_TRUE(m_frame->OpenSheet(m_dir.Write("s.csv", "cat,ねこ\n")));
    teacher::Lists lists(m_places.lists);

    Keys("alt+n");
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == m_frame->Name(); }));
    Type("../up");
    ASSERT_TRUE(WaitFor([&] { return m_frame->Name()->GetValue() == "../up"; }));
    {
        OnNextWindow answer([](unsigned long id) { SendKeys(id, "Return"); });
        Keys("Return");
        ASSERT_TRUE(WaitFor([&] { return answer.Done(); }));
    }
    EXPECT_FALSE(fs::exists(m_places.lists));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "data" / "yorvex" / "up"));

    m_frame->Name()->SetFocus();
    Keys("ctrl+a BackSpace");
    Type("keep");
    ASSERT_TRUE(WaitFor([&] { return m_frame->Name()->GetValue() == "keep"; }));
    ASSERT_TRUE(KeysUntil("Return", [&] { return lists.Has("keep"); }));

    // 新しい単語表で更新: the chosen list, a sheet from the file dialog, asked.
    const fs::path newer = m_dir.Write("newer.csv", "dog,犬\n");
    {
        // The question comes while the file dialog's loop still runs, so
        // the answer to it is armed from there.
        std::unique_ptr<OnNextWindow> answer;
        OnNextWindow choose([&](unsigned long id) {
            answer = std::make_unique<OnNextWindow>([](unsigned long question) { SendKeys(question, "alt+r"); });
            SendKeys(id, "ctrl+l");
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            TypeText(id, newer.string());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            SendKeys(id, "Return");
        });
        Keys("alt+u");
        ASSERT_TRUE(WaitFor([&] { return fs::exists(lists.BackupFile("keep")); }, 30000)) << Utf8(m_frame->Status());
    }
    EXPECT_NE(ReadFile(lists.ListFile("keep")).find("dog"), std::string::npos);
    EXPECT_NE(ReadFile(lists.BackupFile("keep")).find("cat"), std::string::npos);

    // Removing asks; Esc keeps the list, 削除する removes it.
    {
        OnNextWindow answer([](unsigned long id) { SendKeys(id, "Escape"); });
        Keys("alt+d");
        ASSERT_TRUE(WaitFor([&] { return answer.Done(); }));
    }
    WaitFor([] { return false; }, 500);
    EXPECT_TRUE(lists.Has("keep"));
    {
        OnNextWindow answer([](unsigned long id) { SendKeys(id, "alt+d"); });
        Keys("alt+d");
        ASSERT_TRUE(WaitFor([&] { return !lists.Has("keep"); }));
    }
    EXPECT_EQ(m_frame->SavedLists()->GetCount(), 0u);
    // Esc closes the window.
    wxWeakRef<TeacherFrame> frame(m_frame);
    ASSERT_TRUE(KeysUntil("Escape", [&] { return !frame; }));
    m_frame = nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // The window speaks the language of the system: Japanese here.
    setenv("LANG", "ja_JP.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // The file dialog keeps its settings in memory, not in the user's dconf.
    setenv("GSETTINGS_BACKEND", "memory", 1);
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
    int rc = 0;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        rc = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
