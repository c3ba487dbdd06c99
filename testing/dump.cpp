/*
 * Walks each chain from its head and copies the entries into Records, which own their strings and
 * so outlast the table, and prints a Record on one line.
 */
#include "testing/dump.h"
#include "testing/cp932.h"

std::ostream& operator<<(std::ostream& out, const Record& record)
{
    std::string meaning;
    // A meaning that Utf8 cannot convert prints as a placeholder, so the failure message still
    // appears.
    try {
        meaning = Utf8(record.meaning);
    } catch (...) {
        meaning = "<bytes>";
    }
    return out << "{chain " << record.chain << ", " << record.word << ", kind of "
               << record.kind.size() << " bytes, " << meaning << ", used " << record.used << "}";
}

std::vector<Record> Dump(WordEntry* const* table)
{
    std::vector<Record> records;
    for (int i = 0; i < kChainCount; ++i)
        for (const WordEntry* entry = table[i]; entry != nullptr; entry = entry->pNext)
            records.push_back({i, entry->szWord, entry->szKind, entry->szMeaning, entry->nUsed});
    return records;
}

std::vector<Record> Dump(const Dictionary& dictionary) { return Dump(dictionary.Heads()); }
