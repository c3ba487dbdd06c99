// The memory of the dictionary's entries, owned per chain table.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "dictionary/dictionary.h"

#if defined(__SANITIZE_ADDRESS__)
#define YORVEX_ENTRY_BY_ENTRY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YORVEX_ENTRY_BY_ENTRY 1
#endif
#endif

// Fills a fresh entry with the three texts, each cut to its field at a
// character boundary, and puts it at the head of its chain.
void LinkEntry(WordEntry* entry, const char* word, const char* kind, const char* meaning, WordEntry*& head);

// A stretch of fresh entries handed out at once, for a loader that fills
// them on several threads. Entry i is At(i).
class EntryRun {
public:
    WordEntry* At(std::size_t i) const { return m_pBase != nullptr ? m_pBase + i : m_separate[i]; }
    std::size_t Size() const { return m_nSize; }

private:
    friend class EntryArena;
    WordEntry* m_pBase = nullptr;          // contiguous entries, or else
    std::vector<WordEntry*> m_separate;    // one allocation each
    std::size_t m_nSize = 0;
};

// The entries of one chain table. A million-word dictionary is close to a
// gigabyte of entries; allocated one by one they cost a heap block each and,
// at start-up, a page fault every five entries. So AddWord's entries are cut
// from chunks that double in size, and the pages of the big chunks are made
// resident 256 KiB at a time, ahead of use, in one call each. Small chunks
// fault in page by page as entries are made. So memory stays within a page
// of the entries made for a small dictionary, and within 256 KiB for a big
// one.
//
// A loader that knows how many entries it will make asks for them in one
// run instead: one mapping of exactly that size, which the loader's threads
// make resident in parallel. It is of huge pages where the system has a pool
// of them reserved. Transparent huge pages are taken only when asked for:
// on a virtual machine that hands free memory back to its host they are
// fast while a process reuses its own memory, but the first load of a fresh
// process meets pages the host must provide again, 2 MiB at a time, and
// takes several times as long as with plain pages.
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
    // count fresh entries; false when memory is exhausted. The pages of a
    // contiguous run are not made resident: see MakeResident.
    bool AllocateRun(std::size_t count, EntryRun* run, bool transparentHugePages = false);
    // Frees every entry made so far.
    void Release();

    // Makes the pages under entries [first, last) of a run resident in one
    // call where the system offers it, so that the threads filling a run
    // take its page faults in parallel and in bulk. A hint only.
    static void MakeResident(const EntryRun& run, std::size_t first, std::size_t last);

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

// The arena of a chain table, made on first use. Not thread-safe: only the
// thread that loads or adds to a table may call it.
EntryArena& ArenaOf(WordEntry* const* table);

// Frees the arena of a chain table, if it has one.
void ReleaseArenaOf(WordEntry* const* table);
