#include "game/game.h"

#include <utility>

#include "game/texts.h"

namespace {

constexpr int kLetterA = 97;
constexpr int kTurnsPerLog = 4;
constexpr int kAskForWord = -1;

bool NamesChain(int index) { return index >= 0 && index < kChainCount; }

// The initial the player's next word must have: the reply's last byte when
// the reply begins with a small letter, else the byte before 'a'. The sum
// always lies within a signed byte (LastLetterIndex is -1, or the last byte
// as signed minus 97), so it converts to the byte unchanged.
std::string NextInitial(const std::string& reply)
{
    return std::string(1, static_cast<char>(static_cast<signed char>(LastLetterIndex(reply) + kLetterA)));
}

}  // namespace

bool IsWrongInitial(signed char c, const std::string& next)
{
    return !(next.size() == 1 && static_cast<signed char>(next[0]) == c);
}

CYorvexGame::CYorvexGame() = default;

void CYorvexGame::SetDictionary(Dictionary dictionary) { m_apHead = std::move(dictionary); }

void CYorvexGame::StartGame()
{
    m_strPc = texts::kOpeningWord;
    // Built whole and moved in: GCC 12 at -O3 falsely warns (-Wrestrict)
    // when this short literal is assigned in place.
    m_strNext = std::string(texts::kFirstInitial);
    m_strLog = std::string(texts::kComputerTag) + texts::kGreeting + texts::kLineBreak +
               texts::kComputerTag + texts::kOpeningWord + texts::kLineBreak;
    UpdateData(false);
}

bool CYorvexGame::UpdateData(bool bSaveAndValidate)
{
    if (m_pExchange == nullptr)
        return true;
    for (Field field : kExchangeOrder) {
        if (bSaveAndValidate) {
            if (!RefreshField(field)) {
                m_pExchange->ReportNotANumber(field);
                return false;
            }
        } else {
            WriteField(field);
        }
    }
    return true;
}

bool CYorvexGame::RefreshField(Field field)
{
    std::string text = m_pExchange->GetBoxText(field);
    switch (field) {
    case Field::You: m_strYou = std::move(text); return true;
    case Field::Pc: m_strPc = std::move(text); return true;
    case Field::Meaning: m_strMeaning = std::move(text); return true;
    case Field::Next: m_strNext = std::move(text); return true;
    case Field::Log: m_strLog = std::move(text); return true;
    case Field::Score:
        if (const auto score = ParseScore(text)) {
            m_dScore = *score;
            return true;
        }
        return false;
    case Field::HighScore:
        if (const auto highScore = ParseHighScore(text)) {
            m_nHighScore = *highScore;
            return true;
        }
        return false;
    }
    return true;
}

void CYorvexGame::WriteField(Field field)
{
    switch (field) {
    case Field::You: m_pExchange->SetBoxText(field, m_strYou); break;
    case Field::Pc: m_pExchange->SetBoxText(field, m_strPc); break;
    case Field::Meaning: m_pExchange->SetBoxText(field, m_strMeaning); break;
    case Field::Score: m_pExchange->SetBoxText(field, FormatScore(m_dScore)); break;
    case Field::Next: m_pExchange->SetBoxText(field, m_strNext); break;
    case Field::Log: m_pExchange->SetBoxText(field, m_strLog); break;
    case Field::HighScore: m_pExchange->SetBoxText(field, FormatHighScore(m_nHighScore)); break;
    }
}

void CYorvexGame::OnDecide()
{
    UpdateData(true);  // a failed refresh still plays the turn
    PlayTurn();
    UpdateData(false);
}

void CYorvexGame::PlayTurn()
{
    m_strYouWord = m_strYou;
    if (ScorePlayersWord())
        PlayReply();
    LogTurn();
    if (static_cast<double>(m_nHighScore) < m_dScore)
        m_nHighScore = ScoreToHighScore(m_dScore);
}

bool CYorvexGame::ScorePlayersWord()
{
    const signed char initial = static_cast<signed char>(FirstLetterIndex(m_strYou) + kLetterA);
    if (IsWrongInitial(initial, m_strNext)) {
        // The log shows the error in place of the word.
        m_strYou = texts::kWrongInitialHead + m_strNext + texts::kWrongInitialTail;
        m_dScore = 0.0;
        return false;
    }
    m_dScore += 1.0;
    return true;
}

void CYorvexGame::PlayReply()
{
    m_nTailIndex = LastLetterIndex(m_strYouWord);
    // A word that ends in no small letter names no chain: ask for a proper
    // word, as for a word that is none.
    if (!NamesChain(m_nTailIndex)) {
        m_nTailIndex = kAskForWord;
        m_strPc = texts::kAskProperWord;
        return;
    }
    m_pCandidate = FindUnusedWord(m_apHead[m_nTailIndex]);
    if (m_pCandidate == nullptr) {
        m_strPc = texts::kGiveUp;
        return;
    }
    m_strPc = m_pCandidate->szWord;
    m_pCandidate->nUsed = 1;
    m_strMeanings = LookUpMeaning(m_strYou, m_apHead) + texts::kLineBreak + m_pCandidate->szMeaning;
    m_strNext = NextInitial(m_strPc);
}

void CYorvexGame::LogTurn()
{
    if (m_nTurns == kTurnsPerLog) {
        m_strLog.clear();
        m_nTurns = 0;
    }
    m_strLog += texts::kPlayerTag + m_strYou + texts::kLineBreak;
    m_strYou.clear();
    m_strLog += texts::kComputerTag + m_strPc + texts::kLineBreak;
    ++m_nTurns;
}

void CYorvexGame::OnTranslate()
{
    if (m_nTailIndex != kAskForWord)
        m_strMeaning = m_strMeanings;
    else
        m_strMeaning = LookUpMeaning(m_strYou, m_apHead) + texts::kLineBreak + texts::kNoMeaning;
    UpdateData(false);
}
