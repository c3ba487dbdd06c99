// Test helper: the contents of a chain table in a comparable form.
#pragma once

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "dictionary/dictionary.h"

struct Record {
    int chain;
    std::string word;
    std::string kind;
    std::string meaning;
    int used;

    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& record);

// Every entry of the 26 chains, chain by chain, each from its head.
std::vector<Record> Dump(WordEntry* const* table);

std::vector<Record> Dump(const Dictionary& dictionary);

// A dictionary for a test.
using ChainTable = Dictionary;
