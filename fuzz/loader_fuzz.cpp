// Fuzz target: any bytes as the dictionary file. After every load the chains
// must hold only words of their letter, every field must be terminated inside
// its size, and the records must equal those of the plain reader below.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/loader.h"

namespace {

struct Record {
    std::string word;
    std::string kind;
    std::string meaning;
};

bool IsBlank(unsigned char b) { return b == ' ' || (b >= 0x09 && b <= 0x0D); }

bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Whole characters of token, at most limit bytes: a lead byte followed by
// any byte of the token is one two-byte character.
std::string Cut(const std::string& token, std::size_t limit)
{
    std::size_t kept = 0;
    while (kept < token.size()) {
        const std::size_t step = (IsLead(static_cast<unsigned char>(token[kept])) && kept + 1 < token.size()) ? 2 : 1;
        if (kept + step > limit)
            break;
        kept += step;
    }
    return token.substr(0, kept);
}

// The reference: the file split into tokens first, then grouped into
// records, one byte at a time and with no buffering tricks.
struct ReferenceReader {
    std::vector<Record> records;  // in file order, only those the table keeps
    std::string word, kind, meaning, extra;

    explicit ReferenceReader(const std::string& bytes)
    {
        const std::string text = bytes.substr(0, bytes.find('\x1a'));
        std::vector<std::string> tokens;
        std::string current;
        for (const char c : text) {
            if (IsBlank(static_cast<unsigned char>(c))) {
                if (!current.empty())
                    tokens.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        if (!current.empty())
            tokens.push_back(current);

        std::size_t next = 0;
        const auto read = [&](std::string& into, std::size_t limit) {
            if (next == tokens.size())
                return false;  // no token left: the buffer keeps its text
            // A NUL byte inside a token ends the text that is kept of it.
            const std::string cut = Cut(tokens[next++], limit);
            into = cut.substr(0, cut.find('\0'));
            return true;
        };
        while (read(word, kWordSize - 1)) {
            read(kind, kKindSize - 1);
            read(meaning, kMeaningSize - 1);
            if (!kind.empty() && kind[0] == '=')
                read(extra, kExtraSize - 1);
            const char c = word.empty() ? '\0' : word[0];
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                records.push_back({word, kind, meaning});
        }
    }
};

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "loader_fuzz: %s\n", what);
    std::abort();
}

void Check(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // fmemopen refuses an empty buffer; a one-byte buffer that holds only
    // white space reads the same as an empty file.
    std::string backing = size == 0 ? std::string(" ") : bytes;
    std::FILE* fp = fmemopen(backing.data(), backing.size(), "rb");
    if (fp == nullptr)
        Fail("fmemopen failed");

    WordEntry* table[kChainCount] = {};
    CDictionaryLoader loader;
    loader.ReadRecords(fp, table);
    std::fclose(fp);

    const ReferenceReader reference(bytes);
    Check(loader.m_chScan == -1, "the loop ended without a failed word read");
    Check(Terminated(loader.m_szWord, sizeof loader.m_szWord) && loader.m_szWord == reference.word,
          "word buffer differs");
    Check(Terminated(loader.m_szKind, sizeof loader.m_szKind) && loader.m_szKind == reference.kind,
          "kind buffer differs");
    Check(Terminated(loader.m_szMeaning, sizeof loader.m_szMeaning) &&
              loader.m_szMeaning == reference.meaning,
          "meaning buffer differs");
    Check(Terminated(loader.m_szExtra, sizeof loader.m_szExtra) && loader.m_szExtra == reference.extra,
          "extra buffer differs");

    // Expected chains: reverse file order within each letter.
    std::vector<std::vector<const Record*>> expected(kChainCount);
    for (auto it = reference.records.rbegin(); it != reference.records.rend(); ++it) {
        const char c = it->word[0];
        expected[c >= 'a' ? c - 'a' : c - 'A'].push_back(&*it);
    }
    for (int i = 0; i < kChainCount; ++i) {
        std::size_t n = 0;
        for (const WordEntry* entry = table[i]; entry != nullptr; entry = entry->pNext, ++n) {
            Check(Terminated(entry->szWord, sizeof entry->szWord), "szWord not terminated");
            Check(Terminated(entry->szKind, sizeof entry->szKind), "szKind not terminated");
            Check(Terminated(entry->szMeaning, sizeof entry->szMeaning), "szMeaning not terminated");
            Check(entry->nUsed == 0, "a fresh entry is marked used");
            Check(entry->szWord[0] == 'a' + i || entry->szWord[0] == 'A' + i, "word in a foreign chain");
            Check(n < expected[i].size(), "chain longer than the reference");
            const Record& want = *expected[i][n];
            Check(entry->szWord == want.word, "word differs from the reference");
            Check(entry->szKind == want.kind, "kind differs from the reference");
            Check(entry->szMeaning == want.meaning, "meaning differs from the reference");
        }
        Check(n == expected[i].size(), "chain shorter than the reference");
    }

    // A lookup finds the record added last among equal small-letter words.
    for (const Record& record : reference.records) {
        if (record.word[0] < 'a')
            continue;
        const Record* newest = nullptr;
        for (const Record& other : reference.records)
            if (other.word == record.word)
                newest = &other;
        Check(LookUpMeaning(record.word, table) == newest->meaning, "lookup found another meaning");
    }

    FreeChains(table);
    return 0;
}
