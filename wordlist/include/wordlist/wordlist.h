// The word list written from a teacher's records, the shipped list put
// behind them, and the summary of what the game reads back.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary.h"
#include "wordlist/sheet.h"

namespace wordlist {

// One record of an existing word list, as the game's loader groups its
// tokens: the extra token only when the kind begins with '='.
struct ListRecord {
    std::string word;
    std::string kind;
    std::string meaning;
    std::string extra;
};

// The whole records of a word list file, read by the loader's rules (six
// white-space bytes, 0x1A ends the input, tokens cut at a character
// boundary to their field). Records the game would never add (a word that
// does not begin with a letter) and a record cut short at the end, which
// would take the next file's tokens, are left out.
std::vector<ListRecord> ReadList(std::string_view bytes);

// The file: the shipped records first, without the teacher's words, then
// the teacher's records in reverse order, so that the computer, which plays
// per initial the unused word standing last, starts with the teacher's
// first row and turns to the shipped list only when those are used up.
// Lines end in CR LF.
std::string WriteList(const std::vector<Record>& records, const std::vector<ListRecord>& shipped = {});

struct Summary {
    std::array<int, kChainCount> words{};     // per initial, as the game loaded them
    std::array<int, kChainCount> teachers{};  // of those, the teacher's
    int total = 0;
    bool matches = false;  // every teacher's record came back as written
};

// What the game's loader made of the file, against the records written.
Summary Summarise(WordEntry* const* table, const std::vector<Record>& records);

// The summary for the teacher, in Japanese and English.
std::string FormatSummary(const Summary& summary, bool withShipped);

}  // namespace wordlist
