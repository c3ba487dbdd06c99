#include "dictionary/loader.h"

#if !defined(_WIN32)
#include <sched.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "arena.h"

// The loader reads the whole input into memory, then parses it in two
// passes over pieces of the text, each piece on a thread of its own:
//
// 1. Each piece is cut into tokens. Which of them is a word depends on every
//    token before the piece, so the piece is read once for each place in a
//    record it might start at, counting the records that would begin in it.
// 2. From the first piece on, the place each piece starts at is then known,
//    and with it how many entries every piece makes and where they go in
//    one run of entries. Each piece fills its entries and links them into
//    chains of its own; a record that begins in a piece is read by that
//    piece to its end, even into the next pieces.
//
// The pieces' chains are then joined, newest piece first, so that every
// chain lists its words in reverse file order exactly as one reader going
// through the file record by record would have left it, and the scratch
// buffers get the last token read in each role.

struct CDictionaryLoader::Text {
    const char* begin = nullptr;
    const char* end = nullptr;  // the first 0x1A or the end of the data
};

#include "text/characters.h"

namespace {

constexpr unsigned char kEndOfText = 0x1A;  // ends a file read as text
constexpr std::size_t kPadBytes = 64;       // readable bytes after the data
constexpr std::size_t kMinChunkBytes = std::size_t{256} << 10;
constexpr std::size_t kPrefaultBytes = std::size_t{2} << 20;

// The six white-space bytes: space, tab, LF, VT, FF and CR.
constexpr std::array<bool, 256> MakeSpaceTable()
{
    std::array<bool, 256> table{};
    table[0x20] = true;
    for (int b = 0x09; b <= 0x0D; ++b)
        table[b] = true;
    return table;
}
constexpr std::array<bool, 256> kIsSpace = MakeSpaceTable();

bool IsSpace(char c) { return kIsSpace[static_cast<unsigned char>(c)]; }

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

// The first white-space byte at or after p, or end. The bytes up to
// end + 15 must be readable.
const char* TokenEnd(const char* p, const char* end)
{
#if defined(__SSE2__)
    const __m128i nine = _mm_set1_epi8(0x09);
    const __m128i four = _mm_set1_epi8(0x0D - 0x09);
    const __m128i space = _mm_set1_epi8(0x20);
    while (p < end) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Tab to CR are the bytes whose distance from tab, taken unsigned, is at most 4.
        const __m128i fromTab = _mm_sub_epi8(bytes, nine);
        const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(fromTab, four), fromTab);
        const __m128i blanks = _mm_or_si128(controls, _mm_cmpeq_epi8(bytes, space));
        const int mask = _mm_movemask_epi8(blanks);
        if (mask != 0) {
            const char* found = p + __builtin_ctz(static_cast<unsigned>(mask));
            return found < end ? found : end;
        }
        p += 16;
    }
    return end;
#else
    while (p < end && !IsSpace(*p))
        ++p;
    return p;
#endif
}

struct Token {
    const char* text = nullptr;
    std::size_t length = 0;
};

// Reads the token that starts first at or after p and before end; false
// when there is none. p moves past the token.
bool NextToken(const char*& p, const char* end, Token* token)
{
    while (p < end && IsSpace(*p))
        ++p;
    if (p >= end)
        return false;
    const char* stop = TokenEnd(p + 1, end);
    token->text = p;
    token->length = static_cast<std::size_t>(stop - p);
    p = stop;
    return true;
}

// Copies a token into a buffer or field of size bytes as the one-by-one
// reader does: cut to fit at a character boundary. Only the bytes that could
// be kept are looked at.
std::size_t Store(char* dest, std::size_t size, const Token& token)
{
    return CopyTruncated(dest, size, token.text, std::min(token.length, size));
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
    std::array<Token, kRoles> last{};            // last token read in each role
    std::array<bool, kRoles> hasLast{};
    bool cutShort = false;  // the file's last record, cut short by its end
    std::size_t cutEntry = 0;
};

void CountRecords(Chunk& chunk, bool fromStartOnly)
{
    std::array<Place, kPlaces> place;
    for (int p = 0; p < kPlaces; ++p)
        place[p] = static_cast<Place>(p);
    chunk.entries.fill(0);
    const int places = fromStartOnly ? 1 : kPlaces;
    const char* p = chunk.begin;
    Token token;
    while (NextToken(p, chunk.end, &token)) {
        const char first = token.text[0];
        const std::size_t kept = ChainOf(first) >= 0 ? 1 : 0;
        for (int s = 0; s < places; ++s) {
            chunk.entries[s] += place[s] == kWordNext ? kept : 0;
            place[s] = After(place[s], first);
        }
    }
    chunk.endPlace = place;
}

void FillEntry(WordEntry* entry, const Token& word, const Token& kind, const Token& meaning)
{
    Store(entry->szWord, sizeof entry->szWord, word);
    Store(entry->szKind, sizeof entry->szKind, kind);
    Store(entry->szMeaning, sizeof entry->szMeaning, meaning);
    entry->nUsed = 0;
}

void FillChunk(Chunk& chunk, const char* textEnd, const EntryRun& run)
{
    const char* p = chunk.begin;
    Token token;
    // The tokens that end a record begun in an earlier chunk were read there.
    for (Place place = chunk.startPlace; place != kWordNext; place = After(place, token.text[0]))
        if (!NextToken(p, chunk.end, &token))
            return;

    const std::size_t stretch = std::max<std::size_t>(1, kPrefaultBytes / sizeof(WordEntry));
    std::size_t next = chunk.firstEntry;
    std::size_t resident = next;
    Token word, kind, meaning, extra;
    while (NextToken(p, chunk.end, &word)) {
        chunk.last[kWordRole] = word;
        chunk.hasLast[kWordRole] = true;
        // The rest of the record may lie in the chunks after this one.
        const bool hasKind = NextToken(p, textEnd, &kind);
        const bool hasMeaning = NextToken(p, textEnd, &meaning);
        if (hasKind) {
            chunk.last[kKindRole] = kind;
            chunk.hasLast[kKindRole] = true;
        }
        if (hasMeaning) {
            chunk.last[kMeaningRole] = meaning;
            chunk.hasLast[kMeaningRole] = true;
            if (kind.text[0] == '=' && NextToken(p, textEnd, &extra)) {
                chunk.last[kExtraRole] = extra;
                chunk.hasLast[kExtraRole] = true;
            }
        }
        const int chain = ChainOf(word.text[0]);
        if (!hasMeaning) {
            // It takes what its missing tokens' buffers still hold from
            // records that may lie in other chunks: filled in at the end.
            chunk.cutShort = true;
            chunk.cutEntry = next;
            return;
        }
        if (chain < 0)
            continue;
        if (next == resident) {
            resident = std::min(run.Size(), next + stretch);
            EntryArena::MakeResident(run, next, resident);
        }
        WordEntry* entry = run.At(next++);
        FillEntry(entry, word, kind, meaning);
        entry->pNext = chunk.head[chain];
        if (chunk.head[chain] == nullptr)
            chunk.tail[chain] = entry;
        chunk.head[chain] = entry;
    }
}

unsigned UsableCores()
{
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(i) for every i below count on up to threads threads, this one
// among them. Threads that cannot be started leave their share to the rest.
void RunParallel(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& work)
{
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> helpers;
    const std::size_t wanted = std::min<std::size_t>(threads, count);
    for (std::size_t i = 1; i < wanted; ++i) {
        try {
            helpers.emplace_back(worker);
        } catch (const std::system_error&) {
            break;
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    worker();
    for (std::thread& helper : helpers)
        helper.join();
}

// The input in memory, with kPadBytes readable bytes after it. The file is
// copied rather than mapped: a mapping would turn a file shortened by another
// program while it loads into a crash, where a copy only reads less.
class InputBytes {
public:
    // Reads the rest of the stream; a read error ends the input. False when
    // there is no memory to read it into.
    bool Read(std::FILE* fp)
    {
        try {
            // One read of the whole file where its size is known; the one
            // byte more finds its end without a second pass.
            std::size_t capacity = std::max(std::size_t{1} << 16, SizeHint(fp) + 1);
            std::size_t size = 0;
            Grow(capacity, size);
            for (;;) {
                size += std::fread(m_pData.get() + size, 1, capacity - size, fp);
                if (size < capacity)
                    break;
                capacity *= 2;
                Grow(capacity, size);
            }
            std::fill(m_pData.get() + size, m_pData.get() + capacity + kPadBytes, ' ');
            m_nSize = size;
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    const char* Data() const { return m_pData.get(); }
    std::size_t Size() const { return m_nSize; }

private:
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

    // A buffer of capacity + kPadBytes bytes that keeps the first size ones;
    // left uninitialised, since the read writes it.
    void Grow(std::size_t capacity, std::size_t size)
    {
        std::unique_ptr<char[]> bigger(new char[capacity + kPadBytes]);
        if (size > 0)
            std::memcpy(bigger.get(), m_pData.get(), size);
        m_pData = std::move(bigger);
    }

    std::unique_ptr<char[]> m_pData;
    std::size_t m_nSize = 0;
};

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

void CDictionaryLoader::LoadDictionary(WordEntry** table, const char* path)
{
    m_fpDict = std::fopen(path, "rb");
    for (int i = 0; i < kChainCount; ++i)
        table[i] = nullptr;
    if (m_fpDict == nullptr)
        return;  // no dictionary: the game goes on with empty chains
    ReadRecords(m_fpDict, table);
    std::fclose(m_fpDict);
    m_fpDict = nullptr;
}

void CDictionaryLoader::ReadRecords(std::FILE* fp, WordEntry** table)
{
    InputBytes input;
    Text text;
    if (input.Read(fp)) {
        text.begin = input.Data();
        // Whatever follows an end-of-text byte is never read.
        const void* stop = std::memchr(text.begin, kEndOfText, input.Size());
        text.end = stop != nullptr ? static_cast<const char*>(stop) : text.begin + input.Size();
    }
    ReadText(text, table);
}

void CDictionaryLoader::ReadText(const Text& text, WordEntry** table)
{
    m_chScan = -1;  // the loop always ends on a word that is not there
    const auto bytes = static_cast<std::size_t>(text.end - text.begin);
    if (bytes == 0)
        return;

    const unsigned threads = m_nThreads != 0 ? m_nThreads : UsableCores();
    std::size_t chunkBytes = m_nChunkBytes;
    if (chunkBytes == 0)
        chunkBytes = std::max(kMinChunkBytes, (bytes + threads - 1) / threads);
    const std::size_t count = (bytes + chunkBytes - 1) / chunkBytes;

    // Chunks end at white space or at the end of the text, so that every
    // token lies in the chunk it begins in.
    std::vector<Chunk> chunks;
    try {
        chunks.resize(count);
    } catch (const std::bad_alloc&) {
        ReadOneByOne(text, table);
        return;
    }
    const char* begin = text.begin;
    for (std::size_t i = 0; i < count; ++i) {
        const char* end = text.end;
        if (i + 1 < count) {
            end = std::max(begin, text.begin + (i + 1) * chunkBytes);
            if (end > text.begin && end < text.end && !IsSpace(end[-1]))
                end = TokenEnd(end, text.end);
        }
        chunks[i].begin = begin;
        chunks[i].end = end;
        begin = end;
    }

    RunParallel(count, threads, [&](std::size_t i) { CountRecords(chunks[i], i == 0); });

    std::size_t entries = 0;
    Place place = kWordNext;
    for (Chunk& chunk : chunks) {
        chunk.startPlace = place;
        chunk.firstEntry = entries;
        entries += chunk.entries[place];
        place = chunk.endPlace[place];
    }

    EntryRun run;
    if (!ArenaOf(table).AllocateRun(entries, &run, m_bTransparentHugePages)) {
        ReadOneByOne(text, table);
        return;
    }
    RunParallel(count, threads, [&](std::size_t i) { FillChunk(chunks[i], text.end, run); });

    // The newest chunk's chains go in front.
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
            if (chunk->hasLast[role]) {
                Store(buffers[role], sizes[role], chunk->last[role]);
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
        LinkEntry(run.At(chunk.cutEntry), m_szWord, m_szKind, m_szMeaning, table[chain]);
    }
}

void CDictionaryLoader::ReadOneByOne(const Text& text, WordEntry** table)
{
    // Entries one at a time from AddWord, for when one run of them could
    // not be had.
    const char* p = text.begin;
    Token token;
    const auto read = [&](char* buffer, std::size_t size) -> signed char {
        if (!NextToken(p, text.end, &token))
            return -1;
        Store(buffer, size, token);
        return 1;
    };
    for (;;) {
        m_chScan = read(m_szWord, sizeof m_szWord);
        if (m_chScan == -1)
            break;
        read(m_szKind, sizeof m_szKind);
        read(m_szMeaning, sizeof m_szMeaning);
        if (m_szKind[0] == '=')
            read(m_szExtra, sizeof m_szExtra);
        AddWord(m_szWord, m_szKind, m_szMeaning, table);
    }
}
