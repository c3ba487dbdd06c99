#include "dictionary/loader.h"

#include <array>
#include <cstring>
#include <new>

#include "text/characters.h"

namespace {

constexpr std::size_t kReadChunk = 1 << 20;
constexpr unsigned char kEndOfText = 0x1A;  // ends a file read as text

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

}  // namespace

CDictionaryLoader::CDictionaryLoader() = default;

CDictionaryLoader::~CDictionaryLoader()
{
    if (m_fpDict != nullptr)
        std::fclose(m_fpDict);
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
    // The read buffer lives only while records are read: the game keeps
    // its loader for its whole life and must not keep a megabyte with it.
    m_pBuffer.reset(new (std::nothrow) unsigned char[kReadChunk]);
    m_fpInput = fp;
    m_nPos = m_nEnd = 0;
    m_bEnded = m_pBuffer == nullptr;  // no memory to read with: nothing is read
    for (;;) {
        m_chScan = ReadToken(m_szWord, sizeof m_szWord);
        if (m_chScan == -1)
            break;
        ReadToken(m_szKind, sizeof m_szKind);
        ReadToken(m_szMeaning, sizeof m_szMeaning);
        if (m_szKind[0] == '=')
            ReadToken(m_szExtra, sizeof m_szExtra);
        AddWord(m_szWord, m_szKind, m_szMeaning, table);
    }
    m_fpInput = nullptr;
    m_pBuffer.reset();
}

bool CDictionaryLoader::Refill()
{
    if (m_bEnded)
        return false;
    // A read error counts as the end of the input.
    m_nEnd = std::fread(m_pBuffer.get(), 1, kReadChunk, m_fpInput);
    m_nPos = 0;
    if (m_nEnd == 0) {
        m_bEnded = true;
        return false;
    }
    // Whatever follows an end-of-text byte is never read.
    if (const void* stop = std::memchr(m_pBuffer.get(), kEndOfText, m_nEnd)) {
        m_nEnd = static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - m_pBuffer.get());
        m_bEnded = true;
    }
    return true;
}

signed char CDictionaryLoader::ReadToken(char* buffer, std::size_t size)
{
    // Skip white space.
    for (;;) {
        while (m_nPos < m_nEnd && kIsSpace[m_pBuffer[m_nPos]])
            ++m_nPos;
        if (m_nPos < m_nEnd)
            break;
        if (!Refill())
            return -1;
    }

    // Collect the token. One byte more than the buffer holds is kept, enough
    // to cut a too-long token at a character boundary; the rest is skipped so
    // that it never becomes the next token.
    char token[kMeaningSize + 1];
    const std::size_t keep = size;
    std::size_t length = 0;
    for (;;) {
        const std::size_t start = m_nPos;
        while (m_nPos < m_nEnd && !kIsSpace[m_pBuffer[m_nPos]])
            ++m_nPos;
        const std::size_t run = m_nPos - start;
        if (length < keep) {
            const std::size_t take = run < keep - length ? run : keep - length;
            std::memcpy(token + length, m_pBuffer.get() + start, take);
        }
        length += run;
        if (m_nPos < m_nEnd || !Refill())
            break;
    }
    CopyTruncated(buffer, size, token, length < keep ? length : keep);
    return 1;
}
