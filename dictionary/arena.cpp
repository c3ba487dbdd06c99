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
#endif

#if defined(__SANITIZE_ADDRESS__)
#define YORVEX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define YORVEX_ASAN 1
#endif
#endif
#ifdef YORVEX_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

#include "parallel.h"

namespace {

// Pages straight from the system, zeroed and made resident on first write;
// null when there is no memory left.
void* MapPages(std::size_t bytes, MemoryBudget* budget)
{
    if (budget != nullptr && budget->Refuses(bytes))
        return nullptr;
#if defined(_WIN32)
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
#else
    void* base = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return base == MAP_FAILED ? nullptr : base;
#endif
}

// Giving back a big run takes longer than making it: the system frees its
// pages one by one, and while unmapping it holds the process's memory map
// for itself. Dropping the pages first can run on several threads at once.
constexpr std::size_t kParallelReleaseBytes = std::size_t{64} << 20;
constexpr std::size_t kReleaseStretchBytes = std::size_t{16} << 20;

void DropPages([[maybe_unused]] void* base, [[maybe_unused]] std::size_t bytes) noexcept
{
#if !defined(_WIN32) && defined(MADV_DONTNEED)
    if (bytes < kParallelReleaseBytes)
        return;
    const std::size_t count = (bytes + kReleaseStretchBytes - 1) / kReleaseStretchBytes;
    try {
        RunParallel(count, UsableCores(), [&](std::size_t i) {
            const std::size_t from = i * kReleaseStretchBytes;
            madvise(static_cast<char*>(base) + from, std::min(kReleaseStretchBytes, bytes - from), MADV_DONTNEED);
        });
    } catch (...) {
        // A hint only: the unmapping frees whatever is left.
    }
#endif
}

void UnmapPages(void* base, [[maybe_unused]] std::size_t bytes) noexcept
{
#ifdef YORVEX_ASAN
    ASAN_UNPOISON_MEMORY_REGION(base, bytes);
#endif
    DropPages(base, bytes);
#if defined(_WIN32)
    VirtualFree(base, 0, MEM_RELEASE);
#else
    munmap(base, bytes);
#endif
}

void Poison([[maybe_unused]] void* base, [[maybe_unused]] std::size_t bytes)
{
#ifdef YORVEX_ASAN
    ASAN_POISON_MEMORY_REGION(base, bytes);
#endif
}

void Unpoison([[maybe_unused]] void* base, [[maybe_unused]] std::size_t bytes)
{
#ifdef YORVEX_ASAN
    ASAN_UNPOISON_MEMORY_REGION(base, bytes);
#endif
}

}  // namespace

bool MemoryBudget::Refuses(std::size_t bytes)
{
    if (m_nGranted.fetch_add(bytes) + bytes <= m_nLimit)
        return false;
    m_nGranted -= bytes;
    return true;
}

WordEntry* EntryArena::Allocate()
{
    if (m_pNext == m_pEnd) {
        // A loaded run may be the only chunk yet: AddWord's own start small.
        const std::size_t entries =
            m_nChunkEntries == 0 ? kFirstChunkEntries : std::min(kLargestChunkEntries, 2 * m_nChunkEntries);
        const std::size_t bytes = entries * sizeof(WordEntry);
        m_chunks.reserve(m_chunks.size() + 1);  // so that the push below cannot fail
        void* base = MapPages(bytes, m_pBudget);
        if (base == nullptr)
            return nullptr;
        m_chunks.push_back({base, bytes});
        m_pNext = static_cast<WordEntry*>(base);
        m_pEnd = m_pNext + entries;
        m_nChunkEntries = entries;
        Poison(base, bytes);
    }
    Unpoison(m_pNext, sizeof(WordEntry));
    return new (m_pNext++) WordEntry;
}

WordEntry* EntryArena::AllocateRun(std::size_t count)
{
    if (count == 0 || count > SIZE_MAX / sizeof(WordEntry))
        return nullptr;
    const std::size_t bytes = count * sizeof(WordEntry);
    try {
        m_chunks.reserve(m_chunks.size() + 1);  // so that the push below cannot fail
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    void* base = MapPages(bytes, m_pBudget);
    if (base == nullptr)
        return nullptr;
    m_chunks.push_back({base, bytes});
    // Fresh pages are zeroed, which is a valid empty entry.
    return static_cast<WordEntry*>(base);
}

void EntryArena::Release() noexcept
{
    for (const Chunk& chunk : m_chunks)
        UnmapPages(chunk.base, chunk.bytes);
    m_chunks.clear();
    m_pNext = m_pEnd = nullptr;
    m_nChunkEntries = 0;
}
