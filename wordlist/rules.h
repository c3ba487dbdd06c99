// What makes a row of the sheet unusable for the game: a table of rules,
// each a check with its message in Japanese and English.
#pragma once

#include <optional>
#include <string>

namespace wordlist {

// The cells of a row that make a record, trimmed.
struct Fields {
    std::u32string word;
    std::u32string meaning;
    std::u32string kind;
};

struct Fault {
    enum class Cell { Word, Meaning, Kind };
    Cell cell;  // the one the message is about
    std::string ja;  // UTF-8
    std::string en;
};

// The first rule the row breaks, or nothing when it can become a record.
// Capitals pass: the caller makes them small.
std::optional<Fault> CheckRow(const Fields& fields);

}  // namespace wordlist
