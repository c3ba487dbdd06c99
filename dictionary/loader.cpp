#include "dictionary/loader.h"

#if defined(_WIN32)
#include <filesystem>
#include <system_error>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "arena.h"
#include "parallel.h"

// Two ways to the same chains (LoadStrategy):
//
// One by one: every record of the record reader goes through AddWord, in
// file order, so that each chain ends up in reverse file order.
//
// In pieces: the text is cut into pieces, each read on a thread of its own,
// in two passes:
//
// 1. Each piece is cut into tokens. Which of them is a word depends on every
//    token before the piece, so the piece is read once for each place in a
//    record it might start at, counting the records that would begin in it.
// 2. From the first piece on, the place each piece starts at is then known,
//    and with it how many entries every piece makes and where they go in
//    one run of entries. Each piece fills its entries and links them into
//    chains of its own; a record that begins in a piece is read by that
//    piece to its end, even into the next pieces. Each thread writes the
//    entries of its own piece, so the first writes to the run's fresh pages
//    happen on every thread at once.
//
// The pieces' chains are then joined, newest piece first, so that every
// chain lists its words in reverse file order exactly as one by one, and the
// scratch buffers get the last token read in each role.

namespace {

constexpr std::size_t kMinChunkBytes = std::size_t{256} << 10;

// The chain of a word as AddWord chooses it; -1 for a word it does not add.
int ChainOf(char first)
{
    const signed char c = static_cast<signed char>(first);
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    return -1;
}

// Where in a record the next token stands.
enum Place : unsigned char { kWordNext, kKindNext, kMeaningNext, kMeaningThenExtraNext, kExtraNext, kPlaces };

Place After(Place place, char first)
{
    switch (place) {
    case kWordNext: return kKindNext;
    case kKindNext: return first == '=' ? kMeaningThenExtraNext : kMeaningNext;
    case kMeaningThenExtraNext: return kExtraNext;
    default: return kWordNext;
    }
}

enum Role { kWordRole, kKindRole, kMeaningRole, kExtraRole, kRoles };

struct Chunk {
    const char* begin = nullptr;  // the chunk's records begin in [begin, end)
    const char* end = nullptr;

    // First pass: for each place the chunk may start at, the place after
    // its last token and the entries its records make.
    std::array<Place, kPlaces> endPlace{};
    std::array<std::size_t, kPlaces> entries{};

    // Second pass.
    Place startPlace = kWordNext;
    std::size_t firstEntry = 0;
    std::array<WordEntry*, kChainCount> head{};  // newest entry of each chain
    std::array<WordEntry*, kChainCount> tail{};  // oldest
    std::array<std::string_view, kRoles> last{};  // last token read in each role; empty for none
    bool cutShort = false;  // the file's last record, cut short by its end
    std::size_t cutEntry = 0;
};

// A piece's reading ends early once stop is requested, after this many
// tokens or records since the last look.
constexpr std::size_t kStopCheckEvery = 4096;

// The load's regular looks at its stop.
struct StopLooks {
    const std::stop_token& token;
    const std::function<void(LoadStep)>& hook;

    bool At(LoadStep step) const
    {
        if (hook)
            hook(step);
        return token.stop_requested();
    }
};

void CountRecords(Chunk& chunk, bool fromStartOnly, const StopLooks& stop)
{
    std::array<Place, kPlaces> place;
    for (int p = 0; p < kPlaces; ++p)
        place[p] = static_cast<Place>(p);
    chunk.entries.fill(0);
    const int places = fromStartOnly ? 1 : kPlaces;
    const char* p = chunk.begin;
    std::string_view token;
    for (std::size_t n = 1; NextToken(p, chunk.end, &token, stop.token); ++n) {
        if (n % kStopCheckEvery == 0 && stop.At(LoadStep::kCount))
            return;
        const char first = token[0];
        const std::size_t kept = ChainOf(first) >= 0 ? 1 : 0;
        for (int s = 0; s < places; ++s) {
            chunk.entries[s] += place[s] == kWordNext ? kept : 0;
            place[s] = After(place[s], first);
        }
    }
    chunk.endPlace = place;
}

void FillChunk(Chunk& chunk, const char* textEnd, WordEntry* run, const StopLooks& stop)
{
    const char* p = chunk.begin;
    std::string_view token;
    // The tokens that end a record begun in an earlier chunk were read there.
    for (Place place = chunk.startPlace; place != kWordNext; place = After(place, token[0]))
        if (!NextToken(p, chunk.end, &token, stop.token))
            return;

    RecordReader reader(p, textEnd, stop.token);
    std::size_t next = chunk.firstEntry;
    RecordTokens record;
    for (std::size_t n = 1; reader.Next(&record, chunk.end); ++n) {
        if (n % kStopCheckEvery == 0 && stop.At(LoadStep::kFill))
            return;
        chunk.last[kWordRole] = record.word;
        if (!record.kind.empty())
            chunk.last[kKindRole] = record.kind;
        if (!record.meaning.empty())
            chunk.last[kMeaningRole] = record.meaning;
        if (!record.extra.empty())
            chunk.last[kExtraRole] = record.extra;
        const int chain = ChainOf(record.word[0]);
        if (record.meaning.empty()) {
            // It takes what its missing tokens' buffers still hold from
            // records that may lie in other chunks: filled in at the end.
            chunk.cutShort = true;
            chunk.cutEntry = next;
            return;
        }
        if (chain < 0)
            continue;
        WordEntry* entry = run + next++;
        StoreToken(entry->szWord, sizeof entry->szWord, record.word);
        StoreToken(entry->szKind, sizeof entry->szKind, record.kind);
        StoreToken(entry->szMeaning, sizeof entry->szMeaning, record.meaning);
        entry->nUsed = 0;
        entry->pNext = chunk.head[chain];
        if (chunk.head[chain] == nullptr)
            chunk.tail[chain] = entry;
        chunk.head[chain] = entry;
    }
}

// The input in memory. The file is copied rather than mapped: a mapping
// would turn a file shortened by another program while it loads into a
// crash, where a copy only reads less.
class InputBytes {
public:
    explicit InputBytes(MemoryBudget* budget) : m_pBudget(budget) {}

    // Reads the rest of the stream; a read error ends the input. A regular
    // file is read in pieces on up to threads threads, each into its own
    // pages of the copy. False when the read was dropped; throws
    // std::bad_alloc when there is no memory to read it into.
    bool Read(std::FILE* fp, unsigned threads, const StopLooks& stop)
    {
        std::size_t size = 0;
        std::size_t capacity = std::max(std::size_t{1} << 16, SizeHint(fp) + 1);
        Grow(capacity, size);
        if (threads > 1 && capacity > 2 * kMinReadPiece)
            size = ReadInPieces(fp, capacity - 1, threads, stop);
        // The rest one read at a time: all of a stream of unknown size, and
        // whatever a file gained meanwhile. The one byte more finds the end
        // without a second pass.
        for (;;) {
            if (stop.At(LoadStep::kCopy))
                return false;
            const std::size_t wanted = std::min(kReadStretch, capacity - size);
            const std::size_t got = std::fread(m_pData.get() + size, 1, wanted, fp);
            size += got;
            if (got < wanted)
                break;
            if (size == capacity) {
                capacity *= 2;
                Grow(capacity, size);
            }
        }
        m_nSize = size;
        return true;
    }

    const char* Data() const { return m_pData.get(); }
    std::size_t Size() const { return m_nSize; }

private:
    static constexpr std::size_t kMinReadPiece = std::size_t{1} << 20;
    // The most read between two looks at the stop.
    static constexpr std::size_t kReadStretch = std::size_t{8} << 20;

    // The bytes left in a regular file, else 0.
    static std::size_t SizeHint([[maybe_unused]] std::FILE* fp)
    {
#if defined(_WIN32)
        return 0;
#else
        const int fd = fileno(fp);
        struct stat info;
        if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
            return 0;
        const off_t at = ftello(fp);
        return at >= 0 && at < info.st_size ? static_cast<std::size_t>(info.st_size - at) : 0;
#endif
    }

    // Reads up to bytes bytes from the stream's position, in pieces on
    // several threads, and leaves the stream after what it read; returns
    // the bytes read, all of them up to the first piece that came short.
    // A dropped read returns what it has, which is then not used.
    std::size_t ReadInPieces([[maybe_unused]] std::FILE* fp, [[maybe_unused]] std::size_t bytes,
                             [[maybe_unused]] unsigned threads, [[maybe_unused]] const StopLooks& stop)
    {
#if defined(_WIN32)
        return 0;
#else
        const int fd = fileno(fp);
        const off_t start = ftello(fp);
        if (fd < 0 || start < 0)
            return 0;
        const std::size_t pieceBytes = std::max(kMinReadPiece, (bytes + threads - 1) / threads);
        const std::size_t count = (bytes + pieceBytes - 1) / pieceBytes;
        std::vector<std::size_t> got;
        try {
            got.resize(count);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        RunParallel(count, threads, [&](std::size_t i) {
            const std::size_t from = i * pieceBytes;
            const std::size_t length = std::min(pieceBytes, bytes - from);
            std::size_t done = 0;
            while (done < length && !stop.At(LoadStep::kCopy)) {
                const ssize_t n = pread(fd, m_pData.get() + from + done, std::min(kReadStretch, length - done),
                                        start + static_cast<off_t>(from + done));
                if (n <= 0)
                    break;  // the end, or an error, which ends the input
                done += static_cast<std::size_t>(n);
            }
            got[i] = done;
        });
        std::size_t size = 0;
        for (std::size_t i = 0; i < count; ++i) {
            size += got[i];
            if (got[i] < std::min(pieceBytes, bytes - i * pieceBytes))
                break;
        }
        if (fseeko(fp, start + static_cast<off_t>(size), SEEK_SET) != 0)
            return 0;  // read it all again one read at a time
        return size;
#endif
    }

    // A buffer of capacity bytes that keeps the first size ones; left
    // uninitialised, since the read writes it.
    void Grow(std::size_t capacity, std::size_t size)
    {
        if (m_pBudget != nullptr && m_pBudget->Refuses(capacity))
            throw std::bad_alloc();
        std::unique_ptr<char[]> bigger(new char[capacity]);
        if (size > 0)
            std::memcpy(bigger.get(), m_pData.get(), size);
        m_pData = std::move(bigger);
    }

    MemoryBudget* m_pBudget;
    std::unique_ptr<char[]> m_pData;
    std::size_t m_nSize = 0;
};

// The file opened for reading when it is a regular file; null for anything
// else, without waiting: a pipe is opened without waiting for a writer and
// then refused.
std::FILE* OpenRegularFile(const char* path)
{
#if defined(_WIN32)
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    return std::fopen(path, "rb");
#else
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return nullptr;
    }
    // Reads of a regular file never wait, but a blocking stream is what
    // every reader of a FILE expects.
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* fp = fdopen(fd, "rb");
    if (fp == nullptr)
        close(fd);
    return fp;
#endif
}

}  // namespace

CDictionaryLoader::CDictionaryLoader() = default;

CDictionaryLoader::~CDictionaryLoader()
{
    if (m_fpDict != nullptr)
        std::fclose(m_fpDict);
}

void CDictionaryLoader::SetParallelism(unsigned threads, std::size_t chunkBytes)
{
    m_nThreads = threads;
    m_nChunkBytes = chunkBytes;
}

void CDictionaryLoader::LoadDictionary(Dictionary& dictionary, const char* path)
{
    LoadDictionary(dictionary, path, std::stop_token());
}

void CDictionaryLoader::LoadDictionary(Dictionary& dictionary, const char* path, std::stop_token stop)
{
    m_stop = std::move(stop);
    m_fpDict = OpenRegularFile(path);
    dictionary.Clear();
    try {
        if (m_fpDict != nullptr)
            ReadRecords(m_fpDict, dictionary);
    } catch (...) {
        // Nothing of a load cut short by an error is kept.
        dictionary.Clear();
        CloseFile();
        m_stop = std::stop_token();
        throw;
    }
    CloseFile();
    // Nothing of a dropped load is kept; no file: the game goes on with
    // empty chains.
    if (Stopped())
        dictionary.Clear();
    m_stop = std::stop_token();
}

void CDictionaryLoader::CloseFile() noexcept
{
    if (m_fpDict != nullptr)
        std::fclose(m_fpDict);
    m_fpDict = nullptr;
}

namespace {

// The dictionary's entries count against the load's budget while it runs.
class BudgetedArena {
public:
    BudgetedArena(EntryArena& arena, MemoryBudget* budget) : m_arena(arena) { m_arena.SetBudget(budget); }
    ~BudgetedArena() { m_arena.SetBudget(nullptr); }
    BudgetedArena(const BudgetedArena&) = delete;
    BudgetedArena& operator=(const BudgetedArena&) = delete;

private:
    EntryArena& m_arena;
};

}  // namespace

void CDictionaryLoader::ReadRecords(std::FILE* fp, Dictionary& dictionary)
{
    std::optional<MemoryBudget> budget;
    if (m_nMemoryLimit != 0)
        budget.emplace(m_nMemoryLimit);
    MemoryBudget* const pBudget = budget ? &*budget : nullptr;
    const BudgetedArena arena(ArenaOf(dictionary), pBudget);
    InputBytes input(pBudget);
    const unsigned threads = m_strategy == LoadStrategy::kOneByOne ? 1 : m_nThreads != 0 ? m_nThreads : UsableCores();
    if (!input.Read(fp, threads, StopLooks{m_stop, m_stopCheckHook}))
        return;  // dropped
    // Whatever follows an end-of-text byte is never read.
    const char* begin = input.Data();
    const void* stop = std::memchr(begin, kEndOfText, input.Size());
    ReadText(begin, stop != nullptr ? static_cast<const char*>(stop) : begin + input.Size(), dictionary);
}

void CDictionaryLoader::ReadText(const char* begin, const char* end, Dictionary& dictionary)
{
    m_chScan = -1;  // the loop always ends on a word that is not there
    if (begin == end)
        return;
    if (m_strategy == LoadStrategy::kOneByOne || !ReadPieces(begin, end, dictionary))
        ReadOneByOne(begin, end, dictionary);
}

bool CDictionaryLoader::ReadPieces(const char* begin, const char* end, Dictionary& dictionary)
{
    const auto bytes = static_cast<std::size_t>(end - begin);
    const unsigned threads = m_nThreads != 0 ? m_nThreads : UsableCores();
    std::size_t chunkBytes = m_nChunkBytes;
    if (chunkBytes == 0)
        // Four pieces a thread, so that a thread the system leaves waiting
        // holds up no more than a small share.
        chunkBytes = std::max(kMinChunkBytes, (bytes + 4 * threads - 1) / (4 * threads));
    const std::size_t count = (bytes + chunkBytes - 1) / chunkBytes;

    // Chunks end at white space or at the end of the text, so that every
    // token lies in the chunk it begins in.
    std::vector<Chunk> chunks;
    try {
        chunks.resize(count);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const char* from = begin;
    for (std::size_t i = 0; i < count; ++i) {
        const char* to = end;
        if (i + 1 < count) {
            to = std::max(from, begin + (i + 1) * chunkBytes);
            // Through a token to its end: in a file of one endless token,
            // all of it, so with a look at the stop every megabyte.
            std::string_view token;
            if (to > begin && to < end && !IsTokenSpace(to[-1]) && !NextToken(--to, end, &token, m_stop))
                return true;  // dropped
        }
        chunks[i].begin = from;
        chunks[i].end = to;
        from = to;
    }

    // A dropped load ends within its pieces; true, so that it is not read
    // again one by one.
    const StopLooks stop{m_stop, m_stopCheckHook};
    RunParallel(count, threads, [&](std::size_t i) {
        if (!Stopped())
            CountRecords(chunks[i], i == 0, stop);
    });
    if (Stopped())
        return true;

    std::size_t entries = 0;
    Place place = kWordNext;
    for (Chunk& chunk : chunks) {
        chunk.startPlace = place;
        chunk.firstEntry = entries;
        entries += chunk.entries[place];
        place = chunk.endPlace[place];
    }

    if (entries > m_nLargestRun)
        return false;
    WordEntry* run = nullptr;
    if (entries > 0) {
        try {
            run = ArenaOf(dictionary).AllocateRun(entries);
        } catch (const std::bad_alloc&) {
        }
        if (run == nullptr)
            return false;
    }
    RunParallel(count, threads, [&](std::size_t i) {
        if (!Stopped())
            FillChunk(chunks[i], end, run, stop);
    });
    if (Stopped())
        return true;

    // The newest chunk's chains go in front.
    WordEntry** table = dictionary.Heads();
    for (const Chunk& chunk : chunks) {
        for (int c = 0; c < kChainCount; ++c) {
            if (chunk.head[c] == nullptr)
                continue;
            chunk.tail[c]->pNext = table[c];
            table[c] = chunk.head[c];
        }
    }

    // Each buffer holds the last token read into it anywhere in the file.
    char* const buffers[kRoles] = {m_szWord, m_szKind, m_szMeaning, m_szExtra};
    const std::size_t sizes[kRoles] = {sizeof m_szWord, sizeof m_szKind, sizeof m_szMeaning, sizeof m_szExtra};
    for (int role = 0; role < kRoles; ++role) {
        for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) {
            if (!chunk->last[role].empty()) {
                StoreToken(buffers[role], sizes[role], chunk->last[role]);
                break;
            }
        }
    }

    // The last record, cut short by the end of the file, takes the kind and
    // meaning that the buffers still hold.
    for (const Chunk& chunk : chunks) {
        const int chain = ChainOf(m_szWord[0]);
        if (!chunk.cutShort || chain < 0)
            continue;
        LinkEntry(run + chunk.cutEntry, m_szWord, m_szKind, m_szMeaning, table[chain]);
    }
    return true;
}

void CDictionaryLoader::ReadOneByOne(const char* begin, const char* end, Dictionary& dictionary)
{
    RecordReader reader(begin, end, m_stop);
    RecordTokens record;
    const StopLooks stop{m_stop, m_stopCheckHook};
    for (std::size_t n = 1;; ++n) {
        // A dropped load ends here.
        if (n % kStopCheckEvery == 0 && stop.At(LoadStep::kOneByOne))
            return;
        m_chScan = reader.Next(&record) ? 1 : -1;
        if (m_chScan == -1)
            break;
        // A token that is missing leaves its buffer as it was.
        StoreToken(m_szWord, sizeof m_szWord, record.word);
        if (!record.kind.empty())
            StoreToken(m_szKind, sizeof m_szKind, record.kind);
        if (!record.meaning.empty())
            StoreToken(m_szMeaning, sizeof m_szMeaning, record.meaning);
        if (!record.extra.empty())
            StoreToken(m_szExtra, sizeof m_szExtra, record.extra);
        AddWord(m_szWord, m_szKind, m_szMeaning, dictionary);
    }
}

Dictionary LoadDictionaryFile(const char* path) { return LoadDictionaryFile(path, std::stop_token()); }

Dictionary LoadDictionaryFile(const char* path, std::stop_token stop)
{
    Dictionary dictionary;
    CDictionaryLoader loader;
    loader.LoadDictionary(dictionary, path, std::move(stop));
    return dictionary;
}
