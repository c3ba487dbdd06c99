// The dictionary loading beside the window: a game whose load was begun on
// a thread of its own must show, write and play exactly what a game that
// loaded before its start does, whatever is pressed right after the start.
#include "game/game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "testing/cp932.h"
#include "testing/dump.h"
#include "testing/fake_boxes.h"
#include "testing/temp_dir.h"

namespace {

// Large enough that the load is still running when the first button is
// pressed: 300,000 words of chain t before the last one, "tomato", which the
// computer must play first and whose meaning a lookup must find.
std::string LargeDictionary()
{
    std::string text;
    text.reserve(300'000 * 24);
    for (int i = 0; i < 300'000; ++i) {
        std::string word = "t";
        for (int n = i; n > 0; n /= 26)
            word += static_cast<char>('a' + n % 26);
        text += word + (i % 10 == 9 ? " =n m" + word + " base\r\n" : " n m" + word + "\r\n");
    }
    return text + "tomato " + Sjis("名詞 トマト") + "\r\n";
}

struct Game {
    FakeBoxes boxes;
    CYorvexGame game;
};

// Starts a game in dir, with the load beside it or before it, and runs the
// action at once.
void StartAndRun(Game& g, const TempDir& dir, bool bBeside, const std::function<void(Game&)>& action)
{
    const CurrentDir here(dir.Path());
    g.game.SetExchange(&g.boxes);
    if (bBeside)
        g.game.BeginLoading();
    g.game.StartGame();
    action(g);
    g.game.WaitForDictionary();
}

struct Case {
    const char* name;
    std::function<void(Game&)> action;
};

TEST(LoadingBeside, PlaysAndShowsWhatALoadBeforeTheStartGives)
{
    TempDir dir;
    dir.Write("aaa.dat", LargeDictionary());
    const std::vector<Case> cases = {
        {"nothing pressed", [](Game&) {}},
        {"decide at once",
         [](Game& g) {
             g.boxes[Field::You] = "tot";
             g.game.OnDecide();
         }},
        {"decide twice",
         [](Game& g) {
             g.boxes[Field::You] = "tot";
             g.game.OnDecide();
             g.boxes[Field::You] = "oat";
             g.game.OnDecide();
         }},
        // The second form of the meaning display looks the player's word up.
        {"translate at once",
         [](Game& g) {
             g.game.m_nTailIndex = -1;
             g.game.m_strYou = "tomato";
             g.game.OnTranslate();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game before;
        Game beside;
        StartAndRun(before, dir, false, c.action);
        StartAndRun(beside, dir, true, c.action);
        EXPECT_EQ(beside.boxes.box, before.boxes.box);
        EXPECT_EQ(beside.boxes.writes, before.boxes.writes);
        EXPECT_EQ(beside.boxes.reads, before.boxes.reads);
        EXPECT_EQ(Dump(beside.game.m_apHead), Dump(before.game.m_apHead));
    }
}

TEST(LoadingBeside, FirstDecideWaitsForTheWholeDictionary)
{
    TempDir dir;
    dir.Write("aaa.dat", LargeDictionary());
    Game g;
    StartAndRun(g, dir, true, [](Game& game) {
        // The write-back of the start does not wait for the load.
        EXPECT_EQ(game.boxes[Field::Pc], "start");
        game.boxes[Field::You] = "tot";
        game.game.OnDecide();
    });
    EXPECT_EQ(g.boxes[Field::Pc], "tomato");
    EXPECT_EQ(g.boxes[Field::Next], "o");
    // "tot" is one of the generated words, deep in its chain.
    EXPECT_EQ(g.game.m_strMeanings, "mtot\r\n" + Sjis("トマト"));
}

// Closing the window right after it opens destroys the game while the
// load still runs: the destructor waits and releases every entry.
TEST(LoadingBeside, GameEndsWhileTheLoadRuns)
{
    TempDir dir;
    dir.Write("aaa.dat", LargeDictionary());
    const CurrentDir here(dir.Path());
    for (int i = 0; i < 3; ++i) {
        CYorvexGame game;
        game.BeginLoading();
        game.StartGame();
    }
    CYorvexGame game;
    game.BeginLoading();
    game.BeginLoading();  // a second call loads nothing more
    game.WaitForDictionary();
    game.WaitForDictionary();
    ASSERT_NE(game.m_apHead[19], nullptr);
    EXPECT_STREQ(game.m_apHead[19]->szWord, "tomato");
}

}  // namespace
