// The memory of a dictionary's entries.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "dictionary/dictionary.h"

// Fills a fresh entry with the three texts, each cut to its field at a
// character boundary, and puts it at the head of its chain.
void LinkEntry(WordEntry* entry, const char* word, const char* kind, const char* meaning, WordEntry*& head);

// The memory one load may take, for tests of running out of it as under a
// limit on the process's memory: a request for a block (a chunk or run of
// entries, the copy of the file) that would take the blocks granted so far
// beyond the limit is refused as if the system had none left. Requests may
// come from several threads at once.
class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t limit) : m_nLimit(limit) {}
    // Counts the request when it is granted.
    bool Refuses(std::size_t bytes);

private:
    const std::size_t m_nLimit;
    std::atomic<std::size_t> m_nGranted{0};
};

// The entries of one dictionary. A million-word dictionary is close to a
// gigabyte of entries; allocated one by one they would cost a heap block
// each. So entries come from chunks of pages taken straight from the system,
// zeroed by it and made resident by the first write to each page:
//
// - AddWord's entries are cut from chunks that double in size, from 64
//   entries to 65,536 (53 MiB), so memory stays within a chunk's growth of
//   the entries made;
// - a loader that knows how many entries it will make asks for them in one
//   run of exactly that size, which its threads then write, each its own
//   stretch, so that the first writes to the pages happen in parallel.
//
// Under AddressSanitizer the part of a chunk not handed out yet is poisoned,
// so that a write past the newest entry is still caught; the memory path is
// otherwise the same as in every other build.
class EntryArena {
public:
    EntryArena() = default;
    EntryArena(const EntryArena&) = delete;
    EntryArena& operator=(const EntryArena&) = delete;
    ~EntryArena() { Release(); }

    // A new entry, or null when memory is exhausted.
    WordEntry* Allocate();
    // count fresh entries in one stretch, zeroed; null when there is no
    // memory for them (or count is 0).
    WordEntry* AllocateRun(std::size_t count);
    // Frees every entry made so far.
    void Release() noexcept;
    // The budget that later requests count against; null for none.
    void SetBudget(MemoryBudget* budget) { m_pBudget = budget; }

private:
    struct Chunk {
        void* base;
        std::size_t bytes;
    };
    static constexpr std::size_t kFirstChunkEntries = 64;
    static constexpr std::size_t kLargestChunkEntries = std::size_t{1} << 16;

    std::vector<Chunk> m_chunks;
    WordEntry* m_pNext = nullptr;  // next free entry of AddWord's newest chunk
    WordEntry* m_pEnd = nullptr;
    std::size_t m_nChunkEntries = 0;  // size of that chunk; 0 before the first
    MemoryBudget* m_pBudget = nullptr;
};

// The arena of a dictionary, made on first use; throws std::bad_alloc when
// it cannot be made.
EntryArena& ArenaOf(Dictionary& dictionary);
