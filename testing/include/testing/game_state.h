// The game's private state for tests, benchmarks and fuzz targets: every
// member by reference, under its own name, so that a test can set up any
// position and look at what a turn left.
#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"

struct GameState {
    std::int32_t& m_nTurns;
    Dictionary& m_apHead;
    WordEntry*& m_pCandidate;
    std::string& m_strYou;
    std::string& m_strPc;
    std::string& m_strMeaning;
    std::string& m_strYouWord;
    std::string& m_strMeanings;
    std::int32_t& m_nTailIndex;
    double& m_dScore;
    std::string& m_strNext;
    std::string& m_strLog;
    std::int32_t& m_nHighScore;
};

GameState State(CYorvexGame& game);
