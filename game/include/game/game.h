// The word-chain game: its state, its start, the turn of the decide button
// and the meaning display of the translate button. It runs without any
// window; the window reaches the displayed fields through IFieldExchange.
#pragma once

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "game/exchange.h"

// True unless next is exactly the one byte c.
bool IsWrongInitial(signed char c, const std::string& next);

class CYorvexGame {
public:
    CYorvexGame();
    // Waits for a load still running, then releases the dictionary's entries.
    ~CYorvexGame();
    CYorvexGame(const CYorvexGame&) = delete;
    CYorvexGame& operator=(const CYorvexGame&) = delete;

    // The boxes that the displayed fields are exchanged with; null exchanges
    // nothing.
    void SetExchange(IFieldExchange* exchange) { m_pExchange = exchange; }

    // The start of the game, once, while the window initialises: loads the
    // dictionary, sets the opening texts and writes all fields to the boxes.
    // After BeginLoading() it loads nothing itself: the load goes on beside
    // the window, and the chains are ready only after WaitForDictionary().
    void StartGame();

    // Loads "aaa.dat" from the current directory into m_apHead.
    void LoadDictionary();

    // Starts LoadDictionary() on a thread of its own, so that the window can
    // be built and painted while the file is read. Nothing may touch the
    // chains or the loader until WaitForDictionary() has returned; the
    // decide and translate buttons and the destructor wait by themselves.
    void BeginLoading();
    // Returns once a load begun by BeginLoading() has ended (at once when
    // there is none); an exception that ended the load is thrown here.
    void WaitForDictionary();

    // Exchanges all seven displayed fields with the boxes: boxes to fields
    // when bSaveAndValidate is true (the refresh), else fields to boxes (the
    // write-back). A refresh stops at the first numeric box that holds no
    // number, reports it and returns false.
    bool UpdateData(bool bSaveAndValidate);

    // The decide button: a refresh, the turn, a write-back.
    void OnDecide();
    // The translate button: the meanings of the last exchange, a write-back.
    void OnTranslate();

    // The game's state, public so that tests can set up any position.
    std::int32_t m_nTurns = 0;
    CDictionaryLoader m_loader;  // m_fpDict, m_chScan and the scratch buffers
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

private:
    // The turn of the decide button: the player's word scored, the
    // computer's reply to an accepted word, and both lines in the log.
    void PlayTurn();
    // False, with the score back to 0, for a word without the next initial.
    bool ScorePlayersWord();
    void PlayReply();
    void LogTurn();
    bool RefreshField(Field field);
    void WriteField(Field field);

    IFieldExchange* m_pExchange = nullptr;
    bool m_bLoadBegun = false;
    std::thread m_loading;
    std::exception_ptr m_loadError;
};
