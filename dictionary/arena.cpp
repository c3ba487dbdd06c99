#include "arena.h"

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
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <new>
#include <unordered_map>

namespace {

// The arena of every chain table that has entries, by the table's address.
// Never destroyed, so that a table freed during the process's exit still
// finds it; entries not freed by then live until the process ends.
std::unordered_map<WordEntry* const*, EntryArena>& Arenas()
{
    static auto* arenas = new std::unordered_map<WordEntry* const*, EntryArena>;
    return *arenas;
}

#ifndef YORVEX_ENTRY_BY_ENTRY

constexpr std::size_t kHugePage = std::size_t{2} << 20;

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

// Pages for a run of entries: of huge pages where the system has them
// reserved, else plain pages, in a region aligned to huge pages and marked
// for them when transparent huge pages are asked for. bytes is updated to the
// size mapped.
void* MapRunPages(std::size_t* bytes, [[maybe_unused]] bool transparent)
{
#if defined(_WIN32)
    // Large pages need a privilege that a game does not hold.
    return MapPages(*bytes);
#else
    if (*bytes < 2 * kHugePage)
        return MapPages(*bytes);  // a small dictionary keeps within a page of its entries
    const std::size_t rounded = (*bytes + kHugePage - 1) / kHugePage * kHugePage;
#if defined(MAP_HUGETLB)
    void* huge = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_HUGETLB, -1, 0);
    if (huge != MAP_FAILED) {
        *bytes = rounded;
        return huge;
    }
#endif
    if (!transparent)
        return MapPages(*bytes);
    // Transparent huge pages need a region aligned to them: map one huge
    // page more and give back the ends.
    char* raw = static_cast<char*>(
        mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (raw == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(raw);
    char* base = raw + ((kHugePage - address % kHugePage) % kHugePage);
    if (base > raw)
        munmap(raw, static_cast<std::size_t>(base - raw));
    if (raw + rounded + kHugePage > base + rounded)
        munmap(base + rounded, static_cast<std::size_t>(raw + rounded + kHugePage - (base + rounded)));
#if defined(MADV_HUGEPAGE)
    madvise(base, rounded, MADV_HUGEPAGE);
#endif
    *bytes = rounded;
    return base;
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

#endif

}  // namespace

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

bool EntryArena::AllocateRun(std::size_t count, EntryRun* run, bool)
{
    try {
        run->m_separate.reserve(count);
        m_entries.reserve(m_entries.size() + count);
        for (std::size_t i = 0; i < count; ++i) {
            m_entries.push_back(std::make_unique<WordEntry>());
            run->m_separate.push_back(m_entries.back().get());
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    run->m_pBase = nullptr;
    run->m_nSize = count;
    return true;
}

void EntryArena::Release() { m_entries.clear(); }

void EntryArena::MakeResident(const EntryRun&, std::size_t, std::size_t) {}

#else

WordEntry* EntryArena::Allocate()
{
    if (m_pNext == m_pEnd) {
        const std::size_t entries =
            // A loaded run may be the only chunk yet: AddWord's own start small.
            m_pNext == nullptr ? kFirstChunkEntries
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

bool EntryArena::AllocateRun(std::size_t count, EntryRun* run, bool transparentHugePages)
{
    run->m_pBase = nullptr;
    run->m_nSize = 0;
    if (count == 0)
        return true;
    if (count > SIZE_MAX / sizeof(WordEntry) - kHugePage)
        return false;
    std::size_t bytes = count * sizeof(WordEntry);
    try {
        m_chunks.reserve(m_chunks.size() + 1);  // so that the push below cannot fail
    } catch (const std::bad_alloc&) {
        return false;
    }
    void* base = MapRunPages(&bytes, transparentHugePages);
    if (base == nullptr)
        return false;
    // Keep AddWord's newest chunk where it is: the run goes before it.
    m_chunks.insert(m_chunks.empty() ? m_chunks.end() : m_chunks.end() - 1, Chunk{base, bytes});
    // Fresh pages are zeroed, which is a valid empty entry.
    run->m_pBase = static_cast<WordEntry*>(base);
    run->m_nSize = count;
    return true;
}

void EntryArena::Release()
{
    for (const Chunk& chunk : m_chunks)
        UnmapPages(chunk.base, chunk.bytes);
    m_chunks.clear();
    m_pNext = m_pEnd = nullptr;
}

void EntryArena::MakeResident([[maybe_unused]] const EntryRun& run, [[maybe_unused]] std::size_t first,
                              [[maybe_unused]] std::size_t last)
{
#if !defined(_WIN32)
    if (first >= last || run.m_pBase == nullptr)
        return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(run.m_pBase + first) / page * page;
    const auto end = reinterpret_cast<std::uintptr_t>(run.m_pBase + last);
    PrefaultPages(reinterpret_cast<void*>(begin), static_cast<std::size_t>(end - begin));
#endif
}

#endif

EntryArena& ArenaOf(WordEntry* const* table) { return Arenas()[table]; }

void ReleaseArenaOf(WordEntry* const* table) { Arenas().erase(table); }
