/*
 * Plays turns of the word-chain game through in-memory boxes and checks both the boxes and the
 * game's own fields afterwards. A GameFixture starts a game from dictionary text with next initial
 * t; a test then types into boxes and plays a word. A turn refreshes the fields from the boxes,
 * judges the word, looks for a reply and writes the fields back, so a typed value counts only if
 * the refresh reaches it. The table-driven tests vary that starting state, and the last group pins
 * the exchange between boxes and fields itself.
 */
#include "game/game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testing/fake_boxes.h"
#include "game/texts.h"
#include "testing/cp932.h"
#include "testing/dump.h"
#include "testing/example.h"
#include "testing/game_state.h"

namespace {

// The log right after the start. It ends in a line break, so tests can append the lines of a turn
// to it directly.
const std::string kGreetingLog = Sjis("PC |  もじつぎしましょう\r\nPC |  start\r\n");
const std::string kGiveUp = Sjis("負けました");
const std::string kAskWord = Sjis("↑に何か正しい英単語を入力してください");
const std::string kNotFound = Sjis("その単語はありません");

// The refusal that stands in the player's log line in place of the typed word. The next initial
// goes in unchanged, so an empty one leaves nothing between the two marks.
std::string WrongInitial(const std::string& next)
{
    return Sjis("入力エラー～") + next + Sjis("～から始まる単語を入力してください");
}

const std::string kSixWords = ExampleDictionary();

TEST(GameStart, ShowsTheOpeningState)
{
    GameFixture f(kSixWords);
    // Values stand in exchange order: player, computer, meaning, score, next initial, log, high
    // score.
    const std::array<std::string, 7> expected = {"", "start", "", "0", "t", kGreetingLog, "0"};
    EXPECT_EQ(f.boxes.box, expected);
    EXPECT_EQ(State(f.game).m_nTurns, 0);
    EXPECT_EQ(State(f.game).m_nTailIndex, 0);
    EXPECT_TRUE(State(f.game).m_strMeanings.empty());
    EXPECT_EQ(Sjis("もじつぎしましょう"), texts::kGreeting);
}

// Before its dictionary is given, and with the empty one of a missing file,
// the game starts and plays: the computer gives up on every accepted word.
TEST(GameStart, GoesOnWithAnEmptyDictionary)
{
    // The directory stays empty, so the load below finds no aaa.dat and yields an empty
    // dictionary.
    TempDir dir;
    for (const bool bGiven : {false, true}) {
        SCOPED_TRACE(bGiven ? "the dictionary of a missing file" : "no dictionary given");
        FakeBoxes boxes;
        CYorvexGame game;
        game.SetExchange(&boxes);
        if (bGiven)
            game.SetDictionary(LoadDictionaryFile((dir.Path() / "aaa.dat").string().c_str()));
        game.StartGame();
        EXPECT_EQ(boxes[Field::Pc], "start");
        boxes[Field::You] = "tiger";
        game.OnDecide();
        EXPECT_EQ(boxes[Field::Pc], kGiveUp);
        // The word is scored before the reply matters: the player gets the point although the
        // computer gives up.
        EXPECT_EQ(boxes[Field::Score], "1");
    }
}

// The window gives the dictionary only when the first turn needs it: the
// start's write-back comes before, and the turn plays from what was given,
// with no entry used by the start.
TEST(GameStart, ADictionaryGivenAfterTheStartIsTheOneTheTurnsUse)
{
    FakeBoxes boxes;
    CYorvexGame game;
    game.SetExchange(&boxes);
    game.StartGame();
    const std::array<std::string, 7> opening = boxes.box;
    Dictionary dictionary;
    AddWord("rabbit", "n", "r", dictionary);
    AddWord("tiger", "n", "t", dictionary);
    // Chains are indexed by initial, 't' - 'a' = 19. The pointer is taken before the move so that
    // the test can later recognise the very same entry inside the game.
    WordEntry* const tiger = dictionary[19];
    game.SetDictionary(std::move(dictionary));
    EXPECT_EQ(boxes.box, opening) << "handing over writes nothing";
    EXPECT_EQ(tiger->nUsed, 0);
    // Starts with t as the opening asks and ends in t, so the reply comes from chain 19. Its
    // answer tiger ends in r, which is why the next word is rat.
    boxes[Field::You] = "tot";
    game.OnDecide();
    EXPECT_EQ(boxes[Field::Pc], "tiger");
    EXPECT_EQ(State(game).m_pCandidate, tiger) << "the entry itself, not a copy";
    EXPECT_EQ(tiger->nUsed, 1);
    boxes[Field::You] = "rat";
    game.OnDecide();
    EXPECT_EQ(boxes[Field::Pc], kGiveUp) << "chain t holds only tiger, now used";
}

TEST(ExampleGame, SixTurnsGiveTheStatesAndLogs)
{
    GameFixture f(kSixWords);
    int number = 0;
    for (const ExampleTurn& turn : ExampleTurns()) {
        SCOPED_TRACE("turn " + std::to_string(++number));
        f.Play(turn.typed);
        EXPECT_EQ(f.boxes[Field::You], "");
        EXPECT_EQ(f.boxes[Field::Score], turn.score);
        EXPECT_EQ(f.boxes[Field::Pc], GameText(turn.pc));
        EXPECT_EQ(f.boxes[Field::Next], turn.next);
        EXPECT_EQ(f.boxes[Field::Meaning], "");  // meanings wait for the translate button
        EXPECT_EQ(State(f.game).m_strMeanings, GameText(turn.meanings));
        EXPECT_EQ(State(f.game).m_nTurns, turn.turns);
        EXPECT_EQ(f.boxes[Field::HighScore], turn.highScore);
        // Collected in the order Dump lists the entries, so usedAfter has to be in that order too,
        // not in the order of play.
        std::vector<std::string> used;
        for (const Record& r : Dump(State(f.game).m_apHead))
            if (r.used)
                used.push_back(r.word);
        EXPECT_EQ(used, turn.usedAfter);
        // The fifth turn empties the log before adding its own lines, so the first four turns can
        // only be checked here. The log after the loop holds just turns five and six.
        if (number == 4) {
            EXPECT_EQ(f.boxes[Field::Log], GameText(kExampleLogAfterFour));
        }
    }
    EXPECT_EQ(f.boxes[Field::Log], GameText(kExampleLogAfterSix));
}

TEST(Turn, ExchangesAllSevenFieldsInOrder)
{
    GameFixture f(kSixWords);
    f.Play("tiger");
    // Comparing whole sequences catches a skipped field, a changed order and a second exchange
    // within the same turn.
    const std::vector<Field> order(kExchangeOrder.begin(), kExchangeOrder.end());
    EXPECT_EQ(f.boxes.reads, order);
    EXPECT_EQ(f.boxes.writes, order);
}

// One turn from a chosen state: what the player's word and the boxes held.
struct EdgeCase {
    // Also becomes the suffix of the test's name, so GoogleTest needs it unique and made of
    // letters, digits and underscores.
    const char* name;
    std::string dictionary;
    std::string next;      // typed into the next-initial box
    std::string typed;     // typed into the player's box
    std::string score;     // typed into the score box
    std::string pc;        // expected computer's box
    std::string newNext;   // expected next initial
    std::string newScore;  // expected score
    int tailIndex;         // expected m_nTailIndex
    std::string youLine;   // expected player's log line text
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct as raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class TurnEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(TurnEdges, PlayAsTheRulesSay)
{
    const EdgeCase& c = GetParam();
    GameFixture f(c.dictionary);
    // Set after the fixture has started the game, so these replace the opening's t and 0 and reach
    // the fields through the refresh of the turn.
    f.boxes[Field::Next] = c.next;
    f.boxes[Field::Score] = c.score;
    f.Play(c.typed);
    EXPECT_EQ(f.boxes[Field::Pc], c.pc);
    EXPECT_EQ(f.boxes[Field::Next], c.newNext);
    EXPECT_EQ(f.boxes[Field::Score], c.newScore);
    EXPECT_EQ(State(f.game).m_nTailIndex, c.tailIndex);
    // The computer's line repeats whatever its box holds. After a wrong initial no reply is
    // chosen, so the old text, such as start, is logged again.
    EXPECT_EQ(f.boxes[Field::Log], kGreetingLog + "YOU|  " + c.youLine + "\r\nPC |  " + c.pc + "\r\n");
    EXPECT_EQ(f.boxes[Field::You], "");
}

// With a single word in chain t, a typed word ending in t gets tent, and one ending in another
// small letter gets the give-up.
const std::string kTent = "tent n tento\n";

// A wrong initial resets the score to 0, leaves the computer's box alone and sets the tail index
// to 0. An accepted word adds 1, and its last byte picks the chain: two ends in o, 'o' - 'a' = 14,
// which is empty, so 3 becomes 4 and the next initial stays t. A last byte outside a to z gives -1
// and the request for a proper word, still with the point. The grave accent is the byte just
// before 'a', index -1, so as next initial it accepts an empty or Japanese word but refuses tent.
INSTANTIATE_TEST_SUITE_P(
    Cases, TurnEdges,
    testing::Values(
        EdgeCase{"empty_word", kTent, "t", "", "5", "start", "t", "0", 0, WrongInitial("t")},
        EdgeCase{"capital_initial", kTent, "t", "Tiger", "5", "start", "t", "0", 0, WrongInitial("t")},
        EdgeCase{"empty_next", kTent, "", "tiger", "5", "start", "", "0", 0, WrongInitial("")},
        EdgeCase{"two_byte_next", kTent, "tt", "tiger", "5", "start", "tt", "0", 0, WrongInitial("tt")},
        EdgeCase{"edited_next", kTent, "q", "quiet", "0", "tent", "t", "1", 19, "quiet"},
        EdgeCase{"unknown_word_scores", "tent n tento\n", "t", "taut", "0", "tent", "t", "1", 19, "taut"},
        EdgeCase{"answered_with_itself", kTent, "t", "tent", "0", "tent", "t", "1", 19, "tent"},
        EdgeCase{"empty_chain", kTent, "t", "two", "3", kGiveUp, "t", "4", 14, "two"},
        EdgeCase{"ends_in_grave", kTent, "t", "tea`", "0", kAskWord, "t", "1", -1, "tea`"},
        EdgeCase{"ends_in_digit", kTent, "t", "t2", "0", kAskWord, "t", "1", -1, "t2"},
        EdgeCase{"ends_in_capital", kTent, "t", "teA", "0", kAskWord, "t", "1", -1, "teA"},
        EdgeCase{"ends_in_kana", kTent, "t", "t\x82\xa0", "0", kAskWord, "t", "1", -1, "t\x82\xa0"},
        EdgeCase{"ends_in_space", kTent, "t", "tea ", "0", kAskWord, "t", "1", -1, "tea "},
        EdgeCase{"capital_reply", "Tokyo n toukyou\n", "t", "tat", "0", "Tokyo", "`", "1", 19, "tat"},
        EdgeCase{"grave_next_small_word", kTent, "`", "tent", "4", "start", "`", "0", 0, WrongInitial("`")},
        EdgeCase{"grave_next_empty_word", kTent, "`", "", "4", kAskWord, "`", "5", -1, ""},
        EdgeCase{"grave_next_japanese", kTent, "`", "\x82\xa0", "0", kAskWord, "`", "1", -1, "\x82\xa0"},
        EdgeCase{"fraction_score", kTent, "t", "tent", "1.5", "tent", "t", "2.5", 19, "tent"},
        EdgeCase{"typed_ten", kTent, "t", "tent", "10", "tent", "t", "11", 19, "tent"}),
    [](const testing::TestParamInfo<EdgeCase>& param) { return std::string(param.param.name); });

// The player's meaning comes first, then the reply's. Playing an entry as the reply must not hide
// it from the lookup of the player's word, even when both are the same entry.
TEST(Turn, MeaningsOfASelfReplyHoldTheMeaningTwice)
{
    GameFixture f(kTent);
    f.Play("tent");
    EXPECT_EQ(State(f.game).m_strMeanings, "tento\r\ntento");
}

TEST(Turn, NextInitialOfAReplyIsItsLastByte)
{
    // The reply's last byte is taken as it is, with no check that it is a letter: tab9 makes the
    // next initial 9.
    GameFixture f("tab9 n x\n");
    f.Play("tat");
    EXPECT_EQ(f.boxes[Field::Next], "9");
}

TEST(Turn, TheSamePlayerWordIsAcceptedAgain)
{
    // The word loaded last is tried first, so the first tat gets taut and the second, with taut
    // used, gets tent. Only the computer's words are used up.
    GameFixture f("tent n a\ntaut n b\n");
    f.boxes[Field::Next] = "t";
    f.Play("tat");
    f.boxes[Field::Next] = "t";
    f.Play("tat");
    EXPECT_EQ(f.boxes[Field::Score], "2");
    EXPECT_EQ(f.boxes[Field::Pc], "tent");
}

// Refused words count as turns here too, since a refusal also adds two lines to the log.
TEST(Log, IsEmptiedBeforeEveryFourthTurnAfterTheFirstFour)
{
    // A give-up leaves the next initial at t, so tot is accepted and wrong is refused however many
    // turns have gone by.
    GameFixture f("");  // no words: every accepted word gets the give-up
    std::vector<std::size_t> lines;
    for (int turn = 1; turn <= 13; ++turn) {
        f.Play(turn % 3 == 0 ? "wrong" : "tot");
        const std::string& log = f.boxes[Field::Log];
        std::size_t count = 0;
        // Steps over both bytes of the line break found, so each one is counted once.
        for (std::size_t at = log.find("\r\n"); at != std::string::npos; at = log.find("\r\n", at + 2))
            ++count;
        lines.push_back(count);
    }
    // The opening has 2 lines and a turn adds 2, giving 4, 6, 8, 10. Turns 5, 9 and 13 start from
    // an empty log and leave 2.
    EXPECT_EQ(lines, (std::vector<std::size_t>{4, 6, 8, 10, 2, 4, 6, 8, 2, 4, 6, 8, 2}));
    EXPECT_EQ(f.boxes[Field::Log].find(texts::kGreeting), std::string::npos);
    // The count restarts together with the log, so after turn 13 it stands at 1, not 13.
    EXPECT_EQ(State(f.game).m_nTurns, 1);
}

struct HighScoreCase {
    const char* name;
    std::string typedScore;
    std::string typedHigh;
    std::string word;
    std::string expectedHigh;
};

void PrintTo(const HighScoreCase& c, std::ostream* out) { *out << c.name; }

class HighScore : public testing::TestWithParam<HighScoreCase> {};

// The score gains its point before the comparison, and the high score keeps only the whole part.
// So 4 becomes 5 and does not pass 5; 1.5 becomes 2.5 and is stored as 2; -3.5 becomes -2.5 and is
// stored as -2, cut towards zero. A score too large for an int is held at 2147483647. The word tea
// finds no reply in kTent but still scores, while sea has the wrong initial and leaves the high
// score as it was.
TEST_P(HighScore, RisesOnlyWhenTheScorePassesIt)
{
    const HighScoreCase& c = GetParam();
    GameFixture f(kTent);
    f.boxes[Field::Score] = c.typedScore;
    f.boxes[Field::HighScore] = c.typedHigh;
    f.Play(c.word);
    EXPECT_EQ(f.boxes[Field::HighScore], c.expectedHigh);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HighScore,
    testing::Values(HighScoreCase{"equal_stays", "4", "5", "tea", "5"},
                    HighScoreCase{"passes", "5", "5", "tea", "6"},
                    HighScoreCase{"fraction_truncates", "1.5", "1", "tea", "2"},
                    HighScoreCase{"wrong_initial_keeps", "9", "7", "sea", "7"},
                    HighScoreCase{"typed_high_is_compared", "3", "100", "tea", "100"},
                    HighScoreCase{"negative_high", "-3.5", "-10", "tea", "-2"},
                    HighScoreCase{"beyond_32_bits", "1e20", "0", "tea", "2147483647"},
                    HighScoreCase{"at_the_edge", "2147483646.5", "0", "tea", "2147483647"}),
    [](const testing::TestParamInfo<HighScoreCase>& param) { return std::string(param.param.name); });

TEST(ExchangeContract, ABadNumberStopsTheRefreshButTheTurnIsPlayed)
{
    GameFixture f(kSixWords);
    f.Play("tiger");  // score 1, high score 1, next t
    f.boxes[Field::HighScore] = "abc";
    // The log is exchanged before the high score, so this edit is read although the refresh then
    // fails on abc. Only the second turn is being played, so the log is not emptied either.
    f.boxes[Field::Log] = "edited log\r\n";
    f.Play("toe");
    EXPECT_EQ(f.boxes.warnings, std::vector<Field>{Field::HighScore});
    EXPECT_EQ(f.boxes[Field::HighScore], "2");  // the turn's write-back replaced "abc"
    EXPECT_EQ(f.boxes[Field::Log], "edited log\r\nYOU|  toe\r\nPC |  egg\r\n");
}

TEST(ExchangeContract, FieldsAfterABadScoreKeepTheirValues)
{
    GameFixture f(kSixWords);
    f.boxes[Field::Score] = "1O";  // a letter O
    f.boxes[Field::Next] = "q";     // after the score: not read
    f.boxes[Field::Pc] = "typed pc"; // before the score: read
    f.Play("quiet");
    EXPECT_EQ(f.boxes.warnings, std::vector<Field>{Field::Score});
    // The next initial stayed "t", so quiet is a wrong initial.
    EXPECT_EQ(f.boxes[Field::Score], "0");
    // The write-back puts the field's t over the typed q, because the refresh stopped at the score
    // and never took the q in.
    EXPECT_EQ(f.boxes[Field::Next], "t");
    EXPECT_EQ(f.boxes[Field::Pc], "typed pc");
    EXPECT_EQ(f.boxes[Field::Log], kGreetingLog + "YOU|  " + WrongInitial("t") + "\r\nPC |  typed pc\r\n");
}

TEST(ExchangeContract, ARefreshReadsEveryBoxAndStopsAtTheFirstBadOne)
{
    GameFixture f(kSixWords);
    f.boxes[Field::Meaning] = "typed meaning";
    f.boxes[Field::Score] = "x";
    f.boxes[Field::HighScore] = "y";
    // True copies boxes into fields, false copies fields into boxes. The refresh returns false
    // when a number cannot be read.
    EXPECT_FALSE(f.game.UpdateData(true));
    EXPECT_EQ(f.boxes.reads, (std::vector<Field>{Field::You, Field::Pc, Field::Meaning, Field::Score}));
    EXPECT_EQ(f.boxes.warnings, std::vector<Field>{Field::Score});
    // Fields ahead of the bad box have already been stored; a failed refresh is not rolled back.
    EXPECT_EQ(State(f.game).m_strMeaning, "typed meaning");

    // Only the reads are cleared. The warnings go on collecting, which is why the next check
    // expects both Score and HighScore.
    f.boxes.reads.clear();
    // Blanks around a number are accepted. The refresh now gets past the score, stores the log and
    // fails at the high score, which still holds y.
    f.boxes[Field::Score] = " 7\t";
    f.boxes[Field::Log] = "other";
    EXPECT_FALSE(f.game.UpdateData(true));
    EXPECT_EQ(State(f.game).m_dScore, 7.0);
    EXPECT_EQ(State(f.game).m_strLog, "other");
    EXPECT_EQ(f.boxes.warnings, (std::vector<Field>{Field::Score, Field::HighScore}));

    f.boxes[Field::HighScore] = "-12";
    EXPECT_TRUE(f.game.UpdateData(true));
    EXPECT_EQ(State(f.game).m_nHighScore, -12);
}

// The box is read and written back like the others, and a turn keeps its new meanings in
// m_strMeanings, so the player's text survives.
TEST(ExchangeContract, AnEditedMeaningBoxIsWrittenBackUnchanged)
{
    GameFixture f(kSixWords);
    f.boxes[Field::Meaning] = "my notes\r\nline two";
    f.Play("tiger");
    EXPECT_EQ(f.boxes[Field::Meaning], "my notes\r\nline two");
}

TEST(ExchangeContract, AWriteBackThenARefreshChangesNoField)
{
    GameFixture f(kSixWords);
    // Values that a short or rounded text form would lose: a fraction with no exact binary form, a
    // huge and a tiny magnitude, and negative zero.
    for (const char* score : {"0.1", "1e300", "-0", "123456789.125", "5e-324", "2.5"}) {
        State(f.game).m_dScore = *ParseScore(score);
        // The explicit length keeps the bytes after the embedded zero, where a plain C string
        // would end.
        State(f.game).m_strLog = std::string("\x82\r\n\x00\xff", 5);
        // The smallest int, written as a subtraction because 2147483648 does not fit in an int
        // before the minus is applied.
        State(f.game).m_nHighScore = -2147483647 - 1;
        // Saved first, because the refresh overwrites the field it is compared with.
        const double score0 = State(f.game).m_dScore;
        f.game.UpdateData(false);
        ASSERT_TRUE(f.game.UpdateData(true)) << score;
        EXPECT_EQ(State(f.game).m_dScore, score0) << score;
        // Negative zero compares equal to zero, so the check above would miss a lost sign.
        EXPECT_EQ(std::signbit(State(f.game).m_dScore), std::signbit(score0)) << score;
        EXPECT_EQ(State(f.game).m_strLog, std::string("\x82\r\n\x00\xff", 5));
        EXPECT_EQ(State(f.game).m_nHighScore, -2147483647 - 1);
    }
}

}  // namespace
