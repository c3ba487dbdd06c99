/*
 * Binds references to the game's members in GameState's declaration order; they are valid while
 * the game lives.
 */
#include "testing/game_state.h"

GameState State(CYorvexGame& game)
{
    return GameState{game.m_nTurns,     game.m_apHead, game.m_pCandidate, game.m_strYou,  game.m_strPc,
                     game.m_strMeaning, game.m_strYouWord, game.m_strMeanings, game.m_nTailIndex, game.m_dScore,
                     game.m_strNext,    game.m_strLog,  game.m_nHighScore};
}
