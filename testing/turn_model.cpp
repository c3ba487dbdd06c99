#include "testing/turn_model.h"

#include "game/exchange.h"
#include "game/texts.h"

namespace {

bool IsSmall(char c) { return c >= 'a' && c <= 'z'; }

// The initial a word is compared by: its first byte when a small letter, else
// the byte before 'a', which no next initial of the game's own holds.
char Initial(const std::string& word) { return !word.empty() && IsSmall(word[0]) ? word[0] : '`'; }

}  // namespace

TurnModel::TurnModel(const TurnInput& input)
    : accepted(input.next.size() == 1 && input.next[0] == Initial(input.you)),
      score(accepted ? input.score + 1.0 : 0.0),
      highScore(static_cast<double>(input.highScore) < score ? ScoreToHighScore(score) : input.highScore),
      playerLine(std::string(texts::kPlayerTag) +
                 (accepted ? input.you : texts::kWrongInitialHead + input.next + texts::kWrongInitialTail) + "\r\n"),
      m_base(input.turns == 4 ? std::string() : input.log)
{
}

std::string TurnModel::Log(const std::string& pc) const
{
    return m_base + playerLine + texts::kComputerTag + pc + "\r\n";
}

std::string TurnModel::NextAfterReply(const std::string& pc)
{
    // The last byte of a word that begins with a small letter; '`' otherwise.
    return std::string(1, !pc.empty() && IsSmall(pc[0]) ? pc.back() : '`');
}
