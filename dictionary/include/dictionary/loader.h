// The reader of the dictionary file "aaa.dat".
//
// The file is a sequence of white-space separated tokens grouped into
// records of word, kind and meaning, with a fourth token that is skipped
// when the kind begins with '='. The file is read as text: a byte 0x1A ends
// the input, and CR LF reads as LF.
#pragma once

#include <cstddef>
#include <cstdio>

#include "dictionary/dictionary.h"

inline constexpr char kDictionaryFileName[] = "aaa.dat";
inline constexpr int kExtraSize = 256;

class CDictionaryLoader {
public:
    CDictionaryLoader();
    ~CDictionaryLoader();
    CDictionaryLoader(const CDictionaryLoader&) = delete;
    CDictionaryLoader& operator=(const CDictionaryLoader&) = delete;

    // Empties the 26 chains of table, then adds every record of the file.
    // A file that cannot be opened or read leaves the dictionary empty.
    void LoadDictionary(WordEntry** table, const char* path = kDictionaryFileName);

    // Adds every record of an open stream, from its current position to its
    // end. Does not empty the table and does not close the stream.
    void ReadRecords(std::FILE* fp, WordEntry** table);

    // How a big file is shared out: at most threads threads (0: one per
    // core the process may run on), over pieces of about chunkBytes bytes
    // (0: an even share for each thread, none smaller than 256 KiB). The
    // chains come out the same whatever the split; benchmarks and tests
    // choose the split, the game keeps the defaults.
    void SetParallelism(unsigned threads, std::size_t chunkBytes = 0);

    // Whether a big dictionary's entries may be backed by transparent huge
    // pages (off by default: see EntryArena).
    void SetTransparentHugePages(bool use) { m_bTransparentHugePages = use; }

    // Working fields. The scratch buffers start empty and keep the previous
    // record's token whenever a read finds none.
    std::FILE* m_fpDict = nullptr;
    signed char m_chScan = 0;
    char m_szWord[kWordSize] = {};
    char m_szKind[kKindSize] = {};
    char m_szMeaning[kMeaningSize] = {};
    char m_szExtra[kExtraSize] = {};

private:
    struct Text;
    void ReadText(const Text& text, WordEntry** table);
    void ReadOneByOne(const Text& text, WordEntry** table);

    unsigned m_nThreads = 0;
    std::size_t m_nChunkBytes = 0;
    bool m_bTransparentHugePages = false;
};
