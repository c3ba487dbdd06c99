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

// Owns a chain table and releases its entries.
class ChainTable {
public:
    ChainTable() = default;
    ~ChainTable() { FreeChains(m_apHead); }
    ChainTable(const ChainTable&) = delete;
    ChainTable& operator=(const ChainTable&) = delete;

    WordEntry** Heads() { return m_apHead; }

private:
    WordEntry* m_apHead[kChainCount] = {};
};
