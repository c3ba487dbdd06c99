// The example game: a dictionary of six words and the six turns played on
// it, with what the boxes show after each. Shared by the game's tests, the
// window's tests and the meaning display's tests.
#pragma once

#include <string>
#include <vector>

// The six words in file order, as an "aaa.dat" written in UTF-8, and as
// the code page 932 bytes of the file itself.
extern const char kExampleDictionaryUtf8[];
std::string ExampleDictionary();

struct ExampleTurn {
    std::string typed;     // what the player typed
    std::string score;     // the score box after the turn
    std::string pc;        // the computer's box (UTF-8)
    std::string next;      // the next initial
    std::string meanings;  // what the translate button shows (UTF-8, "\n")
    int turns;             // the turn counter afterwards
    std::string highScore;
    std::vector<std::string> usedAfter;  // the used words afterwards, chain by chain
};

// The six turns: a good word, a word not in the dictionary, a wrong
// initial, another good word, a give-up, and a new round.
const std::vector<ExampleTurn>& ExampleTurns();

// The log after the greeting and the first four turns, and after all six
// (the give-up starts it afresh); UTF-8 with "\n" line breaks.
extern const char kExampleLogAfterFour[];
extern const char kExampleLogAfterSix[];

// UTF-8 text with "\n" line breaks as the game holds it: code page 932 with
// "\r\n".
std::string GameText(const std::string& utf8);
