// What every sheet fuzz target checks of the records a sheet gave: the list
// written from them loads in the game's own loader as exactly those
// records, in reverse order, each initial's first row its first reply.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/loader.h"
#include "wordlist/sheet.h"
#include "wordlist/wordlist.h"

inline void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "wordlist fuzz: %s\n", what);
        std::abort();
    }
}

inline void CheckList(const wordlist::Sheet& sheet)
{
    std::string list = wordlist::WriteList(sheet.records);
    Check(list.find('\x1A') == std::string::npos && list.find('\0') == std::string::npos,
          "a byte that ends or cuts the list");

    std::string backing = list.empty() ? std::string(" ") : list;
    std::FILE* fp = fmemopen(backing.data(), backing.size(), "rb");
    Check(fp != nullptr, "fmemopen failed");
    WordEntry* table[kChainCount] = {};
    CDictionaryLoader loader;
    loader.ReadRecords(fp, table);
    std::fclose(fp);

    const wordlist::Summary summary = wordlist::Summarise(table, sheet.records);
    Check(summary.matches, "a record did not come back as written");
    Check(static_cast<std::size_t>(summary.total) == sheet.records.size(), "the loader found another number of records");
    bool seen[kChainCount] = {};
    for (const wordlist::Record& record : sheet.records) {
        const int i = record.word[0] - 'a';
        Check(i >= 0 && i < kChainCount, "a word that does not begin with a small letter");
        if (!seen[i]) {
            seen[i] = true;
            Check(record.word == table[i]->szWord, "the first row is not the first reply");
        }
    }
    Check(sheet.rejected >= 0 && static_cast<std::size_t>(sheet.rejected) <= sheet.messages.size(),
          "more rows left out than reported");
    FreeChains(table);
}
