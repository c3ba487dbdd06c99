// The long play test: the real main window with the shipped dictionary,
// played for thousands of turns by events. Random text goes into random
// boxes, the numeric boxes get bad numbers, the About box opens and closes.
// After every action the boxes must show exactly what the rules make of what
// was typed, over stretches that type only into the player's box the game's
// invariants must hold, and the process's memory must stay flat.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "dictionary/loader.h"
#include "game/exchange.h"
#include "game/texts.h"
#include "res/resource.h"
#include "testing/game_state.h"
#include "testing/process.h"
#include "testing/temp_dir.h"
#include "testing/turn_model.h"
#include "ui/aboutdlg.h"
#include "ui/yorvexdlg.h"
#include "window_support.h"

namespace {

constexpr int kTurns = 10'000;
#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back in its quarantine, so resident
// memory grows without any leak; LeakSanitizer checks leaks there instead.
constexpr bool kCheckMemory = false;
#else
constexpr bool kCheckMemory = true;
#endif
constexpr int kWarmUpTurns = 500;
constexpr long kMemoryToleranceKiB = 8 * 1024;

bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }

// What the window's boxes hold, as the game reads them.
std::map<Field, std::string> Boxes(CYorvexDlg& dlg)
{
    std::map<Field, std::string> boxes;
    for (Field field : kExchangeOrder)
        boxes[field] = dlg.GetBoxText(field);
    return boxes;
}

// Log lines, each with its "\r\n"; false when the log is not made of them.
bool SplitLog(const std::string& log, std::vector<std::string>& lines)
{
    lines.clear();
    std::size_t at = 0;
    while (at < log.size()) {
        const std::size_t end = log.find("\r\n", at);
        if (end == std::string::npos)
            return false;
        lines.push_back(log.substr(at, end + 2 - at));
        at = end + 2;
    }
    return true;
}

// The number of entries of every word in the dictionary file.
std::map<std::string, int> CountWords(const std::filesystem::path& path)
{
    Dictionary table;
    CDictionaryLoader loader;
    loader.LoadDictionary(table, path.c_str());
    std::map<std::string, int> counts;
    for (WordEntry* head : table)
        for (const WordEntry* entry = head; entry != nullptr; entry = entry->pNext)
            ++counts[entry->szWord];
    FreeChains(table);
    return counts;
}

class LongPlayTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path shipped = YORVEX_SHIPPED_DICTIONARY;
        ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
        std::filesystem::copy_file(shipped, m_dir.Path() / "aaa.dat");
        m_counts = CountWords(shipped);
        for (const auto& [word, count] : m_counts)
            if (!word.empty() && IsSmall(word[0]))
                m_words[word[0] - 'a'].push_back(word);
    }

    // Text for a box: ASCII, Japanese, signs, now and then a character that
    // code page 932 cannot hold; line breaks only in the multi-line boxes.
    wxString RandomText(bool multiline, int maxLength)
    {
        static const wxString pool[] = {
            "a", "e", "t", "s", "z", "A", "0", "7", ".", "-", " ", "|", "`", "~", "\t",
            wxString::FromUTF8("あ"), wxString::FromUTF8("漢"), wxString::FromUTF8("ー"),
            wxString::FromUTF8("～"), wxString::FromUTF8("　"), wxString::FromUTF8("①"),
            wxString::FromUTF8("€"), wxString::FromUTF8("😀"), wxString::FromUTF8("ｱ"),
        };
        std::uniform_int_distribution<int> length(0, maxLength);
        std::uniform_int_distribution<std::size_t> pick(0, std::size(pool) - 1);
        std::uniform_int_distribution<int> lineBreak(0, 9);
        wxString text;
        for (int n = length(m_random); n > 0; --n)
            text += (multiline && lineBreak(m_random) == 0) ? wxString("\n") : pool[pick(m_random)];
        return text;
    }

    // A word for the player: usually one of the dictionary with the next
    // initial, sometimes a made-up one, sometimes a wrong one.
    wxString PlayerWord(const std::string& next)
    {
        std::uniform_int_distribution<int> kind(0, 9);
        const int k = kind(m_random);
        if (next.size() == 1 && IsSmall(next[0]) && k < 7) {
            const auto& words = m_words[next[0] - 'a'];
            if (!words.empty() && k < 5)
                return wxString::FromUTF8(
                    words[std::uniform_int_distribution<std::size_t>(0, words.size() - 1)(m_random)]);
            return wxString(next) + RandomText(false, 6);
        }
        return RandomText(false, 8);
    }

    wxString Number()
    {
        static const char* numbers[] = {"0", "3", "12", "1.5", "-2", " 4 ", "1e3", "2147483647", "-0"};
        static const char* bad[] = {"", "abc", "1,5", "nan", "0x10", "9999999999", "1e999", "- 3"};
        std::uniform_int_distribution<int> which(0, 2);
        if (which(m_random) == 0)
            return bad[std::uniform_int_distribution<std::size_t>(0, std::size(bad) - 1)(m_random)];
        return numbers[std::uniform_int_distribution<std::size_t>(0, std::size(numbers) - 1)(m_random)];
    }

    void Play(CYorvexDlg& dlg);
    // One action of the game each, checked against what the rules make of it.
    void TypeIntoRandomBox(CYorvexDlg& dlg);
    void OpenAboutBox(CYorvexDlg& dlg);
    void Translate(CYorvexDlg& dlg);
    void Decide(CYorvexDlg& dlg, bool typeWord);
    // Over a player-only stretch: the log holds only the game's own lines
    // and the high score never falls.
    void CheckPlayerOnlyStretch(const std::map<Field, std::string>& now, std::int32_t turnsBefore);

    TempDir m_dir;
    std::map<std::string, int> m_counts;
    std::vector<std::string> m_words[kChainCount];
    std::mt19937 m_random{20261218};

    std::map<Field, std::string> m_written;  // the boxes after the last write-back
    std::map<std::string, int> m_played;     // words by the computer
    std::map<std::string, int> m_seen;       // what was played, for the report
    bool m_playerOnly = true;
    // Within a player-only stretch: whether the log has been emptied since
    // it began, so that it holds only the game's own lines.
    bool m_logClean = true;
    bool m_healNext = false;
    int m_step = 0;
    int m_turns = 0;
};

// The whole game, inside the window's modal run; a failed assertion
// returns from here and the caller closes the window.
void LongPlayTest::Play(CYorvexDlg& dlg)
{
    ASSERT_TRUE(WaitFor([&] { return dlg.IsShownOnScreen(); })) << "the main window did not show";
    m_written = Boxes(dlg);
    long warmKiB = -1;

    while (m_turns < kTurns && !testing::Test::HasFatalFailure()) {
        ++m_step;
        if (m_step % 200 == 0) {
            // Alternate stretches. A player-only stretch begins with a
            // turn that puts a small letter into the next initial box
            // (only the computer's words change it from then on).
            m_playerOnly = !m_playerOnly;
            m_healNext = m_playerOnly;
            m_logClean = false;
        }
        if (m_step % 50 == 0)  // let the toolkit catch up with its redraws
            wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);

        const int a = std::uniform_int_distribution<int>(0, 99)(m_random);
        if (!m_playerOnly && a < 40) {
            TypeIntoRandomBox(dlg);
        } else if (!m_playerOnly && a < 43) {
            OpenAboutBox(dlg);
        } else if (!m_healNext && a < 50) {
            Translate(dlg);
        } else {
            Decide(dlg, m_playerOnly || a < 80);
            if (m_turns == kWarmUpTurns)
                warmKiB = ResidentKiB();
        }
    }
    const long endKiB = ResidentKiB();
    EXPECT_EQ(m_turns, kTurns);
    if (kCheckMemory) {
        EXPECT_LE(endKiB, warmKiB + std::max(kMemoryToleranceKiB, warmKiB / 10))
            << "resident memory grew from " << warmKiB << " KiB after " << kWarmUpTurns << " turns to " << endKiB
            << " KiB after " << m_turns;
    }
    std::printf("resident memory: %ld KiB after %d turns, %ld KiB after %d\n", warmKiB, kWarmUpTurns, endKiB,
                m_turns);
    for (const auto& [what, count] : m_seen)
        std::printf("%s: %d\n", what.c_str(), count);
}

void LongPlayTest::TypeIntoRandomBox(CYorvexDlg& dlg)
{
    const Field field = kExchangeOrder[std::uniform_int_distribution<int>(0, 6)(m_random)];
    const bool numeric = field == Field::Score || field == Field::HighScore;
    const bool multiline = field == Field::Meaning || field == Field::Log;
    dlg.Box(field)->SetValue(numeric ? Number() : RandomText(multiline, 12));
}

void LongPlayTest::OpenAboutBox(CYorvexDlg& dlg)
{
    const std::map<Field, std::string> before = Boxes(dlg);
    ++m_seen["about box"];
    wxTEST_DIALOG(dlg.OnSysCommand(IDM_ABOUTBOX), wxExpectDismissableModal<CAboutDlg>(wxID_OK).Describe("about"));
    ASSERT_EQ(Boxes(dlg), before) << "the About box changed a box, step " << m_step;
}

void LongPlayTest::Translate(CYorvexDlg& dlg)
{
    ++m_seen["translate"];
    // A write-back without a refresh, so whatever was typed since the last
    // one is lost.
    Click(dlg, IDC_TRANSLATE);
    std::map<Field, std::string> now = Boxes(dlg);
    ASSERT_EQ(now[Field::Meaning], State(dlg.Game()).m_strMeaning);
    now[Field::Meaning] = m_written[Field::Meaning];
    ASSERT_EQ(now, m_written) << "translate lost a field, step " << m_step;
    m_written = Boxes(dlg);
}

void LongPlayTest::Decide(CYorvexDlg& dlg, bool typeWord)
{
    if (m_healNext) {
        m_healNext = false;
        dlg.Box(Field::Next)->SetValue(wxString(1, static_cast<char>('a' + m_step / 200 % 26)));
    }
    if (typeWord)
        dlg.Box(Field::You)->SetValue(PlayerWord(dlg.GetBoxText(Field::Next)));
    const std::map<Field, std::string> typed = Boxes(dlg);
    const std::int32_t turnsBefore = State(dlg.Game()).m_nTurns;
    const auto score = ParseScore(typed.at(Field::Score));
    const auto highScore = ParseHighScore(typed.at(Field::HighScore));
    if (!score || !highScore) {
        ++m_seen["number warning"];
        wxTEST_DIALOG(Click(dlg, IDC_DECIDE), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("number warning"));
    } else {
        Click(dlg, IDC_DECIDE);
    }
    ++m_turns;
    const std::map<Field, std::string> now = Boxes(dlg);

    // The refresh reads the boxes in order and stops at a bad number: the
    // fields after it keep the values of the last write-back.
    const auto read = [&](Field field) {
        return !score && field > Field::Score ? m_written.at(field) : typed.at(field);
    };
    const std::string next = read(Field::Next);
    const TurnModel model({typed.at(Field::You), next, read(Field::Log),
                           score ? *score : *ParseScore(m_written.at(Field::Score)),
                           (score && highScore) ? *highScore : *ParseHighScore(m_written.at(Field::HighScore)),
                           turnsBefore});

    ASSERT_EQ(now.at(Field::You), "") << "step " << m_step;
    ASSERT_EQ(now.at(Field::Meaning), typed.at(Field::Meaning)) << "meaning box garbled, step " << m_step;
    ASSERT_EQ(now.at(Field::Score), FormatScore(model.score)) << "step " << m_step;
    ASSERT_EQ(now.at(Field::HighScore), FormatHighScore(model.highScore)) << "step " << m_step;

    const std::string& pc = now.at(Field::Pc);
    const bool reply = model.accepted && pc != texts::kAskProperWord && pc != texts::kGiveUp;
    if (!model.accepted) {
        ASSERT_EQ(pc, typed.at(Field::Pc)) << "the computer's box changed on a wrong initial";
    }
    if (reply) {
        ASSERT_TRUE(m_counts.contains(pc)) << "the computer played a word it does not know: " << pc;
        ASSERT_EQ(now.at(Field::Next), TurnModel::NextAfterReply(pc)) << "step " << m_step;
        ASSERT_LE(++m_played[pc], m_counts[pc]) << "the computer played a used word: " << pc;
    } else {
        ASSERT_EQ(now.at(Field::Next), next) << "the next initial changed without a reply, step " << m_step;
    }
    ASSERT_EQ(now.at(Field::Log), model.Log(pc)) << "log garbled, step " << m_step;
    ++m_seen[!model.accepted ? "wrong initial" : reply ? "reply" : pc == texts::kGiveUp ? "give up" : "ask for a word"];

    if (m_playerOnly)
        CheckPlayerOnlyStretch(now, turnsBefore);
    ASSERT_GE(State(dlg.Game()).m_nTurns, 1);
    ASSERT_LE(State(dlg.Game()).m_nTurns, 4);
    m_written = now;
}

void LongPlayTest::CheckPlayerOnlyStretch(const std::map<Field, std::string>& now, std::int32_t turnsBefore)
{
    if (m_logClean)
        ++m_seen["player-only turn, log checked"];
    if (turnsBefore == 4)
        m_logClean = true;
    if (m_logClean) {
        std::vector<std::string> lines;
        ASSERT_TRUE(SplitLog(now.at(Field::Log), lines)) << "step " << m_step;
        ASSERT_LE(lines.size(), 10u) << "step " << m_step;
        for (const std::string& line : lines)
            ASSERT_TRUE(line.rfind(texts::kPlayerTag, 0) == 0 || line.rfind(texts::kComputerTag, 0) == 0) << line;
    }
    ASSERT_GE(*ParseHighScore(now.at(Field::HighScore)), *ParseHighScore(m_written.at(Field::HighScore)))
        << "the high score fell, step " << m_step;
}

TEST_F(LongPlayTest, ThousandsOfTurnsKeepEveryBoxTrueAndMemoryFlat)
{
    const CurrentDir cwd(m_dir.Path());
    CYorvexDlg dlg;
    dlg.CallAfter([&] {
        Play(dlg);
        if (dlg.IsModal())
            dlg.EndModal(wxID_CANCEL);
    });
    dlg.ShowModal();
}

}  // namespace
