#include "game/game.h"

#include <gtest/gtest.h>

#include "testing/fake_boxes.h"
#include "testing/cp932.h"
#include "testing/example.h"
#include "testing/game_state.h"

namespace {

const std::string kSixWords = ExampleDictionary();
const std::string kNotFoundThenDots = Sjis("その単語はありません\r\n・・・");

TEST(Translate, ShowsTheMeaningsLeftByEachTurnOfTheExample)
{
    GameFixture f(kSixWords);
    f.game.OnTranslate();
    EXPECT_EQ(f.boxes[Field::Meaning], "");  // no turn played yet

    const std::vector<std::pair<std::string, std::string>> turns = {
        {"tiger", Sjis("虎\r\nうさぎ")},
        {"toe", Sjis("その単語はありません\r\n卵")},
        {"apple", Sjis("その単語はありません\r\n卵")},  // wrong initial: the previous meanings
        {"goat", Sjis("その単語はありません\r\nトパーズ")},
        {"zoo", Sjis("その単語はありません\r\nトパーズ")},  // the computer gave up
        {"zest", Sjis("その単語はありません\r\nテント")},
    };
    for (const auto& [word, shown] : turns) {
        f.Play(word);
        f.game.OnTranslate();
        EXPECT_EQ(f.boxes[Field::Meaning], shown) << word;
        f.game.OnTranslate();  // again: the same
        EXPECT_EQ(f.boxes[Field::Meaning], shown) << word;
    }
}

TEST(Translate, AfterARequestForAProperWordShowsNotFoundAndDots)
{
    GameFixture f(kSixWords);
    f.Play("tea`");
    f.game.OnTranslate();
    EXPECT_EQ(f.boxes[Field::Meaning], kNotFoundThenDots);
    f.Play("apple");  // wrong initial: still the same
    f.game.OnTranslate();
    EXPECT_EQ(f.boxes[Field::Meaning], kNotFoundThenDots);
    f.Play("tiger");  // passes again
    f.game.OnTranslate();
    EXPECT_EQ(f.boxes[Field::Meaning], Sjis("虎\r\nうさぎ"));
}

TEST(Translate, BeforeAnyTurnEmptiesATypedMeaningBox)
{
    GameFixture f(kSixWords);
    f.boxes[Field::Meaning] = "typed";
    f.game.OnTranslate();
    EXPECT_EQ(f.boxes[Field::Meaning], "");
}

TEST(Translate, DiscardsWhateverWasTypedSinceTheLastExchange)
{
    GameFixture f(kSixWords);
    f.Play("tiger");
    f.boxes[Field::You] = "typed word";
    f.boxes[Field::Score] = "99";
    f.boxes[Field::Log] = "scribble";
    f.boxes[Field::HighScore] = "abc";
    f.game.OnTranslate();
    EXPECT_EQ(f.boxes[Field::You], "");
    EXPECT_EQ(f.boxes[Field::Score], "1");
    EXPECT_EQ(f.boxes[Field::HighScore], "1");
    EXPECT_NE(f.boxes[Field::Log], "scribble");
    EXPECT_TRUE(f.boxes.reads.empty() || f.boxes.reads.size() == 7u);  // only the turn's refresh
    EXPECT_TRUE(f.boxes.warnings.empty());
    // The typed word was neither played nor looked up.
    EXPECT_EQ(State(f.game).m_nTurns, 1);
}

TEST(Translate, LooksUpThePlayersBoxOnlyAfterARequestForAWord)
{
    // With the tail index at -1 the lookup reads the player's field as the
    // last exchange left it; the turn always empties it.
    GameFixture f("tea n ocha\n");
    f.Play("tea`");
    State(f.game).m_strYou = "tea";
    f.game.OnTranslate();
    EXPECT_EQ(f.boxes[Field::Meaning], Sjis("ocha\r\n・・・"));
    EXPECT_EQ(State(f.game).m_apHead[19]->nUsed, 1);  // the lookup marked it
}

}  // namespace
