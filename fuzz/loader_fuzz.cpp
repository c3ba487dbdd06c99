// Fuzz target: any bytes as the dictionary file. After every load the chains
// must hold only words of their letter, every field must be terminated inside
// its size, and the records must equal those of the plain reader below. The
// file is loaded whole and split into pieces of many sizes, on one thread
// and on several, so that the pieces' chains and scratch buffers must join
// up to exactly what the plain reader gives.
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

bool Terminated(const char* field, std::size_t size) { return std::memchr(field, '\0', size) != nullptr; }


// Loads bytes with the given split and checks the result; failures name the split.
void LoadAndCheck(const std::string& bytes, const ReferenceReader& reference, unsigned threads,
                  std::size_t chunkBytes, LoadStrategy strategy = LoadStrategy::kPiecesInParallel)
{
    // fmemopen refuses an empty buffer; a one-byte buffer that holds only
    // white space reads the same as an empty file.
    std::string backing = bytes.empty() ? std::string(" ") : bytes;
    std::FILE* fp = fmemopen(backing.data(), backing.size(), "rb");
    if (fp == nullptr)
        Fail("fmemopen failed");

    Dictionary table;
    CDictionaryLoader loader;
    loader.SetParallelism(threads, chunkBytes);
    loader.SetStrategy(strategy);
    loader.ReadRecords(fp, table);
    std::fclose(fp);

    if (loader.m_chScan != -1) {
        std::fprintf(stderr, "split: %u threads, %zu bytes\n", threads, chunkBytes);
        Fail("the loop ended without a failed word read");
    }
    const auto check = [&](bool condition, const char* what) {
        if (!condition) {
            std::fprintf(stderr, "split: %u threads, %zu bytes\n", threads, chunkBytes);
            Fail(what);
        }
    };
    check(Terminated(loader.m_szWord, sizeof loader.m_szWord) && loader.m_szWord == reference.word,
          "word buffer differs");
    check(Terminated(loader.m_szKind, sizeof loader.m_szKind) && loader.m_szKind == reference.kind,
          "kind buffer differs");
    check(Terminated(loader.m_szMeaning, sizeof loader.m_szMeaning) &&
              loader.m_szMeaning == reference.meaning,
          "meaning buffer differs");
    check(Terminated(loader.m_szExtra, sizeof loader.m_szExtra) && loader.m_szExtra == reference.extra,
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
            check(Terminated(entry->szWord, sizeof entry->szWord), "szWord not terminated");
            check(Terminated(entry->szKind, sizeof entry->szKind), "szKind not terminated");
            check(Terminated(entry->szMeaning, sizeof entry->szMeaning), "szMeaning not terminated");
            check(entry->nUsed == 0, "a fresh entry is marked used");
            check(entry->szWord[0] == 'a' + i || entry->szWord[0] == 'A' + i, "word in a foreign chain");
            check(n < expected[i].size(), "chain longer than the reference");
            const Record& want = *expected[i][n];
            check(entry->szWord == want.word, "word differs from the reference");
            check(entry->szKind == want.kind, "kind differs from the reference");
            check(entry->szMeaning == want.meaning, "meaning differs from the reference");
        }
        check(n == expected[i].size(), "chain shorter than the reference");
    }

    // A lookup finds the record added last among equal small-letter words.
    for (const Record& record : reference.records) {
        if (record.word[0] < 'a')
            continue;
        const Record* newest = nullptr;
        for (const Record& other : reference.records)
            if (other.word == record.word)
                newest = &other;
        check(LookUpMeaning(record.word, table) == newest->meaning, "lookup found another meaning");
    }

    FreeChains(table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ReferenceReader reference(bytes);
    // Whole, as the game reads a small file, and record by record.
    LoadAndCheck(bytes, reference, 0, 0);
    LoadAndCheck(bytes, reference, 1, 0, LoadStrategy::kOneByOne);
    // Pieces of every size from one byte, so that splits fall inside tokens,
    // between a kind and its extra token, inside two-byte characters and
    // between CR and LF, read one after another ...
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                    std::size_t{13}, std::size_t{64}, std::size_t{300}})
        if (chunk < size)
            LoadAndCheck(bytes, reference, 1, chunk);
    // ... and on several threads at once.
    if (size > 1)
        LoadAndCheck(bytes, reference, 4, size / 4 + 1);
    return 0;
}
