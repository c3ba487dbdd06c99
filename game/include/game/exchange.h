// The exchange of the game's seven displayed fields with the window's boxes.
//
// The game owns the fields and the rules of the exchange (order, number
// forms, where a refresh stops); the window only reads and writes the texts
// of its boxes through IFieldExchange.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The displayed fields, one box each.
enum class Field { You, Pc, Meaning, Score, Next, Log, HighScore };

// Fields are always exchanged all together, in this order. The next initial
// comes before the log.
inline constexpr std::array<Field, 7> kExchangeOrder = {
    Field::You, Field::Pc, Field::Meaning, Field::Score, Field::Next, Field::Log, Field::HighScore,
};

// The boxes, as the game sees them. Texts are code page 932 bytes, with
// "\r\n" as the line break of the multi-line boxes.
class IFieldExchange {
public:
    virtual ~IFieldExchange() = default;
    virtual std::string GetBoxText(Field field) = 0;
    virtual void SetBoxText(Field field, const std::string& text) = 0;
    // Called when a refresh stops at a numeric box that holds no number. The
    // window warns the player and selects the box's whole text.
    virtual void ReportNotANumber(Field field) = 0;
};

// The score as shown: the shortest text that reads back as the same value,
// so whole values have no decimal point ("0", "12", "2.5").
std::string FormatScore(double score);

// The high score as a whole decimal number, with a minus sign when negative.
std::string FormatHighScore(std::int32_t highScore);

// A finite decimal number, with optional spaces or tabs around it. Returns
// nothing for any other text (letters, "nan", "inf", hex, overflow).
std::optional<double> ParseScore(const std::string& text);

// A whole decimal number within 32 bits, with optional spaces or tabs
// around it; nothing for any other text.
std::optional<std::int32_t> ParseHighScore(const std::string& text);

// A score as a high score: truncated toward zero, and held to the range of
// 32 bits when it lies outside it.
std::int32_t ScoreToHighScore(double score);
