// The word-chain game: its state, its start, the turn of the decide button
// and the meaning display of the translate button. It runs without any
// window; the window reaches the displayed fields through IFieldExchange.
#pragma once

#include <cstdint>
#include <string>

#include "dictionary/dictionary.h"
#include "game/exchange.h"

// True unless next is exactly the one byte c.
bool IsWrongInitial(signed char c, const std::string& next);

struct GameState;

class CYorvexGame {
public:
    CYorvexGame();
    CYorvexGame(const CYorvexGame&) = delete;
    CYorvexGame& operator=(const CYorvexGame&) = delete;

    // The boxes that the displayed fields are exchanged with; null exchanges
    // nothing.
    void SetExchange(IFieldExchange* exchange) { m_pExchange = exchange; }

    // The start of the game, once, while the window initialises: the opening
    // texts, and a write-back of all fields to the boxes. None of it needs
    // the dictionary.
    void StartGame();

    // The dictionary that the turns and the meaning display use from now
    // on, loaded whole; until it is given, the game plays with an empty one.
    void SetDictionary(Dictionary dictionary);

    // Exchanges all seven displayed fields with the boxes: boxes to fields
    // when bSaveAndValidate is true (the refresh), else fields to boxes (the
    // write-back). A refresh stops at the first numeric box that holds no
    // number, reports it and returns false.
    bool UpdateData(bool bSaveAndValidate);

    // The decide button: a refresh, the turn, a write-back.
    void OnDecide();
    // The translate button: the meanings of the last exchange, a write-back.
    void OnTranslate();

private:
    // Tests set up positions and look at what a turn left through
    // testing/game_state.h.
    friend GameState State(CYorvexGame& game);

    // The turn of the decide button: the player's word scored, the
    // computer's reply to an accepted word, and both lines in the log.
    void PlayTurn();
    // False, with the score back to 0, for a word without the next initial.
    bool ScorePlayersWord();
    void PlayReply();
    void LogTurn();
    bool RefreshField(Field field);
    void WriteField(Field field);

    std::int32_t m_nTurns = 0;
    Dictionary m_apHead;  // the chain table and its entries
    WordEntry* m_pCandidate = nullptr;
    std::string m_strYou;
    std::string m_strPc;
    std::string m_strMeaning;
    std::string m_strYouWord;
    std::string m_strMeanings;
    std::int32_t m_nTailIndex = 0;
    double m_dScore = 0.0;
    std::string m_strNext;
    std::string m_strLog;
    std::int32_t m_nHighScore = 0;

    IFieldExchange* m_pExchange = nullptr;
};
