// Fuzz target: a small dictionary and a sequence of actions (type bytes into
// a box, decide, translate) played through a fake window of seven boxes.
//
// Every sequence: no crash, and a write-back followed by a refresh changes
// no field, through the window's code page 932 converter (the boxes hold
// Unicode text, as the window's boxes do). Every sequence: a used word stays
// used and the computer never plays a used word. Sequences that type only
// into the player's box: each turn leaves the score, high score, log and next
// initial that the turn model of testing/ gives, the log holds at most ten
// lines, each a player's or computer's line, and the turn count stays
// within 0 to 4.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "game/exchange.h"
#include "game/game.h"
#include "game/texts.h"
#include "testing/game_state.h"
#include "testing/turn_model.h"
#include "text/cp932.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "play_fuzz: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

// The boxes hold what the window's boxes hold: Unicode text, crossed to and
// from code page 932 by the window's own converter, with "\n" line breaks in
// the log and the meaning box.
class FakeBoxes final : public IFieldExchange {
public:
    std::string GetBoxText(Field field) override { return cp932::Encode(m_box[Index(field)], Lines(field)); }
    void SetBoxText(Field field, const std::string& text) override
    {
        m_box[Index(field)] = cp932::Decode(text, Lines(field));
    }
    void ReportNotANumber(Field) override { ++m_nReports; }

    // Typing: bytes as the text a player could have entered.
    void Type(Field field, const std::string& bytes)
    {
        SetBoxText(field, bytes);
        if (GetBoxText(field) != bytes)
            Fail("the converter does not give typed bytes back");
    }

    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
    static cp932::Lines Lines(Field field)
    {
        return field == Field::Meaning || field == Field::Log ? cp932::Lines::Multi : cp932::Lines::Single;
    }

    std::array<std::u32string, 7> m_box;
    int m_nReports = 0;
};

struct Fields {
    std::string you, pc, meaning, next, log;
    std::uint64_t scoreBits;
    std::int32_t highScore;

    explicit Fields(CYorvexGame& game) : Fields(State(game)) {}
    explicit Fields(const GameState& state)
        : you(state.m_strYou), pc(state.m_strPc), meaning(state.m_strMeaning), next(state.m_strNext),
          log(state.m_strLog), highScore(state.m_nHighScore)
    {
        std::memcpy(&scoreBits, &state.m_dScore, sizeof scoreBits);
    }
    bool operator==(const Fields&) const = default;
};

// Word bytes: mostly a few letters so that chains meet, plus a capital, the
// grave accent, a digit and a lead byte.
constexpr char kWordBytes[] = "abcdeostAZ`0\x82";

// Texts worth typing: numbers at the edges of their forms and ranges, words
// of the chains above, the log's tags. Random bytes alone rarely hit them.
constexpr const char* kTexts[] = {
    "1234567", "0.1", "1.5", "-0", "1e308", "1.7976931348623157e308", "4.9e-324", "1e-400",
    "2147483647", "2147483648", "-2147483648", "-2147483649", " 7 ", "+3", "nan", "inf", "0x10",
    "", "t", "ta", "tent", "tea", "ts", "te`", "tZ", "start", "e", "a", "o", "s", "d", "`", "A",
    "YOU|  a\r\n", "PC |  ",
};

std::string Text(FuzzedDataProvider& input)
{
    if (input.ConsumeBool())
        return kTexts[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kTexts) - 1)];
    return input.ConsumeRandomLengthString(24);
}

std::vector<WordEntry*> Entries(WordEntry* const* table)
{
    std::vector<WordEntry*> entries;
    for (int i = 0; i < kChainCount; ++i)
        for (WordEntry* entry = table[i]; entry != nullptr; entry = entry->pNext)
            entries.push_back(entry);
    return entries;
}

bool StartsWith(const std::string& text, std::size_t at, const char* prefix)
{
    return text.compare(at, std::strlen(prefix), prefix) == 0;
}

void CheckLog(const std::string& log)
{
    std::size_t lines = 0;
    std::size_t at = 0;
    while (at < log.size()) {
        Check(StartsWith(log, at, texts::kPlayerTag) || StartsWith(log, at, texts::kComputerTag),
              "a log line without a tag");
        const std::size_t end = log.find("\r\n", at);
        Check(end != std::string::npos, "a log line without a line break");
        at = end + 2;
        ++lines;
    }
    Check(lines <= 10, "more than ten log lines");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const bool playerOnly = input.ConsumeBool();

    FakeBoxes boxes;
    CYorvexGame game;
    game.SetExchange(&boxes);
    game.StartGame();

    const int words = input.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < words; ++i) {
        std::string word;
        const int length = input.ConsumeIntegralInRange(1, 4);
        for (int j = 0; j < length; ++j)
            word += kWordBytes[input.ConsumeIntegralInRange<std::size_t>(0, sizeof kWordBytes - 2)];
        std::string meaning = input.ConsumeRandomLengthString(12);
        AddWord(word.c_str(), "n", meaning.c_str(), State(game).m_apHead);
    }
    const std::vector<WordEntry*> entries = Entries(State(game).m_apHead.Heads());

    while (input.remaining_bytes() > 0) {
        const int action = input.ConsumeIntegralInRange(0, 3);
        if (action <= 1) {
            const Field field = playerOnly ? Field::You
                                           : kExchangeOrder[input.ConsumeIntegralInRange(0, 6)];
            std::string text = Text(input);
            if (playerOnly)  // the player's box holds one line
                std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
            boxes.Type(field, text);
            continue;
        }

        std::vector<std::int32_t> usedBefore;
        for (const WordEntry* entry : entries)
            usedBefore.push_back(entry->nUsed);
        const Fields before(game);
        const double scoreBefore = State(game).m_dScore;
        const int turnsBefore = State(game).m_nTurns;
        State(game).m_pCandidate = nullptr;  // set again by any reply search
        const std::string typed = boxes.GetBoxText(Field::You);

        if (action == 2)
            game.OnDecide();
        else
            game.OnTranslate();

        for (std::size_t i = 0; i < entries.size(); ++i) {
            Check(entries[i]->nUsed == 0 || entries[i]->nUsed == 1, "nUsed is neither 0 nor 1");
            Check(usedBefore[i] == 0 || entries[i]->nUsed == 1, "a used word became unused");
        }
        const bool played =
            action == 2 && State(game).m_pCandidate != nullptr && State(game).m_strPc == State(game).m_pCandidate->szWord;
        if (played) {
            std::size_t i = 0;
            while (entries[i] != State(game).m_pCandidate)
                ++i;
            Check(usedBefore[i] == 0, "the computer played a used word");
            Check(entries[i]->nUsed == 1, "the computer's word was not marked used");
        }
        Check(State(game).m_nTurns >= 0 && State(game).m_nTurns <= 4, "turn count out of range");

        if (playerOnly) {
            CheckLog(State(game).m_strLog);
            Check(State(game).m_nHighScore >= before.highScore, "the high score fell");
            Check(played || State(game).m_strNext == before.next, "the next initial changed without a reply");
            if (action == 2) {
                Check(State(game).m_strYou.empty(), "the player's box was not cleared");
                const TurnModel model({typed, before.next, before.log, scoreBefore, before.highScore, turnsBefore});
                Check(State(game).m_dScore == model.score, "the score is not the turn's");
                Check(State(game).m_nHighScore == model.highScore, "the high score is not the turn's");
                Check(State(game).m_strLog == model.Log(State(game).m_strPc), "the log does not end with the turn's two lines");
                Check(State(game).m_strNext == (played ? TurnModel::NextAfterReply(State(game).m_strPc) : before.next),
                      "the next initial is not the reply's last letter");
            }
        }

        // The write-back just made; reading the boxes back must change nothing.
        const Fields written(game);
        const int reports = boxes.m_nReports;
        Check(game.UpdateData(true), "a refresh after a write-back failed");
        Check(boxes.m_nReports == reports, "a refresh after a write-back reported a bad number");
        Check(Fields(game) == written, "a refresh after a write-back changed a field");
    }
    return 0;
}
