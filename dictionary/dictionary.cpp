#include "dictionary/dictionary.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "text/characters.h"

// "その単語はありません"
const char kNotFoundText[] = "\x82\xbb\x82\xcc\x92\x50\x8c\xea\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1";

namespace {

constexpr signed char kSmallA = 97;
constexpr signed char kSmallZ = 122;
constexpr signed char kCapitalA = 65;
constexpr signed char kCapitalZ = 90;

bool IsSmallLetter(signed char c) { return c >= kSmallA && c <= kSmallZ; }
bool IsCapital(signed char c) { return c >= kCapitalA && c <= kCapitalZ; }

// An empty text yields its terminating NUL.
signed char FirstByte(const std::string& text)
{
    return static_cast<signed char>(text.c_str()[0]);
}

#if defined(__SANITIZE_ADDRESS__)
#define YORVEX_ENTRY_BY_ENTRY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YORVEX_ENTRY_BY_ENTRY 1
#endif
#endif

// The entries of one chain table. A million-word dictionary is close to a
// gigabyte of entries; allocated one by one they cost a heap block each and,
// at start-up, a page fault every five entries. So entries are cut from
// chunks that double in size, and the pages of the big chunks are made
// resident 256 KiB at a time, ahead of use, in one call each. Small chunks
// fault in page by page as entries are made. So memory stays within a page
// of the entries made for a small dictionary, and within 256 KiB for a big
// one.
// (Huge pages were tried: the kernel's compaction for them made the first
// load of a process several times slower.)
//
// Under AddressSanitizer every entry is allocated on its own instead, so that
// a write past an entry still meets a red zone.
class EntryArena {
public:
    EntryArena() = default;
    EntryArena(const EntryArena&) = delete;
    EntryArena& operator=(const EntryArena&) = delete;
    ~EntryArena() { Release(); }

    // A new entry, or null when memory is exhausted.
    WordEntry* Allocate();
    // Frees every entry made so far.
    void Release();

private:
#ifdef YORVEX_ENTRY_BY_ENTRY
    std::vector<std::unique_ptr<WordEntry>> m_entries;
#else
    struct Chunk {
        void* base;
        std::size_t bytes;
    };
    static constexpr std::size_t kFirstChunkEntries = 64;
    static constexpr std::size_t kPopulateFromBytes = std::size_t{4} << 20;
    static constexpr std::size_t kLargestChunkEntries = std::size_t{1} << 16;  // 53 MiB
    static constexpr std::size_t kPopulateBytes = std::size_t{256} << 10;

    std::vector<Chunk> m_chunks;
    WordEntry* m_pNext = nullptr;  // next free entry of the newest chunk
    WordEntry* m_pEnd = nullptr;
    char* m_pPopulated = nullptr;  // end of the newest chunk's pages made resident
#endif
};

#ifdef YORVEX_ENTRY_BY_ENTRY

WordEntry* EntryArena::Allocate()
{
    m_entries.push_back(std::unique_ptr<WordEntry>(new (std::nothrow) WordEntry));
    if (m_entries.back() == nullptr) {
        m_entries.pop_back();
        return nullptr;
    }
    return m_entries.back().get();
}

void EntryArena::Release() { m_entries.clear(); }

#else

// Pages for a chunk of entries, straight from the system, zeroed and faulted
// in on first touch; null when there is no memory left.
void* MapPages(std::size_t bytes)
{
#if defined(_WIN32)
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* base = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return base == MAP_FAILED ? nullptr : base;
#endif
}

void UnmapPages(void* base, [[maybe_unused]] std::size_t bytes)
{
#if defined(_WIN32)
    VirtualFree(base, 0, MEM_RELEASE);
#else
    munmap(base, bytes);
#endif
}

// Faults in a stretch of pages in one call where the system offers it; a
// hint only, since touching the pages does the same.
void PrefaultPages([[maybe_unused]] void* base, [[maybe_unused]] std::size_t bytes)
{
#if defined(MADV_POPULATE_WRITE)
    madvise(base, bytes, MADV_POPULATE_WRITE);
#endif
}

WordEntry* EntryArena::Allocate()
{
    if (m_pNext == m_pEnd) {
        const std::size_t entries =
            m_chunks.empty() ? kFirstChunkEntries
                             : std::min(kLargestChunkEntries, 2 * (m_chunks.back().bytes / sizeof(WordEntry)));
        const std::size_t bytes = entries * sizeof(WordEntry);
        m_chunks.reserve(m_chunks.size() + 1);  // so that the push below cannot fail
        void* base = MapPages(bytes);
        if (base == nullptr)
            return nullptr;
        m_chunks.push_back({base, bytes});
        m_pNext = static_cast<WordEntry*>(base);
        m_pEnd = m_pNext + bytes / sizeof(WordEntry);
        m_pPopulated = static_cast<char*>(base);
    }
    if (reinterpret_cast<char*>(m_pNext + 1) > m_pPopulated &&
        m_chunks.back().bytes >= kPopulateFromBytes) {
        // Fault in the next stretch in one call rather than page by page.
        const std::size_t left = static_cast<std::size_t>(reinterpret_cast<char*>(m_pEnd) - m_pPopulated);
        const std::size_t stretch = std::min(kPopulateBytes, left);
        PrefaultPages(m_pPopulated, stretch);
        m_pPopulated += stretch;
    }
    return new (m_pNext++) WordEntry;
}

void EntryArena::Release()
{
    for (const Chunk& chunk : m_chunks)
        UnmapPages(chunk.base, chunk.bytes);
    m_chunks.clear();
    m_pNext = m_pEnd = nullptr;
}

#endif

// The arena of every chain table that has entries, by the table's address.
// Never destroyed, so that a table freed during the process's exit still
// finds it; entries not freed by then live until the process ends.
std::unordered_map<WordEntry* const*, EntryArena>& Arenas()
{
    static auto* arenas = new std::unordered_map<WordEntry* const*, EntryArena>;
    return *arenas;
}

}  // namespace

void AddWord(const char* word, const char* kind, const char* meaning, WordEntry** table)
{
    const signed char c = static_cast<signed char>(word[0]);
    int index;
    if (IsSmallLetter(c))
        index = c - kSmallA;
    else if (IsCapital(c))
        index = c - kCapitalA;
    else
        return;  // no chain could ever reach it

    WordEntry* entry = nullptr;
    try {
        entry = Arenas()[table].Allocate();
    } catch (const std::bad_alloc&) {
    }
    if (entry == nullptr)
        return;  // out of memory: the dictionary simply holds fewer words
    CopyTruncated(entry->szWord, sizeof entry->szWord, word, std::strlen(word));
    CopyTruncated(entry->szKind, sizeof entry->szKind, kind, std::strlen(kind));
    CopyTruncated(entry->szMeaning, sizeof entry->szMeaning, meaning, std::strlen(meaning));
    entry->nUsed = 0;
    entry->pNext = table[index];
    table[index] = entry;
}

int FirstLetterIndex(const std::string& word)
{
    const signed char c = FirstByte(word);
    return IsSmallLetter(c) ? c - kSmallA : -1;
}

int LastLetterIndex(const std::string& word)
{
    if (!IsSmallLetter(FirstByte(word)))
        return -1;
    const signed char d = static_cast<signed char>(word[word.size() - 1]);
    return d - kSmallA;
}

std::string LookUpMeaning(const std::string& word, WordEntry** table)
{
    const int index = FirstLetterIndex(word);
    if (index < 0)
        return kNotFoundText;
    // Stored words hold no NUL and fit their field, so a longer text or one
    // holding a NUL byte can never match.
    if (word.size() >= kWordSize || word.find('\0') != std::string::npos)
        return kNotFoundText;
    for (WordEntry* entry = table[index]; entry != nullptr; entry = entry->pNext) {
        if (std::strcmp(entry->szWord, word.c_str()) == 0) {
            entry->nUsed = 1;
            return entry->szMeaning;
        }
    }
    return kNotFoundText;
}

WordEntry* FindUnusedWord(WordEntry* head)
{
    WordEntry* entry = head;
    while (entry != nullptr && entry->nUsed == 1)
        entry = entry->pNext;
    return entry;
}

void FreeChains(WordEntry** table)
{
    // Every entry of the table came from its arena, also entries that no
    // chain reaches any more.
    Arenas().erase(table);
    for (int i = 0; i < kChainCount; ++i)
        table[i] = nullptr;
}
